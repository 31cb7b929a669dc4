// What the intraday chart tests share: the packed market time, a parent window that keeps the
// notices a chart sends it, and the passive and tick records fed as the decoders feed them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "CUserSetting.h"
#include "ElementArrayData.h"
#include "IntradayChartMath.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "QuoteDisplayTestSupport.h"
#include "platform/Recording.h"

namespace ChartTest {

using IntradayChart::kNoPrice;

// hh:mm:ss as the feed packs it.
inline LONG PackedTime(int h, int m, int s = 0) { return (h << 16) | (m << 8) | s; }

// The lines of a recording that reach below `bottom` (a chart's foot), one description a line.
inline std::string LinesBelow(const Platform::Recording& recording, LONG bottom) {
  std::string below;
  for (const auto& line : recording.lines)
    if (std::max(line.from.y, line.to.y) > bottom)
      below += "from " + std::to_string(line.from.x) + "," + std::to_string(line.from.y) + " to " +
               std::to_string(line.to.x) + "," + std::to_string(line.to.y) + "\n";
  return below;
}

// Lines drawn in palette colour `entry` (at `width`, or any width for 0).
inline size_t LinesInPalette(const Platform::Recording& recording, uint32_t entry, int width = 0) {
  const COLORREF colour = CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetColor(entry);
  size_t count = 0;
  for (const auto& line : recording.lines)
    if (line.color == colour && (width == 0 || line.width == width)) ++count;
  return count;
}

using DataCtrlTest::NoticeWindow;

class Fixture : public QuoteDisplayTest::Fixture {
 protected:
  // The market's day runs from 9:00 to 13:30 in steps of 15.
  void MarketDay(EMarketType market) {
    auto& profiles = session.Handler().marketProfiles;
    profiles[{market, 1}] = PackedTime(9, 0);
    profiles[{market, 2}] = PackedTime(13, 30);
    profiles[{market, 3}] = 15;
  }
  // An index of `market` with its reference on the passive record and the commodity, before
  // the record arrives, and no limits.
  CVeskCommodity* Index(EMarketType market, const char* symbol) {
    CVeskCommodity* c = session.Add(market, symbol);
    Data<VeskDataGroup::CCommonPassivatePriceVolumeData>(c).RefPrice = 1700000;
    c->SetProperty(eCPRefPrice, 1700000);
    c->SetProperty(eCPCeilingPrice, kNoPrice);
    c->SetProperty(eCPFloorPrice, kNoPrice);
    return c;
  }
  // The reference prices and the opening price of a commodity arrive.
  void Passive(CVeskCommodity* commodity, LONG ref, LONG ceiling = kNoPrice, LONG floor = kNoPrice,
               LONG open = kNoPrice) {
    Data<VeskDataGroup::CCommonPassivatePriceVolumeData>(commodity).OpenPrice = open;
    Reference(commodity, ref, ceiling, floor);
  }
  // The reference and limits on the passive record and on the commodity.
  void Reference(CVeskCommodity* c, LONG ref, LONG ceiling = kNoPrice, LONG floor = kNoPrice) {
    auto& passive = Data<VeskDataGroup::CCommonPassivatePriceVolumeData>(c);
    passive.RefPrice = ref;
    passive.CeilingPrice = ceiling;
    passive.FloorPrice = floor;
    c->SetProperty(eCPRefPrice, ref);
    c->SetProperty(eCPCeilingPrice, ceiling);
    c->SetProperty(eCPFloorPrice, floor);
    Arrive(c, VeskDataGroup::eCommonPassivatePriceVolumeData);
  }
  // (packed time, price, volume) ticks, each quoted at its own price.
  void Ticks(CVeskCommodity* c, const std::vector<std::tuple<LONG, LONG, int>>& ticks) {
    WriteTicks(c, ticks, nullptr);
  }
  // The same after the opening element a tick list made before the commodity's reference came
  // starts with: at `open`, unchanged, nothing traded, a price of 0. The day's high and low are
  // the ticks'.
  void TicksAfterZeroOpening(CVeskCommodity* c, LONG open, const std::vector<std::tuple<LONG, LONG, int>>& ticks) {
    WriteTicks(c, ticks, &open);
  }
  void WriteTicks(CVeskCommodity* c, const std::vector<std::tuple<LONG, LONG, int>>& ticks, const LONG* zeroOpening) {
    auto& record = Data<VeskDataGroup::CCommonAskBidPriceVolumeData>(c);
    const size_t first = zeroOpening ? 1 : 0;
    ASSERT_TRUE(record.ReserveElements(static_cast<int32_t>(first + ticks.size()) + 1));
    if (zeroOpening) {
      record.Element[0] = VeskDataGroup::CCommonAskBidPriceVolumeData::SElement();
      record.Element[0].Time = *zeroOpening;
      record.Element[0].TradePrice = 0;
      record.Element[0].PriceStatus = 3;
    }
    int64_t total = 0;
    PriceRange range;
    for (size_t i = 0; i < ticks.size(); ++i) {
      auto& e = record.Element[first + i];
      e = VeskDataGroup::CCommonAskBidPriceVolumeData::SElement();
      e.Time = std::get<0>(ticks[i]);
      e.TradePrice = e.BidPrice = e.AskPrice = std::get<1>(ticks[i]);
      e.TickVolume = std::get<2>(ticks[i]);
      total += e.TickVolume;
      e.TradeVolume = total;
      range.Take(e.TradePrice);
    }
    Publish(c, record, first + ticks.size(), range, VeskDataGroup::eCommonAskBidPriceVolumeData);
  }
  // The highest and lowest price taken (kNoPrice before the first).
  struct PriceRange {
    LONG high = kNoPrice, low = kNoPrice;
    void Take(LONG price) {
      if (high == kNoPrice || price > high) high = price;
      if (low == kNoPrice || price < low) low = price;
    }
  };
  // A history record of `size` elements filled, with the day's range, arrives.
  template <class Record>
  void Publish(CVeskCommodity* c, Record& record, size_t size, const PriceRange& range,
               VeskDataGroup::EDataGroupType group) {
    record.Size = static_cast<int32_t>(size);
    record.HighPrice = range.high;
    record.LowPrice = range.low;
    record.SetTimeStamp();
    Arrive(c, group);
  }
};

// A chart test over the given markets' days with a parent window of its own: made after the user
// settings are put back to their start, destroyed before they are put back again.
template <class Parent>
class ParentFixture : public Fixture {
 protected:
  ParentFixture() = default;
  template <typename... Args>
  explicit ParentFixture(std::initializer_list<EMarketType> days, Args&&... parentArgs)
      : parent(std::forward<Args>(parentArgs)...), m_days(days) {}
  void SetUp() override {
    Fixture::SetUp();
    VeskConfig::CUserSetting::Instance().ResetToStart();
    for (EMarketType market : m_days) MarketDay(market);
    ASSERT_TRUE(parent.Make());
  }
  void TearDown() override {
    parent.DestroyWindow();
    VeskConfig::CUserSetting::Instance().ResetToStart();
    Fixture::TearDown();
  }
  // An international commodity trading from `open` to `close` in its own time, `offset` minutes
  // behind Taiwan.
  CVeskCommodity* International(const char* symbol, LONG open, LONG close, int offset) {
    CVeskCommodity* commodity = session.Add(eMarketINT, symbol);
    auto& profiles = session.Handler().intProfiles;
    profiles[{commodity->GetCommodityID(), 1}] = open;
    profiles[{commodity->GetCommodityID(), 2}] = close;
    profiles[{commodity->GetCommodityID(), 3}] = offset;
    return commodity;
  }
  Parent parent;

 private:
  std::vector<EMarketType> m_days{eMarketTSE};
};

// The same with a parent that keeps the given notices.
template <typename Param>
class NoticeParentFixture : public ParentFixture<NoticeWindow<Param>> {
 protected:
  NoticeParentFixture(const char* name, int width, int height, std::initializer_list<UINT> kept,
                      std::initializer_list<EMarketType> days = {eMarketTSE})
      : ParentFixture<NoticeWindow<Param>>(days, name, width, height, kept) {}
};

// `Base` with one chart of its own, made in Base's parent window before each test (between the
// two hooks) and destroyed before Base's own end.
template <class Base, class Chart>
class WithChart : public Base {
 protected:
  WithChart(const CRect& place, UINT id) : m_place(place), m_id(id) {}
  void SetUp() override {
    Base::SetUp();
    BeforeChart();
    chart = std::make_unique<Chart>();
    ASSERT_TRUE(chart->Create(WS_CHILD | WS_VISIBLE, m_place, &this->parent, m_id));
    AfterChart();
  }
  void TearDown() override {
    chart.reset();
    Base::TearDown();
  }
  virtual void BeforeChart() {}
  virtual void AfterChart() {}
  std::unique_ptr<Chart> chart;

 private:
  CRect m_place;
  UINT m_id;
};

}  // namespace ChartTest
