// The sub-account stock order report over the report client's real path: typed sub-accounts are
// asked for under the main account "885555"; the report-host peer answers "SO" with records that
// carry the sub-account, pushes "RS" and answers the customer name on loopback.
#include <algorithm>

#include "CKorvixOTRReportEx.h"
#include "KorvixDataCtrlMessages.h"
#include "OTRChangeOrderTestSupport.h"
#include "OTRGridTestSupport.h"
#include "CVeskCommodity.h"
#include "VeskDataInterface.h"
#include "platform/Clock.h"
#include "platform/Recording.h"

namespace {

using ChangeOrderTest::SStockLine;

// The panel keeps the sub-account report's own notices and the extra note's text.
class StockReportSubAccountPanel : public ChangeOrderTest::PanelWnd {
 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KORVIX_OTR_SUBACC_TOTAL_INFO || message == WM_KORVIX_OTR_SUBACC_INPUT_MODE ||
        message == WM_KORVIX_OTR_SUBACC_EXTRA_NOTE) {
      notices.push_back({message, wParam, lParam,
                         message == WM_KORVIX_OTR_SUBACC_EXTRA_NOTE && lParam
                             ? std::string(reinterpret_cast<const char*>(lParam))
                             : std::string()});
      return 1;
    }
    return PanelWnd::WindowProc(message, wParam, lParam);
  }
};

struct SSubAccountRequest {
  std::string code, account, password, subAccount;
};

// A record of the main account "885555" under a sub-account, by the host's stock layout.
std::string StockReportSubAccountLine(const std::string& no, const std::string& sub, char kind = 'O',
                                      char channel = 'N', const std::string& symbol = "2330") {
  SStockLine l;
  l.orderNo = no;
  l.kind = kind;
  l.account = "885555";
  l.symbol = symbol;
  std::string line = ChangeOrderTest::StockLine(l);
  OTRTest::Put(line, 121, std::string(1, channel));
  OTRTest::Put(line, 122, sub + std::string(10 - std::min<size_t>(10, sub.size()), ' '));
  return line;
}

class StockReportSubAccountFixture
    : public ChangeOrderTest::ReportInPanelFixture<StockReportSubAccountPanel, CKorvixOTRReportEx> {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    ASSERT_TRUE(MakeReport(300, 74));
    report.SetALL(0, 0, 0);
    report.CreateColumns(0, 0);
  }
  // Every request the peer received, with the sub-account field of the account block.
  std::vector<SSubAccountRequest> AllRequests() {
    (void)Requests();  // lets the paced link drain
    std::vector<SSubAccountRequest> out;
    for (const std::string& bytes : PeerRequests()) {
      if (bytes.size() < 10) continue;
      using ChangeOrderTest::AccountField;
      out.push_back({bytes.substr(8, 2), AccountField(bytes, 56, 6), AccountField(bytes, 62, 10),
                     AccountField(bytes, 72, 10)});
    }
    return out;
  }
  void Enter(const std::string& sub, const std::vector<std::string>& lines, int status = 0) {
    Reply("SO", status, lines);
    report.UserEnter(sub.c_str());
    ASSERT_TRUE(WaitNext(lines.empty() ? 1 : 54));
  }
  int ColumnOf(const char* caption) {
    return DataCtrlTest::HeaderColumn(report.GetHeaderCtrl(), caption);
  }
  int RowOf(const char* orderNo) {
    for (int row = 0; row < report.GetRowCount(); ++row)
      if (report.GetRecNo(row).OrderNo == orderNo && report.GetRecNo(row).RecKind == 'O') return row;
    return -1;
  }
};

// ---- sub-account entry -----------------------------------------------------------------------

TEST_F(StockReportSubAccountFixture, StockReportSubAccountIsAskedUnderTheMainAccount) {
  Reply("CS", 0, {ChangeOrderTest::AccountInfoLine("SUBCUST", "PW", "885555")});
  Enter("12", {StockReportSubAccountLine("A0001", "12"), StockReportSubAccountLine("A0002", "12")});
  const auto asked = AllRequests();
  const auto load = std::find_if(asked.begin(), asked.end(), [](const auto& r) { return r.code == "SO"; });
  ASSERT_NE(load, asked.end());
  EXPECT_EQ(load->account, "885555");
  EXPECT_EQ(load->subAccount, "12");
  EXPECT_TRUE(report.IsAccActive());
  EXPECT_EQ(report.GetRowCount(), 2);
  EXPECT_EQ(report.GetCurAcc(), "885555");
  EXPECT_EQ(report.GetCurSubAcc(), "12        ") << "the key is 885555, 12 and eight blanks";
  EXPECT_EQ(report.GetAccountWithCheckCode(), "885555") << "no check character";
  EXPECT_TRUE(std::any_of(asked.begin(), asked.end(),
                          [](const auto& r) { return r.code == "RA" && r.account == "885555"; }));
  EXPECT_FALSE(FilesHolding("送出 [註冊現貨警示帳號(RA)] 88555512        ").empty()) << "registered under the key";
  const auto totals = reportPanel.Of(WM_KORVIX_OTR_SUBACC_TOTAL_INFO);
  EXPECT_FALSE(totals.empty());
}

TEST_F(StockReportSubAccountFixture, StockReportSubAccountTooLongIsRefusedInABox) {
  report.UserEnter("12345678901");
  EXPECT_EQ(report.GetShownMessage(), "帳號不可大於 10 碼,請重新輸入!");
  EXPECT_EQ(report.GetShownMessageTime(), 500u);
  for (const auto& r : AllRequests()) EXPECT_NE(r.code, "SO");
  EXPECT_TRUE(report.GetCurSubAcc().IsEmpty());
}

// Mended: a new sub-account drops the registration of the one it leaves, not one under its own key.
TEST_F(StockReportSubAccountFixture, StockReportSubAccountANewSubAccountDropsTheOneItLeaves) {
  Enter("12", {StockReportSubAccountLine("A0001", "12")});
  (void)AllRequests();
  const size_t before = PeerRequests().size();
  Reply("SO", 0, {StockReportSubAccountLine("B0001", "34")});
  report.UserEnter("34");
  ASSERT_TRUE(WaitNext(54));
  const auto all = AllRequests();
  std::vector<SSubAccountRequest> asked(all.begin() + static_cast<long>(before), all.end());
  const auto drop = std::find_if(asked.begin(), asked.end(), [](const auto& r) { return r.code == "RF"; });
  const auto load = std::find_if(asked.begin(), asked.end(), [](const auto& r) { return r.code == "SO"; });
  ASSERT_NE(drop, asked.end());
  ASSERT_NE(load, asked.end());
  EXPECT_EQ(drop->account, "885555");
  EXPECT_LT(drop - asked.begin(), load - asked.begin());
  EXPECT_EQ(load->subAccount, "34");
  EXPECT_FALSE(FilesHolding("送出 [刪除現貨警示帳號(RF)] 88555512        ").empty()) << "the left key is dropped";
  EXPECT_TRUE(FilesHolding("送出 [刪除現貨警示帳號(RF)] 88555534").empty()) << "not the new one";
  EXPECT_EQ(report.GetRowCount(), 1);
}

TEST_F(StockReportSubAccountFixture, StockReportSubAccountAWrongPasswordStaysInPasswordEntry) {
  Enter("12", {}, 1);
  EXPECT_EQ(report.GetEnterStatus(), 1);
  EXPECT_EQ(report.GetEnterStatusMsg(), "請輸入密碼");
  const auto modes = reportPanel.Of(WM_KORVIX_OTR_SUBACC_INPUT_MODE);
  ASSERT_FALSE(modes.empty());
  EXPECT_EQ(modes.back().wParam, 1u);
  Enter("BAD PW", {}, 2);
  EXPECT_EQ(report.GetEnterStatus(), 1);
  EXPECT_EQ(report.GetEnterStatusMsg(), "密碼錯誤!");
  // The next text is the password again, sent at once under the same key.
  Reply("SO", 0, {StockReportSubAccountLine("A0001", "12")});
  report.UserEnter("GOODPW");
  ASSERT_TRUE(WaitNext(54));
  const auto asked = AllRequests();
  const auto last = std::find_if(asked.rbegin(), asked.rend(), [](const auto& r) { return r.code == "SO"; });
  ASSERT_NE(last, asked.rend());
  EXPECT_EQ(last->account, "885555");
  EXPECT_EQ(last->subAccount, "12");
  EXPECT_EQ(last->password, "GOODPW");
  EXPECT_TRUE(report.IsAccActive());
  EXPECT_TRUE(FilesHolding("BAD PW").empty());
  EXPECT_TRUE(FilesHolding("GOODPW").empty()) << "no file holds a typed password";
}

TEST_F(StockReportSubAccountFixture, StockReportSubAccountLeavingAndResetting) {
  Enter("12", {StockReportSubAccountLine("A0001", "12")});
  (void)AllRequests();
  size_t before = PeerRequests().size();
  report.ReSetEnterStatus();
  auto all = AllRequests();
  for (size_t i = before; i < all.size(); ++i) EXPECT_NE(all[i].code, "RF") << "emptied before leaving";
  EXPECT_TRUE(report.GetCurSubAcc().IsEmpty());
  EXPECT_EQ(comm->GetCurSubAcc(), "");
  // Destruction always leaves, the keep-account switch notwithstanding.
  Enter("12", {StockReportSubAccountLine("A0001", "12")});
  VeskConfig::CGlobalSetting::Instance().SetOTRKeepAccount(TRUE);
  before = AllRequests().size();
  report.DestroyWindow();
  all = AllRequests();
  EXPECT_TRUE(std::any_of(all.begin() + static_cast<long>(before), all.end(),
                          [](const auto& r) { return r.code == "RF" && r.account == "885555"; }));
  EXPECT_TRUE(comm->GetCurAcc().IsEmpty());
}

TEST_F(StockReportSubAccountFixture, StockReportSubAccountPushesOfOtherSubAccountsAreDropped) {
  Enter("12", {StockReportSubAccountLine("A0001", "12")});
  Push("RS", StockReportSubAccountLine("A0002", "12"), 2);
  EXPECT_EQ(report.GetRowCount(), 2) << "shown at once";
  Push("RS", StockReportSubAccountLine("A0003", "34"), 2);
  EXPECT_EQ(report.GetRowCount(), 2);
}

// ---- cells -----------------------------------------------------------------------------------

TEST_F(StockReportSubAccountFixture, StockReportSubAccountTotalRowsCurrencyAndChannels) {
  VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol("2330"))->SetProperty(eCPCurrency, "");
  VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol("2303"))->SetProperty(eCPCurrency, "");
  Enter("12", {StockReportSubAccountLine("A0001", "12", 'O', '2'), StockReportSubAccountLine("A0002", "12", 'O', '4'),
               StockReportSubAccountLine("A0003", "12", 'O', 'N', "2303")});
  const int id = ColumnOf("委託書號"), currency = ColumnOf("幣"), qty = ColumnOf("委量");
  ASSERT_GE(id, 0);
  ASSERT_GE(currency, 0);
  EXPECT_TRUE(report.CellStyle(RowOf("A0001"), id).underline) << "channel 2";
  EXPECT_FALSE(report.CellStyle(RowOf("A0002"), id).underline) << "channel 4";
  EXPECT_EQ(report.CellText(RowOf("A0001"), currency), "") << "台 shows nothing";
  report.SetALL(0, 2, 0);
  int total = -1;
  for (int row = 0; row < report.GetRowCount(); ++row)
    if (report.GetRecNo(row).RecKind == 'P') total = row;
  ASSERT_GE(total, 0);
  EXPECT_EQ(report.CellText(total, id), "委託合計");
  EXPECT_EQ(report.CellStyle(total, id).crText, COLORREF(0xFFAAAA));
  EXPECT_EQ(report.CellStyle(total, qty).crText, COLORREF(0xFFAAAA));
  // The combined view's total row.
  report.SetALL(2, 2, 0);
  report.SwitchScrType();
  ASSERT_TRUE(report.IsCombinedView());
  const int combinedId = ColumnOf("委託書號");
  bool sawTotal = false;
  for (int row = 0; row < report.GetRowCount(); ++row)
    if (report.GetRecNo(row).RecKind == 'P') {
      sawTotal = true;
      EXPECT_EQ(report.CellText(row, combinedId), "合計:");
    }
  EXPECT_TRUE(sawTotal);
}

// A name wider than its cell is drawn in a smaller line font, not left out.
TEST_F(StockReportSubAccountFixture, StockReportSubAccountANameTooWideForItsCellIsStillDrawn) {
  Enter("12", {StockReportSubAccountLine("A0001", "12")});
  const CString stock = VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol("2330"))->GetName();
  const int name = ColumnOf("股名");
  ASSERT_GE(name, 0);
  CClientDC dc(&report);
  CFont* before = dc.SelectObject(report.GetUseFont(0));
  const int wide = dc.GetTextExtent(stock).cx;
  dc.SelectObject(before);
  ASSERT_GT(wide, 8);
  report.SetColumnWidth(name, wide * 3 / 4);
  CRect cell;
  ASSERT_TRUE(report.GetSubItemRect(0, name, LVIR_LABEL, cell));
  ASSERT_GT(wide, cell.Width() - 2) << "the name does not fit as it stands";
  Platform::ResetRecording(report.GetSafeHwnd());
  report.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  Platform::PumpUntilIdle();
  EXPECT_NE(Platform::GetRecording(report.GetSafeHwnd()).FindText(stock.GetString()), nullptr);
}

}  // namespace
