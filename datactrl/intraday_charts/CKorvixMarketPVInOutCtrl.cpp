#include "CKorvixMarketPVInOutCtrl.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>

#include "CKorvixFontHolder.h"
#include "CVeskCommodity.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityReferenceHelper.h"
#include "ElementArrayData.h"
#include "KorvixDataCtrlMessages.h"
#include "NumberDisplayFormat.h"
#include "SnapshotData.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskLayoutColorConvert.h"
#include "platform/PaintDC.h"

using namespace IntradayChart;

BEGIN_MESSAGE_MAP(CKorvixMarketPVInOutCtrl, CVeskPriceVolumeChart)
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)
  ON_MESSAGE(WM_KORVIX_SAVE_BEFORE_CLEAR, OnSaveBeforeClear)
  ON_MESSAGE(WM_KORVIX_REGISTER_AFTER_CLEAR, OnRegister)
  ON_MESSAGE(WM_KORVIX_COLOR_CHANGED, OnColorChanged)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

constexpr DWORD kInOutRight = 38, kInOutCentre = 37, kInOutLeft = 36;

CVeskPalette* InOutPalette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }
COLORREF InOutColor(uint32_t entry) { return InOutPalette() ? InOutPalette()->GetColor(entry) : RGB(255, 255, 255); }
COLORREF InOutLayout(uint32_t item) { return InOutPalette() ? InOutPalette()->GetLayoutColor(item) : RGB(0, 0, 0); }
Gdiplus::Color InOutARGB(uint32_t entry) {
  return Gdiplus::Color(InOutPalette() ? InOutPalette()->GetARGB(entry) : 0xFFFFFFFFu);
}

bool IsMainIndexMarketType(int market) { return market == 1 || market == 2; }

CString Int64Text(int64_t value) {
  CString text;
  text.Format("%" PRId64, value);
  return text;
}

CString RatioText(int64_t outer, int64_t inner) {
  CString text;
  VeskUtility::NumberFormatA(text, inner == 0 ? int64_t{0} : outer * 1000 / inner, LONG{3}, int64_t{1000}, 0);
  return text;
}

}  // namespace

CKorvixMarketPVInOutCtrl::SInOutExtremes CKorvixMarketPVInOutCtrl::ComputeInOutSeries(
    std::vector<CVeskBaseBar::STickVolume>& records) {
  SInOutExtremes e;
  int64_t sum3 = 0, sum6 = 0;
  int64_t count3 = 0, count6 = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    auto& r = records[i];
    e.llMaxInOutVolume = std::max(e.llMaxInOutVolume, std::max(r.llInnerVolume, r.llOuterVolume));
    e.nMaxInOutCount = std::max(e.nMaxInOutCount, std::max(r.nInnerCount, r.nOuterCount));
    e.llMaxNetVolume = std::max(e.llMaxNetVolume, r.llUpDownValue);
    e.llMinNetVolume = std::min(e.llMinNetVolume, r.llUpDownValue);
    e.nMaxNetCount = std::max(e.nMaxNetCount, r.nUpDownValue);
    e.nMinNetCount = std::min(e.nMinNetCount, r.nUpDownValue);
    sum3 += r.llUpDownValue, count3 += r.nUpDownValue;
    sum6 += r.llUpDownValue, count6 += r.nUpDownValue;
    if (i >= 2) {
      r.llFirstLineValue = sum3 / 3;
      r.nFirstLineValue = static_cast<LONG>(count3 / 3);
      sum3 -= records[i - 2].llUpDownValue, count3 -= records[i - 2].nUpDownValue;
    }
    if (i >= 5) {
      r.llSecondLineValue = sum6 / 6;
      r.nSecondLineValue = static_cast<LONG>(count6 / 6);
      sum6 -= records[i - 5].llUpDownValue, count6 -= records[i - 5].nUpDownValue;
    }
  }
  return e;
}

// The query line's readout is in the strips.
CKorvixMarketPVInOutCtrl::CKorvixMarketPVInOutCtrl()
    : CVeskPriceVolumeChart(IndexChartPolicy("KorvixMarketPVInOutCtrl")) {
  m_nYGridCount = 8;
  m_nVolumeGridCount = 7;
}

CKorvixMarketPVInOutCtrl::~CKorvixMarketPVInOutCtrl() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

int CKorvixMarketPVInOutCtrl::OnCreate(LPCREATESTRUCT create) {
  if (CVeskPriceVolumeChart::OnCreate(create) == -1) return -1;
  InitInfoSetting();
  VeskDataLib::RegisterSysEvent(GetSafeHwnd(), 1);
  m_eRangeScale = eLimitRange;
  m_bShowAvgLine = FALSE;
  m_bShowHighLowPrice = FALSE;
  m_bRedrawBase = TRUE;
  ReSetBmpDeflate();
  return 0;
}

void CKorvixMarketPVInOutCtrl::OnDestroy() {
  VeskDataLib::UnregisterSysEvent(GetSafeHwnd(), 1);
  CVeskPriceVolumeChart::OnDestroy();
}

CString CKorvixMarketPVInOutCtrl::GetCurSymbol() const {
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(Item(0).dwCommodityID);
  return commodity ? CString(commodity->GetSymbol()) : CString();
}

// ---- commodity ----

BOOL CKorvixMarketPVInOutCtrl::SetCommodityID(UINT commodityId) {
  if (commodityId == Item(0).dwCommodityID) return FALSE;
  m_bReady = FALSE;
  ClearInfoSetting();
  UnregisterTrigger();
  RegisterTrigger(commodityId);
  const int market = Item(0).eMarketType;
  if (IsMainIndexMarketType(market)) {
    SetPriceRangeScale(eDayRange);
    SetLeftCharCount(market == 1 ? 8 : 6);
  }
  m_bReady = m_bRedrawBase = m_bReloadData = m_bRedrawData = TRUE;
  m_bRedrawQueryLine = m_bShowQueryLine;
  if (IsValidCommodityID()) RedrawAtOnce();
  return TRUE;
}

void CKorvixMarketPVInOutCtrl::RegisterTrigger(UINT commodityId) {
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (commodityId == kNoCommodity || !commodity) return;
  m_strPredictValue.Empty();
  InitializeRegisterData(commodityId);
  const auto history = IsMainIndexMarketType(commodity->GetType()) ? VeskDataGroup::eMarketPriceVolumeHistoryData
                                                                 : VeskDataGroup::eCommonAskBidPriceVolumeData;
  m_vecCurveItem[0].eDataGroup = history;
  const HWND wnd = GetSafeHwnd();
  for (auto group : {VeskDataGroup::eCommonPassivatePriceVolumeData, history, VeskDataGroup::eCommonPriceVolumeData})
    VeskDataLib::RegisterTrigger(wnd, commodityId, group);
  SetMarketParameter(Item(0).lOpenTime, Item(0).lCloseTime, TRUE);
  if (Item(0).bAssignPrice) SetPriceRangeScale(eDayRange);
  if (GetSafeHwnd()) {
    KillTimer(kInfoReadyTimer);
    SetTimer(kInfoReadyTimer, 100, nullptr);
  }
}

void CKorvixMarketPVInOutCtrl::UnregisterTrigger() {
  if (GetSafeHwnd()) KillTimer(kInfoReadyTimer);
  m_bInfoReady = FALSE;
  StopRedrawTimer();
  SCurveItem& item = m_vecCurveItem[0];
  if (item.dwCommodityID == kNoCommodity) return;
  SetMarketParameter(item.lOpenTime, item.lCloseTime, FALSE);
  const HWND wnd = GetSafeHwnd();
  for (auto group : {static_cast<VeskDataGroup::EDataGroupType>(item.eDataGroup),
                     VeskDataGroup::eCommonPassivatePriceVolumeData, VeskDataGroup::eCommonPriceVolumeData})
    VeskDataLib::UnregisterTrigger(wnd, item.dwCommodityID, group);
  item.dwCommodityID = kNoCommodity;
  m_bShowQueryLine = FALSE;
}

void CKorvixMarketPVInOutCtrl::UpdatePassivateData(size_t index) {
  if (index != 0) return;
  SCurveItem& item = m_vecCurveItem[0];
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(item.dwCommodityID);
  if (!commodity) return;
  if (!item.bOpenAsRef) item.lRefPrice = CommodityHelper::GetRefPrice(commodity);
  if (!IsSpecialPrice(item.lRefPrice) || IsSpecialPrice(item.lOpenPrice)) {
    // The real reference has come: a commodity other than the two main indices leaves the day
    // range that the open had chosen.
    if (item.bOpenAsRef && !IsMainIndexMarketType(item.eMarketType)) SetPriceRangeScale(eLimitRange);
    item.bOpenAsRef = FALSE;
  } else {
    item.bOpenAsRef = TRUE;
    item.lRefPrice = item.lOpenPrice;
    item.lCeilingPrice = item.lFloorPrice = kNoPrice;
    SetPriceRangeScale(eDayRange);
  }
  if (!IsSpecialPrice(item.lRefPrice)) {
    // A reference of 0 is one still to come: the two characters it would give leave the volume
    // scale's thousands no room, so the market's width stays until the reference arrives.
    if (item.lRefPrice > 0) {
      CString text;
      VeskUtility::NumberFormatA(text, item.lRefPrice, static_cast<LONG>(item.nDot), LONG{0}, 1);
      SetLeftCharCount(text.GetLength() + 1);
    }
    m_bRedrawBase = m_bReloadData = m_bRedrawData = TRUE;
    m_bRedrawQueryLine = m_bShowQueryLine;
  }
  const LONG ceiling = CommodityHelper::GetCeilingPrice(commodity), floor = CommodityHelper::GetFloorPrice(commodity);
  TakeLimits(item, ceiling, floor, IsSpecialPrice(ceiling) || IsSpecialPrice(floor) || item.bOpenAsRef);
}

// ---- updates ----

LRESULT CKorvixMarketPVInOutCtrl::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  const UINT id = static_cast<UINT>(wParam);
  if (!IsValidCommodityID() || id != Item(0).dwCommodityID) return 0;
  if (!VeskDataLib::QueryCommodity(id)) return 1;
  const int group = static_cast<int>(lParam & 0xFF);
  const DWORD mask = static_cast<DWORD>((static_cast<uint32_t>(lParam) >> 8) & 0xFFFFFF);
  SCurveItem& item = m_vecCurveItem[0];
  switch (group) {
    case VeskDataGroup::eCommonPassivatePriceVolumeData: {
      if (!TakePassiveNotice(id, mask, true)) return 0;
      if (m_bReady) RedrawAtOnce();
      return 1;
    }
    case VeskDataGroup::eCommonAskBidPriceVolumeData:
      UpdateChartByRule();
      return 1;
    case VeskDataGroup::eMarketPriceVolumeHistoryData: {
      if (const auto* base = VeskDataLib::GetCommodityGroupData_(id, VeskDataGroup::eMarketPriceVolumeHistoryData)) {
        VeskDataGroup::CBaseDataLock lock(base);
        UpdatePredictValue(dynamic_cast<const VeskDataGroup::CMarketPriceVolumeHistoryData*>(base), mask);
      }
      UpdateChartByRule();
      return 1;
    }
    case VeskDataGroup::eCommonPriceVolumeData: {
      const auto* base = VeskDataLib::GetCommodityGroupData_(id, VeskDataGroup::eCommonPriceVolumeData);
      if (!base) return 0;
      VeskDataGroup::CBaseDataLock lock(base);
      const auto* record = dynamic_cast<const VeskDataGroup::CCommonPriceVolumeData*>(base);
      if (!record) return 0;
      const LONG divisor = VeskUtility::DotToDivisor(item.nDot);
      const DWORD status = static_cast<DWORD>(record->PriceStatus);
      CString text;
      VeskUtility::PriceFormatA(text, static_cast<LONG>(record->TradePrice), status, item.nDot, m_nDivisor, 0);
      m_InfoDisplay.SetString(2, 1, text);
      if (IsSpecialPrice(record->DiffPrice)) {
        m_InfoDisplay.SetString(2, 2, "-", 1);
      } else {
        VeskUtility::DiffPriceFormatA(text, record->DiffPrice, status, item.nDot, divisor, 0);
        m_InfoDisplay.SetString(2, 2, text);
        if (InOutPalette()) m_InfoDisplay.SetFieldTextColor(2, 2, InOutPalette()->GetPriceStatusFgColor(status));
      }
      VeskUtility::NumberFormatA(text, static_cast<int64_t>(record->TradeValue), static_cast<LONG>(item.nDot),
                                 static_cast<int64_t>(divisor), 0);
      m_InfoDisplay.SetString(3, 2, text + "億");
      for (auto [r, c] : {std::pair{2, 1}, {2, 2}, {3, 2}}) RepaintCell(m_InfoDisplay, r, c);
      return 1;
    }
    default:
      return 1;
  }
}

void CKorvixMarketPVInOutCtrl::UpdatePredictValue(const VeskDataGroup::CMarketPriceVolumeHistoryData* record,
                                                  DWORD mask) {
  if (!record || mask == 0 || !(mask & (1u << VeskDataGroup::CMarketPriceVolumeHistoryData::Column::PredictValue)))
    return;
  VeskUtility::NumberFormatA(m_strPredictValue, static_cast<int64_t>(record->PredictValue), LONG{2}, int64_t{100}, 1);
  m_strPredictValue += "億";
  m_InfoDisplay.SetString(4, 2, m_strPredictValue);
  RepaintCell(m_InfoDisplay, 4, 2);
}

void CKorvixMarketPVInOutCtrl::RepaintCell(CVeskDisplay& display, int row, int column) {
  if (!m_bInfoReady || !GetSafeHwnd()) return;
  CClientDC dc(this);
  display.UpdateField(row, column, &dc);
}

void CKorvixMarketPVInOutCtrl::OnTimer(UINT_PTR id) {
  if (id == kInfoReadyTimer) m_bInfoReady = TRUE;
  CVeskPriceVolumeChart::OnTimer(id);
}

// ---- series ----

void CKorvixMarketPVInOutCtrl::GetPriceVolumeData() {
  if (!m_bReady) return;
  m_extremes = SInOutExtremes{};
  SCurveItem& item = m_vecCurveItem[0];
  item.vecPrice.clear();
  m_vecVolume.clear();
  LONG high = 0, low = 0;
  if (IsMainIndexMarketType(item.eMarketType)) {
    const auto* base = VeskDataLib::GetCommodityGroupData_(item.dwCommodityID, VeskDataGroup::eMarketPriceVolumeHistoryData);
    if (!base) return;
    VeskDataGroup::CBaseDataLock lock(base);
    const auto* record = dynamic_cast<const VeskDataGroup::CMarketPriceVolumeHistoryData*>(base);
    if (!record) return;
    high = record->HighPrice, low = record->LowPrice;
    if (IsSpecialPrice(high) || IsSpecialPrice(low)) high = item.lCeilingPrice, low = item.lFloorPrice;
    const auto* merged = record->GetMergeData(item.lOpenTime, m_lDayEndTime, 60, -1);
    if (!merged) return;
    const auto& periods = merged->GetMergeData();
    m_nDataMinutes = static_cast<int>(periods.size());
    m_bDataAfterClose = !periods.empty() && item.lCloseTime < periods.back().Time;
    LONG previousClose = item.lRefPrice, lastClose = item.lRefPrice;
    LONG direction = 0;
    for (const auto& period : periods) {
      CVeskBaseCurve::SPrice price;
      if (CVeskBaseCurve::ConverPriceStruct(period.Price, price)) {
        item.vecPrice.push_back(MakePoint(period.Time, price));
        lastClose = price.lClose;
      }
      CVeskBaseBar::STickVolume r;
      r.lTime = period.Time;
      r.llInnerVolume = period.InnerVolume;
      r.llOuterVolume = period.OuterVolume;
      r.llOtherVolume = period.NonConfirmVolume;
      r.llVolume = period.TradeVolume;
      r.nState = NextBarState(lastClose, previousClose, direction);
      r.nInnerCount = period.InnerCount;
      r.nOuterCount = period.OuterCount;
      r.llUpDownValue = period.OuterVolume - period.InnerVolume;
      r.nUpDownValue = period.OuterCount - period.InnerCount;
      m_vecVolume.push_back(r);
    }
    GetTickSize();
    m_extremes = ComputeInOutSeries(m_vecVolume);
  }
  if (IsSpecialPrice(item.lCeilingPrice) || item.lCeilingPrice < high) item.lCeilingPrice = high;
  if (IsSpecialPrice(item.lFloorPrice) || item.lFloorPrice > low) item.lFloorPrice = low;
  SetVolumeRange(m_extremes.llMaxInOutVolume);
  const bool noDay = high == 0 && low == 0;
  ChooseDisplayRange(noDay ? kNoPrice : high, noDay ? kNoPrice : low);
}

void CKorvixMarketPVInOutCtrl::SetTimeData(LONG first, LONG last) {
  // One text per full hour.
  m_vecTimeString.clear();
  for (LONG m = (first + 59) / 60 * 60; m <= last; m += 60) {
    CString text;
    text.Format("%02d:00", static_cast<int>(m / 60 % 24));
    m_vecTimeString.push_back({PackMinutes(m), text, FALSE});
  }
}

// ---- readout ----

BOOL CKorvixMarketPVInOutCtrl::GetPricesAndVolume(LONG minutes, CVeskBaseCurve::STickPrice& price,
                                                  int64_t& minuteInner, int64_t& minuteOuter, int64_t& dayInner,
                                                  int64_t& dayOuter) {
  if (m_vecVolume.empty()) return FALSE;
  dayInner = dayOuter = 0;
  const bool counts = m_nDrawStyle == 2;
  auto take = [&](const CVeskBaseBar::STickVolume& r, bool keepLast) {
    minuteInner = counts ? r.nInnerCount : r.llInnerVolume;
    minuteOuter = counts ? r.nOuterCount : r.llOuterVolume;
    m_llBarInner = r.llInnerVolume, m_llBarUndetermined = r.llOtherVolume, m_llBarOuter = r.llOuterVolume;
    if (keepLast) m_llLastInner = r.llInnerVolume, m_llLastUndetermined = r.llOtherVolume, m_llLastOuter = r.llOuterVolume;
  };
  const auto& points = Item(0).vecPrice;
  if (m_nQueryIndex + 1 == static_cast<int>(m_vecMinuteTime.size()) && !points.empty() &&
      minutes <= MinutesOf(points.back().lTime)) {
    price = points.back();
    for (size_t i = m_vecVolume.size(); i-- > 0;)
      if (m_vecVolume[i].lTime == price.lTime) {
        take(m_vecVolume[i], true);
        break;
      }
    for (const auto& r : m_vecVolume) {
      dayInner += r.llInnerVolume, dayOuter += r.llOuterVolume;
      if (r.lTime == price.lTime) break;
    }
    return TRUE;
  }
  BOOL found = FALSE;
  for (size_t i = 0; i < points.size(); ++i) {
    if (MinutesOf(points[i].lTime) == minutes) {
      price = points[i], found = TRUE;
      break;
    }
    if (MinutesOf(points[i].lTime) > minutes) {
      price = points[i > 0 ? i - 1 : 0], found = TRUE;
      break;
    }
  }
  for (size_t i = 0; i < m_vecVolume.size(); ++i) {
    const auto& r = m_vecVolume[i];
    dayInner += r.llInnerVolume, dayOuter += r.llOuterVolume;
    if (MinutesOf(r.lTime) == minutes) {
      take(r, i != 0 && (r.llInnerVolume != 0 || r.llOuterVolume != 0 || r.llOtherVolume != 0));
      return TRUE;
    }
  }
  return found;
}

void CKorvixMarketPVInOutCtrl::SetQueryLineInfo(UINT slot, BOOL last) {
  if (slot >= m_vecMinuteTime.size()) return;
  auto timeText = [&](size_t at) {
    CString text;
    const LONG m = m_vecMinuteTime[at];
    text.Format("%02d:%02d", static_cast<int>(m / 60 % 24), static_cast<int>(m % 60));
    return text;
  };
  const CString time = timeText(slot);
  const CString time2 = last && slot + 1 < m_vecMinuteTime.size() ? timeText(slot + 1) : time;
  const LONG minute = m_vecMinuteTime[slot];
  CVeskBaseCurve::STickPrice price{};
  int64_t inner = 0, outer = 0, dayInner = 0, dayOuter = 0;
  CString values[8], indexText;
  const BOOL found = GetPricesAndVolume(minute, price, inner, outer, dayInner, dayOuter);
  if (found) {
    VeskUtility::NumberFormatA(indexText, price.lClose, static_cast<LONG>(Item(0).nDot), LONG{0}, 1);
    values[0] = Int64Text(inner), values[1] = Int64Text(outer), values[2] = Int64Text(inner + outer);
    values[3] = RatioText(outer, inner);
    values[4] = Int64Text(dayInner), values[5] = Int64Text(dayOuter), values[6] = Int64Text(dayInner + dayOuter);
    values[7] = RatioText(dayOuter, dayInner);
  }
  const bool atEnd = PackMinutes(minute) >= m_nInOutEndTime;
  if ((!last || atEnd || inner != 0 || outer != 0) && (price.lClose != 0 || price.lOpen != 0)) {
    m_InfoDisplay.SetString(0, 2, time);
    m_InfoDisplay.SetString(1, 2, indexText);
    m_Info2Display.SetString(1, 1, time2);
    for (int i = 0; i < 8; ++i) m_Info2Display.SetString(2 + i, 1, values[i]);
    return;
  }
  m_llBarInner = m_llLastInner, m_llBarUndetermined = m_llLastUndetermined, m_llBarOuter = m_llLastOuter;
  if (PackMinutes(minute) == Item(0).lExtCloseTime && slot > 0) SetQueryLineInfo(slot - 1, last);
}

void CKorvixMarketPVInOutCtrl::UpdateLastQueryLineInfo() {
  if (m_nSessionMinutes < 1) return;
  int slot = m_nSessionMinutes - 1;
  if (!m_bDataAfterClose && m_nDataMinutes > 0 && m_nDataMinutes < m_nSessionMinutes) slot = m_nDataMinutes - 1;
  SetQueryLineInfo(static_cast<UINT>(slot), TRUE);
  RepaintCell(m_InfoDisplay, 0, 2);
  RepaintCell(m_InfoDisplay, 1, 2);
  for (int r = 1; r <= 9; ++r) RepaintCell(m_Info2Display, r, 1);
}

// ---- colours ----

void CKorvixMarketPVInOutCtrl::SetChartColors() {
  SetMarketChartColors({338, 298, 298});
  m_VolumeChart.SetValueBarColor(InOutARGB(316));
  m_VolumeChart.SetOuterBarColor(InOutARGB(320));
  m_VolumeChart.SetInnerBarColor(InOutARGB(326));
  m_VolumeChart.SetNonConfirmBarColor(InOutARGB(338));
  m_VolumeChart.SetUpBarColor(InOutARGB(4));
  m_VolumeChart.SetDownBarColor(InOutARGB(8));
  m_VolumeChart.SetLeftUnit(" ", 0);
  m_InOutBar.SetColor(InOutColor(326), InOutColor(306), InOutColor(320));
}

LRESULT CKorvixMarketPVInOutCtrl::OnColorChanged(WPARAM, LPARAM) {
  TakeMarketSchemeColours(320, 326);
  m_VolumeChart.SetUpBarColor(InOutARGB(4));
  m_VolumeChart.SetDownBarColor(InOutARGB(8));
  m_InOutBar.SetColor(InOutColor(17), InOutColor(306), InOutColor(19));
  SetFiledsColor();
  m_bRedrawData = TRUE;
  if (m_bReady && IsValidCommodityID()) RedrawAtOnce();
  return 1;
}

// ---- strips ----

void CKorvixMarketPVInOutCtrl::InitInfoSetting() {
  m_InfoDisplay.SetFiledSize(5, 3, TRUE);
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 3; ++c) m_InfoDisplay.SetFieldDrawTextStyle(r, c, c == 2 ? kInOutRight : kInOutCentre);
  const struct {
    int row;
    const char* caption;
    uint32_t colour;
  } captions[] = {{0, "時    間", 324}, {1, "游標指數", 324}, {2, "最新指數", 316}, {3, "成 交 值", 298}, {4, "預 估 值", 318}};
  for (const auto& c : captions) {
    m_InfoDisplay.SetString(c.row, 0, c.caption);
    m_InfoDisplay.SetFieldTextColor(c.row, 0, InOutColor(c.colour));
  }
  for (auto [r, c, colour] : {std::tuple{0, 2, 298}, {1, 2, 298}, {2, 1, 298}, {3, 2, 316}, {4, 2, 316}})
    m_InfoDisplay.SetFieldTextColor(r, c, InOutColor(static_cast<uint32_t>(colour)));
  const unsigned long widths[3] = {10, 10, 12};
  m_InfoDisplay.SetPercentage(widths, 3);
  m_InfoDisplay.ShowGridLine(FALSE);

  m_Info2Display.SetFiledSize(11, 2, TRUE);
  for (int r = 0; r < 11; ++r)
    for (int c = 0; c < 2; ++c) m_Info2Display.SetFieldDrawTextStyle(r, c, c == 1 ? kInOutRight : kInOutCentre);
  m_Info2Display.SetFieldDrawTextStyle(0, 0, kInOutRight);
  m_Info2Display.SetFieldDrawTextStyle(0, 1, kInOutLeft);
  SetInfoDisplay2(0, 0, "每 分 鐘 ", InOutColor(298));
  SetInfoDisplay2(0, 1, " 累 加 量 ", InOutColor(298));
  const struct {
    const char* caption;
    uint32_t value;
  } rows[] = {{"時    間", 298}, {"內 盤 量", 324}, {"外 盤 量", 318}, {"內 外 和", 298}, {"內 外 比", 298},
              {"內盤總量", 324}, {"外盤總量", 318}, {"內外盤總量", 298}, {"內外盤比值", 298}};
  for (int i = 0; i < 9; ++i) {
    SetInfoDisplay2(static_cast<DWORD>(i + 1), 0, rows[i].caption, InOutColor(i == 0 ? 324 : 306));
    m_Info2Display.SetFieldTextColor(i + 1, 1, InOutColor(rows[i].value));
  }
  const unsigned long widths2[2] = {10, 10};
  m_Info2Display.SetPercentage(widths2, 2);
  m_Info2Display.ShowGridLine(FALSE);
  SetFiledsColor();
}

void CKorvixMarketPVInOutCtrl::SetFiledsColor() {
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 3; ++c) m_InfoDisplay.SetFieldBkColor(r, c, InOutColor(336));
  for (int r = 0; r < 11; ++r)
    for (int c = 0; c < 2; ++c) m_Info2Display.SetFieldBkColor(r, c, InOutColor(r == 0 ? 320 : 336));
  for (CVeskDisplay* d : {&m_InfoDisplay, &m_Info2Display}) {
    d->SetBackGroundColor(InOutLayout(4));
    d->SetGridLineColor(InOutLayout(6));
    d->SetEdgeColor(InOutLayout(6));
  }
}

void CKorvixMarketPVInOutCtrl::ClearInfoSetting() {
  for (auto [r, c] : {std::pair{0, 2}, {2, 1}, {2, 2}, {3, 2}}) m_InfoDisplay.SetString(r, c, " ", 1);
  for (int r = 1; r <= 9; ++r) m_Info2Display.SetString(r, 1, " ", 1);
}

void CKorvixMarketPVInOutCtrl::SetInfoDisplay2(DWORD row, DWORD column, CString text, DWORD color) {
  if (!m_Info2Display.SetString(row, column, text)) return;
  m_Info2Display.SetFieldTextColor(row, column, color);
}

CString CKorvixMarketPVInOutCtrl::GetInfoCell(int row, int column) const {
  CString text;
  m_InfoDisplay.GetString(row, column, text);
  return text;
}

CString CKorvixMarketPVInOutCtrl::GetInfo2Cell(int row, int column) const {
  CString text;
  m_Info2Display.GetString(row, column, text);
  return text;
}

void CKorvixMarketPVInOutCtrl::SetDrawStyle(int style, BOOL redraw) {
  m_nDrawStyle = style;
  SetShowType_Volume(style);
  if (!redraw) return;
  m_bRedrawBase = m_bReloadData = m_bRedrawData = TRUE;
  m_bShowQueryLine = m_bRedrawQueryLine = FALSE;
  if (m_bReady && IsValidCommodityID()) RedrawAtOnce();
}

void CKorvixMarketPVInOutCtrl::SetShowType_Volume(int style) {
  const bool counts = style != 0 && style != 1;
  SetInfoDisplay2(2, 0, counts ? "內盤家數" : "內 盤 量", InOutColor(306));
  SetInfoDisplay2(3, 0, counts ? "外盤家數" : "外 盤 量", InOutColor(306));
  UpdateLastQueryLineInfo();
  RepaintCell(m_Info2Display, 2, 0);
  RepaintCell(m_Info2Display, 3, 0);
}

// ---- layout and drawing ----

void CKorvixMarketPVInOutCtrl::SetFont(CFont* font, long size) {
  m_pChartFont = font;
  m_PriceChart.SetFont(font);
  m_VolumeChart.SetFont(font);
  m_InfoDisplay.SetFont(font);
  m_Info2Display.SetFont(font);
  m_nFontSize = size;
  m_PriceChart.SetFontSize(size, size / 2);
  m_VolumeChart.SetFontSize(size, size / 2);
  ReSetBmpDeflate();
  m_InfoDisplay.SetFont(FittedInfoFont());
}

void CKorvixMarketPVInOutCtrl::SetLeftCharCount(int count) {
  CVeskPriceVolumeChart::SetLeftCharCount(count);
  // the split bar stands plain under the strip: its scale and frame would read as part of the figures
  m_InOutBar.SetLineStyle(2);
  m_InOutBar.ShowLine(FALSE);
}

CFont* CKorvixMarketPVInOutCtrl::FittedInfoFont() {
  // The upper strip's three columns (shares 10, 10 and 12 of the right margin) are too narrow at
  // the chart's size for a four-character caption or an index with two decimals: its font is the
  // largest level, from the chart's size down, at which the widest text of every column fits.
  if (!GetSafeHwnd() || m_nFontSize <= 0) return m_pChartFont;
  const struct {
    int share;
    const char* widest;
  } columns[] = {{10, "游標指數"}, {10, "88888.88"}, {12, "▼ 8888.88"}};
  CClientDC dc(this);
  CFont* old = dc.GetCurrentFont();
  CFont* chosen = nullptr;
  for (long level = m_nFontSize; level >= 12 && !chosen; --level) {
    CFont* font = m_LineFont.GetLevelFont(static_cast<unsigned>(level));
    if (!font) continue;
    dc.SelectObject(font);
    bool fits = true;
    for (const auto& column : columns) {
      // a cell writes one pixel inside its share of the strip
      const int width = static_cast<int>(m_nRightMargin) * column.share / 32 - 3;
      if (dc.GetTextExtent(column.widest).cx > width) fits = false;
    }
    if (fits) chosen = font;
  }
  dc.SelectObject(old);
  return chosen ? chosen : m_pChartFont;
}

void CKorvixMarketPVInOutCtrl::ReSetBmpDeflate() {
  const int half = static_cast<int>(m_nFontSize / 2);
  // The scale's labels right of a half character's gap, in boxes of their characters as drawn.
  const LONG cw = ScaleCharWidth(m_pChartFont, m_nFontSize);
  m_PriceChart.SetFontSize(m_nFontSize, cw);
  m_VolumeChart.SetFontSize(m_nFontSize, cw);
  m_nLeftMargin = static_cast<int>(m_nLeftCharCount * cw + (cw + 1) / 2);
  m_nTopMargin = static_cast<int>(m_nFontSize);
  m_nRightMargin = half * 22;
  m_nBottomMargin = static_cast<int>(m_nFontSize) + 3;
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  const int split = client.top + client.Height() * 5 / 16;
  m_rcInfo = CRect(client.right - m_nRightMargin, client.top, client.right, split);
  m_rcInfo2 = CRect(client.right - m_nRightMargin, split, client.right, client.bottom);
}

void CKorvixMarketPVInOutCtrl::GetStyleRect(const CRect& client, CRect& price, CRect& net, CRect& inout) const {
  const int h = client.Height();
  if (m_nDrawStyle == 0 || m_nDrawStyle == 2) {
    const int a = client.top + h * 6 / 16, b = a + h * 4 / 16;
    price = CRect(client.left, client.top, client.right, a);
    net = CRect(client.left, a, client.right, b);
    inout = CRect(client.left, b, client.right, client.bottom);
  } else {
    const int a = client.top + h * 10 / 16;
    price = CRect(client.left, client.top, client.right, a);
    net = CRect();
    inout = CRect(client.left, a, client.right, client.bottom);
  }
}

void CKorvixMarketPVInOutCtrl::Layout(const CRect& client, CRect& price, CRect& volume) const {
  CRect net;
  GetStyleRect(client, price, net, volume);
}

void CKorvixMarketPVInOutCtrl::DrawVolumeChart(CDC& dc, const CRect& pane) {
  CRect area(pane.left + m_nLeftMargin, pane.top, pane.right - m_nRightMargin, pane.bottom - m_nBottomMargin);
  if (area.IsRectEmpty() || m_vecVolume.empty()) return;
  if (m_nDrawStyle != 0 && m_nDrawStyle != 1 && m_nDrawStyle != 2) return;
  const bool counts = m_nDrawStyle == 2;
  CFont* old = m_pChartFont ? dc.SelectObject(m_pChartFont) : nullptr;
  area.top += area.Height() / m_nVolumeGridCount;
  const int64_t max = counts ? m_extremes.nMaxInOutCount : m_extremes.llMaxInOutVolume;
  m_VolumeChart.DrawHorizontalText(&dc, area, max, 0, m_nVolumeGridCount - 1, 1, 0, 1, 0, 1, 0xFFFFFFFF);
  m_VolumeRange.llMinValue = 0;
  m_VolumeRange.llMaxValue = max;
  m_VolumeChart.DrawTickInnerOuterChart(&dc, area, m_VolumeRange, m_vecVolume, counts ? 1 : 0);
  if (old) dc.SelectObject(old);
}

void CKorvixMarketPVInOutCtrl::DrawPriceChart(CDC& dc, const CRect& pricePane) {
  CRect client;
  GetClientRect(&client);
  CRect pricePaneAll, netPane, inout;
  GetStyleRect(client, pricePaneAll, netPane, inout);
  CRect area(pricePane.left + m_nLeftMargin, pricePane.top + m_nTopMargin, pricePane.right - m_nRightMargin,
             pricePane.bottom);
  m_rcPriceArea = area;
  if (area.IsRectEmpty() || AwaitsReference()) return;
  CFont* old = m_pChartFont ? dc.SelectObject(m_pChartFont) : nullptr;
  if (m_lDisplayMax != 0 || m_lDisplayRef != 0 || m_lDisplayMin != 0) {
    const int h = pricePane.Height();
    GetReasonablePricesData(h < 121 ? 1 : h < 181 ? 2 : h < 251 ? 3 : 4);
    DrawGridPrices(dc, area, kNoCommodity);
    if (m_nSessionMinutes > 0) {
      const bool counts = m_nDrawStyle == 2;
      CVeskBaseBar::SDrawRange range = m_VolumeRange;
      range.llMinValue = counts ? m_extremes.nMinNetCount : m_extremes.llMinNetVolume;
      range.llMaxValue = counts ? m_extremes.nMaxNetCount : m_extremes.llMaxNetVolume;
      const CRect net = m_nDrawStyle == 1 ? area
                                          : CRect(netPane.left + m_nLeftMargin, netPane.top + 2,
                                                  netPane.right - m_nRightMargin, netPane.bottom - 2);
      m_rcLastNet = net;
      if (m_nDrawStyle >= 0 && m_nDrawStyle <= 2 && !net.IsRectEmpty())
        m_VolumeChart.DrawTickInnerOuterUpDownChart(&dc, net, range, m_vecVolume, counts ? 1 : 0, 3, 6);
      m_PriceChart.DrawTickPrice(&dc, area, Item(0).DrawRange(), Item(0).vecPrice, CVeskBaseChart::TICK_MINUTE, 1);
      CheckDrawHighLowPriceText(dc, area.CenterPoint().x, area);
    }
  }
  if (old) dc.SelectObject(old);
}

void CKorvixMarketPVInOutCtrl::DrawQueryPriceLine(CDC& dc, const CRect& rect) {
  if (m_nQueryIndex < 0 || m_nQueryIndex >= m_nSessionMinutes) m_nQueryIndex = 0;
  dc.FillSolidRect(&rect, InOutLayout(4));
  const int x = m_nOpenX + static_cast<int>(m_nQueryIndex * m_dXStep);
  m_VolumeChart.DrawSpecialPosLine(&dc, x, rect.top + m_nTopMargin / 2, x, rect.bottom - m_nBottomMargin, 1);
  if (m_nQueryIndex < static_cast<int>(m_vecMinuteTime.size())) SetQueryLineInfo(static_cast<UINT>(m_nQueryIndex), FALSE);
}

void CKorvixMarketPVInOutCtrl::SetPriceRangeScale(EnRangeScale scale) {
  m_eRangeScale = scale;
  if (scale == eLimitRange) {
    m_PriceChart.SetYMaxTextColor(VeskLayoutColorConvert::GetYMaxTextColor());
    m_PriceChart.SetYMinTextColor(VeskLayoutColorConvert::GetYMinTextColor());
    m_PriceChart.SetYMidTextColor(InOutColor(298));
  } else {
    m_PriceChart.SetYMaxTextColor(InOutColor(298));
    m_PriceChart.SetYMinTextColor(InOutColor(298));
    const int market = Item(0).eMarketType;
    if (InOutPalette() && market >= 1 && market <= 24)
      m_PriceChart.SetYMidTextColor(InOutPalette()->GetMarketTypeFgColor(static_cast<uint32_t>(market)));
  }
  m_bReloadData = m_bRedrawData = TRUE;
  if (m_bReady && IsValidCommodityID()) RedrawAtOnce();
}

void CKorvixMarketPVInOutCtrl::OnPaint() {
  CPaintDC paint(this);
  if (m_bDestroyed) return;
  CRect client;
  GetClientRect(&client);
  ReSetBmpDeflate();
  CVeskMemDC dc(paint, &client);
  BindChart(dc, client);
  if (IsValidCommodityID()) {
    if (!m_bShowQueryLine) UpdateLastQueryLineInfo();
    m_InfoDisplay.DrawDC(&dc, &m_rcInfo);
    m_Info2Display.DrawDC(&dc, &m_rcInfo2);
  }
  const int cell = m_rcInfo2.top + m_rcInfo2.Height() * 10 / 11;  // the bottom of row 9
  CRect bar(m_rcInfo2.left + 30, cell + 5, m_rcInfo2.right - 30,
            cell + 30 < m_rcInfo2.bottom ? cell + 30 : m_rcInfo2.bottom - 5);
  if (!bar.IsRectEmpty()) m_InOutBar.DrawBar(&dc, bar, m_llBarInner, m_llBarUndetermined, m_llBarOuter);
}

void CKorvixMarketPVInOutCtrl::OnSize(UINT type, int cx, int cy) {
  CVeskPriceVolumeChart::OnSize(type, cx, cy);
  if (cx == 0 || cy == 0) return;
  ReSetBmpDeflate();
}

// ---- daily clear ----

LRESULT CKorvixMarketPVInOutCtrl::OnSaveBeforeClear(WPARAM, LPARAM) {
  if (CVeskCommodity* commodity = VeskDataLib::QueryCommodity(Item(0).dwCommodityID))
    m_strSavedSymbol = commodity->GetSymbol();
  UnregisterTrigger();
  return 1;
}

LRESULT CKorvixMarketPVInOutCtrl::OnRegister(WPARAM, LPARAM) {
  const char* symbol = m_strSavedSymbol.IsEmpty() ? "^TSEWEI" : m_strSavedSymbol.GetString();
  SetCommodityID(VeskDataLib::QueryCommodityIDBySymbol(symbol));
  return 1;
}
