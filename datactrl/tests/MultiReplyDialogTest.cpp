// The batch order dialog against a stock order host peer on 127.0.0.1: the delete command of every
// listed order goes out, each answer shows in the list, and the run is summed up for the panel.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CKorvixMultiReplyDlg.h"
#include "CTradingStockHandler.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ConfigPaths.h"
#include "CLineFont.h"
#include "LocalPythonServer.h"
#include "PooledDataSession.h"
#include "TestSupport.h"
#include "platform/Clock.h"
#include "platform/Dialog.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WinApp.h"

namespace {

using ReplyList = CKorvixMultiReplyListctrl;
using ReplyOrder = CKorvixMultiReplyListctrl::SOrderInfo;

class MultiReplyHostWnd : public DataCtrlTest::PopupHostWnd {
 public:
  MultiReplyHostWnd() : PopupHostWnd("panel", 800, 600) {}
};

// What the test saw of the dialog while it was up, after the last answer.
struct MultiReplySeen {
  bool allReplied = false;
  CString title;
  CString summary;
  BOOL okEnabled = FALSE;
  CRect window;
  std::vector<std::string> resultCells;
  std::vector<std::string> drawnTexts;
  std::vector<Platform::RecordedText> drawn;  // the rows as painted, colours included
  COLORREF listBackground = 0;
  std::vector<Platform::RecordedText> headerTexts;
  std::vector<int> columnWidths;
  bool stillOpenAfterButton = false;
};

// How far apart two colours look (the largest difference of a channel).
int MultiReplyContrast(COLORREF a, COLORREF b) {
  return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                   std::abs(GetBValue(a) - GetBValue(b))});
}

class MultiReplyDialogTest : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    VeskTest::TempDirTest::SetUp();
    VeskTest::UseTaipeiTime();
    session.Start();
    session.Add(eMarketTSE, "2330");
    session.Add(eMarketTSE, "2317");
    session.Add(eMarketOTC, "6488");
    ASSERT_TRUE(VeskConfig::SetPrivateLoginID("T1"));
    ASSERT_TRUE(VeskConfig::SetPrivateConfigType(VeskConfig::CONFIG_PATH_SPECIFIED, Dir().c_str(), TRUE));
    ASSERT_TRUE(panel.Make());
    ASSERT_EQ(CTradingStockHandler::CreateInstance(), 1);
    handler = CTradingStockHandler::Instance();
    handler->ClearHost();
    handler->SetRegisterCode("R0001");
    handler->SetLocalIP("127.0.0.1");
  }
  void TearDown() override {
    CTradingStockHandler::DestroyInstance();
    if (panel.GetSafeHwnd()) panel.DestroyWindow();
    peers.clear();
    session.Stop();
    VeskConfig::ResetConfigPaths();
    VeskTest::TempDirTest::TearDown();
  }

  // Starts a stock host peer with `options` as the handler's host; returns its record file.
  std::string AddPeer(std::vector<std::string> options) {
    const std::string name = "host" + std::to_string(peers.size());
    const std::string record = PathIn(name + ".rec");
    options.insert(options.end(), {"--record", record});
    peers.push_back(std::make_unique<LocalPythonServer>());
    EXPECT_TRUE(peers.back()->StartStockOrderPeer(VeskTest::FixturePath("order_peer/stock_host.py"),
                                                  PathIn(name + ".port"), options));
    handler->AddHostAddr("127.0.0.1", peers.back()->Port(), peers.back()->Port());
    return record;
  }

  static ReplyOrder Order(const char* orderNo, const char* symbol, const char* name, char side, const char* qty) {
    ReplyOrder o;
    o.strBrokerID = "9A95";
    o.strTraderID = "001";
    o.strAccount = "1234567";
    o.cTradeType = '1';
    o.cBS = side;
    o.cOrderKind = '0';
    o.cPriceType = '2';
    o.strOrderNo = orderNo;
    o.strSymbol = symbol;
    o.strStockName = name;
    o.strPrice = "25.35";
    o.strQty = qty;
    o.strBuySellStr = side == 'B' ? "現買" : "現賣";
    return o;
  }

  // How the test plays the user: wait for every answer and press OK; press OK while the first
  // answer is still awaited, then let its reply timer run out; or close the dialog then.
  enum class MultiReplyUser { kWaitThenOk, kEarlyOkThenTimeOut, kCloseWhileWaiting };

  // Runs the dialog modally, plays the user at its first idle moment, records what it shows
  // after the last answer and presses OK.
  INT_PTR Run(CKorvixMultiReplyDlg& dialog, MultiReplySeen& seen, MultiReplyUser user = MultiReplyUser::kWaitThenOk) {
    bool done = false;
    Platform::DialogHandler previous = Platform::SetDialogHandler([&](HWND window) {
      if (done) return;
      done = true;
      if (user != MultiReplyUser::kWaitThenOk) {
        // The reply timer starts once the command is on its way.
        ASSERT_TRUE(Platform::PumpUntil(
            [&] { return dialog.GetOrders().front().strResultMsg.str() == "送出指令等待回應...."; }, 60000));
        Platform::PumpUntilIdle();
        const int button = user == MultiReplyUser::kCloseWhileWaiting ? IDCANCEL : IDOK;
        ::SendMessage(window, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
        seen.stillOpenAfterButton = ::IsWindow(window);
        if (user == MultiReplyUser::kCloseWhileWaiting) return;
        Platform::AdvanceClockAndPump(clock, 16000);
      }
      seen.allReplied = Platform::PumpUntil([&] { return dialog.IsAllOrderReplied() != 0; }, 20000);
      Platform::PumpUntilIdle();
      char text[512] = {};
      ::GetWindowText(::GetDlgItem(window, CKorvixMultiReplyDlg::IDC_SUMMARY), text, sizeof(text));
      seen.summary = text;
      seen.okEnabled = ::IsWindowEnabled(::GetDlgItem(window, IDOK));
      ::GetWindowRect(window, &seen.window);
      CWnd* bar = CWnd::FromHandle(::GetDlgItem(window, CKorvixMultiReplyDlg::IDC_TITLE_BAR));
      if (auto* info = dynamic_cast<CKorvixInfoBarEx*>(bar))
        info->GetStringText(CKorvixMultiReplyDlg::kTitleTextId, seen.title);
      ReplyList& list = dialog.GetOrderList();
      for (int row = 0; row < list.GetOrderCount(); ++row)
        seen.resultCells.push_back(list.GetCellText(row, ReplyList::eColResult).str());
      list.Invalidate(FALSE);  // one whole paint, so the recording holds every row
      Platform::PumpUntilIdle();
      for (const Platform::RecordedText& t : Platform::GetRecording(list.GetSafeHwnd()).texts) {
        seen.drawnTexts.push_back(t.text);
        seen.drawn.push_back(t);
      }
      seen.listBackground = list.GetBkColor();
      if (CHeaderCtrl* header = list.GetHeaderCtrl()) {
        header->Invalidate(FALSE);
        Platform::PumpUntilIdle();
        seen.headerTexts = Platform::GetRecording(header->GetSafeHwnd()).texts;
      }
      for (int c = 0; c < ReplyList::eColumnCount; ++c) seen.columnWidths.push_back(list.GetColumnWidth(c));
      ::SendMessage(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    const INT_PTR result = dialog.DoModal();
    Platform::SetDialogHandler(previous);
    return result;
  }

  static std::vector<std::string> Records(const std::string& path) {
    std::vector<std::string> packets;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
      std::string bytes;
      for (size_t i = 0; i + 1 < line.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(line.substr(i, 2), nullptr, 16)));
      packets.push_back(bytes);
    }
    return packets;
  }
  static bool Drawn(const MultiReplySeen& seen, const std::string& text) {
    for (const std::string& t : seen.drawnTexts)
      if (t == text) return true;
    return false;
  }

  CWinApp app{"MultiReplyDialogTest"};
  Platform::VirtualClock clock{1700000000000LL};
  CPooledDataSession session;
  MultiReplyHostWnd panel;
  CTradingStockHandler* handler = nullptr;
  std::vector<std::unique_ptr<LocalPythonServer>> peers;
};

TEST_F(MultiReplyDialogTest, OneRefusedOrderFailsTheRunAndTheSummaryNamesIt) {
  const std::string record = AddPeer({"--refuse", "A0002", "--refuse-code", "E0101", "--refuse-text", "委託已成交"});
  std::deque<ReplyOrder> orders{Order("A0001", "2330", "台積", 'B', "3"), Order("A0002", "2317", "鴻海", 'S', "5"),
                                Order("A0003", "6488", "環球", 'B', "1")};
  CKorvixMultiReplyDlg dialog(&panel, nullptr, nullptr, 0, 0, 800, 600, orders, -9, 0x5050FF, 0x9B9BFF, 0xB5B5FF,
                              RGB(255, 255, 255));
  dialog.SetTitleString("王小明1234567");
  MultiReplySeen seen;
  EXPECT_EQ(Run(dialog, seen), IDOK);
  ASSERT_TRUE(seen.allReplied);

  EXPECT_NE(dialog.CheckAllOrderStatus(), 2);
  const std::string summary = dialog.GetErrorResultString().str();
  EXPECT_NE(summary.find("成功 2 筆，失敗 1 筆"), std::string::npos) << summary;
  EXPECT_NE(summary.find("A0002 委託已成交"), std::string::npos) << summary;
  EXPECT_EQ(summary.find("A0001"), std::string::npos) << summary;
  EXPECT_EQ(seen.summary.str(), summary) << "the dialog shows the summary it hands out";
  EXPECT_TRUE(seen.okEnabled);

  ASSERT_EQ(dialog.GetOrders().size(), 3u);
  const int states[] = {ReplyList::eResultAccepted, ReplyList::eResultFailed, ReplyList::eResultAccepted};
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(dialog.GetOrders()[i].nResultState, states[i]) << i;
  EXPECT_EQ(dialog.GetOrders()[1].strResultCode.str(), "E0101");
  EXPECT_EQ(seen.resultCells, (std::vector<std::string>{"委託成功", "委託已成交", "委託成功"}));
  EXPECT_TRUE(Drawn(seen, "委託已成交")) << "the refusal is painted in its row";
  EXPECT_TRUE(Drawn(seen, "委託成功"));
  EXPECT_TRUE(Drawn(seen, "A0003"));
  // Every cell readable on the list's background; every caption of the header whole in its column.
  for (const char* cell : {"A0003", "6488 環球", "25.35", "1"}) {
    const auto it = std::find_if(seen.drawn.begin(), seen.drawn.end(),
                                 [&](const Platform::RecordedText& t) { return t.text == cell; });
    ASSERT_NE(it, seen.drawn.end()) << cell;
    EXPECT_GE(MultiReplyContrast(it->color, seen.listBackground), 96) << cell << " drawn in its background's colour";
  }
  const char* captions[] = {"委託書號", "股票", "買賣", "委託價", "刪除量", "處理結果"};
  ASSERT_EQ(seen.columnWidths.size(), std::size(captions));
  for (size_t c = 0; c < std::size(captions); ++c) {
    const auto it = std::find_if(seen.headerTexts.begin(), seen.headerTexts.end(),
                                 [&](const Platform::RecordedText& t) { return t.text == captions[c]; });
    ASSERT_NE(it, seen.headerTexts.end()) << captions[c] << " is not drawn whole";
    EXPECT_LE(it->bounds.right - it->bounds.left, seen.columnWidths[c] - 4) << captions[c];
  }

  // One delete command per order (all on their way at once, so read in any order).
  std::vector<std::string> packets = Records(record);
  ASSERT_EQ(packets.size(), 3u);
  std::sort(packets.begin(), packets.end(),
            [](const std::string& a, const std::string& b) { return a.substr(63, 5) < b.substr(63, 5); });
  const char* numbers[] = {"A0001", "A0002", "A0003"};
  const char* quantities[] = {"     3", "     5", "     1"};
  for (size_t i = 0; i < 3; ++i) {
    ASSERT_EQ(packets[i].size(), 96u);
    EXPECT_EQ(packets[i].substr(31, 4), "1120") << i;
    EXPECT_EQ(packets[i][55], '2') << "a whole-order deletion";
    EXPECT_EQ(packets[i].substr(63, 5), numbers[i]);
    EXPECT_EQ(packets[i].substr(88, 6), quantities[i]);
  }
  // The batch's log lines carry each order number as their tag.
  const std::string log = VeskTest::ReadFile(std::string(VeskConfig::GetPrivateLogDir()) + "/Trade_20231115.log");
  EXPECT_NE(log.find("A0002_MultiChange,"), std::string::npos) << log;
  EXPECT_NE(log.find("A0002_Result,"), std::string::npos) << log;
}

TEST_F(MultiReplyDialogTest, EveryOrderAcceptedGivesTwoAndTheTitleShows) {
  AddPeer({});
  std::deque<ReplyOrder> orders{Order("B0101", "2330", "台積", 'B', "2"), Order("B0102", "2317", "鴻海", 'B', "4")};
  CKorvixMultiReplyDlg dialog(&panel, nullptr, nullptr, 100, 50, 800, 600, orders, -9, 0x5050FF, 0x9B9BFF, 0xB5B5FF,
                              RGB(255, 255, 255));
  dialog.SetTitleString("陳大文9876543");
  MultiReplySeen seen;
  EXPECT_EQ(Run(dialog, seen), IDOK);
  ASSERT_TRUE(seen.allReplied);
  EXPECT_EQ(dialog.CheckAllOrderStatus(), 2);
  EXPECT_EQ(dialog.GetErrorResultString().str(), "刪單 2 筆全部成功");
  EXPECT_EQ(seen.title.str(), "陳大文9876543");
  EXPECT_EQ(seen.resultCells, (std::vector<std::string>{"委託成功", "委託成功"}));
  // Centred on the rectangle handed in, moved up by the offset.
  EXPECT_EQ(seen.window.Width(), CKorvixMultiReplyDlg::kDialogWidth);
  EXPECT_EQ(seen.window.left, 100 + (800 - CKorvixMultiReplyDlg::kDialogWidth) / 2);
  EXPECT_EQ(seen.window.top, 50 + (600 - CKorvixMultiReplyDlg::kDialogHeight) / 2 - 9);
}

// In the fonts the change-order page hands it (the title at level 30, the list at level 25), every
// caption of the header and every figure of the first five columns is whole in its column: the
// columns shared out by their weights alone cut "委託書號" and "委託價" and wrote "25.35" as "2...".
TEST_F(MultiReplyDialogTest, InThePagesFontsEveryCaptionAndFigureIsWholeInItsColumn) {
  AddPeer({});
  std::deque<ReplyOrder> orders{Order("B0101", "2330", "台積", 'B', "2"), Order("B0102", "2317", "鴻海", 'S', "40")};
  CLineFont fonts(&panel, true, true);
  CKorvixMultiReplyDlg dialog(&panel, fonts.GetLevelFont(30), fonts.GetLevelFont(25), 0, 0, 800, 600, orders, -9,
                              0x5050FF, 0x9B9BFF, 0xB5B5FF, RGB(255, 255, 255));
  dialog.SetTitleString("陳大文9876543");
  MultiReplySeen seen;
  EXPECT_EQ(Run(dialog, seen), IDOK);
  ASSERT_TRUE(seen.allReplied);
  ASSERT_EQ(seen.columnWidths.size(), static_cast<size_t>(ReplyList::eColumnCount));
  // the texts each column writes, the caption first
  const std::vector<std::vector<std::string>> columns = {{"委託書號", "B0101", "B0102"}, {"股票", "2330 台積", "2317 鴻海"},
                                                         {"買賣", "現買", "現賣"},       {"委託價", "25.35"},
                                                         {"刪除量", "2", "40"},           {"處理結果"}};
  int left = 0;
  for (size_t c = 0; c < columns.size(); ++c) {
    const int right = left + seen.columnWidths[c];
    for (size_t i = 0; i < columns[c].size(); ++i) {
      const std::vector<Platform::RecordedText>& texts = i == 0 ? seen.headerTexts : seen.drawn;
      const auto it = std::find_if(texts.begin(), texts.end(),
                                   [&](const Platform::RecordedText& t) { return t.text == columns[c][i]; });
      ASSERT_NE(it, texts.end()) << columns[c][i] << " is not drawn whole";
      EXPECT_GE(it->bounds.left, left) << columns[c][i];
      EXPECT_LE(it->bounds.right, right) << columns[c][i];
    }
    left = right;
  }
}

TEST_F(MultiReplyDialogTest, OrdersThatCannotBeSentFailWithTheirReason) {
  const std::string record = AddPeer({"--script", "refuse"});
  std::deque<ReplyOrder> orders{Order("C0001", "9999", "無此股", 'B', "1"), Order("C00002", "2330", "台積", 'B', "1"),
                                Order("C0003", "2317", "鴻海", 'S', "1")};
  CKorvixMultiReplyDlg dialog(&panel, nullptr, nullptr, 0, 0, 800, 600, orders, 0, 0, 0, 0, 0);
  MultiReplySeen seen;
  EXPECT_EQ(Run(dialog, seen), IDOK);
  ASSERT_TRUE(seen.allReplied);
  EXPECT_EQ(dialog.CheckAllOrderStatus(), 0);
  const CString orderNoError = handler->GetFieldName(TradingType::eFieldOrderNo) + " 錯誤.";
  EXPECT_EQ(seen.resultCells, (std::vector<std::string>{"查無商品，未送出", orderNoError.str(), "連線失敗"}));
  const std::string summary = dialog.GetErrorResultString().str();
  EXPECT_NE(summary.find("成功 0 筆，失敗 3 筆"), std::string::npos) << summary;
  EXPECT_NE(summary.find("C0003 連線失敗"), std::string::npos) << summary;
}

TEST_F(MultiReplyDialogTest, NoHostAndNoHandlerFailEveryOrder) {
  std::deque<ReplyOrder> orders{Order("D0001", "2330", "台積", 'B', "1"), Order("D0002", "2317", "鴻海", 'B', "1")};
  {
    CKorvixMultiReplyDlg dialog(&panel, nullptr, nullptr, 0, 0, 800, 600, orders, 0, 0, 0, 0, 0);
    MultiReplySeen seen;
    EXPECT_EQ(Run(dialog, seen), IDOK);
    EXPECT_EQ(seen.resultCells, (std::vector<std::string>{"主機IP未設定", "主機IP未設定"}));
    EXPECT_EQ(dialog.CheckAllOrderStatus(), 0);
  }
  CTradingStockHandler::DestroyInstance();
  CKorvixMultiReplyDlg dialog(&panel, nullptr, nullptr, 0, 0, 800, 600, orders, 0, 0, 0, 0, 0);
  MultiReplySeen seen;
  EXPECT_EQ(Run(dialog, seen), IDOK);
  EXPECT_EQ(seen.resultCells, (std::vector<std::string>{"傳送刪單指令失敗...", "傳送刪單指令失敗..."}));
}

TEST_F(MultiReplyDialogTest, OkWaitsForTheLastAnswerAndASilentHostTimesOut) {
  AddPeer({"--script", "silent"});
  std::deque<ReplyOrder> orders{Order("E0001", "2330", "台積", 'B', "1")};
  CKorvixMultiReplyDlg dialog(&panel, nullptr, nullptr, 0, 0, 800, 600, orders, 0, 0, 0, 0, 0);
  MultiReplySeen seen;
  EXPECT_EQ(Run(dialog, seen, MultiReplyUser::kEarlyOkThenTimeOut), IDOK);
  EXPECT_TRUE(seen.stillOpenAfterButton) << "OK before the answer leaves the dialog open";
  ASSERT_TRUE(seen.allReplied);
  EXPECT_EQ(seen.resultCells, std::vector<std::string>{"等待指令回應 TIME OUT"});
  EXPECT_EQ(dialog.CheckAllOrderStatus(), 0);
}

TEST_F(MultiReplyDialogTest, ClosingWhileAnswersAreAwaitedLeavesThemUnfinished) {
  const std::string record = AddPeer({"--script", "silent"});
  std::deque<ReplyOrder> orders{Order("F0001", "2330", "台積", 'B', "1"), Order("F0002", "2317", "鴻海", 'B', "1")};
  CKorvixMultiReplyDlg dialog(&panel, nullptr, nullptr, 0, 0, 800, 600, orders, 0, 0, 0, 0, 0);
  MultiReplySeen seen;
  EXPECT_EQ(Run(dialog, seen, MultiReplyUser::kCloseWhileWaiting), IDCANCEL);
  // Both commands went out together; their time-outs come after the window is gone.
  EXPECT_TRUE(Platform::PumpUntil([&] { return Records(record).size() == 2; }, 60000));
  Platform::AdvanceClockAndPump(clock, 16000);
  EXPECT_EQ(Records(record).size(), 2u);
  EXPECT_EQ(dialog.CheckAllOrderStatus(), 1);
  const std::string summary = dialog.GetErrorResultString().str();
  EXPECT_NE(summary.find("未完成 2 筆"), std::string::npos) << summary;
}

// Every order of the batch is on its way at once; when the first host refuses them, each goes on
// to the spare with its own command and each row shows its own answer.
TEST_F(MultiReplyDialogTest, OrdersInFlightFailOverEachToItsOwnRow) {
  AddPeer({"--script", "refuse"});
  const std::string spare = AddPeer({"--refuse", "G0002", "--refuse-code", "E0101", "--refuse-text", "委託已成交"});
  std::deque<ReplyOrder> orders{Order("G0001", "2330", "台積", 'B', "1"), Order("G0002", "2317", "鴻海", 'S', "2"),
                                Order("G0003", "6488", "環球", 'B', "3")};
  CKorvixMultiReplyDlg dialog(&panel, nullptr, nullptr, 0, 0, 800, 600, orders, 0, 0, 0, 0, 0);
  MultiReplySeen seen;
  EXPECT_EQ(Run(dialog, seen), IDOK);
  ASSERT_TRUE(seen.allReplied);
  EXPECT_EQ(seen.resultCells, (std::vector<std::string>{"委託成功", "委託已成交", "委託成功"}));
  EXPECT_EQ(dialog.GetOrders()[1].strResultCode.str(), "E0101");
  std::vector<std::string> numbers;
  for (const std::string& packet : Records(spare)) numbers.push_back(packet.substr(63, 5));
  std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(numbers, (std::vector<std::string>{"G0001", "G0002", "G0003"}));
}

TEST_F(MultiReplyDialogTest, AnOrderRecordStartsWithItsDefaults) {
  const ReplyOrder order;
  EXPECT_TRUE(order.strBrokerID.IsEmpty() && order.strOrderNo.IsEmpty() && order.strQty.IsEmpty() &&
              order.strBuySellStr.IsEmpty() && order.strResultMsg.IsEmpty());
  EXPECT_EQ(order.cTradeType, ' ');
  EXPECT_EQ(order.cBS, ' ');
  EXPECT_EQ(order.cOrderKind, '0');
  EXPECT_EQ(order.cPriceType, '0');
  EXPECT_EQ(order.nResultState, 0);
  EXPECT_EQ(order.nSocketIndex, 0);
  EXPECT_EQ(order.crResult, CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetColor(324));
}

}  // namespace
