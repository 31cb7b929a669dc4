#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CKorvixAutoLayoutBaseView.h"
#include "CKorvixFontHolder.h"
#include "CKorvixHelpDlg.h"
#include "CMessageData.h"
#include "CVeskMsgRepository.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "platform/Image.h"
#include "CVeskPalette.h"
#include "SnapshotData.h"
#include "CVeskSerializableMap.h"
#include "CGlobalSetting.h"
#include "PanelRegistry.h"
#include "CVeskUIObjectSingletonPool.h"
#include "DataHandlerDouble.h"
#include "PanelCommandTable.h"
#include "PanelViewMessages.h"
#include "PanelSettingsLoader.h"
#include "TestSupport.h"
#include "ConfigPaths.h"
#include <filesystem>
#include "TypedInputInterpreter.h"
#include "CVeskCommodity.h"
#include "VeskDataMessages.h"
#include "platform/Clock.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"

namespace {

struct OpenedPanel {
  UINT pane;
  PanelId panel;
};

// The frame the test panel sits in: keeps what the panel asks of it.
class PanelTestFrame : public CFrameWnd, public IKorvixPanelFrame {
 public:
  int OpenPanel(UINT paneId, PanelId panel, CVeskSerializableMap*) override {
    opened.push_back({paneId, panel});
    return openResult;
  }
  int CreatePanelView(UINT paneId, PanelId panel) override {
    created.push_back({paneId, panel});
    return 1;
  }
  void GoBackPanel() override { ++backs; }
  int GoBackInPane(UINT paneId) override {
    paneBacks.push_back(paneId);
    return paneBackResult;
  }
  IKorvixPanelDocument* GetPanelDocument() override { return &document; }
  CVeskSerializableMap* GetParamMap() override { return &params; }
  void WritePanelLog(const CString& text) override { log.push_back(text); }
  void CountPanelUse(PanelId panel) override { counted.push_back(panel); }
  int RunTypedCommand(const CString& text) override {
    typed.push_back(text);
    return text == frameCommand ? 1 : 0;
  }

  // The document's sharing, with each commodity it told its views of.
  struct Document : IKorvixPanelDocument {
    uint32_t GetSharedCommodity() const override { return shared; }
    void SetSharedCommodity(uint32_t id) override { shared = id; }
    bool IsSharing() const override { return true; }
    bool IsNotifying() const override { return false; }
    void ShareCommodity(uint32_t id) override {
      shared = id;
      told.push_back(id);
    }
    uint32_t shared = 0xFFFFFFFFu;
    std::vector<uint32_t> told;
  };

  std::vector<std::pair<UINT, WPARAM>> sent;
  std::vector<OpenedPanel> opened;
  std::vector<OpenedPanel> created;
  std::vector<UINT> paneBacks;
  int paneBackResult = 0;
  int openResult = 1;
  Document document;
  CVeskSerializableMap params;
  std::vector<CString> log;
  std::vector<PanelId> counted;
  std::vector<CString> typed;
  CString frameCommand;
  int backs = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if ((message >= 32775 && message <= 32781) || (message == WM_COMMAND && LOWORD(wParam) == 33032)) {
      sent.push_back({message, wParam});
      return 1;
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
  }
};

// A panel that keeps its typed commands and declines every panel key but the ones it is told to take.
class TypedTestPanel : public CKorvixBaseView, public IPanelIdentity {
 public:
  KORVIX_PANEL_IDENTITY_OF(id)
  void OnDraw(CDC*) override {}
  int OnInputCommand(CString* text) override {
    commands.push_back(*text);
    return CKorvixBaseView::OnInputCommand(text);
  }
  int OnPanelKey(int code) override {
    keys.push_back(code);
    return code == takenKey ? 1 : CKorvixBaseView::OnPanelKey(code);
  }
  CToolTipCtrl& Tip() { return m_statusTip; }
  // What a panel does when it is given a commodity.
  void Show(uint32_t commodity) {
    UnregisterCommodity();
    m_commodityId = commodity;
    RegisterCommodity(commodity);
  }

  std::vector<CString> commands;
  std::vector<int> keys;
  int takenKey = -1;
  PanelId id = 0x10101;
};

class PanelBaseViewTest : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    pooled = CVeskUIObjectSingletonPool::Instance().Initialize() == 1;
    CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->SetLayoutGroupIndex(0);
    session.Start();
    frame.m_bAutoDelete = FALSE;
    ASSERT_TRUE(frame.Create(nullptr, "panels", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300)));
    panel = new TypedTestPanel;
    ASSERT_TRUE(panel->Create(nullptr, "panel", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &frame,
                              AFX_IDW_PANE_FIRST, nullptr));
  }
  void TearDown() override {
    if (frame.GetSafeHwnd()) frame.DestroyWindow();
    session.Stop();
    if (pooled) CVeskUIObjectSingletonPool::Instance().Finalize();
    TempDirTest::TearDown();
  }
  void Key(UINT message, unsigned key) {
    MSG msg{};
    msg.hwnd = panel->GetSafeHwnd();
    msg.message = message;
    msg.wParam = key;
    panel->PreTranslateMessage(&msg);
  }
  void Type(const char* text) {
    for (const char* c = text; *c; ++c) Key(WM_CHAR, static_cast<unsigned char>(*c));
  }
  // The installation's pictures in the public image folder, and a panel that takes its picture
  // paths from there (they are fixed when a view is created).
  void InstallBundledPictures() {
    std::filesystem::create_directories(PathIn("App/etc"));
    ASSERT_TRUE(VeskConfig::SetPublicDir(PathIn("App").c_str()));
    std::error_code error;
    std::filesystem::copy(VeskTest::SourceDir() + "/resources/Images", VeskConfig::GetPublicImageDir(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                          error);
    ASSERT_FALSE(error) << error.message();
    panel->DestroyWindow();
    panel = new TypedTestPanel;
    ASSERT_TRUE(panel->Create(nullptr, "panel", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &frame,
                              AFX_IDW_PANE_FIRST, nullptr));
  }
  // Whether the bar shows the point `at` of the installed picture `name` drawn from `origin`.
  void ExpectPictureShown(const char* name, POINT origin, POINT at);
  Platform::Recording PaintedBar() {
    Platform::ResetRecording(panel->GetSafeHwnd());
    panel->RedrawStatusBar(CKorvixBaseView::kPartAll);
    return Platform::GetRecording(panel->GetSafeHwnd());
  }

  // The status tip's text after the mouse passed over a point of the window.
  CString TipAt(LONG x, LONG y) {
    RECT window{};
    panel->GetWindowRect(&window);
    EXPECT_EQ(panel->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(window.left + x, window.top + y)), HTCAPTION);
    CString text;
    panel->Tip().GetText(text, panel);
    return text;
  }

  Platform::VirtualClock clock{1718000000000};
  CDataLibSession session;
  PanelTestFrame frame;
  TypedTestPanel* panel = nullptr;
  bool pooled = false;
};

TEST_F(PanelBaseViewTest, TheBarTakesItsLineFromTheBottomOfTheView) {
  RECT client{};
  panel->GetClientRect(&client);
  const RECT& bar = panel->GetStatusBarRect();
  EXPECT_EQ(bar.bottom - bar.top, 14);
  EXPECT_EQ(bar.bottom, 300);
  EXPECT_EQ(client.bottom, 300 - 14);
  EXPECT_EQ(panel->GetStatusBarCells().clock.left, 1);
  EXPECT_EQ(panel->GetStatusBarCells().logo.right, 399);
}

TEST_F(PanelBaseViewTest, ConnectionStatesFollowTheSystemEventsInTheBarAndItsTips) {
  ASSERT_NO_FATAL_FAILURE(InstallBundledPictures());
  // The registration delivered the feed's clock and its state (no quote host in this test).
  EXPECT_EQ(panel->GetQuoteHostState(), 0);
  EXPECT_EQ(panel->SendMessage(WM_VESK_SYS_EVENT, 1, (9 << 16) | (30 << 8) | 5), 1);
  EXPECT_NE(panel->GetClockText().Find("30"), -1);
  const Platform::Recording painted = PaintedBar();
  const Platform::RecordedText* shownClock = painted.FindText(panel->GetClockText().GetString());
  ASSERT_NE(shownClock, nullptr);
  EXPECT_LT(shownClock->position.x, panel->GetStatusBarCells().clock.right);

  struct Step {
    WPARAM event;
    int quoteState;
  };
  const Step steps[] = {{7, 1}, {6, 0}, {7, 1}, {1, 1}, {2, 1}, {8, 0}, {1, 0}};
  const RECT& cell = panel->GetStatusBarCells().connection;
  for (const Step& s : steps) {
    EXPECT_EQ(panel->SendMessage(WM_VESK_SYS_EVENT, s.event, 0), 1);
    EXPECT_EQ(panel->GetQuoteHostState(), s.quoteState) << s.event;
    EXPECT_EQ(TipAt(cell.left + 3, cell.top + 2), CString(QuoteHostTipText(s.quoteState))) << s.event;
    // Without an order/trade-report connection the order host stays unconnected.
    EXPECT_EQ(TipAt(cell.right - 3, cell.top + 2), CString("回報主機 : 未連線")) << s.event;
    // Each host's icon of its state, its lamp at the middle of the picture's left end.
    panel->RedrawStatusBar(CKorvixBaseView::kPartAll);
    const CString quoteIcon = CString("KorStatus_") + std::to_string(s.quoteState).c_str() + ".png";
    ExpectPictureShown(quoteIcon, {cell.left + 1, cell.top}, {6, 6});
    ExpectPictureShown("OtrStatus_0.png", {cell.left + (cell.right - cell.left) / 2 + 1, cell.top}, {6, 6});
  }
  EXPECT_EQ(TipAt(panel->GetStatusBarCells().alarm.left + 1, cell.top + 2), CString("開啟到價警示視窗"));
  // The other pictures of the bar: the alarm bell at the cell's corner, the key caps vertically
  // centred in their halves, the logo centred.
  const StatusBarCells& cells = panel->GetStatusBarCells();
  const RECT& modes = cells.inputMode;
  const int keyTop = (modes.top + modes.bottom) / 2 - 11 / 2;
  const int logoX = (cells.logo.left + cells.logo.right) / 2 - 44 / 2;
  const struct {
    const char* name;
    POINT origin;
    POINT at;
  } others[] = {{"Alarm.png", {cells.alarm.left, cells.alarm.top}, {5, 4}},
                {"InputPhone.png", {modes.left + 1, keyTop}, {10, 3}},
                {"InputEnglish.png", {modes.left + (modes.right - modes.left) / 2 + 1, keyTop}, {10, 5}},
                {"calvenor.png", {logoX, (cells.logo.top + cells.logo.bottom) / 2 - 11 / 2}, {5, 5}}};
  panel->RedrawStatusBar(CKorvixBaseView::kPartAll);
  for (const auto& other : others) ExpectPictureShown(other.name, other.origin, other.at);
}

TEST_F(PanelBaseViewTest, TheBarShowsTheMessageAndTheTypedText) {
  panel->SendMessage(WM_KORVIX_STATUS_TEXT, 1, reinterpret_cast<LPARAM>("委託成功"));
  EXPECT_EQ(panel->GetStatusMessage(), CString(" 委託成功"));
  EXPECT_EQ(panel->GetMessageTextColor(), CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetColor(320));
  Type("2330");
  const Platform::Recording painted = PaintedBar();
  const Platform::RecordedText* message = painted.FindText(" 委託成功");
  const Platform::RecordedText* typed = painted.FindText("2330");
  ASSERT_NE(message, nullptr);
  ASSERT_NE(typed, nullptr);
  const StatusBarCells& cells = panel->GetStatusBarCells();
  EXPECT_GE(message->position.x, cells.message.left);
  EXPECT_LT(message->position.x, cells.message.right);
  EXPECT_GE(typed->position.x, cells.inputBox.left);
  EXPECT_LT(typed->position.x, cells.inputBox.right);

  // A program notice replaces the line.
  panel->SendMessage(WM_VESK_PSC_NOTICE, 0, reinterpret_cast<LPARAM>("ok"));
  EXPECT_EQ(panel->GetStatusMessage(), CString(" ok"));
}

TEST_F(PanelBaseViewTest, TypedKeysReachThePanelsCommand) {
  Type("a2b");
  Key(WM_CHAR, '#');
  EXPECT_EQ(panel->GetInputText(), CString("A2B"));
  Key(WM_CHAR, 8);
  Type("3\r");
  ASSERT_EQ(panel->commands.size(), 1u);
  EXPECT_EQ(panel->commands[0], CString("A23"));
  EXPECT_TRUE(panel->GetInputText().IsEmpty());
  // Keys a panel takes as panel keys never reach the box; others fall through to it.
  panel->takenKey = 19;
  Type(".-");
  EXPECT_TRUE(panel->GetInputText().IsEmpty());
  EXPECT_EQ(panel->keys, (std::vector<int>{19, 15}));
  Key(WM_KEYDOWN, 38);
  Key(WM_KEYDOWN, 65);
  EXPECT_EQ(panel->keys.back(), 11);
  EXPECT_EQ(panel->keys.size(), 3u);
}

TEST_F(PanelBaseViewTest, TypedTextGoesToTheFramesCommandsBeforeThePanelsInterpreter) {
  ASSERT_NE(GetPanelRegistry()->FindPanel(0x10101), nullptr);
  // A text the frame takes is not read again as a panel position.
  frame.frameCommand = "@111";
  Type("@111\r");
  ASSERT_EQ(frame.typed.size(), 1u);
  EXPECT_EQ(frame.typed[0], CString("@111"));
  EXPECT_TRUE(frame.created.empty());
  // One it declines still is.
  frame.frameCommand = "10101";
  Type("@111\r");
  EXPECT_EQ(frame.typed.size(), 2u);
  ASSERT_EQ(frame.created.size(), 1u);
  EXPECT_EQ(frame.created[0].panel, 0x10101u);
}

TEST_F(PanelBaseViewTest, BackslashLeavesAPanelWithoutStripAndTheOrderReportPageOpensItsPanel) {
  CKorvixBaseView::MarketStripMode = 3;
  Key(WM_CHAR, '\\');
  EXPECT_EQ(CKorvixBaseView::MarketStripMode, 3);
  EXPECT_TRUE(panel->GetInputText().IsEmpty());
  CKorvixBaseView::MarketStripMode = 0;
  EXPECT_EQ(panel->SendMessage(WM_KORVIX_ORDER_REPORT_PAGE, 0, 9), 0);
  EXPECT_TRUE(frame.opened.empty());
  EXPECT_EQ(panel->SendMessage(WM_KORVIX_ORDER_REPORT_PAGE, 0, 3), 1);
  EXPECT_EQ(CKorvixBaseView::SelectedOrderReportPage, 3);
  ASSERT_EQ(frame.opened.size(), 1u);
  EXPECT_EQ(frame.opened[0].panel, 0x1010Bu);
  EXPECT_EQ(frame.opened[0].pane, static_cast<UINT>(AFX_IDW_PANE_FIRST));
  CKorvixBaseView::SelectedOrderReportPage = 0;
}

TEST_F(PanelBaseViewTest, ManyMessagesArePaintedAtMostOncePerPeriod) {
  panel->SendMessage(WM_KORVIX_STATUS_TEXT, 0, reinterpret_cast<LPARAM>("first"));
  Platform::ResetRecording(panel->GetSafeHwnd());
  Platform::AdvanceClockAndPump(clock, 50);
  panel->SendMessage(WM_KORVIX_STATUS_TEXT, 0, reinterpret_cast<LPARAM>("second"));
  EXPECT_EQ(Platform::GetRecording(panel->GetSafeHwnd()).FindText(" second"), nullptr);
  Platform::AdvanceClockAndPump(clock, 120);
  EXPECT_NE(Platform::GetRecording(panel->GetSafeHwnd()).FindText(" second"), nullptr);
}

}  // namespace

namespace {

// A panel with two children side by side, each half of the client area.
class HalvesTestPanel : public CKorvixAutoLayoutBaseView, public IPanelIdentity {
 public:
  KORVIX_PANEL_IDENTITY_OF(0x10203)
  void OnDraw(CDC*) override {}
  int OnCreate(LPCREATESTRUCT cs) {
    if (CKorvixAutoLayoutBaseView::OnCreate(cs) == -1) return -1;
    for (int id : {11, 12}) {
      CWnd* child = id == 11 ? &left : &right;
      child->Create(nullptr, "half", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this, static_cast<UINT>(id));
    }
    m_layout.AddItem(11, CPoint(0, 0), CPoint(50, 100));
    m_layout.AddItem(12, CPoint(50, 0), CPoint(100, 100));
    return 0;
  }
  CWnd left;
  CWnd right;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(HalvesTestPanel, CKorvixAutoLayoutBaseView)
  ON_WM_CREATE()
END_MESSAGE_MAP()

TEST_F(PanelBaseViewTest, ChildrenKeepTheirSharesOfTheClientAboveTheBar) {
  auto* halves = new HalvesTestPanel;
  ASSERT_TRUE(halves->Create(nullptr, "halves", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &frame, 7, nullptr));
  EXPECT_TRUE(halves->IsKindOf(RUNTIME_CLASS(CKorvixBaseView)));
  halves->MoveWindow(0, 0, 801, 614);
  RECT client{};
  halves->GetClientRect(&client);
  ASSERT_EQ(client.bottom, 600);
  CRect r;
  halves->left.GetWindowRect(&r);
  halves->ScreenToClient(&r);
  EXPECT_EQ(r, CRect(0, 0, 400, 600));
  halves->right.GetWindowRect(&r);
  halves->ScreenToClient(&r);
  EXPECT_EQ(r, CRect(400, 0, 801, 600));
}

}  // namespace

namespace {

const UINT kTestPane = AFX_IDW_PANE_FIRST;

TEST_F(PanelBaseViewTest, TypedPanelPositionsOpenInTheViewsPane) {
  ASSERT_NE(GetPanelRegistry()->FindPanel(0x10101), nullptr);
  Type("@111\r");
  ASSERT_EQ(frame.created.size(), 1u);
  EXPECT_EQ(frame.created[0].pane, kTestPane);
  EXPECT_EQ(frame.created[0].panel, 0x10101u);
  // "@1" alone is no position (typed, two characters go to the two-character search).
  EXPECT_FALSE(OpenTypedPanelPosition("@1", panel));
  for (const char* typed : {"@1234567", "@9999"}) {
    CString text(typed);
    EXPECT_EQ(ExecuteInput(GetInputCommandMap(), panel, panel, text), 0) << typed;
  }
  EXPECT_EQ(frame.created.size(), 1u);
  EXPECT_TRUE(frame.opened.empty());
}

TEST_F(PanelBaseViewTest, TwoFullStopsGoBackInTheViewsPane) {
  CString back("..");
  EXPECT_EQ(panel->OnInputCommand(&back), 0);
  frame.paneBackResult = 1;
  EXPECT_EQ(panel->OnInputCommand(&back), 1);
  EXPECT_EQ(frame.paneBacks, (std::vector<UINT>{kTestPane, kTestPane}));
  EXPECT_TRUE(frame.created.empty() && frame.opened.empty());
}

TEST_F(PanelBaseViewTest, ATypedCommodityOpensItsChartAndIsShared) {
  const CVeskCommodity* stock = session.Add(static_cast<EMarketType>(5), "2330");
  session.Add(static_cast<EMarketType>(22), "9999");
  ASSERT_NE(stock, nullptr);
  Type("2330\r");
  ASSERT_EQ(frame.opened.size(), 1u);
  EXPECT_EQ(frame.opened[0].pane, kTestPane);
  EXPECT_EQ(frame.opened[0].panel, 0x10107u);
  EXPECT_EQ(static_cast<uint32_t>(frame.params.QueryInteger("CommodityID", -1)), stock->GetCommodityID());
  EXPECT_EQ(frame.document.told, (std::vector<uint32_t>{stock->GetCommodityID()}));

  // A commodity of the ABULA market is not opened and nothing else takes the text.
  CString abula("9999");
  EXPECT_EQ(panel->OnInputCommand(&abula), 0);
  EXPECT_EQ(frame.opened.size(), 1u);

  // When the frame refuses the chart the shared commodity goes back to what it was.
  frame.document.shared = 77;
  frame.openResult = 0;
  CString again("2330");
  EXPECT_EQ(panel->OnInputCommand(&again), 0);
  EXPECT_EQ(frame.document.shared, 77u);
}

TEST_F(PanelBaseViewTest, MarketKeysSectorCodesAndTwoCharacterSearches) {
  CString tw(".tw");
  EXPECT_EQ(panel->OnInputCommand(&tw), 1);
  ASSERT_EQ(frame.opened.size(), 1u);
  EXPECT_EQ(frame.opened[0].panel, 0x10101u);
  EXPECT_EQ(frame.opened[0].pane, static_cast<UINT>(AFX_IDW_PANE_FIRST));
  ASSERT_FALSE(frame.log.empty());
  EXPECT_EQ(frame.log.back().Find(" 開啟[ "), 0);

  ASSERT_FALSE(VeskConfig::CGlobalSetting::Instance().IsEnableHKPanel());
  CString hk(".hk");
  EXPECT_EQ(panel->OnInputCommand(&hk), 0);
  EXPECT_EQ(frame.opened.size(), 1u);

  // A sector code opens its sector page in the view's pane (001 is the first listed page).
  CString sector("001");
  EXPECT_EQ(panel->OnInputCommand(&sector), 1);
  ASSERT_EQ(frame.opened.size(), 2u);
  EXPECT_EQ(frame.opened[1].pane, kTestPane);
  EXPECT_EQ(frame.opened[1].panel, 0x10101u);

  ASSERT_NE(GetPanelRegistry()->FindPanel(0x20603), nullptr);
  Type("ab\r");
  ASSERT_EQ(frame.created.size(), 1u);
  EXPECT_EQ(frame.created[0].panel, 0x20603u);
  EXPECT_STREQ(VeskConfig::CGlobalSetting::Instance().GetTwoSearchStockID(), "AB");
}

}  // namespace

namespace {

TEST_F(PanelBaseViewTest, OrderKeysAskForTheRightToTrade) {
  // Alt+F without any trading switch explains itself and leaves the order area closed.
  EXPECT_FALSE(panel->OnCmdMsg(33005, CN_COMMAND, nullptr, nullptr));
  EXPECT_EQ(panel->GetStatusMessage(), CString(" 無使用下單功能的權限!\n"));
  EXPECT_TRUE(frame.sent.empty());
  EXPECT_TRUE(panel->OnCmdMsg(33004, CN_COMMAND, nullptr, nullptr));
  ASSERT_EQ(frame.sent.size(), 1u);
  EXPECT_EQ(frame.sent[0], (std::pair<UINT, WPARAM>{32775u, 0u}));
  // Change/cancel pages need the order/trade-report login; the key is taken either way.
  EXPECT_TRUE(panel->OnCmdMsg(33002, CN_COMMAND, nullptr, nullptr));
  EXPECT_TRUE(frame.opened.empty());
  EXPECT_FALSE(panel->OnCmdMsg(33010, CN_COMMAND, nullptr, nullptr));

  const CVeskCommodity* stock = session.Add(static_cast<EMarketType>(5), "2330");
  const CVeskCommodity* index = session.Add(static_cast<EMarketType>(1), "TSEI");
  EXPECT_EQ(panel->OrderFromReport(stock->GetCommodityID()), 0);
  EXPECT_EQ(panel->OrderFromReport(index->GetCommodityID()), 0);
  EXPECT_EQ(panel->OrderFromReport(0x7FFFFFFFu), 0);
  EXPECT_TRUE(frame.sent.size() == 1u);
}

TEST_F(PanelBaseViewTest, TheCaptionAndThePanelLogNameTheActivePanel) {
  const PanelRegistration* row = GetPanelRegistry()->FindPanel(panel->GetPanelId());
  ASSERT_NE(row, nullptr);
  frame.log.clear();
  panel->UpdateFrameTitle("2330", nullptr);
  CString caption;
  frame.GetWindowText(caption);
  EXPECT_NE(caption.Find(" - " + row->title + "( 2330 )"), -1) << caption.GetString();
  EXPECT_NE(caption.Find(" ( v. "), -1);
  ASSERT_EQ(frame.log.size(), 1u);
  CString quickCode;
  if (PanelCommandTable::Instance().FindQuickCode(panel->GetPanelId(), quickCode))
    EXPECT_EQ(frame.log[0], " [PanelNo] = " + quickCode + " ; " + row->title + "( 2330 ) ");
  else
    EXPECT_EQ(frame.log[0], CString("[分割視窗]"));
}

TEST_F(PanelBaseViewTest, OnlyPanelsThatLivedOverTwoSecondsAreCounted) {
  Platform::AdvanceClockAndPump(clock, 2000);
  auto* brief = new TypedTestPanel;
  ASSERT_TRUE(brief->Create(nullptr, "brief", WS_CHILD, CRect(0, 0, 100, 100), &frame, 8, nullptr));
  Platform::AdvanceClockAndPump(clock, 2000);
  brief->DestroyWindow();
  EXPECT_TRUE(frame.counted.empty());
  panel->DestroyWindow();
  EXPECT_EQ(frame.counted, (std::vector<PanelId>{0x10101}));
}

}  // namespace

namespace {

// A panel showing the strip for a market index.
class StripTestPanel : public TypedTestPanel {
 public:
  int OnCreate(LPCREATESTRUCT cs) {
    if (TypedTestPanel::OnCreate(cs) == -1) return -1;
    ShowMarketStrip();
    return 0;
  }
  int SetCommodity(uint32_t id) {
    UnregisterCommodity();
    m_commodityId = id;
    return RegisterCommodity(id);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(StripTestPanel, TypedTestPanel)
  ON_WM_CREATE()
END_MESSAGE_MAP()

class MarketStripTest : public PanelBaseViewTest {
 protected:
  void SetUp() override {
    PanelBaseViewTest::SetUp();
    CKorvixBaseView::MarketStripMode = 0;
    index = session.Add(static_cast<EMarketType>(1), "TSEI");
    frame.MoveWindow(0, 0, 1400, 300);
    strip = new StripTestPanel;
    ASSERT_TRUE(strip->Create(nullptr, "strip", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1400, 300), &frame, 9, nullptr));
    ASSERT_EQ(strip->SetCommodity(index->GetCommodityID()), 1);
  }
  void TearDown() override {
    CKorvixBaseView::MarketStripMode = 0;
    PanelBaseViewTest::TearDown();
  }
  CString Cell(int cell) const { return strip->GetStripCell(cell).text; }
  // The index's record of a data group, made for the case.
  template <class Record>
  Record* Make() {
    return static_cast<Record*>(index->CreateData(Record::sm_tType));
  }
  LRESULT Trigger(uint32_t id, int group, uint32_t mask) {
    return strip->SendMessage(WM_VESK_DATA_TRIGGER, id, static_cast<LPARAM>(group | (mask << 8)));
  }

  CVeskCommodity* index = nullptr;
  StripTestPanel* strip = nullptr;
};

TEST_F(MarketStripTest, TheStripSitsAboveTheBarWithItsLabels) {
  const long unitHeight = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder()->GetSmallUnitHeight();
  RECT client{};
  strip->GetClientRect(&client);
  EXPECT_EQ(client.bottom, 300 - 14 - (2 * unitHeight + 2));
  EXPECT_EQ(strip->GetMarketStripRect().bottom, strip->GetStatusBarRect().top);
  EXPECT_EQ(Cell(0), CString(index->GetName()));
  Platform::ResetRecording(strip->GetSafeHwnd());
  strip->RedrawMarketStrip();
  const Platform::Recording painted = Platform::GetRecording(strip->GetSafeHwnd());
  for (const char* label : {"委買張", "成交筆", "差", "預估值"}) {
    const Platform::RecordedText* shown = painted.FindText(label);
    ASSERT_NE(shown, nullptr) << label;
    EXPECT_GE(shown->position.y, strip->GetMarketStripRect().top) << label;
    EXPECT_LT(shown->position.y, strip->GetMarketStripRect().bottom) << label;
  }
  ASSERT_NE(painted.FindText(index->GetName()), nullptr);
}

TEST_F(MarketStripTest, BackslashCyclesTheModesAndTheOwnFiguresComeBackFromTheCache) {
  auto* entrust = Make<VeskDataGroup::CMarketEntrustData>();
  ASSERT_NE(entrust, nullptr);
  entrust->DealOrders = 0;
  entrust->DealVolumes = 5000;
  entrust->BidVolume = 1234;
  EXPECT_EQ(Trigger(index->GetCommodityID(), 7, 0x3F), 0);
  const CString ownBid = Cell(2);
  EXPECT_FALSE(ownBid.IsEmpty());
  EXPECT_EQ(Cell(25), CString("0.00"));  // no trades: the formatted zero with two decimals
  entrust->DealOrders = 4;
  EXPECT_EQ(Trigger(index->GetCommodityID(), 7, 0x1), 0);
  EXPECT_EQ(Cell(25), CString("1250.00"));

  const char* modeTexts[] = {"集股票", "集漲停", "集跌停"};
  for (int mode = 1; mode <= 3; ++mode) {
    strip->PreTranslateMessage([&] {
      static MSG msg{};
      msg = MSG{};
      msg.hwnd = strip->GetSafeHwnd();
      msg.message = WM_CHAR;
      msg.wParam = '\\';
      return &msg;
    }());
    EXPECT_EQ(CKorvixBaseView::MarketStripMode, mode);
    EXPECT_EQ(Cell(0), CString(modeTexts[mode - 1]));
  }
  // Own figures are cached, not shown, while a totals mode is on.
  entrust->BidVolume = 999;
  Trigger(index->GetCommodityID(), 7, 0x10);
  EXPECT_EQ(Cell(2), ownBid);
  strip->OnPanelKey(24);
  EXPECT_EQ(CKorvixBaseView::MarketStripMode, 0);
  EXPECT_EQ(Cell(0), CString(index->GetName()));
  EXPECT_EQ(Cell(2), CString("999"));
}

TEST_F(MarketStripTest, TotalsModesFillTheirCellsAndTheEstimateComesWithItsColumn) {
  auto* estimate = Make<VeskDataGroup::CMarketBidAskCommonData>();
  ASSERT_NE(estimate, nullptr);
  estimate->PredictValue = 12345;
  EXPECT_EQ(Trigger(index->GetCommodityID(), 21, 0x1), 0);
  EXPECT_EQ(Cell(8), CString(""));
  EXPECT_EQ(Trigger(index->GetCommodityID(), 21, 0x40), 0);
  EXPECT_EQ(Cell(8), CString("123.45億"));

  auto* totals = Make<VeskDataGroup::CMarketEntrustCommonData>();
  ASSERT_NE(totals, nullptr);
  totals->BidVolume = 101;
  totals->BidOrders = 12;
  totals->AskVolume = 203;
  totals->AskOrders = 24;
  totals->TickVolume = 300;
  totals->TradeOrders = 4;
  // The commodity's own figures are shown: the market's totals wait for their mode.
  EXPECT_EQ(Trigger(index->GetCommodityID(), 20, 0x7E), 1);
  EXPECT_EQ(Cell(2), CString(""));
  strip->OnPanelKey(24);
  ASSERT_EQ(CKorvixBaseView::MarketStripMode, 1);
  EXPECT_EQ(Trigger(index->GetCommodityID(), 20, 0x7E), 0);
  const struct {
    int cell;
    const char* text;
  } shown[] = {{2, "101"}, {4, "12"}, {15, "203"}, {17, "24"}, {6, "300"}, {19, "4"}, {25, "75.00"}};
  for (const auto& c : shown) EXPECT_EQ(Cell(c.cell), CString(c.text)) << c.cell;
  // Only the columns of the update are read again.
  totals->BidVolume = 555;
  totals->AskVolume = 777;
  EXPECT_EQ(Trigger(index->GetCommodityID(), 20, 0x8), 0);
  EXPECT_EQ(Cell(2), CString("101"));
  EXPECT_EQ(Cell(15), CString("777"));
}

TEST_F(MarketStripTest, LeadAndChangeFollowTheirSpecialValues) {
  auto* fore = Make<VeskDataGroup::CSectorForeIndicatorData>();
  fore->ForeIndicator = static_cast<int32_t>(0x80000001u);
  EXPECT_EQ(Trigger(index->GetCommodityID(), 16, 0x1), 0);
  EXPECT_EQ(Cell(10), CString("-"));
  EXPECT_EQ(Cell(23), CString("-"));
  fore->ForeIndicator = 0;
  Trigger(index->GetCommodityID(), 16, 0x1);
  EXPECT_NE(Cell(10), CString("-"));
  EXPECT_EQ(strip->GetStripCell(10).textColor,
            CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetColor(CVeskPalette::GetPriceStatusFgIndex(3)));

  auto* price = Make<VeskDataGroup::CCommonPriceVolumeData>();
  price->TradePrice = 1700000;
  price->DiffPrice = 5000;
  price->PriceStatus = 2;
  Trigger(index->GetCommodityID(), 0, 0x1);
  const CString change = Cell(12);
  EXPECT_FALSE(change.IsEmpty());
  EXPECT_FALSE(Cell(13).IsEmpty());
  EXPECT_NE(Cell(21).Find("億"), -1);
  price->DiffPrice = static_cast<int32_t>(0x80000002u);
  Trigger(index->GetCommodityID(), 0, 0x1);
  EXPECT_EQ(Cell(12), change);

  // Another commodity's update and an unknown group leave the strip alone.
  const CString lead = Cell(10);
  EXPECT_EQ(Trigger(index->GetCommodityID() + 0x10000, 16, 0x1), 1);
  EXPECT_EQ(Trigger(index->GetCommodityID(), 5, 0x1), 1);
  EXPECT_EQ(Cell(10), lead);
}

}  // namespace

namespace {

TEST_F(PanelBaseViewTest, FunctionKeysOpenTheirPageInTheFirstPane) {
  std::filesystem::create_directories(PathIn("App/etc"));
  VeskTest::WriteFile(PathIn("App/etc/HotKeySetting.ini"), "[F3]\nLoop=10301,10302\n");
  ASSERT_TRUE(VeskConfig::SetPublicDir(PathIn("App").c_str()));
  ASSERT_TRUE(LoadHotKeySettings(PanelCommandTable::Instance()));
  frame.log.clear();
  EXPECT_TRUE(panel->OnCmdMsg(32859, CN_COMMAND, nullptr, nullptr));
  ASSERT_EQ(frame.opened.size(), 1u);
  EXPECT_EQ(frame.opened[0].pane, static_cast<UINT>(AFX_IDW_PANE_FIRST));
  EXPECT_EQ(frame.opened[0].panel, 0x103u);
  const PanelRegistration* row = GetPanelRegistry()->FindPanel(0x103);
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(frame.log.size(), 1u);
  EXPECT_EQ(frame.log[0], " 開啟[ " + row->title + " ]");
  // A command no key table knows is left to the frame.
  EXPECT_FALSE(panel->OnCmdMsg(32928, CN_COMMAND, nullptr, nullptr));
  EXPECT_EQ(frame.opened.size(), 1u);
}

TEST_F(PanelBaseViewTest, MinusKeepsTheTypedTextAndSubmitsNothing) {
  session.Add(static_cast<EMarketType>(5), "2330");
  EXPECT_FALSE(panel->AddToSelfSelectGroup(-1, "NOPE"));
  Type("2330-");
  EXPECT_EQ(panel->GetInputText(), CString("2330"));
  EXPECT_TRUE(panel->commands.empty());
}

}  // namespace

namespace {

TEST_F(PanelBaseViewTest, ARingingCallIsShownAtOnce) {
  CKorvixBaseView::IncomingCall call;
  call.line = 2;
  call.callingNumber = "0223456789";
  call.customer = "王";
  call.account = "9801234";
  call.groupMarker = "G";
  EXPECT_EQ(panel->SendMessage(WM_KORVIX_CTI_DATA, 0, reinterpret_cast<LPARAM>(&call)), 0);
  EXPECT_TRUE(panel->GetStatusMessage().IsEmpty());
  Platform::ResetRecording(panel->GetSafeHwnd());
  EXPECT_EQ(panel->SendMessage(WM_KORVIX_CTI_DATA, 1, reinterpret_cast<LPARAM>(&call)), 1);
  const char* line = " 第2線, 來電客戶:王(群), 帳號:9801234, 來電號碼:0223456789";
  EXPECT_EQ(panel->GetStatusMessage(), CString(line));
  EXPECT_EQ(panel->GetMessageTextColor(), CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetColor(318));
  // Painted without waiting, though the cell may cut the line short.
  EXPECT_FALSE(Platform::GetRecording(panel->GetSafeHwnd()).TextsContaining(" 第2線").empty());
}

TEST_F(PanelBaseViewTest, AHiddenBarGivesItsLineBackAndPaintsNothing) {
  panel->HideStatusBar();
  EXPECT_FALSE(panel->IsStatusBarShown());
  RECT client{};
  panel->GetClientRect(&client);
  EXPECT_EQ(client.bottom, 300);
  Platform::ResetRecording(panel->GetSafeHwnd());
  EXPECT_EQ(panel->RedrawStatusBar(CKorvixBaseView::kPartAll), 0);
  EXPECT_TRUE(Platform::GetRecording(panel->GetSafeHwnd()).Empty());
}

}  // namespace

namespace {

TEST_F(PanelBaseViewTest, PrintingIsLeftToTheFrame) {
  EXPECT_TRUE(panel->OnCmdMsg(ID_FILE_PRINT, CN_COMMAND, nullptr, nullptr));
  EXPECT_TRUE(panel->OnCmdMsg(ID_FILE_PRINT_DIRECT, CN_COMMAND, nullptr, nullptr));
  EXPECT_EQ(frame.sent, (std::vector<std::pair<UINT, WPARAM>>{{WM_COMMAND, 33032u}, {WM_COMMAND, 33032u}}));
}

}  // namespace

namespace {

TEST_F(PanelBaseViewTest, TheIndexKeySwitchesBetweenTheTwoMarketIndices) {
  // The data library keeps the listed index as commodity 1 and the over-the-counter one as 2.
  CVeskCommodity* listed = nullptr;
  CVeskCommodity* otc = nullptr;
  ASSERT_TRUE(session.Repo().AddCommodity(static_cast<EMarketType>(1), 1, "^TSEWEI", "加權指數", "加權指數", "", 2, &listed));
  ASSERT_TRUE(session.Repo().AddCommodity(static_cast<EMarketType>(2), 2, "^OTCWEI", "櫃買指數", "櫃買指數", "", 2, &otc));
  EXPECT_EQ(panel->SetMarketIndexCommodity(5), 1u);
  EXPECT_EQ(panel->GetCommodityId(), 1u);
  EXPECT_EQ(panel->GetStripCell(0).text, "加權指數");
  panel->ToggleMarketIndex();
  EXPECT_EQ(panel->GetCommodityId(), 2u);
  EXPECT_EQ(panel->GetStripCell(0).text, "櫃買指數");
  panel->ToggleMarketIndex();
  EXPECT_EQ(panel->GetCommodityId(), 1u);
  EXPECT_EQ(panel->GetStripCell(0).text, "加權指數");
  // The index already shown is kept as it is.
  EXPECT_EQ(panel->SetMarketIndexCommodity(1), 1u);
  EXPECT_EQ(panel->GetCommodityId(), 1u);
  // A market without an index subscribes nothing and keeps the commodity.
  EXPECT_EQ(panel->SetMarketIndexCommodity(3), 0u);
  EXPECT_EQ(panel->GetCommodityId(), 1u);
  // From a stock the key goes to the other market's index; from a future nowhere.
  const struct {
    EMarketType type;
    const char* symbol;
    uint32_t index;
  } stocks[] = {{static_cast<EMarketType>(5), "2330", 2u}, {static_cast<EMarketType>(6), "6488", 1u}};
  for (const auto& c : stocks) {
    const CVeskCommodity* stock = session.Add(c.type, c.symbol);
    panel->Show(stock->GetCommodityID());
    panel->ToggleMarketIndex();
    EXPECT_EQ(panel->GetCommodityId(), c.index) << c.symbol;
  }
  const CVeskCommodity* future = session.Add(static_cast<EMarketType>(10), "TXF");
  panel->Show(future->GetCommodityID());
  panel->ToggleMarketIndex();
  EXPECT_EQ(panel->GetCommodityId(), future->GetCommodityID());
}

TEST_F(PanelBaseViewTest, TheInputModeButtonsOpenTheirStockSearches) {
  RECT window{};
  panel->GetWindowRect(&window);
  const RECT& modes = panel->GetStatusBarCells().inputMode;
  const LONG half = (modes.right - modes.left) / 2;
  const LONG y = window.top + (modes.top + modes.bottom) / 2;
  const auto click = [&](LONG x) { panel->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(window.left + x, y)); };
  click(modes.left + half + 1);  // the right half: the auxiliary search (Alt+H)
  click(modes.left + 1);         // the left half: the phonetic search (Ctrl+Alt+H)
  ASSERT_EQ(frame.sent.size(), 2u);
  EXPECT_EQ(frame.sent[0], (std::pair<UINT, WPARAM>{32778u, 1u}));
  EXPECT_EQ(frame.sent[1], (std::pair<UINT, WPARAM>{32778u, 2u}));
  // The clock and the message take no such click.
  click(panel->GetStatusBarCells().clock.left + 2);
  click(panel->GetStatusBarCells().message.left + 2);
  EXPECT_EQ(frame.sent.size(), 2u);
}

TEST_F(PanelBaseViewTest, TheLastCommodityGivesItsMarketType) {
  VeskConfig::CGlobalSetting& setting = VeskConfig::CGlobalSetting::Instance();
  const unsigned before = setting.GetLastCommodityID();
  const CVeskCommodity* future = session.Add(static_cast<EMarketType>(10), "TXF");
  setting.SetLastCommodityID(future->GetCommodityID(), 10);
  EXPECT_EQ(GetLastCommodityMarketType(), 10);
  setting.SetLastCommodityID(0x7FFF0005u, 5);
  EXPECT_EQ(GetLastCommodityMarketType(), 0);
  setting.SetLastCommodityID(before, 5);
}

}  // namespace

namespace {

// Writes a picture of one colour, as the installation's image files are.
void WriteSolidPicture(const std::string& path, int width, int height, COLORREF colour) {
  CImage picture;
  ASSERT_TRUE(picture.Create(width, height, 24));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.SetPixel(x, y, colour);
  ASSERT_TRUE(SUCCEEDED(picture.Save(path.c_str())));
}

// What the view's window shows at a point of its window rectangle.
COLORREF WindowPixel(CWnd* wnd, int x, int y) {
  CDC* dc = wnd->GetWindowDC();
  const COLORREF colour = ::GetPixel(dc->GetSafeHdc(), x, y);
  wnd->ReleaseDC(dc);
  return colour;
}

TEST_F(PanelBaseViewTest, TheHelpKeyOpensThePanelsPageElseItsGroupsElseItsKeys) {
  std::filesystem::create_directories(PathIn("App/etc"));
  ASSERT_TRUE(VeskConfig::SetPublicDir(PathIn("App").c_str()));
  PanelCommandTable::Instance().RebuildQuickCodes();
  CString quickCode;
  ASSERT_TRUE(PanelCommandTable::Instance().FindQuickCode(panel->GetPanelId(), quickCode));
  ASSERT_EQ(quickCode.GetLength(), 5);
  std::vector<std::string> pages;
  for (const CString& stem : {quickCode, quickCode.Left(4), quickCode.Left(3)}) {
    CString path;
    ASSERT_TRUE(VeskConfig::GetPublicTemplateFilePath(path, "KorvixHelpFn", (stem + ".htm").GetString(), nullptr, nullptr));
    pages.push_back(path.GetString());
    std::filesystem::create_directories(std::filesystem::path(pages.back()).parent_path());
    VeskTest::WriteFile(pages.back(), "<html><body>help</body></html>");
  }
  struct Shown {
    CString url;
    DWORD hostFlags;
    CString html;
  };
  std::vector<Shown> shown;
  Platform::SetDialogHandler([&](HWND dialog) {
    auto* help = dynamic_cast<CKorvixHelpDlg*>(CWnd::FromHandlePermanent(dialog));
    if (help && help->GetBrowser())
      shown.push_back({help->GetBrowser()->GetLocationURL(), help->GetHostFlags(), help->GetBrowser()->GetHTML()});
    ::EndDialog(dialog, IDCANCEL);
  });
  // The panel's own page first, then the group's, then the key's; the star never reaches the box.
  for (size_t i = 0; i < pages.size(); ++i) {
    Key(WM_CHAR, '*');
    ASSERT_EQ(shown.size(), i + 1);
    EXPECT_EQ(shown.back().url, Platform::LocalPathToUrl(pages[i].c_str())) << i;
    EXPECT_EQ(shown.back().hostFlags & CKorvixHelpDlg::kFlatScrollBars, CKorvixHelpDlg::kFlatScrollBars);
    std::filesystem::remove(pages[i]);
  }
  EXPECT_TRUE(panel->GetInputText().IsEmpty());
  EXPECT_FALSE(panel->ShowPanelHelp());
  Key(WM_CHAR, '*');
  EXPECT_EQ(shown.size(), pages.size());
  EXPECT_TRUE(panel->GetInputText().IsEmpty());
  // A panel without a quick code has no help.
  VeskTest::WriteFile(pages[0], "<html></html>");
  panel->id = 0x7F7F7F;
  EXPECT_FALSE(panel->ShowPanelHelp());
  EXPECT_EQ(shown.size(), pages.size());

  // A page gone between the lookup and the opening: the program's own page.
  CKorvixHelpDlg gone;
  gone.pageFile = PathIn("gone.htm").c_str();
  gone.DoModal();
  ASSERT_EQ(shown.size(), pages.size() + 1);
  EXPECT_NE(shown.back().html.Find("說明畫面"), -1);
  EXPECT_EQ(shown.back().hostFlags & CKorvixHelpDlg::kFlatScrollBars, 0u);
  Platform::SetDialogHandler(nullptr);
}

TEST_F(PanelBaseViewTest, PanelsEraseToBlackThroughTheirWindowClass) {
  HBRUSH black = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
  EXPECT_EQ(::GetClassLongPtr(panel->GetSafeHwnd(), GCLP_HBRBACKGROUND), reinterpret_cast<ULONG_PTR>(black));
  Platform::ResetRecording(panel->GetSafeHwnd());
  CDC* dc = panel->GetDC();
  panel->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc->GetSafeHdc()), 0);
  panel->ReleaseDC(dc);
  const Platform::Recording erased = Platform::GetRecording(panel->GetSafeHwnd());
  ASSERT_FALSE(erased.rects.empty());
  EXPECT_EQ(erased.rects.back().color, RGB(0, 0, 0));
}

TEST_F(PanelBaseViewTest, TheNewestNewsOfTheDataLibraryIsTheMessageLine) {
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  const BOOL realNews = settings.IsEnableTWRealNews();
  settings.EnableTWRealNews(TRUE);
  settings.EnableTWFinanceNews(TRUE);
  CVeskMsgRepository& messages = *CVeskDataHolder::Instance()->GetMsgRepository();
  auto addNews = [&](int type, LONG serial, int minute, const char* title) {
    CMessageData news;
    news.SetTime((9 << 16) | (minute << 8));
    news.SetSerialNo(serial);
    news.SetTitle(title, -1);
    const int index = messages.AddMessage(type, 2, &news);
    ASSERT_GE(index, 0);
    messages.AddToGroups(type, 2, serial, static_cast<uint32_t>(index), {});
  };
  addNews(5, 6, 10, "較舊的財經新聞");
  addNews(5, 7, 20, "央行理監事會議");
  // A notice of a type the bar does not show, or outside the notice range, changes nothing.
  EXPECT_EQ(panel->SendMessage(WM_VESK_MSG_IN, 0x10007, 0), 0);
  EXPECT_EQ(panel->SendMessage(WM_VESK_MSG_IN, 0x70005, 0), 0);
  EXPECT_EQ(panel->SendMessage(WM_VESK_MSG_IN, 0x10005, 0), 1);
  const CString finance = panel->GetStatusMessage();
  EXPECT_EQ(finance.Left(7), CString("財007 "));
  EXPECT_EQ(finance.Right(CString(" 央行理監事會議").GetLength()), CString(" 央行理監事會議"));
  EXPECT_EQ(panel->GetMessageTextColor(), CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetColor(308));
  // The cell is narrow: the line is cut at its end, never at its start.
  const Platform::Recording painted = PaintedBar();
  const std::vector<const Platform::RecordedText*> shown = painted.TextsContaining("財007");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_GE(shown[0]->position.x, panel->GetStatusBarCells().message.left);
  EXPECT_LT(shown[0]->position.x, panel->GetStatusBarCells().message.right);

  addNews(3, 12, 25, "盤中即時新聞");
  EXPECT_EQ(panel->SendMessage(WM_VESK_MSG_IN, 0x10003, 0), 1);
  EXPECT_EQ(panel->GetStatusMessage().Left(6), CString("(0012)"));
  // With real-time news off its notices leave the line alone.
  settings.EnableTWRealNews(FALSE);
  addNews(3, 13, 26, "不顯示");
  EXPECT_EQ(panel->SendMessage(WM_VESK_MSG_IN, 0x10003, 0), 1);
  EXPECT_EQ(panel->GetStatusMessage().Left(6), CString("(0012)"));
  settings.EnableTWRealNews(realNews);
}

TEST_F(PanelBaseViewTest, NewsSerialsBrokersAndUnknownWarrantTargets) {
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  const BOOL realNews = settings.IsEnableTWRealNews();
  CVeskMsgRepository& messages = *CVeskDataHolder::Instance()->GetMsgRepository();
  CMessageData news;
  news.SetTime(9 << 16);
  news.SetSerialNo(15);
  news.SetTitle("盤中即時新聞", -1);
  const int index = messages.AddMessage(3, 2, &news);
  ASSERT_GE(index, 0);
  messages.AddToGroups(3, 2, 15, static_cast<uint32_t>(index), {});

  // Without the real-time news the serial opens nothing.
  settings.EnableTWRealNews(FALSE);
  CString serial("..15");
  EXPECT_EQ(panel->OnInputCommand(&serial), 0);
  EXPECT_TRUE(frame.created.empty());
  settings.EnableTWRealNews(TRUE);
  settings.SetLastGroupNewsMarket(0);
  EXPECT_EQ(panel->OnInputCommand(&serial), 1);
  ASSERT_EQ(frame.created.size(), 1u);
  EXPECT_EQ(frame.created[0].pane, kTestPane);
  EXPECT_EQ(frame.created[0].panel, 0x1010Cu);
  EXPECT_EQ(settings.GetLastGroupNewsMarket(), 3u);
  int group = -1, shown = -1;
  settings.GetLastTWRealNewsInfo(group, shown);
  EXPECT_EQ(shown, 15);
  // A serial the data library does not hold does nothing.
  CString missing("..16");
  EXPECT_EQ(panel->OnInputCommand(&missing), 0);
  EXPECT_EQ(frame.created.size(), 1u);
  settings.EnableTWRealNews(realNews);

  // "B" and a broker code open the warrants of that issuer in the view's pane.
  CString broker(" B920 ");
  EXPECT_EQ(panel->OnInputCommand(&broker), 1);
  ASSERT_EQ(frame.opened.size(), 1u);
  EXPECT_EQ(frame.opened[0].pane, kTestPane);
  EXPECT_EQ(frame.opened[0].panel, 0x30203u);
  EXPECT_STREQ(settings.GetWarrantBrokerID(), "920");

  // "W" with a stock no warrant is issued on passes every recogniser.
  session.Add(static_cast<EMarketType>(5), "1101");
  CString target("W1101");
  EXPECT_EQ(panel->OnInputCommand(&target), 0);
  EXPECT_EQ(frame.opened.size(), 1u);
  EXPECT_EQ(frame.created.size(), 1u);
}

void PanelBaseViewTest::ExpectPictureShown(const char* name, POINT origin, POINT at) {
  CImage picture;
  ASSERT_EQ(picture.Load((std::string(VeskConfig::GetPublicImageDir()) + "/" + name).c_str()), S_OK) << name;
  EXPECT_EQ(WindowPixel(panel, origin.x + at.x, origin.y + at.y), picture.GetPixel(at.x, at.y)) << name;
}

TEST_F(PanelBaseViewTest, AlarmAndInputModeCellsShowTheirPictures) {
  std::filesystem::create_directories(PathIn("App/etc"));
  ASSERT_TRUE(VeskConfig::SetPublicDir(PathIn("App").c_str()));
  const std::string images = VeskConfig::GetPublicImageDir();
  std::filesystem::create_directories(images);
  const COLORREF alarm = RGB(200, 0, 0), alarmLit = RGB(0, 200, 0);
  const COLORREF phone = RGB(0, 0, 200), phoneLit = RGB(200, 200, 0);
  const COLORREF english = RGB(0, 200, 200), englishLit = RGB(200, 0, 200);
  WriteSolidPicture(images + "/Alarm.png", 10, 10, alarm);
  WriteSolidPicture(images + "/AlarmClick.png", 10, 10, alarmLit);
  WriteSolidPicture(images + "/InputPhone.png", 8, 8, phone);
  WriteSolidPicture(images + "/InputPhoneClick.png", 8, 8, phoneLit);
  WriteSolidPicture(images + "/InputEnglish.png", 8, 8, english);
  WriteSolidPicture(images + "/InputEnglishClick.png", 8, 8, englishLit);
  const StatusBarCells& cells = panel->GetStatusBarCells();
  const RECT& modes = cells.inputMode;
  const int middle = (modes.top + modes.bottom) / 2;
  const int half = (modes.right - modes.left) / 2;
  auto shown = [&] {
    panel->RedrawStatusBar(CKorvixBaseView::kPartAll);
    return std::vector<COLORREF>{WindowPixel(panel, cells.alarm.left + 2, cells.alarm.top + 2),
                                 WindowPixel(panel, modes.left + 3, middle),
                                 WindowPixel(panel, modes.left + half + 3, middle)};
  };
  EXPECT_EQ(shown(), (std::vector<COLORREF>{alarm, phone, english}));
  // An alert lights the alarm for half a second.
  EXPECT_EQ(panel->SendMessage(WM_KORVIX_ALARM_BLINK, 0, 0), 1);
  EXPECT_EQ(shown()[0], alarmLit);
  Platform::AdvanceClockAndPump(clock, 499);
  EXPECT_EQ(shown()[0], alarmLit);
  Platform::AdvanceClockAndPump(clock, 2);
  EXPECT_EQ(shown()[0], alarm);
  // The phonetic (2) and the auxiliary (1) search windows light their halves; 0 puts both out.
  EXPECT_EQ(panel->SendMessage(WM_KORVIX_INPUT_MODE, 2, 0), 1);
  EXPECT_EQ(shown(), (std::vector<COLORREF>{alarm, phoneLit, english}));
  panel->SendMessage(WM_KORVIX_INPUT_MODE, 1, 0);
  EXPECT_EQ(shown(), (std::vector<COLORREF>{alarm, phone, englishLit}));
  panel->SendMessage(WM_KORVIX_INPUT_MODE, 0, 0);
  EXPECT_EQ(shown(), (std::vector<COLORREF>{alarm, phone, english}));
  // The bar read each picture once: with the files gone it still shows them.
  for (const char* name : {"Alarm.png", "AlarmClick.png", "InputPhone.png", "InputPhoneClick.png", "InputEnglish.png",
                           "InputEnglishClick.png"}) {
    std::filesystem::remove(images + "/" + name);
  }
  EXPECT_EQ(shown(), (std::vector<COLORREF>{alarm, phone, english}));
  panel->SendMessage(WM_KORVIX_INPUT_MODE, 1, 0);
  EXPECT_EQ(shown(), (std::vector<COLORREF>{alarm, phone, englishLit}));
  panel->SendMessage(WM_KORVIX_INPUT_MODE, 0, 0);
  // A picture missing when a bar first draws it leaves its place in the cell's colour.
  WriteSolidPicture(images + "/InputPhone.png", 8, 8, phone);
  auto* second = new TypedTestPanel;
  ASSERT_TRUE(second->Create(nullptr, "second", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &frame,
                             AFX_IDW_PANE_FIRST + 1, nullptr));
  second->RedrawStatusBar(CKorvixBaseView::kPartAll);
  EXPECT_EQ(WindowPixel(second, modes.left + 3, middle), phone);
  EXPECT_NE(WindowPixel(second, modes.left + half + 3, middle), english);
  EXPECT_NE(WindowPixel(second, cells.alarm.left + 2, cells.alarm.top + 2), alarm);
}

TEST_F(PanelBaseViewTest, ACommodityAddedToTheLastSelectedGroupIsAnnounced) {
  session.Add(static_cast<EMarketType>(5), "2330");
  ASSERT_EQ(VeskDataLib::InsertSimpleSelGroup("長期持有", nullptr, 0), 1);
  int group = -1;
  for (int i = 0; i < 64 && group < 0; ++i) {
    CString name;
    VeskDataLib::QueryGroupNameByIndex(i, name);
    if (name == "長期持有") group = i;
  }
  ASSERT_GE(group, 0);
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  const unsigned lastGroup = settings.GetLastSelGroup();
  settings.SetLastSelGroup(static_cast<unsigned>(group));
  EXPECT_EQ(panel->SendMessage(WM_KORVIX_ADD_SELF_SELECT, reinterpret_cast<WPARAM>("2330"), 0), 1);
  EXPECT_FALSE(Platform::FindWindows("Static", " 「2330」 已加入 「長期持有」 群組中").empty());
  // Once is enough: the second add says so and gives false.
  EXPECT_FALSE(panel->AddToSelfSelectGroup(group, "2330"));
  EXPECT_FALSE(Platform::FindWindows("Static", " 「2330」 已存在 「長期持有」 群組中").empty());
  EXPECT_TRUE(Platform::FindWindows("Static", " 「2330」 已加入 「長期持有」 群組中").empty());
  settings.SetLastSelGroup(lastGroup);
}

}  // namespace
