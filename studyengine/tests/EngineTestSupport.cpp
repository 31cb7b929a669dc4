#include "EngineTestSupport.h"

#include <cstring>
#include <ctime>

#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "HistoryRecords.h"

std::vector<_StTa> DailyBars(int year, int month, int day, int count, int32_t firstClose) {
  std::vector<_StTa> bars;
  _StTa bar = MakeDay(year, month, day, firstClose);
  for (int k = 0; k < count; ++k) {
    const int32_t c = firstClose + k;
    bar.open = c - 1;
    bar.high = c + 2;
    bar.low = c - 3;
    bar.close = c;
    bars.push_back(bar);
    HistoryRecord::StepRecordDate(bar, 1);
  }
  return bars;
}

std::vector<_StTa> MinuteBars(int year, int month, int day, int hour, int minute, int count, int minutes) {
  std::vector<_StTa> bars;
  _StTa bar = MakeBar(year, month, day, hour, minute, 100, 100, 100, 100);
  for (int k = 0; k < count; ++k) {
    bars.push_back(bar);
    int total = bar.hour * 60 + bar.minute + minutes;
    if (total >= 24 * 60) {
      total -= 24 * 60;
      HistoryRecord::StepRecordDate(bar, 1);
    }
    bar.hour = static_cast<uint8_t>(total / 60);
    bar.minute = static_cast<uint8_t>(total % 60);
  }
  return bars;
}

void EngineTest::SetUp() {
  VeskTest::TempDirTest::SetUp();
  VeskTest::WriteFile(PathIn("App/etc/.keep"), "");
  ASSERT_TRUE(VeskConfig::SetPublicDir(PathIn("App").c_str()));
  ASSERT_TRUE(VeskConfig::SetPrivateMAC("001122AABBCC"));
  ASSERT_TRUE(VeskConfig::SetPrivateLoginID("U1"));
  ASSERT_TRUE(VeskConfig::SetPrivateConfigType(VeskConfig::CONFIG_PATH_PUBLIC, "", FALSE));
  const char* tz = std::getenv("TZ");
  m_hadTz = tz != nullptr;
  if (tz) m_oldTz = tz;
  UseTimeZone("Asia/Taipei");
  // The program loads the palette's colours at start-up.
  CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->Initialize();
  session.Start();
  stock = session.Add(eMarketTSE, "2330")->GetCommodityID();
  index = session.Add(eMarketTSEI, "TSEA")->GetCommodityID();
  surface = Platform::CreateWindowSurface(1200, 800);
  owner = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7a68));
  Platform::ResetRecording(owner);
  hdc = Platform::CreateSurfaceDC(surface, owner, POINT{0, 0}, RECT{0, 0, 1200, 800});
  ASSERT_NE(hdc, nullptr);
  dc.Attach(hdc);
  taFont.CreateFont(17, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "新細明體");
}

void EngineTest::TearDown() {
  dc.Detach();
  Platform::DeleteSurfaceDC(hdc);
  session.Stop();
  if (m_hadTz)
    setenv("TZ", m_oldTz.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
  VeskTest::TempDirTest::TearDown();
}

void EngineTest::UseTimeZone(const char* zone) {
  setenv("TZ", zone, 1);
  tzset();
}

std::string EngineTest::WriteParameterFile(const std::string& name, const std::string& text) {
  char path[260] = {0};
  EXPECT_NE(VeskConfig::GetPrivateConfigFilePath(name.c_str(), path, sizeof(path)), 0u);
  VeskTest::WriteFile(path, text);
  return name;
}

void EngineTest::SetUpPane(CTAIndicatorBaseClass& pane, EIndicatorType type, const CRect& rect,
                           OrderType::ETAMode mode, const std::string& parameterFile) {
  pane.SetTAMode(mode);
  pane.SetIndicatorType(type);
  pane.SetConfigFieldPath(parameterFile.c_str());
  pane.Initialize();
  pane.SetTAFont(17, &taFont, &taFont);
  pane.SetRectSize(rect);
  pane.SetTimeRegion(OrderType::ETR_TAIWAN);
  pane.ResetParameter();
}

std::vector<_StTa> ClosingBars(const std::vector<int32_t>& closes) {
  return BarsByDay(MakeDay(2024, 1, 1, 0), closes,
                   [](_StTa& bar, int32_t c) { bar.open = bar.high = bar.low = bar.close = c; });
}

void EngineTest::ShowRecords(CTAIndicatorBaseClass& pane, EIndicatorType type, const std::vector<_StTa>& bars,
                             const char* fileName, const std::string& text, long first, long last, long dot,
                             const CRect& rect, int leftInfo, OrderType::ETAMode mode) {
  pane.SetEnableAppearLeftKBarInfo(leftInfo);
  SetUpPane(pane, type, rect, mode, text.empty() ? "" : WriteParameterFile(fileName, text));
  pane.SetUserWishPerPageNum(static_cast<int>(last - first + 1));
  pane.ResetParameter();
  Deliver(pane, bars, StdDay, dot);
  pane.SetDataRange(first, last);
}

void EngineTest::Deliver(CTAIndicatorBaseClass& pane, const std::vector<_StTa>& bars, EStdHistory period, long dot) {
  TestBarStore store(stock, bars);
  pane.SetHistoryData(&store, period);
  pane.SetPriceDot(dot);
  pane.ReCalcParameter();
}

std::vector<std::string> EngineTest::Texts() const {
  std::vector<std::string> out;
  for (const auto& t : Recorded().texts) out.push_back(t.text);
  return out;
}

int EngineTest::Signs(bool rising) const {
  const COLORREF c = Palette()->GetColor(rising ? 4 : 8);
  int n = 0;
  for (const auto& r : Recorded().rects) n += r.color == c && r.rect.right - r.rect.left == 4;
  return n;
}

namespace {

std::string ReferenceFolder() { return VeskTest::FixturePath("ta_reference"); }

}  // namespace

bool TaReferenceInstalled() {
  return !VeskTest::ReadFile(ReferenceFolder() + "/node_modules/talib-web/lib/talib.wasm").empty();
}

std::vector<_StTa> ReferenceBars(const std::string& folder) {
  const std::string file = folder + "/bars.bin";
  EXPECT_EQ(VeskTest::RunTool({"python3", ReferenceFolder() + "/gen_bars.py", file}), 0);
  const std::string bytes = VeskTest::ReadFile(file);
  std::vector<_StTa> bars(bytes.size() / sizeof(_StTa));
  if (!bars.empty()) std::memcpy(bars.data(), bytes.data(), bars.size() * sizeof(_StTa));
  return bars;
}

STaLibSeries TaLib(const std::string& folder, const std::string& request) {
  STaLibSeries series;
  std::string json;
  EXPECT_EQ(VeskTest::RunTool({"node", ReferenceFolder() + "/ta_series.js", folder + "/bars.bin", request}, &json), 0)
      << request;
  // {"REQ":{"begin":B,"outputs":[[v,v,...],[...]]}}
  const size_t b = json.find("\"begin\":");
  if (b == std::string::npos) return series;
  series.begin = std::atoi(json.c_str() + b + 8);
  size_t at = json.find("\"outputs\":[", b);
  if (at == std::string::npos) return series;
  at += 11;
  while (at < json.size() && json[at] == '[') {
    std::vector<double> values;
    ++at;
    while (at < json.size() && json[at] != ']') {
      char* end = nullptr;
      values.push_back(std::strtod(json.c_str() + at, &end));
      at = static_cast<size_t>(end - json.c_str());
      if (json[at] == ',') ++at;
    }
    series.outputs.push_back(values);
    at += 1;
    if (at < json.size() && json[at] == ',') ++at;
  }
  return series;
}
