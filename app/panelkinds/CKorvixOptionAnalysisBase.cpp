#include "CKorvixOptionAnalysisBase.h"

#include "ReportPanelSkeleton.h"

#include <set>
#include <vector>

#include "CHistoryDataMgr.h"
#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "CVeskSerializableMap.h"
#include "CommodityFuturesHelper.h"
#include "CommodityReferenceHelper.h"
#include "KorvixDataCtrlMessages.h"
#include "VeskDataInterface.h"
#include "VeskReportMessages.h"
#include "platform/PaintDC.h"
#include "platform/WindowApi.h"

namespace {

constexpr int kAnalysisMarket = 11;

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixOptionAnalysisBase, OptionReportPanelBase)

BEGIN_MESSAGE_MAP(CKorvixOptionAnalysisBase, OptionReportPanelBase)
  ON_WM_PAINT()
  ON_MESSAGE(WM_VESK_OPTION_CALLPUT_ID, OnCallPutFocusChanged)
  ON_MESSAGE(WM_VESK_OPTION_DBCLICK_ITEM, OnReportRowDoubleClick)
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
END_MESSAGE_MAP()

CKorvixOptionAnalysisBase::CKorvixOptionAnalysisBase(const OptionAnalysisRow& row) : m_row(row) {}

int CKorvixOptionAnalysisBase::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixBaseView::OnCreate(cs) == -1) return -1;
  m_layout.SetDesign(100, 100, {{kInfoBarId, {0, 0}, {100, 25}}, {kReportId, {0, 50}, {100, 100}}});
  const CRect empty(0, 0, 0, 0);
  m_infoBar.Create(WS_CHILD | WS_VISIBLE, empty, this, kInfoBarId);
  m_report.Create(WS_CHILD | WS_VISIBLE, empty, this, kReportId);
  if (!CreateStrip(empty)) return -1;
  if (IKorvixPanelFrame* frame = GetPanelFrame()) {
    CVeskSerializableMap* params = frame->GetParamMap();
    if (params && !params->IsEmpty()) {
      m_choice.TakeRequest(*params);
    }
  }
  InitReportColumns();
  OnPanelCreated();
  return 0;
}

void CKorvixOptionAnalysisBase::OnSize(UINT type, int cx, int cy) {
  CRect client;
  GetClientRect(&client);
  if (client.Width() > 0 && client.Height() > 0) {
    m_layout.designWidth = client.Width();
    m_layout.designHeight = client.Height();
    const CPoint barTop(client.left, client.top), barBottom(client.right, client.top + 30);
    const CPoint reportTop(client.left, client.top + 30 + m_row.stripHeight), reportBottom(client.right, client.bottom);
    m_layout.SetItemRect(kInfoBarId, &barTop, &barBottom);
    m_layout.SetItemRect(kReportId, &reportTop, &reportBottom);
    if (Strip().GetSafeHwnd()) Strip().MoveWindow(client.left, client.top + 30, client.Width(), m_row.stripHeight);
    m_layout.Apply();
  }
  CKorvixBaseView::OnSize(type, cx, cy);
}

void CKorvixOptionAnalysisBase::OnPaint() { CPaintDC dc(this); }

void CKorvixOptionAnalysisBase::OnDestroy() {
  KillTimer(kFocusTimer);
  SaveSelection();
  m_choice.groupsByProduct.clear();
  m_choice.productsByGroup.clear();
  CKorvixBaseView::OnDestroy();
}

// ---- products and months ----

void CKorvixOptionAnalysisBase::SetReportColumns(const OptionAnalysisColumn* columns, std::size_t count) {
  std::vector<CVeskFieldsClass::enumFieldType> fields;
  std::vector<int> widths;
  for (std::size_t i = 0; i < count; ++i) {
    fields.push_back(columns[i].column << 16 | columns[i].group);
    widths.push_back(columns[i].width);
  }
  m_report.SetInitialAllColumns(fields, widths);
}

void CKorvixOptionAnalysisBase::AddProductAndMonthLists(int productWidth, int monthWidth) {
  LoadProducts();
  LoadMonths();
  const auto listStyle = static_cast<CKorvixComboxListctrl::EListStyle>(0);
  m_infoBar.AddDrawCombobox(m_choice.selectedProduct, kProductBoxId, m_choice.productNames, productWidth,
                            CKorvixInfoBarEx::eAlignLeft, 1, listStyle, 0);
  m_infoBar.AddDrawCombobox(m_choice.selectedMonth, kMonthBoxId, m_choice.monthNames, monthWidth,
                            CKorvixInfoBarEx::eAlignLeft, 1, listStyle, 0);
}

void CKorvixOptionAnalysisBase::LoadProducts() {
  const bool requested = m_choice.LoadNamedGroups(kAnalysisMarket);
  m_productGroups.clear();
  for (const auto& [position, group] : m_choice.groupsByProduct) m_productGroups.push_back(group);
  if (requested) SaveSelection();
}


void CKorvixOptionAnalysisBase::LoadMonths() {
  if (m_choice.LoadMonths(kAnalysisMarket)) SaveSelection();
}

int CKorvixOptionAnalysisBase::SelectProduct(int position) {
  if (position < 0 || position >= static_cast<int>(m_choice.productNames.size())) return 0;
  m_choice.selectedProduct = position;
  m_infoBar.SetComboboxCurSelect(kProductBoxId, position);
  OnProductChosen(VeskDataLib::QueryCommodity(VeskDataLib::GetSectorGroupCommodityID(
      kAnalysisMarket, static_cast<uint32_t>(m_choice.SelectedGroup()), 0)));
  LoadMonths();
  m_infoBar.SetComboboxNameList(kMonthBoxId, m_choice.monthNames, 0);
  RedrawBarAndStrip();
  return 1;
}

uint32_t CKorvixOptionAnalysisBase::PrepareUnderlyingVolatility(const CVeskCommodity* first) {
  const uint32_t underlying = VeskDataLib::QueryCommodityIDBySymbol(CommodityHelper::GetUnderlyingSymbol(first));
  if (!VeskDataLib::QueryCommodity(underlying)) return 0xFFFFFFFFu;
  CHistoryDataMgr::Instance().RequestPrepareHVolatility(underlying);
  return underlying;
}

int CKorvixOptionAnalysisBase::SelectMonth(int position) {
  CString month;
  UINT underlying = 0;
  if (!ShowMonth(position, month, underlying)) return 0;
  if (!month.IsEmpty() && VeskDataLib::QueryCommodity(underlying)) OnMonthChosen(underlying, month);
  RedrawBarAndStrip();
  return 1;
}

void CKorvixOptionAnalysisBase::SaveSelection() {
  VeskConfig::CUserSetting& settings = VeskConfig::CUserSetting::Instance();
  settings.SetInt(m_choice.selectedProduct, "SectorSel", m_row.section);
  settings.SetInt(m_choice.selectedMonth, "MonthCurSel", m_row.section);
  settings.SetInt(static_cast<int>(m_report.GetCallPutMarkMode()), "CPMark", m_row.section);
  settings.SetInt(static_cast<int>(m_report.GetSortedType()), "SortedType", "F6_Option");
}

void CKorvixOptionAnalysisBase::RedrawBarAndStrip() {
  const UINT flags = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;
  if (m_infoBar.GetSafeHwnd()) m_infoBar.RedrawWindow(nullptr, nullptr, flags);
  if (Strip().GetSafeHwnd()) Strip().RedrawWindow(nullptr, nullptr, flags);
}

// ---- the marked option ----

uint32_t CKorvixOptionAnalysisBase::FocusOption(uint32_t callId, uint32_t putId) {
  const uint32_t id = m_report.GetCallPutMarkMode() == CVeskOptionReport::eMarkCall ? callId : putId;
  ShowInInputBox(id);
  return id;
}

LRESULT CKorvixOptionAnalysisBase::OnCallPutFocusChanged(WPARAM callId, LPARAM putId) {
  m_rowCallId = static_cast<uint32_t>(callId);
  m_rowPutId = static_cast<uint32_t>(putId);
  if (m_rowCallId == 0xFFFFFFFFu && m_rowPutId == 0xFFFFFFFFu) return 0;
  const bool marked = m_report.GetCallPutMarkMode() != CVeskOptionReport::eMarkNone;
  if (m_row.focusOnlyMarked && !marked) return 0;
  FocusOption(m_rowCallId, m_rowPutId);
  return marked ? 1 : 0;
}

LRESULT CKorvixOptionAnalysisBase::OnReportRowDoubleClick(WPARAM callId, LPARAM putId) {
  return EnterChosenOption(*this, FocusOption(static_cast<uint32_t>(callId), static_cast<uint32_t>(putId)),
                           m_row.displaySymbolInput);
}

bool CKorvixOptionAnalysisBase::CurrentPair(uint32_t& callId, uint32_t& putId) const {
  callId = m_rowCallId;
  putId = m_rowPutId;
  return !(m_rowCallId == 0xFFFFFFFFu && m_rowPutId == 0xFFFFFFFFu);
}

// ---- input ----

int CKorvixOptionAnalysisBase::OnPanelKey(int code) {
  if (MoveOptionReport(m_report, code)) return 1;
  switch (code) {
    case 7:
      if (!GetInputText().IsEmpty()) AddToSelfSelectGroup(-1, GetInputText());
      return 1;
    case 14: OpenOptionChart(CVeskOptionReport::eMarkPut); return 1;
    case 15: OpenOptionChart(CVeskOptionReport::eMarkCall); return 1;
    case 16: m_report.ChangeSortType(); return 1;
    case 23:
    case 25:
      ToggleCallPutMark();
      return 1;
    default:
      return 0;
  }
}

// ---- menu ----

void CKorvixOptionAnalysisBase::FillContextMenu(CMenu& menu) {
  const auto separator = [&menu] { menu.AppendMenu(MF_SEPARATOR, 0, static_cast<const char*>(nullptr)); };
  if (m_row.chartMenuItems) {
    menu.AppendMenu(MF_STRING, 20005, "進入買權Call走勢圖\t\t+");
    menu.AppendMenu(MF_STRING, 20006, "進入賣權Put走勢圖\t\t-");
    separator();
  }
  menu.AppendMenu(MF_STRING, 20023, "切換買權\t\t[");
  menu.AppendMenu(MF_STRING, 20024, "切換賣權\t\t]");
  menu.AppendMenu(MF_STRING, 20025, "切換履約價順序\t\t\t\t/");
  separator();
  AppendPageItems(menu);
  separator();
  AppendChartAndBackItems(menu);
}

BOOL CKorvixOptionAnalysisBase::OnMenuCommand(UINT command) {
  if (RunChartAndBackCommand(*this, command)) return TRUE;
  switch (command) {
    case 20001: m_report.TransKeyToReport(VK_PRIOR); break;
    case 20002: m_report.TransKeyToReport(VK_NEXT); break;
    case 20003: m_report.TransKeyToReport(VK_HOME); break;
    case 20004: m_report.TransKeyToReport(VK_END); break;
    case 20005:
    case 20006:
      if (!m_row.chartMenuItems) break;
      OpenOptionChart(command == 20005 ? CVeskOptionReport::eMarkCall : CVeskOptionReport::eMarkPut);
      return TRUE;
    case 20023:
    case 20024:
      ToggleCallPutMark();
      break;
    case 20025: m_report.ChangeSortType(); break;
    default: break;
  }
  if (m_contextMenu.GetSafeHmenu()) m_contextMenu.DestroyMenu();
  return TRUE;
}
