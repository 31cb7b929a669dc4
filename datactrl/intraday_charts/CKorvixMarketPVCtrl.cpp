#include "CKorvixMarketPVCtrl.h"

#include <algorithm>
#include <cmath>

#include "CUserSetting.h"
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
#include "platform/Clock.h"
#include "platform/PaintDC.h"

using namespace IntradayChart;

BEGIN_MESSAGE_MAP(CKorvixMarketPVCtrl, CVeskPriceVolumeChart)
  ON_MESSAGE(WM_VESK_SYS_EVENT, OnVeskSysEventIn)
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)
  ON_MESSAGE(WM_KORVIX_COLOR_CHANGED, OnColorChanged)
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

constexpr const char* kMarketSection = "F4_1_1";
constexpr int kPredictBand = 26;

CVeskPalette* MarketPalette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }
COLORREF MarketColor(uint32_t entry) { return MarketPalette() ? MarketPalette()->GetColor(entry) : RGB(255, 255, 255); }

CString PackedClock(LONG packed) {
  CString text;
  text.Format("%02u:%02u:%02u", static_cast<unsigned>((packed >> 16) & 0xFF), static_cast<unsigned>((packed >> 8) & 0xFF),
              static_cast<unsigned>(packed & 0xFF));
  return text;
}

}  // namespace

// The query line's readout is the strip's bottom row.
CKorvixMarketPVCtrl::CKorvixMarketPVCtrl() : CVeskPriceVolumeChart(IndexChartPolicy("KorvixMarketPVCtrl")) {
  m_nYGridCount = 8;
  m_nVolumeGridCount = 5;
}

CKorvixMarketPVCtrl::~CKorvixMarketPVCtrl() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

int CKorvixMarketPVCtrl::OnCreate(LPCREATESTRUCT create) {
  if (CVeskPriceVolumeChart::OnCreate(create) == -1) return -1;
  m_strip.InitInfoSetting(Item(0).eMarketType);
  VeskDataLib::RegisterSysEvent(GetSafeHwnd(), 1);
  m_bRedrawBase = TRUE;
  auto& settings = VeskConfig::CUserSetting::Instance();
  m_bShowAvgLine = settings.GetInt("AvgLine", 0, kMarketSection) != 0;
  m_bShowHighLowPrice = settings.GetInt("HighLowText", 0, kMarketSection) != 0;
  m_eRangeScale = eLimitRange;
  m_pGridTimeFont = m_pChartFont;
  m_strip.SetFont(StripFont());
  ReSetBmpDeflate();
  return 0;
}

void CKorvixMarketPVCtrl::OnDestroy() {
  VeskDataLib::UnregisterSysEvent(GetSafeHwnd(), 1);
  CVeskPriceVolumeChart::OnDestroy();  // unregisters the commodity too
}

CString CKorvixMarketPVCtrl::GetCurSymbol() const {
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(Item(0).dwCommodityID);
  return commodity ? CString(commodity->GetSymbol()) : CString();
}

// ---- commodity ----

BOOL CKorvixMarketPVCtrl::SetCommodityID(UINT commodityId) {
  if (commodityId == Item(0).dwCommodityID) return FALSE;
  m_bReady = FALSE;
  m_strip.ClearInfoSetting();
  UnregisterTrigger();
  RegisterTrigger(commodityId);
  const int market = Item(0).eMarketType;
  if (market >= 1 && market <= 4) {
    m_eRangeScale = eDayRange;
    SetLeftCharCount(market == 2 ? 6 : 8);
  }
  SetMarketIndexValue(TRUE);  // values in millions
  RedrawRegistered();
  return TRUE;
}

void CKorvixMarketPVCtrl::RegisterTrigger(UINT commodityId) {
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (commodityId == kNoCommodity || !commodity) return;
  m_strip.ClearPredictValue();
  m_strip.SetName(commodity->GetName(), commodity->GetType());
  m_vecMinuteRecord.clear();
  InitializeRegisterData(commodityId);
  SetTriggers(commodityId, {VeskDataGroup::eMarketBidAskCommonData, VeskDataGroup::eCommonPassivatePriceVolumeData,
                            VeskDataGroup::eCommonAskBidPriceVolumeData, VeskDataGroup::eCommonPriceVolumeData,
                            VeskDataGroup::eSectorForeIndicatorData}, true);
  SetMarketParameter(Item(0).lOpenTime, Item(0).lCloseTime, TRUE);
  if (Item(0).bAssignPrice) m_eRangeScale = eDayRange;
  m_strip.SetReady(TRUE);
}

void CKorvixMarketPVCtrl::UnregisterTrigger() {
  m_strip.SetReady(FALSE);
  CVeskPriceVolumeChart::UnregisterTrigger();
}

void CKorvixMarketPVCtrl::DropSubscriptions(UINT commodityId) {
  SetTriggers(commodityId, {VeskDataGroup::eCommonAskBidPriceVolumeData, VeskDataGroup::eMarketBidAskCommonData,
                            VeskDataGroup::eCommonPassivatePriceVolumeData, VeskDataGroup::eCommonPriceVolumeData,
                            VeskDataGroup::eSectorForeIndicatorData}, false);
}

void CKorvixMarketPVCtrl::UpdatePassivateData(size_t index) {
  if (index >= m_vecCurveItem.size()) return;
  SCurveItem& item = m_vecCurveItem[index];
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(item.dwCommodityID);
  if (!commodity) return;
  item.lRefPrice = CommodityHelper::GetRefPrice(commodity);
  if (IsSpecialPrice(item.lRefPrice) && !IsSpecialPrice(item.lOpenPrice)) {
    item.lRefPrice = item.lOpenPrice;
    item.bOpenAsRef = TRUE;
    m_eRangeScale = eDayRange;
  } else {
    item.bOpenAsRef = FALSE;
  }
  TakeOrEstimateLimits(item, commodity, item.bOpenAsRef);
  if (index != 0 || IsSpecialPrice(item.lRefPrice)) return;
  m_strip.SetReference(item.lRefPrice, item.nDot, m_nDivisor);
  // A reference of 0 is one still to come: the two characters it would give leave the scale's
  // figures and unit no room, so the market's width stays until the reference arrives.
  if (item.lRefPrice <= 0) return;
  CString text;
  VeskUtility::NumberFormatA(text, item.lRefPrice, item.nDot, m_nDivisor, 1);
  SetLeftCharCount(text.GetLength() + 1);
}

// ---- data ----

LRESULT CKorvixMarketPVCtrl::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  const UINT id = static_cast<UINT>(wParam);
  if (!IsValidCommodityID() || id != Item(0).dwCommodityID) return 0;
  if (!VeskDataLib::QueryCommodity(id)) return 1;
  const int group = DataTriggerGroup(lParam);
  const uint32_t mask = DataTriggerMask(lParam);
  SCurveItem& item = m_vecCurveItem[0];
  switch (group) {
    case VeskDataGroup::eCommonPassivatePriceVolumeData: {
      if (!TakePassiveNotice(id, mask)) return 0;
      RedrawAtOnce();  // not throttled
      return 1;
    }
    case VeskDataGroup::eCommonPriceVolumeData: {
      const auto* base = VeskDataLib::GetCommodityGroupData_(id, VeskDataGroup::eCommonPriceVolumeData);
      if (!base) return 0;
      VeskDataGroup::CBaseDataLock lock(base);
      if (const auto* record = dynamic_cast<const VeskDataGroup::CCommonPriceVolumeData*>(base))
        m_strip.SetPriceVolume(this, *record, item.nDot, item.lRefPrice > 0);
      return 1;
    }
    case VeskDataGroup::eCommonAskBidPriceVolumeData:
      UpdateChartByRule();
      ++m_nTickTriggerCount;
      return 1;
    case VeskDataGroup::eSectorForeIndicatorData: {
      const auto* base = VeskDataLib::GetCommodityGroupData_(id, VeskDataGroup::eSectorForeIndicatorData);
      if (!base) return 0;
      VeskDataGroup::CBaseDataLock lock(base);
      if (const auto* record = dynamic_cast<const VeskDataGroup::CSectorForeIndicatorData*>(base))
        m_strip.SetLeadingIndicator(this, *record, item.nDot, m_nDivisor);
      return 1;
    }
    case VeskDataGroup::eMarketBidAskCommonData: {
      const auto* base = VeskDataLib::GetCommodityGroupData_(id, VeskDataGroup::eMarketBidAskCommonData);
      if (!base) return 1;
      VeskDataGroup::CBaseDataLock lock(base);
      m_strip.UpdateMarketPredictValue(dynamic_cast<const VeskDataGroup::CMarketBidAskCommonData*>(base), mask);
      return 1;
    }
    default:
      return 1;
  }
}

void CKorvixMarketPVCtrl::GetPriceVolumeData() {
  if (!m_bReady) return;
  m_vecMinuteRecord.clear();
  TicksLock lock;
  const auto* record = RestartMainSeries(lock);
  if (!record) return;
  SCurveItem& item = m_vecCurveItem[0];
  LONG high = record->HighPrice, low = record->LowPrice;
  if (IsSpecialPrice(high) || IsSpecialPrice(low)) high = item.lCeilingPrice, low = item.lFloorPrice;
  const bool single = record->Size == 1 && IsSpecialPrice(record->HighPrice) && IsSpecialPrice(record->LowPrice);
  m_nDataMinutes = 0;
  if (!single && record->Size > 0) {
    if (const auto* merged = record->GetMergeData(item.lOpenTime, m_lDayEndTime, 60, -1)) {
      const auto& periods = merged->GetMergeData();
      m_nDataMinutes = static_cast<int>(periods.size());
      m_bDataAfterClose = !periods.empty() && item.lCloseTime < periods.back().Time;
      LONG previousClose = item.lRefPrice, lastClose = item.lRefPrice;
      LONG state = 0;
      double sum = 0, mean = 0;
      int64_t count = 0;
      for (const auto& period : periods) {
        CVeskBaseCurve::SPrice price;
        const bool converted = CVeskBaseCurve::ConverPriceStruct(period.Price, price) != 0;
        if (converted) {
          item.vecPrice.push_back(MakePoint(period.Time, price));
          SMinuteRecord minute;
          minute.lTime = period.Time;
          minute.lOpen = price.lOpen, minute.lHigh = price.lHigh, minute.lLow = price.lLow, minute.lClose = price.lClose;
          for (const auto& tick : period.Ticks) minute.vecTick.push_back({tick.Time, tick.Price, tick.Volume});
          m_vecMinuteRecord.push_back(std::move(minute));
          lastClose = price.lClose;
          if (m_bShowAvgLine) {
            sum += price.lClose, ++count;
            mean = sum / static_cast<double>(count);
            const LONG shown = mean == 0 ? item.lRefPrice : static_cast<LONG>(std::lround(mean));
            m_vecAvgPrice.push_back({period.Time, shown, shown, shown, shown, 0, 0, 0});
          }
        }
        // The volume as it is: no trade-unit division.
        CVeskBaseBar::STickVolume bar = MinuteBar(period.Time, period, period.TradeVolume);
        bar.nState = NextBarState(lastClose, previousClose, state);
        m_vecVolume.push_back(bar);
      }
    }
  }
  MeasureVolumes();
  SetVolumeRange(m_llMaxVolume);
  WidenLimitsAndChooseRange(high, low);
}

// ---- query line ----

BOOL CKorvixMarketPVCtrl::IsSpecialTime(LONG minutes) const {
  const int slots = static_cast<int>(m_vecMinuteTime.size());
  if (minutes == -1) return slots > 0 && m_nQueryIndex >= slots - 4 && m_nQueryIndex < slots;
  LONG post = 0;
  CVeskCommodity* commodity = GetMainVeskCommodity();
  if (commodity) VeskDataLib::QueryMarketProfile(commodity->GetType(), 3, &post);
  const LONG close = MinutesOf(Item(0).lCloseTime);
  return minutes >= close && minutes <= close + std::max<LONG>(post, 0);
}

int CKorvixMarketPVCtrl::GetPosCount(int slot) const {
  const int slots = static_cast<int>(m_vecMinuteTime.size());
  if (slots == 0 || slot < 0 || slot >= slots) return 1;
  const LONG minute = m_vecMinuteTime[static_cast<size_t>(slot)];
  const auto& points = Item(0).vecPrice;
  if (m_nQueryIndex == slots - 1 && !points.empty() && MinutesOf(points.back().lTime) >= minute &&
      !m_vecMinuteRecord.empty())
    return static_cast<int>(m_vecMinuteRecord.back().vecTick.size());
  for (const auto& record : m_vecMinuteRecord)
    if (MinutesOf(record.lTime) == minute) return static_cast<int>(record.vecTick.size());
  return 1;
}

BOOL CKorvixMarketPVCtrl::GetPricesAndVolume_Min(LONG minutes, CVeskBaseCurve::STickPrice& price,
                                                 int64_t& value) const {
  if (m_vecVolume.empty()) return FALSE;
  const auto& points = Item(0).vecPrice;
  auto valueAt = [&](LONG m) {
    for (size_t i = m_vecVolume.size(); i-- > 0;)
      if (MinutesOf(m_vecVolume[i].lTime) == m) return value = m_vecVolume[i].llVolume, true;
    return false;
  };
  if (m_nQueryIndex + 1 == static_cast<int>(m_vecMinuteTime.size()) && !points.empty() &&
      MinutesOf(points.back().lTime) >= minutes) {
    price = points.back();
    valueAt(MinutesOf(points.back().lTime));
    return TRUE;
  }
  bool found = false;
  for (size_t i = 0; i < points.size(); ++i) {
    const LONG m = MinutesOf(points[i].lTime);
    if (m == minutes) {
      price = points[i], found = true;
      break;
    }
    if (m > minutes) {
      if (i > 0) price = points[i - 1], found = true;
      break;
    }
  }
  if (valueAt(minutes)) return TRUE;
  return found;
}

BOOL CKorvixMarketPVCtrl::GetPricesAndVolume(LONG minutes, CVeskBaseCurve::STickPrice& price, int64_t& value) const {
  if (m_vecVolume.empty()) return FALSE;
  if (IsSpecialTime(minutes)) return GetPricesAndVolume_Min(minutes, price, value);
  const auto& points = Item(0).vecPrice;
  const SMinuteRecord* minute = nullptr;
  if (m_nQueryIndex + 1 == static_cast<int>(m_vecMinuteTime.size()) && !points.empty() &&
      MinutesOf(points.back().lTime) >= minutes && m_nQueryTickPos >= 0 && !m_vecMinuteRecord.empty() &&
      !m_vecMinuteRecord.back().vecTick.empty()) {
    minute = &m_vecMinuteRecord.back();
  } else {
    for (const auto& record : m_vecMinuteRecord)
      if (MinutesOf(record.lTime) == minutes && m_nQueryTickPos >= 0 && !record.vecTick.empty()) minute = &record;
  }
  if (!minute) {
    if (m_nQueryTickPos < 0) return FALSE;
    size_t later = 1;
    while (later < points.size() && MinutesOf(points[later].lTime) <= minutes) ++later;
    if (later >= points.size()) return FALSE;  // no point after the first is later
    const LONG before = MinutesOf(points[later - 1].lTime);
    for (const auto& record : m_vecMinuteRecord)
      if (MinutesOf(record.lTime) == before) minute = &record;
    if (!minute || m_nQueryTickPos >= static_cast<int>(minute->vecTick.size())) return FALSE;
  }
  const size_t at = static_cast<size_t>(m_nQueryTickPos) < minute->vecTick.size() ? static_cast<size_t>(m_nQueryTickPos) : 0;
  const STick& tick = minute->vecTick[at];
  price = CVeskBaseCurve::STickPrice{};
  price.lTime = tick.lTime;
  price.lOpen = price.lClose = tick.lPrice;
  price.lHighTime = price.lLowTime = tick.lTime;
  value = tick.llValue;
  return TRUE;
}

void CKorvixMarketPVCtrl::SetQueryLineInfo(UINT slot, BOOL last) {
  if (slot >= m_vecMinuteTime.size()) return;
  const LONG minute = m_vecMinuteTime[slot];
  CString time = PackedClock(PackMinutes(minute));
  CVeskBaseCurve::STickPrice price{};
  int64_t value = 0;
  const BOOL found = GetPricesAndVolume(minute, price, value);
  if (found && m_nQueryTickPos >= 0) time = PackedClock(price.lTime);
  if (last && price.lClose == 0 && price.lOpen == 0 && value == 0) {
    // No trade yet in the latest slot: the slot before when this one is the end of trading.
    if (PackMinutes(minute) == Item(0).lExtCloseTime && slot > 0) SetQueryLineInfo(slot - 1, FALSE);
    return;
  }
  m_strip.SetQueryLineRow(time, found != FALSE, price.lClose, value, Item(0).lRefPrice, Item(0).nDot);
}

int CKorvixMarketPVCtrl::LastDataSlot() const {
  if (!m_bDataAfterClose && m_nDataMinutes >= 1 && m_nDataMinutes < m_nSessionMinutes) return m_nDataMinutes - 1;
  return m_nSessionMinutes - 1;
}

void CKorvixMarketPVCtrl::UpdateLastQueryLineInfo() {
  if (m_nSessionMinutes < 1 || m_vecMinuteTime.empty()) return;
  const int slot = LastDataSlot();
  m_nQueryTickPos = GetPosCount(slot) - 1;  // the minute's last tick
  SetQueryLineInfo(static_cast<UINT>(slot), TRUE);
  for (int c = 0; c < 4; ++c) m_strip.UpdateInfoDisplayField(this, 2, c);
}

void CKorvixMarketPVCtrl::PaintQueryLineInfo() {
  if (m_nSessionMinutes < 1 || m_nQueryIndex < 0 || m_nQueryIndex >= static_cast<int>(m_vecMinuteTime.size())) return;
  SetQueryLineInfo(static_cast<UINT>(m_nQueryIndex), FALSE);
}

void CKorvixMarketPVCtrl::RedrawQueryLine() {
  m_bRedrawQueryLine = TRUE;
  UpdateChart();
}

void CKorvixMarketPVCtrl::MoveCursorLineHome() {
  m_bKeyMoving = TRUE;
  m_nQueryIndex = 0;
  m_nQueryTickPos = 0;
  m_bShowQueryLine = TRUE;
  RedrawQueryLine();
  m_bKeyMoving = FALSE;
}

void CKorvixMarketPVCtrl::MoveCursorLineEnd() {
  m_bKeyMoving = TRUE;
  m_nQueryTickPos = 0;
  m_nQueryIndex = LastDataSlot();
  m_bShowQueryLine = TRUE;
  RedrawQueryLine();
  m_bKeyMoving = FALSE;
}

void CKorvixMarketPVCtrl::MoveCursorLineLeft() {
  if (m_nSessionMinutes < 1) return;
  if (!m_bShowQueryLine) return MoveCursorLineEnd();
  m_bKeyMoving = TRUE;
  if (!IsSpecialTime(-1)) {
    if (m_nQueryTickPos > 1 && m_nQueryTickPos < GetPosCount(m_nQueryIndex)) {
      --m_nQueryTickPos;
      RedrawQueryLine();
      m_bKeyMoving = FALSE;
      return;
    }
    if (m_nQueryIndex == 0) {
      MoveCursorLineHome();
      return;
    }
    m_nQueryTickPos = GetPosCount(m_nQueryIndex) - 1;
  }
  if (m_nQueryIndex > 0 && m_nQueryIndex < m_nSessionMinutes) {
    --m_nQueryIndex;
    RedrawQueryLine();
  }
  m_bKeyMoving = FALSE;
}

void CKorvixMarketPVCtrl::MoveCursorLineRight() {
  if (m_nSessionMinutes < 1) return;
  if (!m_bShowQueryLine) return MoveCursorLineHome();
  m_bKeyMoving = TRUE;
  if (!IsSpecialTime(-1)) {
    if (m_nQueryTickPos >= 0 && m_nQueryTickPos < GetPosCount(m_nQueryIndex) - 1) {
      ++m_nQueryTickPos;
      RedrawQueryLine();
      m_bKeyMoving = FALSE;
      return;
    }
    m_nQueryTickPos = 0;
  }
  if (m_nQueryIndex < m_nSessionMinutes - 1) {
    ++m_nQueryIndex;
    RedrawQueryLine();
  }
  m_bKeyMoving = FALSE;
}

void CKorvixMarketPVCtrl::OnLButtonDown(UINT flags, CPoint point) {
  CRect client;
  GetClientRect(&client);
  CRect inner(client.left + m_nLeftMargin, client.top + m_nTopMargin, client.right - m_nRightMargin,
              client.bottom - m_nBottomMargin);
  if (inner.PtInRect(point) && m_dXStep != 0) {
    const int index = static_cast<int>((point.x - m_nOpenX) / m_dXStep);
    if (index >= 0 && index < m_nSessionMinutes) {
      m_nQueryIndex = index;
      m_nQueryTickPos = 0;
      m_bShowQueryLine = TRUE;
      RedrawQueryLine();
    }
  }
  CKorvixControlWnd::OnLButtonDown(flags, point);
}

void CKorvixMarketPVCtrl::OnMouseMove(UINT flags, CPoint point) {
  if (m_bShowQueryLine && !m_bKeyMoving && point.x != m_nLastMouseX) {
    m_nLastMouseX = point.x;
    CRect client;
    GetClientRect(&client);
    if (point.x < client.left + m_nLeftMargin || point.x > client.right - m_nRightMargin || !client.PtInRect(point)) {
      m_bShowQueryLine = m_bRedrawQueryLine = FALSE;
      UpdateChart();
      return;
    }
    const DWORD now = ::GetTickCount();
    if (now - m_dwLastQueryMoveTick >= 10 && m_dXStep != 0) {  // at most one move every 10 ms
      int index = 0;
      if (QuerySlotUnder(point.x, index)) {
        m_nQueryTickPos = 0;
        if (index > 1) {  // one slot to the left, on its last tick
          m_nQueryIndex = index - 1;
          m_nQueryTickPos = GetPosCount(m_nQueryIndex) - 1;
        } else {
          m_nQueryIndex = index;
        }
        m_bRedrawQueryLine = m_bShowQueryLine;
        UpdateChart();
        m_dwLastQueryMoveTick = now;
      }
    }
  }
  CKorvixControlWnd::OnMouseMove(flags, point);
}

// ---- switches ----

void CKorvixMarketPVCtrl::SetPriceRangeScale(EnRangeScale scale) {
  m_eRangeScale = scale;  // nothing kept in the global settings
  if (scale == eLimitRange) {
    m_PriceChart.SetYMaxTextColor(VeskLayoutColorConvert::GetYMaxTextColor());
    m_PriceChart.SetYMinTextColor(VeskLayoutColorConvert::GetYMinTextColor());
    m_PriceChart.SetYMidTextColor(MarketColor(298));
  } else {
    m_PriceChart.SetYMaxTextColor(MarketColor(298));
    m_PriceChart.SetYMinTextColor(MarketColor(298));
    if (MarketPalette() && Item(0).eMarketType >= 1 && Item(0).eMarketType <= 24)
      m_PriceChart.SetYMidTextColor(MarketPalette()->GetMarketTypeFgColor(static_cast<uint32_t>(Item(0).eMarketType)));
  }
  m_bReloadData = m_bRedrawData = TRUE;
  UpdateChart();
}

void CKorvixMarketPVCtrl::ShowHighLowPrice(BOOL show) {
  VeskConfig::CUserSetting::Instance().SetInt(show ? 1 : 0, "HighLowText", kMarketSection);
  m_bShowHighLowPrice = show;
  m_bRedrawData = TRUE;
  UpdateChart();
}

void CKorvixMarketPVCtrl::ShowAvgPriceLine(BOOL show) {
  VeskConfig::CUserSetting::Instance().SetInt(show ? 1 : 0, "AvgLine", kMarketSection);
  m_bShowAvgLine = show;
  m_bReloadData = m_bRedrawData = TRUE;
  UpdateChart();
}

void CKorvixMarketPVCtrl::ShowLogRatio(BOOL on) {
  m_bLogRatio = on;
  m_bRedrawData = TRUE;
  if (IsValidCommodityID()) UpdateChart();
}

// ---- layout and drawing ----

void CKorvixMarketPVCtrl::SetFont(CFont* font, long unit) {
  m_pChartFont = font;
  m_nUnit = unit > 0 ? unit : m_nUnit;
  m_PriceChart.SetFont(font);
  m_VolumeChart.SetFont(font);
  m_strip.SetFont(StripFont());
  m_PriceChart.SetFontSize(m_nUnit, m_nUnit / 2);
  m_VolumeChart.SetFontSize(m_nUnit, m_nUnit / 2);
  ReSetBmpDeflate();
}

void CKorvixMarketPVCtrl::SetGridTimeFont(CFont* font, long height) {
  m_pGridTimeFont = font;
  m_nGridTimeFontHeight = height;
}

void CKorvixMarketPVCtrl::ReSetBmpDeflate() {
  // The scale's labels right of a half character's gap, in boxes of their characters as drawn.
  const LONG cw = ScaleCharWidth(m_pChartFont, m_nUnit);
  m_PriceChart.SetFontSize(m_nUnit, cw);
  m_VolumeChart.SetFontSize(m_nUnit, cw);
  m_nLeftMargin = static_cast<int>(m_nLeftCharCount * cw + (cw + 1) / 2);
  // the strip, then a band for the high point's line, which the strip would cover, and which
  // keeps the top scale label (centred on the grid's top) clear of the strip
  m_nTopMargin = 3 * m_nUnit + kPredictBand;
  m_nRightMargin = m_nUnit / 2 + 2;
  m_nBottomMargin = m_nGridTimeFontHeight + 3;
  if (GetSafeHwnd()) {
    CRect client;
    GetClientRect(&client);
    m_rcInfo = CRect(client.left, client.top, client.right, client.top + 3 * m_nUnit);
    if (!m_rcInfo.IsRectEmpty()) m_strip.SetArea(m_rcInfo);
  }
}

void CKorvixMarketPVCtrl::Layout(const CRect& client, CRect& price, CRect& volume) const {
  const int split = client.top + client.Height() * 11 / 15;
  price = CRect(client.left, client.top, client.right, split);
  volume = CRect(client.left, split + kPredictBand, client.right, client.bottom);  // below the predicted value
}

void CKorvixMarketPVCtrl::DrawBaseChart(CDC& dc, const CRect& rect) {
  CVeskPriceVolumeChart::DrawBaseChart(dc, rect);
  CRect price, volume;
  Layout(rect, price, volume);
  const int y = price.bottom + kPredictBand + 1;  // under the predicted value's band
  m_PriceChart.DrawSpecialPosLine(&dc, rect.left + m_nLeftMargin, y, rect.right - m_nRightMargin, y, 1);
}

void CKorvixMarketPVCtrl::DrawVolumeChart(CDC& dc, const CRect& volume) {
  CRect inner(volume.left + m_nLeftMargin, volume.top, volume.right - m_nRightMargin, volume.bottom - m_nBottomMargin);
  if (inner.IsRectEmpty() || m_vecVolume.empty()) return;
  CFont* old = m_pChartFont ? dc.SelectObject(m_pChartFont) : nullptr;
  inner.top += inner.Height() / m_nVolumeGridCount;
  m_VolumeChart.DrawHorizontalText(&dc, inner, m_llMaxVolume, 0, 4, 1, 0, 1, 0, 1, 0xFFFFFFFF);
  m_VolumeChart.DrawTickVolumeWithState(&dc, inner, m_VolumeRange, m_vecVolume, CVeskBaseChart::TICK_MINUTE);
  if (old) dc.SelectObject(old);
}

void CKorvixMarketPVCtrl::DrawPriceChart(CDC& dc, const CRect& price) {
  CVeskPriceVolumeChart::DrawPriceChart(dc, price);
  // The day's high and low over the price area, from its own top down: none without the reference.
  DrawFixedHLPriceText(dc, CRect(price.left + m_nLeftMargin, price.top + m_nTopMargin, price.right - m_nRightMargin,
                                 price.bottom),
                       26, kPredictBand, 182);
  ShowPredictValue(dc, CRect(price.left, price.bottom, price.right, price.bottom + kPredictBand));
}

void CKorvixMarketPVCtrl::ShowPredictValue(CDC& dc, const CRect& band) {
  CRect text(band.left + m_nLeftMargin, band.top, band.right - m_nRightMargin, band.bottom);
  if (text.IsRectEmpty()) return;
  CFont* font = m_LineFont.GetLevelFont(26);
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  dc.SetBkColor(MarketColor(177));
  dc.SetBkMode(TRANSPARENT);
  const UINT line = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
  CRect mark(band.right - 182, band.top, band.right, band.bottom);
  dc.SetTextColor(MarketColor(338));
  dc.DrawText("估", -1, &mark, line | DT_LEFT);
  CRect value(band.right - 156, band.top, band.right - 52, band.bottom);
  dc.SetTextColor(MarketColor(298));
  const CString& shown = m_strip.GetPredictValue();
  dc.DrawText(shown.GetString(), shown.GetLength(), &value, line | DT_CENTER);
  CRect unit(band.right - 52, band.top, band.right, band.bottom);
  dc.SetTextColor(MarketColor(338));
  dc.DrawText("億", -1, &unit, line | DT_RIGHT);
  if (old) dc.SelectObject(old);
}

void CKorvixMarketPVCtrl::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CVeskMemDC dc(paint, &client);
  if (IsValidCommodityID() && m_strip.IsReady()) {
    BindChart(dc, client);
    if (m_bShowQueryLine)
      PaintQueryLineInfo();
    else
      UpdateLastQueryLineInfo();
    m_strip.Draw(&dc, m_rcInfo);
    return;
  }
  const UINT kept = m_vecCurveItem[0].dwCommodityID;
  m_vecCurveItem[0].dwCommodityID = kNoCommodity;  // only the grid while the strip is not ready
  BindChart(dc, client);
  m_vecCurveItem[0].dwCommodityID = kept;
}

void CKorvixMarketPVCtrl::OnSize(UINT type, int cx, int cy) {
  CVeskPriceVolumeChart::OnSize(type, cx, cy);
  if (cx == 0 || cy == 0) return;
  ReSetBmpDeflate();
  m_strip.SetFont(StripFont());
  AdjustNameFontSize(CRect(0, 0, cx, cy));
}

void CKorvixMarketPVCtrl::AdjustNameFontSize(CRect rect) {
  m_strip.AdjustNameFontSize(this, m_LineFont, rect, StripFont(), StripCellHeight());
}

unsigned CKorvixMarketPVCtrl::StripCellHeight() const {
  // A row is a third of the strip less the edge lines, and a cell writes one pixel inside it.
  return static_cast<unsigned>(std::max(12L, m_nUnit - 3));
}

CFont* CKorvixMarketPVCtrl::StripFont() {
  // From the row's cell down, the largest level at which the captions and the widest figures
  // fit their columns (shares 10, 12, 10, 8, 6 and 8 of the width): a small screen's strip is
  // too narrow for them at the chart's size.
  static const struct {
    int share;
    const char* widest;
  } columns[] = {{10, "昨收指數"}, {10, "00:00:00"},  {12, "88888.88"}, {10, "領先指標"},   {10, "▼ 888.88"},
                 {8, "88888.88"},  {8, "8,888.88億"}, {6, "指標差"},    {8, "▼ 888.88"}, {8, "8,888.88億"}};
  const unsigned largest = StripCellHeight();
  if (!GetSafeHwnd()) return m_LineFont.GetLevelFont(largest) ? m_LineFont.GetLevelFont(largest) : m_pChartFont;
  CRect client;
  GetClientRect(&client);
  CClientDC dc(this);
  CFont* old = dc.GetCurrentFont();
  CFont* chosen = nullptr;
  for (unsigned level = largest; level >= 12 && !chosen; --level) {
    CFont* font = m_LineFont.GetLevelFont(level);
    if (!font) continue;
    dc.SelectObject(font);
    bool fits = true;
    for (const auto& column : columns)
      if (fits && dc.GetTextExtent(column.widest).cx > client.Width() * column.share / 54 - 3) fits = false;
    if (fits || level == 12) chosen = font;
  }
  dc.SelectObject(old);
  return chosen ? chosen : m_pChartFont;
}

void CKorvixMarketPVCtrl::SetChartColors() { SetMarketChartColors({326, 177, 326}); }

LRESULT CKorvixMarketPVCtrl::OnColorChanged(WPARAM wParam, LPARAM lParam) {
  m_strip.SetFiledsColor(Item(0).eMarketType);
  OnRedrawAll(wParam, lParam);  // the chart's colours anew, then the scheme's bars and curves
  TakeMarketSchemeColours(4, 8);
  return 1;
}

// ---- feed clock and daily clear ----

LRESULT CKorvixMarketPVCtrl::OnVeskSysEventIn(WPARAM wParam, LPARAM lParam) {
  m_strip.OnSysEvent(this, wParam, lParam);
  return 1;
}

LRESULT CKorvixMarketPVCtrl::OnSaveBeforeClear(WPARAM, LPARAM) {
  m_strip.SaveSymbol(Item(0).dwCommodityID);
  UnregisterTrigger();
  return 1;
}

LRESULT CKorvixMarketPVCtrl::OnRegister(WPARAM, LPARAM) {
  SetCommodityID(m_strip.SavedCommodity());
  return 1;
}
