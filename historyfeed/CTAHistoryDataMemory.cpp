#include "CTAHistoryDataMemory.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

#include "CVeskCommodity.h"
#include "CommodityHelper.h"
#include "DateTimeTextFormat.h"
#include "ValueParsing.h"
#include "VeskDataInterface.h"

IMPLEMENT_DYNAMIC(CTAHistoryDataMemory, CBaseDataMemory)

namespace {


bool KBarSameDate(const _StTa& a, const _StTa& b) { return a.year == b.year && a.month == b.month && a.day == b.day; }

bool KBarIsDayKind(int32_t kind) { return kind == StdDay || kind == StdRecoverDay; }
bool KBarIsWeekKind(int32_t kind) { return kind == StdWeek || kind == StdRecoverWeek; }
bool KBarIsMonthKind(int32_t kind) { return kind == StdMonth || kind == StdRecoverMonth; }

bool KBarCalendarDate(int year, int month, int day) {
  return year >= 1900 && month >= 1 && month <= 12 && day >= 1 && day <= VeskUtility::GetMonthDays(year, month);
}

int64_t KBarSaturatingAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? INT64_MAX : INT64_MIN;
  return sum;
}

int32_t KBarMarketDateNumber(const CVeskCommodity* commodity) {
  return commodity ? CommodityHelper::CountDateValueByMarketDate(commodity) : 0;
}

bool KBarSameRecord(const _StTa& a, const _StTa& b) { return std::memcmp(&a, &b, sizeof(_StTa)) == 0; }

// Serials are drawn from one counter, so a store made where an ended one lived never repeats
// the number a reader kept of the old one.
uint64_t KBarNextSerial() {
  static std::atomic<uint64_t> last{0};
  return ++last;
}

}  // namespace

CTAHistoryDataMemory::CTAHistoryDataMemory() : m_nSettledSerial(KBarNextSerial()) {}

void CTAHistoryDataMemory::NoteSettledRecordsChanged() { m_nSettledSerial = KBarNextSerial(); }

void CTAHistoryDataMemory::SwapInRebuilt(std::deque<_StTa>& rebuilt, size_t kept) {
  const size_t common = std::min(rebuilt.size(), m_dqHistoryData.size());
  size_t i = std::min(kept, common);
  while (i < common && KBarSameRecord(rebuilt[i], m_dqHistoryData[i])) ++i;
  if (i < m_dqHistoryData.size()) NoteRecordRewritten(i);
  m_dqHistoryData.swap(rebuilt);
}

void CTAHistoryDataMemory::ClearContainer() {
  NoteSettledRecordsChanged();
  m_nRealTimeDate = 0;
  m_nHistoryDate = 0;
  m_nLastHistoryVolume = 0;
  m_nRealTimeCount = 0;
  m_nHistoryCount = 0;
  m_byLastUpdateSecond = 99;
  std::deque<_StTa>().swap(m_dqHistoryData);
  m_mapPeriod2Tick.clear();
}

void CTAHistoryDataMemory::InsertDataToStack(const unsigned char* data, unsigned count, EnMergeType type,
                                             long timeShift, int otherCommodity) {
  std::vector<_StTa> bars;
  if (data && count) {
    bars.resize(count);
    std::memcpy(bars.data(), data, static_cast<size_t>(count) * sizeof(_StTa));
  }
  MergeData(bars, type, timeShift, otherCommodity);
}

const _StTa* CTAHistoryDataMemory::GetHistoryData(unsigned index) const {
  return index < m_dqHistoryData.size() ? &m_dqHistoryData[index] : nullptr;
}

void CTAHistoryDataMemory::AppendHistoryData(unsigned from, std::vector<_StTa>& out) const {
  if (from >= m_dqHistoryData.size()) return;
  out.insert(out.end(), m_dqHistoryData.begin() + from, m_dqHistoryData.end());
}

int CTAHistoryDataMemory::IsOriginalNotSendHistoryData(EMarketType market, EStdHistory period,
                                                       const CVeskCommodity* commodity) const {
  if (market == eMarketINT && period == Std1Min) return 1;
  if (market == eMarketREG && period >= Std5Min && period <= Std60Min) return 1;
  return CommodityHelper::IsNewStock(commodity) ? 1 : 0;
}

void CTAHistoryDataMemory::TraceTAData(EnTraceTAMode mode) const {
  if (mode != TraceLastThree) return;
  const size_t n = m_dqHistoryData.size();
  for (size_t i = n > 3 ? n - 3 : 0; i < n; ++i) (void)m_dqHistoryData[i];
}

// ---- dispatch and bookkeeping ---------------------------------------------------------------

void CTAHistoryDataMemory::MergeData(const std::vector<_StTa>& data, EnMergeType type, long timeShift,
                                     int otherCommodity) {
  const size_t before = m_dqHistoryData.size();
  m_nFirstRewritten = SIZE_MAX;
  // A history delivery is a reload, whatever it leaves in place.
  if (type == MergeHistory) NoteRecordRewritten(0);
  const int32_t kind = m_eRegisterType;
  if (kind >= Std1Min && kind <= Std60Min) {
    MergeDataMinBase(data, type, timeShift);
  } else if (KBarIsDayKind(kind)) {
    MergeDataDailyBase(data, type, otherCommodity);
  } else if (KBarIsWeekKind(kind) || KBarIsMonthKind(kind)) {
    MergeDataDailyOver(data, type);
  }
  if (m_dqHistoryData.size() < before || (m_nFirstRewritten != SIZE_MAX && m_nFirstRewritten + 1 < before))
    NoteSettledRecordsChanged();
}

void CTAHistoryDataMemory::RecordDataDate(bool live, const std::vector<_StTa>& data) {
  if (data.empty()) return;
  const _StTa& last = data.back();
  if (live) {
    m_nRealTimeDate = HistoryRecord::DateNumberOf(last);
  } else {
    m_nHistoryDate = HistoryRecord::DateNumberOf(last);
    m_nLastHistoryVolume = last.volume;
  }
}

int CTAHistoryDataMemory::GetLastHistoryTick(const _StTa&, _StTa& out) const {
  const int index = m_nBaseKCount - 1;
  if (index >= 0 && index < static_cast<int>(m_dqHistoryData.size())) out = m_dqHistoryData[index];
  return out.month != 0 && out.day != 0 && m_nHistoryDate != m_nRealTimeDate ? 1 : 0;
}

int CTAHistoryDataMemory::GetLastHistoryIndex(const _StTa& bar, int& index) const {
  const int n = static_cast<int>(m_dqHistoryData.size());
  index = n - 1;
  if (n == 0) return 0;
  if (HistoryRecord::SameTimeStamp(m_dqHistoryData[n - 1], bar) && n - 1 > 0) index = n - 2;
  return 1;
}

// Whether the live period bar (its date given) lies in an earlier week or month than the
// market date, so that today starts a new bar. Whole dates are compared.
int CTAHistoryDataMemory::IsAddNewTick(uint8_t year, uint8_t month, uint8_t day) const {
  if (year == 0 || month == 0 || day == 0) return 0;
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_nCommodityKey);
  if (!commodity) return 0;
  const int32_t kind = m_eRegisterType;
  if (!KBarIsWeekKind(kind) && !KBarIsMonthKind(kind)) return 0;
  WORD y = 0;
  BYTE m = 0, d = 0;
  CommodityHelper::CountMarketDateYMD(commodity, y, m, d);
  const int barYear = year + HistoryRecord::kRocYearOffset;
  if (KBarIsWeekKind(kind)) {
    // Dates the calendar cannot place tell nothing: keep merging into the period bar.
    if (!KBarCalendarDate(y, m, d) || !KBarCalendarDate(barYear, month, day)) return 0;
    return VeskUtility::CheckTwoDayIsSameWeek(y, m, d, barYear, month, day) ? 0 : 1;
  }
  return y == barYear && m == month ? 0 : 1;
}

void CTAHistoryDataMemory::AddNewTick(_StTa bar, int dayKind) {
  const int n = static_cast<int>(m_dqHistoryData.size());
  int p = m_nBaseKCount - 1;
  if (p < 0 || p >= n) return;
  if (!GetLastHistoryIndex(bar, p)) return;
  if (!dayKind && p >= 0 && p < n) bar.change = bar.close - m_dqHistoryData[p].close;
  if (m_nBaseKCount != n) {
    NoteRecordRewritten(static_cast<size_t>(n - 1));
    m_dqHistoryData[n - 1] = bar;
  } else if (!dayKind) {
    m_dqHistoryData.push_back(bar);
  } else if (KBarSameDate(m_dqHistoryData[n - 1], bar)) {
    NoteRecordRewritten(static_cast<size_t>(n - 1));
    m_dqHistoryData[n - 1] = bar;
  } else {
    m_dqHistoryData.push_back(bar);
    m_nBaseKCount = static_cast<int>(m_dqHistoryData.size());
  }
}

void CTAHistoryDataMemory::MergeToLastTick(_StTa today, _StTa period) {
  const int n = static_cast<int>(m_dqHistoryData.size());
  today.open = period.open;
  // Packed fields are read into values: no reference may bind to them.
  if (period.high > today.high) today.high = period.high;
  if (period.low < today.low) today.low = period.low;
  if (m_nBaseKCount <= 1) {
    today.change = 0;
  } else if (m_nBaseKCount - 2 < n) {
    today.change = today.close - m_dqHistoryData[m_nBaseKCount - 2].close;
  }
  today.volume = KBarSaturatingAdd(today.volume, m_nLastHistoryVolume);
  if (m_nBaseKCount - 1 >= 0 && m_nBaseKCount - 1 < n) {
    NoteRecordRewritten(static_cast<size_t>(m_nBaseKCount - 1));
    m_dqHistoryData[m_nBaseKCount - 1] = today;
  }
}

// ---- day, week and month ----------------------------------------------------------------------

void CTAHistoryDataMemory::MergeDataDailyBase(const std::vector<_StTa>& data, EnMergeType type, int otherCommodity) {
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_nCommodityKey);
  if (data.empty() || !commodity) return;
  if (otherCommodity) {
    AppendT2Data_DailyWeekMonth(commodity);
    return;
  }
  const uint32_t count = static_cast<uint32_t>(data.size());
  if (type == MergeRealTime) {
    RecordDataDate(true, data);
    if (m_nBaseKCount == 0) {
      NoteRecordRewritten(0);
      m_dqHistoryData.assign(1, data[0]);
      m_nRealTimeCount = count;
    } else if (m_nRealTimeDate != m_nHistoryDate) {
      AddNewTick(data[0], 1);
      m_nRealTimeCount = count;
    }
  } else {
    RecordDataDate(false, data);
    if (m_nRealTimeCount == 0) {
      m_dqHistoryData.assign(data.begin(), data.end());
      m_nHistoryCount = count;
    } else if (!m_dqHistoryData.empty()) {
      const _StTa live = m_dqHistoryData.back();
      m_dqHistoryData.assign(data.begin(), data.end());
      if (KBarSameDate(data.back(), live)) {
        m_nHistoryCount = count;
      } else {
        m_dqHistoryData.push_back(live);
        m_nBaseKCount = static_cast<int>(m_dqHistoryData.size());
      }
    } else {
      m_dqHistoryData.assign(data.begin(), data.end());
    }
  }
  AppendT2Data_DailyWeekMonth(commodity);
}

void CTAHistoryDataMemory::MergeDataDailyOver(const std::vector<_StTa>& data, EnMergeType type) {
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_nCommodityKey);
  if (data.empty() || !commodity) return;
  const uint32_t count = static_cast<uint32_t>(data.size());
  if (type == MergeRealTime) {
    const _StTa today = data[0];
    RecordDataDate(true, data);
    _StTa period{};
    if (m_nBaseKCount == 0) {
      NoteRecordRewritten(0);
      m_dqHistoryData.assign(1, today);
      m_nRealTimeCount = count;
      AppendT2Data_DailyWeekMonth(commodity);
      return;
    }
    if (!GetLastHistoryTick(today, period) && m_nHistoryType != 1) return;
    if (IsAddNewTick(period.year, period.month, period.day)) {
      AddNewTick(today, 0);
    } else {
      MergeToLastTick(today, period);
    }
    m_nRealTimeCount = count;
  } else if (type == MergeHistory) {
    m_nHistoryCount = count;
    RecordDataDate(false, data);
    if (m_nRealTimeCount != 0 && !m_dqHistoryData.empty()) {
      _StTa live = m_dqHistoryData.back();
      m_dqHistoryData.assign(data.begin(), data.end());
      _StTa period{};
      if (GetLastHistoryTick(live, period)) {
        if (IsAddNewTick(period.year, period.month, period.day)) {
          const int p = m_nBaseKCount - 1;
          if (p >= 0 && p < static_cast<int>(m_dqHistoryData.size())) {
            live.change = live.close - m_dqHistoryData[p].close;
            m_dqHistoryData.push_back(live);
          }
        } else {
          MergeToLastTick(live, period);
        }
      }
    } else {
      m_dqHistoryData.assign(data.begin(), data.end());
    }
  }
  AppendT2Data_DailyWeekMonth(commodity);
}

// ---- minutes ------------------------------------------------------------------------------------

void CTAHistoryDataMemory::MergeDataMinBase(const std::vector<_StTa>& data, EnMergeType type, long timeShift) {
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_nCommodityKey);
  if (!commodity) return;
  const std::vector<_StTa> shifted = GetAfterHandleDataDQ(data, type, timeShift);
  MergeMinToHistoryData(shifted, type);
  AppendT2Data_MinBase(commodity);
}

// Adds the time shift to every bar; a bar pushed past midnight either way moves to the next or
// the previous calendar day, so its hour stays 0-23.
std::vector<_StTa> CTAHistoryDataMemory::GetAfterHandleDataDQ(const std::vector<_StTa>& data, EnMergeType type,
                                                              long timeShift) {
  std::vector<_StTa> out;
  if (type != MergeHistory && type != MergeRealTime) return out;
  out.reserve(data.size());
  for (_StTa bar : data) {
    const int32_t date = HistoryRecord::DateNumberOf(bar);
    (type == MergeRealTime ? m_nRealTimeDate : m_nHistoryDate) = date;
    int64_t t = static_cast<int64_t>(bar.hour) * 60 + bar.minute + timeShift;
    int64_t days = t / 1440;
    t %= 1440;
    if (t < 0) {
      t += 1440;
      --days;
    }
    if (days != 0 && days >= INT32_MIN && days <= INT32_MAX) HistoryRecord::StepRecordDate(bar, static_cast<int>(days));
    bar.hour = static_cast<uint8_t>(t / 60);
    bar.minute = static_cast<uint8_t>(t % 60);
    out.push_back(bar);
  }
  return out;
}

void CTAHistoryDataMemory::MergeMinToHistoryData(const std::vector<_StTa>& bars, EnMergeType type) {
  if (type == MergeRealTime) {
    MergeMinToHistoryData_RealTime(bars);
  } else {
    MergeMinToHistoryData_History(bars);
  }
}

void CTAHistoryDataMemory::MergeMinToHistoryData_RealTime(const std::vector<_StTa>& bars) {
  if (FillInvaliadRealK(bars)) return;
  const uint32_t count = static_cast<uint32_t>(bars.size());
  if (m_nHistoryCount == 0) {
    NoteRecordRewritten(0);
    m_dqHistoryData.clear();
    for (size_t i = 0; i < bars.size(); ++i) {
      _StTa bar = bars[i];
      bar.volume = GetConvertVolCheckIsREG(bar.volume);
      bar.change = i == 0 ? 0 : bars[i].close - bars[i - 1].close;
      m_dqHistoryData.push_back(bar);
    }
    m_nRealTimeCount = count;
    return;
  }
  if (m_nRealTimeDate == m_nHistoryDate) return;
  const size_t settled = std::min<size_t>(m_nBaseKCount > 0 ? m_nBaseKCount : 0, m_dqHistoryData.size());
  std::deque<_StTa> rebuilt(m_dqHistoryData.begin(), m_dqHistoryData.begin() + settled);
  for (const _StTa& live : bars) {
    _StTa bar = live;
    bar.volume = GetConvertVolCheckIsREG(bar.volume);
    if (!rebuilt.empty()) bar.change = bar.close - rebuilt.back().close;
    rebuilt.push_back(bar);
  }
  SwapInRebuilt(rebuilt, settled);
  m_nRealTimeCount = count;
}

void CTAHistoryDataMemory::MergeMinToHistoryData_History(const std::vector<_StTa>& bars) {
  m_nHistoryCount = static_cast<uint32_t>(bars.size());
  if (m_nRealTimeCount == 0) {
    m_dqHistoryData.insert(m_dqHistoryData.end(), bars.begin(), bars.end());
    return;
  }
  std::deque<_StTa> rebuilt(bars.begin(), bars.end());
  if (m_nRealTimeDate != m_nHistoryDate) {
    for (_StTa live : m_dqHistoryData) {
      if (!rebuilt.empty()) live.change = live.close - rebuilt.back().close;
      rebuilt.push_back(live);
    }
  }
  m_dqHistoryData.swap(rebuilt);
}

int64_t CTAHistoryDataMemory::GetConvertVolCheckIsREG(int64_t volume) const {
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_nCommodityKey);
  if (!commodity || commodity->GetType() != eMarketREG) return volume;
  const LONG unit = CommodityHelper::GetTradeUnit_PushServer(commodity);
  return unit > 0 ? volume / unit : volume;
}

// An after-hours contract's single live minute that sorts before the store's last bar (the
// hours after midnight counted past 24) is stale and not merged.
int CTAHistoryDataMemory::FillInvaliadRealK(const std::vector<_StTa>& bars) const {
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_nCommodityKey);
  if (!commodity || commodity->GetType() != eMarketFUT2) return 0;
  const size_t n = m_dqHistoryData.size();
  if (m_nHistoryCount != 0 && n == m_nHistoryCount) return 0;
  if (bars.size() != 1 || n <= 1) return 0;
  LONG close = -1, minutes = -1;
  CommodityHelper::GetProductCloseTime(commodity, close);
  if (close >= 0) VeskUtility::TimeToMinTick(close, minutes);
  const int closeHour = minutes >= 0 ? minutes / 60 : -1;
  const _StTa& last = m_dqHistoryData[n - 1];
  const int lastHour = last.hour <= closeHour ? last.hour + 24 : last.hour;
  char a[32], b[32];
  std::snprintf(a, sizeof(a), "%02d/%02d %02d:%02d", bars[0].month, bars[0].day, bars[0].hour, bars[0].minute);
  std::snprintf(b, sizeof(b), "%02d/%02d %02d:%02d", last.month, last.day, lastHour, last.minute);
  return std::strcmp(a, b) < 0 ? 1 : 0;
}

// ---- after-hours contracts ----------------------------------------------------------------------

void CTAHistoryDataMemory::AppendT2Data_DailyWeekMonth(const CVeskCommodity* commodity) {
  if (!commodity || commodity->GetType() != eMarketFUT2 || m_nHistoryType != 1 || m_nHistoryKCount == 0) return;
  if (m_nRealTimeDate == 0) m_nRealTimeDate = KBarMarketDateNumber(commodity);
  const sRealTimeInfo& twin = m_sT1RealTimeInfo;
  if (m_nHistoryDate > twin.marketDate || m_nHistoryDate == 0 || twin.marketDate == 0) return;
  for (int32_t price : {twin.open, twin.high, twin.low, twin.close, twin.reference})
    if (price == HistoryRecord::kNoValue) return;
  if (twin.commodityId == HistoryRecord::kNoCommodity) return;

  const CVeskCommodity* regular = VeskDataLib::QueryCommodity(twin.commodityId);
  LONG open = -1;
  if (!regular || !CommodityHelper::GetProductOpenTime(regular, open)) open = -1;
  const LONG now = VeskDataLib::GetTime();
  const bool same = regular && KBarMarketDateNumber(regular) == KBarMarketDateNumber(commodity);
  const int k = m_nHistoryKCount - 1;
  if (k < 0 || k >= static_cast<int>(m_dqHistoryData.size())) return;
  _StTa bar = m_dqHistoryData[k];
  if (twin.high > bar.high) bar.high = twin.high;
  if (twin.low < bar.low) bar.low = twin.low;
  const bool opened = same && now >= open;
  if (m_eRegisterType == StdDay || opened) bar.close = twin.close;
  if (opened && bar.open == HistoryRecord::kNoValue) bar.open = twin.open;
  bar.openInterest = twin.openInterest;
  bar.basis = twin.basis;
  // Both volumes are 32-bit; their sum is formed in 64 bits so it cannot wrap.
  int64_t volume = static_cast<int64_t>(m_sRealTimeInfo.volume) + twin.volume;
  if (regular && KBarMarketDateNumber(regular) < KBarMarketDateNumber(commodity)) volume = twin.volume;
  if (m_eRegisterType == StdDay) {
    bar.volume = volume;
  } else if (m_eRegisterType == StdWeek || m_eRegisterType == StdMonth) {
    bar.volume = KBarSaturatingAdd(m_stLastHistoryK.volume, volume);
  }
  if (!KBarSameRecord(m_dqHistoryData[k], bar)) NoteRecordRewritten(static_cast<size_t>(k));
  m_dqHistoryData[k] = bar;
}

void CTAHistoryDataMemory::AppendT2Data_MinBase(const CVeskCommodity* commodity) {
  if (!commodity || commodity->GetType() != eMarketFUT2) return;
  if (!CommodityHelper::GetIsT2NotTradingDay(commodity->GetCommodityID()) && m_nHistoryType != 1 &&
      CheckIsT1RealtimeRepeat(commodity) == 1)
    return;
  if (m_nHistoryKCount == 0) return;
  if (m_nRealTimeDate == 0) m_nRealTimeDate = KBarMarketDateNumber(commodity);
  if (m_nHistoryDate > m_nRealTimeDate || m_nHistoryDate == 0 || m_nRealTimeDate == 0) return;
  auto entry = m_mapPeriod2Tick.find(m_eRegisterType);
  if (entry == m_mapPeriod2Tick.end()) return;
  const std::vector<_StTa> twin = entry->second;
  const size_t h = std::min<size_t>(static_cast<size_t>(m_nHistoryKCount), m_dqHistoryData.size());
  std::deque<_StTa> rebuilt(m_dqHistoryData.begin(), m_dqHistoryData.begin() + h);
  rebuilt.insert(rebuilt.end(), twin.begin(), twin.end());
  if (CommodityHelper::GetIsProductTradingTime(commodity))
    rebuilt.insert(rebuilt.end(), m_dqHistoryData.begin() + h, m_dqHistoryData.end());
  SwapInRebuilt(rebuilt, h);
}

int CTAHistoryDataMemory::CheckIsT1RealtimeRepeat(const CVeskCommodity* commodity) const {
  const CVeskCommodity* twin = VeskDataLib::QueryCommodity(CommodityHelper::GetT1COMMODITYID(commodity));
  if (!twin) return 0;
  WORD y = 0;
  BYTE m = 0, d = 0;
  CommodityHelper::CountMarketDateYMD(twin, y, m, d);
  return HistoryRecord::DateNumber(y - HistoryRecord::kRocYearOffset, m, d) == m_nHistoryDate ? 1 : 0;
}

// ---- calendar -----------------------------------------------------------------------------------

int CTAHistoryDataMemory::GetMonthFirstDay(int year, uint8_t month) { return VeskUtility::GetMonthFirstDay(year, month); }
int CTAHistoryDataMemory::GetMonthDays(int year, uint8_t month) { return VeskUtility::GetMonthDays(year, month); }
int CTAHistoryDataMemory::GetWeekNo(int year, uint8_t month, uint8_t day) {
  return VeskUtility::GetWeekNo(year, month, day);
}
