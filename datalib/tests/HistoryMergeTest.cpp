#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "ElementArrayData.h"
#include "TestRecords.h"
#include "VeskDataMerge.h"

using namespace VeskDataGroup;
using RecordTest::Packed;
using Tick = CCommonAskBidPriceVolumeData::SElement;
using Bar = CVeskDataMerge::SMergeData;

namespace {

struct STickIn {
  int32_t time;  // packed
  int32_t price;
  int64_t volume;
  char flag = ' ';
  int32_t status = 1;
};

int Seconds(int32_t packed) { return (packed >> 16) * 3600 + ((packed >> 8) & 0xFF) * 60 + (packed & 0xFF); }
int32_t PackSeconds(int s) { return Packed(s / 3600, s / 60 % 60, s % 60); }

void Append(CCommonAskBidPriceVolumeData& record, const std::vector<STickIn>& ticks) {
  ASSERT_TRUE(record.ReserveElements(record.Size + static_cast<int32_t>(ticks.size())));
  int64_t total = record.Size > 0 ? record.Element[record.Size - 1].TradeVolume : 0;
  for (const STickIn& t : ticks) {
    total += t.volume;
    Tick e;
    e.ElementMask = 0xBFF;
    e.Time = t.time;
    e.TradePrice = t.price;
    e.BidPrice = t.price - 1;
    e.AskPrice = t.price + 1;
    e.TickVolume = t.volume;
    e.TradeVolume = total;
    e.InnerVolume = total / 2;
    e.OuterVolume = total - total / 2;
    e.PriceStatus = t.status;
    e.TradeFlag = t.flag;
    record.Element[record.Size++] = e;
  }
  record.SetTimeStamp();
}

// Left-closed, left-labelled bars of `interval` seconds from `origin`, computed the plain way: each
// tick belongs to the bar origin + floor((t - origin) / interval) * interval; volumes are differences of the cumulative totals.
std::vector<Bar> ReferenceBars(const std::vector<STickIn>& ticks, int interval, int origin = 9 * 3600) {
  std::vector<Bar> bars;
  int64_t total = 0, before = 0;
  int current = -1;
  for (const STickIn& t : ticks) {
    total += t.volume;
    const int label = origin + (Seconds(t.time) - origin) / interval * interval;
    if (label != current) {
      if (!bars.empty()) before = bars.back().TradeVolume + before;
      bars.emplace_back();
      Bar& b = bars.back();
      b.Time = PackSeconds(label);
      b.Price.Open = b.Price.High = b.Price.Low = t.price;
      b.Price.HighTime = b.Price.LowTime = t.time;
      current = label;
    }
    Bar& b = bars.back();
    if (t.price > b.Price.High) b.Price.High = t.price, b.Price.HighTime = t.time;
    if (t.price < b.Price.Low) b.Price.Low = t.price, b.Price.LowTime = t.time;
    b.Price.Close = t.price;
    b.TradeVolume = total - before;
    b.Ticks.push_back({t.time, t.price, t.volume});
  }
  return bars;
}

void ExpectSameBars(const CVeskDataMerge::MergeDataList& got, const std::vector<Bar>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].Time, want[i].Time);
    EXPECT_EQ(got[i].Price.Open, want[i].Price.Open);
    EXPECT_EQ(got[i].Price.High, want[i].Price.High);
    EXPECT_EQ(got[i].Price.Low, want[i].Price.Low);
    EXPECT_EQ(got[i].Price.Close, want[i].Price.Close);
    EXPECT_EQ(got[i].Price.HighTime, want[i].Price.HighTime);
    EXPECT_EQ(got[i].Price.LowTime, want[i].Price.LowTime);
    EXPECT_EQ(got[i].TradeVolume, want[i].TradeVolume);
    ASSERT_EQ(got[i].Ticks.size(), want[i].Ticks.size());
    for (size_t k = 0; k < want[i].Ticks.size(); ++k) EXPECT_EQ(got[i].Ticks[k].Time, want[i].Ticks[k].Time);
  }
}

// A trading morning: ascending times from 09:00:00 with gaps, prices around 1000.
std::vector<STickIn> Morning(int count, uint32_t seed) {
  std::vector<STickIn> ticks;
  int t = 9 * 3600;
  int price = 1000;
  for (int i = 0; i < count; ++i) {
    seed = seed * 1103515245u + 12345u;
    t += static_cast<int>(seed >> 16) % 23;  // several ticks a minute, some minutes empty
    seed = seed * 1103515245u + 12345u;
    price += static_cast<int>(seed >> 16) % 7 - 3;
    ticks.push_back({PackSeconds(t), price, 1 + static_cast<int64_t>(seed >> 20) % 9});
  }
  return ticks;
}

const int32_t k0900 = Packed(9, 0, 0);
const int32_t k1330 = Packed(13, 30, 0);

}  // namespace

TEST(HistoryMerge, MinuteBarsMatchPlainBucketing) {
  for (int interval : {60, 300, 17}) {
    SCOPED_TRACE(interval);
    CCommonAskBidPriceVolumeData record;
    const std::vector<STickIn> ticks = Morning(3000, 7u + interval);
    Append(record, ticks);
    auto* merged = record.GetMergeData(k0900, k1330, interval, -1);
    ASSERT_NE(merged, nullptr);
    ExpectSameBars(merged->GetMergeData(), ReferenceBars(ticks, interval));
  }
}

TEST(HistoryMerge, IncrementalMergeEqualsAFullOne) {
  CCommonAskBidPriceVolumeData record;
  const std::vector<STickIn> ticks = Morning(2000, 99);
  std::vector<STickIn> sofar;
  auto* merged = static_cast<CVeskDataMergeCommonAskBidPriceVolumeData*>(nullptr);
  for (size_t at = 0; at < ticks.size();) {
    const size_t batch = std::min<size_t>(1 + at % 37, ticks.size() - at);
    std::vector<STickIn> next(ticks.begin() + at, ticks.begin() + at + batch);
    Append(record, next);
    sofar.insert(sofar.end(), next.begin(), next.end());
    at += batch;
    auto* again = record.GetMergeData(k0900, k1330, 60, -1);
    ASSERT_NE(again, nullptr);
    if (merged) {
      EXPECT_EQ(again, merged);  // the cached merger, brought up to date
    }
    merged = again;
    ExpectSameBars(merged->GetMergeData(), ReferenceBars(sofar, 60));
  }
  // A rewrite of an early tick is noticed: the day is merged again.
  record.Lock();
  record.Element[10].TradePrice = 5000;
  sofar[10].price = 5000;
  record.SetTimeStamp();
  record.Unlock();
  ExpectSameBars(record.GetMergeData(k0900, k1330, 60, -1)->GetMergeData(), ReferenceBars(sofar, 60));
  // So is a list rebuilt shorter.
  record.Size = 500;
  sofar.resize(500);
  record.SetTimeStamp();
  ExpectSameBars(record.GetMergeData(k0900, k1330, 60, -1)->GetMergeData(), ReferenceBars(sofar, 60));
}

// The day's history arriving after the first live ticks rewrites the list behind an unchanged
// first element (the opening): the merge gives the bars of the whole history, not the history
// piled into the bar the live tick had opened (the chart began there, its morning missing).
TEST(HistoryMerge, AHistoryThatReplacesLiveTicksBehindTheSameOpeningIsMergedWhole) {
  const std::vector<STickIn> morning = Morning(400, 31);
  ASSERT_GT(Seconds(morning.back().time), 9 * 3600 + 30 * 60);
  for (size_t live : {1u, 3u}) {
    SCOPED_TRACE(live);
    CCommonAskBidPriceVolumeData record;
    std::vector<STickIn> before = {morning.front()};
    before.insert(before.end(), morning.end() - static_cast<long>(live), morning.end());
    Append(record, before);
    ExpectSameBars(record.GetMergeData(k0900, k1330, 60, -1)->GetMergeData(), ReferenceBars(before, 60));
    record.Size = 1;
    Append(record, std::vector<STickIn>(morning.begin() + 1, morning.end()));
    ExpectSameBars(record.GetMergeData(k0900, k1330, 60, -1)->GetMergeData(), ReferenceBars(morning, 60));
  }
  // Minutes alike: 09:01 and 09:40 first, then the whole morning behind the same 09:01.
  CMarketPriceVolumeHistoryData minutes, whole;
  ASSERT_TRUE(minutes.ReserveElements(40));
  ASSERT_TRUE(whole.ReserveElements(40));
  auto minute = [](int m) {
    CMarketPriceVolumeHistoryData::SElement e;
    e.Time = Packed(9, m, 0);
    e.Index = 9000 + m * 7 % 13;
    e.TradeVolume = m * 10;
    e.InnerCount = m;
    return e;
  };
  minutes.Element[minutes.Size++] = minute(1);
  minutes.Element[minutes.Size++] = minute(40);
  minutes.SetTimeStamp();
  ASSERT_EQ(minutes.GetMergeData(k0900, k1330, 60, -1)->GetMergeData().size(), 2u);
  minutes.Size = 1;
  for (int m = 1; m <= 40; ++m) {
    if (m > 1) minutes.Element[minutes.Size++] = minute(m);
    whole.Element[whole.Size++] = minute(m);
  }
  minutes.SetTimeStamp();
  whole.SetTimeStamp();
  const auto& got = minutes.GetMergeData(k0900, k1330, 60, -1)->GetMergeData();
  const auto& want = whole.GetMergeData(k0900, k1330, 60, -1)->GetMergeData();
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].Time, want[i].Time);
    EXPECT_EQ(got[i].Price.Open, want[i].Price.Open);
    EXPECT_EQ(got[i].Price.Close, want[i].Price.Close);
    EXPECT_EQ(got[i].TradeVolume, want[i].TradeVolume);
    EXPECT_EQ(got[i].InnerCount, want[i].InnerCount);
  }
}

// Each merge tells how many bars at the front it left as the merge before it made them: exactly
// those stay equal to what that merge gave, as ticks arrive in the last bar and in new ones; a
// rewrite of an early tick or a new merger leaves none.
TEST(HistoryMerge, KeptBarsAreTheOnesTheMergeBeforeMade) {
  CCommonAskBidPriceVolumeData record;
  const std::vector<STickIn> ticks = Morning(1200, 5);
  std::vector<Bar> before;
  uint64_t stamp = 0;
  size_t keptSome = 0;
  for (size_t at = 0; at < ticks.size();) {
    const size_t batch = std::min<size_t>(1 + at % 5, ticks.size() - at);
    Append(record, std::vector<STickIn>(ticks.begin() + at, ticks.begin() + at + batch));
    at += batch;
    const auto* merged = record.GetMergeData(k0900, k1330, 60, -1);
    ASSERT_NE(merged, nullptr);
    const auto& bars = merged->GetMergeData();
    EXPECT_NE(merged->GetMergeStamp(), stamp);
    EXPECT_EQ(merged->GetPreviousMergeStamp(), stamp);
    const size_t kept = merged->GetKeptBars();
    ASSERT_LE(kept, std::min(before.size(), bars.size()));
    if (stamp == 0) { EXPECT_EQ(kept, 0u) << "the first merge keeps nothing"; }
    EXPECT_GE(kept + 2, before.size()) << "ticks at the end leave the bars before the last ones";
    keptSome += kept > 0;
    ExpectSameBars(CVeskDataMerge::MergeDataList(bars.begin(), bars.begin() + static_cast<long>(kept)),
                   std::vector<Bar>(before.begin(), before.begin() + static_cast<long>(kept)));
    before.assign(bars.begin(), bars.end());
    stamp = merged->GetMergeStamp();
  }
  EXPECT_GT(keptSome, 100u);
  // The same record without a change: no merge, the same stamp.
  EXPECT_EQ(record.GetMergeData(k0900, k1330, 60, -1)->GetMergeStamp(), stamp);
  record.Lock();
  record.Element[10].TradePrice = 5000;
  record.SetTimeStamp();
  record.Unlock();
  const auto* rewritten = record.GetMergeData(k0900, k1330, 60, -1);
  EXPECT_EQ(rewritten->GetPreviousMergeStamp(), stamp);
  EXPECT_EQ(rewritten->GetKeptBars(), 0u);
  const auto* other = record.GetMergeData(k0900, k1330, 300, -1);
  EXPECT_EQ(other->GetPreviousMergeStamp(), 0u);
  EXPECT_EQ(other->GetKeptBars(), 0u);
}

TEST(HistoryMerge, ParametersThatAreRefused) {
  CCommonAskBidPriceVolumeData record;
  Append(record, {{Packed(9, 0, 5), 100, 1}});
  EXPECT_EQ(record.GetMergeData(930, 900, 60, 0), nullptr);
  EXPECT_EQ(record.GetMergeData(k0900, k1330, 0, -1), nullptr);
  EXPECT_EQ(record.GetMergeData(k0900, k1330, 601, -1), nullptr);
  EXPECT_NE(record.GetMergeData(k0900, k1330, 600, -1), nullptr);
  EXPECT_EQ(record.GetMergeData(k0900, k1330, 60, Packed(8, 59, 59)), nullptr);
  EXPECT_NE(record.GetMergeData(k0900, k1330, 60, k0900), nullptr);
  EXPECT_EQ(record.GetMergeData(k0900, k1330, 60, Packed(13, 30, 1)), nullptr);
  auto* first = record.GetMergeData(k0900, k1330, 60, -1);
  EXPECT_EQ(record.GetMergeData(k0900, k1330, 60, -1), first);
}

TEST(HistoryMerge, BarsFromTheEdgeCases) {
  {
    CCommonAskBidPriceVolumeData record;
    Append(record, {{Packed(9, 0, 5), 100, 1}, {Packed(9, 0, 30), 102, 2}, {Packed(9, 1, 0), 101, 3}});
    const auto& bars = record.GetMergeData(k0900, k1330, 60, -1)->GetMergeData();
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0].Time, k0900);
    EXPECT_EQ(bars[0].TradeVolume, 3);
    EXPECT_EQ(bars[0].Price.High, 102);
    EXPECT_EQ(bars[1].Time, Packed(9, 1, 0));
    EXPECT_EQ(bars[1].TradeVolume, 3);
    EXPECT_EQ(bars[1].Price.Open, 101);
  }
  {
    CCommonAskBidPriceVolumeData record;
    Append(record, {{Packed(9, 0, 5), 100, 1}, {Packed(9, 12, 30), 101, 1}});
    const auto& bars = record.GetMergeData(k0900, k1330, 60, -1)->GetMergeData();
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[1].Time, Packed(9, 12, 0));
  }
  {
    // An 'X' tick changes nothing, not even its bar's tick count.
    CCommonAskBidPriceVolumeData plain, marked;
    Append(plain, {{Packed(9, 0, 5), 100, 1}, {Packed(9, 0, 50), 101, 2}});
    Append(marked, {{Packed(9, 0, 5), 100, 1}, {Packed(9, 0, 20), 130, 0, 'X'}, {Packed(9, 0, 50), 101, 2}});
    const auto& a = plain.GetMergeData(k0900, k1330, 60, -1)->GetMergeData();
    const auto& b = marked.GetMergeData(k0900, k1330, 60, -1)->GetMergeData();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].Ticks.size(), a[0].Ticks.size());
    EXPECT_EQ(b[0].Price.High, a[0].Price.High);
  }
  {
    // Cumulative volumes that fall are held: 100, 90, 120 give 100, 0, 20.
    CCommonAskBidPriceVolumeData record;
    Append(record, {{Packed(9, 0, 10), 100, 100}, {Packed(9, 1, 10), 100, 1}, {Packed(9, 2, 10), 100, 1}});
    record.Element[1].TradeVolume = 90;
    record.Element[2].TradeVolume = 120;
    record.SetTimeStamp();
    const auto& bars = record.GetMergeData(k0900, k1330, 60, -1)->GetMergeData();
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_EQ(bars[0].TradeVolume, 100);
    EXPECT_EQ(bars[1].TradeVolume, 0);
    EXPECT_EQ(bars[2].TradeVolume, 20);
  }
  {
    // The bar before the merge start keeps totals and the extremes of what came before.
    CCommonAskBidPriceVolumeData record;
    Append(record, {{Packed(9, 1, 0), 10, 1}, {Packed(9, 2, 0), 8, 1}, {Packed(9, 3, 0), 12, 1}, {Packed(9, 5, 30), 11, 1}});
    const auto& bars = record.GetMergeData(k0900, k1330, 60, Packed(9, 5, 0))->GetMergeData();
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0].Time, k0900);
    EXPECT_EQ(bars[0].Price.Open, 10);
    EXPECT_EQ(bars[0].Price.High, 12);
    EXPECT_EQ(bars[0].Price.Low, 8);
    EXPECT_EQ(bars[0].Price.Close, 12);
    EXPECT_EQ(bars[0].TradeVolume, 3);
    EXPECT_EQ(bars[0].Ticks.size(), 1u);
    EXPECT_EQ(bars[1].Time, Packed(9, 5, 0));
    EXPECT_EQ(bars[1].TradeVolume, 1);
  }
  {
    // The opening placeholder (reference price, unchanged, no volume) opens the first bar;
    // the first trade sets its high and low.
    CCommonAskBidPriceVolumeData record;
    Append(record, {{k0900, 100, 0, ' ', 3}, {Packed(9, 0, 30), 105, 5, ' ', 2}, {Packed(9, 1, 10), 104, 1, ' ', 4}});
    const auto& bars = record.GetMergeData(k0900, k1330, 60, -1)->GetMergeData();
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0].Price.Open, 100);
    EXPECT_EQ(bars[0].Price.High, 105);
    EXPECT_EQ(bars[0].Price.Low, 105);
    EXPECT_EQ(bars[0].Price.PreOpenFlag, 1);
    EXPECT_EQ(bars[1].Price.High, 104);
  }
}

TEST(HistoryMerge, MarketHistoryBarsAndRangeEnd) {
  CMarketPriceVolumeHistoryData record;
  // Minutes 09:01 .. 09:30: index 9000 + minute * 3 % 11, volume growing by the minute number.
  const int minutes = 30;
  ASSERT_TRUE(record.ReserveElements(minutes));
  int32_t volume = 0;
  for (int m = 1; m <= minutes; ++m) {
    volume += m;
    CMarketPriceVolumeHistoryData::SElement e;
    e.Time = Packed(9, m, 0);
    e.Index = 9000 + m * 3 % 11;
    e.TradeVolume = volume;
    e.TradeValue = static_cast<int64_t>(volume) * 1000;
    e.InnerCount = m;
    e.OuterCount = 100 - m;
    record.Element[record.Size++] = e;
  }
  record.SetTimeStamp();
  const auto& bars = record.GetMergeData(k0900, Packed(9, 20, 0), 300, -1)->GetMergeData();
  // Bars of five minutes labelled 09:00 .. 09:20; the element at 09:25 ends the merge.
  ASSERT_EQ(bars.size(), 5u);
  int32_t before = 0;
  for (int b = 0; b < 5; ++b) {
    SCOPED_TRACE(b);
    const int first = std::max(1, b * 5), last = b * 5 + 4;
    int32_t high = INT32_MIN, low = INT32_MAX, total = 0;
    for (int m = first; m <= last; ++m) {
      high = std::max(high, 9000 + m * 3 % 11);
      low = std::min(low, 9000 + m * 3 % 11);
    }
    for (int m = 1; m <= last; ++m) total += m;
    EXPECT_EQ(bars[b].Time, Packed(9, b * 5, 0));
    EXPECT_EQ(bars[b].Price.Open, 9000 + first * 3 % 11);
    EXPECT_EQ(bars[b].Price.Close, 9000 + last * 3 % 11);
    EXPECT_EQ(bars[b].Price.High, high);
    EXPECT_EQ(bars[b].Price.Low, low);
    EXPECT_EQ(bars[b].TradeVolume, total - before);
    EXPECT_EQ(bars[b].TradeValue, static_cast<int64_t>(total - before) * 1000);
    EXPECT_EQ(bars[b].InnerCount, b == 0 ? 0 : first);
    before = total;
  }
}

TEST(HistoryMerge, StatusCountMergeIsAPlaceholder) {
  CMarketPriceStatusCountHistoryData record;
  ASSERT_TRUE(record.ReserveElements(1));
  record.Size = 1;
  record.SetTimeStamp();
  EXPECT_TRUE(record.GetMergeData(k0900, k1330, 60, -1)->GetMergeData().empty());
  const auto& one = record.GetMergeData(k0900, k1330, 60, Packed(9, 30, 0))->GetMergeData();
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].Time, k0900);
}

// A reversed range caches nothing; the international form shares the cache, and whichever call
// makes the entry fixes whether it works on raw data.
TEST(HistoryMerge, ReversedRangeAndTheSharedInternationalCache) {
  CCommonAskBidPriceVolumeData record;
  Append(record, Morning(50, 5));
  EXPECT_EQ(record.GetMergeData(Packed(9, 30, 0), k0900, 60, 0), nullptr);
  auto* international = record.GetINTMergeData(k0900, k1330, 60, -1);
  ASSERT_NE(international, nullptr);
  EXPECT_EQ(international->GetIsRawData(), 0);
  EXPECT_EQ(record.GetMergeData(k0900, k1330, 60, -1), international);
  auto* raw = record.GetMergeData(k0900, k1330, 300, -1);
  ASSERT_NE(raw, nullptr);
  EXPECT_EQ(raw->GetIsRawData(), 1);
  EXPECT_EQ(record.GetINTMergeData(k0900, k1330, 300, -1), raw);
}

// Merged (international) ticks carry each period's high in the bid and its low in the ask; the
// raw form takes them from the trade prices.
TEST(HistoryMerge, MergedTicksTakeHighAndLowFromTheirPair) {
  CCommonAskBidPriceVolumeData record;
  Append(record, {{Packed(9, 0, 10), 100, 1}, {Packed(9, 0, 40), 103, 2}, {Packed(9, 1, 5), 101, 1}});
  const auto& merged = record.GetINTMergeData(k0900, k1330, 60, -1)->GetMergeData();
  ASSERT_EQ(merged.size(), 2u);
  EXPECT_EQ(merged[0].Price.Open, 100);
  EXPECT_EQ(merged[0].Price.High, 102);  // the bid of the last element of the bar
  EXPECT_EQ(merged[0].Price.Low, 104);
  EXPECT_EQ(merged[0].Price.HighTime, Packed(9, 0, 40));
  EXPECT_EQ(merged[0].Price.Close, 103);
  EXPECT_EQ(merged[1].Price.High, 100);
  const auto& raw = record.GetMergeData(k0900, k1330, 300, -1)->GetMergeData();
  ASSERT_EQ(raw.size(), 1u);
  EXPECT_EQ(raw[0].Price.High, 103);
  EXPECT_EQ(raw[0].Price.Low, 100);
}

// A tick earlier than the one before it aligns the following bars on whole intervals from midnight.
TEST(HistoryMerge, ATickBackInTimeRealignsTheBarsFromMidnight) {
  CCommonAskBidPriceVolumeData record;
  const int32_t start = Packed(8, 45, 30);
  Append(record, {{Packed(8, 45, 40), 100, 1}, {Packed(8, 46, 10), 101, 1}, {Packed(8, 45, 50), 102, 1},
                  {Packed(8, 46, 20), 103, 1}});
  const auto& bars = record.GetMergeData(start, k1330, 60, -1)->GetMergeData();
  ASSERT_EQ(bars.size(), 3u);
  EXPECT_EQ(bars[0].Time, start);
  EXPECT_EQ(bars[0].TradeVolume, 2);
  EXPECT_EQ(bars[1].Time, Packed(8, 45, 0));
  EXPECT_EQ(bars[1].Price.Open, 102);
  EXPECT_EQ(bars[2].Time, Packed(8, 46, 0));
  EXPECT_EQ(bars[2].Price.Open, 103);
}
