// The main frame's screen print in the test's own process, printed to the layer's PDF target: the
// picture on the page and its colours in each print method (technical-analysis panels recoloured
// apart), Ctrl+P from a panel, a cancelled print; and the small frame commands: the order-report
// pages on Ctrl+1 to Ctrl+8 with the phone-call client, the alarm notice for the first pane, the
// order-log reload for the views of every frame, and the order entry asked for from a report row.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CAlarmDlg.h"
#include "CGlobalSetting.h"
#include "CKorvixExtraInfo.h"
#include "CKorvixMainFrame.h"
#include "CKorvixOTRDM.h"
#include "ConfigFolderTest.h"
#include "ConfigPaths.h"
#include "PanelViewMessages.h"
#include "PanelRegistry.h"
#include "KorvixAppTestSupport.h"
#include "TestSupport.h"
#include "TradingMessages.h"
#include "platform/Image.h"
#include "platform/MessageBox.h"
#include "platform/Printing.h"
#include "platform/TestUi.h"
#include "platform/WinApp.h"

namespace {

// What the print test panels heard: "<event> <wParam> <lParam>".
std::vector<std::string> g_printPanelEvents;

constexpr PanelId kPrintTestPanel = 0x7E7E01;
constexpr PanelId kPrintTestTAPanel = 0x7E7E02;
constexpr COLORREF kPrintBandColours[3] = {RGB(0, 0, 0), RGB(255, 0, 0), RGB(255, 255, 255)};

// A colour as a printed picture's pixel holds it (0xRRGGBB).
uint32_t PrintedPixelOf(COLORREF colour) {
  return (uint32_t{GetRValue(colour)} << 16) | (uint32_t{GetGValue(colour)} << 8) | GetBValue(colour);
}

// A panel whose client area shows three upright bands: black, red and white.
class CPrintTestPanel : public CKorvixBaseView, public IPanelIdentity {
 public:
  IPanelIdentity* GetPanelIdentity() override { return this; }
  IPanelIdentity* GetIdentityObject() override { return this; }
  void OnDraw(CDC* dc) override {
    CRect client;
    GetClientRect(&client);
    const int band = client.Width() / 3;
    for (int i = 0; i < 3; ++i)
      dc->FillSolidRect(client.left + i * band, client.top, i == 2 ? client.Width() - 2 * band : band, client.Height(),
                        kPrintBandColours[i]);
  }
  // The middle of a band, in screen coordinates.
  CPoint BandCentre(int band) {
    CRect client;
    GetClientRect(&client);
    CPoint p(client.Width() / 3 * band + client.Width() / 6, client.Height() / 2);
    ClientToScreen(&p);
    return p;
  }
  bool AlarmLit() const { return m_alarmClicked; }
  int OpenOrderReportPage(WPARAM wParam, int page) override {
    g_printPanelEvents.push_back("page " + std::to_string(wParam) + " " + std::to_string(page));
    return 1;
  }

 protected:
  afx_msg LRESULT OnBlink(WPARAM wParam, LPARAM lParam) {
    g_printPanelEvents.push_back("blink " + std::to_string(wParam) + " " + std::to_string(lParam));
    return OnAlarmNotify(wParam, lParam);
  }
  afx_msg LRESULT OnReload(WPARAM wParam, LPARAM lParam) {
    g_printPanelEvents.push_back("reload " + std::to_string(wParam) + " " + std::to_string(lParam));
    return 1;
  }
  afx_msg LRESULT OnStripToggled(WPARAM mode, LPARAM) {
    g_printPanelEvents.push_back("strip " + std::to_string(mode));
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CPrintTestPanel, CKorvixBaseView)
  ON_MESSAGE(WM_KORVIX_ALARM_BLINK, OnBlink)
  ON_MESSAGE(WM_KORVIX_ORDER_LOG_RELOAD, OnReload)
  ON_MESSAGE(CKorvixMainFrame::kLowerAreaMessage, OnStripToggled)
END_MESSAGE_MAP()

class CPrintTestPlainPanel : public CPrintTestPanel {
  DECLARE_DYNCREATE(CPrintTestPlainPanel)
 public:
  PanelId GetPanelId() const override { return kPrintTestPanel; }
};
IMPLEMENT_DYNCREATE(CPrintTestPlainPanel, CKorvixBaseView)

class CPrintTestTAPanel : public CPrintTestPanel {
  DECLARE_DYNCREATE(CPrintTestTAPanel)
 public:
  CPrintTestTAPanel() { m_isTAPanel = true; }
  PanelId GetPanelId() const override { return kPrintTestTAPanel; }
};
IMPLEMENT_DYNCREATE(CPrintTestTAPanel, CKorvixBaseView)

class KorvixMainFramePrintTest : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    VeskTest::TempDirTest::SetUp();
    ASSERT_TRUE(KorvixTest::InstallPublicConfiguration(PathIn("App")));
    ASSERT_NO_FATAL_FAILURE(VeskTest::UsePrivateConfigOf("P1"));
    PanelRegistry& registry = *GetPanelRegistry();
    if (!registry.FindPanel(kPrintTestPanel)) {
      ASSERT_TRUE(registry.Register(kPrintTestPanel, "P", "列印測試", RUNTIME_CLASS(CPrintTestPlainPanel)));
      ASSERT_TRUE(registry.Register(kPrintTestTAPanel, "T", "技術分析測試", RUNTIME_CLASS(CPrintTestTAPanel)));
    }
    g_printPanelEvents.clear();
    Platform::ClearPrintedJobs();
    Platform::ClearMessageBoxLog();
    VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
    m_savedPrintMethod = settings.GetPrintMethod();
    settings.EnableCTI(FALSE);
    settings.EnableStockTrade(FALSE);
    settings.EnableFutureTrade(FALSE);
    frame = NewFrame();
    ASSERT_NE(frame, nullptr);
  }
  void TearDown() override {
    for (HWND h : m_frames)
      if (::IsWindow(h)) ::DestroyWindow(h);
    Platform::PumpUntilIdle();
    Platform::SetPrintDialogChooser(nullptr);
    Platform::ClearPrintedJobs();
    VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
    settings.SetPrintMethod(m_savedPrintMethod);
    settings.EnableCTI(FALSE);
    settings.EnableStockTrade(FALSE);
    settings.EnableFutureTrade(FALSE);
    if (m_reportsMade) CKorvixOTRDM::DestroyInstance();
    VeskTest::TempDirTest::TearDown();
  }
  CKorvixMainFrame* NewFrame() {
    auto* made = new CKorvixMainFrame(CKorvixMainFrame::Sink{});
    if (!made->CreateFrame("Korvix", CRect(0, 0, 800, 600), true)) return nullptr;
    m_frames.push_back(made->GetSafeHwnd());
    Platform::PumpUntilIdle();
    return made;
  }
  CPrintTestPanel* Open(CKorvixMainFrame* in, PanelId panel) {
    if (in->OpenPanel(AFX_IDW_PANE_FIRST, panel, nullptr) != 1) return nullptr;
    Platform::PumpUntilIdle();
    return dynamic_cast<CPrintTestPanel*>(in->GetPaneView());
  }
  // The print dialog answers with a PDF in the test folder, on a landscape or portrait page.
  std::string AnswerPrintDialog(bool portrait) {
    const std::string pdf = PathIn(portrait ? "portrait.pdf" : "landscape.pdf");
    Platform::SetPrintDialogChooser([pdf, portrait] { return Platform::PrinterChoice{true, pdf, portrait}; });
    return pdf;
  }
  std::string SavedPicturePath() const {
    CString path;
    EXPECT_TRUE(VeskConfig::GetPrivateTemplateFilePath(path, CKorvixMainFrame::kPrintScreenFileName));
    return path.GetString();
  }
  bool Press(UINT key, std::initializer_list<UINT> modifiers) {
    return KorvixTest::PressThroughFrame(*frame, key, modifiers);
  }
  // Shows the strip below in its order-entry mode and makes it the active pane.
  void ActivateTheOrderEntryStrip() {
    ASSERT_EQ(frame->SendMessage(CKorvixMainFrame::kLowerAreaMessage, 0, 0), 1);
    frame->GetExtraInfo()->SetMode(CKorvixExtraInfo::kOrderEntryMode);
    ASSERT_EQ(frame->SendMessage(WM_KORVIX_ACTIVATE_PANE, 1, 0), 1);
    ASSERT_EQ(frame->GetActiveView(), static_cast<CView*>(frame->GetExtraInfo()));
  }
  // The report host's login reply, as its wire layout gives it: the stock account logged in.
  void LogInToReports() {
    ASSERT_TRUE(CKorvixOTRDM::CreateInstance());
    m_reportsMade = true;
    std::string block(82, ' ');
    block[0] = '1';
    block[1] = 'T';
    block.replace(2, 4, "9A95");
    block.replace(9, 8, "00123456");
    block[27] = 'F';
    const CString payload(("LO0\r\nLO" + block + "\r\n").c_str());
    CKorvixOTRDM::SocketTalkCB(&payload, CKorvixOTRDM::Instance());
    ASSERT_EQ(CKorvixOTRDM::Instance()->IsLogin(), 1);
  }

  CKorvixMainFrame* frame = nullptr;
  std::vector<HWND> m_frames;
  unsigned m_savedPrintMethod = 1;
  bool m_reportsMade = false;
};

}  // namespace

TEST_F(KorvixMainFramePrintTest, TheScreenPrintPutsTheFrameOnOnePageInThePrintMethodsColours) {
  struct Case {
    unsigned method;
    PanelId panel;
    COLORREF paper[3];  // the black, red and white bands as the page shows them
  };
  const Case cases[] = {
      {0, kPrintTestPanel, {RGB(0, 0, 0), RGB(255, 0, 0), RGB(255, 255, 255)}},
      // Black and white: the inverted capture in greys, light greys a step darker.
      {1, kPrintTestPanel, {RGB(255, 255, 255), RGB(198, 198, 198), RGB(0, 0, 0)}},
      // Colour on white: the picture is inverted onto the paper.
      {2, kPrintTestPanel, {RGB(255, 255, 255), RGB(0, 255, 255), RGB(0, 0, 0)}},
      // A technical-analysis panel is recoloured instead: its reds stay red.
      {2, kPrintTestTAPanel, {RGB(255, 255, 255), RGB(200, 0, 0), RGB(0, 0, 0)}},
      {0, kPrintTestTAPanel, {RGB(0, 0, 0), RGB(255, 0, 0), RGB(255, 255, 255)}},
  };
  const std::string pdf = AnswerPrintDialog(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "method " << c.method << " panel " << std::hex << c.panel);
    VeskConfig::CGlobalSetting::Instance().SetPrintMethod(c.method);
    CPrintTestPanel* panel = Open(frame, c.panel);
    ASSERT_NE(panel, nullptr);
    Platform::ClearPrintedJobs();
    std::filesystem::remove(pdf);

    frame->SendMessage(WM_COMMAND, ID_KORVIX_PRINT_SCREEN, 0);

    EXPECT_EQ(VeskTest::ReadFile(pdf).substr(0, 4), "%PDF");
    EXPECT_TRUE(Platform::MessageBoxLog().empty());
    const auto jobs = Platform::GetPrintedJobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].documentName, SavedPicturePath());
    ASSERT_EQ(jobs[0].pages.size(), 1u);
    ASSERT_EQ(jobs[0].pages[0].size(), 1u);
    const Platform::PrintedPicture& picture = jobs[0].pages[0][0];
    // The whole frame window, over the whole page.
    CRect window;
    frame->GetWindowRect(&window);
    EXPECT_EQ(picture.width, window.Width());
    EXPECT_EQ(picture.height, window.Height());
    EXPECT_EQ(picture.dest.left, 0);
    EXPECT_EQ(picture.dest.top, 0);
    EXPECT_EQ(picture.dest.right, jobs[0].pageWidth);
    EXPECT_EQ(picture.dest.bottom, jobs[0].pageHeight);
    for (int band = 0; band < 3; ++band) {
      const CPoint at = panel->BandCentre(band);
      const uint32_t pixel = picture.PixelAt(at.x - window.left, at.y - window.top);
      EXPECT_EQ(pixel, PrintedPixelOf(c.paper[band])) << "band " << band;
    }
  }
}

TEST_F(KorvixMainFramePrintTest, CtrlPFromAPanelPrintsItOnAPortraitPageTurnedAQuarter) {
  VeskConfig::CGlobalSetting::Instance().SetPrintMethod(0);
  CPrintTestPanel* panel = Open(frame, kPrintTestPanel);
  ASSERT_NE(panel, nullptr);
  const std::string pdf = AnswerPrintDialog(true);
  // Without Ctrl the key is not the frame's.
  EXPECT_FALSE(Press('P', {}));
  EXPECT_TRUE(Platform::GetPrintedJobs().empty());
  EXPECT_FALSE(Press('P', {VK_CONTROL, VK_SHIFT}));
  EXPECT_TRUE(Platform::GetPrintedJobs().empty());

  EXPECT_TRUE(Press('P', {VK_CONTROL}));
  EXPECT_EQ(VeskTest::ReadFile(pdf).substr(0, 4), "%PDF");
  // The user is told where the page went.
  EXPECT_EQ(std::string(panel->GetStatusMessage().GetString()), " 畫面已列印至 " + pdf);
  const auto jobs = Platform::GetPrintedJobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_TRUE(jobs[0].portrait);
  ASSERT_EQ(jobs[0].pages.size(), 1u);
  ASSERT_EQ(jobs[0].pages[0].size(), 1u);
  const Platform::PrintedPicture& picture = jobs[0].pages[0][0];
  CRect window;
  frame->GetWindowRect(&window);
  // The frame's right edge is on top: its width runs down the page.
  ASSERT_EQ(picture.width, window.Height());
  ASSERT_EQ(picture.height, window.Width());
  for (int band = 0; band < 3; ++band) {
    const CPoint at = panel->BandCentre(band);
    const int x = at.x - window.left, y = at.y - window.top;
    EXPECT_EQ(picture.PixelAt(y, window.Width() - 1 - x), PrintedPixelOf(kPrintBandColours[band])) << "band " << band;
  }
  // The picture printed is kept in the user's template folder, turned as printed.
  CImage saved;
  ASSERT_EQ(saved.Load(SavedPicturePath().c_str()), S_OK);
  EXPECT_EQ(saved.GetWidth(), window.Height());
  EXPECT_EQ(saved.GetHeight(), window.Width());
}

TEST_F(KorvixMainFramePrintTest, ACancelledPrintDialogPrintsAndSavesNothing) {
  CPrintTestPanel* panel = Open(frame, kPrintTestPanel);
  ASSERT_NE(panel, nullptr);
  Platform::SetPrintDialogChooser(nullptr);
  EXPECT_TRUE(Press('P', {VK_CONTROL}));
  EXPECT_EQ(std::string(panel->GetStatusMessage().GetString()), " 畫面未列印");
  EXPECT_TRUE(Platform::GetPrintedJobs().empty());
  EXPECT_FALSE(std::filesystem::exists(SavedPicturePath()));
  EXPECT_TRUE(Platform::MessageBoxLog().empty());
}

TEST_F(KorvixMainFramePrintTest, CtrlDigitsOpenTheOrderReportPagesOnlyWithThePhoneCallClient) {
  ASSERT_NE(Open(frame, kPrintTestPanel), nullptr);
  EXPECT_FALSE(Press('1', {VK_CONTROL}));
  EXPECT_TRUE(g_printPanelEvents.empty());

  VeskConfig::CGlobalSetting::Instance().EnableCTI(TRUE);
  EXPECT_TRUE(Press('1', {VK_CONTROL}));
  EXPECT_TRUE(Press('8', {VK_CONTROL}));
  EXPECT_FALSE(Press('9', {VK_CONTROL}));
  EXPECT_FALSE(Press('0', {VK_CONTROL}));
  EXPECT_FALSE(Press('3', {}));
  EXPECT_FALSE(Press('3', {VK_CONTROL, VK_SHIFT}));
  EXPECT_EQ(g_printPanelEvents, (std::vector<std::string>{"page 0 1", "page 0 8"}));

  // The page goes to the panel of the first pane, also while the strip below is the active pane.
  ASSERT_NO_FATAL_FAILURE(ActivateTheOrderEntryStrip());
  g_printPanelEvents.clear();
  EXPECT_TRUE(Press('5', {VK_CONTROL}));
  EXPECT_EQ(g_printPanelEvents, (std::vector<std::string>{"page 0 5"}));
}

TEST_F(KorvixMainFramePrintTest, AnAlarmHintWithPopUpsOffFlashesTheFirstPanesAlarmIconAndAClickOnItShowsThePopUp) {
  CPrintTestPanel* panel = Open(frame, kPrintTestPanel);
  ASSERT_NE(panel, nullptr);
  CAlarmDlg* popup = frame->GetAlarmDlg();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->IsWindowVisible());
  EXPECT_FALSE(panel->AlarmLit());
  VeskConfig::CGlobalSetting::Instance().SetIsAlarmShowHintDlg(FALSE);
  // Also while the strip below is the active pane.
  ASSERT_NO_FATAL_FAILURE(ActivateTheOrderEntryStrip());
  g_printPanelEvents.clear();
  EXPECT_EQ(frame->SendMessage(WM_KORVIX_ALARM_HINT, 0, 0), 0);
  EXPECT_EQ(g_printPanelEvents, (std::vector<std::string>{"blink 0 0"}));
  EXPECT_TRUE(panel->AlarmLit());
  EXPECT_FALSE(popup->IsWindowVisible());

  // The panel's own alarm cell asks for the pop-up whatever the switch says.
  g_printPanelEvents.clear();
  CRect window;
  panel->GetWindowRect(&window);
  const RECT alarm = panel->GetStatusBarCells().alarm;
  ASSERT_GT(alarm.right, alarm.left);
  const CPoint click(window.left + (alarm.left + alarm.right) / 2, window.top + (alarm.top + alarm.bottom) / 2);
  panel->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(click.x, click.y));
  EXPECT_TRUE(g_printPanelEvents.empty());
  ASSERT_TRUE(popup->IsWindowVisible());
  CRect client, box;
  frame->GetClientRect(&client);
  frame->ClientToScreen(&client);
  popup->GetWindowRect(&box);
  EXPECT_EQ(box.BottomRight(), client.BottomRight()) << "at the lower right of the main window";
  EXPECT_EQ(frame->SendMessage(WM_KORVIX_ALARM_HINT, 0, 0), 1) << "already shown";
}

TEST_F(KorvixMainFramePrintTest, TheOrderLogReloadReachesTheViewsOfEveryFrame) {
  ASSERT_NE(Open(frame, kPrintTestPanel), nullptr);
  CKorvixMainFrame* second = NewFrame();
  ASSERT_NE(second, nullptr);
  ASSERT_NE(Open(second, kPrintTestTAPanel), nullptr);
  g_printPanelEvents.clear();
  EXPECT_EQ(frame->SendMessage(WM_KORVIX_ORDER_LOG_RELOAD, 1, 0), 0);
  EXPECT_EQ(g_printPanelEvents, (std::vector<std::string>{"reload 1 0", "reload 1 0"}));
}

TEST_F(KorvixMainFramePrintTest, AnOrderFromAReportRowOpensTheOrderEntryAreaAndKeepsItOpen) {
  ASSERT_NE(Open(frame, kPrintTestPanel), nullptr);
  VeskConfig::CGlobalSetting::Instance().EnableStockTrade(TRUE);
  // Without the report login the frame's order check refuses.
  EXPECT_EQ(frame->SendMessage(WM_KORVIX_ORDER_FROM_REPORT, 2, 0), 0);
  EXPECT_FALSE(frame->IsLowerAreaShown());

  LogInToReports();
  g_printPanelEvents.clear();
  EXPECT_EQ(frame->SendMessage(WM_KORVIX_ORDER_FROM_REPORT, 2, 0), 1);
  EXPECT_TRUE(frame->IsLowerAreaShown());
  EXPECT_EQ(frame->GetLowerAreaMode(), 1);
  // A second order from a report leaves it open; the strip's own request would close it.
  EXPECT_EQ(frame->SendMessage(WM_KORVIX_ORDER_FROM_REPORT, 3, 0), 1);
  EXPECT_TRUE(frame->IsLowerAreaShown());
  EXPECT_EQ(g_printPanelEvents, (std::vector<std::string>{"strip 1"}));
  // From the information mode it switches to the order entry.
  ASSERT_EQ(frame->SendMessage(CKorvixMainFrame::kLowerAreaMessage, 0, 0), 1);
  ASSERT_EQ(frame->GetLowerAreaMode(), 0);
  EXPECT_EQ(frame->SendMessage(WM_KORVIX_ORDER_FROM_REPORT, 2, 0), 1);
  EXPECT_EQ(frame->GetLowerAreaMode(), 1);
  EXPECT_TRUE(frame->IsLowerAreaShown());
  CKorvixOTRDM::Instance()->Logout();
}
