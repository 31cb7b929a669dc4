// The smart stock selection panel 3_7_1 in a frame of the program over the quote-server peer:
// typed by its quick code with the invest-report switch on, it asks the adviser list under the
// invest account, registers the first strategy and lists the stocks of the peer's answer; a tab
// switch registers the next strategy, and an answer the peer pushes for the strategy left is not
// shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixMainFrame.h"
#include "KorvixAppTestSupport.h"
#include "KorvixPeerFrameFixture.h"
#include "CKorvix5PVData.h"
#include "CVeskCommodity.h"
#include "CommodityReferenceHelper.h"
#include "KorvixSmartSelectionPanel.h"
#include "PanelCommandTable.h"
#include "VeskDataInterface.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"
#include "TextFitCapture.h"

namespace {

class SmartSelectionPanelInProgram : public KorvixTest::PeerFrameFixture {
 protected:
  void SetUp() override {
    KorvixTest::PeerFrameFixture::SetUp();
    if (HasFatalFailure()) return;
    auto& settings = VeskConfig::CGlobalSetting::Instance();
    settings.EnableInvestReport(TRUE);
    settings.SetInvestAcc("9801234");
    settings.SetBrokerInvestDQ({});
    settings.SetInvestGroupIndex(1);
    settings.SetInvestTabIndex(0);
    KorvixTest::RetakeQuickCodes(*frame);
  }
  void TearDown() override {
    auto& settings = VeskConfig::CGlobalSetting::Instance();
    settings.EnableInvestReport(FALSE);
    settings.SetBrokerInvestDQ({});
    PanelCommandTable::Instance().RebuildQuickCodes();
    KorvixTest::PeerFrameFixture::TearDown();
  }
  // 10371 opened over a strategy answer listing `symbols` (comma-separated), its focus on the
  // first of them; null (a failure recorded) where it does not come to that.
  CKorvix_3_7_1_Panel* OpenOver(const std::string& symbols) {
    const std::string first = symbols.substr(0, symbols.find(','));
    if (Control("invest-strategy 1 1 1 " + symbols + " 外資連續買超三日").at(0) != "ok" || !Type("10371")) {
      ADD_FAILURE() << "10371 not opened";
      return nullptr;
    }
    auto* panel = dynamic_cast<CKorvix_3_7_1_Panel*>(Shown());
    if (!panel || !Platform::PumpUntil([&] { return panel->GetFocusCommodity() == Id(first.c_str()); }, 60000)) {
      ADD_FAILURE() << "10371 not focused on " << first << ": panel " << std::hex << ShownPanelId();
      return nullptr;
    }
    return panel;
  }
  bool Requested(const std::string& line) {
    const std::vector<std::string> lines = Control("requests");
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

TEST_F(SmartSelectionPanelInProgram, ListsTheAnswerOfTheRegisteredStrategyFromThePeer) {
  ASSERT_EQ(Control("invest-advisers 4.3.1:顧問一,4.3.2:顧問二").at(0), "ok");
  ASSERT_EQ(Control("invest-strategy 1 1 1 1101,1102,0000X,1103 外資連續買超三日").at(0), "ok");
  ASSERT_EQ(Control("invest-strategy 1 1 2 1104 外資連買").at(0), "ok");

  ASSERT_TRUE(Type("10371"));
  auto* panel = dynamic_cast<CKorvix_3_7_1_Panel*>(Shown());
  ASSERT_NE(panel, nullptr) << std::hex << ShownPanelId();
  const std::vector<UINT> first = {Id("1101"), Id("1102"), Id("1103")};
  ASSERT_TRUE(Platform::PumpUntil([&] { return panel->GetReport().GetShownList() == first; }, 60000))
      << panel->GetReport().GetShownList().size();
  EXPECT_EQ(panel->GetResultCount(), 3);
  EXPECT_EQ(panel->GetFocusCommodity(), Id("1101"));
  EXPECT_TRUE(Requested("sendQUERY:54*2*9801234"));
  EXPECT_TRUE(Requested("sendQUERY:54*1*1*1*1*9801234"));
  // The adviser list replaced page 4 and is cached for the next panel.
  ASSERT_TRUE(Platform::PumpUntil([&] { return panel->GetPage(4).size() == 2; }, 60000));
  EXPECT_EQ(panel->GetPage(4).at(1).Name, CString("顧問二"));
  EXPECT_EQ(VeskConfig::CGlobalSetting::Instance().GetBrokerInvestDQ().size(), 2u);

  // The next tab: its own answer; then one pushed for the strategy left is not shown.
  ASSERT_EQ(panel->OnTabSelect(1, 0), 1);
  const std::vector<UINT> second = {Id("1104")};
  ASSERT_TRUE(Platform::PumpUntil([&] { return panel->GetReport().GetShownList() == second; }, 60000));
  ASSERT_EQ(Control("invest-push 1 1 1").at(0), "ok");
  ASSERT_EQ(Control("invest-strategy 1 1 2 1104,1102 外資連買").at(0), "ok");
  ASSERT_EQ(Control("invest-push 1 1 2").at(0), "ok");
  const std::vector<UINT> pushed = {Id("1104"), Id("1102")};
  // Both frames come on one connection in order: the earlier one was dropped.
  ASSERT_TRUE(Platform::PumpUntil([&] { return panel->GetReport().GetShownList() == pushed; }, 60000))
      << panel->GetReport().GetShownList().size();
  EXPECT_EQ(panel->GetResultCount(), 2);
}

// The focus stock's five levels beside the chart, as painted: every level's figures on rows of
// their own (six lines of the usual line size left them about six pixels a row, texts over texts).
class SmartSelectionOverThePlayedDay : public SmartSelectionPanelInProgram {
 protected:
  bool lateStart = false;
  void SetUp() override {
    PlayDaySeven();
    if (lateStart) extraPeerArgs[3] = "13:20:00";
    // the market scripts/run plays: stocks of whole references among its hundreds
    extraMarketArgs.insert(extraMarketArgs.end(), {"--scale", "medium"});
    SmartSelectionPanelInProgram::SetUp();
  }
};

TEST_F(SmartSelectionOverThePlayedDay, TheFocusStocksFiveLevelsAreWrittenOnRowsOfTheirOwn) {
  CKorvix_3_7_1_Panel* panel = OpenOver("1101,1102");
  ASSERT_NE(panel, nullptr);
  const HWND levels = panel->GetFiveLevel().GetFiveLevel().GetSafeHwnd();
  // the levels' texts: the header row's totals lie above them
  const auto levelTexts = [&] {
    std::vector<Platform::RecordedText> texts;
    for (const Platform::RecordedText& text : Platform::GetRecording(levels).texts)
      if (text.bounds.top >= 24 && !text.text.empty()) texts.push_back(text);
    return texts;
  };
  const auto prices = [](const std::vector<Platform::RecordedText>& texts) {
    return std::count_if(texts.begin(), texts.end(),
                         [](const Platform::RecordedText& text) { return text.text.find('.') != std::string::npos; });
  };
  // the day's book drawn, then all of it: five prices and five volumes a side
  ASSERT_TRUE(Platform::PumpUntil([&] { return prices(levelTexts()) >= 8; }, 60000)) << levelTexts().size();
  Platform::PumpUntilIdle();
  const std::vector<Platform::RecordedText> texts = levelTexts();
  EXPECT_GE(texts.size(), 20u) << "levels drawn";
  EXPECT_GE(prices(texts), 10) << "level prices drawn";
  CRect client;
  ::GetClientRect(levels, &client);
  for (size_t a = 0; a < texts.size(); ++a) {
    EXPECT_LE(texts[a].bounds.bottom, client.bottom) << texts[a].text;
    for (size_t b = a + 1; b < texts.size(); ++b) {
      CRect overlap;
      EXPECT_FALSE(overlap.IntersectRect(&texts[a].bounds, &texts[b].bounds))
          << "\"" << texts[a].text << "\" " << texts[a].bounds.top << "-" << texts[a].bounds.bottom << " over \""
          << texts[b].text << "\" " << texts[b].bounds.top << "-" << texts[b].bounds.bottom;
    }
  }
}

// The focus stock's chart beside the levels writes its price scale whole inside its window (the
// ceiling and floor lost their leading digits at the left edge).
TEST_F(SmartSelectionOverThePlayedDay, TheFocusStocksChartWritesItsPricesWhole) {
  // a stock whose reference is a whole price ("55.00"), its scale's prices written with decimals
  std::string symbol;
  ASSERT_TRUE(Platform::PumpUntil([&] { return Id("1101") != 0xFFFFFFFFu; }, 60000));
  for (int n = 1101; n < 2000 && symbol.empty(); ++n) {
    const CVeskCommodity* c = VeskDataLib::QueryCommodity(Id(std::to_string(n).c_str()));
    if (!c || c->GetDot() != 2) continue;
    const LONG reference = CommodityHelper::GetRefPrice(c);
    if (reference >= 1000 && reference < 100000 && reference % 100 == 0) symbol = std::to_string(n);
  }
  ASSERT_FALSE(symbol.empty()) << "no stock of a whole reference in the day";
  CKorvix_3_7_1_Panel* panel = OpenOver(symbol + ",1102");
  ASSERT_NE(panel, nullptr);
  const HWND chart = panel->GetSmallChart().GetChart().GetSafeHwnd();
  const auto prices = [&] {
    std::vector<Platform::RecordedText> texts;
    for (const Platform::RecordedText& text : Platform::GetRecording(chart).texts)
      if (text.text.find('.') != std::string::npos) texts.push_back(text);
    return texts;
  };
  // the scale's ceiling, reference and floor (a margin too narrow for them drew none, or cut them)
  ASSERT_TRUE(Platform::PumpUntil([&] { return prices().size() >= 3; }, 60000)) << symbol << ": the scale not drawn";
  Platform::PumpUntilIdle();
  CRect client;
  ::GetClientRect(chart, &client);
  for (const Platform::RecordedText& text : prices()) {
    EXPECT_GE(text.bounds.left, client.left) << symbol << " " << text.text << " from " << text.bounds.left;
    EXPECT_LE(text.bounds.right, client.right) << symbol << " " << text.text << " to " << text.bounds.right;
  }
}

// Late in the medium day (the values of its big stocks at their widest), the smart selection's
// report writes every figure whole: the text-fit log has no line for it.
class SmartSelectionLateInTheDay : public SmartSelectionOverThePlayedDay {
 protected:
  void SetUp() override {
    m_fitLog.emplace(PathIn("text-fit.log"));
    lateStart = true;
    Platform::SetScreenSize(1280, 800);
    SmartSelectionOverThePlayedDay::SetUp();
    if (HasFatalFailure()) return;
    frame->MoveWindow(0, 0, 1280, 800);
    Platform::PumpUntilIdle();
  }
  void TearDown() override {
    m_fitLog.reset();
    SmartSelectionOverThePlayedDay::TearDown();
    Platform::SetScreenSize(1920, 1080);
  }
  // The log's lines for windows of the given classes (the first six, indented) and their count.
  size_t CutLines(std::initializer_list<const char*> classes, std::string& shown) const {
    const std::string lines = m_fitLog->Lines();
    size_t count = 0;
    for (const char* name : classes)
      for (const std::string& line : TestSupport::TextFitLinesOf(lines, name))
        if (count++ < 6) shown += "\n  " + line;
    return count;
  }
  std::optional<TestSupport::TextFitLogFile> m_fitLog;
};

TEST_F(SmartSelectionLateInTheDay, TheReportWritesEveryFigureWhole) {
  // twenty of the day's stocks, the first page of the report
  ASSERT_TRUE(Platform::PumpUntil([&] { return Id("1101") != 0xFFFFFFFFu; }, 60000));
  m_fitLog->Clear();
  CKorvix_3_7_1_Panel* panel = OpenOver(
      "1101,1102,1103,1104,1105,1106,1107,1108,1109,1110,1111,1112,1113,1114,1115,1116,1117,1118,1119,1120");
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(Platform::PumpUntil([&] { return panel->GetReport().GetShownList().size() >= 10; }, 60000));
  // the rows drawn with their traded values ("12,345.67")
  const HWND report = panel->GetReport().GetSafeHwnd();
  const auto values = [&] {
    size_t n = 0;
    for (const Platform::RecordedText& text : Platform::GetRecording(report).texts)
      n += text.text.size() >= 8 && text.text.find(',') != std::string::npos && text.text.find('.') != std::string::npos;
    return n;
  };
  EXPECT_TRUE(Platform::PumpUntil([&] { return values() >= 10; }, 60000)) << values();
  Platform::PumpUntilIdle();
  std::string lines;
  EXPECT_EQ(CutLines({"CKorvixQuotaReport"}, lines), 0u) << "texts of the report cut:" << lines;
}

// The report's limits stand apart: each ceiling ("+ 588.88", always with its sign) is followed on
// its row by its floor ("- 481.81") with the cells' margins between them (2 pixels at the right of
// a cell, 3 and 2 at the left of the next), not with the margins given up to figures wider than
// their columns.
TEST_F(SmartSelectionLateInTheDay, TheCeilingAndFloorPricesStandApart) {
  ASSERT_TRUE(Platform::PumpUntil([&] { return Id("1101") != 0xFFFFFFFFu; }, 60000));
  CKorvix_3_7_1_Panel* panel = OpenOver("1101,1102,1103,1104,1105,1106,1107,1108,1109,1110");
  ASSERT_NE(panel, nullptr);
  const HWND report = panel->GetReport().GetSafeHwnd();
  const auto signedFigure = [](const Platform::RecordedText& text, const char* sign) {
    return text.text.size() > 2 && text.text.rfind(sign, 0) == 0 && std::isdigit(static_cast<unsigned char>(text.text[2]));
  };
  // each ceiling with the text after it on its row, where that is a floor
  const auto pairs = [&] {
    const std::vector<Platform::RecordedText> texts = Platform::GetRecording(report).texts;
    std::vector<std::pair<Platform::RecordedText, Platform::RecordedText>> found;
    for (const Platform::RecordedText& ceiling : texts) {
      if (!signedFigure(ceiling, "+ ")) continue;
      const Platform::RecordedText* next = nullptr;
      for (const Platform::RecordedText& text : texts)
        if (text.bounds.top == ceiling.bounds.top && text.bounds.left >= ceiling.bounds.right &&
            (!next || text.bounds.left < next->bounds.left))
          next = &text;
      if (next && signedFigure(*next, "- ")) found.emplace_back(ceiling, *next);
    }
    return found;
  };
  ASSERT_TRUE(Platform::PumpUntil([&] { return pairs().size() >= 10; }, 60000)) << pairs().size();
  // the rows the day's next trades draw again, in the report's settled columns
  Platform::PumpUntilIdle();
  Platform::ResetRecording(report);
  ASSERT_TRUE(Platform::PumpUntil([&] { return pairs().size() >= 3; }, 60000)) << pairs().size();
  for (const auto& [ceiling, floor] : pairs())
    EXPECT_GE(floor.bounds.left - ceiling.bounds.right, 7) << ceiling.text << " and " << floor.text;
}

// The focus stock's chart titles it with its symbol and name, whole and inside the chart's window
// on both screens (the title's face was taller than its box, and the box began above the window).
struct SmartSelectionScreen {
  int width, height;
};

class SmartSelectionChartTitle : public SmartSelectionLateInTheDay,
                                 public ::testing::WithParamInterface<SmartSelectionScreen> {
 protected:
  void SetUp() override {
    SmartSelectionLateInTheDay::SetUp();
    if (HasFatalFailure()) return;
    Platform::SetScreenSize(GetParam().width, GetParam().height);
    frame->MoveWindow(0, 0, GetParam().width, GetParam().height);
    Platform::PumpUntilIdle();
  }
};

TEST_P(SmartSelectionChartTitle, IsWholeInsideTheChartWindow) {
  // the stock of the longest name among the day's first, for the widest title
  ASSERT_TRUE(Platform::PumpUntil([&] { return Id("1101") != 0xFFFFFFFFu; }, 60000));
  std::string symbol;
  size_t longest = 0;
  for (int n = 1101; n < 1200; ++n) {
    const CVeskCommodity* c = VeskDataLib::QueryCommodity(Id(std::to_string(n).c_str()));
    if (!c || std::string(c->GetName()).size() <= longest) continue;
    longest = std::string(c->GetName()).size();
    symbol = std::to_string(n);
  }
  ASSERT_FALSE(symbol.empty());
  m_fitLog->Clear();
  CKorvix_3_7_1_Panel* panel = OpenOver(symbol + ",1102");
  ASSERT_NE(panel, nullptr);
  const HWND chart = panel->GetSmallChart().GetChart().GetSafeHwnd();
  const std::string title = "( " + symbol + " )";
  const auto titles = [&] {
    std::vector<Platform::RecordedText> texts;
    for (const Platform::RecordedText& text : Platform::GetRecording(chart).texts)
      if (text.text.rfind(title, 0) == 0) texts.push_back(text);
    return texts;
  };
  ASSERT_TRUE(Platform::PumpUntil([&] { return !titles().empty(); }, 60000)) << title << " not drawn";
  Platform::PumpUntilIdle();
  CRect client;
  ::GetClientRect(chart, &client);
  for (const Platform::RecordedText& text : titles()) {
    EXPECT_TRUE(text.bounds.left >= client.left && text.bounds.top >= client.top && text.bounds.right <= client.right &&
                text.bounds.bottom <= client.bottom)
        << text.text << " at " << text.bounds.left << "," << text.bounds.top << "," << text.bounds.right << ","
        << text.bounds.bottom << " in " << client.Width() << "x" << client.Height();
  }
  // the small chart has no run-time class of its own: the log names its base's
  std::string lines;
  EXPECT_EQ(CutLines({"CVeskPriceVolumeChart", "CKorvixPVSmallCtrl"}, lines), 0u)
      << "texts of the small chart cut:" << lines;
}

INSTANTIATE_TEST_SUITE_P(Screens, SmartSelectionChartTitle,
                         ::testing::Values(SmartSelectionScreen{1280, 800}, SmartSelectionScreen{1024, 768}),
                         [](const ::testing::TestParamInfo<SmartSelectionScreen>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
