#include "CKorvixOptionPanel.h"

#include <algorithm>
#include <set>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixFontHolder.h"
#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "CVeskSerializableMap.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityFuturesHelper.h"
#include "CommodityReferenceHelper.h"
#include "CommodityStatusHelper.h"
#include "KorvixDataCtrlMessages.h"
#include "PanelCommandTable.h"
#include "PanelPalette.h"
#include "ReportPanelSkeleton.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskDrawing.h"
#include "VeskFieldIds.h"
#include "VeskReportMessages.h"
#include "platform/PaintDC.h"
#include "platform/WindowApi.h"

namespace {

using namespace VeskFieldId;

constexpr int kOptionRegular = 11;
constexpr int kOptionAfterHours = 14;
constexpr int kOptionFuturesGroupCommand = 32880;
constexpr UINT kOptionFavouritesFirst = 20030, kOptionFavouritesLast = 20049;

// The kind's default columns and the widths handed to the report.
struct OptionColumn {
  uint32_t field;
  int width;
};
constexpr OptionColumn kOptionDefaultColumns[] = {
    {Warning::ContractStatus, 5}, {PriceVolume::BidPrice, 6},
    {PriceVolume::AskPrice, 6}, {PriceVolume::TradePrice, 6}, {PriceVolume::TradeVolume, 5},
    {PriceVolume::TickVolume, 4}, {PriceVolume::DiffPrice, 7}, {OptionValuation::ImpliedVolatility, 5},
    {PriceVolume::HighPrice, 6}, {PriceVolume::LowPrice, 6}, {PassivatePriceVolume::RefPrice, 6},
    {PassivatePriceVolume::OpenPrice, 6}, {PassivatePriceVolume::CeilingPrice, 6},
    {PassivatePriceVolume::FloorPrice, 6}, {PriceVolume::AvgVolume, 5}, {PriceVolume::OscillatePercent, 6},
    {PriceVolume::DiffPercent, 6}, {PriceVolume::BidVolume, 5}, {PriceVolume::AskVolume, 5},
    {FuturesPassivate::OpenInterest, 6}, {Warning::PriceControlStatus, 5}, {Warning::DpbExpandType, 8}};

// The trading state of a contract: its text and the palette entry of its colour.
void OptionStatusOf(const CVeskCommodity* c, CString& text, uint32_t& palette) {
  palette = 324;
  text.Empty();
  if (CommodityHelper::IsFuturePauseTradeStock(c)) palette = 320;
  else if (CommodityHelper::IsFutureStopCTradeStock(c)) palette = 318;
  else if (CommodityHelper::IsFutureTestTradeStock(c) || CommodityHelper::IsFutureContinueTradeStock(c)) palette = 324;
  else if (CommodityHelper::IsFutureTradeClosedStock(c)) palette = 318;
  else return;
  text.Format("[ %s ]", CommodityHelper::GetFutureContractStatusString(c).GetString());
}

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixOptionPanel, OptionReportPanelBase)

BEGIN_MESSAGE_MAP(CKorvixOptionPanel, OptionReportPanelBase)
  ON_WM_PAINT()
  ON_MESSAGE(WM_KORVIX_INFOBAR_BUTTON, OnInfoBarButton)
  ON_MESSAGE(WM_VESK_OPTION_CALLPUT_ID, OnCallPutFocusChanged)
  ON_MESSAGE(WM_VESK_OPTION_DBCLICK_ITEM, OnReportRowDoubleClick)
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnDataTrigger)
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
END_MESSAGE_MAP()

CKorvixOptionPanel::CKorvixOptionPanel() = default;

// ---- creation and layout ----

int CKorvixOptionPanel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixBaseView::OnCreate(cs) == -1) return -1;
  m_layout.SetDesign(100, 100, {{kInfoBarId, {0, 0}, {100, 32}}});
  for (int id : {static_cast<int>(kReportId), static_cast<int>(kDisplayId), 0xD003})
    m_layout.AddItem(id, CPoint(0, 0), CPoint(100, 100));
  const CRect empty(0, 0, 0, 0);
  m_report.Create(WS_CHILD | WS_VISIBLE, empty, this, kReportId);
  m_infoBar.Create(WS_CHILD | WS_VISIBLE, empty, this, kInfoBarId);
  m_fiveLevels.Create(WS_CHILD | WS_VISIBLE, empty, this, kDisplayId);
  InitReportColumns();
  const COLORREF back = PanelPaletteColor(177);
  m_infoBar.SetTitleBarBkColor(back, back, back);
  if (IKorvixPanelFrame* frame = GetPanelFrame()) {
    CVeskSerializableMap* params = frame->GetParamMap();
    if (params && !params->IsEmpty()) {
      m_choice.TakeRequest(*params);
      m_fromSelfSelect = params->QueryInteger("FromSelfVadeda", 0);
    }
  }
  OnPanelCreated();
  return 0;
}

void CKorvixOptionPanel::InitReportColumns() {
  std::vector<CVeskFieldsClass::enumFieldType> fields;
  std::vector<int> widths;
  for (const OptionColumn& column : kOptionDefaultColumns) {
    fields.push_back(column.field);
    widths.push_back(column.width);
  }
  m_report.SetInitialAllColumns(fields, widths);
}

void CKorvixOptionPanel::OnSize(UINT type, int cx, int cy) {
  int width = 0, height = 0;
  if (TakeClientAsDesign(width, height)) {
    int size = 12;
    if (CKorvixFontHolder* holder = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder())
      size = static_cast<int>(holder->ConvertReportLevelToSize(CLineFont::ReportFontLevel2));
    if (m_fiveLevels.GetSafeHwnd()) m_fiveLevels.SetCtrlFont(m_lineFont.GetLevelFont(static_cast<unsigned>(size)));
    // Ten rows of the level's size, or more where the font's cell needs it for five levels and the table.
    const int display = std::max(10 * size, m_fiveLevels.GetSafeHwnd() ? m_fiveLevels.LeastHeight() : 0);
    const CPoint displayTop(2, 2), displayBottom(width - 2, display + 2);
    const CPoint barTop(2, display + 2), barBottom(width - 2, display + 34);
    const CPoint reportTop(2, display + 34), reportBottom(width - 2, height);
    m_layout.SetItemRect(kDisplayId, &displayTop, &displayBottom);
    m_layout.SetItemRect(kInfoBarId, &barTop, &barBottom);
    m_layout.SetItemRect(kReportId, &reportTop, &reportBottom);
    if (m_marketType == kOptionAfterHours) {
      m_infoBar.SetPriceSetIsT2Product(1);
      m_infoBar.ModifyObjectWidth(kPriceDisplayId, 500, 1);
    } else {
      m_infoBar.ModifyObjectWidth(kPriceDisplayId, width - 620, 1);
    }
    m_layout.Apply();
  }
  CKorvixBaseView::OnSize(type, cx, cy);
}

void CKorvixOptionPanel::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  VeskUtility::DrawColorEdge(&dc, client, PanelPaletteColor(177), 4, static_cast<VeskUtility::EDrawEdgeStyle>(0));
}

int CKorvixOptionPanel::SetMarketType(int marketType) {
  if (m_marketType != kOptionRegular && m_marketType != kOptionAfterHours) return 0;
  m_marketType = marketType;
  m_report.SetMarketType(marketType);
  m_indexButtonPanel = marketType == kOptionRegular ? MakePanelId(6, 2, 1) : MakePanelId(6, 4, 1);
  return 1;
}

// ---- info bars ----

void CKorvixOptionPanel::BuildInfoBar(int indexOptions) {
  using Bar = CKorvixInfoBarEx;
  LoadProducts(indexOptions);
  LoadMonths();
  const auto listStyle = static_cast<CKorvixComboxListctrl::EListStyle>(0);
  m_infoBar.AddDrawCombobox(m_choice.selectedProduct, kProductBoxId, m_choice.productNames, indexOptions ? 200 : 250, Bar::eAlignLeft, 1,
                            listStyle, 0);
  m_infoBar.AddDrawCombobox(m_choice.selectedMonth, kMonthBoxId, m_choice.monthNames, 130, Bar::eAlignLeft, 1, listStyle, 0);
  if (m_marketType != kOptionAfterHours) {
    for (const auto& [id, picture] : {std::pair<int, const char*>{kStockButtonId, "Option_StockO"},
                                      std::pair<int, const char*>{kIndexButtonId, "Option_IndexO"}})
      m_infoBar.AddDrawBtn(id, 60, 1, CKorvixDrawButton::eShapeTransparent, CKorvixDrawButton::eStylePicture, picture, 2,
                           CString(), Bar::eAlignRight, 0);
  }
  // After hours has no status cell of its own.
  if (m_marketType != kOptionAfterHours)
    m_infoBar.AddDrawText(kStatusCellId, 75, CString(), PanelPaletteColor(318), DT_RIGHT, Bar::eAlignLeft,
                          Bar::eTextBkNone, PanelPaletteColor(177));
  m_infoBar.AddPriceDisplay(kPriceDisplayId, 300, Bar::eAlignCenter);
  m_infoBar.SetBKStyle(Bar::eBkPartingLine);
  m_infoBar.SetBtnChoiced(indexOptions ? kIndexButtonId : kStockButtonId, 1);
  if (!LoadSelection()) {
    SelectProduct(m_choice.selectedProduct);
    if (m_choice.selectedMonth >= 0) SelectMonth(m_choice.selectedMonth);
  }
  SetTimer(kFocusTimer, 1, nullptr);
}

void CKorvixOptionPanel::BuildArbitrageInfoBar() {
  using Bar = CKorvixInfoBarEx;
  const uint32_t remembered = VeskConfig::CGlobalSetting::Instance().GetLastOptionCommodityID();
  LoadAllProducts();
  LoadMonths();
  const auto listStyle = static_cast<CKorvixComboxListctrl::EListStyle>(0);
  m_infoBar.AddDrawCombobox(m_choice.selectedProduct, kProductBoxId, m_choice.productNames, 250, Bar::eAlignLeft, 1, listStyle, 0);
  m_infoBar.AddDrawCombobox(m_choice.selectedMonth, kMonthBoxId, m_choice.monthNames, 130, Bar::eAlignLeft, 1, listStyle, 0);
  m_infoBar.AddPriceDisplay(kPriceDisplayId, 300, Bar::eAlignCenter);
  m_infoBar.SetBKStyle(Bar::eBkPartingLine);
  if (!LoadSelection()) {
    SelectProduct(m_choice.selectedProduct);
    if (m_choice.selectedMonth >= 0) SelectMonth(m_choice.selectedMonth);
  }
  FocusLastIndexOption(m_report, remembered);
}

// ---- products and months ----

void CKorvixOptionPanel::LoadProducts(int indexOptions) {
  m_indexOptions = indexOptions;
  m_choice.ClearProducts();
  m_productsByOptionCode.clear();
  m_optionCodesByUnderlying.clear();
  const auto market = static_cast<EMarketType>(m_marketType);
  const uint32_t count = VeskDataLib::GetSectorGroupCount(m_marketType);
  for (uint32_t g = 0; g < count; ++g) {
    CString name;
    int isIndex = 0;
    if (!CommodityHelper::GetTFOSectorNameBindUSymbol(g, name, isIndex, market)) continue;
    const CVeskCommodity* first = VeskDataLib::QueryCommodity(VeskDataLib::GetSectorGroupCommodityID(m_marketType, g, 0));
    if (!first) continue;
    if (!CommodityHelper::GetUnderlyingIsTWIndex(first, isIndex) || isIndex != indexOptions) continue;
    const int position = m_choice.AddProduct(static_cast<int>(g), name);
    const CString underlying = CommodityHelper::GetUnderlyingSymbol(first);
    if (!indexOptions) {
      const CString code = CString(first->GetID()).Left(3);
      m_productsByOptionCode.emplace(code, position);
      m_optionCodesByUnderlying.emplace(underlying, code);
    }
    // Only an option product's group (its symbol ends in "O") takes the requested underlying.
    const CString symbol = VeskDataLib::GetSectorGroupSymbol(m_marketType, g);
    if (symbol.Right(1) == "O" && m_choice.TakeRequestedUnderlying(underlying, position)) SaveSelection();
  }
}

void CKorvixOptionPanel::LoadAllProducts() {
  if (m_choice.LoadNamedGroups(m_marketType)) SaveSelection();
}

void CKorvixOptionPanel::LoadMonths() {
  if (m_choice.LoadMonths(m_marketType)) SaveSelection();
}

int CKorvixOptionPanel::SelectProduct(int position) {
  if (position < 0 || position >= static_cast<int>(m_choice.productNames.size())) return 0;
  m_choice.selectedProduct = position;
  m_infoBar.SetComboboxCurSelect(kProductBoxId, position);
  LoadMonths();
  m_infoBar.SetComboboxNameList(kMonthBoxId, m_choice.monthNames, 0);
  RedrawInfoBar();
  return 1;
}

int CKorvixOptionPanel::SelectMonth(int position) {
  CString month;
  UINT underlying = 0;
  if (!ShowMonth(position, month, underlying)) return 0;
  if (!month.IsEmpty()) {
    if (underlying == 0xFFFFFFFFu) {
      m_fiveLevels.ClearData();
      m_fiveLevels.Invalidate();
      SetInputText(0, CString());
      RedrawStatusBar(kPartInputBox);
    }
    m_infoBar.SetPriceDisplayCommodityId(underlying);
  }
  RedrawInfoBar();
  return 1;
}

void CKorvixOptionPanel::SelectProductAndFirstMonth(int position) {
  SelectProduct(position);
  SelectMonth(0);
  RedrawStatusBar(kPartMessage);
}

int CKorvixOptionPanel::LoadSelection() {
  VeskConfig::CUserSetting& settings = VeskConfig::CUserSetting::Instance();
  const int product = settings.GetInt("SectorSel", -1, SelectionSection());
  const int month = settings.GetInt("MonthCurSel", -1, SelectionSection());
  m_fiveLevels.SetShowType(static_cast<CKorvixOptionCP5PV::EShowType>(settings.GetInt("ShowType", 0, "F6_Option")));
  m_report.SetSortedType(static_cast<DWORD>(settings.GetInt("SortedType", 1, "F6_Option")));
  if (!SelectProduct(product)) return 0;
  if (month < 0) return 0;
  return SelectMonth(month);
}

void CKorvixOptionPanel::SaveSelection() {
  VeskConfig::CUserSetting& settings = VeskConfig::CUserSetting::Instance();
  settings.SetInt(m_choice.selectedProduct, "SectorSel", SelectionSection());
  settings.SetInt(m_choice.selectedMonth, "MonthCurSel", SelectionSection());
  settings.SetInt(static_cast<int>(m_report.GetCallPutMarkMode()), "CPMark", SelectionSection());
  settings.SetInt(static_cast<int>(m_fiveLevels.GetShowType()), "ShowType", "F6_Option");
}

void CKorvixOptionPanel::SaveSortType() {
  VeskConfig::CUserSetting::Instance().SetInt(static_cast<int>(m_report.GetSortedType()), "SortedType", "F6_Option");
}

void CKorvixOptionPanel::RedrawInfoBar() {
  if (m_infoBar.GetSafeHwnd()) m_infoBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// ---- the marked option ----

uint32_t CKorvixOptionPanel::FocusOption(uint32_t callId, uint32_t putId) {
  const uint32_t id = m_report.GetCallPutMarkMode() == CVeskOptionReport::eMarkCall ? callId : putId;
  if (VeskDataLib::QueryCommodity(id)) {
    if (m_focusOptionId != 0xFFFFFFFFu) {
      VeskDataLib::UnregisterTrigger(GetSafeHwnd(), m_focusOptionId, VeskDataGroup::eCommodityWarningData);
      m_infoBar.ModifyStringText(kStatusCellId, CString(), static_cast<COLORREF>(-1), static_cast<COLORREF>(-1), 1);
    }
    VeskDataLib::RegisterTrigger(GetSafeHwnd(), id, VeskDataGroup::eCommodityWarningData);
    m_focusOptionId = id;
  }
  ShowInInputBox(id, true);
  return id;
}

LRESULT CKorvixOptionPanel::OnDataTrigger(WPARAM commodityId, LPARAM groupAndMask) {
  const uint32_t id = static_cast<uint32_t>(commodityId);
  if (id != m_focusOptionId) return 0;
  const CVeskCommodity* c = VeskDataLib::QueryCommodity(id);
  if (!c) return 0;
  if ((groupAndMask & 0xFF) == VeskDataGroup::eCommodityWarningData) {
    CString text;
    uint32_t palette = 324;
    OptionStatusOf(c, text, palette);
    m_infoBar.ModifyStringText(kStatusCellId, text, static_cast<COLORREF>(-1), PanelPaletteColor(palette), 1);
  }
  return 1;
}

LRESULT CKorvixOptionPanel::OnCallPutFocusChanged(WPARAM callId, LPARAM putId) {
  const uint32_t call = static_cast<uint32_t>(callId), put = static_cast<uint32_t>(putId);
  if (call == 0xFFFFFFFFu && put == 0xFFFFFFFFu) return 0;
  FocusOption(call, put);
  UINT shownCall = 0, shownPut = 0;
  m_fiveLevels.GetOptionSelCallPutID(shownCall, shownPut);
  if (shownCall == call && shownPut == put) return 0;
  m_fiveLevels.SetOptionSelCallPutID(call, put);
  m_fiveLevels.SetStartPaint();
  return m_report.GetCallPutMarkMode() != CVeskOptionReport::eMarkNone ? 1 : 0;
}

LRESULT CKorvixOptionPanel::OnReportRowDoubleClick(WPARAM callId, LPARAM putId) {
  return EnterChosenOption(*this, FocusOption(static_cast<uint32_t>(callId), static_cast<uint32_t>(putId)), true);
}

bool CKorvixOptionPanel::CurrentPair(uint32_t& callId, uint32_t& putId) const {
  UINT call = 0, put = 0;
  m_fiveLevels.GetOptionSelCallPutID(call, put);
  callId = call;
  putId = put;
  return true;
}

// ---- the related futures ----

int CKorvixOptionPanel::HasRelatedFutures(uint32_t& commodityId) {
  const CVeskCommodity* u = VeskDataLib::QueryCommodity(m_report.GetUnderlyingID());
  if (!u) return 0;
  const CString symbol = u->GetSymbol();
  if (symbol.Find("FITG") == 0 || symbol.Find("FIRHF") == 0 || symbol.Find("FIRTF") == 0) return 1;
  const uint32_t related = CommodityHelper::GetIsHaveRelativeFuture(u);
  if (!m_indexOptions) commodityId = related;
  return related != 0xFFFFFFFFu ? 1 : 0;
}

void CKorvixOptionPanel::RememberRelatedFutures(uint32_t commodityId) {
  const CVeskCommodity* b = VeskDataLib::QueryCommodity(commodityId);
  if (!b) return;
  if (!m_indexOptions) {
    b = VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(CommodityHelper::GetUnderlyingSymbol(b)));
    if (!b) return;
  }
  CString month, symbol;
  m_infoBar.GetComboboxItemName(kMonthBoxId, m_choice.selectedMonth, month);
  if (!CommodityHelper::MakeFutureCalvenorSymbol(b->GetSymbol(), month, symbol)) return;
  const uint32_t futures = VeskDataLib::QueryCommodityIDBySymbol(symbol);
  if (const CVeskCommodity* f = VeskDataLib::QueryCommodity(futures))
    VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(futures, static_cast<unsigned>(f->GetType()));
}

int CKorvixOptionPanel::SwitchToFutures() {
  uint32_t id = m_report.GetUnderlyingID();
  if (!HasRelatedFutures(id)) return 0;
  RememberRelatedFutures(id);
  if (m_marketType == kOptionRegular) {
    if (m_fromSelfSelect) {
      OpenFuturesQuotePanel(0);
    } else if (m_indexOptions) {
      OpenFuturesQuotePanel(1);
    } else {
      PanelCommandTable::Instance().SetCommandPanel(kOptionFuturesGroupCommand, MakePanelId(6, 1, 2));
      OpenPanel(MakePanelId(6, 1, 2), true, nullptr);
    }
  } else {
    PanelCommandTable::Instance().SetCommandPanel(kOptionFuturesGroupCommand, MakePanelId(6, 3, 1));
    OpenPanel(MakePanelId(6, 3, 1), true, nullptr);
  }
  return 1;
}

// ---- input ----

LRESULT CKorvixOptionPanel::OnInfoBarButton(WPARAM id, LPARAM) {
  PanelId target = static_cast<PanelId>(-1);
  if (id == kIndexButtonId && !m_indexOptions) target = m_indexButtonPanel;
  if (id == kStockButtonId && m_indexOptions) target = m_stockButtonPanel;
  if (target == static_cast<PanelId>(-1)) return 1;
  PanelCommandTable::Instance().SetCommandPanel(kOptionFuturesGroupCommand, target);
  OpenPanel(target, false, nullptr);
  return 1;
}

BOOL CKorvixOptionPanel::PreTranslateMessage(MSG* msg) {
  if (!msg) return FALSE;
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && !m_indexOptions) {
    const CString text = GetInputText();
    const CVeskCommodity* typed = VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDByAny(text));
    if (!(typed && typed->GetType() == eMarketTFO) && text.GetLength() >= 5 && text[0] == 'O') {
      ClearInputText();
      const auto code = m_optionCodesByUnderlying.find(text.Mid(1));
      if (code != m_optionCodesByUnderlying.end()) {
        const auto product = m_productsByOptionCode.find(code->second);
        if (product != m_productsByOptionCode.end()) {
          SelectProductAndFirstMonth(product->second);
          return TRUE;
        }
      }
    }
  }
  return OptionReportPanelBase::PreTranslateMessage(msg);
}

int CKorvixOptionPanel::OnPanelKey(int code) {
  if (MoveOptionReport(m_report, code)) return 1;
  switch (code) {
    case 2:
      SwitchToFutures();
      return 1;
    case 7:
      if (!GetInputText().IsEmpty()) AddToSelfSelectGroup(-1, GetInputText());
      return 1;
    case 14:
      OpenOptionChart(CVeskOptionReport::eMarkPut);
      return 1;
    case 15:
      OpenOptionChart(CVeskOptionReport::eMarkCall);
      return 1;
    case 16: m_report.ChangeSortType(); return 1;
    case 18: m_infoBar.ShowComboBoxListByOrder(); return 1;
    case 23:
    case 25:
      ToggleCallPutMark();
      return 1;
    case 24: m_fiveLevels.ChangeShowType(); return 1;
    default:
      return 0;
  }
}

uint32_t CKorvixOptionPanel::LastOption() const {
  VeskConfig::CGlobalSetting& global = VeskConfig::CGlobalSetting::Instance();
  return m_marketType == kOptionRegular ? global.GetLastOptionCommodityID() : global.GetLastOptionPCommodityID();
}

// ---- menu ----

void CKorvixOptionPanel::FillContextMenu(CMenu& menu) {
  CMenu show;
  show.CreatePopupMenu();
  const bool fiveLevels = m_fiveLevels.GetShowType() == CKorvixOptionCP5PV::eShow5PV;
  show.AppendMenu(MF_STRING | (fiveLevels ? MF_CHECKED : 0), 20010, "五筆價量");
  show.AppendMenu(MF_STRING | (fiveLevels ? 0 : MF_CHECKED), 20011, "走勢圖");
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(show.Detach()), "切換上方顯示模式\t\t\\");
  menu.AppendMenu(MF_STRING, 20023, "切換買權\t\t[");
  menu.AppendMenu(MF_STRING, 20024, "切換賣權\t\t]");
  menu.AppendMenu(MF_STRING, 20025, "切換履約價順序\t\t\t\t/");
  menu.AppendMenu(MF_STRING, 20016, "切換商品及月份\t\t\t\t,");
  menu.AppendMenu(MF_SEPARATOR, 0, static_cast<const char*>(nullptr));
  uint32_t underlying = m_report.GetUnderlyingID();
  menu.AppendMenu(MF_STRING | (HasRelatedFutures(underlying) ? 0 : MF_GRAYED), 20015, "切換至期貨報價");
  menu.AppendMenu(MF_SEPARATOR, 0, static_cast<const char*>(nullptr));
  AppendFavouritesSubmenu(menu, kOptionFavouritesFirst);
  menu.AppendMenu(MF_SEPARATOR, 0, static_cast<const char*>(nullptr));
  AppendPageItems(menu);
  menu.AppendMenu(MF_SEPARATOR, 0, static_cast<const char*>(nullptr));
  AppendChartAndBackItems(menu);
}

BOOL CKorvixOptionPanel::OnMenuCommand(UINT command) {
  if (RunChartAndBackCommand(*this, command)) return TRUE;
  switch (command) {
    case 20015:
      if (SwitchToFutures()) return TRUE;
      break;
    case 20001: m_report.TransKeyToReport(VK_PRIOR); break;
    case 20002: m_report.TransKeyToReport(VK_NEXT); break;
    case 20003: m_report.TransKeyToReport(VK_HOME); break;
    case 20004: m_report.TransKeyToReport(VK_END); break;
    case 20010: m_fiveLevels.SetShowType(CKorvixOptionCP5PV::eShow5PV); break;
    case 20011: m_fiveLevels.SetShowType(CKorvixOptionCP5PV::eShowChart); break;
    case 20016: m_infoBar.ShowComboBoxListByOrder(); break;
    case 20023:
    case 20024:
      ToggleCallPutMark();
      break;
    case 20025: m_report.ChangeSortType(); break;
    default:
      if (command >= kOptionFavouritesFirst && command <= kOptionFavouritesLast) {
        if (const CVeskCommodity* c = VeskDataLib::QueryCommodity(m_focusOptionId))
          AddToSelfSelectGroup(static_cast<int>(command - kOptionFavouritesFirst), c->GetSymbol());
        m_report.SetFocus();
      }
      break;
  }
  if (command <= 20999 && m_contextMenu.GetSafeHmenu()) m_contextMenu.DestroyMenu();
  return TRUE;
}

// ---- end ----

void CKorvixOptionPanel::OnDestroy() {
  KillTimer(kFocusTimer);
  if (m_focusOptionId != 0xFFFFFFFFu)
    VeskDataLib::UnregisterTrigger(GetSafeHwnd(), m_focusOptionId, VeskDataGroup::eCommodityWarningData);
  SaveSortType();
  SaveSelection();
  m_choice.groupsByProduct.clear();
  m_choice.productsByGroup.clear();
  if (m_infoBar.GetSafeHwnd()) m_infoBar.DestroyWindow();
  if (m_fiveLevels.GetSafeHwnd()) m_fiveLevels.DestroyWindow();
  if (m_report.GetSafeHwnd()) m_report.DestroyWindow();
  CKorvixBaseView::OnDestroy();
}
