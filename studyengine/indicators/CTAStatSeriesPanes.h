// The one-series statistic panes: one value per page slot from the day's statistic record (and,
// for the price-and-statistic kinds, the price bar of the same index), drawn as a line or as bars,
// with one text item. The members differ only in constants, so each is a row of one table (value
// rule, drawing, colours, range, label, value text, draw order) run by one body; the named
// classes only pick their row. UI thread; owned by the window.
#pragma once

#include "CTAPriceStatIndicatorBase.h"
#include "CTAStatIndicatorBase.h"
#include "TAPaneRow.h"

// What the value rule of a slot sees.
struct STAStatSlot {
  long index;
  const _MarSt* stat;    // null: no record
  const _MarSt* before;  // the record before, or null
  const _StTa* bar;      // the price bar (price-and-statistic kinds), or null
  int indexMode;         // the commodity is a Taiwan index (types that switch on it)
};

struct STAStatSeriesRow {
  enum EChart { LINE, ZERO_BARS, ZERO_BARS_NO_ZERO, CHANGE_BARS };
  enum ERange { MIN_MAX, SYMMETRIC };
  enum ELabelColour { LABEL_LINE, LABEL_TEXT, LABEL_BY_SIGN };
  enum EValueColour { VALUE_LINE, VALUE_BY_SIGN, VALUE_BY_CHANGE };
  enum EText { TEXT_INT, TEXT_COMMA, TEXT_HUNDREDTHS, TEXT_INDEX_OR_LOTS };
  enum EOrder { AXIS_LAST, AXIS_BEFORE_TEXTS };

  EIndicatorType type;
  const char* caption;
  bool priceAndStatistic;
  long decimals;
  int32_t (*value)(const STAStatSlot& slot);  // the no-value mark for none
  bool fullPageOnly;                          // empty unless E >= S + P - 1
  bool switchesOnIndex;                       // asks the commodity's market at each calculation
  EChart chart;
  unsigned colours[3];  // layout colours: the line, or rising, falling (and unchanged)
  ERange range;
  const char* label;
  ELabelColour labelColour;
  EValueColour valueColour;
  EText text;
  EOrder order;
};

namespace TAStatSeriesRows {
const STAStatSeriesRow* Find(EIndicatorType type);
}

// The body both bases run: the series, the colours of the row and the index switch.
class CTAStatSeriesBody {
 public:
  explicit CTAStatSeriesBody(EIndicatorType type);

  const STAStatSeriesRow& Row() const { return *m_pRow; }
  void LoadColours();
  void Calculate(CTAIndicatorBaseClass& pane, const std::vector<_MarSt>& stats, const std::vector<_StTa>* bars);
  void CalcRange(CTAIndicatorBaseClass& pane);
  void Draw(CTAIndicatorBaseClass& pane, CDC* dc);

  TAValueSeries m_deqData;
  std::vector<COLORREF> m_vecColor;
  int m_bIndexMode = 0;

 private:
  const STAStatSeriesRow* m_pRow;
};

// A pane of one row over either base: the body does the work, the base supplies the records.
template <class Base>
class TAStatSeriesPaneOn : public Base {
 public:
  int Initialize() override { return this->InitializePane(m_body.Row().caption); }
  int IsCalcResultEmpty() override { return m_body.m_deqData.empty() ? 1 : 0; }
  void DrawIndicator(CDC* dc) override { m_body.Draw(*this, dc); }
  void CalcRangerLimit() override { m_body.CalcRange(*this); }
  void ClearDataContainer() override {
    m_body.m_deqData.clear();
    Base::ClearDataContainer();
  }
  void LoadParameter() override { m_body.LoadColours(); }

  const TAValueSeries& GetSeries() const { return m_body.m_deqData; }
  const std::vector<COLORREF>& GetColours() const { return m_body.m_vecColor; }

 protected:
  explicit TAStatSeriesPaneOn(EIndicatorType type) : m_body(type) { this->m_nValueDot = m_body.Row().decimals; }

  CTAStatSeriesBody m_body;
};

class CTAStatSeriesPane : public TAStatSeriesPaneOn<CTAStatIndicatorBase> {
 public:
  explicit CTAStatSeriesPane(EIndicatorType type) : TAStatSeriesPaneOn(type) {}

  int Initialize() override;
  void DrawQueryHLine(CDC* dc) override;
  void DrawPriceData(CDC* dc) override;
  void Calculate() override { m_body.Calculate(*this, m_vecStatData, nullptr); }

  int GetIndexMode() const { return m_body.m_bIndexMode; }
};

class CTAPriceStatSeriesPane : public TAStatSeriesPaneOn<CTAPriceStatIndicatorBase> {
 public:
  explicit CTAPriceStatSeriesPane(EIndicatorType type) : TAStatSeriesPaneOn(type) {}

  void Calculate() override { m_body.Calculate(*this, m_vecStatData, &m_vecPriceData); }
};

using CTAIndicator_MarginIncrease = TAPaneRow<CTAStatSeriesPane, IT_MARGIN_INCREASE>;
using CTAIndicator_ShortIncrease = TAPaneRow<CTAStatSeriesPane, IT_SHORT_INCREASE>;
using CTAIndicator_MarginShortBalance = TAPaneRow<CTAStatSeriesPane, IT_MARGIN_SHORT_BALANCE>;
using CTAIndicator_MarginShortRatio = TAPaneRow<CTAStatSeriesPane, IT_MARGIN_SHORT_RATIO>;
using CTAIndicator_ShortMarginRatio = TAPaneRow<CTAStatSeriesPane, IT_SHORT_MARGIN_RATIO>;
using CTAIndicator_MarginNet = TAPaneRow<CTAStatSeriesPane, IT_MARGIN_NET>;
using CTAIndicator_ShortNet = TAPaneRow<CTAStatSeriesPane, IT_SHORT_NET>;
using CTAIndicator_MarketMarginAmount = TAPaneRow<CTAStatSeriesPane, IT_MARKET_MARGIN_AMOUNT>;
using CTAIndicator_MarginUsage = TAPaneRow<CTAStatSeriesPane, IT_MARGIN_USAGE>;
using CTAIndicator_ShortUsage = TAPaneRow<CTAStatSeriesPane, IT_SHORT_USAGE>;
using CTAIndicator_MarketMarginMaintenance = TAPaneRow<CTAStatSeriesPane, IT_MARKET_MARGIN_MAINTENANCE>;
using CTAIndicator_TrustNetBuy = TAPaneRow<CTAStatSeriesPane, IT_TRUST_NETBUY>;
using CTAIndicator_DealerNetBuy = TAPaneRow<CTAStatSeriesPane, IT_DEALER_NETBUY>;
using CTAIndicator_MainForce = TAPaneRow<CTAStatSeriesPane, IT_MAIN_FORCE>;
using CTAIndicator_MarginVolumeRatio = TAPaneRow<CTAPriceStatSeriesPane, IT_MARGIN_VOLUME_RATIO>;
using CTAIndicator_ShortVolumeRatio = TAPaneRow<CTAPriceStatSeriesPane, IT_SHORT_VOLUME_RATIO>;
using CTAIndicator_BullRate = TAPaneRow<CTAPriceStatSeriesPane, IT_BULL_RATE>;
using CTAIndicator_BearRate = TAPaneRow<CTAPriceStatSeriesPane, IT_BEAR_RATE>;
using CTAIndicator_DayTradeVolume = TAPaneRow<CTAPriceStatSeriesPane, IT_DAYTRADE_VOLUME>;
using CTAIndicator_DayTradeRate = TAPaneRow<CTAPriceStatSeriesPane, IT_DAYTRADE_RATE>;
