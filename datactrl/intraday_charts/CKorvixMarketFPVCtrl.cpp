#include "CKorvixMarketFPVCtrl.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "CKorvixFontHolder.h"
#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "CVeskFieldFactory.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityReferenceHelper.h"
#include "CommodityTradingHelper.h"
#include "ElementArrayData.h"
#include "GroupedNumberFormat.h"
#include "KorvixDataCtrlMessages.h"
#include "NumberDisplayFormat.h"
#include "SnapshotData.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskFieldIds.h"
#include "VeskFieldsClass.h"
#include "VeskLayoutColorConvert.h"
#include "platform/Clock.h"
#include "platform/PaintDC.h"

using namespace IntradayChart;

BEGIN_MESSAGE_MAP(CKorvixMarketFPVCtrl, CVeskPriceVolumeChart)
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)
  ON_MESSAGE(WM_KORVIX_COLOR_CHANGED, OnVeskColorChanged)
  ON_MESSAGE(WM_KORVIX_SAVE_BEFORE_CLEAR, OnSaveBeforeClear)
  ON_MESSAGE(WM_KORVIX_REGISTER_AFTER_CLEAR, OnRegister)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

namespace {

constexpr const char* kFuturesChartSection = "F4_1_2";
constexpr DWORD kFuturesPaneStyle = 38;  // right-aligned, vertically centred, one line
constexpr uint32_t kFieldTradePrice = VeskFieldId::PriceVolume::TradePrice,
kFieldDiffPrice = VeskFieldId::PriceVolume::DiffPrice, kFieldTradeValue = VeskFieldId::PriceVolume::TradeValue;

CVeskPalette* FuturesPalette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }
COLORREF FuturesColor(uint32_t entry) { return FuturesPalette() ? FuturesPalette()->GetColor(entry) : RGB(255, 255, 255); }
COLORREF FuturesLayout(uint32_t item) { return FuturesPalette() ? FuturesPalette()->GetLayoutColor(item) : RGB(0, 0, 0); }
COLORREF FuturesStatusColor(uint32_t status) {
  return FuturesPalette() ? FuturesPalette()->GetPriceStatusFgColor(status) : RGB(255, 255, 255);
}
Gdiplus::Color FuturesARGB(uint32_t entry) {
  const COLORREF c = FuturesColor(entry);
  return Gdiplus::Color(255, GetRValue(c), GetGValue(c), GetBValue(c));
}

LONG TenPower(LONG n) {
  LONG f = 1;
  for (LONG i = 0; i < n; ++i) f *= 10;
  return f;
}

// The price of the minute at `minutes`, or of the last earlier minute (a minute without trades).
const CVeskBaseCurve::STickPrice* PriceAtOrBefore(const std::vector<CVeskBaseCurve::STickPrice>& points, LONG minutes) {
  for (const auto& p : points)
    if (MinutesOf(p.lTime) == minutes) return &p;
  for (size_t i = 1; i < points.size(); ++i)
    if (MinutesOf(points[i].lTime) > minutes) return &points[i - 1];
  return nullptr;
}

}  // namespace

// The futures slot is managed here and the query line's readout is the second pane.
CKorvixMarketFPVCtrl::CKorvixMarketFPVCtrl() : CVeskPriceVolumeChart(IndexChartPolicy("KorvixMarketFPVCtrl")) {
  m_nYGridCount = 8;
  m_nVolumeGridCount = 5;
  m_eRangeScale = eDayRange;
}

CKorvixMarketFPVCtrl::~CKorvixMarketFPVCtrl() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

int CKorvixMarketFPVCtrl::OnCreate(LPCREATESTRUCT create) {
  if (CVeskPriceVolumeChart::OnCreate(create) == -1) return -1;
  InitInfoSetting();
  InitInfo2Setting();
  m_eRangeScale = eDayRange;
  m_bRedrawBase = TRUE;
  ReSetBmpDeflate();
  SetDataSource(VeskDataLib::GetMarketIndexCommodityID(eMarketTSE));
  ChangeAppendData(VeskDataLib::QueryCommodityIDBySymbol(kDefaultFutures));
  m_bShowAvgLine = VeskConfig::CUserSetting::Instance().GetInt("AvgLine", 0, kFuturesChartSection) != 0;
  return 0;
}

void CKorvixMarketFPVCtrl::OnDestroy() {
  UnregisterFuturesTrigger();
  CVeskPriceVolumeChart::OnDestroy();  // the main commodity too
  for (CVeskFieldsClass** field : {&m_pTradePriceField, &m_pDiffPriceField, &m_pTradeValueField})
    if (*field) CVeskFieldFactory::DestroyFieldClass(*field);
}

CString CKorvixMarketFPVCtrl::GetCurSymbol() const {
  if (m_vecCurveItem.size() < 2) return CString();
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(Item(1).dwCommodityID);
  return commodity ? CString(commodity->GetSymbol()) : CString();
}

// ---- the two slots ----

BOOL CKorvixMarketFPVCtrl::SetDataSource(UINT commodityId) {
  if (commodityId == Item(0).dwCommodityID) return FALSE;
  m_bReady = FALSE;
  UnregisterTrigger();
  RegisterTrigger(commodityId);
  // An index of five digits and two decimals takes eight characters.
  SetLeftCharCount(8);
  SetMarketIndexValue(TRUE);
  RedrawRegistered();
  return TRUE;
}

void CKorvixMarketFPVCtrl::RegisterTrigger(UINT commodityId) {
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (commodityId == kNoCommodity || !commodity) return;
  m_nIndexLastPrice = kNoPrice;
  InitializeRegisterData(commodityId);  // slot 0, its times and prices
  SetInfoDisplay(0, 0, commodity->GetName(), FuturesLayout(5));
  m_Info2Display.SetString(0, 1, commodity->GetName());
  LONG post = 0;
  VeskDataLib::QueryMarketProfile(commodity->GetType(), 3, &post);
  m_nPostCloseMinutes = post < 1 ? 0 : post;
  m_vecCurveItem[0].lExtCloseTime = ExtendedCloseTime(Item(0).lCloseTime, m_nPostCloseMinutes);
  SetTriggers(commodityId, {VeskDataGroup::eCommonPassivatePriceVolumeData, VeskDataGroup::eCommonAskBidPriceVolumeData,
                            VeskDataGroup::eCommonPriceVolumeData, VeskDataGroup::eMarketPriceStatusCount,
                            VeskDataGroup::eMarketEntrustData, VeskDataGroup::eMarketBidAskCommonData}, true);
  SetMarketParameter(Item(0).lOpenTime, Item(0).lCloseTime, TRUE);
  if (Item(0).bAssignPrice) {
    m_eRangeScale = eDayRange;
    m_PriceChart.SetYMaxTextColor(FuturesColor(298));
    m_PriceChart.SetYMinTextColor(FuturesColor(298));
    m_bReloadData = m_bRedrawData = TRUE;
    if (m_bReady) RedrawAtOnce();
  }
}

void CKorvixMarketFPVCtrl::DropSubscriptions(UINT commodityId) {
  SetTriggers(commodityId, {VeskDataGroup::eCommonAskBidPriceVolumeData, VeskDataGroup::eMarketBidAskCommonData,
                            VeskDataGroup::eCommonPassivatePriceVolumeData, VeskDataGroup::eCommonPriceVolumeData,
                            VeskDataGroup::eMarketPriceStatusCount, VeskDataGroup::eMarketEntrustData}, false);
}

BOOL CKorvixMarketFPVCtrl::SetCommodityID(UINT commodityId) {
  if (commodityId == Item(0).dwCommodityID || (m_vecCurveItem.size() > 1 && commodityId == Item(1).dwCommodityID))
    return FALSE;
  m_bReady = FALSE;
  UnregisterFuturesTrigger();
  CleanAppemdInfo();
  RegisterFuturesTrigger(commodityId);
  m_bReady = m_bReloadData = m_bRedrawData = TRUE;
  if (IsValidCommodityID()) RedrawAtOnce();
  return TRUE;
}

void CKorvixMarketFPVCtrl::ChangeAppendData(UINT commodityId) { SetCommodityID(commodityId); }

void CKorvixMarketFPVCtrl::RegisterFuturesTrigger(UINT commodityId) {
  for (const SCurveItem& each : m_vecCurveItem)
    if (each.dwCommodityID == commodityId) return;
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (!commodity) return;
  SCurveItem item = AppendCurveItem(commodityId, *commodity);
  SetInfoDisplay(1, 0, commodity->GetName(), VeskLayoutColorConvert::GetAppendCurveInfoColor());
  m_Info2Display.SetString(7, 1, commodity->GetName());
  m_nAppendLastPrice = kNoPrice;
  m_vecCurveItem.push_back(item);
  UpdatePassivateData(m_vecCurveItem.size() - 1);
  SetTriggers(commodityId, {VeskDataGroup::eCommonPassivatePriceVolumeData, VeskDataGroup::eCommonAskBidPriceVolumeData,
                            VeskDataGroup::eCommonPriceVolumeData}, true);
  SetMarketParameter(item.lOpenTime, item.lCloseTime, TRUE);
}

void CKorvixMarketFPVCtrl::UnregisterFuturesTrigger() {
  if (m_vecCurveItem.size() < 2) return;
  const SCurveItem item = m_vecCurveItem[1];
  m_vecCurveItem.erase(m_vecCurveItem.begin() + 1);
  m_nAppendLastPrice = kNoPrice;
  if (item.dwCommodityID == kNoCommodity) return;
  SetMarketParameter(item.lOpenTime, item.lCloseTime, FALSE);
  if (item.dwCommodityID == Item(0).dwCommodityID) return;
  SetTriggers(item.dwCommodityID, {VeskDataGroup::eCommonPriceVolumeData, VeskDataGroup::eCommonAskBidPriceVolumeData,
                                   VeskDataGroup::eCommonPassivatePriceVolumeData}, false);
}

void CKorvixMarketFPVCtrl::UpdatePassivateData(size_t index) {
  if (index >= m_vecCurveItem.size()) return;
  SCurveItem& item = m_vecCurveItem[index];
  TakeCommodityPrices(item);
}

// ---- updates ----

LRESULT CKorvixMarketFPVCtrl::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  if (!IsValidCommodityID()) return 0;
  const UINT id = static_cast<UINT>(wParam);
  std::deque<size_t> slots;
  for (size_t i = 0; i < m_vecCurveItem.size(); ++i)
    if (m_vecCurveItem[i].dwCommodityID == id) slots.push_back(i);
  if (slots.empty()) return 0;
  const int group = static_cast<int>(lParam & 0xFF);
  const DWORD mask = static_cast<DWORD>((static_cast<uint32_t>(lParam) >> 8) & 0xFFFFFF);
  auto withRecord = [&](VeskDataGroup::EDataGroupType g, auto&& use) {
    const auto* base = VeskDataLib::GetCommodityGroupData_(id, g);
    if (!base) return;
    VeskDataGroup::CBaseDataLock lock(base);
    use(base);
  };
  switch (group) {
    case VeskDataGroup::eCommonPriceVolumeData:
      withRecord(VeskDataGroup::eCommonPriceVolumeData, [&](const VeskDataGroup::CBaseData* base) {
        UpdateCommonPriceVolumeData(dynamic_cast<const VeskDataGroup::CCommonPriceVolumeData*>(base), mask, id,
                                    static_cast<int>(slots.back()));
      });
      RepaintPanes();
      break;
    case VeskDataGroup::eCommonPassivatePriceVolumeData:
      for (size_t slot : slots) UpdatePassivateData(slot);
      m_bReloadData = m_bRedrawData = TRUE;
      if (m_bReady && IsValidCommodityID()) RedrawAtOnce();
      break;
    case VeskDataGroup::eMarketEntrustData:
      withRecord(VeskDataGroup::eMarketEntrustData, [&](const VeskDataGroup::CBaseData* base) {
        UpdateMarketEntrustData(dynamic_cast<const VeskDataGroup::CMarketEntrustData*>(base), mask);
      });
      RepaintPanes();
      break;
    case VeskDataGroup::eCommonAskBidPriceVolumeData:
      UpdateChartByRule();
      ++m_nTickTriggerCount;
      break;
    case VeskDataGroup::eMarketPriceStatusCount:
      withRecord(VeskDataGroup::eMarketPriceStatusCount, [&](const VeskDataGroup::CBaseData* base) {
        UpdateMarketPriceStatusCount(dynamic_cast<const VeskDataGroup::CMarketPriceStatusCount*>(base), mask);
      });
      RepaintPanes();
      break;
    case VeskDataGroup::eMarketBidAskCommonData:
      withRecord(VeskDataGroup::eMarketBidAskCommonData, [&](const VeskDataGroup::CBaseData* base) {
        UpdateMarketPredictValue(dynamic_cast<const VeskDataGroup::CMarketBidAskCommonData*>(base), mask);
      });
      break;  // shown with the next paint
    default:
      break;
  }
  return 1;
}

void CKorvixMarketFPVCtrl::RepaintPanes() {
  if (GetSafeHwnd()) InvalidateRect(nullptr, FALSE);
}

LONG CKorvixMarketFPVCtrl::Spread(LONG futures, LONG futuresDot, LONG index, LONG indexDot, LONG& dot) {
  // Both prices on the finer of the two decimal counts, whatever the difference.
  dot = std::max(futuresDot, indexDot);
  return futures * TenPower(dot - futuresDot) - index * TenPower(dot - indexDot);
}

void CKorvixMarketFPVCtrl::ShowSpread() {
  if (m_vecCurveItem.size() < 2 || IsSpecialPrice(m_nIndexLastPrice) || IsSpecialPrice(m_nAppendLastPrice)) return;
  LONG dot = 0;
  const LONG spread = Spread(m_nAppendLastPrice, Item(1).nDot, m_nIndexLastPrice, Item(0).nDot, dot);
  const DWORD sign = spread > 0 ? 2 : spread < 0 ? 4 : 3;
  CString text;
  VeskUtility::DiffPriceFormatA(text, spread, sign, dot, 0, 1);
  VeskUtility::TrimDecimalRightZero(text, 0);
  SetInfoDisplay(1, 3, text + "差", FuturesColor(spread > 0 ? 4 : spread < 0 ? 8 : 6));
}

void CKorvixMarketFPVCtrl::UpdateCommonPriceVolumeData(const VeskDataGroup::CCommonPriceVolumeData* record, DWORD mask,
                                                       UINT commodityId, int slot) {
  if (!record || mask == 0 || slot < 0 || slot >= static_cast<int>(m_vecCurveItem.size())) return;
  uint8_t orders[32];
  const uint8_t count = VeskDataGroup::MasksToOrdersFixed(mask, orders, 0xFFFFFFFFu);
  const bool traded = record->PriceStatus != 0;
  auto cell = [&](CVeskFieldsClass* field, _FIELDINDIRECT& out) {
    if (field) field->GetFieldIndirect(commodityId, &out);
  };
  using Board = VeskDataGroup::CCommonPriceVolumeData::Column;
  for (uint8_t o = 0; o < count; ++o) {
    if (!traded) continue;
    _FIELDINDIRECT out;
    switch (orders[o]) {
      case Board::TradePrice:
        cell(m_pTradePriceField, out);
        SetInfoDisplay(static_cast<DWORD>(slot), 1, out.strText, out.clrText);
        (slot == 0 ? m_nIndexLastPrice : m_nAppendLastPrice) = record->TradePrice;
        ShowSpread();
        break;
      case Board::DiffPrice:
        cell(m_pDiffPriceField, out);
        SetInfoDisplay(static_cast<DWORD>(slot), 2, out.strText, out.clrText);
        break;
      case Board::TradeValue:
        if (slot != 0) break;
        cell(m_pTradeValueField, out);
        m_InfoDisplay.SetString(0, 3, out.strText + "億");
        break;
      default:
        break;
    }
  }
}

void CKorvixMarketFPVCtrl::UpdateMarketEntrustData(const VeskDataGroup::CMarketEntrustData* record, DWORD mask) {
  if (!record || mask == 0) return;
  uint8_t orders[32];
  const uint8_t count = VeskDataGroup::MasksToOrdersFixed(mask, orders, 0xFFFFFFFFu);
  bool bid = false, ask = false, deal = false;
  auto put = [&](int row, int column, int32_t value) {
    CString text;
    VeskUtility::VolumeFormatA(text, static_cast<LONG>(value), 1);
    m_InfoDisplay.SetString(row, column, text);
  };
  using Entrust = VeskDataGroup::CMarketEntrustData::Column;
  for (uint8_t o = 0; o < count; ++o) {
    switch (orders[o]) {
      case Entrust::DealOrders: put(2, 5, record->DealOrders), deal = true; break;
      case Entrust::DealVolumes: put(3, 5, record->DealVolumes), deal = true; break;
      case Entrust::BidOrders: put(2, 1, record->BidOrders), bid = true; break;
      case Entrust::AskOrders: put(2, 3, record->AskOrders), ask = true; break;
      case Entrust::BidVolume: put(3, 1, record->BidVolume), bid = true; break;
      case Entrust::AskVolume: put(3, 3, record->AskVolume), ask = true; break;
      default: break;
    }
  }
  auto average = [&](int column, int32_t volume, int32_t orders) {
    CString text;
    text.Format("%.2f", orders == 0 ? 0.0 : static_cast<double>(volume) / static_cast<double>(orders));
    m_InfoDisplay.SetString(4, column, text);
  };
  if (ask) average(3, record->AskVolume, record->AskOrders);
  if (bid) average(1, record->BidVolume, record->BidOrders);
  if (deal) average(5, record->DealVolumes, record->DealOrders);
}

void CKorvixMarketFPVCtrl::UpdateMarketPriceStatusCount(const VeskDataGroup::CMarketPriceStatusCount* record,
                                                        DWORD mask) {
  if (!record || mask == 0) return;
  uint8_t orders[32];
  const uint8_t count = VeskDataGroup::MasksToOrdersFixed(mask, orders, 0xFFFFFFFFu);
  const struct {
    int row, column;
    int32_t value;
  } cells[] = {{6, 5, record->NonDealCount}, {5, 1, record->CeilingCount}, {5, 3, record->RisesCount},
               {5, 5, record->UnChgCount},   {6, 3, record->FallsCount},   {6, 1, record->FloorCount}};
  for (uint8_t o = 0; o < count; ++o) {
    if (orders[o] >= 6) continue;
    const auto& c = cells[orders[o]];
    CString text;
    VeskUtility::VolumeFormatA(text, static_cast<LONG>(c.value), 0);
    m_InfoDisplay.SetString(c.row, c.column, text);
  }
}

void CKorvixMarketFPVCtrl::UpdateMarketPredictValue(const VeskDataGroup::CMarketBidAskCommonData* record, DWORD mask) {
  if (!record || mask == 0 || !(mask & (1u << VeskDataGroup::CMarketBidAskCommonData::Column::PredictValue))) return;
  VeskUtility::NumberFormatA(m_strPredictValue, static_cast<int64_t>(record->PredictValue), LONG{2}, int64_t{100}, 1);
  m_strPredictValue += "億";
  m_InfoDisplay.SetString(0, 5, m_strPredictValue);
}

// ---- the two panes ----

void CKorvixMarketFPVCtrl::SetInfoDisplay(DWORD row, DWORD column, CString text, DWORD color) {
  if (!m_InfoDisplay.SetString(row, column, text)) return;
  m_InfoDisplay.SetFieldTextColor(row, column, color);
}

void CKorvixMarketFPVCtrl::SetInfoDisplay2(DWORD row, DWORD column, CString text, DWORD color) {
  if (!m_Info2Display.SetString(row, column, text)) return;
  m_Info2Display.SetFieldTextColor(row, column, color);
}

CString CKorvixMarketFPVCtrl::GetInfoCell(int row, int column) const {
  CString text;
  m_InfoDisplay.GetString(row, column, text);
  return text;
}

COLORREF CKorvixMarketFPVCtrl::GetInfoCellColor(int row, int column) const {
  return m_InfoDisplay.GetFieldTextColor(row, column);
}

CString CKorvixMarketFPVCtrl::GetInfo2Cell(int row, int column) const {
  CString text;
  m_Info2Display.GetString(row, column, text);
  return text;
}

COLORREF CKorvixMarketFPVCtrl::GetInfo2CellColor(int row, int column) const {
  return m_Info2Display.GetFieldTextColor(row, column);
}

void CKorvixMarketFPVCtrl::InitInfoSetting() {
  m_pTradePriceField = CVeskFieldFactory::CreateFieldClass(kFieldTradePrice);
  m_pDiffPriceField = CVeskFieldFactory::CreateFieldClass(kFieldDiffPrice);
  m_pTradeValueField = CVeskFieldFactory::CreateFieldClass(kFieldTradeValue);
  if (CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder())
    m_InfoDisplay.SetFont(fonts->GetFont());
  m_InfoDisplay.SetFiledSize(7, 6, TRUE);
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 6; ++c) {
      m_InfoDisplay.SetFieldBkColor(r, c, FuturesLayout(c % 2 == 0 ? 2 : 4));
      m_InfoDisplay.SetFieldTextColor(r, c, FuturesLayout(5));
      m_InfoDisplay.SetFieldDrawTextStyle(r, c, kFuturesPaneStyle);
    }
  SetInfoDisplay(0, 0, " ", FuturesLayout(5));
  SetInfoDisplay(0, 4, "預估值", VeskLayoutColorConvert::GetTextColorEx());
  SetInfoDisplay(1, 0, " ", VeskLayoutColorConvert::GetTextColorEx());
  const struct {
    int row, column;
    const char* caption;
    uint32_t color;
  } captions[] = {{2, 0, "委買筆數", 26}, {3, 0, "委買張數", 26}, {4, 0, "委買均張", 26},
                  {2, 2, "委賣筆數", 28}, {3, 2, "委賣張數", 28}, {4, 2, "委賣均張", 28},
                  {2, 4, "成交筆數", 202}, {3, 4, "成交張數", 202}, {4, 4, "成交均張", 202},
                  {5, 0, "漲停家數", 4},  {5, 2, "上漲家數", 4},  {5, 4, "平盤家數", 6},
                  {6, 0, "跌停家數", 8},  {6, 2, "下跌家數", 8},  {6, 4, "未成交數", 0}};
  for (const auto& c : captions) SetInfoDisplay(c.row, c.column, c.caption, FuturesColor(c.color));
  SetFiledsColor();
  const unsigned long widths[6] = {8, 10, 8, 10, 8, 10};
  m_InfoDisplay.SetPercentage(widths, 6);
  m_InfoDisplay.ShowGridLine(TRUE);
}

void CKorvixMarketFPVCtrl::InitInfo2Setting() {
  if (CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder())
    m_Info2Display.SetFont(fonts->GetFont());
  m_Info2Display.SetFiledSize(14, 2, TRUE);
  for (int r = 0; r < 14; ++r)
    for (int c = 0; c < 2; ++c) {
      m_Info2Display.SetFieldBkColor(r, c, FuturesLayout(c % 2 == 0 ? 2 : 4));
      m_Info2Display.SetFieldTextColor(r, c, FuturesLayout(5));
      m_Info2Display.SetFieldDrawTextStyle(r, c, kFuturesPaneStyle);
    }
  const struct {
    int row, column;
    const char* caption;
    uint32_t color;
  } captions[] = {{0, 1, "集加權", 324}, {1, 0, "時　間", 324}, {2, 0, "成交價", 324}, {3, 0, "成交值", 324},
                  {4, 0, "漲　跌", 324}, {7, 1, "台當月", 298}, {8, 0, "時　間", 298}, {9, 0, "成交價", 298},
                  {10, 0, "漲　跌", 298}};
  for (const auto& c : captions) SetInfoDisplay2(c.row, c.column, c.caption, FuturesColor(c.color));
  SetFileds2Color();
  const unsigned long widths[2] = {4, 6};
  m_Info2Display.SetPercentage(widths, 2);
  m_Info2Display.ShowGridLine(TRUE);
}

void CKorvixMarketFPVCtrl::SetFiledsColor() {
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 6; ++c) m_InfoDisplay.SetFieldBkColor(r, c, FuturesLayout(4));
  for (auto [r, c] : {std::pair{0, 0}, {0, 3}, {0, 5}}) m_InfoDisplay.SetFieldTextColor(r, c, FuturesLayout(5));
  m_InfoDisplay.SetFieldTextColor(1, 0, VeskLayoutColorConvert::GetAppendCurveInfoColor());
  m_InfoDisplay.SetFieldTextColor(0, 4, VeskLayoutColorConvert::GetTextColorEx());
  if (FuturesPalette() && FuturesPalette()->IsDefaultLayout()) {
    // (text, background) per column pair of rows 2 to 6.
    const uint32_t pairs[5][3][2] = {{{26, 27}, {28, 29}, {202, 203}}, {{26, 27}, {28, 29}, {202, 203}},
                                     {{26, 27}, {28, 29}, {202, 203}}, {{4, 5}, {4, 5}, {6, 7}},
                                     {{8, 9}, {8, 9}, {0, 1}}};
    for (int r = 2; r <= 6; ++r)
      for (int p = 0; p < 3; ++p)
        for (int c = 2 * p; c <= 2 * p + 1; ++c) {
          m_InfoDisplay.SetFieldTextColor(r, c, FuturesColor(pairs[r - 2][p][0]));
          m_InfoDisplay.SetFieldBkColor(r, c, FuturesColor(pairs[r - 2][p][1]));
        }
  } else {
    for (int r = 2; r <= 6; ++r) {
      for (int c = 0; c < 6; ++c) {
        if (c % 2 == 1) {
          m_InfoDisplay.SetFieldBkColor(r, c, FuturesLayout(4));
        } else {
          m_InfoDisplay.SetFieldBkColor(r, c, FuturesLayout(2));
          m_InfoDisplay.SetFieldTextColor(r, c, FuturesLayout(5));
        }
      }
      m_InfoDisplay.SetFieldTextColor(r, 5, FuturesLayout(5));
    }
  }
  m_InfoDisplay.SetBackGroundColor(FuturesLayout(4));
  m_InfoDisplay.SetGridLineColor(FuturesLayout(6));
  m_InfoDisplay.SetEdgeColor(FuturesLayout(6));
}

void CKorvixMarketFPVCtrl::SetFileds2Color() {
  m_Info2Display.SetFieldTextColor(1, 1, FuturesColor(324));
  m_Info2Display.SetFieldTextColor(2, 1, FuturesLayout(5));
  m_Info2Display.SetFieldTextColor(3, 1, FuturesLayout(5));
  m_Info2Display.SetFieldTextColor(4, 1, FuturesColor(202));
  m_Info2Display.SetFieldBkColor(4, 1, FuturesColor(203));
  m_Info2Display.SetFieldTextColor(8, 1, FuturesColor(298));
  m_Info2Display.SetFieldTextColor(9, 1, FuturesLayout(5));
  m_Info2Display.SetFieldTextColor(10, 1, FuturesColor(202));
  m_Info2Display.SetFieldBkColor(10, 1, FuturesColor(203));
  m_Info2Display.SetBackGroundColor(FuturesLayout(4));
  m_Info2Display.SetGridLineColor(FuturesLayout(6));
  m_Info2Display.SetEdgeColor(FuturesLayout(6));
}

void CKorvixMarketFPVCtrl::ClearInfoSetting() {
  for (int c = 1; c <= 4; ++c) m_InfoDisplay.SetString(0, c, " ", 1);
  for (int c = 1; c <= 3; ++c) m_InfoDisplay.SetString(1, c, " ", 1);
  for (int r = 2; r <= 6; ++r)
    for (int c : {0, 2, 4}) m_InfoDisplay.SetString(r, c, " ", 1);
}

void CKorvixMarketFPVCtrl::ClearInfo2Setting() {
  for (int r : {1, 2, 3, 4, 8, 9, 10}) m_Info2Display.SetString(r, 1, " ", 1);
}

void CKorvixMarketFPVCtrl::CleanAppemdInfo() {
  for (int c = 0; c <= 3; ++c) m_InfoDisplay.SetString(1, c, " ", 1);
  m_Info2Display.SetString(7, 0, "", 0);
  for (int r : {8, 9, 10}) m_Info2Display.SetString(r, 1, "", 0);
}

void CKorvixMarketFPVCtrl::SetChartColors() { SetMarketChartColors({326, 177, 326}); }

LRESULT CKorvixMarketFPVCtrl::OnVeskColorChanged(WPARAM wParam, LPARAM lParam) {
  SetFiledsColor();
  return CVeskPriceVolumeChart::OnVeskColorChanged(wParam, lParam);
}

// ---- series ----

void CKorvixMarketFPVCtrl::GetPriceVolumeData() {
  if (!m_bReady) return;
  m_bInfo2Blank = FALSE;  // new data shows the latest minute again
  TicksLock lock;
  const auto* record = RestartMainSeries(lock);
  if (!record) return;
  SCurveItem& item = m_vecCurveItem[0];
  LONG hi = record->HighPrice, lo = record->LowPrice;
  if (IsSpecialPrice(hi) || IsSpecialPrice(lo)) hi = item.lCeilingPrice, lo = item.lFloorPrice;
  const bool holds = record->Size > 0 &&
                     !(record->Size == 1 && IsSpecialPrice(record->HighPrice) && IsSpecialPrice(record->LowPrice));
  m_nDataMinutes = 0;
  if (holds) {
    const auto* merged = record->GetMergeData(item.lOpenTime, m_lDayEndTime, 60, -1);
    if (!merged) return;
    const auto& periods = merged->GetMergeData();
    m_nDataMinutes = static_cast<int>(periods.size());
    m_bDataAfterClose = !periods.empty() && periods.back().Time > item.lCloseTime;
    LONG previousClose = item.lRefPrice, lastClose = item.lRefPrice;
    LONG state = 0;
    int64_t sum = 0, count = 0;
    for (const auto& period : periods) {
      CVeskBaseCurve::SPrice price;
      if (CVeskBaseCurve::ConverPriceStruct(period.Price, price)) {
        item.vecPrice.push_back(MakePoint(period.Time, price));
        lastClose = price.lClose;
        if (m_bShowAvgLine) {
          if (period.TradeVolume != 0) sum += price.lClose, ++count;
          const LONG mean = count == 0 ? 0 : static_cast<LONG>(sum / count);
          const LONG shown = mean == 0 ? item.lRefPrice : mean;
          m_vecAvgPrice.push_back({period.Time, shown, shown, shown, shown, 0, 0, 0});
        }
      }
      CVeskBaseBar::STickVolume bar = MinuteBar(period.Time, period, period.TradeVolume);
      bar.nState = NextBarState(lastClose, previousClose, state);
      m_vecVolume.push_back(bar);
    }
  }
  MeasureVolumes();
  SetVolumeRange(m_llMaxVolume);
  if (!IsSpecialPrice(hi)) item.lCeilingPrice = std::max(item.lCeilingPrice, hi);
  if (!IsSpecialPrice(lo)) item.lFloorPrice = std::min(item.lFloorPrice, lo);
  LONG high = item.lCeilingPrice, low = item.lFloorPrice;
  if (m_eRangeScale == eDayRange && !(hi == item.lRefPrice && lo == item.lRefPrice)) high = hi, low = lo;
  const LONG r = item.lRefPrice;
  item.lStartTime = m_lStartTime, item.lEndTime = m_lEndTime;
  item.lDisplayMax = high, item.lDisplayRef = r, item.lDisplayMin = low;
  m_lDisplayMax = high, m_lDisplayRef = r, m_lDisplayMin = low;
  if (m_vecCurveItem.size() > 1) GetFuturesCurveData();
  GetReasonablePricesData(0);
  const LONG a = std::max(std::abs(high - r), std::abs(low - r));
  item.lDisplayMax = r + a, item.lDisplayMin = r - a;
  if (m_vecCurveItem.size() > 1) {
    SCurveItem& futures = m_vecCurveItem[1];
    const LONG d = futures.nDot - item.nDot;
    if (d == 0) {
      item.lDisplayMax = std::max(item.lDisplayMax, futures.lDisplayMax);
      item.lDisplayMin = std::min(item.lDisplayMin, futures.lDisplayMin);
    } else if (d == 1) {
      // One scale for both: the futures range is the index range in the futures' decimals.
      const LONG f = TenPower(d);
      if (futures.lDisplayMax > f * item.lDisplayMax) item.lDisplayMax = futures.lDisplayMax / f;
      if (futures.lDisplayMin < f * item.lDisplayMin) item.lDisplayMin = futures.lDisplayMin / f;
      futures.lDisplayMax = f * item.lDisplayMax;
      futures.lDisplayRef = f * item.lDisplayRef;
      futures.lDisplayMin = f * item.lDisplayMin;
    }
    // Any other difference of decimals (an index of two against whole futures points): the
    // futures curve keeps its own range, so a basis of any size neither squeezes the index nor
    // flattens the futures at one edge.
  }
  m_lDisplayMax = item.lDisplayMax, m_lDisplayMin = item.lDisplayMin;
}

void CKorvixMarketFPVCtrl::GetFuturesCurveData() {
  if (!m_bReady || m_vecCurveItem.size() < 2) return;
  SCurveItem& item = m_vecCurveItem[1];
  item.vecPrice.clear();
  TicksLock lock;
  const auto* record = LockTicks(item.dwCommodityID, lock);
  if (!record) return;
  LONG hi = record->HighPrice, lo = record->LowPrice;
  if (IsSpecialPrice(hi) || IsSpecialPrice(lo)) hi = item.lCeilingPrice, lo = item.lFloorPrice;
  if (record->Size > 0 && !(record->Size == 1 && IsSpecialPrice(record->HighPrice) && IsSpecialPrice(record->LowPrice))) {
    const auto* merged = record->GetMergeData(Item(0).lOpenTime, m_lDayEndTime, 60, -1);
    if (!merged) return;
    for (const auto& period : merged->GetMergeData()) {
      CVeskBaseCurve::SPrice price;
      if (CVeskBaseCurve::ConverPriceStruct(period.Price, price))
        item.vecPrice.push_back(MakePoint(period.Time, price));
    }
  }
  if (!IsSpecialPrice(hi)) item.lCeilingPrice = std::max(item.lCeilingPrice, hi);
  if (!IsSpecialPrice(lo)) item.lFloorPrice = std::min(item.lFloorPrice, lo);
  item.lStartTime = m_lStartTime, item.lEndTime = m_lEndTime;
  item.lDisplayMax = hi, item.lDisplayRef = item.lRefPrice, item.lDisplayMin = lo;
}

// ---- layout and drawing ----

CRect CKorvixMarketFPVCtrl::GetChartArea() const {
  CRect client;
  if (GetSafeHwnd()) GetClientRect(&client);
  return CRect(client.left, client.top, client.left + client.Width() * 4 / 5, client.top + client.Height() * 2 / 3);
}

int CKorvixMarketFPVCtrl::PriceLevelsForHeight(int height) {
  return height <= 120 ? 1 : height <= 180 ? 2 : height <= 250 ? 3 : 4;
}

void CKorvixMarketFPVCtrl::SetFont(CFont* font) {
  m_pChartFont = font;
  m_PriceChart.SetFont(font);
  m_VolumeChart.SetFont(font);
  ReSetBmpDeflate();
}

void CKorvixMarketFPVCtrl::SetGridTimeFont(CFont* font, long height) {
  m_pGridTimeFont = font;
  m_nGridTimeFontHeight = height;
}

void CKorvixMarketFPVCtrl::ReSetBmpDeflate() {
  // The scale's boxes are sized by the font the scale is written in (the panel's), not by the
  // product font's units, which are smaller: the values lost their leading digits.
  CSize cell = DigitCellOf(m_pChartFont);
  if (cell.cy <= 0) {
    CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
    if (fonts) cell = CSize(fonts->GetUnitWidth(), fonts->GetUnitHeight());
  }
  if (cell.cy > 0) {
    m_PriceChart.SetFontSize(cell.cy, cell.cx);
    m_VolumeChart.SetFontSize(cell.cy, cell.cx);
  }
  m_nLeftMargin = m_nLeftCharCount * (m_nTopHeight / 2);
  m_nTopMargin = m_nTopHeight;
  m_nRightMargin = m_nTopHeight / 2 + 2;
  m_nBottomMargin = static_cast<int>(m_nGridTimeFontHeight);
}

void CKorvixMarketFPVCtrl::Layout(const CRect& client, CRect& price, CRect& volume) const {
  const CRect area(client.left, client.top, client.left + client.Width() * 4 / 5, client.top + client.Height() * 2 / 3);
  const int split = area.top + area.Height() * 11 / 15;
  price = CRect(area.left, area.top, area.right, split);
  volume = CRect(area.left, split, area.right, area.bottom);
}

void CKorvixMarketFPVCtrl::DrawPriceChart(CDC& dc, const CRect& price) {
  CRect inner(price.left + m_nLeftMargin, price.top + m_nTopMargin, price.right - m_nRightMargin, price.bottom);
  m_rcPriceArea = inner;
  if (inner.IsRectEmpty()) return;
  const SCurveItem& item = Item(0);
  if (item.lDisplayMax == 0 && item.lDisplayRef == 0 && item.lDisplayMin == 0) return;
  if (AwaitsReference()) return;
  CFont* old = m_pChartFont ? dc.SelectObject(m_pChartFont) : nullptr;
  m_nPriceLevels = PriceLevelsForHeight(price.Height());
  GetReasonablePricesData(m_nPriceLevels);
  DrawGridPrices(dc, inner, kNoCommodity);
  if (m_nSessionMinutes > 0) {
    if (m_vecCurveItem.size() > 1)
      m_PriceChart.DrawTickPrice(&dc, inner, Item(1).DrawRange(), Item(1).vecPrice,
                                 VeskLayoutColorConvert::GetAppendCurveColor(), CVeskBaseChart::TICK_MINUTE, 0);
    if (m_bSingleColor)
      m_PriceChart.DrawTickPrice(&dc, inner, item.DrawRange(), item.vecPrice, FuturesARGB(180),
                                 CVeskBaseChart::TICK_MINUTE, 1);
    else
      m_PriceChart.DrawTickPrice(&dc, inner, item.DrawRange(), item.vecPrice, CVeskBaseChart::TICK_MINUTE, 1);
    if (m_bShowAvgLine)
      m_PriceChart.DrawTickPrice(&dc, inner, item.DrawRange(), m_vecAvgPrice, FuturesARGB(298),
                                 CVeskBaseChart::TICK_MINUTE, 0);
    CheckDrawHighLowPriceText(dc, inner.CenterPoint().x, inner);
  }
  if (old) dc.SelectObject(old);
}

void CKorvixMarketFPVCtrl::DrawVolumeChart(CDC& dc, const CRect& volume) {
  CRect inner(volume.left + m_nLeftMargin, volume.top, volume.right - m_nRightMargin, volume.bottom - m_nBottomMargin);
  if (inner.IsRectEmpty() || m_vecVolume.empty()) return;
  CFont* old = m_pChartFont ? dc.SelectObject(m_pChartFont) : nullptr;
  inner.top += inner.Height() / m_nVolumeGridCount;
  m_VolumeChart.DrawHorizontalText(&dc, inner, m_llMaxVolume, 0, m_nVolumeGridCount - 1, 1, 0, 1, 0, 1, 0xFFFFFFFF);
  if (m_bVolumeWithState)
    m_VolumeChart.DrawTickVolumeWithState(&dc, inner, m_VolumeRange, m_vecVolume, CVeskBaseChart::TICK_MINUTE);
  else
    m_VolumeChart.DrawTickVolume(&dc, inner, m_VolumeRange, m_vecVolume, CVeskBaseChart::TICK_MINUTE);
  if (old) dc.SelectObject(old);
}

void CKorvixMarketFPVCtrl::DrawQueryPriceLine(CDC& dc, const CRect& rect) {
  if (m_nQueryIndex < 0 || m_nQueryIndex >= m_nSessionMinutes) m_nQueryIndex = 0;
  dc.FillSolidRect(&rect, FuturesLayout(4));
  CRect price, volume;
  Layout(rect, price, volume);
  const int top = price.top + m_nTopMargin, bottom = volume.bottom - m_nBottomMargin;
  if (bottom <= top) return;
  const int x = m_nOpenX + static_cast<int>(m_nQueryIndex * m_dXStep);
  m_VolumeChart.DrawSpecialPosLine(&dc, x, top - m_nTopHeight / 2, x, bottom, 1);
  if (m_nQueryIndex < static_cast<int>(m_vecMinuteTime.size())) SetQueryLineInfo(static_cast<UINT>(m_nQueryIndex));
}

// ---- the query line's readout ----

BOOL CKorvixMarketFPVCtrl::GetIndexPrice(LONG minutes, CVeskBaseCurve::STickPrice& price, int64_t& value) const {
  if (m_vecVolume.empty()) return FALSE;
  const auto& points = Item(0).vecPrice;
  if (static_cast<int>(m_vecMinuteTime.size()) == m_nQueryIndex + 1 && !points.empty() &&
      MinutesOf(points.back().lTime) >= minutes) {
    price = points.back();
    for (size_t i = m_vecVolume.size(); i-- > 0;)
      if (m_vecVolume[i].lTime == price.lTime) {
        value = m_vecVolume[i].llVolume;
        break;
      }
    return TRUE;
  }
  const auto* found = PriceAtOrBefore(points, minutes);
  if (found) price = *found;
  for (const auto& bar : m_vecVolume)
    if (MinutesOf(bar.lTime) == minutes) {
      value = bar.llVolume;
      return TRUE;
    }
  return found != nullptr;
}

BOOL CKorvixMarketFPVCtrl::GetAppendPrices(LONG minutes, CVeskBaseCurve::STickPrice& price) const {
  if (m_vecCurveItem.size() < 2) return FALSE;
  const auto* found = PriceAtOrBefore(Item(1).vecPrice, minutes);
  if (!found) return FALSE;
  price = *found;
  return TRUE;
}

void CKorvixMarketFPVCtrl::SetQueryLineInfo(UINT index) {
  if (index >= m_vecMinuteTime.size()) return;
  m_bInfo2Blank = FALSE;
  const LONG minute = m_vecMinuteTime[index];
  CString time;
  time.Format("%02u:%02u", static_cast<unsigned>(minute / 60 % 24), static_cast<unsigned>(minute % 60));
  CVeskBaseCurve::STickPrice point{};
  int64_t value = 0;
  const SCurveItem& index0 = Item(0);
  const BOOL found = GetIndexPrice(minute, point, value);
  const LONG p = found ? point.lClose : 0;
  DWORD s = 3;
  CString priceText, valueText, changeText;
  if (found) {
    VeskUtility::NumberFormatA(valueText, value, static_cast<LONG>(index0.nDot), int64_t{0}, 1);
    s = p == index0.lRefPrice ? 3 : p > index0.lRefPrice ? 2 : 4;
    if (index0.lRefPrice < 1 || p < 1)
      changeText = "-";
    else
      VeskUtility::DiffPriceFormatA(changeText, p - index0.lRefPrice, s, index0.nDot, 0, 1);
  }
  VeskUtility::NumberFormatA(priceText, p, static_cast<LONG>(index0.nDot), LONG{0}, 1);
  CString futuresPrice, futuresChange;
  DWORD s1 = 3;
  CVeskBaseCurve::STickPrice q{};
  if (m_vecCurveItem.size() > 1 && GetAppendPrices(minute, q)) {
    const SCurveItem& futures = Item(1);
    s1 = q.lClose > futures.lRefPrice ? 2 : q.lClose < futures.lRefPrice ? 4 : 3;
    VeskUtility::NumberFormatA(futuresPrice, q.lClose, static_cast<LONG>(futures.nDot), LONG{0}, 1);
    if (futures.lRefPrice < 1 || q.lClose < 1)
      futuresChange = "-";
    else
      VeskUtility::DiffPriceFormatA(futuresChange, q.lClose - futures.lRefPrice, s1, futures.nDot, 0, 1);
  }
  m_Info2Display.SetString(1, 1, time);
  const COLORREF colour = FuturesStatusColor(s);
  for (auto [row, text] : {std::pair<int, CString*>{2, &priceText}, {3, &valueText}, {4, &changeText}})
    if (*text != "-") SetInfoDisplay2(static_cast<DWORD>(row), 1, *text, colour);
  m_Info2Display.SetString(8, 1, time);
  const COLORREF colour1 = FuturesStatusColor(s1);
  if (!futuresPrice.IsEmpty()) SetInfoDisplay2(9, 1, futuresPrice, colour1);
  if (!futuresChange.IsEmpty()) SetInfoDisplay2(10, 1, futuresChange, colour1);
}

void CKorvixMarketFPVCtrl::UpdateLastQueryLineInfo() {
  if (m_nSessionMinutes < 1) return;
  int index = m_nSessionMinutes - 1;
  if (!m_bDataAfterClose && m_nDataMinutes > 0 && m_nDataMinutes < m_nSessionMinutes) index = m_nDataMinutes - 1;
  if (!m_bShowQueryLine && !m_bInfo2Blank) SetQueryLineInfo(static_cast<UINT>(index));
  if (!GetSafeHwnd() || m_rcInfo2.IsRectEmpty()) return;
  CClientDC dc(this);
  for (int row : {1, 2, 3, 4, 8, 9, 10}) m_Info2Display.UpdateField(row, 1, &dc);
}

// ---- paint, size and mouse ----

void CKorvixMarketFPVCtrl::OnPaint() {
  CPaintDC paint(this);
  if (m_bDestroyed) return;
  CRect client;
  GetClientRect(&client);
  const CRect area = GetChartArea();
  m_rcInfo = CRect(client.left, area.bottom, client.right, client.bottom);
  m_rcInfo2 = CRect(area.right, client.top, client.right, area.bottom);
  // The readout's cells laid out where this paint puts them before the latest minute redraws
  // them on the window: laid out for no area yet, the first paint wrote them over its corner.
  m_Info2Display.SetArea(m_rcInfo2);
  CVeskMemDC dc(paint, &client);
  BindChart(dc, client);
  if (!IsValidCommodityID()) return;
  if (!m_bShowQueryLine) UpdateLastQueryLineInfo();
  m_InfoDisplay.DrawDC(&dc, &m_rcInfo);
  m_Info2Display.DrawDC(&dc, &m_rcInfo2);
}

void CKorvixMarketFPVCtrl::OnSize(UINT type, int cx, int cy) {
  CVeskPriceVolumeChart::OnSize(type, cx, cy);
  if (cx == 0 || cy == 0) return;
  ReSetBmpDeflate();
}

void CKorvixMarketFPVCtrl::OnLButtonDown(UINT flags, CPoint point) {
  if (m_bShowQueryLine) return;
  CRect client;
  GetClientRect(&client);
  CRect inner(client.left + m_nLeftMargin, client.top + m_nTopMargin, client.right - m_nRightMargin,
              client.bottom - m_nBottomMargin);
  if (inner.PtInRect(point)) {
    m_nLastMouseX = point.x;
    const int index = m_dXStep == 0 ? -1 : static_cast<int>((point.x - m_nOpenX) / m_dXStep);
    if (index >= 0 && index < m_nSessionMinutes) {
      m_nQueryIndex = index;
      m_bShowQueryLine = m_bRedrawQueryLine = TRUE;
      UpdateChart();
    }
  }
  CKorvixControlWnd::OnLButtonDown(flags, point);
}

void CKorvixMarketFPVCtrl::OnMouseMove(UINT flags, CPoint point) {
  if (!m_bShowQueryLine || m_bKeyMoving || point.x == m_nLastMouseX) return;
  m_nLastMouseX = point.x;
  CRect area = GetChartArea();
  area.left += m_nLeftMargin;
  area.top += m_nTopMargin;
  if (!area.PtInRect(point)) {
    m_bShowQueryLine = m_bRedrawQueryLine = FALSE;
    ClearInfo2Setting();
    m_bInfo2Blank = TRUE;
    UpdateChart();
    return;
  }
  const DWORD now = ::GetTickCount();
  if (now - m_dwLastMoveTick >= 10 && m_dXStep != 0) {  // at most one move every 10 ms
    m_dwLastMoveTick = now;
    int index = 0;
    if (!QuerySlotUnder(point.x, index)) return CKorvixControlWnd::OnMouseMove(flags, point);
    m_nQueryIndex = index;
    m_bRedrawQueryLine = m_bShowQueryLine;
    UpdateChart();
  }
  CKorvixControlWnd::OnMouseMove(flags, point);
}

// ---- switches ----

void CKorvixMarketFPVCtrl::ShowAvgPriceLine(BOOL show) {
  VeskConfig::CUserSetting::Instance().SetInt(show ? 1 : 0, "AvgLine", kFuturesChartSection);
  m_bShowAvgLine = show;
  m_bReloadData = m_bRedrawData = TRUE;
  if (m_bReady && IsValidCommodityID()) UpdateChart();
}

void CKorvixMarketFPVCtrl::SetSingleColor(BOOL single) {
  if (m_bSingleColor == single) return;
  m_bSingleColor = single;
  m_bRedrawData = TRUE;
  if (m_bReady && IsValidCommodityID()) UpdateChart();
}

void CKorvixMarketFPVCtrl::SetPriceRangeScale(EnRangeScale scale) {
  m_eRangeScale = scale;
  if (scale == eLimitRange) {
    m_PriceChart.SetYMaxTextColor(VeskLayoutColorConvert::GetYMaxTextColor());
    m_PriceChart.SetYMinTextColor(VeskLayoutColorConvert::GetYMinTextColor());
    m_PriceChart.SetYMidTextColor(FuturesColor(298));
  } else if (scale == eDayRange) {
    m_PriceChart.SetYMaxTextColor(FuturesColor(298));
    m_PriceChart.SetYMinTextColor(FuturesColor(298));
  }
  m_bReloadData = m_bRedrawData = TRUE;
  if (m_bReady && IsValidCommodityID()) UpdateChart();
}

// ---- daily clear ----

LRESULT CKorvixMarketFPVCtrl::OnSaveBeforeClear(WPARAM, LPARAM) {
  if (CVeskCommodity* commodity = VeskDataLib::QueryCommodity(Item(0).dwCommodityID))
    m_strSavedSymbol = commodity->GetSymbol();
  UnregisterTrigger();  // the futures slot keeps its subscriptions
  return 1;
}

LRESULT CKorvixMarketFPVCtrl::OnRegister(WPARAM, LPARAM) {
  // A chart that kept nothing comes back on the listed market's weighted index.
  const char* symbol = m_strSavedSymbol.IsEmpty() ? "^TSEWEI" : m_strSavedSymbol.GetString();
  SetDataSource(VeskDataLib::QueryCommodityIDBySymbol(symbol));
  return 1;
}
