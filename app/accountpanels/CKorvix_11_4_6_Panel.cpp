#include "CKorvix_11_4_6_Panel.h"

#include "PanelConstantTables.h"
#include "AccountPanelTables.h"
#include "AccountSlotChoices.h"
#include "CGlobalSetting.h"
#include "PanelViewMessages.h"
#include "KorvixDataCtrlMessages.h"
#include "PositionPanelStrip.h"
#include "VeskDisplayTexts.h"
#include "VeskReportMessages.h"

namespace {

const AccountPanelRow kFOPositionRow{CKorvix_11_4_6_Panel::kPanelId, "F11", 1, false,
    'F', 1, KorvixOTRProtocol::OTRKindFuturePassword};

using namespace AccountPanelTables;
constexpr PanelId kFOCombinedReportPanel = 1179915;  // 11_1_18

// The combo boxes' texts, in their order: display mode, sort, currency, market.
const char* const* const kFOPosModes = KorvixPanelTables::kReportDay.texts;
const char* const* const kFOPosSorts = KorvixPanelTables::kPositionSorting.texts;
const char* const* const kFOPosCurrencies = KorvixPanelTables::kCurrency.texts;
const char* const* const kFOPosMarkets = KorvixPanelTables::kReportMarkets.texts;
struct FOPosCombo {
  const char* const* texts;
  int count;
  int width;
};
const FOPosCombo kFOPosCombos[4] = {{kFOPosModes, 2, 80}, {kFOPosSorts, 2, 120}, {kFOPosCurrencies, 5, 98}, {kFOPosMarkets, 5, 95}};

enum : UINT {
  kFOPosCmdModeFirst = 20201, kFOPosCmdSortFirst = 20203, kFOPosCmdExport = 20207, kFOPosCmdCurrencyFirst = 20208,
  kFOPosCmdMarketFirst = 20213, kFOPosCmdBack = 20218
};

const char* FOPosText(int kind, int value) {
  const FOPosCombo& combo = kFOPosCombos[kind];
  return value >= 0 && value < combo.count ? combo.texts[value] : "";
}

PositionPanelStrip::Leg FOPosLeg(const SOTRLegInfo& info) {
  PositionPanelStrip::Leg leg;
  leg.name = info.strProductName;
  leg.type = info.strOrderType;
  leg.openClose = info.cOpenClose;
  leg.side = info.cSide;
  leg.quantity = info.nQty;
  leg.strike = info.dStrike;
  leg.lastPrice = info.strPrice;
  leg.lastPriceColour = info.crPrice;
  return leg;
}

// The shared keys without a name column; the wheel leaves the status bar.
const AccountPanelShape kFOPositionKeys{0, 0, 0, false, false, false, 0, 0, 0, 0, 0, true, 0};

}  // namespace

IMPLEMENT_DYNCREATE(CKorvix_11_4_6_Panel, CKorvixFutureDeposePanel)

BEGIN_MESSAGE_MAP(CKorvix_11_4_6_Panel, CKorvixFutureDeposePanel)
  ON_KORVIX_PAGE_WINDOW_MESSAGES()
  ON_WM_TIMER()
  ON_WM_VSCROLL()
  ON_MESSAGE(WM_VESK_SKINSCROLLBAR_REDRAW, OnReportScrolled)
  ON_MESSAGE(WM_KORVIX_INFOBAR_COMBO, OnCombo)
  ON_MESSAGE(WM_KORVIX_OTR_ACCOUNT_INFO, OnAccountStatus)
  ON_MESSAGE(WM_KORVIX_OTR_ENTRY_INPUT_MODE, OnPasswordEcho)
  ON_MESSAGE(WM_KORVIX_OTR_PRODUCT_INFO, OnProductInfo)
  ON_MESSAGE(WM_KORVIX_ACCOUNT_SWITCH, OnAccountSwitch)
END_MESSAGE_MAP()

CKorvix_11_4_6_Panel::CKorvix_11_4_6_Panel() : FuturePositionReportPanel(kFOPositionRow, kFOPositionKeys) {}

int CKorvix_11_4_6_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixFutureDeposePanel::OnCreate(cs) == -1) return -1;
  m_pListFont = m_lineFont.GetLevelFont(26);
  AddBarBodyBand(m_layout, kTitleBarId, kReportId, 24, kStripId);
  m_infoBar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kTitleBarId);
  m_infoBar.SetBKStyle(CKorvixInfoBarEx::eBkTwoHalves);
  for (int box = 0; box < 4; ++box) {
    std::deque<CString> names;
    for (int i = 0; i < kFOPosCombos[box].count; ++i) names.push_back(kFOPosCombos[box].texts[i]);
    m_infoBar.AddDrawCombobox(0, box, names, kFOPosCombos[box].width, CKorvixInfoBarEx::eAlignLeft, 1,
                              static_cast<CKorvixComboxListctrl::EListStyle>(0), 0);
  }
  struct Item {
    int id, width;
    const char* text;
  };
  const Item items[5] = {{-1, 190, m_strTitle.GetString()}, {-5, 100, ""}, {-4, 95, ""}, {-3, 60, "帳號："}, {-2, 120, ""}};
  for (const Item& item : items)
    m_infoBar.AddDrawText(item.id, item.width, item.text, Palette(306), 2, CKorvixInfoBarEx::eAlignLeft,
                          CKorvixInfoBarEx::eTextBkNone, Palette(177));
  SetInfoBarScheme(1);
  m_Report.Create(CRect(0, 0, 0, 0), this, kReportId);
  m_scrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, static_cast<UINT>(-6));
  m_Report.SetScrollBarVPointer(&m_scrollBar);
  m_Report.SetListFont(m_pListFont);
  m_Report.SetLockedColWidth(1);
  m_Report.ShowGridLine(0);
  m_Report.CreateColumns();
  PositionPanelStrip::Setup(m_Display, m_pListFont, 298);
  m_bCombosReady = 1;
  return 0;
}

void CKorvix_11_4_6_Panel::OnSize(UINT type, int cx, int cy) {
  if (cx == 0 || cy == 0) return;
  m_layout.designWidth = cx;
  m_layout.designHeight = cy;
  const CPoint tl[3] = {{0, 0}, {0, 30}, {0, cy - 60}};
  const CPoint br[3] = {{cx, 30}, {cx, cy - 60}, {cx, cy}};
  for (int i = 0; i < 3; ++i) m_layout.SetItemRect(kTitleBarId + i, &tl[i], &br[i]);
  SendMessage(WM_SETREDRAW, 0, 0);
  m_layout.Apply();
  CView::OnSize(type, cx, cy);
  PlaceAndRepaintReport(m_Report, m_scrollBar, ItemRect(m_layout, kReportId));
  RedrawStatusBar(kPartMessage);
  SendMessage(WM_SETREDRAW, 1, 0);
  Invalidate();
  UpdateWindow();
}

void CKorvix_11_4_6_Panel::OnDraw(CDC* dc) {
  const CRect strip = ItemRect(m_layout, kStripId);
  dc->FillSolidRect(strip, Palette(177));
  m_Display.DrawDC(dc, &strip);
  dc->FillSolidRect(CRect(strip.left, strip.top, strip.right, strip.top + 1), ::GetSysColor(COLOR_BTNFACE));
}

void CKorvix_11_4_6_Panel::LoadPanelState(CVeskSerializableMap* map) {
  CKorvixFutureDeposePanel::LoadPanelState(map);
  // Values outside their tables read as the key's default, so that no table is indexed outside it.
  m_nDataIdx = m_kit.ReadChoice("DATA_IDX_4_6", 1, 2);
  m_SortByData = m_kit.ReadSlots("DATASORT_4_6_IDX_%d", 2, 0, 2);
  m_CurrencyBySlot = m_kit.ReadSlots("SORTCURRENCY_4_6_IDX_%d", kSlots, 1, 5);
  m_MarketBySlot = m_kit.ReadSlots("SORTMARKET_4_6_IDX_%d", kSlots, 0, 5);
  m_infoBar.SetComboboxCurSelect(0, m_nDataIdx);
  LogChoices(-1);
  SetTimer(AccountPanelKit::kEnterTimer, 10, nullptr);
}

void CKorvix_11_4_6_Panel::SaveUserSettings() {
  m_kit.Write("DATA_IDX_4_6", m_nDataIdx);
  m_kit.WriteSlots("DATASORT_4_6_IDX_%d", m_SortByData);
  m_kit.WriteSlots("SORTCURRENCY_4_6_IDX_%d", m_CurrencyBySlot);
  m_kit.WriteSlots("SORTMARKET_4_6_IDX_%d", m_MarketBySlot);
}

void CKorvix_11_4_6_Panel::ApplyCombo(int kind, int value) {
  switch (kind) {
    case 0:
      if (value < 0 || value > 1) value = 0;
      m_nDataIdx = value;
      m_nSortIdx = AccountSlotChoices::Entry(m_SortByData, value);
      m_nCurrencyIdx = AccountSlotChoices::Entry(m_CurrencyBySlot, Slot());
      m_nMarketIdx = AccountSlotChoices::Entry(m_MarketBySlot, Slot());
      SetInfoBarScheme(value == 1 ? 1 : 0);
      m_Report.SetDataType(m_nDataIdx, m_nSortIdx, m_nCurrencyIdx, m_nMarketIdx);
      m_bCascade = 1;
      // Each re-selection reports back at once and nests.
      m_infoBar.SetComboboxCurSelect(1, m_nSortIdx);
      m_infoBar.SetComboboxCurSelect(2, m_nCurrencyIdx);
      m_infoBar.SetComboboxCurSelect(3, m_nMarketIdx);
      break;
    case 1:
      value = AccountSlotChoices::Keep(m_SortByData, m_nDataIdx, value, 1, 0);
      m_nSortIdx = value;
      m_nCurrencyIdx = AccountSlotChoices::Entry(m_CurrencyBySlot, Slot());
      m_nMarketIdx = AccountSlotChoices::Entry(m_MarketBySlot, Slot());
      if (m_bCascade == 0) m_Report.SetSortMethod(value, m_nCurrencyIdx, m_nMarketIdx);
      m_bCascade = 1;
      m_infoBar.SetComboboxCurSelect(2, m_nCurrencyIdx);
      m_infoBar.SetComboboxCurSelect(3, m_nMarketIdx);
      break;
    case 2:
      value = AccountSlotChoices::Keep(m_CurrencyBySlot, Slot(), value, 4, 0);
      m_nCurrencyIdx = value;
      if (m_bCascade == 0) m_Report.SetCurrentyType(value);
      break;
    case 3:
      value = AccountSlotChoices::Keep(m_MarketBySlot, Slot(), value, 4, 0);
      m_nMarketIdx = value;
      if (m_bCascade == 0) m_Report.SetMarketType(value);
      m_bCascade = 0;
      break;
    default:
      return;
  }
  LogChoices(kind);
}

void CKorvix_11_4_6_Panel::LogChoices(int changedKind) {
  const int values[4] = {m_nDataIdx, m_nSortIdx, m_nCurrencyIdx, m_nMarketIdx};
  CString texts[4];
  for (int kind = 0; kind < 4; ++kind) {
    texts[kind] = FOPosText(kind, values[kind]);
    if (kind == changedKind) texts[kind].Format("[%s]", FOPosText(kind, values[kind]));
  }
  CString line;
  line.Format(" [期權綜合未平倉資料] %s %s %s %s", texts[0].GetString(), texts[1].GetString(), texts[2].GetString(),
              texts[3].GetString());
  m_kit.WritePanelLog(line);
}

int CKorvix_11_4_6_Panel::OnPanelKey(int code) {
  switch (code) {
    case 2:
      m_kit.OpenSiblingWith(m_Report, kFOCombinedReportPanel, kFOCombinedReportPanel, 1);
      return 1;
    case 3:
    case 4:
    case 5:
    case 6:
      MovePageAndBar(m_Report, m_scrollBar, code);
      RedrawStatusBar(kPartMessage);
      return 1;
    case 7:
    case 14:
    case 15:
    case 19:
      m_infoBar.SetComboboxCurSelect(1, m_nSortIdx == 0 ? 1 : 0);
      return 1;
    case 8:
    case 18:
      m_infoBar.SetComboboxCurSelect(0, m_nDataIdx == 0 ? 1 : 0);
      return 1;
    case 16:
      m_infoBar.SetComboboxCurSelect(3, (m_nMarketIdx + 1) % 5);
      return 1;
    default:
      return MoveRowKey(m_Report, code) ? 1 : 0;
  }
}

void CKorvix_11_4_6_Panel::OnInitMenu(CMenu* menu) {
  if (!OwnMenuOpening(menu, m_Menu)) return;
  const char* const titles[4] = {"顯示方式　　", "排序方式", "切換幣別", "切換市場\t\t/"};
  const UINT firsts[4] = {kFOPosCmdModeFirst, kFOPosCmdSortFirst, kFOPosCmdCurrencyFirst, kFOPosCmdMarketFirst};
  const int values[4] = {m_nDataIdx, m_nSortIdx, m_nCurrencyIdx, m_nMarketIdx};
  for (int kind = 0; kind < 4; ++kind) {
    std::deque<AccountMenuItem> items;
    for (int i = 0; i < kFOPosCombos[kind].count; ++i)
      items.push_back({kFOPosCombos[kind].texts[i], firsts[kind] + static_cast<UINT>(i), true, values[kind] == i});
    AccountPanelKit::AppendSubmenu(*menu, titles[kind], items);
  }
  AccountPanelKit::AppendItems(*menu, {{nullptr, 0}, {"匯出至檔案", kFOPosCmdExport}, {nullptr, 0}, {STR_MENU_BACK, kFOPosCmdBack}});
}

BOOL CKorvix_11_4_6_Panel::OnMenuCommand(UINT command) {
  if (m_Menu.GetSafeHmenu()) m_Menu.DestroyMenu();
  const UINT firsts[4] = {kFOPosCmdModeFirst, kFOPosCmdSortFirst, kFOPosCmdCurrencyFirst, kFOPosCmdMarketFirst};
  for (int kind = 0; kind < 4; ++kind) {
    if (command >= firsts[kind] && command < firsts[kind] + static_cast<UINT>(kFOPosCombos[kind].count)) {
      m_infoBar.SetComboboxCurSelect(kind, static_cast<int>(command - firsts[kind]));
      return TRUE;
    }
  }
  if (command == kFOPosCmdExport) {
    m_Report.ExportToExcel(AccountPanelKit::ExportName(m_Report.GetCustomerName(), m_Report.GetAccount()), m_strTitle);
  } else if (command == kFOPosCmdBack) {
    GoBackPanel();
  } else {
    return FALSE;
  }
  return TRUE;
}

LRESULT CKorvix_11_4_6_Panel::OnCombo(WPARAM box, LPARAM item) {
  if (!m_bCombosReady) return 0;
  ApplyCombo(static_cast<int>(box), static_cast<int>(item));
  return 1;
}

LRESULT CKorvix_11_4_6_Panel::OnAccountStatus(WPARAM blank, LPARAM) {
  m_infoBar.ModifyStringText(-2, blank ? CString() : m_Report.GetCustomerName(), 0xFFFFFFFFu, 0xFFFFFFFFu, 1);
  m_infoBar.ModifyStringText(-4, blank ? CString() : m_Report.GetAccountWithCheckCode(), 0xFFFFFFFFu, 0xFFFFFFFFu, 1);
  m_infoBar.ModifyStringText(-5, m_Report.GetEnterStatusMsg(), 0xFFFFFFFFu, 0xFFFFFFFFu, 1);
  if (m_infoBar.GetSafeHwnd()) m_infoBar.Invalidate();
  RedrawStatusBar(kPartMessage);
  return 1;
}

LRESULT CKorvix_11_4_6_Panel::OnProductInfo(WPARAM what, LPARAM) {
  const PositionPanelStrip::Leg legs[2] = {FOPosLeg(m_Report.GetProductInfo(1)), FOPosLeg(m_Report.GetProductInfo(2))};
  PositionPanelStrip::Fill(m_Display, what, legs);
  if (GetSafeHwnd()) InvalidateRect(ItemRect(m_layout, kStripId), FALSE);
  return 1;
}

