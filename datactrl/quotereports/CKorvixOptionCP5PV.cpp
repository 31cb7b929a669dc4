#include "CKorvixOptionCP5PV.h"

#include <algorithm>

#include <cstdlib>

#include "BaseData.h"
#include "CKorvixFontHolder.h"
#include "CVeskCommodity.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityFuturesHelper.h"
#include "CommodityReferenceHelper.h"
#include "CommodityStatusHelper.h"
#include "NumberDisplayFormat.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskDrawing.h"
#include "VeskFieldIds.h"
#include "platform/Cursor.h"
#include "platform/PaintDC.h"

IMPLEMENT_DYNAMIC(CKorvixOptionCP5PV, CKorvixControlWnd)

BEGIN_MESSAGE_MAP(CKorvixOptionCP5PV, CKorvixControlWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_TIMER()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)
END_MESSAGE_MAP()

namespace {
using CP5PVField = CVeskFieldsClass::enumFieldType;

constexpr const char* kCP5PVDefaultCall = "選擇權[CALL ]";
constexpr const char* kCP5PVDefaultPut = "選擇權[PUT ]";
constexpr CP5PVField kCP5PVReference = 3;
constexpr CP5PVField kCP5PVSettlement = VeskFieldId::FuturesPassivate::SettlementPrice;
constexpr CP5PVField kCP5PVHigh = VeskFieldId::PriceVolume::HighPrice;
constexpr CP5PVField kCP5PVLow = VeskFieldId::PriceVolume::LowPrice;
constexpr CP5PVField kCP5PVOpenInterest = VeskFieldId::FuturesPassivate::OpenInterest;
constexpr unsigned long kCP5PVWidths[] = {25, 20, 25, 20, 30, 27, 20, 34};
constexpr VeskDataGroup::EDataGroupType kCP5PVGroups[] = {VeskDataGroup::eCommonPassivatePriceVolumeData,
                                                          VeskDataGroup::eCommonPriceVolumeData,
                                                          VeskDataGroup::eFuturesPassivateData};

struct SCP5PVCell {
  int row, column;
  const char* label;
  CP5PVField field;
};
constexpr SCP5PVCell kCP5PVCells[] = {{0, 0, "參考價", kCP5PVReference},  {1, 0, "結算價", kCP5PVSettlement},
                                      {0, 2, "最高價", kCP5PVHigh},       {1, 2, "最低價", kCP5PVLow},
                                      {0, 4, "未平倉量", kCP5PVOpenInterest}, {1, 4, "剩餘天數", 0},
                                      {0, 6, "價穩", 0},                  {1, 6, "倍數", 0}};

COLORREF CP5PVPalette(uint32_t entry) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  return palette ? palette->GetColor(entry) : 0;
}

const CString& CP5PVWindowClass() {
  static const CString name = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW));
  return name;
}
}  // namespace

CKorvixOptionCP5PV::CKorvixOptionCP5PV()
    : m_font(this, true, true), m_callTitle(kCP5PVDefaultCall), m_putTitle(kCP5PVDefaultPut) {}

CKorvixOptionCP5PV::~CKorvixOptionCP5PV() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CKorvixOptionCP5PV::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(CP5PVWindowClass(), "KorvixOptionCP5PV", style, rect, parent, id);
}

void CKorvixOptionCP5PV::InitTable(CVeskFieldDisplay& table, CFont* font) {
  table.SetFiledSize(2, 8, 1);
  table.SetPercentage(kCP5PVWidths, std::size(kCP5PVWidths));
  table.SetEdgeLineMask(1);
  table.SetEdgeColor(CP5PVPalette(177));
  table.SetGridLineColor(CP5PVPalette(177));
  table.ShowGridLine(TRUE);
  for (const SCP5PVCell& cell : kCP5PVCells) {
    table.SetString(cell.row, cell.column, CString(cell.label));
    table.SetFieldDrawTextStyle(cell.row, cell.column, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    table.SetFieldTextColor(cell.row, cell.column, CP5PVPalette(298));
    if (cell.field) table.SetFieldClassType(cell.row, cell.column + 1, cell.field);
  }
  table.SetFieldDrawTextStyle(1, 5, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
  table.SetFieldTextColor(1, 5, CP5PVPalette(326));
  table.SetFieldDrawTextStyle(0, 7, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  table.SetFieldDrawTextStyle(1, 7, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  table.SetFont(font);
  m_pTableFont = font;
}

int CKorvixOptionCP5PV::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  CFont* levelFont = fonts ? m_font.GetLevelFont(fonts->ConvertLevelToSize(CLineFont::KorvixFontLevel1)) : nullptr;
  for (BOOL isCall : {TRUE, FALSE}) {
    CKorvix5PVData& fiveLevel = Get5PV(isCall);
    fiveLevel.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, static_cast<UINT>(isCall ? kCall5PVId : kPut5PVId));
    if (levelFont) fiveLevel.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(levelFont->GetSafeHandle()), 0);
    fiveLevel.SetIsShowInOut(0);
    InitTable(isCall ? m_callTable : m_putTable, levelFont);
    CKorvixCompositeSmallPVChart& chart = GetChart(isCall);
    chart.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, static_cast<UINT>(isCall ? kCallChartId : kPutChartId));
    chart.SetIsShowStockName(0);
  }
  SetTimer(kStartTimer, 10, nullptr);
  return 0;
}

void CKorvixOptionCP5PV::OnDestroy() {
  KillTimer(kStartTimer);
  ClearData();
  CKorvixControlWnd::OnDestroy();
}

void CKorvixOptionCP5PV::RegisterPair(UINT commodityId, bool on) {
  if (commodityId == kNoCommodity) return;
  for (VeskDataGroup::EDataGroupType group : kCP5PVGroups) {
    if (on)
      VeskDataLib::RegisterTrigger(GetSafeHwnd(), commodityId, group);
    else
      VeskDataLib::UnregisterTrigger(GetSafeHwnd(), commodityId, group);
  }
}

void CKorvixOptionCP5PV::SetOptionSelCallPutID(UINT call, UINT put) {
  SetRedraw(FALSE);
  RegisterPair(m_call, false);
  RegisterPair(m_put, false);
  m_call = m_put = kNoCommodity;
  for (BOOL isCall : {TRUE, FALSE}) {
    const UINT id = isCall ? call : put;
    Get5PV(isCall).SetCommodityID(id);
    (isCall ? m_callTable : m_putTable).SetCommodityID(id);
    GetChart(isCall).SetCommodityID(id);
  }
  RegisterPair(call, true);
  RegisterPair(put, true);
  m_call = call;
  m_put = put;

  for (BOOL isCall : {TRUE, FALSE}) {
    const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(isCall ? m_call : m_put);
    if (!commodity) continue;
    CVeskFieldDisplay& table = isCall ? m_callTable : m_putTable;
    CString days;
    days.Format("%d天", static_cast<int>(CommodityHelper::GetDayRemain(commodity)));
    table.SetString(1, 5, days);
    CString state = CommodityHelper::GetPriceControlStatusString(commodity);
    table.SetString(0, 7, state.IsEmpty() ? CString("-") : state);
    table.SetFieldTextColor(0, 7, GetPriceControlColor(commodity));
    CString band = CommodityHelper::GetDpbExpandTypeString(commodity, 1);
    table.SetString(1, 7, band.IsEmpty() ? CString("-") : band);
    COLORREF bandColour = CP5PVPalette(300);
    CommodityHelper::GetDpbExpandTypeColor(commodity, bandColour);
    table.SetFieldTextColor(1, 7, bandColour);
  }
  m_callTitle = GetTitleIDName(TRUE);
  if (m_callTitle.IsEmpty()) m_callTitle = kCP5PVDefaultCall;
  m_putTitle = GetTitleIDName(FALSE);
  if (m_putTitle.IsEmpty()) m_putTitle = kCP5PVDefaultPut;
  SetRedraw(TRUE);
  Invalidate();
  UpdateWindow();
}

void CKorvixOptionCP5PV::ClearData() {
  RegisterPair(m_call, false);
  RegisterPair(m_put, false);
  m_call = m_put = kNoCommodity;
  for (BOOL isCall : {TRUE, FALSE}) {
    if (Get5PV(isCall).GetSafeHwnd()) Get5PV(isCall).SetCommodityID(kNoCommodity);
    if (GetChart(isCall).GetSafeHwnd()) GetChart(isCall).ShowEmptyUI();
    CVeskFieldDisplay& table = isCall ? m_callTable : m_putTable;
    table.SetCommodityID(kNoCommodity);
    if (table.GetRowCount() == 2)
      for (const auto& [r, c] : {std::pair{1, 5}, std::pair{0, 7}, std::pair{1, 7}}) table.SetString(r, c, CString(""));
  }
  m_callTitle = kCP5PVDefaultCall;
  m_putTitle = kCP5PVDefaultPut;
}

CString CKorvixOptionCP5PV::GetTitleIDName(BOOL isCall) const {
  const CVeskCommodity* option = VeskDataLib::QueryCommodity(isCall ? m_call : m_put);
  if (!option) return CString();
  const CString date = CommodityHelper::GetContractDate(option);
  CString strike;
  VeskUtility::NumberFormatA(strike, CommodityHelper::GetStrikePrice(option), CommodityHelper::GetStrikePriceDot(option),
                             0, FALSE);
  if (date.GetLength() < 5) return CString();
  const CString rest = date.Mid(4);
  const int month = std::atoi(rest.Left(2).GetString());
  const int week = rest.GetLength() > 2 ? std::atoi(rest.Right(2).GetString()) : 0;
  const CString underlyingSymbol = CommodityHelper::GetUnderlyingSymbol(option);
  const CVeskCommodity* underlying =
      VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(underlyingSymbol));
  if (!underlying) return CString();
  CString title;
  const int underlyingType = static_cast<int>(underlying->GetType());
  if (underlyingType == 5 || underlyingType == 6) {
    const CString name(underlying->GetName());
    if (!name.IsEmpty() && week != 0 && month != 0)
      title.Format("%d月%s%d選擇權 %s ", month, name.GetString(), week, strike.GetString());
    else if (name.IsEmpty() || month == 0)
      return CString();
    else
      title.Format("%d月%s選擇權 %s ", month, name.GetString(), strike.GetString());
  } else {
    const char* sector = VeskDataLib::GetSectorGroupName(static_cast<int>(option->GetType()),
                                                         CommodityHelper::GetSector(option));
    title.Format("%d月%s %s ", month, sector ? sector : "", strike.GetString());
  }
  title += isCall ? "[CALL ]" : "[PUT ]";
  CString suffix;
  if (GetIsThisOrNextMonth(option, underlying, suffix)) title += suffix;
  return title;
}

BOOL CKorvixOptionCP5PV::GetIsThisOrNextMonth(const CVeskCommodity* option, const CVeskCommodity* underlying,
                                              CString& suffix) const {
  if (!underlying) return FALSE;
  const CString date = CommodityHelper::GetContractDate(option);
  for (int n = 1; n <= 2; ++n) {
    CString symbol;
    symbol.Format("%s%d", underlying->GetSymbol(), n);
    const CVeskCommodity* month = VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(symbol));
    if (month && CommodityHelper::GetContractDate(month) == date) {
      suffix = n == 1 ? " ( 當 )" : " ( 次 )";
      return TRUE;
    }
  }
  return FALSE;
}

COLORREF CKorvixOptionCP5PV::GetPriceControlColor(const CVeskCommodity* commodity) const {
  if (CommodityHelper::IsPriceControl_Pause(commodity)) return CP5PVPalette(320);
  if (CommodityHelper::IsPriceControl_Continue(commodity)) return CP5PVPalette(324);
  return CP5PVPalette(300);
}

void CKorvixOptionCP5PV::SetShowType(EShowType type) {
  m_showType = type;
  RelayoutNow();
}

void CKorvixOptionCP5PV::ChangeShowType() {
  if (m_showType == eShow5PV)
    m_showType = eShowChart;
  else if (m_showType == eShowChart)
    m_showType = eShow5PV;
  else
    return;
  RelayoutNow();
}

void CKorvixOptionCP5PV::RelayoutNow() {
  if (!GetSafeHwnd()) return;
  SendMessage(WM_SIZE, 0, 0);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CKorvixOptionCP5PV::SetStartPaint() {
  KillTimer(kStartTimer);
  if (m_bStarted) return;
  m_bStarted = TRUE;
  SetRedraw(FALSE);
  SendMessage(WM_SIZE, 0, 0);
  SetRedraw(TRUE);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CKorvixOptionCP5PV::SetCtrlFont(CFont* font) {
  m_pCtrlFont = font;
  const WPARAM handle = reinterpret_cast<WPARAM>(font ? font->GetSafeHandle() : nullptr);
  for (BOOL isCall : {TRUE, FALSE}) {
    if (Get5PV(isCall).GetSafeHwnd()) Get5PV(isCall).SendMessage(WM_SETFONT, handle, 0);
    (isCall ? m_callTable : m_putTable).SetFont(font);
    m_pTableFont = font;
    if (GetChart(isCall).GetSafeHwnd()) GetChart(isCall).SendMessage(WM_SETFONT, handle, 0);
  }
}

int CKorvixOptionCP5PV::TableFontCell() const {
  CFont* font = m_pTableFont;
  if (!font) return 0;
  CDC measure;
  if (!measure.CreateCompatibleDC(nullptr)) return 0;
  CFont* old = measure.SelectObject(font);
  TEXTMETRICA metrics{};
  measure.GetTextMetrics(&metrics);
  measure.SelectObject(old);
  return static_cast<int>(metrics.tmHeight);
}

int CKorvixOptionCP5PV::LeastHeight() const {
  const int cell = TableFontCell();
  if (cell <= 0) return 0;
  const int levels = std::max(m_call5PV.LeastHeightFor(cell), m_put5PV.LeastHeightFor(cell));
  // the title above and the edge below take their fixed share; the table's share grows with it
  int height = 25 + 5 + levels;
  while (LevelsBottom(CRect(0, 0, 1, height), cell) - 25 < levels) ++height;
  return height;
}

int CKorvixOptionCP5PV::LevelsBottom(CRect client, int tableCell) const {
  // The captions' table takes the lowest third, but never less than its two rows need: a text
  // box a pixel below each row's top holding the font's cell (a low box cuts 參考價 and 最高價).
  const int t = client.top + 25, b = client.bottom - 5;
  return std::min(client.bottom - (client.bottom - t) / 3, b - 2 * (tableCell + 4));
}

CRect CKorvixOptionCP5PV::GetCtrlPos(int type, CRect client) const {
  const int l = client.left, t = client.top + 25, r = client.right, b = client.bottom - 5;
  const int m = client.left + (client.right - client.left - 10) / 2 - 5;
  if (m_showType == eShowChart) {
    if (type == kCallChartId) return CRect(l + 5, t, m, b);
    if (type == kPutChartId) return CRect(m + 10, t, r - 5, b);
    return CRect(0, 0, 0, 0);
  }
  if (m_showType == eShow5PV) {
    const int s = LevelsBottom(client, TableFontCell());
    if (type == kCall5PVId) return CRect(l + 5, t, m, s);
    if (type == kPut5PVId) return CRect(m + 10, t, r - 5, s);
    if (type == kCallTableId) return CRect(l + 5, s, m, b);
    if (type == kPutTableId) return CRect(m + 10, s, r - 5, b);
  }
  return CRect(0, 0, 0, 0);
}

void CKorvixOptionCP5PV::OnSize(UINT type, int cx, int cy) {
  CKorvixControlWnd::OnSize(type, cx, cy);
  CRect client;
  GetClientRect(&client);
  if (!m_bStarted || client.IsRectEmpty()) return;
  for (int id : {kCall5PVId, kPut5PVId, kCallChartId, kPutChartId}) {
    CWnd* child = id == kCall5PVId   ? static_cast<CWnd*>(&m_call5PV)
                  : id == kPut5PVId  ? static_cast<CWnd*>(&m_put5PV)
                  : id == kCallChartId ? static_cast<CWnd*>(&m_callChart)
                                       : static_cast<CWnd*>(&m_putChart);
    if (child->GetSafeHwnd()) child->MoveWindow(GetCtrlPos(id, client));
  }
}

void CKorvixOptionCP5PV::OnTimer(UINT_PTR) { SetStartPaint(); }

BOOL CKorvixOptionCP5PV::OnEraseBkgnd(CDC*) { return TRUE; }

void CKorvixOptionCP5PV::PaintColorEdge(CVeskMemDC& dc, CRect client) {
  const int half = (client.right - client.left) / 2;
  VeskUtility::DrawColorEdge(dc, CRect(client.left + 2, 12, half - 10, client.bottom - 5), CP5PVPalette(320), 1,
                             VeskUtility::EDGE_ALL);
  VeskUtility::DrawColorEdge(dc, CRect(half - 2, 12, client.right - 2, client.bottom - 5), CP5PVPalette(326), 1,
                             VeskUtility::EDGE_ALL);
}

void CKorvixOptionCP5PV::PaintTitle(CVeskMemDC& dc, CRect client, BOOL isCall) {
  CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  CFont* font = fonts ? fonts->GetFont() : nullptr;
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  dc.SetTextColor(CP5PVPalette(298));
  const int mid = (client.right - client.left) / 2;
  const CRect half = isCall ? CRect(client.left, client.top, mid, client.bottom)
                            : CRect(mid, client.top, client.right, client.bottom);
  const CString& title = isCall ? m_callTitle : m_putTitle;
  const CSize size = dc.GetTextExtent(title);
  CRect box = client;
  if (size.cx < half.Width()) {
    const int left = half.left + (half.Width() - size.cx) / 2 - 5;
    box = CRect(left, client.top, left + size.cx + 10, 25);
  }
  if (isCall)
    VeskUtility::GradientColor(dc, box, CP5PVPalette(318), CP5PVPalette(320), CRect(0, 0, 0, 0), 0);
  else
    VeskUtility::GradientColor(dc, box, RGB(0, 84, 166), CP5PVPalette(326), CRect(0, 0, 0, 0), 0);
  dc.DrawText(title, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (old) dc.SelectObject(old);
}

void CKorvixOptionCP5PV::OnPaint() {
  CPaintDC paint(this);
  if (!m_bStarted) return;
  CRect client;
  GetClientRect(&client);
  CVeskMemDC dc(paint, &client);
  dc.SetBkMode(TRANSPARENT);
  dc.FillSolidRect(&client, CP5PVPalette(177));
  PaintColorEdge(dc, client);
  PaintTitle(dc, client, TRUE);
  PaintTitle(dc, client, FALSE);
  const CRect callTable = GetCtrlPos(kCallTableId, client);
  const CRect putTable = GetCtrlPos(kPutTableId, client);
  if (!callTable.IsRectEmpty()) m_callTable.DrawDC(&dc, &callTable);
  if (!putTable.IsRectEmpty()) m_putTable.DrawDC(&dc, &putTable);
}

LRESULT CKorvixOptionCP5PV::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  const UINT commodity = static_cast<UINT>(wParam);
  if (commodity == kNoCommodity || (commodity != m_call && commodity != m_put)) return 0;
  const int group = DataTriggerGroup(lParam);
  const uint32_t mask = DataTriggerMask(lParam);
  if (mask == 0) return 0;
  struct SOrderField { int group, order; CP5PVField field; };
  static constexpr SOrderField kRedraws[] = {{0, 6, kCP5PVHigh},  {0, 7, kCP5PVLow}, {3, 0, kCP5PVReference},
                                             {5, 1, kCP5PVSettlement}, {5, 3, kCP5PVOpenInterest}};
  VeskDataGroup::CBaseData* data =
      VeskDataLib::GetCommodityGroupData_(commodity, static_cast<VeskDataGroup::EDataGroupType>(group));
  if (!data) return 0;
  VeskDataGroup::CBaseDataLock guard(data);
  CVeskFieldDisplay& table = commodity == m_call ? m_callTable : m_putTable;
  CDC* dc = GetDC();
  if (!dc) return 0;
  for (const SOrderField& r : kRedraws)
    if (r.group == group && (mask & (1u << r.order)) && table.IsRegisteredFieldClassType(r.field))
      table.UpdateFieldClass(dc, r.field);
  ReleaseDC(dc);
  return 0;
}
