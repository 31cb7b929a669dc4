// The shipped parameter defaults: every pane drawn over the simulated market's bars with a period
// file copied from the installation's default file shows lines that carry something (none all
// zero or empty) and differ from one another.
#include <functional>
#include <memory>
#include <sstream>

#include "CTAIndicator_AR.h"
#include "CTAIndicator_BBand.h"
#include "CTAIndicator_BIAS.h"
#include "CTAIndicator_BullBear.h"
#include "CTAIndicator_CCI.h"
#include "CTAIndicator_CloseLine.h"
#include "CTAIndicator_DMI.h"
#include "CTAIndicator_DualLineDivergence.h"
#include "CTAIndicator_KD.h"
#include "CTAIndicator_KLine.h"
#include "CTAIndicator_MACD.h"
#include "CTAIndicator_Momentum.h"
#include "CTAIndicator_PMAO.h"
#include "CTAIndicator_PSY.h"
#include "CTAIndicator_RSI.h"
#include "CTAIndicator_SAR.h"
#include "CTAIndicator_TLINE.h"
#include "CTAIndicator_VR.h"
#include "CTAIndicator_Volume.h"
#include "CTAIndicator_VolumeFlow.h"
#include "EngineTestSupport.h"

namespace {

// A line as numbers, the slots without a value left out.
using Line = std::vector<double>;
using Lines = std::map<std::string, Line>;

template <class Values>
Line ToLine(const Values& values) {
  Line line;
  for (auto v : values) {
    if constexpr (std::is_integral_v<decltype(v)>) {
      if (v == TAValue::kNoValue || v == TAValue::kRangeSkip) continue;
    } else {
      if (std::isnan(static_cast<double>(v))) continue;
    }
    line.push_back(static_cast<double>(v));
  }
  return line;
}

template <class Map>
void AddAll(Lines& lines, const Map& map, const std::string& prefix = "") {
  for (const auto& [key, values] : map) {
    std::ostringstream name;
    name << prefix << key;
    lines[name.str()] = ToLine(values);
  }
}

struct SPaneRow {
  const char* section;
  EIndicatorType type;
  std::function<std::unique_ptr<CTAIndicatorBaseClass>()> make;
  std::function<Lines(CTAIndicatorBaseClass&)> lines;
};

template <class Pane>
SPaneRow Row(const char* section, EIndicatorType type, std::function<Lines(Pane&)> lines) {
  return {section, type, [] { return std::make_unique<Pane>(); },
          [lines](CTAIndicatorBaseClass& pane) { return lines(dynamic_cast<Pane&>(pane)); }};
}

// A pane whose lines are the map that `get` answers (GetSeries when not given).
template <class Pane, class Get>
SPaneRow MapRow(const char* section, EIndicatorType type, Get get) {
  return Row<Pane>(section, type, [get](Pane& p) {
    Lines l;
    AddAll(l, (p.*get)());
    return l;
  });
}
template <class Pane>
SPaneRow MapRow(const char* section, EIndicatorType type) {
  return MapRow<Pane>(section, type, &Pane::GetSeries);
}

class ShippedDefaultsTest : public EngineTest {};

TEST_F(ShippedDefaultsTest, EveryPaneShowsDistinctLinesThatCarrySomething) {
  const std::string defaults = VeskTest::ReadFile(VeskTest::SourceDir() + "/resources/etc/VeskTaConfigDefault.ini");
  ASSERT_FALSE(defaults.empty());
  // The window copies the default file into each period file of a new user.
  const std::string periodFile = WriteParameterFile("TaConfig/VeskTaConfig_day.ini", defaults);
  const std::vector<_StTa> bars = ReferenceBars(PathIn(""));
  ASSERT_GE(bars.size(), 300u);

  const std::vector<SPaneRow> rows = {
      Row<CTAIndicator_KLine>("K", IT_KLINE,
                              [](CTAIndicator_KLine& p) {
                                Lines l;
                                AddAll(l, p.GetAverageValues(), "MA");
                                AddAll(l, p.GetBandValues(), "band");
                                return l;
                              }),
      MapRow<CTAIndicator_Volume>("VOL", IT_VOLUME),
      MapRow<CTAIndicator_KD>("KD", IT_KD),
      MapRow<CTAIndicator_RSI>("RSI", IT_RSI),
      MapRow<CTAIndicator_MACD>("MACD", IT_MACD),
      MapRow<CTAIndicator_BIAS>("BIAS", IT_BIAS),
      MapRow<CTAIndicator_AR>("AR", IT_AR),
      Row<CTAIndicator_ARMAR>("ARMAR", IT_ARMAR,
                              [](CTAIndicator_ARMAR& p) {
                                Lines l;
                                l["AR"] = ToLine(p.GetAR());
                                AddAll(l, p.GetAverages(), "MAR");
                                return l;
                              }),
      MapRow<CTAIndicator_VR>("VR", IT_VR),
      MapRow<CTAIndicator_ARBR>("ARBR", IT_ARBR),
      MapRow<CTAIndicator_Momentum>("MTM", IT_MOMENTUM),
      Row<CTAIndicator_MTM1>("MTM1", IT_MTM1,
                             [](CTAIndicator_MTM1& p) {
                               return Lines{{"MTM", ToLine(p.GetMomentum())}, {"Avg", ToLine(p.GetAverage())}};
                             }),
      MapRow<CTAIndicator_PSY>("PSY", IT_PSY),
      MapRow<CTAIndicator_OBV>("OBV", IT_OBV),
      MapRow<CTAIndicator_DMI>("DMI", IT_DMI),
      MapRow<CTAIndicator_WMSR>("WMS", IT_WMSR),
      Row<CTAIndicator_BullBear>("M3", IT_BULLBEAR,
                                 [](CTAIndicator_BullBear& p) {
                                   Lines l;
                                   AddAll(l, p.GetSeries());
                                   l["diff"] = ToLine(p.GetDiff());
                                   return l;
                                 }),
      MapRow<CTAIndicator_DualLineDivergence>("DBLINE", IT_DUALLINE_DIVERGENCE),
      Row<CTAIndicator_SAR>("SAR", IT_SAR,
                            [](CTAIndicator_SAR& p) { return Lines{{"SAR", ToLine(p.GetSARValues())}}; }),
      MapRow<CTAIndicator_ADX>("ADX", IT_ADX),
      MapRow<CTAIndicator_CCI>("CCI", IT_CCI),
      MapRow<CTAIndicator_AvgTR>("ATR", IT_AVGTR),
      Row<CTAIndicator_MFI>("MFI", IT_MFI, [](CTAIndicator_MFI& p) { return Lines{{"MFI", ToLine(p.GetSeries())}}; }),
      MapRow<CTAIndicator_PMAO>("PMAO", IT_PMAO),
      MapRow<CTAIndicator_TLINE>("TLINE", IT_TRACKLINE, &CTAIndicator_TLINE::GetLines),
      MapRow<CTAIndicator_BBand>("BOLL", IT_BBAND, &CTAIndicator_BBand::GetBands),
      Row<CTAIndicator_CloseLine>("CloseLine", IT_CLOSELINE,
                                  [](CTAIndicator_CloseLine& p) {
                                    Lines l;
                                    AddAll(l, p.GetLines());
                                    AddAll(l, p.GetAverages(), "MA");
                                    return l;
                                  }),
  };
  for (const SPaneRow& row : rows) {
    SCOPED_TRACE(row.section);
    std::unique_ptr<CTAIndicatorBaseClass> pane = row.make();
    pane->SetEnableAppearLeftKBarInfo(0);
    SetUpPane(*pane, row.type, CRect(0, 0, 900, 300), OrderType::ETA_MODE_MAIN, periodFile);
    Deliver(*pane, bars, StdDay);
    // The last page, as the window shows the newest bars.
    const long last = static_cast<long>(bars.size()) - 1;
    pane->SetDataRange(std::max(0L, last - pane->GetPerPageNum() + 1), last);
    const Lines lines = row.lines(*pane);
    ASSERT_FALSE(lines.empty());
    for (auto a = lines.begin(); a != lines.end(); ++a) {
      bool carries = false;
      for (double v : a->second) carries = carries || v != 0;
      EXPECT_TRUE(carries) << a->first << " is empty or all zero";
      for (auto b = std::next(a); b != lines.end(); ++b)
        EXPECT_NE(a->second, b->second) << a->first << " and " << b->first << " are one line";
    }
  }
}

}  // namespace
