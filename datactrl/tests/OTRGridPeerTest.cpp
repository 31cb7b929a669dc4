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
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "DataCtrlTestSupport.h"
#include "OTRGridTestSupport.h"
#include "OTRTestLines.h"
#include "OTRTestSupport.h"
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
    pooled = CVeskUIObjectSingletonPool::Instance().Initialize() == 1;
    CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->SetLayoutGroupIndex(0);
    session.Start();
    ASSERT_TRUE(host.Make());
    host.MoveWindow(0, 0, 900, 800);
    ASSERT_TRUE(StartPeer());
    ASSERT_TRUE(reports.CreateTop());
    CKorvixOTRAutoNotifyAM::CreateInstance();
    CKorvixOTRCOMM::CreateInstance();
    comm = CKorvixOTRCOMM::Instance();
    comm->RegisterOTRTrigger(reports.GetSafeHwnd(), OTRPanelNone);
    ASSERT_TRUE(Platform::PumpUntil([&] { return comm->GetDM()->IsSocketConnected() != 0; }));
    comm->logIn("9A95", "1", "123456", "SECRETPW9");
    Platform::AdvanceClockAndPump(clock, 50);
    ASSERT_TRUE(Platform::PumpUntil([&] { return comm->GetDM()->IsLogin() != 0; }));
  }
  void TearDown() override {
    if (report.GetSafeHwnd()) report.DestroyWindow();
    CKorvixOTRCOMM::DestroyInstance();
    CKorvixOTRAutoNotifyAM::DestroyInstance();
    reports.DestroyWindow();
    host.DestroyWindow();
    session.Stop();
    if (pooled) CVeskUIObjectSingletonPool::Instance().Finalize();
    OTRFixture::TearDown();
  }
  // The peer answers the account's order query with `count` orders; the report shows what the
  // client stored.
  void LoadOrders(int count) {
    std::string reply = "SO0";
    for (int i = 0; i < count; ++i) {
      char number[16];
      std::snprintf(number, sizeof(number), "B%04d", i);
      reply += "\r\nSO" + OTRTest::StockLine("9A95   ", "123456", 'O', number);
    }
    reply += "\r\n";
    ASSERT_EQ(peer.Control("reply SO " + Hex(reply)), std::vector<std::string>{"ok"});
    const int before = reports.Count(WM_KORVIX_OTR_DATA, 1);
    comm->askData(1, "123456", "", OTRPanelNone);
    for (int i = 0; i < 4 && reports.Count(WM_KORVIX_OTR_DATA, 1) == before; ++i) {
      Platform::AdvanceClockAndPump(clock, 50);
      Platform::PumpUntil([&] { return reports.Count(WM_KORVIX_OTR_DATA, 1) > before; }, 1000);
    }
    ASSERT_GT(reports.Count(WM_KORVIX_OTR_DATA, 1), before);
    std::vector<TStockOT> stored(comm->getDataLength(1));
    comm->getData(1, stored.data());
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

  bool pooled = false;
  CDataLibSession session;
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
  const std::string csv = OTRGridTest::RunShell(
      "iconv -f BIG5 -t UTF-8 '" + dir + "/orders.csv' | python3 -c 'import csv,sys; rows=list(csv.reader(sys.stdin)); "
      "print(len(rows)-1, rows[0][0], sorted(r[0] for r in rows[1:])[-1], rows[1][1])'");
  std::filesystem::remove_all(dir);
  EXPECT_EQ(csv, "45 委託書號 B0044 2330\n") << "45 data lines under the header, read back as CSV";
}

}  // namespace
