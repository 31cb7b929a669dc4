// A page of each family of the panel catalogue in the table below opened in a frame of the
// program over the quote-server peer playing the day, on a screen of 1280 x 800 and on the small
// screen of 1024 x 768: every text the page draws is whole, as the text-fit log sees it (its box,
// the clip and the window's edge); the same for the information strip with headlines and an alert
// in its boxes, for the order-report box and the stock order record after the report login, for
// Alt+H's search box, for the pages of a tick list once it holds a page and more of ticks, and for
// the stock news page with a headline more than its list shows whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <limits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <optional>
#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CGlobalSettingLoader.h"
#include "CCommandDialog.h"
#include "CKorvixOTRAutoNotifyAM.h"
#include "CKorvixOTRBank.h"
#include "CKorvixOTRCOMM.h"
#include "CKorvixOTRDM.h"
#include "CKorvixOTRDisplay.h"
#include "CKorvixOTRSimpleWSR.h"
#include "CKorvixOTRWarnStockReport.h"
#include "CTradingFutureHandler.h"
#include "TradingMessages.h"
#include "CKorvix_11_3_1_Panel.h"
#include "CKorvix_11_9_1_Panel.h"
#include "CKorvix_11_9_4_Panel.h"
#include "CKorvixMarketPVCtrl.h"
#include "KorvixMarketIndexTrendPanel.h"
#include "ConfigPaths.h"
#include "OrderRecordLogs.h"
#include "LocalPythonServer.h"
#include "OTRTestLines.h"
#include "TestSupport.h"
#include "CKorvixBaseView.h"
#include "CKorvixChipPanel.h"
#include "CKorvixChipReport.h"
#include "PanelConstantTables.h"
#include "CKorvixExtraInfo.h"
#include "CKorvixFontHolder.h"
#include "CKorvixGroupQuotationPanel.h"
#include "CBaseHistoryDataSource.h"
#include "CHistoryDataMgr.h"
#include "HistoryMessages.h"
#include "KorvixOTRMessages.h"
#include "CKorvixMainFrame.h"
#include "CKorvixMenuBar.h"
#include "CKorvixNewsStockPanel.h"
#include "CKorvixQuotaReport.h"
#include "CKorvixRankPanelBase.h"
#include "CKorvixStockAlarmDisplay.h"
#include "CMessageData.h"
#include "CVeskMsgRepository.h"
#include "CVeskMultiPageNews.h"
#include "CVeskUIObjectSingletonPool.h"
#include "VeskDataHolder.h"
#include "VeskDataMsgHandler.h"
#include "CommodityReferenceHelper.h"
#include "VeskDataInterface.h"
#include "KorvixAppTestSupport.h"
#include "KorvixPeerFrameFixture.h"
#include "TextFitCapture.h"
#include "PanelCatalogue.h"
#include "PanelCommandTable.h"
#include "platform/Gdi.h"
#include "platform/MessageBox.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/TextFitLog.h"
#include "platform/WindowApi.h"
#include "platform/WindowSurface.h"

namespace {

struct FitScreen {
  int width, height;
  const char* dayStart = nullptr;  // the second of the day the peer plays from, where a case gives it
};

// Whether a text shows a figure of at least `digits` digits.
bool HasDigits(const std::string& text, int digits) {
  int count = 0;
  for (char c : text) count += c >= '0' && c <= '9';
  return count >= digits;
}
// A rate of five whole digits and four decimals ("15541.0000").
bool FiveDigitRate(const std::string& text) {
  const size_t dot = text.find('.');
  return dot != std::string::npos && text.size() == dot + 5 && HasDigits(text.substr(0, dot), 5);
}

// A figure of four whole digits and two decimals ("1387.97"), as a broker's average.
bool FourDigitPrice(const std::string& text) {
  const size_t dot = text.find('.');
  return dot == 4 && text.size() == 7 && HasDigits(text, 6);
}

// A volume of four digits or more with its thousands comma ("5,423"), the widest figure the
// stock options' rows carry once their prices stand near their underlying.
bool CommaVolume(const std::string& text) {
  const size_t comma = text.find(',');
  return comma != std::string::npos && comma > 0 && text.size() == comma + 4 && HasDigits(text, 4);
}

// The families held to fitting, each by one page's quick code; where a page once cut a text of
// the played day, what it must show of that kind for the check to mean something.
struct FitFamily {
  const char* code;
  const char* family;
  bool (*shows)(const std::string&) = nullptr;
  const char* what = "";
};
// The families whose every text fits.
const FitFamily kFitFamilies[] = {
    {"10301", "3_1"},
    {"10801", "8_1"},
    {"10411", "4_1"},
    {"10412", "4_1_2"},
    {"10481", "4_8"},
    {"10821", "8_2"},
    {"10511", "5_1"},
    {"11041", "10_4"},
    {"10611", "6_1"},
    {"10621", "6_2"},
    {"10622", "6_2_2", CommaVolume, "an option's volume of four digits"},
    {"10361", "3_6"},
    {"11218", "12_5"},
    {"10101", "1_1"},
    {"10201", "2_1"},
    {"10531", "5_3_1"},
    {"11011", "10_1_1"},
    {"11001", "10_0_1", FiveDigitRate, "a rate of five whole digits"},
    {"11042", "10_4_2"},
    {"10491", "4_9"},
    {"10742", "7_4_2"},
    {"10743", "7_4_3"},
    {"10176", "1_3"},
    {"11032", "10_3"},
};

// The quote report below the window, if any.
CKorvixQuotaReport* QuoteReportBelow(HWND window) {
  for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (auto* report = dynamic_cast<CKorvixQuotaReport*>(CWnd::FromHandlePermanent(child))) return report;
    if (CKorvixQuotaReport* below = QuoteReportBelow(child)) return below;
  }
  return nullptr;
}

// Whether the window or one below it has drawn a text since its recording was last reset.
bool DrewText(HWND window) {
  if (!Platform::GetRecording(window).texts.empty()) return true;
  for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    if (DrewText(child)) return true;
  return false;
}

// Whether the window or one below it shows (as last painted) a text that `shows` accepts.
bool ShowsText(HWND window, bool (*shows)(const std::string&)) {
  for (const Platform::RecordedText& text : Platform::GetRecording(window).texts)
    if (shows(text.text)) return true;
  for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    if (ShowsText(child, shows)) return true;
  return false;
}

// The quote header (the spot strip) below the window, if any.
const CWnd* SpotHeaderBelow(HWND window) {
  const CWnd* wnd = CWnd::FromHandlePermanent(window);
  if (wnd && wnd->GetRuntimeClass() && std::string(wnd->GetRuntimeClass()->m_lpszClassName) == "CKorvixSpotCommodityInfo")
    return wnd;
  for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    if (const CWnd* below = SpotHeaderBelow(child)) return below;
  return nullptr;
}

void ResetRecordings(HWND window) {
  Platform::ResetRecording(window);
  for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    ResetRecordings(child);
}

struct TickListPage {
  const char* code;
  const char* page;
  const char* symbol;      // the commodity the page opens on
  const char* tickPrefix;  // the peer's tick command for it: server market and system number
};
const TickListPage kTickListPages[] = {{"10701", "7_1_1", "1101", "tick 32 1"}};
// More ticks than a page of the list holds.
constexpr int kTicksPushed = 60;

const char* const kTickListClasses[] = {"CVeskTimePriceReport", "CVeskTimePriceReportPlus", "CKorvixSmallTPReport",
                                        "CVeskINTTimePriceReport"};

// Whether a tick list below the window holds a page and more of ticks.
bool ListDrewTicks(HWND window) {
  if (CWnd* wnd = CWnd::FromHandlePermanent(window); wnd && wnd->GetRuntimeClass()) {
    const std::string runtime = wnd->GetRuntimeClass()->m_lpszClassName;
    for (const char* listClass : kTickListClasses)
      if (runtime == listClass && ::SendMessage(window, LVM_GETITEMCOUNT, 0, 0) >= kTicksPushed) return true;
  }
  for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    if (ListDrewTicks(child)) return true;
  return false;
}
// The classes of the windows below `window`, for a failure's message.
void ListClasses(HWND window, std::string& out) {
  if (CWnd* wnd = CWnd::FromHandlePermanent(window); wnd && wnd->GetRuntimeClass())
    out += std::string(" ") + wnd->GetRuntimeClass()->m_lpszClassName;
  for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    ListClasses(child, out);
}

// The report client made and pointed at the report host for the life of the object, with the
// report pages on; gone again with it.
struct ReportLogin {
  explicit ReportLogin(int port) {
    VeskConfig::CGlobalSetting::Instance().EnableOTRPage(TRUE);
    VeskConfig::CGlobalSettingLoader::SetOrderReportHost("127.0.0.1", static_cast<unsigned>(port));
    CKorvixOTRAutoNotifyAM::CreateInstance();
    CKorvixOTRCOMM::CreateInstance();
    CKorvixOTRBank::CreateInstance();
  }
  ~ReportLogin() {
    CKorvixOTRBank::DestroyInstance();
    CKorvixOTRCOMM::DestroyInstance();
    CKorvixOTRAutoNotifyAM::DestroyInstance();
    VeskConfig::CGlobalSettingLoader::SetOrderReportHost("", 0);
    VeskConfig::CGlobalSetting::Instance().EnableOTRPage(FALSE);
  }
};

// The futures order handler made and pointed at the futures order host for the life of the
// object, with the introducing broker its queries name; all as it was again after.
struct FuturesOrderHost {
  explicit FuturesOrderHost(int port) : ibid(VeskConfig::CGlobalSetting::Instance().GetIBID()) {
    VeskConfig::CGlobalSetting::Instance().SetIBID("F02");
    VeskConfig::CGlobalSettingLoader::SetFutureOrderHost("127.0.0.1", static_cast<unsigned>(port));
    created = CTradingFutureHandler::CreateInstance() == 1;
  }
  ~FuturesOrderHost() {
    CTradingFutureHandler::DestroyInstance();
    VeskConfig::CGlobalSettingLoader::SetFutureOrderHost("", 0);
    VeskConfig::CGlobalSetting::Instance().SetIBID(ibid);
  }
  CString ibid;
  bool created = false;
};

class TextFitInProgram : public KorvixTest::PeerFrameFixture, public ::testing::WithParamInterface<FitScreen> {
 protected:
  void SetUp() override {
    Platform::SetScreenSize(GetParam().width, GetParam().height);
    PlayDaySeven(true);
    extraPeerArgs[3] = GetParam().dayStart ? GetParam().dayStart : m_dayStart;
    extraPeerArgs[5] = m_daySpeed;
    ASSERT_NO_FATAL_FAILURE(PeerFrameFixture::SetUp());
    m_log = PathIn("text-fit.log");
    m_fitLog.emplace(m_log);
    frame->MoveWindow(0, 0, GetParam().width, GetParam().height);
    Platform::PumpUntilIdle();
  }
  void TearDown() override {
    m_fitLog.reset();
    PeerFrameFixture::TearDown();
    Platform::SetScreenSize(1920, 1080);
  }
  // The lines of texts cut; texts meeting are not all mended yet (the status bar's frame, the
  // TA window's scale labels on its frame lines, rows drawn over their grid lines).
  std::vector<std::string> LogLines() const {
    std::ifstream in(m_log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
      if (line.find("\tmeets\t") == std::string::npos) lines.push_back(line);
    return lines;
  }
  // No text-fit line; where there are some, the first eight named after `where`.
  void ExpectNoCutTexts(const std::vector<std::string>& lines, const std::string& where = "") const {
    std::string shown;
    for (size_t i = 0; i < lines.size() && i < 8; ++i) shown += "\n  " + lines[i];
    EXPECT_TRUE(lines.empty()) << where << GetParam().width << "x" << GetParam().height << ": " << lines.size()
                               << " texts do not fit" << shown;
  }
  // The page opened by its quick code, as it comes with the data the peer sends it, writes no line.
  void ExpectPageFits(const FitFamily& family) {
    std::ofstream(m_log, std::ios::trunc).close();
    ResetRecordings(frame->GetSafeHwnd());
    ASSERT_TRUE(Type(family.code)) << family.family;
    ASSERT_NE(Shown(), nullptr) << family.family;
    const HWND page = Shown()->GetSafeHwnd();
    EXPECT_TRUE(Platform::PumpUntil([&] { return DrewText(page); })) << family.family;
    if (family.shows) {
      EXPECT_TRUE(Platform::PumpUntil([&] { return ShowsText(page, family.shows); }, 60000))
          << family.family << " shows no " << family.what;
    }
    Platform::PumpUntilIdle();
    ExpectNoCutTexts(LogLines(), family.family + std::string(" at "));
  }
  // The report login at the host, the warning account of the host's reply taken (none: only the login).
  void LogInAtTheReportHost(const char* warnAccount) {
    ASSERT_TRUE(Platform::PumpUntil([] { return KorvixOTR::GetOTRDM()->IsSocketConnected() != 0; }));
    KorvixOTR::GetOTRComm()->logIn("9A95", "1", "123456", "LOGINPW1");
    ASSERT_TRUE(Platform::PumpUntil([&] {
      return KorvixOTR::GetOTRDM()->IsLogin() != 0 &&
             (warnAccount == nullptr || KorvixOTR::GetOTRAM()->isAutoNotifyAccount('S', warnAccount));
    }));
  }
  // The lower area shown with the ticker box of that caption in the strip's second slot.
  template <class Box>
  void ShowTheTickerBox(const char* caption, CKorvixExtraInfo*& strip, Box*& box, COTRSimpleNoticeList*& list) {
    ASSERT_TRUE(Type("10101"));
    if (!frame->IsLowerAreaShown()) frame->SendMessage(CKorvixMainFrame::kLowerAreaMessage, 0, 0);
    ASSERT_TRUE(frame->IsLowerAreaShown());
    strip = frame->GetExtraInfo();
    ASSERT_NE(strip, nullptr);
    int kind = 0;
    while (kind < CKorvixExtraInfo::GetSlotBoxKindCount() &&
           std::string(CKorvixExtraInfo::GetSlotBoxKindText(kind)) != caption)
      ++kind;
    ASSERT_TRUE(strip->SetSlotBoxKind(1, kind));
    box = dynamic_cast<Box*>(strip->GetSlotBox(1));
    ASSERT_NE(box, nullptr);
    list = box->GetList();
    ASSERT_NE(list, nullptr);
  }
  // The same with the order-report box.
  void ShowTheReportBox(CKorvixExtraInfo*& strip, CKorvixOTRDisplay*& box, COTRSimpleNoticeList*& list) {
    ShowTheTickerBox("回報機", strip, box, list);
  }
  std::string m_log;
  std::optional<TestSupport::TextFitLogFile> m_fitLog;
  // The second of day 7 the peer starts playing from (the seconds before it played silently), and
  // the day's seconds it plays a second.
  const char* m_dayStart = "09:30:00";
  const char* m_daySpeed = "60";
};

// The same late in the day, when the day's totals have grown to their widest.
class TextFitLateInProgram : public TextFitInProgram {
 protected:
  TextFitLateInProgram() { m_dayStart = "13:20:00"; }
};

TEST_P(TextFitInProgram, EveryFamilysPageDrawsItsTextsWhereTheyFit) {
  for (const FitFamily& family : kFitFamilies) ExpectPageFits(family);
}

// The index chart of 10411 with its strip filled, the frame narrowed to each width below and
// back: what the chart redraws at the screen's width is whole. A strip cell redrawn alone
// between the resize and the next whole draw (the name after its font is fitted, a new figure)
// took the cells of the narrow strip (加權指數, 156 px wide, in the 62-px cell of a 300-px frame).
TEST_P(TextFitInProgram, TheIndexChartIsWholeAgainAfterTheFrameWasNarrower) {
  ASSERT_TRUE(Type("10411"));
  auto* panel = dynamic_cast<CKorvix_4_1_1_Panel*>(Shown());
  ASSERT_NE(panel, nullptr);
  CKorvixMarketPVCtrl& chart = panel->GetChart();
  ASSERT_TRUE(Platform::PumpUntil([&] { return chart.GetStrip().IsReady() && !chart.GetStrip().GetCell(0, 1).IsEmpty(); }));
  const std::string name = chart.GetStrip().GetCell(0, 1).GetString();
  const int narrower[] = {600, 400, 300};
  for (int width : narrower) {
    frame->MoveWindow(0, 0, width, GetParam().height);
    Platform::PumpUntilIdle();
    std::ofstream(m_log, std::ios::trunc).close();
    Platform::ResetRecording(chart.GetSafeHwnd());
    frame->MoveWindow(0, 0, GetParam().width, GetParam().height);
    // the strip's name drawn again at the screen's width
    EXPECT_TRUE(Platform::PumpUntil([&] { return Platform::GetRecording(chart.GetSafeHwnd()).FindText(name); }))
        << "after " << width;
    Platform::PumpUntilIdle();
    ExpectNoCutTexts(LogLines(), "after " + std::to_string(width) + " px, at ");
  }
}

// 10411's price scale writes its labels left of the chart's frame line, where its left margin
// ends: the last digit of "18066.16" stood on the line.
TEST_P(TextFitInProgram, TheIndexChartsScaleLabelsEndLeftOfItsFrame) {
  ASSERT_TRUE(Type("10411"));
  auto* panel = dynamic_cast<CKorvix_4_1_1_Panel*>(Shown());
  ASSERT_NE(panel, nullptr);
  CKorvixMarketPVCtrl& chart = panel->GetChart();
  // the scale's prices, written as the reference is ("18000.00")
  const auto labels = [&] {
    std::vector<Platform::RecordedText> found;
    for (const Platform::RecordedText& text : Platform::GetBitmapRecording(chart.GetDataLayer()).texts)
      if (text.text.size() >= 7 && text.text.find('.') != std::string::npos && text.text.find(' ') == std::string::npos &&
          std::isdigit(static_cast<unsigned char>(text.text[0])))
        found.push_back(text);
    return found;
  };
  ASSERT_TRUE(Platform::PumpUntil([&] { return labels().size() >= 5; }, 60000)) << labels().size();
  Platform::PumpUntilIdle();
  // the frame's left line: the base layer's vertical line furthest left that spans the price area
  LONG frameX = std::numeric_limits<LONG>::max();
  for (const Platform::RecordedLine& line : Platform::GetBitmapRecording(chart.GetBaseLayer()).lines)
    if (line.from.x == line.to.x && line.from.x > 0 && std::abs(line.to.y - line.from.y) > 100) frameX = std::min(frameX, line.from.x);
  ASSERT_NE(frameX, std::numeric_limits<LONG>::max());
  for (const Platform::RecordedText& label : labels())
    if (label.bounds.left < frameX) { EXPECT_LT(label.bounds.right, frameX) << label.text; }
}

// The first text `window` drew that begins with `start`, if it drew one.
std::optional<Platform::RecordedText> DrawnTextStarting(HWND window, const char* start) {
  for (const Platform::RecordedText& text : Platform::GetRecording(window).texts)
    if (text.text.rfind(start, 0) == 0) return text;
  return std::nullopt;
}

// 10302's title ("《集團股》 01. 宏泰") ends left of the round "▼" button beside it.
TEST_P(TextFitInProgram, TheGroupPagesTitleEndsLeftOfItsDropDownButton) {
  ASSERT_TRUE(Type("10302"));
  auto* panel = dynamic_cast<CKorvixGroupQuotationPanel*>(Shown());
  ASSERT_NE(panel, nullptr);
  const HWND bar = panel->GetInfoBar().GetSafeHwnd();
  const auto title = [&] { return DrawnTextStarting(bar, "《集團股》"); };
  ASSERT_TRUE(Platform::PumpUntil([&] { return title().has_value(); }));
  Platform::PumpUntilIdle();
  const HWND button = ::GetDlgItem(bar, CKorvixGroupQuotationPanel::kDropDownButtonId);
  ASSERT_NE(button, nullptr);
  CRect drawn;
  ::GetWindowRect(button, &drawn);
  ::ScreenToClient(bar, reinterpret_cast<POINT*>(&drawn.left));
  ::ScreenToClient(bar, reinterpret_cast<POINT*>(&drawn.right));
  EXPECT_LT(title()->bounds.right, drawn.left) << title()->text;
}

// The intraday odd-lot page, which an installation switches on.
TEST_P(TextFitInProgram, TheOddLotPageDrawsItsTextsWhereTheyFit) {
  VeskConfig::CGlobalSetting& global = VeskConfig::CGlobalSetting::Instance();
  const BOOL before = global.IsEnableTWODDPanel();
  global.EnableTWODDPanel(TRUE);
  KorvixTest::RetakeQuickCodes(*frame);
  ExpectPageFits({"10140", "1_4"});
  global.EnableTWODDPanel(before);
  PanelCommandTable::Instance().RebuildQuickCodes();
}

// The sub-brokerage trade report, which an installation switches on: its totals strip's captions
// ("買進 : ") whole on the small screen too.
TEST_P(TextFitInProgram, TheSubBrokerageReportDrawsItsTotalsCaptionsWhereTheyFit) {
  VeskConfig::CGlobalSetting& global = VeskConfig::CGlobalSetting::Instance();
  const BOOL before = global.IsEnableHKOTRPage();
  global.EnableHKOTRPage(TRUE);
  KorvixTest::RetakeQuickCodes(*frame);
  ExpectPageFits({"11106", "11_1_7", [](const std::string& text) { return text == "買進 : "; }, "the bought caption"});
  global.EnableHKOTRPage(before);
  PanelCommandTable::Instance().RebuildQuickCodes();
}

// The chip-report pages, which an installation switches on with the after-hours pages; where a
// page once cut a figure of the played day, what it must show of that kind.
const FitFamily kChipReportPages[] = {
    {"10910", "9_1_10", FourDigitPrice, "a broker's average of four whole digits"},
    {"10906", "9_1_6"},
    {"10907", "9_1_7"},
    {"10908", "9_1_8"},
    {"10909", "9_1_9"},
    {"10918", "9_1_11"},
    {"10919", "9_1_12"},
};

// The after-hours switch on and the frame's quick codes taken again for the life of the object.
struct AfterHoursPages {
  explicit AfterHoursPages(CKorvixMainFrame& frame) : before(VeskConfig::CGlobalSetting::Instance().IsEnableAfterHoursWebPanel()) {
    VeskConfig::CGlobalSetting::Instance().EnableAfterHoursWebPanel(TRUE);
    KorvixTest::RetakeQuickCodes(frame);
  }
  ~AfterHoursPages() {
    VeskConfig::CGlobalSetting::Instance().EnableAfterHoursWebPanel(before);
    PanelCommandTable::Instance().RebuildQuickCodes();
  }
  BOOL before;
};

// Each chip-report page with the rows of the day's chip data, on each side it offers: the first
// row's cells drawn, and every figure whole.
TEST_P(TextFitInProgram, TheChipReportPagesDrawTheirRowsWhereTheyFit) {
  AfterHoursPages pages(*frame);
  for (const FitFamily& page : kChipReportPages) {
    std::ofstream(m_log, std::ios::trunc).close();
    ResetRecordings(frame->GetSafeHwnd());
    ASSERT_TRUE(Type(page.code)) << page.family;
    auto* panel = dynamic_cast<CKorvixChipPanel*>(Shown());
    ASSERT_NE(panel, nullptr) << page.family;
    CKorvixChipReport* report = panel->GetReport();
    ASSERT_NE(report, nullptr) << page.family;
    // The first row as the report painted it: each of its texts somewhere in the picture.
    const auto drewFirstRow = [&] {
      if (report->GetRowCount() <= 0) return false;
      const Platform::Recording& drawn = Platform::GetRecording(report->GetSafeHwnd());
      int shown = 0;
      for (int column = 0; column < report->GetColumnCount(); ++column) {
        const CString text = report->GetCellText(0, column);
        if (text.IsEmpty()) continue;
        if (!drawn.FindText(text.GetString())) return false;
        ++shown;
      }
      return shown > 0;
    };
    for (int side = 0;; ++side) {
      const std::string where = page.family + std::string(" side ") + std::to_string(side);
      if (side > 0) {
        std::ofstream(m_log, std::ios::trunc).close();
        ResetRecordings(report->GetSafeHwnd());
        panel->ChooseSide(side);
        if (report->GetCurBuySellType() != side) break;
      }
      // a further side of the built lists may hold no row of the day
      if (side == 0 || report->GetRowCount() > 0) {
        EXPECT_TRUE(Platform::PumpUntil(drewFirstRow, 60000)) << where << ": " << report->GetRowCount() << " rows";
      }
      if (side == 0 && page.shows) {
        EXPECT_TRUE(Platform::PumpUntil([&] { return ShowsText(report->GetSafeHwnd(), page.shows); }, 60000))
            << where << " shows no " << page.what;
      }
      Platform::PumpUntilIdle();
      ExpectNoCutTexts(LogLines(), where + " at ");
    }
  }
}

// 10906's legend ("備註欄位 : O 停止融資 ...") on its information bar stands clear of the market
// buttons and the date box on both screens: shortened where the bar has no room for all of it.
TEST_P(TextFitInProgram, TheMarginPagesLegendStandsClearOfItsButtonsAndDateBox) {
  AfterHoursPages pages(*frame);
  ASSERT_TRUE(Type("10906"));
  auto* panel = dynamic_cast<CKorvixChipPanel*>(Shown());
  ASSERT_NE(panel, nullptr);
  const HWND bar = panel->GetInfoBar().GetSafeHwnd();
  const auto legend = [&] { return DrawnTextStarting(bar, "備註欄位"); };
  ASSERT_TRUE(Platform::PumpUntil([&] { return legend().has_value(); }));
  Platform::PumpUntilIdle();
  const Platform::RecordedText shown = *legend();
  EXPECT_TRUE(shown.text == KorvixPanelTables::kMarginLegend || shown.text.ends_with("...")) << shown.text;
  int children = 0;
  for (HWND child = ::GetWindow(bar, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (!::IsWindowVisible(child)) continue;
    CRect r;
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(nullptr, bar, reinterpret_cast<POINT*>(&r), 2);
    ++children;
    EXPECT_TRUE(shown.bounds.right <= r.left || shown.bounds.left >= r.right)
        << shown.text << " runs under the window at " << r.left << ".." << r.right;
  }
  EXPECT_GE(children, 3) << "the tabs, market buttons and date box";
}

// The information strip under the page, as the frame's lower area shows it, with rows in its
// boxes: the news ticker with the day's headlines, the alert list with a fired alert. Their source
// marks, times and captions are drawn whole.
TEST_P(TextFitInProgram, TheInformationStripDrawsItsTextsWhereTheyFit) {
  EnableRealTimeNews();
  ASSERT_TRUE(Type("10101"));
  Platform::PumpUntilIdle();
  frame->SendMessage(CKorvixMainFrame::kLowerAreaMessage, 0, 0);
  ASSERT_TRUE(frame->IsLowerAreaShown());
  CKorvixExtraInfo* strip = frame->GetExtraInfo();
  ASSERT_NE(strip, nullptr);
  auto* alerts = dynamic_cast<CKorvixStockAlarmDisplay*>(strip->GetSlotBox(0));
  auto* ticker = dynamic_cast<CVeskMultiPageNews*>(strip->GetSlotBox(1));
  ASSERT_NE(alerts, nullptr);
  ASSERT_NE(ticker, nullptr);
  std::ofstream(m_log, std::ios::trunc).close();
  ASSERT_EQ(Control("news-record 901 1,9 盤中快訊：電子類股走強").at(0), "ok");
  ASSERT_EQ(Control("news-record 902 1,9 盤中快訊：航運類股量增").at(0), "ok");
  EXPECT_TRUE(Platform::PumpUntil([&] { return ticker->GetPageRows().size() >= 2; }, 60000))
      << ticker->GetPageRows().size() << " headlines listed";
  CMessageData alert;
  alert.SetTime((10 << 16) | (3 << 8) | 1);
  alert.SetSerialNo(1);
  alert.SetTitle("1,2,256,瞬量大於100,memo,1101        成交600\n瞬量150\n量3000", -1);
  const int key = CVeskDataHolder::Instance()->GetMsgRepository()->AddMessage(1, 4, &alert);
  ASSERT_GE(key, 0);
  CVeskDataHolder::Instance()->GetMsgHandler()->BroadcastMsgIn(1, 4, key);
  EXPECT_TRUE(Platform::PumpUntil([&] { return alerts->GetList().GetItemCount() >= 1; }, 60000));
  EXPECT_TRUE(Platform::PumpUntil([&] { return DrewText(strip->GetSafeHwnd()); }));
  EXPECT_TRUE(RepaintShows(*ticker, "電子類股走強"));
  Platform::PumpUntilIdle();
  std::vector<std::string> lines;
  for (const std::string& line : LogLines())
    if (line.rfind("CKorvix_", 0) != 0 && line.rfind("CKorvixQuotaReport", 0) != 0) lines.push_back(line);
  ExpectNoCutTexts(lines);
}

// The stock news page with one headline more than its list shows whole: the row its bottom edge
// cuts is one the list scrolls to (its bar's page is the rows that stand whole under the header),
// so the log writes no line for it, nor for any other row.
TEST_P(TextFitInProgram, TheStockNewsPageScrollsToTheRowItsBottomEdgeCuts) {
  ASSERT_TRUE(Type("11218"));
  auto* panel = dynamic_cast<CKorvixNewsStockPanel*>(Shown());
  ASSERT_NE(panel, nullptr);
  CKorvixListCtrlFoStockNews& list = panel->GetStockNewsList().GetList();
  const CVeskCommodity* stock = VeskDataLib::QueryCommodity(panel->GetStockCommodity());
  ASSERT_NE(stock, nullptr);
  // The page's subscription answered first, so that what the peer sends next is what the list
  // holds; then one headline, for the height of a row.
  const std::string subscription = std::string("addSUBSCRIBEX:43*") + stock->GetSymbol();
  ASSERT_TRUE(Platform::PumpUntil([&] {
    for (const std::string& line : Control("requests"))
      if (line == subscription) return true;
    return false;
  })) << subscription;
  const std::string sendList = std::string("news-list ") + stock->GetSymbol() + " ";
  ASSERT_EQ(Control(sendList + "20240305").at(0), "ok");
  ASSERT_TRUE(Platform::PumpUntil([&] { return list.GetItemCount() == 1; }, 60000)) << list.GetItemCount() << " rows";
  Platform::PumpUntilIdle();
  CRect client, header, row;
  list.GetClientRect(&client);
  list.GetHeaderCtrl()->GetWindowRect(&header);
  list.GetItemRect(0, &row, LVIR_BOUNDS);
  ASSERT_GT(row.Height(), 0);
  const int whole = (client.Height() - header.Height()) / row.Height();
  ASSERT_GT(whole, 1);
  std::string dates = "20240305";
  for (int i = 1; i <= whole; ++i) dates += ",20240305";
  std::ofstream(m_log, std::ios::trunc).close();
  ResetRecordings(list.GetSafeHwnd());
  ASSERT_EQ(Control(sendList + dates).at(0), "ok");
  // the peer titles its rows N1, N2, ...: the last, cut, row drawn
  const std::string lastTitle = "N" + std::to_string(whole + 1);
  EXPECT_TRUE(Platform::PumpUntil([&] {
    return list.GetItemCount() == whole + 1 &&
           Platform::GetRecording(list.GetSafeHwnd()).FindText(lastTitle) != nullptr;
  }, 60000)) << list.GetItemCount() << " rows";
  Platform::PumpUntilIdle();
  SCROLLINFO bar{sizeof(bar), SIF_ALL, 0, 0, 0, 0, 0};
  list.GetScrollInfo(SB_VERT, &bar);
  EXPECT_EQ(static_cast<int>(bar.nPage), whole) << "the bar's page";
  EXPECT_EQ(list.GetCountPerPage(), whole);
  ExpectNoCutTexts(LogLines(), "11218 with " + std::to_string(whole + 1) + " headlines at ");
}

// The order-report box in the strip's right slot after the report login, with trades of a
// warning account listed: its header's captions and its rows are drawn whole.
TEST_P(TextFitInProgram, TheOrderReportBoxDrawsItsCaptionsAndRowsWhereTheyFit) {
  constexpr const char* kWarnAccount = "654321";
  LocalPythonServer report;
  ASSERT_TRUE(report.StartReportPeer(VeskTest::FixturePath("report_peer/peer.py"), PathIn("report.port")));
  // The host names the warning account in its login reply.
  ASSERT_EQ(report.Control(std::string("warn S019A95   ") + kWarnAccount + "WARNPW    "),
            std::vector<std::string>{"ok"});
  CKorvixExtraInfo* strip = nullptr;
  {
    ReportLogin login(report.Port());
    ASSERT_NO_FATAL_FAILURE(LogInAtTheReportHost(kWarnAccount));
    CKorvixOTRDisplay* box = nullptr;
    COTRSimpleNoticeList* list = nullptr;
    ASSERT_NO_FATAL_FAILURE(ShowTheReportBox(strip, box, list));
    Platform::PumpUntilIdle();
    std::ofstream(m_log, std::ios::trunc).close();
    ResetRecordings(box->GetSafeHwnd());
    const OTRTest::SStockLine trades[] = {
        {.kind = 'T', .orderNo = "A0001", .symbol = "1101", .side = 'B', .price = 45.65, .qty = 12000,
         .account = kWarnAccount},
        {.kind = 'T', .orderNo = "A0002", .symbol = "1102", .side = 'S', .price = 128.5, .qty = 3000,
         .account = kWarnAccount},
        {.kind = 'T', .orderNo = "A0003", .symbol = "1101", .credit = '1', .side = 'B', .price = 45.7,
         .qty = 999000, .account = kWarnAccount},
    };
    for (const OTRTest::SStockLine& trade : trades) {
      const std::string payload = "RS0\r\nRS" + OTRTest::StockLine(trade) + "\r\n";
      std::string hex;
      for (unsigned char c : payload) {
        static const char digits[] = "0123456789abcdef";
        hex += digits[c >> 4];
        hex += digits[c & 15];
      }
      ASSERT_EQ(report.Control("push " + hex), std::vector<std::string>{"ok"});
    }
    EXPECT_TRUE(Platform::PumpUntil([&] { return list->GetShownCount() >= 1; }, 60000))
        << list->GetShownCount() << " notices listed";
    EXPECT_TRUE(RepaintShows(*list, "A0001"));
    EXPECT_TRUE(Platform::PumpUntil([&] { return DrewText(list->GetHeaderCtrl()->GetSafeHwnd()); }));
    Platform::PumpUntilIdle();
    ExpectNoCutTexts(LogLines());
    // The box goes before the client its list is registered with.
    strip->SetSlotBoxKind(1, 1);
    Platform::PumpUntilIdle();
  }
}

// The order-report box after the report login of the README (營業員 9A95, user 123456) at the host
// with the demo account's day, no warning account configured: the host names the demo account in
// its login reply, so the trades of the orders the order hosts report for it (a stock order, a
// futures order, each trading at once) are listed and drawn as they come, as they were not while
// the host named none.
TEST_P(TextFitInProgram, TheOrderReportBoxListsTheDemoAccountsNotices) {
  LocalPythonServer report;
  ASSERT_TRUE(report.StartReportPeer(VeskTest::FixturePath("report_peer/peer.py"), PathIn("report.port"),
                                     {"--demo-account", "123456", "--fill-after", "0.2"}));
  {
    ReportLogin login(report.Port());
    ASSERT_NO_FATAL_FAILURE(LogInAtTheReportHost(nullptr));
    CKorvixExtraInfo* strip = nullptr;
    CKorvixOTRDisplay* box = nullptr;
    COTRSimpleNoticeList* list = nullptr;
    ASSERT_NO_FATAL_FAILURE(ShowTheReportBox(strip, box, list));
    // As the order hosts tell the report host of the orders they took (the account with its check
    // character under the stock broker, and under the futures broker of the demo day's records).
    const char* orders[] = {"order stock 9A95 1234564 A0003 1101 B 1 45.5", "order future F001000 1234561 KAOJ B 2 18000"};
    for (const char* order : orders) {
      SCOPED_TRACE(order);
      const std::vector<std::string> answer = report.Control(order);
      ASSERT_EQ(answer.size(), 1u);
      const std::string number = answer[0];
      ASSERT_FALSE(number.empty());
      // The box may be full of the day's earlier trades already: the new one comes in as its
      // newest row.
      EXPECT_TRUE(Platform::PumpUntil([&] {
        return list->GetShownCount() > 0 && std::string(list->CellText(list->GetShownCount() - 1, 1)) == number &&
               !Platform::GetRecording(list->GetSafeHwnd()).TextsContaining(number).empty();
      }, 60000)) << list->GetShownCount() << " notices listed, " << number << " not drawn";
    }
    // The box goes before the client its list is registered with.
    strip->SetSlotBoxKind(1, 1);
    Platform::PumpUntilIdle();
  }
}

// The stock order record after the report login, with orders of the day's trading log listed: the
// times drawn whole beside the prices.
TEST_P(TextFitInProgram, TheStockOrderRecordDrawsItsOrdersWhereTheyFit) {
  constexpr const char* kWarnAccount = "654321";
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  const std::string dayLog =
      OrderRecordLogs::DayLogPath(VeskConfig::GetPrivateLogDir(), "Trade", OrderRecordLogs::TodayText()).GetString();
  std::filesystem::create_directories(std::filesystem::path(dayLog).parent_path());
  {
    // The lines as the stock order handler writes them: an order, then the host's result.
    std::ofstream out(dayLog, std::ios::trunc);
    const struct {
      const char *time, *symbol, *price, *qty, *orderNo;
      char side;
    } orders[] = {{"093015", "2330", "1085.00", "12", "A0001", 'B'}, {"101502", "1101", "45.65", "999", "A0002", 'S'}};
    for (const auto& o : orders) {
      char line[512];
      std::snprintf(line, sizeof line, "Order ,%s,%s,09:30:15_100,%10s,%10s,%10s,%c,%10s,%c,%c,%c,%10s,%6s,%c,%c",
                    OrderRecordLogs::TodayText().GetString(), o.time, "9A95", "1", "1234567", '0', o.symbol, o.side,
                    '0', '2', o.price, o.qty, '0', 'R');
      out << line << "\r\n";
      std::snprintf(line, sizeof line, "_Result,%s,%s,09:30:16_200(12),%20s,%15s,%8s,%10s,%s",
                    OrderRecordLogs::TodayText().GetString(), o.time, "成功", "127.0.0.1", "00000", o.orderNo,
                    "委託成功");
      out << line << "\r\n";
    }
  }
  LocalPythonServer report;
  ASSERT_TRUE(report.StartReportPeer(VeskTest::FixturePath("report_peer/peer.py"), PathIn("report.port")));
  ASSERT_EQ(report.Control(std::string("warn S019A95   ") + kWarnAccount + "WARNPW    "),
            std::vector<std::string>{"ok"});
  const BOOL stockTrade = settings.IsEnableStockTrade();
  settings.EnableStockTrade(TRUE);
  {
    ReportLogin login(report.Port());
    KorvixTest::RetakeQuickCodes(*frame);
    ASSERT_NO_FATAL_FAILURE(LogInAtTheReportHost(kWarnAccount));
    std::ofstream(m_log, std::ios::trunc).close();
    ASSERT_TRUE(Type("11191"));
    auto* record = dynamic_cast<CKorvix_11_9_1_Panel*>(Shown());
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(Platform::PumpUntil([&] { return record->OrderList().GetShownRows().size() >= 2; }))
        << record->OrderList().GetShownRows().size() << " orders listed";
    EXPECT_TRUE(RepaintShows(record->OrderList(), "10:15:02"));
    Platform::PumpUntilIdle();
    ExpectNoCutTexts(LogLines());
    // The page goes before the client it is registered with.
    Type("10101");
  }
  settings.EnableStockTrade(stockTrade);
  PanelCommandTable::Instance().RebuildQuickCodes();
  std::filesystem::remove(dayLog);
}

// Whether the window or one below it shows (as last painted) a text holding `part`.
bool ShowsTextHolding(HWND window, const std::string& part) {
  for (const Platform::RecordedText& text : Platform::GetRecording(window).texts)
    if (text.text.find(part) != std::string::npos) return true;
  for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    if (ShowsTextHolding(child, part)) return true;
  return false;
}

// The account pages, each by its quick code, with what it must show of the report host's demo
// day (its orders and trades of the account) for the check to mean something.
struct AccountFitPage {
  const char* code;
  const char* shows;               // a text one of its rows holds
  const char* password = nullptr;  // typed after the account where the page asks for it
};
const AccountFitPage kAccountFitPages[] = {
    {"11101", "A0001"},
    {"11122", "A0001"},
    {"11192", "x"},  // the mark in the box of the traded-out order
    {"11102", "F0001"},
    {"11103", "F0002"},
    {"11104", "P0001"},
    {"11105", "P0002"},
    {"11107", "1103"},  // the short holding: the credit rows reach the page
    {"11108", "指數期03"},
    {"11109", "18000"},
    {"11110", "TXO18100E4/17900Q4"},  // the combination, by the host's position key
    {"11193", "F0003"},
    {"11196", "F0001"},
    {"11194", "1,000.25"},  // the statement's equity, asked once the page took the futures account
    // the reservations the futures order host lists for the account
    {"11195", "1,234.5", "PREPW77"},
};

// The futures order this workstation sent for the demo account's first futures order, in today's
// futures order log as the futures order handler writes it (the command's elements under their
// log labels, then the host's result), removed again with the object.
struct DemoFuturesOrderLog {
  DemoFuturesOrderLog() : path(Write()) {}
  ~DemoFuturesOrderLog() { std::filesystem::remove(path); }
  static std::string Write();
  const std::string path;
};
std::string DemoFuturesOrderLog::Write() {
  const std::string dayLog =
      OrderRecordLogs::DayLogPath(VeskConfig::GetPrivateLogDir(), "TradeFuture", OrderRecordLogs::TodayText())
          .GetString();
  std::filesystem::create_directories(std::filesystem::path(dayLog).parent_path());
  const std::string today = OrderRecordLogs::TodayText().GetString();
  std::ofstream out(dayLog, std::ios::trunc);
  out << "Send," << today << ",090102,09:01:02_001,1,K01,O00031 , ,R ,77 ,IP:127.0.0.1 ,下單別:01 ,市場:F ,"
      << "盤別:0 ,單複:1 ,IBNO:F02 ,帳號:1234564 ,委書號: ,買賣:B ,商品1:KAOC4 , ,價格:18030 ,口數:2 ,交易類:0 ,"
      << "價格別:L ,條件:R ,買賣2: ,商品2: , , , , \r\n";
  out << "Result," << today << ",090102,09:01:02_180," << std::string(16, ' ') << "成功," << std::string(6, ' ')
      << "127.0.0.1,F0001  委託成功\r\n";
  return dayLog;
}

// The switches the account pages need on for the life of the object, the quick codes taken again;
// each as it was again after.
struct AccountPageSwitches {
  using Getter = BOOL (VeskConfig::CGlobalSetting::*)() const;
  using Setter = void (VeskConfig::CGlobalSetting::*)(BOOL);
  struct Switch {
    Getter get;
    Setter set;
    BOOL before;
  };
  // `everyPage`: the switches of the installation's other pages on too (the odd lots, the
  // regional markets, the after-hours pages, the news, ...).
  explicit AccountPageSwitches(CKorvixMainFrame& frame, bool everyPage = false) {
    VeskConfig::CGlobalSetting& g = VeskConfig::CGlobalSetting::Instance();
    switches = {{&VeskConfig::CGlobalSetting::IsEnableFOOTRPage, &VeskConfig::CGlobalSetting::EnableFOOTRPage, 0},
                {&VeskConfig::CGlobalSetting::IsEnableTWBALPage, &VeskConfig::CGlobalSetting::EnableTWBALPage, 0},
                {&VeskConfig::CGlobalSetting::IsEnableFutureBALPage, &VeskConfig::CGlobalSetting::EnableFUBALPage, 0},
                {&VeskConfig::CGlobalSetting::IsEnableOPTIONBALPage, &VeskConfig::CGlobalSetting::EnableOPBALPage, 0},
                {&VeskConfig::CGlobalSetting::IsEnableDOPTIONBALPage, &VeskConfig::CGlobalSetting::EnableDOBALPage, 0},
                {&VeskConfig::CGlobalSetting::IsEnableStockTrade, &VeskConfig::CGlobalSetting::EnableStockTrade, 0},
                {&VeskConfig::CGlobalSetting::IsEnableFutureTrade, &VeskConfig::CGlobalSetting::EnableFutureTrade, 0}};
    using G = VeskConfig::CGlobalSetting;
    if (everyPage)
      switches.insert(switches.end(),
                      {{&G::IsEnableTWODDPanel, &G::EnableTWODDPanel, 0},     {&G::IsEnableREGPanel, &G::EnableREGPanel, 0},
                       {&G::IsEnableHKPanel, &G::EnableHKPanel, 0},           {&G::IsEnableSHPanel, &G::EnableSHPanel, 0},
                       {&G::IsEnableSZPanel, &G::EnableSZPanel, 0},           {&G::IsEnableGFTPanel, &G::EnableGFTPanel, 0},
                       {&G::IsEnableTWF2Panel, &G::EnableTWF2Panel, 0},       {&G::IsEnableInvestReport, &G::EnableInvestReport, 0},
                       {&G::IsEnableSmartSelectStock, &G::EnableSmartSelectStock, 0},
                       {&G::IsEnableAfterHoursWebPanel, &G::EnableAfterHoursWebPanel, 0},
                       {&G::IsEnableTWRealNews, &G::EnableTWRealNews, 0},     {&G::IsEnableTWFinanceNews, &G::EnableTWFinanceNews, 0},
                       {&G::IsEnableHKOTRPage, &G::EnableHKOTRPage, 0},       {&G::IsEnableHKBALPage, &G::EnableHKBALPage, 0},
                       {&G::IsEnableFOCombinPage, &G::EnableFOCombinPage, 0}});
    for (Switch& s : switches) {
      s.before = (g.*s.get)();
      (g.*s.set)(TRUE);
    }
    // the futures finance page's own switch
    financeBefore = g.GetOTRFutuPREORDER() != FALSE;
    VeskConfig::CGlobalSettingLoader::SetOTRFutuPREORDER(true);
    KorvixTest::RetakeQuickCodes(frame);
  }
  ~AccountPageSwitches() {
    for (const Switch& s : switches) (VeskConfig::CGlobalSetting::Instance().*s.set)(s.before);
    VeskConfig::CGlobalSettingLoader::SetOTRFutuPREORDER(financeBefore);
    PanelCommandTable::Instance().RebuildQuickCodes();
  }
  std::vector<Switch> switches;
  bool financeBefore = false;
};

// The report host with the demo account's day and the warning account it names, and the futures
// order host with the account's reservations, for the life of the object; each writes its port to
// the file given.
struct AccountDayHosts {
  static constexpr const char* kWarnAccount = "654321";
  // Wrap in ASSERT_NO_FATAL_FAILURE.
  void Start(const std::string& reportPort, const std::string& futuresPort) {
    ASSERT_TRUE(report.StartReportPeer(VeskTest::FixturePath("report_peer/peer.py"), reportPort));
    ASSERT_EQ(report.Control("demo 123456"), std::vector<std::string>{"ok"});
    ASSERT_EQ(report.Control(std::string("warn S019A95   ") + kWarnAccount + "WARNPW    "),
              std::vector<std::string>{"ok"});
    ASSERT_TRUE(futuresHost.StartFutureOrderPeer(VeskTest::FixturePath("order_peer/futures_host.py"),
                                                 futuresPort, {"--script", "reservations"}));
  }
  LocalPythonServer report;
  const DemoFuturesOrderLog futuresLog;
  LocalPythonServer futuresHost;
};

// The account day's hosts started, the futures order handler and the report client made and pointed
// at them, and the account pages' switches on (`everyPage`: every page's), for the life of the
// object; gone again in the opposite order.
struct AccountDay {
  // Wrap in ASSERT_NO_FATAL_FAILURE; the report login is the test's to make.
  void Start(CKorvixMainFrame& frame, const std::string& reportPort, const std::string& futuresPort, bool everyPage) {
    ASSERT_NO_FATAL_FAILURE(hosts.Start(reportPort, futuresPort));
    orderHost.emplace(hosts.futuresHost.Port());
    ASSERT_TRUE(orderHost->created);
    login.emplace(hosts.report.Port());
    pages.emplace(frame, everyPage);
  }
  AccountDayHosts hosts;
  std::optional<FuturesOrderHost> orderHost;
  std::optional<ReportLogin> login;
  std::optional<AccountPageSwitches> pages;
};

// The account typed into the shown account page's input box where the page has not taken it
// already (and the password where it asks for one); whether the page comes to show its rows.
bool ShowsTheAccountsRows(CKorvixBaseView& view, const AccountFitPage& page) {
  if (!ShowsTextHolding(view.GetSafeHwnd(), page.shows)) {
    CString account("123456");
    view.OnInputCommand(&account);
    if (page.password) {
      CString password(page.password);
      view.OnInputCommand(&password);
    }
  }
  const std::string shows = page.shows;
  return Platform::PumpUntil([&] { return ShowsTextHolding(view.GetSafeHwnd(), shows); }, 60000);
}

// Each account page after the report login at a host with the demo account's day: its rows drawn,
// and every text whole.
TEST_P(TextFitInProgram, TheAccountPagesDrawTheirRowsWhereTheyFit) {
  {
    AccountDay day;
    ASSERT_NO_FATAL_FAILURE(day.Start(*frame, PathIn("report.port"), PathIn("futures.port"), false));
    ASSERT_NO_FATAL_FAILURE(LogInAtTheReportHost(AccountDayHosts::kWarnAccount));
    for (const AccountFitPage& page : kAccountFitPages) {
      // The page before gave its accounts up as it closed.
      KorvixOTR::GetOTRComm()->SetCurAcc("123456");
      KorvixOTR::GetOTRComm()->SetCurFutureAcc("123456");
      std::ofstream(m_log, std::ios::trunc).close();
      ResetRecordings(frame->GetSafeHwnd());
      ASSERT_TRUE(Type(page.code)) << page.code;
      ASSERT_NE(Shown(), nullptr) << page.code;
      std::string classes;
      EXPECT_TRUE(ShowsTheAccountsRows(*Shown(), page))
          << page.code << " shows no " << page.shows << " in" << (ListClasses(Shown()->GetSafeHwnd(), classes), classes);
      Platform::PumpUntilIdle();
      ExpectNoCutTexts(LogLines(), page.code + std::string(" at "));
    }
    // The pages go before the client they are registered with.
    Type("10101");
  }
}

// The change page with an order of thousands of lots (its quantities written with a thousands
// comma), part of it cut by a change, as the report host tells them: every quantity whole.
TEST_P(TextFitInProgram, TheChangePageDrawsQuantitiesOfAThousandLotsAndMoreWhole) {
  {
    AccountDay day;
    ASSERT_NO_FATAL_FAILURE(day.Start(*frame, PathIn("report.port"), PathIn("futures.port"), false));
    ASSERT_NO_FATAL_FAILURE(LogInAtTheReportHost(AccountDayHosts::kWarnAccount));
    const std::vector<std::string> number = day.hosts.report.Control("order stock 9A95 123456 A0009 1101 B 2500 55");
    ASSERT_EQ(number.size(), 1u);
    ASSERT_EQ(day.hosts.report.Control("change stock " + number[0] + " 2 1028 0"), std::vector<std::string>{"ok"});
    KorvixOTR::GetOTRComm()->SetCurAcc("123456");
    std::ofstream(m_log, std::ios::trunc).close();
    ResetRecordings(frame->GetSafeHwnd());
    ASSERT_TRUE(Type("11192"));
    ASSERT_NE(Shown(), nullptr);
    // Changed 1,028 of 2,500, 1,472 left.
    EXPECT_TRUE(ShowsTheAccountsRows(*Shown(), AccountFitPage{"11192", "1,472"}));
    EXPECT_TRUE(ShowsTextHolding(Shown()->GetSafeHwnd(), "1,028"));
    EXPECT_TRUE(ShowsTextHolding(Shown()->GetSafeHwnd(), "2,500"));
    Platform::PumpUntilIdle();
    ExpectNoCutTexts(LogLines(), "11192 at ");
    Type("10101");
  }
}

// Every text the window and its children draw, for a failure's message.
std::string DrawnTexts(HWND window) {
  std::string out;
  for (const Platform::RecordedText& text : Platform::GetRecording(window).texts) out += " [" + text.text + "]";
  for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    out += DrawnTexts(child);
  return out;
}

// The report login of the README at the host with the demo account's day, no order taken in the
// session: the host pushes the account's orders and trades of the day so far as the user logs in,
// so the strip's ticker boxes show the newest trades of the day (回報機 the stock trade after the
// futures and option ones, 複委託回報機 the second sub-brokerage trade) and the report ticker page,
// all markets with orders and trades, each market's orders and trades, drawn as they come.
TEST_P(TextFitInProgram, TheTickersShowTheDemoDaysNoticesSoFarBeforeAnOrderOfTheSession) {
  AccountDay day;
  ASSERT_NO_FATAL_FAILURE(day.Start(*frame, PathIn("report.port"), PathIn("futures.port"), true));
  ASSERT_NO_FATAL_FAILURE(LogInAtTheReportHost(AccountDayHosts::kWarnAccount));
  const struct {
    const char* caption;
    const char* newest;  // the order number of the box's newest row
    bool whole;          // every text drawn whole (the sub-brokerage list fits no cell text to its cell)
  } boxes[] = {{"回報機", "A0001", true}, {"複委託回報機", "K0002", false}};
  CKorvixExtraInfo* strip = nullptr;
  for (const auto& b : boxes) {
    SCOPED_TRACE(b.caption);
    COTRTickerBox* box = nullptr;
    COTRSimpleNoticeList* list = nullptr;
    std::ofstream(m_log, std::ios::trunc).close();
    ASSERT_NO_FATAL_FAILURE(ShowTheTickerBox(b.caption, strip, box, list));
    EXPECT_TRUE(Platform::PumpUntil([&] {
      return list->GetShownCount() > 0 && std::string(list->CellText(list->GetShownCount() - 1, 1)) == b.newest &&
             !Platform::GetRecording(list->GetSafeHwnd()).TextsContaining(b.newest).empty();
    }, 30000)) << list->GetShownCount() << " notices listed:" << DrawnTexts(list->GetSafeHwnd());
    Platform::PumpUntilIdle();
    if (b.whole) ExpectNoCutTexts(LogLines(), std::string(b.caption) + " at ");
  }
  // The boxes go before the client their lists are registered with.
  strip->SetSlotBoxKind(1, 1);
  Platform::PumpUntilIdle();
  frame->OpenPanel(AFX_IDW_PANE_FIRST, CKorvix_11_3_1_Panel::kPanelId, nullptr);
  auto* ticker = dynamic_cast<CKorvix_11_3_1_Panel*>(frame->GetPaneView());
  ASSERT_NE(ticker, nullptr);
  // The menu's "綜  合" and "合併".
  for (UINT command : {20108u, 20103u}) ticker->SendMessage(WM_COMMAND, command, 0);
  ASSERT_EQ(ticker->Market(), 4);
  const struct {
    int report;
    std::vector<std::string> shows;  // order numbers, or the sub-brokerage rows' times
  } markets[] = {{0, {"A0001", "A0002"}},
                 {1, {"F0001", "F0002", "F0003"}},
                 {2, {"P0001", "P0002", "P0003"}},
                 {3, {"09:31:05", "09:45:40", "10:02:00"}}};
  for (const auto& m : markets) {
    SCOPED_TRACE(m.report);
    CKorvixOTRWarnStockReport& report = ticker->Report(m.report);
    EXPECT_TRUE(Platform::PumpUntil([&] {
      const Platform::Recording drawn = Platform::GetRecording(report.GetSafeHwnd());
      return std::all_of(m.shows.begin(), m.shows.end(),
                         [&](const std::string& text) { return !drawn.TextsContaining(text).empty(); });
    }, 30000)) << report.GetRowCount() << " rows:" << DrawnTexts(report.GetSafeHwnd());
  }
  Type("10101");
}

// The option pages over the demo day's option orders and positions find their series in the
// market by the symbol the report's product, strike, month and side make: each shows the series'
// name as the market names it (where a series it does not find shows its composed text, "TXO 05 月
// 18000.00 C", and no market figures), and 11110 the series' live prices beside the position.
TEST_P(TextFitInProgram, TheOptionPagesFindTheDemoDaysSeriesInTheMarket) {
  const struct {
    const char* code;
    const char* shows;
    const char* figuresAfter;  // a text of the row followed on its line by two figures, or null
  } pages[] = {
      {"11104", "指數期近 5月 18000 C", nullptr},
      // the position's settlement date, then its futures and spot prices
      {"11110", "TXO18100E4/17900Q4", "113/05/15"},
      {"11125", "指數期近 5月 18000 C", nullptr},
  };
  AccountDay day;
  ASSERT_NO_FATAL_FAILURE(day.Start(*frame, PathIn("report.port"), PathIn("futures.port"), true));
  ASSERT_NO_FATAL_FAILURE(LogInAtTheReportHost(AccountDayHosts::kWarnAccount));
  ASSERT_TRUE(Platform::PumpUntil([&] { return Id("KAOJ") != 0xFFFFFFFFu; }));
  for (const auto& page : pages) {
    SCOPED_TRACE(page.code);
    KorvixOTR::GetOTRComm()->SetCurAcc("123456");
    KorvixOTR::GetOTRComm()->SetCurFutureAcc("123456");
    ASSERT_TRUE(Type(page.code));
    ASSERT_NE(Shown(), nullptr);
    EXPECT_TRUE(ShowsTheAccountsRows(*Shown(), AccountFitPage{page.code, page.shows}))
        << DrawnTexts(Shown()->GetSafeHwnd());
    if (!page.figuresAfter) continue;
    const auto figures = [&](HWND window) {
      const Platform::Recording drawn = Platform::GetRecording(window);
      const Platform::RecordedText* at = drawn.FindText(page.figuresAfter);
      if (!at) return 0;
      const LONG middle = (at->bounds.top + at->bounds.bottom) / 2;
      int count = 0;
      for (const Platform::RecordedText& text : drawn.texts)
        count += text.bounds.left >= at->bounds.right && text.bounds.top <= middle && middle < text.bounds.bottom &&
                 !text.text.empty() && std::isdigit(static_cast<unsigned char>(text.text[0]));
      return count;
    };
    const std::function<int(HWND)> inTree = [&](HWND window) {
      int count = figures(window);
      for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        count = std::max(count, inTree(child));
      return count;
    };
    EXPECT_TRUE(Platform::PumpUntil([&] { return inTree(Shown()->GetSafeHwnd()) >= 2; }, 30000))
        << DrawnTexts(Shown()->GetSafeHwnd());
  }
  Type("10101");
}

// 11106 over the demo day with the installation's sub-brokerage markets (as scripts/run writes
// them in the report client's file): its rows come from the host, its drop-down offers all
// markets and the configured ones, and M, which turns to the next market, brings the Hong Kong
// market's trade amount into the totals strip.
TEST_P(TextFitInProgram, TheSubBrokerageReportShowsItsMarketsAndTheirTotals) {
  VeskTest::WriteFile(PathIn("Otr.ini"), "[OTR]\nSUBBROKERAGE_COUNT=3\nSUBBROKERAGE_MARKET_TAG_0=港股\n"
                                         "SUBBROKERAGE_BAL_TAG_0=0\nSUBBROKERAGE_MARKET_TAG_1=滬股\n"
                                         "SUBBROKERAGE_BAL_TAG_1=2\nSUBBROKERAGE_MARKET_TAG_2=深股\n"
                                         "SUBBROKERAGE_BAL_TAG_2=3\n");
  ASSERT_TRUE(VeskConfig::CGlobalSettingLoader::LoadOtrIni(PathIn("Otr.ini").c_str()));
  {
    AccountDay day;
    ASSERT_NO_FATAL_FAILURE(day.Start(*frame, PathIn("report.port"), PathIn("futures.port"), true));
    ASSERT_NO_FATAL_FAILURE(LogInAtTheReportHost(AccountDayHosts::kWarnAccount));
    KorvixOTR::GetOTRComm()->SetCurAcc("123456");
    ASSERT_TRUE(Type("11106"));
    ASSERT_NE(Shown(), nullptr);
    CKorvixBaseView& view = *Shown();
    // A new page opens on the last market (its remembered choice by default), then M turns to
    // the next one, wrapping to all markets.
    EXPECT_TRUE(ShowsTheAccountsRows(view, AccountFitPage{"11106", "K0003"})) << DrawnTexts(view.GetSafeHwnd());
    const struct {
      const char* market;
      const char* shows;  // a row's order number, or a total
    } markets[] = {{"深股", "K0003"}, {"綜合", "K0001"}, {"港股", "320400.000"}};
    for (size_t i = 0; i < std::size(markets); ++i) {
      SCOPED_TRACE(markets[i].market);
      if (i > 0) {
        MSG next{view.GetSafeHwnd(), WM_CHAR, 'M', 0, 0, {0, 0}};
        EXPECT_TRUE(view.PreTranslateMessage(&next));
      }
      EXPECT_TRUE(Platform::PumpUntil([&] {
        return ShowsTextHolding(view.GetSafeHwnd(), markets[i].market) &&
               ShowsTextHolding(view.GetSafeHwnd(), markets[i].shows);
      })) << DrawnTexts(view.GetSafeHwnd());
    }
    Type("10101");
  }
  VeskConfig::CGlobalSetting::Instance().SetOTRSubMatket({});
}

// Every page of the catalogue at a time of the played day (the case's screen and second): the
// pages of every installation switch on, the report login made at a host with the demo account's
// day, headlines pushed; the pages opened one after another by their quick codes (by their
// catalogue rows where they have none), each as it comes with its data. The day plays slowly, so
// that the last page still sees the time of the first.
class CataloguePagesOverTheDay : public TextFitInProgram {
 protected:
  CataloguePagesOverTheDay() { m_daySpeed = "1"; }
  // Every line of the log, texts cut and texts meeting.
  std::vector<std::string> AllLogLines() const {
    std::ifstream in(m_log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // Every page opened in turn, `settled` called with its row and name once it came with its data.
  void OpenEveryPage(const std::function<void(const PanelCatalogueRow&, const std::string&)>& settled);
};

// The phonetic search takes every typed text as its keys: the next code is typed elsewhere.
constexpr PanelId kPhoneticSearchPanel = MakePanelId(3, 6, 3);

void CataloguePagesOverTheDay::OpenEveryPage(
    const std::function<void(const PanelCatalogueRow&, const std::string&)>& settled) {
  AccountDay day;
  ASSERT_NO_FATAL_FAILURE(day.Start(*frame, PathIn("report.port"), PathIn("futures.port"), true));
  ASSERT_NO_FATAL_FAILURE(LogInAtTheReportHost(AccountDayHosts::kWarnAccount));
  for (const char* headline : {"901 1,9 盤中快訊：電子類股走強", "902 1,9 盤中快訊：航運類股量增",
                               "903 1,2,9 焦點新聞：半導體族群午盤前持續走揚，法人看好下半年出貨"})
    ASSERT_EQ(Control(std::string("news-record ") + headline).at(0), "ok");
  ASSERT_TRUE(Platform::PumpUntil([&] { return Id("2330") != 0xFFFFFFFFu; }));
  const UINT stock = Id("2330");
  // each page by its first quick code
  std::map<PanelId, std::string> codes;
  for (const auto& [code, panel] : PanelCommandTable::Instance().GetQuickCodes()) codes.emplace(panel, code.GetString());
  size_t rowCount = 0;
  const PanelCatalogueRow* rows = GetPanelCatalogueRows(rowCount);
  for (size_t i = 0; i < rowCount; ++i) {
    const PanelCatalogueRow& row = rows[i];
    if (PanelIdX(row.id) == 0) continue;  // the frame's own: the empty pane, the information strip
    if (frame->GetPanePanel() == kPhoneticSearchPanel) {
      frame->SendMessage(WM_COMMAND, ID_KORVIX_GO_BACK_PANEL, 0);
      Platform::PumpUntilIdle();
    }
    // The page before gave its accounts up as it closed; a page of one commodity opens on the
    // market's big listed stock (the page before may have left one of its own market).
    KorvixOTR::GetOTRComm()->SetCurAcc("123456");
    KorvixOTR::GetOTRComm()->SetCurFutureAcc("123456");
    VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(stock, eMarketTSE);
    const auto code = codes.find(row.id);
    const std::string where = std::string(row.code) + " " + row.title +
                              (code == codes.end() ? std::string(" (its row)") : " (" + code->second + ")");
    const size_t boxesBefore = Platform::MessageBoxLog().size();
    std::ofstream(m_log, std::ios::trunc).close();
    if (code != codes.end()) {
      ASSERT_TRUE(Type(code->second.c_str())) << where;
      ASSERT_EQ(frame->GetPanePanel(), row.id) << where;
    } else {
      frame->OpenPanel(AFX_IDW_PANE_FIRST, row.id, nullptr);
      Platform::PumpUntilIdle();
      if (frame->GetPanePanel() != row.id) {
        // only a page that may not open in this installation, and it says why
        EXPECT_GT(Platform::MessageBoxLog().size(), boxesBefore) << where << " did not open";
        continue;
      }
    }
    ASSERT_NE(frame->GetPaneView(), nullptr) << where;
    // An account page with its rows of the demo day: the account typed where the page asks.
    for (const AccountFitPage& page : kAccountFitPages) {
      if (code == codes.end() || code->second != page.code) continue;
      ASSERT_NE(Shown(), nullptr) << where;
      EXPECT_TRUE(ShowsTheAccountsRows(*Shown(), page)) << where << " shows no " << page.shows;
    }
    // the answers to what the page asked for, and what they brought drawn
    for (int round = 0; round < 2; ++round) {
      EXPECT_TRUE(Platform::PumpUntil([&] { return MainSessionCaughtUp(); })) << where;
      Platform::PumpUntilIdle();
    }
    settled(row, where);
  }
  // The pages go before the client they are registered with.
  Type("10101");
}

TEST_P(CataloguePagesOverTheDay, EveryPageDrawsItsTextsWholeAndApart) {
  std::string found;
  OpenEveryPage([&](const PanelCatalogueRow&, const std::string& where) {
    const std::vector<std::string> lines = AllLogLines();
    if (lines.empty()) return;
    found += "\n" + where + ":";
    for (const std::string& line : lines) found += "\n  " + line;
  });
  EXPECT_TRUE(found.empty()) << GetParam().width << "x" << GetParam().height << " from " << GetParam().dayStart << ":"
                             << found;
}

// Early (the first minutes of continuous trading), at mid-day and late (the last minutes before
// the close, the day's totals at their widest), each on both screens.
const auto kCatalogueScreenName = [](const ::testing::TestParamInfo<FitScreen>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
};
INSTANTIATE_TEST_SUITE_P(Early, CataloguePagesOverTheDay,
                         ::testing::Values(FitScreen{1280, 800, "09:01:00"}, FitScreen{1024, 768, "09:01:00"}),
                         kCatalogueScreenName);
INSTANTIATE_TEST_SUITE_P(MidDay, CataloguePagesOverTheDay,
                         ::testing::Values(FitScreen{1280, 800, "11:15:00"}, FitScreen{1024, 768, "11:15:00"}),
                         kCatalogueScreenName);
INSTANTIATE_TEST_SUITE_P(Late, CataloguePagesOverTheDay,
                         ::testing::Values(FitScreen{1280, 800, "13:27:00"}, FitScreen{1024, 768, "13:27:00"}),
                         kCatalogueScreenName);

// The census of the displays that ask for data: every page of the catalogue over the played day, as
// above; each window of the page that holds a request (of the data library, the report client, the
// futures order handler or the history feed) was given an answer to it and, where it shows, drew a
// figure. A display left unfed fails, unless the table below says why the bundled day leaves it so.
class DisplayCensusOverTheDay : public CataloguePagesOverTheDay {};

// What a window has asked for and holds, with the messages its answers come in.
WindowRequests DisplayRequestsOf(HWND window) {
  WindowRequests requests = VeskDataLib::GetWindowRequests(window);
  if (CKorvixOTRCOMM* client = KorvixOTR::GetOTRComm(); client && client->TriggerPanelOf(window) >= 0)
    requests.push_back({"report panel " + std::to_string(client->TriggerPanelOf(window)), WM_KORVIX_OTR_DATA});
  // The futures order host answers through its handler (the link's own events come in the same
  // message: the figure drawn tells a host's answer from them).
  if (CTradingFutureHandler* futures = KorvixTrading::GetFutureTrading(); futures && futures->GetResultWnd() == window)
    requests.push_back({"futures order host", WM_KORVIX_TRADING_RESULT});
  if (CHistoryDataMgr* history = CHistoryDataMgr::Existing(); history && history->GetSource())
    for (const SHistoryKey& key : history->GetSource()->KeysOf(window))
      requests.push_back({"history " + std::to_string(key.commodity) + " type " + std::to_string(int(key.type)),
                          WM_HISTORY_DATA_IN});
  return requests;
}

bool HasDigit(const std::string& text) { return HasDigits(text, 1); }

// A notice list asks the host for nothing: it reads the report client's notice store, which the
// host's pushes fill before the list opens as well as while it shows, so a row read from there is
// its answer as much as a notice that comes while it shows.
bool ListsNotices(CWnd* window) {
  const auto* list = dynamic_cast<CKorvixOTRWarnStockReport*>(window);
  return list && list->GetRowCount() > 0;
}

// The displays the bundled day leaves without data, each with the reason: by catalogue code, and
// the display's class ("" for every display of the page).
struct UnfedDisplay {
  const char* code;
  const char* display;
  const char* before;  // the row holds for a case that starts before this time ("" at any time)
  const char* reason;
};
const UnfedDisplay kUnfedByTheDay[] = {
    // sessions not yet open at the case's time
    {"1_9_5", "CKorvixRankQuotaReport", "14:30:00", "the after-hours fixed-price session matches its orders at 14:30"},
    {"1_9_6", "CKorvixRankQuotaReport", "13:30:00", "the delayed close begins at 13:30"},
    {"6_3_1", "CVeskInnerOuterVolume", "15:00:00", "the after-hours futures session opens at 15:00"},
    {"6_3_3", "CVeskInnerOuterVolume", "15:00:00", "the after-hours futures session opens at 15:00"},
    // Nothing else: a display the bundled day leaves unfed at either time fails the census.
};

const char* UnfedReason(const PanelCatalogueRow& row, const std::string& display, const char* dayStart) {
  for (const UnfedDisplay& unfed : kUnfedByTheDay)
    if (row.code == std::string(unfed.code) && (!*unfed.display || display == unfed.display) &&
        (!*unfed.before || std::string(dayStart) < unfed.before))
      return unfed.reason;
  return nullptr;
}

// Each window below `window` (itself included) that asked for data and was not fed, described.
void CensusBelow(HWND window, const PanelCatalogueRow& row, const char* dayStart, std::string& unfed) {
  const WindowRequests requests = DisplayRequestsOf(window);
  if (!requests.empty()) {
    const std::vector<UINT> received = Platform::GetReceivedMessages(window);
    CWnd* wnd = CWnd::FromHandlePermanent(window);
    bool answered = ListsNotices(wnd);
    std::string asked;
    for (const SWindowRequest& request : requests) {
      answered = answered || std::find(received.begin(), received.end(), request.answer) != received.end();
      if (asked.size() < 160) asked += (asked.empty() ? "" : ", ") + request.what;
    }
    // A window its parent laid out at no size (a strip the layout leaves out) shows nothing.
    RECT area{};
    const bool shown = ::IsWindowVisible(window) != FALSE && ::GetClientRect(window, &area) && !::IsRectEmpty(&area);
    // A ranking's answer is its list: an answer of no commodity leaves the display as empty as no
    // answer does. Its rows are the list's whether or not the display is shown yet.
    const bool rankingsOnly = std::all_of(requests.begin(), requests.end(), [](const SWindowRequest& request) {
      return request.what.rfind("ranking ", 0) == 0;
    });
    const auto* list = dynamic_cast<const CKorvixListCtrl*>(wnd);
    const bool drew = rankingsOnly ? (list && list->GetTotalItemCount() > 0) || ShowsText(window, HasDigit)
                                   : !shown || ShowsText(window, HasDigit);
    const std::string display = wnd && wnd->GetRuntimeClass() ? wnd->GetRuntimeClass()->m_lpszClassName : "?";
    if ((!answered || !drew) && !UnfedReason(row, display, dayStart))
      unfed += "\n  " + std::string(row.code) + " " + row.title + " " + display + ": asked " + asked +
               (answered ? "; answered" : "; no answer") +
               (drew ? "" : rankingsOnly ? "; its list held no commodity" : "; drew no figure");
  }
  for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    CensusBelow(child, row, dayStart, unfed);
}

TEST_P(DisplayCensusOverTheDay, EveryDisplayThatAsksForDataIsFed) {
  std::string unfed;
  OpenEveryPage([&](const PanelCatalogueRow& row, const std::string&) {
    CView* view = frame->GetPaneView();
    if (!view) return;
    const auto census = [&] {
      std::string page;
      CensusBelow(view->GetSafeHwnd(), row, GetParam().dayStart, page);
      return page;
    };
    // A page that asks only once a short timer of its own fired (an account page's first query
    // waits for the page to stand) is looked at after it asked, not before: before, it asked for
    // nothing and passed unfed.
    EXPECT_TRUE(Platform::PumpUntil([&] { return !Platform::TimerWaitingBelow(view->GetSafeHwnd(), 300); }, 10000))
        << row.code << " " << row.title << ": a timer of its windows never fired";
    // An answer of another session (the chip data's, the news list's) or a list's first query may
    // come after the main session caught up.
    if (Platform::PumpUntil([&] { return census().empty(); }, 10000)) return;
    // An account page that waits for its account (and password) before it asks: the demo
    // account typed, as a user does.
    if (CKorvixBaseView* shown = Shown(); shown && census().find(": asked report panel") != std::string::npos) {
      for (const char* typed : {"123456", "LOGINPW1"}) {
        CString text(typed);
        shown->OnInputCommand(&text);
        if (Platform::PumpUntil([&] { return census().empty(); }, 5000)) break;
      }
    }
    unfed += census();
  });
  EXPECT_TRUE(unfed.empty()) << "from " << GetParam().dayStart << ", displays left unfed:" << unfed;
}

// The futures finance page asks for its account's statement on a timer after it opened, from the
// futures order host through the futures order handler; the report client it registers with tells
// it nothing on this day. Looked at once it asked and its statement came, it is fed.
TEST_P(DisplayCensusOverTheDay, TheFuturesFinancePageIsFedOnceItAsked) {
  AccountDay day;
  ASSERT_NO_FATAL_FAILURE(day.Start(*frame, PathIn("report.port"), PathIn("futures.port"), true));
  ASSERT_NO_FATAL_FAILURE(LogInAtTheReportHost(AccountDayHosts::kWarnAccount));
  KorvixOTR::GetOTRComm()->SetCurFutureAcc("123456");
  ASSERT_TRUE(Type("11194"));
  auto* page = dynamic_cast<CKorvix_11_9_4_Panel*>(Shown());
  ASSERT_NE(page, nullptr);
  const HWND report = page->Report().GetSafeHwnd();
  EXPECT_TRUE(Platform::PumpUntil(
      [&] { return !DisplayRequestsOf(report).empty() && ShowsTextHolding(report, "1,000.25"); }))
      << DrawnTexts(report);
  size_t rowCount = 0;
  const PanelCatalogueRow* rows = GetPanelCatalogueRows(rowCount);
  const PanelCatalogueRow* row = std::find_if(rows, rows + rowCount, [](const PanelCatalogueRow& r) {
    return r.id == MakePanelId(11, 9, 4);
  });
  ASSERT_NE(row, rows + rowCount);
  std::string unfed;
  CensusBelow(page->GetSafeHwnd(), *row, GetParam().dayStart, unfed);
  EXPECT_EQ(unfed, "");
  // The page goes before the clients it is registered with.
  Type("10101");
}

// The morning session, and after the odd lots' match and in the after-hours session.
INSTANTIATE_TEST_SUITE_P(Morning, DisplayCensusOverTheDay, ::testing::Values(FitScreen{1280, 800, "10:00:00"}),
                         kCatalogueScreenName);
INSTANTIATE_TEST_SUITE_P(AfterOddLots, DisplayCensusOverTheDay, ::testing::Values(FitScreen{1280, 800, "14:35:00"}),
                         kCatalogueScreenName);

// Alt+H's search box with a listed stock's rows: the market column holds "TW集中市場".
TEST_P(TextFitInProgram, TheAssistedSearchBoxShowsTheMarketWhole) {
  ASSERT_TRUE(Type("10101"));
  frame->SendMessage(WM_COMMAND, CKorvixMainFrame::kAssistedSearchCommand, 0);
  CCommandDialog* box = frame->GetCommandBox();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->IsWindowVisible());
  std::ofstream(m_log, std::ios::trunc).close();
  ResetRecordings(box->GetSafeHwnd());
  ASSERT_TRUE(box->SetCommandText("110"));
  EXPECT_TRUE(Platform::PumpUntil([&] {
    return ShowsText(box->GetSafeHwnd(), [](const std::string& text) { return text == "TW集中市場"; });
  })) << "no market shown";
  Platform::PumpUntilIdle();
  ExpectNoCutTexts(LogLines());
  frame->HideCommandBox();
}

// The pages that show a tick list, with a page and more of ticks listed: the list's rows, the
// five levels and the information strip.
TEST_P(TextFitInProgram, TheTickListPagesDrawTheirTextsWhereTheyFit) {
  for (const TickListPage& page : kTickListPages) {
    ASSERT_TRUE(Platform::PumpUntil([&] { return Id(page.symbol) != 0xFFFFFFFFu; })) << page.symbol;
    VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(Id(page.symbol), eMarketTSE);
    std::ofstream(m_log, std::ios::trunc).close();
    ASSERT_TRUE(Type(page.code)) << page.page;
    ASSERT_NE(Shown(), nullptr) << page.page;
    const HWND shown = Shown()->GetSafeHwnd();
    for (int i = 0; i < kTicksPushed; ++i)
      ASSERT_EQ(Control(std::string(page.tickPrefix) + " 9 31 " + std::to_string(i % 60) + " " +
                        std::to_string(5600 + 10 * (i % 9)) + " " + std::to_string(1 + i))
                    .at(0),
                "ok");
    std::string classes;
    ASSERT_TRUE(Platform::PumpUntil([&] { return ListDrewTicks(shown); }))
        << page.page << ": no ticks listed in" << (ListClasses(shown, classes), classes);
    Platform::PumpUntilIdle();
    const auto lines = LogLines();
    std::string listed;
    for (size_t i = 0; i < lines.size() && i < 8; ++i) listed += "\n  " + lines[i];
    EXPECT_TRUE(lines.empty()) << page.page << " at " << GetParam().width << "x" << GetParam().height << ": "
                               << lines.size() << " texts do not fit" << listed;
  }
}

// The price search's figure columns hold a listed stock's trade at its limit, limit sign and all.
TEST_P(TextFitInProgram, ThePriceSearchShowsATradeAtTheLimitWhole) {
  ASSERT_TRUE(Type("10361"));
  ASSERT_NE(Shown(), nullptr);
  CKorvixQuotaReport* report = nullptr;
  ASSERT_TRUE(Platform::PumpUntil([&] {
    report = QuoteReportBelow(Shown()->GetSafeHwnd());
    return report && !report->GetShownList().empty();
  }));
  // a listed stock of the list; the generated market numbers them from 1101 on
  const CVeskCommodity* stock = nullptr;
  for (UINT id : report->GetShownList())
    if (const CVeskCommodity* c = VeskDataLib::QueryCommodity(id); c && c->GetType() == eMarketTSE) {
      stock = c;
      break;
    }
  ASSERT_NE(stock, nullptr);
  const LONG ceiling = CommodityHelper::GetCeilingPrice(stock);
  ASSERT_GT(ceiling, 0);
  Platform::PumpUntilIdle();
  std::ofstream(m_log, std::ios::trunc).close();
  const std::string sysno = std::to_string(std::atoi(stock->GetSymbol()) - 1100);
  // The day held first: its next trade of the stock would otherwise move the price off the limit
  // before a loaded machine has drawn it.
  ASSERT_FALSE(Control("day-pause").empty());
  ASSERT_EQ(Control("quote 32 " + sysno + " " + std::to_string(ceiling) + " 5").at(0), "ok");
  // the trade at the limit, as the report writes it (the limit sign, the price), beside the limit
  // price's own column
  ASSERT_TRUE(Platform::PumpUntil([&] {
    int drawn = 0;
    for (const Platform::RecordedText& text : Platform::GetRecording(report->GetSafeHwnd()).texts)
      drawn += text.text.rfind("+ ", 0) == 0 && std::lround(std::atof(text.text.c_str() + 2) * 100) == ceiling;
    return drawn >= 2;
  })) << stock->GetSymbol();
  Platform::PumpUntilIdle();
  ExpectNoCutTexts(LogLines());
}

// The technical-analysis page on a stock option whose name fills the name box.
TEST_P(TextFitInProgram, TheAnalysisPageShowsALongOptionNameWhole) {
  ASSERT_TRUE(Platform::PumpUntil([&] { return Id("CYO04650C4") != 0xFFFFFFFFu; }));
  VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(Id("CYO04650C4"), eMarketTFO);
  ExpectPageFits({"10741", "7_4_1", [](const std::string& text) { return text.find("昌達選04650C03") != std::string::npos; },
                  "the option's name"});
}

// The quote page over an index future: the spot strip's button to the related options ("TXO選")
// is written whole in the cell's font beside the link to the future's own board, and the six
// levels' figures fit their low rows.
TEST_P(TextFitInProgram, TheQuotePageOverAFutureDrawsItsTextsWhereTheyFit) {
  ASSERT_TRUE(Platform::PumpUntil([&] { return Id("KAOJ") != 0xFFFFFFFFu; }));
  VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(Id("KAOJ"), eMarketFUT);
  std::ofstream(m_log, std::ios::trunc).close();
  ResetRecordings(frame->GetSafeHwnd());
  ASSERT_TRUE(Type("10701"));
  ASSERT_NE(Shown(), nullptr);
  EXPECT_TRUE(Platform::PumpUntil(
      [&] { return ShowsText(Shown()->GetSafeHwnd(), [](const std::string& text) { return text == "TXO選"; }); }))
      << "no related options shown";
  Platform::PumpUntilIdle();
  // The header's texts lie clear of each other: the contract's code above the link to its options.
  const CWnd* header = SpotHeaderBelow(Shown()->GetSafeHwnd());
  ASSERT_NE(header, nullptr);
  const auto texts = Platform::GetRecording(header->GetSafeHwnd()).texts;
  ASSERT_NE(Platform::GetRecording(header->GetSafeHwnd()).FindText(" KAOJ "), nullptr) << "the contract's code shown";
  for (size_t a = 0; a < texts.size(); ++a)
    for (size_t b = a + 1; b < texts.size(); ++b) {
      CRect overlap;
      EXPECT_FALSE(overlap.IntersectRect(&texts[a].bounds, &texts[b].bounds))
          << "\"" << texts[a].text << "\" " << texts[a].bounds.top << "-" << texts[a].bounds.bottom << " over \"" << texts[b].text << "\" " << texts[b].bounds.top << " at " << GetParam().width << "x"
          << GetParam().height;
    }
  ExpectNoCutTexts(LogLines());
}

// The volume ranking's columns past the page's width are reached by the arrow keys (the list has
// no bar of its own: Right turns its movable columns on by one): every movable column comes to be
// shown inside the list, its caption drawn, and Left turns the list back to where it was.
TEST_P(TextFitInProgram, TheRankingsColumnsPastThePagesWidthAreReachedByTheArrowKeys) {
  ASSERT_TRUE(Type("10201"));
  auto* panel = dynamic_cast<CKorvixRankPanelBase*>(Shown());
  ASSERT_NE(panel, nullptr);
  CKorvixQuotaReport& report = panel->GetReport();
  EXPECT_TRUE(Platform::PumpUntil([&] { return report.GetItemCount() > 0; }, 60000));
  Platform::PumpUntilIdle();
  const auto ring = report.GetFloatColumn();
  const auto before = report.GetColumnFieldList();
  const size_t all = report.GetFixedColumn().size() + ring.size();
  if (GetParam().width == 1024) {
    ASSERT_LT(before.size(), all) << "every column fits at 1024x768";
  }
  std::set<unsigned> reached(before.begin(), before.end());
  CHeaderCtrl* header = report.GetHeaderCtrl();
  CRect client;
  report.GetClientRect(&client);
  for (size_t step = 0; step < ring.size(); ++step) {
    ResetRecordings(header->GetSafeHwnd());
    ASSERT_TRUE(KeyDown(VK_RIGHT));
    const auto& shown = report.GetColumnFieldList();
    ASSERT_FALSE(shown.empty());
    reached.insert(shown.begin(), shown.end());
    const int columns = header->GetItemCount();
    EXPECT_TRUE(Platform::PumpUntil(
        [&] { return static_cast<int>(Platform::GetRecording(header->GetSafeHwnd()).texts.size()) >= columns; }))
        << "step " << step << ": the captions of " << columns << " columns not drawn";
    CRect last;
    header->GetItemRect(columns - 1, &last);
    EXPECT_LE(last.right, client.right) << "step " << step;
  }
  for (unsigned field : ring) EXPECT_TRUE(reached.count(field)) << "column " << field << " never shown";
  for (size_t step = 0; step < ring.size(); ++step) ASSERT_TRUE(KeyDown(VK_LEFT));
  EXPECT_EQ(report.GetColumnFieldList(), before);
}

// The market order-book statistics late in the day, their cumulative value at its widest (eight
// digits by 13:20 of the played day).
TEST_P(TextFitLateInProgram, TheOrderBookStatisticsShowTheDaysValueWhole) {
  const auto dayTotal = [](const std::string& text) {
    return HasDigits(text, 8) && text.find(',') != std::string::npos;
  };
  for (const char* code : {"10801", "10803"})
    ExpectPageFits({code, code, dayTotal, "a cumulative value of eight digits"});
}

// The quote page's market strip late in the day: the day's traded value of the market, hundreds of
// 億 (thousands on the bundled day: "1593.77億"), drawn inside its cell as the strip shows it.
TEST_P(TextFitLateInProgram, TheQuotePagesStripShowsTheDaysTradedValueWhole) {
  ASSERT_TRUE(Type("10101"));
  auto* view = dynamic_cast<CKorvixBaseView*>(Shown());
  ASSERT_NE(view, nullptr);
  constexpr int kTradedValueCell = 21;
  const auto hundreds = [](const std::string& text) {
    const size_t dot = text.find('.');
    return dot != std::string::npos && dot >= 3 && text.find("億") != std::string::npos && HasDigits(text, 5);
  };
  ASSERT_TRUE(Platform::PumpUntil([&] { return hundreds(view->GetStripCell(kTradedValueCell).text.GetString()); }, 60000))
      << view->GetStripCell(kTradedValueCell).text.GetString();
  Platform::Recording drawn;
  const Platform::RecordedText* shown = nullptr;
  ASSERT_TRUE(Platform::PumpUntil([&] {
    drawn = Platform::GetRecording(view->GetSafeHwnd());
    shown = nullptr;
    for (const Platform::RecordedText& text : drawn.texts)
      if (hundreds(text.text)) shown = &text;
    return shown != nullptr;
  })) << "the strip drew no traded value of hundreds of 億";
  const RECT cell = view->GetStripCellRect(kTradedValueCell);
  EXPECT_LE(shown->bounds.right - shown->bounds.left, cell.right - cell.left)
      << "\"" << shown->text << "\" at " << GetParam().width << "x" << GetParam().height;
  EXPECT_GE(shown->bounds.left, cell.left) << shown->text;
  EXPECT_LE(shown->bounds.right, cell.right) << shown->text;
  // A market's day reaches thousands of 億 (the bundled day of the full market does): the traded
  // and the predicted value's cells hold four whole digits in the strip's font.
  CFont* font = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder()->GetSmallFont();
  ASSERT_NE(font, nullptr);
  CClientDC dc(view);
  CFont* previous = dc.SelectObject(font);
  const int widest = dc.GetTextExtent(CString("8888.88億")).cx;
  dc.SelectObject(previous);
  for (int valueCell : {kTradedValueCell, 8}) {
    const RECT r = view->GetStripCellRect(valueCell);
    EXPECT_LE(widest, r.right - r.left) << "cell " << valueCell << " at " << GetParam().width << "x" << GetParam().height;
  }
  // and the log, which sees the strip's double buffer in the view's frame, writes no line for it
  ExpectNoCutTexts(LogLines());
}

INSTANTIATE_TEST_SUITE_P(Screens, TextFitLateInProgram, ::testing::Values(FitScreen{1280, 800}, FitScreen{1024, 768}),
                         [](const ::testing::TestParamInfo<FitScreen>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

INSTANTIATE_TEST_SUITE_P(Screens, TextFitInProgram, ::testing::Values(FitScreen{1280, 800}, FitScreen{1024, 768}),
                         [](const ::testing::TestParamInfo<FitScreen>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace

// The quote page over a stock: the header's code line with its market (" 1101  ( 集中 ) ") is written
// in the height its row leaves above the sector link, as the badge over its code is.
TEST_P(TextFitInProgram, TheQuotePageOverAStockWritesItsCodeLineClearOfTheLinkBelow) {
  ASSERT_TRUE(Platform::PumpUntil([&] { return Id("1101") != 0xFFFFFFFFu; }));
  VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(Id("1101"), eMarketTSE);
  ResetRecordings(frame->GetSafeHwnd());
  ASSERT_TRUE(Type("10701"));
  ASSERT_NE(Shown(), nullptr);
  const CWnd* header = SpotHeaderBelow(Shown()->GetSafeHwnd());
  ASSERT_NE(header, nullptr);
  const Platform::RecordedText* line = nullptr;
  ASSERT_TRUE(Platform::PumpUntil([&] {
    line = nullptr;
    for (const auto& text : Platform::GetRecording(header->GetSafeHwnd()).texts)
      if (text.text.find("1101") != std::string::npos && text.text.find("集中") != std::string::npos) line = &text;
    return line != nullptr;
  })) << "the code line shown";
  Platform::PumpUntilIdle();
  const auto texts = Platform::GetRecording(header->GetSafeHwnd()).texts;
  const Platform::RecordedText* shown = nullptr;
  for (const auto& text : texts)
    if (text.text.find("1101") != std::string::npos && text.text.find("集中") != std::string::npos) shown = &text;
  ASSERT_NE(shown, nullptr);
  for (const auto& text : texts) {
    if (&text == shown || shown->text.find(text.text) != std::string::npos) continue;  // the badge over its code
    CRect overlap;
    EXPECT_FALSE(overlap.IntersectRect(&shown->bounds, &text.bounds))
        << "\"" << shown->text << "\" " << shown->bounds.top << "-" << shown->bounds.bottom << " over \"" << text.text
        << "\" " << text.bounds.top << " at " << GetParam().width << "x" << GetParam().height;
  }
}

