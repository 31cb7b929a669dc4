// The paged grid over the report client's real path: the report-host peer answers an "SO" request
// on loopback with host lines, the client stores the orders, and a report of the tests' own shows
// them a page at a time and exports every one of them.
#include <filesystem>
#include <fstream>

#include "CKorvixOTRAutoNotifyAM.h"
#include "CKorvixOTRCOMM.h"
#include "CKorvixOTRDM.h"
#include "CKorvixOTRPageListCtrl.h"
#include "CSOList.h"
#include "DataCtrlTestSupport.h"
#include "OTRGridTestSupport.h"
#include "OTRTestLines.h"
#include "OTRTestSupport.h"
#include "PooledDataSession.h"
#include "VeskFieldsClass.h"
#include "platform/CodePage.h"
#include "platform/CommonDialogs.h"
#include "platform/Process.h"

namespace {

using namespace KorvixOTRProtocol;

// Stock orders on the paged grid, one row per stored order of the client.
class PeerOrderReport : public CKorvixOTRPageListCtrl {
 public:
  CSOList rows;
  CString KeyOfColumn(UINT column) const {
    return column < m_columns.m_shownKeys.size() ? m_columns.m_shownKeys[column] : CString();
  }
  void OnGetDisplayInfo(UINT item, UINT column, _FIELDINDIRECT& cell) override {
    if (static_cast<int>(item) < rows.size()) cell.strText = OTRGridTest::StockCell(rows.getRecNo(item), KeyOfColumn(column));
  }
};

class OTRGridPeerTest : public OTRTest::OTRFixture {
 protected:
  void SetUp() override {
    OTRFixture::SetUp();
    session.Start();
    ASSERT_TRUE(host.Make());
    host.MoveWindow(0, 0, 900, 800);
    comm = ConnectLink(reports);
    ASSERT_NE(comm, nullptr);
    comm->logIn("9A95", "1", "123456", "SECRETPW9");
    Platform::AdvanceClockAndPump(clock, 50);
    ASSERT_TRUE(Platform::PumpUntil([&] { return comm->GetDM()->IsLogin() != 0; }));
  }
  void TearDown() override {
    if (report.GetSafeHwnd()) report.DestroyWindow();
    DisconnectLink(reports);
    host.DestroyWindow();
    session.Stop();
    OTRFixture::TearDown();
  }
  // Has the peer answer request `code` (the client's query `request`) with the lines, each after
  // the code, and waits until the client stored them.
  void Ask(int request, const std::string& code, const std::vector<std::string>& lines) {
    std::string reply = code + "0";
    for (const std::string& line : lines) reply += "\r\n" + code + line;
    reply += "\r\n";
    ASSERT_EQ(peer.Control("reply " + code + " " + Hex(reply)), std::vector<std::string>{"ok"});
    const int before = reports.Count(WM_KORVIX_OTR_DATA, request);
    comm->askData(request, "123456", "", OTRPanelNone);
    for (int i = 0; i < 4 && reports.Count(WM_KORVIX_OTR_DATA, request) == before; ++i) {
      Platform::AdvanceClockAndPump(clock, 50);
      Platform::PumpUntil([&] { return reports.Count(WM_KORVIX_OTR_DATA, request) > before; }, 1000);
    }
    ASSERT_GT(reports.Count(WM_KORVIX_OTR_DATA, request), before);
  }
  template <class Record>
  std::vector<Record> Stored(int request) {
    std::vector<Record> stored(comm->getDataLength(request));
    comm->getData(request, stored.data());
    return stored;
  }
  // The peer answers the account's order query with `count` orders; the report shows what the
  // client stored.
  void LoadOrders(int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
      char number[16];
      std::snprintf(number, sizeof(number), "B%04d", i);
      lines.push_back(OTRTest::StockLine("9A95   ", "123456", 'O', number));
    }
    Ask(1, "SO", lines);
    std::vector<TStockOT> stored = Stored<TStockOT>(1);
    report.rows.SetCurrencyType(0);
    report.rows.fill(stored.data(), static_cast<int>(stored.size()));
    report.SetDMItemCount(report.rows.size());
  }
  void Paged(int rowsPerBlock) {
    ASSERT_TRUE(report.Create(CRect(0, 0, 800, 400), &host, 97));
    report.InitDefaultColumn({{"COL_ORDERID", 2}, {"COL_SYMBOL", 1}, {"COL_ORDER_QTY", 1}}, 1);
    report.SetDefaultColumn();
    int low = 40, high = 2000;
    while (low < high) {
      const int mid = (low + high) / 2;
      report.MoveWindow(0, 0, 800, mid);
      if (report.GetCountPerPage() >= rowsPerBlock) high = mid;
      else low = mid + 1;
    }
    report.MoveWindow(0, 0, 800, low);
    ASSERT_EQ(report.GetCountPerPage(), rowsPerBlock);
    report.ReArrangeReportFields();
  }

  CPooledDataSession session{true};
  DataCtrlTest::NoticeHostWnd host;
  OTRTest::CRecordingWnd reports;
  CKorvixOTRCOMM* comm = nullptr;
  PeerOrderReport report;
};

TEST_F(OTRGridPeerTest, TheHostsOrdersArePagedAndEveryOneIsExported) {
  Paged(20);
  LoadOrders(45);
  ASSERT_EQ(report.rows.size(), 45);
  EXPECT_EQ(report.GetDMTotalPageCount(), 3);
  EXPECT_EQ(report.GetItemCount(), 20);
  EXPECT_EQ(report.MovePage(3), 2);
  EXPECT_EQ(report.GetDMCurrentPageFirstItemNo(), 40);

  const std::string dir = OTRGridTest::MakeTempDir();
  setenv("XDG_DESKTOP_DIR", dir.c_str(), 1);
  auto previous = Platform::SetFileChooser([&](const Platform::FileDialogRequest&) {
    return std::vector<CString>{CString((dir + "/orders.csv").c_str())};
  });
  Platform::SetDesktopOpener([](const std::string&) { return true; });
  EXPECT_TRUE(report.ExportToExcel("123456", ""));
  Platform::SetFileChooser(previous);
  Platform::SetDesktopOpener(nullptr);
  unsetenv("XDG_DESKTOP_DIR");
  const std::string csv = VeskTest::RunShell(
      "iconv -f BIG5 -t UTF-8 '" + dir + "/orders.csv' | python3 -c 'import csv,sys; rows=list(csv.reader(sys.stdin)); "
      "print(len(rows)-1, rows[0][0], sorted(r[0] for r in rows[1:])[-1], rows[1][1])'");
  std::filesystem::remove_all(dir);
  EXPECT_EQ(csv, "45 委託書號 B0044 2330\n") << "45 data lines under the header, read back as CSV";
}

TEST_F(OTRGridPeerTest, TheSharedLineBuildersReadBackThroughTheClient) {
  Ask(10, "FS", {OTRTest::FutureLine("F001000", "123456", 'O', "C0001", "MXF", "202402", 'S', 17650, 3),
                 OTRTest::FutureLine("F001000", "123456", 'T', "C0002")});
  const std::vector<TFutureOT> futures = Stored<TFutureOT>(10);
  ASSERT_EQ(futures.size(), 2u);
  EXPECT_EQ(futures[0].OrderNo, "C0001");
  EXPECT_EQ(CString(futures[0].Symbol).Trim(), "MXF");
  EXPECT_EQ(futures[0].Month, "202402");
  EXPECT_EQ(futures[0].BSType, 'S');
  EXPECT_DOUBLE_EQ(futures[0].Price, 17650);
  EXPECT_EQ(futures[0].Qty, 3);

  Ask(17, "OO", {OTRTest::OptionLine("F001000", "123456", 'O', "D0001", "TXO17600B4", "TXO", "202402", 'P', 17600, 'B',
                                     85.5, 4)});
  const std::vector<TOptionOT> options = Stored<TOptionOT>(17);
  ASSERT_EQ(options.size(), 1u);
  EXPECT_EQ(CString(options[0].OptSymbol).Trim(), "TXO17600B4");
  EXPECT_EQ(options[0].CallPut, 'P');
  EXPECT_DOUBLE_EQ(options[0].Strike, 17600);
  EXPECT_DOUBLE_EQ(options[0].Price, 85.5);
  EXPECT_EQ(options[0].Qty, 4);

  Ask(11, "FB", {OTRTest::FutureBalanceLine("F001000", "123456", "TXF", "202403", 'B', 5)});
  const std::vector<TFutureBalance> positions = Stored<TFutureBalance>(11);
  ASSERT_EQ(positions.size(), 1u);
  EXPECT_EQ(positions[0].Month, "202403");
  EXPECT_EQ(positions[0].Qty, 5);

  std::string customer;
  OTRTest::Put(customer, 0, "9A95   ");
  OTRTest::Put(customer, 7, "123456");
  OTRTest::Put(customer, 13, "CUSTOMER    ");
  OTRTest::Put(customer, 25, "NN");
  OTRTest::Put(customer, 27, OTRTest::Num(0, 10, 0) + OTRTest::Num(0, 10, 0) + OTRTest::Num(0, 6, 0) + OTRTest::Num(0, 12, 0));
  Ask(6, "SG", {customer, OTRTest::StockBalanceLine("9A95   ", "123456", "2330", '1', 0, 3000)});
  const std::vector<TStockBalance> stocks = Stored<TStockBalance>(6);
  ASSERT_EQ(stocks.size(), 1u);
  EXPECT_EQ(CString(stocks[0].Symbol).Trim(), "2330");
  EXPECT_EQ(stocks[0].OrderType, '1');
  EXPECT_DOUBLE_EQ(stocks[0].Value95, 3000);
}

}  // namespace
