#include "CKorvixFuturesDetailDisplays.h"

#include "BaseData.h"
#include "CKorvixFontHolder.h"
#include "CQuoteDisplayShell.h"
#include "CVeskCommodity.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityReferenceHelper.h"
#include "DisplayPalette.h"
#include "EraseWithColor.h"
#include "SnapshotData.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskReportMessages.h"
#include "platform/PaintDC.h"

namespace {
using VeskDataGroup::EDataGroupType;

constexpr DWORD kDetailCellStyle = DT_VCENTER | DT_SINGLELINE;
constexpr DWORD kDetailHeadingStyle = kDetailCellStyle | DT_CENTER;
constexpr CVeskFieldsClass::enumFieldType kContractSeries = CFuturesDetailTableWnd::Field(0xFFFF, 25);
constexpr CVeskFieldsClass::enumFieldType kStockName = CFuturesDetailTableWnd::Field(0xFFFF, 0);

struct SDetailCaption {
  int row, column;
  const char* text;
};
struct SDetailBinding {
  int row, column;
  CVeskFieldsClass::enumFieldType field;
  bool fullOnly;
};

// The single-contract table: captions, then the bound cells ("full" ones only in the full table).
constexpr SDetailCaption kTaimexCaptions[] = {
    {0, 0, "交割"}, {0, 3, "價差"}, {0, 6, "結算"}, {1, 0, "昨"}, {1, 3, "期高"}, {1, 6, "期低"},
    {2, 0, "開"}, {2, 3, "漲停"}, {2, 6, "跌停"}, {3, 0, "高"}, {3, 4, "累計筆數"}, {3, 6, "累計張數"},
    {3, 7, "成交筆數"}, {4, 0, "低"}, {4, 3, "買"}, {5, 0, "未"}, {5, 3, "賣"}};
constexpr SDetailBinding kTaimexBindings[] = {
    {0, 1, kContractSeries, false},
    {0, 4, CFuturesDetailTableWnd::Field(5, 0), true},
    {0, 7, CFuturesDetailTableWnd::Field(5, 1), true},
    {1, 1, CFuturesDetailTableWnd::Field(3, 0), false},
    {1, 4, CFuturesDetailTableWnd::Field(6, 0), true},
    {1, 7, CFuturesDetailTableWnd::Field(6, 1), true},
    {2, 1, CFuturesDetailTableWnd::Field(3, 5), false},
    {2, 4, CFuturesDetailTableWnd::Field(3, 3), false},
    {2, 7, CFuturesDetailTableWnd::Field(3, 4), false},
    {3, 1, CFuturesDetailTableWnd::Field(0, 6), false},
    {4, 1, CFuturesDetailTableWnd::Field(0, 7), false},
    {4, 4, CFuturesDetailTableWnd::Field(6, 2), true},
    {4, 6, CFuturesDetailTableWnd::Field(6, 3), true},
    {4, 7, CFuturesDetailTableWnd::Field(6, 6), true},
    {5, 1, CFuturesDetailTableWnd::Field(5, 3), true},
    {5, 4, CFuturesDetailTableWnd::Field(6, 4), true},
    {5, 6, CFuturesDetailTableWnd::Field(6, 5), true},
    {5, 7, CFuturesDetailTableWnd::Field(6, 7), true}};
constexpr int kTaimexValueCells[][2] = {{0, 1}, {0, 4}, {0, 7}, {1, 1}, {1, 4}, {1, 7}, {2, 1}, {2, 4}, {2, 7},
                                        {3, 1}, {4, 1}, {5, 1}, {4, 4}, {4, 6}, {4, 7}, {5, 4}, {5, 6}, {5, 7}};
constexpr unsigned long kTaimexWidths[] = {2, 6, 1, 2, 6, 1, 4, 6, 1};

constexpr SDetailCaption kSpreadCaptions[] = {{0, 0, "期貨月份"}, {1, 0, "昨收價"}, {2, 0, "成交價"},
                                              {3, 0, "成交量"},   {4, 0, "委買價量"}, {5, 0, "委賣價量"}};
constexpr SDetailBinding kSpreadBindings[] = {
    {0, 1, kStockName, false},
    {1, 1, CFuturesDetailTableWnd::Field(3, 0), false},
    {2, 1, CFuturesDetailTableWnd::Field(0, 2), false},
    {3, 1, CFuturesDetailTableWnd::Field(0, 3), false},
    {4, 1, CFuturesDetailTableWnd::Field(0, 20), false},
    {4, 2, CFuturesDetailTableWnd::Field(0, 22), false},
    {5, 1, CFuturesDetailTableWnd::Field(0, 21), false},
    {5, 2, CFuturesDetailTableWnd::Field(0, 23), false}};
constexpr int kSpreadValueCells[][2] = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {5, 1}, {5, 2}};
constexpr unsigned long kSpreadWidths[] = {10, 14, 5};

void SetDetailCaptions(CVeskFieldDisplay& table, const SDetailCaption* captions, size_t count) {
  for (size_t i = 0; i < count; ++i) table.SetString(captions[i].row, captions[i].column, CString(captions[i].text));
}

template <size_t N>
void BlankDetailCells(CVeskFieldDisplay& table, const int (&cells)[N][2]) {
  for (const auto& cell : cells) table.SetString(cell[0], cell[1], CString(" "));
}

void StyleDetailTable(CVeskFieldDisplay& table) {
  for (unsigned long r = 0; r < table.GetRowCount(); ++r)
    for (unsigned long c = 0; c < table.GetColCount(); ++c) {
      table.SetFieldTextColor(r, c, DisplayPaletteColor(298));
      table.SetFieldDrawTextStyle(r, c, kDetailCellStyle);
      table.SetFieldBkColor(r, c, DisplayPaletteColor(177));
    }
}

void BuildSpreadTable(CVeskFieldDisplay& table) {
  table.SetFiledSize(6, 3, 1);
  table.SetPercentage(kSpreadWidths, std::size(kSpreadWidths));
  table.ShowGridLine(TRUE);
  table.SetGridLineColor(DisplayPaletteColor(177));
  StyleDetailTable(table);
  SetDetailCaptions(table, kSpreadCaptions, std::size(kSpreadCaptions));
  for (const SDetailBinding& b : kSpreadBindings) table.SetFieldClassType(b.row, b.column, b.field);
}

bool EasyIdEndsInDoubleZero(UINT commodityId) {
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (!commodity) return false;
  const CString easy(commodity->GetEasyID());
  return easy.GetLength() >= 2 && easy.Right(2) == "00";
}

// The groups a single contract subscribes, in order.
std::vector<EDataGroupType> TaimexGroupsOf(UINT commodityId) {
  if (EasyIdEndsInDoubleZero(commodityId))
    return {VeskDataGroup::eCommonPassivatePriceVolumeData, VeskDataGroup::eCommonPriceVolumeData};
  return {VeskDataGroup::eFuturesPriceVolumeData, VeskDataGroup::eCommonPassivatePriceVolumeData,
          VeskDataGroup::eCommonPriceVolumeData, VeskDataGroup::eFuturesPassivateData};
}

int MarketTypeOf(UINT commodityId) {
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  return commodity ? static_cast<int>(commodity->GetType()) : -1;
}
}  // namespace

// ---- shared ----

IMPLEMENT_DYNAMIC(CFuturesDetailTableWnd, CKorvixControlWnd)

BEGIN_MESSAGE_MAP(CFuturesDetailTableWnd, CKorvixControlWnd)
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_KORVIX_COLOR_CHANGED, OnRedrawAll)
  ON_MESSAGE(WM_KORVIX_FORMAT_CHANGED, OnRedrawAll)
END_MESSAGE_MAP()

BOOL CFuturesDetailTableWnd::CreateTableWindow(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(CQuoteDisplayShell::DisplayWindowClass(0), m_windowName, style, rect, parent, id);
}

BOOL CFuturesDetailTableWnd::OnEraseBkgnd(CDC* dc) { return EraseWithColor(*this, dc, DisplayPaletteColor(177)); }

LRESULT CFuturesDetailTableWnd::OnRedrawAll(WPARAM, LPARAM) {
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  return 0;
}

void CFuturesDetailTableWnd::RedrawFields(CVeskFieldDisplay& table, UINT commodity, int group, DWORD mask,
                                          const int* orders, size_t count) {
  if (mask == 0) return;
  VeskDataGroup::CBaseData* data =
      VeskDataLib::GetCommodityGroupData_(commodity, static_cast<EDataGroupType>(group));
  if (!data) return;
  VeskDataGroup::CBaseDataLock guard(data);
  uint8_t changed[32] = {};
  const uint8_t n = VeskDataGroup::MasksToOrdersFixed(mask, changed, 0xFFFFFFFFu);
  CDC* dc = GetDC();
  if (!dc) return;
  for (uint8_t i = 0; i < n; ++i) {
    bool shown = false;
    for (size_t k = 0; k < count; ++k) shown = shown || orders[k] == changed[i];
    const enumFieldType field = Field(group, changed[i]);
    if (shown && m_bRegistered && table.IsRegisteredFieldClassType(field)) table.UpdateFieldClass(dc, field);
  }
  ReleaseDC(dc);
}

// ---- single contract ----

IMPLEMENT_DYNCREATE(CKorvixTaimexDetailDisplay, CFuturesDetailTableWnd)

BEGIN_MESSAGE_MAP(CKorvixTaimexDetailDisplay, CFuturesDetailTableWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_MESSAGE(WM_SETFONT, OnSetFontMessage)
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)
END_MESSAGE_MAP()

CKorvixTaimexDetailDisplay::CKorvixTaimexDetailDisplay() : CFuturesDetailTableWnd("TaimexDetailDisplay") {}

CKorvixTaimexDetailDisplay::~CKorvixTaimexDetailDisplay() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CKorvixTaimexDetailDisplay::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateTableWindow(style, rect, parent, id);
}

int CKorvixTaimexDetailDisplay::OnCreate(LPCREATESTRUCT create) {
  if (CFuturesDetailTableWnd::OnCreate(create) == -1) return -1;
  InitialTable();
  return 0;
}

void CKorvixTaimexDetailDisplay::InitialTable() {
  m_table.SetFiledSize(6, 9, 1);
  m_table.SetPercentage(kTaimexWidths, std::size(kTaimexWidths));
  m_table.ShowGridLine(TRUE);
  m_table.SetGridLineColor(DisplayPaletteColor(177));
  InitialDisplay(FALSE);
  StyleDetailTable(m_table);
  for (const auto& [r, c] : {std::pair{3, 4}, std::pair{3, 6}, std::pair{3, 7}}) {
    m_table.SetFieldBkColor(r, c, DisplayPaletteColor(322));
    m_table.SetFieldDrawTextStyle(r, c, kDetailHeadingStyle);
  }
}

void CKorvixTaimexDetailDisplay::InitialDisplay(BOOL full) {
  m_table.RemoveAllFieldClassType();
  SetDetailCaptions(m_table, kTaimexCaptions, std::size(kTaimexCaptions));
  for (const SDetailBinding& b : kTaimexBindings)
    if (full || !b.fullOnly) m_table.SetFieldClassType(b.row, b.column, b.field);
  m_bReduced = !full;
}

void CKorvixTaimexDetailDisplay::ClearData() { BlankDetailCells(m_table, kTaimexValueCells); }

BOOL CKorvixTaimexDetailDisplay::SetCommodityID(UINT commodityId) {
  if (!VeskDataLib::QueryCommodity(commodityId)) {
    m_table.SetCommodityID(kNoCommodity);
    ClearData();
    return TRUE;
  }
  const int type = MarketTypeOf(commodityId);
  if (type != 10 && type != 13 && type != 24) return FALSE;
  ClearData();
  UnRegisterFutureDtail();
  CKorvixControlWnd::SetCommodityID(commodityId);
  m_table.SetCommodityID(commodityId);
  RegisterFutureDtail(commodityId);
  return TRUE;
}

void CKorvixTaimexDetailDisplay::RegisterFutureDtail(UINT commodityId) {
  if (commodityId == m_uSubscribed || !VeskDataLib::QueryCommodity(commodityId)) return;
  InitialDisplay(!EasyIdEndsInDoubleZero(commodityId));
  for (EDataGroupType group : TaimexGroupsOf(commodityId))
    VeskDataLib::RegisterTrigger(GetSafeHwnd(), commodityId, group);
  m_uSubscribed = commodityId;
  m_bRegistered = TRUE;
  if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CKorvixTaimexDetailDisplay::UnRegisterFutureDtail() {
  if (!VeskDataLib::QueryCommodity(m_uSubscribed)) return;
  m_bRegistered = FALSE;
  for (EDataGroupType group : TaimexGroupsOf(m_uSubscribed))
    VeskDataLib::UnregisterTrigger(GetSafeHwnd(), m_uSubscribed, group);
  m_uSubscribed = kNoCommodity;
}

void CKorvixTaimexDetailDisplay::ShowEmptyUI() {
  m_table.SetCommodityID(kNoCommodity);
  ClearData();
  if (GetSafeHwnd()) Invalidate();
}

void CKorvixTaimexDetailDisplay::OnlyShowEmptyUI() {
  InitialDisplay(TRUE);
  m_table.SetCommodityID(kNoCommodity);
  ClearData();
}

void CKorvixTaimexDetailDisplay::OnDestroy() {
  UnRegisterFutureDtail();
  CFuturesDetailTableWnd::OnDestroy();
}

LRESULT CKorvixTaimexDetailDisplay::OnSetFontMessage(WPARAM wParam, LPARAM lParam) {
  m_table.SetFont(CFont::FromHandle(reinterpret_cast<HFONT>(wParam)));
  return Default();
}

void CKorvixTaimexDetailDisplay::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  if (m_uSubscribed == kNoCommodity || !m_bRegistered) OnlyShowEmptyUI();
  CVeskMemDC dc(paint, &client);
  dc.FillSolidRect(&client, DisplayPaletteColor(177));
  m_table.DrawDC(&dc, &client);
}

LRESULT CKorvixTaimexDetailDisplay::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  const UINT commodity = static_cast<UINT>(wParam);
  if (m_uCommodityID == kNoCommodity || commodity != m_uSubscribed) return 0;
  using Board = VeskDataGroup::CCommonPriceVolumeData::Column;
  using Passive = VeskDataGroup::CCommonPassivatePriceVolumeData::Column;
  using FuturesPassive = VeskDataGroup::CFuturesPassivateData::Column;
  using FuturesVolumes = VeskDataGroup::CFuturesPriceVolumeData::Column;
  static constexpr int kGroup0[] = {Board::HighPrice, Board::LowPrice};
  static constexpr int kGroup3[] = {Passive::RefPrice, Passive::CeilingPrice, Passive::FloorPrice, Passive::OpenPrice};
  static constexpr int kGroup5[] = {FuturesPassive::Basis, FuturesPassive::SettlementPrice,
                                    FuturesPassive::OpenInterest};
  static constexpr int kGroup6[] = {FuturesVolumes::TermHighPrice,    FuturesVolumes::TermLowPrice,
                                    FuturesVolumes::AccBidOrders,     FuturesVolumes::AccBidVolume,
                                    FuturesVolumes::AccAskOrders,     FuturesVolumes::AccAskVolume,
                                    FuturesVolumes::AccBidDealOrders, FuturesVolumes::AccAskDealOrders};
  const int group = DataTriggerGroup(lParam);
  const DWORD mask = DataTriggerMask(lParam);
  const auto redraw = [&](const auto& columns) {
    RedrawFields(m_table, commodity, group, mask, columns, std::size(columns));
  };
  switch (group) {
    case VeskDataGroup::eCommonPriceVolumeData: redraw(kGroup0); break;
    case VeskDataGroup::eCommonPassivatePriceVolumeData: redraw(kGroup3); break;
    case VeskDataGroup::eFuturesPassivateData: redraw(kGroup5); break;
    case VeskDataGroup::eFuturesPriceVolumeData: redraw(kGroup6); break;
    default: break;
  }
  return 1;
}

// ---- spread ----

IMPLEMENT_DYNCREATE(CKorvixTFSDetailDisplay, CFuturesDetailTableWnd)

BEGIN_MESSAGE_MAP(CKorvixTFSDetailDisplay, CFuturesDetailTableWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_MESSAGE(WM_SETFONT, OnSetFontMessage)
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)
END_MESSAGE_MAP()

CKorvixTFSDetailDisplay::CKorvixTFSDetailDisplay() : CFuturesDetailTableWnd("KorvixTFSDetailDisplay") {}

CKorvixTFSDetailDisplay::~CKorvixTFSDetailDisplay() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CKorvixTFSDetailDisplay::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateTableWindow(style, rect, parent, id);
}

int CKorvixTFSDetailDisplay::OnCreate(LPCREATESTRUCT create) {
  if (CFuturesDetailTableWnd::OnCreate(create) == -1) return -1;
  InitialTable();
  return 0;
}

void CKorvixTFSDetailDisplay::InitialTable() {
  BuildSpreadTable(m_nearTable);
  BuildSpreadTable(m_farTable);
}

void CKorvixTFSDetailDisplay::ClearData() {
  BlankDetailCells(m_nearTable, kSpreadValueCells);
  BlankDetailCells(m_farTable, kSpreadValueCells);
}

void CKorvixTFSDetailDisplay::ShowEmptyUI() {
  CKorvixControlWnd::SetCommodityID(kNoCommodity);
  m_nearTable.SetCommodityID(kNoCommodity);
  m_farTable.SetCommodityID(kNoCommodity);
  ClearData();
}

BOOL CKorvixTFSDetailDisplay::SetCommodityID(UINT commodityId) {
  const CVeskCommodity* spread = VeskDataLib::QueryCommodity(commodityId);
  if (!spread) {
    ShowEmptyUI();
    return TRUE;
  }
  const int type = static_cast<int>(spread->GetType());
  if (type != 12 && type != 15) return FALSE;
  ClearData();
  UnRegisterFutureDtail();
  CKorvixControlWnd::SetCommodityID(commodityId);
  const UINT nearId = VeskDataLib::QueryCommodityIDByID(CommodityHelper::GetNearUnderlyingSymbol(spread));
  const UINT farId = VeskDataLib::QueryCommodityIDByID(CommodityHelper::GetFarUnderlyingSymbol(spread));
  m_nearTable.SetCommodityID(nearId);
  m_farTable.SetCommodityID(farId);
  // The legs' names at once, once the tables are laid out; before the first paint they have no
  // size yet, and the whole redraw the registration makes draws the names.
  if (GetSafeHwnd() && m_painted) {
    CDC* dc = GetDC();
    if (dc) {
      m_nearTable.UpdateFieldClass(dc, kStockName);
      m_farTable.UpdateFieldClass(dc, kStockName);
      ReleaseDC(dc);
    }
  }
  RegisterFutureDtail(nearId, farId);
  return TRUE;
}

void CKorvixTFSDetailDisplay::RegisterFutureDtail(UINT nearId, UINT farId) {
  for (UINT leg : {nearId, farId}) {
    if (leg == kNoCommodity) continue;
    VeskDataLib::RegisterTrigger(GetSafeHwnd(), leg, VeskDataGroup::eCommonPassivatePriceVolumeData);
    VeskDataLib::RegisterTrigger(GetSafeHwnd(), leg, VeskDataGroup::eCommonPriceVolumeData);
  }
  m_uNear = nearId;
  m_uFar = farId;
  m_bRegistered = TRUE;
  if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CKorvixTFSDetailDisplay::UnRegisterFutureDtail() {
  m_bRegistered = FALSE;
  for (UINT* leg : {&m_uNear, &m_uFar}) {
    if (*leg == kNoCommodity) continue;
    VeskDataLib::UnregisterTrigger(GetSafeHwnd(), *leg, VeskDataGroup::eCommonPassivatePriceVolumeData);
    VeskDataLib::UnregisterTrigger(GetSafeHwnd(), *leg, VeskDataGroup::eCommonPriceVolumeData);
    *leg = kNoCommodity;
  }
}

void CKorvixTFSDetailDisplay::OnDestroy() {
  UnRegisterFutureDtail();
  CFuturesDetailTableWnd::OnDestroy();
}

void CKorvixTFSDetailDisplay::OnSize(UINT type, int cx, int cy) {
  CFuturesDetailTableWnd::OnSize(type, cx, cy);
  CRect client;
  GetClientRect(&client);
  CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  const int unit = fonts ? static_cast<int>(fonts->GetUnitWidth()) : 0;
  const int w = client.Width();
  m_nearRect.SetRect(client.left, client.top, w / 2 - unit, client.bottom);
  m_farRect.SetRect(w / 2 + unit, client.top, client.right, client.bottom);
}

LRESULT CKorvixTFSDetailDisplay::OnSetFontMessage(WPARAM wParam, LPARAM) {
  CFont* font = CFont::FromHandle(reinterpret_cast<HFONT>(wParam));
  m_nearTable.SetFont(font);
  m_farTable.SetFont(font);
  return Default();
}

void CKorvixTFSDetailDisplay::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  if (m_uNear == kNoCommodity || m_uFar == kNoCommodity || !m_bRegistered) ShowEmptyUI();
  CVeskMemDC dc(paint, &client);
  dc.FillSolidRect(&client, DisplayPaletteColor(177));
  m_nearTable.DrawDC(&dc, &m_nearRect);
  m_farTable.DrawDC(&dc, &m_farRect);
  m_painted = true;
}

LRESULT CKorvixTFSDetailDisplay::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  const UINT commodity = static_cast<UINT>(wParam);
  if (m_uCommodityID == kNoCommodity || commodity == kNoCommodity) return 0;
  CVeskFieldDisplay* table = commodity == m_uNear ? &m_nearTable : commodity == m_uFar ? &m_farTable : nullptr;
  if (!table) return 0;
  using Board = VeskDataGroup::CCommonPriceVolumeData::Column;
  static constexpr int kSpreadGroup0[] = {Board::TradePrice, Board::TradeVolume, Board::BidPrice,
                                          Board::AskPrice,   Board::BidVolume,   Board::AskVolume};
  static constexpr int kSpreadGroup3[] = {VeskDataGroup::CCommonPassivatePriceVolumeData::Column::RefPrice};
  const int group = DataTriggerGroup(lParam);
  const DWORD mask = DataTriggerMask(lParam);
  if (group == VeskDataGroup::eCommonPriceVolumeData)
    RedrawFields(*table, commodity, group, mask, kSpreadGroup0, std::size(kSpreadGroup0));
  if (group == VeskDataGroup::eCommonPassivatePriceVolumeData) RedrawFields(*table, commodity, group, mask, kSpreadGroup3, std::size(kSpreadGroup3));
  return 1;
}
