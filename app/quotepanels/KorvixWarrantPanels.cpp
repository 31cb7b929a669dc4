#include "KorvixWarrantPanels.h"

#include <cstring>

#include "CGlobalSetting.h"
#include "CHistoryDataMgr.h"
#include "CKorvixFontHolder.h"
#include "CVeskCommodity.h"
#include "CVeskSerializableMap.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityReferenceHelper.h"
#include "DateTimeTextFormat.h"
#include "KorvixDataCtrlMessages.h"
#include "MarketPanelParts.h"
#include "NumberDisplayFormat.h"
#include "PanelContextMenu.h"
#include "PanelPalette.h"
#include "ReportPanelSkeleton.h"
#include "VeskDataInterface.h"
#include "VeskDataLibLog.h"
#include "VeskDisplayTexts.h"
#include "platform/WindowApi.h"

namespace {

constexpr uint32_t kWarrantRegionTW = 0x5754;
constexpr uint32_t kWarrantUnderlyingKind = 6, kWarrantBrokerKind = 8;
constexpr int kWarrantTypeCount = 6;
const char* const kWarrantTypeNames[kWarrantTypeCount] = {"小字單行", "小字雙行", "大字單行",
                                                          "大字雙行", "自訂單行", "自訂雙行"};
const char* const kWarrantKindNames[5] = {"牛熊證", "牛證", "熊證", "可展延牛證", "可展延熊證"};
constexpr UINT kWarrantPriorPage = 20001, kWarrantNextPage = 20002, kWarrantFirstPage = 20003,
               kWarrantLastPage = 20004, kWarrantFirstType = 20011, kWarrantChart = 20021, kWarrantAnalysis = 20022,
               kWarrantFitColumns = 20024, kWarrantDefaultColumns = 20026, kWarrantColumnOrder = 20027,
               kWarrantGoBack = 20999;
constexpr PanelId kWarrantTrendPanel = MakePanelId(7, 1, 1);

CKorvixWarrantReport* MakeUnderlyingReport() { return new CKorvixWarrantQuotaReportT; }
CKorvixWarrantReport* MakeCertificateReport() { return new CKorvixWarrantQuotaReportCB; }
CKorvixWarrantReport* MakeBrokerReport() { return new CKorvixWarrantQuotaReportB; }

const WarrantPanelRow kUnderlyingRow{WarrantPanelRow::Source::kUnderlyings, &MakeUnderlyingReport, "WTQuoReportT",
                                     "權證依發行標的", "《權證報價》依發行標的", 250, 110, 30, true};
const WarrantPanelRow kCertificateRow{WarrantPanelRow::Source::kCertificates, &MakeCertificateReport, "WTQuoReportCB",
                                      "牛熊證", "《權證報價》牛熊證", 150, 0, 10, false};
const WarrantPanelRow kBrokerRow{WarrantPanelRow::Source::kBrokers, &MakeBrokerReport, "WTQuoReportB",
                                 "權證依發行券商", "《權證報價》依發行券商", 180, 120, 30, false};

// The index groups that have warrants are known to the data library by their easy codes.
CString WarrantIndexEasyCode(const CString& symbol) {
  if (symbol == "IX0001") return ".9001";
  if (symbol == "IX0027") return ".9023";
  if (symbol == "IX0039") return ".9028";
  return symbol;
}

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixWarrantQuotePanel, CKorvixAutoLayoutBaseView)
IMPLEMENT_DYNCREATE(CKorvix_3_2_1_Panel, CKorvixWarrantQuotePanel)
IMPLEMENT_DYNCREATE(CKorvix_3_2_2_Panel, CKorvixWarrantQuotePanel)
IMPLEMENT_DYNCREATE(CKorvix_3_2_3_Panel, CKorvixWarrantQuotePanel)

CKorvix_3_2_1_Panel::CKorvix_3_2_1_Panel() : CKorvixWarrantQuotePanel(kUnderlyingRow) {}
CKorvix_3_2_2_Panel::CKorvix_3_2_2_Panel() : CKorvixWarrantQuotePanel(kCertificateRow) {}
CKorvix_3_2_3_Panel::CKorvix_3_2_3_Panel() : CKorvixWarrantQuotePanel(kBrokerRow) {}

BEGIN_MESSAGE_MAP(CKorvixWarrantQuotePanel, CKorvixAutoLayoutBaseView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_SETFOCUS()
  ON_WM_ERASEBKGND()
  ON_WM_RBUTTONDOWN()
  ON_WM_INITMENU()
  ON_REPORT_ROW_NOTIFIES(CKorvixWarrantQuotePanel::kReportId)
  ON_MESSAGE(WM_KORVIX_INFOBAR_COMBO_SELECT, OnComboSelect)
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)
  ON_WM_TIMER()
END_MESSAGE_MAP()

CKorvixWarrantQuotePanel::CKorvixWarrantQuotePanel(const WarrantPanelRow& row)
    : m_row(row), m_report(row.makeReport()) {}

CKorvixWarrantQuotePanel::~CKorvixWarrantQuotePanel() {
  if (m_menu.GetSafeHmenu()) m_menu.DestroyMenu();
}

int CKorvixWarrantQuotePanel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixBaseView::OnCreate(cs) == -1) return -1;
  m_layout.SetDesign(100, 100, {{kInfoBarId, {0, 0}, {100, 10}}, {kReportId, {0, 10}, {100, 100}}});
  const CRect none(0, 0, 0, 0);
  if (!m_infoBar.Create(WS_CHILD | WS_VISIBLE, none, this, kInfoBarId)) return -1;
  if (!m_report->Create(none, this, kReportId)) return -1;
  if (VeskDataLib::GetTime() != 0) {
    // Shown once the first list is in.
    m_report->ShowWindow(SW_HIDE);
    SetTimer(kShowReportTimer, 1, nullptr);
  }
  m_infoBar.SetBKStyle(CKorvixInfoBarEx::eBkTwoHalves);
  m_infoBar.SetTitleBarBkColor(0x6C3600, 0x934900, 0xCA6500);
  IKorvixPanelFrame* frame = GetPanelFrame();
  CVeskSerializableMap* params = frame ? frame->GetParamMap() : nullptr;
  if (params && params->IsEmpty()) params = nullptr;
  if (params && m_row.source != WarrantPanelRow::Source::kUnderlyings)
    m_displayType = params->QueryInteger("DisplayType", m_displayType);
  SetMarketIndexCommodity(5);
  ShowMarketStrip();
  BuildSelectorLists();
  m_infoBar.AddDrawText(TitleCellId(), 250, m_row.title, PanelPaletteColor(306), DT_CENTER, CKorvixInfoBarEx::eAlignCenter,
                        CKorvixInfoBarEx::eTextBkNone, PanelPaletteColor(177));
  if (m_row.source == WarrantPanelRow::Source::kUnderlyings)
    m_infoBar.AddDrawText(kVolatilityId, 150, "HV(20)", PanelPaletteColor(324), 0, CKorvixInfoBarEx::eAlignRight,
                          CKorvixInfoBarEx::eTextBkNone, PanelPaletteColor(177));
  ShowLatestMessage();
  if (params && m_row.source == WarrantPanelRow::Source::kUnderlyings) {
    m_displayType = params->QueryInteger("DisplayType", m_displayType);
    if (params->IsExist("TargetWarrantSymbol")) {
      const char* symbol = params->QueryString("TargetWarrantSymbol");
      const auto found = symbol ? m_symbolIndex.find(symbol) : m_symbolIndex.end();
      if (found != m_symbolIndex.end()) m_currentIndex = found->second;
    }
    m_typeIndex = params->QueryInteger("TypeIndex", m_typeIndex);
    if (params->IsExist("TargetSymbol")) {
      const char* symbol = params->QueryString("TargetSymbol");
      m_focus = symbol ? VeskDataLib::QueryCommodityIDBySymbol(symbol) : 0xFFFFFFFFu;
      const auto found = symbol && *symbol ? m_symbolIndex.find(symbol) : m_symbolIndex.end();
      if (found != m_symbolIndex.end()) {
        SelectItem(found->second);
        m_restored = true;
      }
    }
  }
  return 0;
}

void CKorvixWarrantQuotePanel::BuildSelectorLists() {
  m_groupIndexes.clear();
  m_itemIds.clear();
  m_itemTexts.clear();
  m_symbolIndex.clear();
  m_typeValues.clear();
  m_typeTexts.clear();
  switch (m_row.source) {
    case WarrantPanelRow::Source::kUnderlyings:
      BuildUnderlyings();
      break;
    case WarrantPanelRow::Source::kCertificates:
      BuildCertificateKinds();
      break;
    case WarrantPanelRow::Source::kBrokers:
      BuildBrokers();
      break;
  }
}

void CKorvixWarrantQuotePanel::BuildUnderlyings() {
  const uint32_t count = VeskDataLib::GetRelatedGroupCount(kWarrantUnderlyingKind, kWarrantRegionTW);
  for (uint32_t i = 0; i < count; ++i) {
    const char* text = VeskDataLib::GetRelatedGroupSymbol(kWarrantUnderlyingKind, kWarrantRegionTW, i);
    CString symbol = text ? text : "";
    uint32_t id = VeskDataLib::QueryCommodityIDByAny(symbol);
    CString groupName;
    bool mapped = false;
    if (id == 0xFFFFFFFFu) {
      symbol = WarrantIndexEasyCode(symbol);
      id = VeskDataLib::QueryCommodityIDByAny(symbol);
      const char* name = VeskDataLib::GetRelatedGroupName(kWarrantUnderlyingKind, kWarrantRegionTW, i);
      groupName = name ? name : "";
      mapped = true;
    }
    const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id);
    if (!commodity) {
      CString line;
      line.Format("(%s)is not Have Warrant Product !", symbol.GetString());
      VeskDataLib::WriteMDLibLog(line);
      continue;
    }
    CString name = groupName;
    if (!mapped) {
      name = commodity->GetName();
      VeskUtility::CommodityNameFormatA(name);
    }
    CString item;
    item.Format("(%s) %s", symbol.GetString(), name.GetString());
    m_symbolIndex[commodity->GetSymbol()] = ItemCount();
    m_groupIndexes.push_back(static_cast<int>(i));
    m_itemIds.push_back(id);
    m_itemTexts.push_back(item);
  }
  m_infoBar.AddDrawCombobox(0, kSelectorId, m_itemTexts, m_row.selectorWidth, CKorvixInfoBarEx::eAlignLeft, 1,
                            static_cast<CKorvixComboxListctrl::EListStyle>(0), 0);
  AddTypeSelector();
}

void CKorvixWarrantQuotePanel::BuildBrokers() {
  m_currentIndex = -1;
  VeskConfig::CGlobalSetting& global = VeskConfig::CGlobalSetting::Instance();
  const CString pending = global.GetWarrantBrokerID();
  global.SetWarrantBrokerID("", -1);
  const uint32_t count = VeskDataLib::GetRelatedGroupCount(kWarrantBrokerKind, kWarrantRegionTW);
  for (uint32_t i = 0; i < count; ++i) {
    m_groupIndexes.push_back(static_cast<int>(i));
    const char* text = VeskDataLib::GetRelatedGroupSymbol(kWarrantBrokerKind, kWarrantRegionTW, i);
    const CString broker = text ? text : "";
    if (!pending.IsEmpty() && broker == pending) m_currentIndex = static_cast<int>(i);
    CString item;
    item.Format("(B%s) %s", broker.GetString(), VeskDataLib::QueryBrokerNameByBrokerId(broker).GetString());
    m_itemTexts.push_back(item);
  }
  m_infoBar.AddDrawCombobox(0, kSelectorId, m_itemTexts, m_row.selectorWidth, CKorvixInfoBarEx::eAlignLeft, 1,
                            static_cast<CKorvixComboxListctrl::EListStyle>(0), 0);
  AddTypeSelector();
}

void CKorvixWarrantQuotePanel::AddTypeSelector() {
  const char* const names[] = {"認購認售", "認購", "認售"};
  for (int value = 0; value < 3; ++value) {
    m_typeValues.push_back(value);
    m_typeTexts.push_back(names[value]);
  }
  m_infoBar.AddDrawCombobox(0, kTypeId, m_typeTexts, m_row.typeWidth, CKorvixInfoBarEx::eAlignLeft, 1,
                            static_cast<CKorvixComboxListctrl::EListStyle>(0), 0);
  m_infoBar.AdjustObjPosition();
}

void CKorvixWarrantQuotePanel::BuildCertificateKinds() {
  for (auto& list : m_kindLists) list.clear();
  std::deque<unsigned> ids;
  VeskConfig::CGlobalSetting::Instance().GetCBWarrantCommodityIDList(ids);
  for (unsigned id : ids) {
    const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id);
    if (!commodity) continue;
    if (CommodityHelper::IsCattleWarrant(commodity)) {
      m_kindLists[0].push_back(id);
      m_kindLists[1].push_back(id);
    } else if (CommodityHelper::IsBearWarrant(commodity)) {
      m_kindLists[0].push_back(id);
      m_kindLists[2].push_back(id);
    } else if (CommodityHelper::IsCattleWarrantEx(commodity)) {
      m_kindLists[3].push_back(id);
    } else if (CommodityHelper::IsBearWarrantEx(commodity)) {
      m_kindLists[4].push_back(id);
    }
  }
  for (int kind = 0; kind < 5; ++kind) {
    m_groupIndexes.push_back(kind);
    m_itemTexts.push_back(kWarrantKindNames[kind]);
  }
  m_infoBar.AddDrawCombobox(0, kSelectorId, m_itemTexts, m_row.selectorWidth, CKorvixInfoBarEx::eAlignLeft, 1,
                            static_cast<CKorvixComboxListctrl::EListStyle>(0), 0);
  m_infoBar.AdjustObjPosition();
  m_currentIndex = 0;
  // The title cell comes after this first pick, so it keeps its opening text.
  SelectItem(0);
}

void CKorvixWarrantQuotePanel::LoadGroupWarrants(int groupIndex) {
  m_warrants.clear();
  const uint32_t kind = m_row.source == WarrantPanelRow::Source::kBrokers ? kWarrantBrokerKind : kWarrantUnderlyingKind;
  const char* symbol = VeskDataLib::GetRelatedGroupSymbol(kind, kWarrantRegionTW, static_cast<uint32_t>(groupIndex));
  if (!symbol) return;
  const uint32_t count = VeskDataLib::GetRelatedGroupCommodityIDCountByGroupSymbol(kind, kWarrantRegionTW, symbol);
  std::vector<uint32_t> ids(count, 0);
  if (count > 0)
    VeskDataLib::GetRelatedGroupCommodityIDRangeByGroupSymbol(kind, kWarrantRegionTW, symbol, 0, ids.data(), count);
  for (uint32_t id : ids)
    if (VeskDataLib::QueryCommodity(id)) m_warrants.push_back(id);
}

void CKorvixWarrantQuotePanel::SetCell(int id, const CString& text, uint32_t textColour, UINT format) {
  m_infoBar.ModifyStringData(id, CKorvixInfoBarEx::StringData(text, PanelPaletteColor(textColour), format,
                                                              CKorvixInfoBarEx::eTextBkNone, PanelPaletteColor(177)));
  if (m_infoBar.GetSafeHwnd()) m_infoBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

CString CKorvixWarrantQuotePanel::GetCellText(int id) const {
  CString text;
  m_infoBar.GetStringText(id, text);
  return text;
}

void CKorvixWarrantQuotePanel::SelectItem(int index) {
  if (index < 0 || index >= ItemCount()) return;
  if (m_row.source == WarrantPanelRow::Source::kCertificates) {
    // A kind is rebuilt even when it is the current one.
    m_currentIndex = index;
    m_report->SetCommodityByList(m_kindLists[index]);
    if (m_report->GetSafeHwnd()) m_report->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    m_infoBar.SetComboboxCurSelect(kSelectorId, index);
    SetCell(TitleCellId(), CString("《權證報價 》") + m_itemTexts[static_cast<size_t>(index)], 306, DT_CENTER);
    RedrawStatusBar(kPartMessage);
    return;
  }
  if (index == m_lastIndex) return;
  const bool underlyings = m_row.source == WarrantPanelRow::Source::kUnderlyings;
  if (underlyings) {
    m_volatility = m_itemIds[static_cast<size_t>(index)];
    CHistoryDataMgr::Instance().RequestPrepareHVolatility(m_volatility);
  }
  LoadGroupWarrants(m_groupIndexes[static_cast<size_t>(index)]);
  m_currentIndex = index;
  m_lastIndex = index;
  SelectWarrantType(m_typeIndex);
  if (m_report->GetSafeHwnd()) m_report->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  m_infoBar.SetComboboxCurSelect(kSelectorId, index);
  if (underlyings) {
    SetCell(kVolatilityId, "", 324, 0);
    SetTimer(kVolatilityTimer, 1500, nullptr);
  }
  RedrawStatusBar(kPartMessage);
}

void CKorvixWarrantQuotePanel::SelectWarrantType(int index) {
  if (index < 0 || index >= static_cast<int>(m_typeValues.size())) return;
  const int value = m_typeValues[static_cast<size_t>(index)];
  std::vector<uint32_t> shown;
  for (uint32_t id : m_warrants) {
    const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id);
    if (!commodity) continue;
    const bool call = CommodityHelper::IsCallWarrants(commodity) || CommodityHelper::IsCattleWarrant(commodity);
    const bool put = CommodityHelper::IsPutWarrants(commodity) || CommodityHelper::IsBearWarrant(commodity);
    if (value == 0 || (value == 1 && call) || (value == 2 && put)) shown.push_back(id);
  }
  m_report->SetCommodityByList(shown);
  if (m_report->GetSafeHwnd()) m_report->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  m_typeIndex = index;
  m_infoBar.SetComboboxCurSelect(kTypeId, index);
  RedrawStatusBar(kPartMessage);
}

void CKorvixWarrantQuotePanel::ShowVolatility() {
  const long range = CHistoryDataMgr::Instance().GetHistoryVolatilityRange();
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_volatility);
  if (!commodity) return;
  CString value;
  VeskUtility::NumberFormatA(value, CommodityHelper::GetHistoryVolatility(commodity), commodity->GetDot(), static_cast<LONG>(0), 1);
  CString text;
  text.Format("HV(%d)=%s", static_cast<int>(range), value.GetString());
  SetCell(kVolatilityId, text, 324, 0);
}

void CKorvixWarrantQuotePanel::OnTimer(UINT_PTR id) {
  if (id == kShowReportTimer) {
    KillTimer(kShowReportTimer);
    if (m_report->GetSafeHwnd()) m_report->ShowWindow(SW_SHOW);
  } else if (id == kVolatilityTimer && m_row.source == WarrantPanelRow::Source::kUnderlyings) {
    KillTimer(kVolatilityTimer);
    ShowVolatility();
  }
  CKorvixBaseView::OnTimer(id);
}

void CKorvixWarrantQuotePanel::OnDestroy() {
  KillTimer(kShowReportTimer);
  if (m_row.source == WarrantPanelRow::Source::kUnderlyings) KillTimer(kVolatilityTimer);
  if (m_report->GetSafeHwnd()) m_report->DestroyWindow();
  CKorvixBaseView::OnDestroy();
}

void CKorvixWarrantQuotePanel::OnSize(UINT type, int cx, int cy) {
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty() || client.Width() != cx || client.Height() != cy) return;
  m_layout.designWidth = cx;
  m_layout.designHeight = cy;
  CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  const int unit = fonts ? static_cast<int>(fonts->GetUnitHeight()) : 0;
  const CPoint barStart(client.left, client.top), barEnd(cx, client.top + unit + 4),
      reportStart(client.left, client.top + unit + 4), reportEnd(cx, client.bottom);
  m_layout.SetItemRect(kInfoBarId, &barStart, &barEnd);
  m_layout.SetItemRect(kReportId, &reportStart, &reportEnd);
  m_layout.Apply();
  CView::OnSize(type, cx, cy);
}

void CKorvixWarrantQuotePanel::OnSetFocus(CWnd*) {
  if (m_report->GetSafeHwnd()) m_report->SetFocus();
}

CString CKorvixWarrantQuotePanel::RowSymbol(uint32_t commodityId) const {
  return m_row.displaySymbol ? DisplaySymbolOf(commodityId) : SymbolOf(commodityId);
}

void CKorvixWarrantQuotePanel::OnReportNotify(UINT code) {
  if (code == 2) {
    RedrawStatusBar(kPartMessage);
    return;
  }
  const uint32_t current = m_report->GetCurrentCommodityID();
  if (!VeskDataLib::QueryCommodity(current)) return;
  if (code == 1) {
    if (m_inputBox.Typing()) return;
    const CString symbol = RowSymbol(current);
    SetInputText(symbol.GetLength(), symbol);
    RedrawStatusBar(kPartInputBox);
    return;
  }
  const uint32_t target = m_report->GetCurrentTargetCommodityID();
  if (target != 0xFFFFFFFFu) {
    if (const CVeskCommodity* underlying = VeskDataLib::QueryCommodity(target)) {
      CString symbol = underlying->GetSymbol();
      if (OnInputCommand(&symbol) != 0) return;
    }
  }
  CString sector = m_report->GetCurrentTargetSector();
  if (!sector.IsEmpty() && OnInputCommand(&sector) != 0) return;
  CString symbol = RowSymbol(current);
  if (OnInputCommand(&symbol) != 0) return;
  SetInputText(symbol.GetLength(), symbol);
  RedrawStatusBar(kPartInputBox);
}

LRESULT CKorvixWarrantQuotePanel::OnComboSelect(WPARAM id, LPARAM position) {
  if (m_row.source == WarrantPanelRow::Source::kCertificates || static_cast<int>(id) == kSelectorId)
    SelectItem(static_cast<int>(position));
  else if (static_cast<int>(id) == kTypeId)
    SelectWarrantType(static_cast<int>(position));
  return 1;
}

void CKorvixWarrantQuotePanel::StepDisplayType(bool up) {
  int type = m_displayType + (up ? 1 : -1);
  if (type >= kWarrantTypeCount) type = 0;
  if (type < 0) type = kWarrantTypeCount - 1;
  if (type == m_displayType) return;
  m_displayType = type;
  m_report->SetDisplayType(static_cast<CKorvixQuotaReport::enDisplayType>(type));
}

void CKorvixWarrantQuotePanel::StepItem(bool forward) {
  const int count = ItemCount();
  if (count == 0) return;
  int index = m_currentIndex + (forward ? 1 : -1);
  if (index >= count) index = 0;
  if (index < 0) index = count - 1;
  SelectItem(index);
}

int CKorvixWarrantQuotePanel::OnPanelKey(int code) {
  switch (code) {
    case 3:
      m_report->MoveToFirstPage();
      return 1;
    case 4:
      m_report->MoveToLastPage();
      return 1;
    case 5:
      m_report->MoveToPriorPage();
      return 1;
    case 6:
      m_report->MoveToNextPage();
      return 1;
    case 7: {
      const CString typed = GetInputText();
      if (!typed.IsEmpty()) AddToSelfSelectGroup(-1, typed);
      return 1;
    }
    case 10:
      m_report->LeftScroll(1);
      return 1;
    case 12:
      m_report->RightScroll(1);
      return 1;
    case 11:
      m_report->MoveToPriorItem();
      return 1;
    case 13:
      m_report->MoveToNextItem();
      return 1;
    case 14:
    case 15:
      StepDisplayType(code == 14);
      return 1;
    case 16:
      m_infoBar.ShowComboBoxList(kSelectorId);
      return 1;
    case 20:
    case 22:
      StepItem(code == 22);
      return 1;
    case 24:
      if (m_row.source == WarrantPanelRow::Source::kCertificates) return 0;
      m_infoBar.ShowComboBoxList(kTypeId);
      return 1;
    default:
      return 0;
  }
}

BOOL CKorvixWarrantQuotePanel::PreTranslateMessage(MSG* msg) {
  if (ForwardRightClick(msg)) return TRUE;
  if (m_row.source == WarrantPanelRow::Source::kUnderlyings && msg->message == WM_KEYDOWN &&
      msg->wParam == VK_RETURN) {
    const CString typed = GetInputText();
    const CVeskCommodity* named = VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDByAny(typed));
    if (!(named && CommodityHelper::IsWarrantStock(named)) && typed.GetLength() >= 5 && typed[0] == 'W') {
      ClearInputText();
      const auto found = m_symbolIndex.find(typed.Mid(1).GetString());
      if (found != m_symbolIndex.end()) {
        SelectItem(found->second);
        return TRUE;
      }
    }
  }
  return CKorvixBaseView::PreTranslateMessage(msg);
}

void CKorvixWarrantQuotePanel::OnRButtonDown(UINT, CPoint) { TrackContextMenuAtCursor(m_menu, this); }

void CKorvixWarrantQuotePanel::OnInitMenu(CMenu* menu) {
  if (!menu || menu->GetSafeHmenu() != m_menu.GetSafeHmenu()) return;
  const bool kinds = m_row.source == WarrantPanelRow::Source::kCertificates;
  const char* groupCaption = kinds ? "切換群組\t\t\t/" : "切換群組\t\t\t\t/";
  // Item 400 would carry the first type command: the rest are reached by the combo box and keys.
  AppendGroupSubmenu(*menu, m_itemTexts, m_currentIndex, kFirstItemCommand, kLastItemCommand,
                     static_cast<size_t>(m_row.menuColumn), groupCaption);
  if (!kinds) {
    CMenu types;
    types.CreatePopupMenu();
    for (size_t i = 0; i < m_typeTexts.size(); ++i)
      types.AppendMenu(MF_STRING | (static_cast<int>(i) == m_typeIndex ? MF_CHECKED | MF_DISABLED : 0),
                       kFirstTypeCommand + i, m_typeTexts[i]);
    menu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(types.Detach()), "切換類型\t\t\t\\");
  }
  menu->AppendMenu(MF_SEPARATOR);
  // A 21st group would carry the command of the first selector item.
  MarketPanelParts::AppendFavouriteGroups(*menu, kFirstFavourite, kLastFavourite);
  menu->AppendMenu(MF_SEPARATOR);
  menu->AppendMenu(MF_STRING, kWarrantPriorPage, "上一頁");
  menu->AppendMenu(MF_STRING, kWarrantNextPage, "下一頁");
  menu->AppendMenu(MF_STRING, kWarrantFirstPage, "第一頁");
  menu->AppendMenu(MF_STRING, kWarrantLastPage, "最後一頁");
  menu->AppendMenu(MF_SEPARATOR);
  CMenu displayTypes;
  displayTypes.CreatePopupMenu();
  for (int i = 0; i < kWarrantTypeCount; ++i)
    displayTypes.AppendMenu(MF_STRING | (i == m_displayType ? MF_CHECKED : 0), kWarrantFirstType + static_cast<UINT>(i),
                            kWarrantTypeNames[i]);
  menu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(displayTypes.Detach()), STR_MENU_VIEW_MODE);
  menu->AppendMenu(MF_STRING, kWarrantFitColumns, "計算欄寬");
  menu->AppendMenu(MF_STRING, kWarrantDefaultColumns, "恢復預設欄位");
  menu->AppendMenu(MF_STRING, kWarrantColumnOrder, "欄位順序設定");
  menu->AppendMenu(MF_SEPARATOR);
  menu->AppendMenu(MF_STRING, kWarrantChart, STR_MENU_TREND);
  menu->AppendMenu(MF_STRING, kWarrantAnalysis, STR_MENU_TA_ALT_F7);
  menu->AppendMenu(MF_SEPARATOR);
  menu->AppendMenu(MF_STRING, kWarrantGoBack, STR_MENU_BACK);
}

BOOL CKorvixWarrantQuotePanel::OnMenuCommand(UINT command) {
  if (command >= kWarrantFirstType && command < kWarrantFirstType + kWarrantTypeCount) {
    m_displayType = static_cast<int>(command - kWarrantFirstType);
    m_report->SetDisplayType(static_cast<CKorvixQuotaReport::enDisplayType>(m_displayType));
    return TRUE;
  }
  switch (command) {
    case kWarrantPriorPage:
      m_report->MoveToPriorPage();
      return TRUE;
    case kWarrantNextPage:
      m_report->MoveToNextPage();
      return TRUE;
    case kWarrantFirstPage:
      m_report->MoveToFirstPage();
      return TRUE;
    case kWarrantLastPage:
      m_report->MoveToLastPage();
      return TRUE;
    case kWarrantFitColumns:
      m_report->AdjustColumnWidth();
      return TRUE;
    case kWarrantDefaultColumns:
      m_report->RecoverDefaultField();
      return TRUE;
    case kWarrantColumnOrder:
      m_report->SetFieldSetupDlg(m_row.fieldSetupTitle);
      return TRUE;
    case kWarrantChart:
      OpenPanel(kWarrantTrendPanel, true, nullptr);
      return TRUE;
    case kWarrantAnalysis:
      OpenTAPanel();
      return TRUE;
    case kWarrantGoBack:
      GoBackPanel();
      return TRUE;
    default:
      break;
  }
  if (command >= kFirstFavourite && command <= kLastFavourite) {
    const CString symbol = SymbolOf(m_report->GetCurrentCommodityID());
    if (!symbol.IsEmpty()) AddToSelfSelectGroup(static_cast<int>(command - kFirstFavourite), symbol);
    if (m_report->GetSafeHwnd()) m_report->SetFocus();
  } else if (command >= kFirstItemCommand && command <= kLastItemCommand) {
    SelectItem(static_cast<int>(command - kFirstItemCommand));
  } else if (command >= kFirstTypeCommand && command < kFirstTypeCommand + 4 &&
             m_row.source != WarrantPanelRow::Source::kCertificates) {
    SelectWarrantType(static_cast<int>(command - kFirstTypeCommand));
  }
  if (m_menu.GetSafeHmenu()) m_menu.DestroyMenu();
  return TRUE;
}

void CKorvixWarrantQuotePanel::SaveStateToHistory(CVeskSerializableMap* map) {
  if (!map) return;
  const CString symbol = SymbolOf(m_report->GetCurrentCommodityID());
  if (!symbol.IsEmpty()) map->AddString("CommoditySymbol", symbol);
  map->AddInteger("SectorIndex", m_currentIndex);
  if (m_row.source != WarrantPanelRow::Source::kCertificates) map->AddInteger("TypeIndex", m_typeIndex);
}

void CKorvixWarrantQuotePanel::LoadPanelState(CVeskSerializableMap* map) {
  m_report->LoadFieldSetting(m_row.layoutName);
  CKorvixQuotaReport::enDisplayType type{};
  m_report->GetDisplayType(type);
  m_displayType = static_cast<int>(type);
  switch (m_row.source) {
    case WarrantPanelRow::Source::kUnderlyings:
      if (!m_restored) {
        if (map) {
          m_currentIndex = map->QueryInteger("SectorIndex", m_currentIndex);
          m_typeIndex = map->QueryInteger("TypeIndex", m_typeIndex);
        }
        SelectItem(m_currentIndex);
      }
      break;
    case WarrantPanelRow::Source::kCertificates:
      if (map) m_currentIndex = map->QueryInteger("SectorIndex", m_currentIndex);
      SelectItem(m_currentIndex);
      break;
    case WarrantPanelRow::Source::kBrokers:
      if (m_currentIndex < 0) m_currentIndex = map ? map->QueryInteger("SectorIndex", 0) : 0;
      if (map) m_typeIndex = map->QueryInteger("TypeIndex", m_typeIndex);
      SelectItem(m_currentIndex);
      break;
  }
  if (map && map->IsExist("CommoditySymbol")) {
    const char* symbol = map->QueryString("CommoditySymbol");
    m_focus = symbol ? VeskDataLib::QueryCommodityIDBySymbol(symbol) : 0xFFFFFFFFu;
  }
  if (m_focus != 0xFFFFFFFFu) {
    m_report->MoveToCommodityIDPosition(m_focus);
    m_report->SetSortFocusCommodityID(m_focus);
  }
}

int CKorvixWarrantQuotePanel::FocusCommodity(uint32_t commodityId) {
  if (!VeskDataLib::QueryCommodity(commodityId)) return 0;
  m_report->MoveToCommodityIDPosition(commodityId);
  m_focus = commodityId;
  return 1;
}

int CKorvixWarrantQuotePanel::SuspendDataTriggers(WPARAM wParam, CVeskSerializableMap* map) {
  const CString symbol = SymbolOf(m_focus);
  if (map && !symbol.IsEmpty()) map->AddString("StockSymbol", symbol);
  return CKorvixBaseView::SuspendDataTriggers(wParam, map);
}

int CKorvixWarrantQuotePanel::ResumeDataTriggers(WPARAM wParam, CVeskSerializableMap* map) {
  const char* symbol = map ? map->QueryString("StockSymbol") : nullptr;
  const uint32_t id = symbol ? VeskDataLib::QueryCommodityIDBySymbol(symbol) : 0xFFFFFFFFu;
  if (!VeskDataLib::QueryCommodity(id)) return 0;
  FocusCommodity(id);
  return CKorvixBaseView::ResumeDataTriggers(wParam, map);
}

void CKorvixWarrantQuotePanel::SavePanelState(CVeskSerializableMap* map) {
  if (!map) return;
  map->AddInteger("DisplayType", m_displayType);
  const uint32_t current = m_report->GetCurrentCommodityID();
  const CString symbol = SymbolOf(current);
  if (!symbol.IsEmpty()) map->AddString("CommoditySymbol", symbol);
  map->AddInteger("CommodityID", static_cast<int32_t>(current));
}
