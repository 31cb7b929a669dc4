// The one-series statistic panes: one value per page slot from the day's statistic record (and,
// for the price-and-statistic kinds, the price bar of the same index), drawn as a line or as bars,
// with one text item. The members differ only in constants, so each is a row of one table (value
// rule, drawing, colours, range, label, value text, draw order) run by one body; the named
// classes only pick their row. UI thread; owned by the window.
#pragma once

#include "CTAPriceStatIndicatorBase.h"
#include "CTAStatIndicatorBase.h"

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

class CTAStatSeriesPane : public CTAStatIndicatorBase {
 public:
  explicit CTAStatSeriesPane(EIndicatorType type);
  ~CTAStatSeriesPane() override;

  int Initialize() override;
  int IsCalcResultEmpty() override { return m_body.m_deqData.empty() ? 1 : 0; }
  void DrawIndicator(CDC* dc) override { m_body.Draw(*this, dc); }
  void DrawQueryHLine(CDC* dc) override;
  void DrawPriceData(CDC* dc) override;
  void CalcRangerLimit() override { m_body.CalcRange(*this); }
  void Calculate() override { m_body.Calculate(*this, m_vecStatData, nullptr); }
  void ClearDataContainer() override;
  void LoadParameter() override { m_body.LoadColours(); }

  const TAValueSeries& GetSeries() const { return m_body.m_deqData; }
  const std::vector<COLORREF>& GetColours() const { return m_body.m_vecColor; }
  int GetIndexMode() const { return m_body.m_bIndexMode; }

 private:
  CTAStatSeriesBody m_body;
};

class CTAPriceStatSeriesPane : public CTAPriceStatIndicatorBase {
 public:
  explicit CTAPriceStatSeriesPane(EIndicatorType type);
  ~CTAPriceStatSeriesPane() override;

  int Initialize() override;
  int IsCalcResultEmpty() override { return m_body.m_deqData.empty() ? 1 : 0; }
  void DrawIndicator(CDC* dc) override { m_body.Draw(*this, dc); }
  void CalcRangerLimit() override { m_body.CalcRange(*this); }
  void Calculate() override { m_body.Calculate(*this, m_vecStatData, &m_vecPriceData); }
  void ClearDataContainer() override;
  void LoadParameter() override { m_body.LoadColours(); }

  const TAValueSeries& GetSeries() const { return m_body.m_deqData; }
  const std::vector<COLORREF>& GetColours() const { return m_body.m_vecColor; }

 private:
  CTAStatSeriesBody m_body;
};

#define VESK_STAT_SERIES_PANE(Name, Base, Type) \
  class Name : public Base {                    \
   public:                                      \
    Name() : Base(Type) {}                      \
  };
VESK_STAT_SERIES_PANE(CTAIndicator_MarginIncrease, CTAStatSeriesPane, IT_MARGIN_INCREASE)
VESK_STAT_SERIES_PANE(CTAIndicator_ShortIncrease, CTAStatSeriesPane, IT_SHORT_INCREASE)
VESK_STAT_SERIES_PANE(CTAIndicator_MarginShortBalance, CTAStatSeriesPane, IT_MARGIN_SHORT_BALANCE)
VESK_STAT_SERIES_PANE(CTAIndicator_MarginShortRatio, CTAStatSeriesPane, IT_MARGIN_SHORT_RATIO)
VESK_STAT_SERIES_PANE(CTAIndicator_ShortMarginRatio, CTAStatSeriesPane, IT_SHORT_MARGIN_RATIO)
VESK_STAT_SERIES_PANE(CTAIndicator_MarginNet, CTAStatSeriesPane, IT_MARGIN_NET)
VESK_STAT_SERIES_PANE(CTAIndicator_ShortNet, CTAStatSeriesPane, IT_SHORT_NET)
VESK_STAT_SERIES_PANE(CTAIndicator_MarketMarginAmount, CTAStatSeriesPane, IT_MARKET_MARGIN_AMOUNT)
VESK_STAT_SERIES_PANE(CTAIndicator_MarginUsage, CTAStatSeriesPane, IT_MARGIN_USAGE)
VESK_STAT_SERIES_PANE(CTAIndicator_ShortUsage, CTAStatSeriesPane, IT_SHORT_USAGE)
VESK_STAT_SERIES_PANE(CTAIndicator_MarketMarginMaintenance, CTAStatSeriesPane, IT_MARKET_MARGIN_MAINTENANCE)
VESK_STAT_SERIES_PANE(CTAIndicator_TrustNetBuy, CTAStatSeriesPane, IT_TRUST_NETBUY)
VESK_STAT_SERIES_PANE(CTAIndicator_DealerNetBuy, CTAStatSeriesPane, IT_DEALER_NETBUY)
VESK_STAT_SERIES_PANE(CTAIndicator_MainForce, CTAStatSeriesPane, IT_MAIN_FORCE)
VESK_STAT_SERIES_PANE(CTAIndicator_MarginVolumeRatio, CTAPriceStatSeriesPane, IT_MARGIN_VOLUME_RATIO)
VESK_STAT_SERIES_PANE(CTAIndicator_ShortVolumeRatio, CTAPriceStatSeriesPane, IT_SHORT_VOLUME_RATIO)
VESK_STAT_SERIES_PANE(CTAIndicator_BullRate, CTAPriceStatSeriesPane, IT_BULL_RATE)
VESK_STAT_SERIES_PANE(CTAIndicator_BearRate, CTAPriceStatSeriesPane, IT_BEAR_RATE)
VESK_STAT_SERIES_PANE(CTAIndicator_DayTradeVolume, CTAPriceStatSeriesPane, IT_DAYTRADE_VOLUME)
VESK_STAT_SERIES_PANE(CTAIndicator_DayTradeRate, CTAPriceStatSeriesPane, IT_DAYTRADE_RATE)
#undef VESK_STAT_SERIES_PANE
