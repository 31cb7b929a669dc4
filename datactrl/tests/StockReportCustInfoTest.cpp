// The customer information form over the report client's real path: the report-host peer answers
// "SP" with a customer card written from the card's column layout; the form fills its field grids.
#include <algorithm>
#include <memory>

#include "CKorvixOTRCustInfo.h"
#include "KorvixDataCtrlMessages.h"
#include "KorvixOTRUtiTools.h"
#include "OTRChangeOrderTestSupport.h"
#include "TextFitCapture.h"
#include "platform/Recording.h"

namespace {

// The fields of an "SP" card the tests set, at their SP columns; everything else blank.
struct SStockReportCustCard {
  std::string openDate = "20240105";  // Item5
  std::string name = "TESTNAME";      // Item6
  std::string identity = "A123456789";  // Item7
  double ratio = 180.5;               // Item39
  double marginQuota = 500000, marginUsed = 120000;  // Item41, Item42
  double shortQuota = 300000, shortUsed = 300000;    // Item43, Item44
  char creditState = 'X';             // Item81
  std::string address = "NO. 1 TEST ROAD";  // Item90
};

std::string StockReportCustCardLine(const SStockReportCustCard& c) {
  using OTRTest::Put;
  std::string l(1070, ' ');
  Put(l, 0, "9A95   ");
  Put(l, 7, "123456");
  Put(l, 13, "5");
  Put(l, 17, c.openDate);
  Put(l, 25, c.name + std::string(12 - std::min<size_t>(12, c.name.size()), ' '));
  Put(l, 37, c.identity);
  for (int column : {205, 234, 242, 250, 258, 266, 282, 290}) Put(l, column, OTRTest::Int(0, 8));
  Put(l, 222, OTRTest::Num(0, 12, 2));
  Put(l, 315, OTRTest::Num(0, 10, 2));
  Put(l, 325, OTRTest::Num(0, 10, 2));
  Put(l, 335, OTRTest::Num(c.ratio, 6, 2));
  Put(l, 342, OTRTest::Num(c.marginQuota, 10, 0));
  Put(l, 352, OTRTest::Num(c.marginUsed, 10, 0));
  Put(l, 362, OTRTest::Num(c.shortQuota, 12, 0));
  Put(l, 374, OTRTest::Num(c.shortUsed, 12, 0));
  Put(l, 729, std::string(1, c.creditState));
  Put(l, 780, c.address);
  return l;
}

// The panel keeps the password-mode notices.
using StockReportCustInfoPanel = ChangeOrderTest::PanelKeeping<WM_KORVIX_OTR_PWD_MODE>;

class StockReportCustInfoFixture : public ChangeOrderTest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    ASSERT_TRUE(formPanel.Make());
    form = std::make_unique<CKorvixOTRCustInfo>();
    ASSERT_TRUE(form->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 700), &formPanel, 79));
  }
  void TearDown() override {
    if (form && form->GetSafeHwnd()) form->DestroyWindow();
    form.reset();
    formPanel.DestroyWindow();
    Fixture::TearDown();
  }
  std::vector<std::string> Codes() {
    std::vector<std::string> out;
    for (const auto& r : Requests()) out.push_back(r.code);
    return out;
  }

  StockReportCustInfoPanel formPanel;
  std::unique_ptr<CKorvixOTRCustInfo> form;
};

TEST_F(StockReportCustInfoFixture, StockReportCustInfoFillsTheForm) {
  Reply("SP", 0, {StockReportCustCardLine(SStockReportCustCard())});
  form->UserEnter("123456");
  ASSERT_TRUE(WaitNext(9));
  ASSERT_TRUE(form->IsAccActive());
  EXPECT_EQ(form->Cell(0, 0, 0), "客戶帳號 :");
  EXPECT_EQ(form->Cell(0, 0, 1), CString("123456-") + KorvixOTRUtiTools::GetStockAcntChkCode("123456", "9A95"));
  EXPECT_EQ(form->Cell(0, 1, 1), "TESTNAME");
  EXPECT_EQ(form->Cell(0, 2, 1), "113/01/05") << "5 January 2024 in the Taiwan calendar";
  EXPECT_EQ(form->Cell(0, 2, 3), "A123456789");
  EXPECT_EQ(form->Cell(0, 3, 1), "180.50");
  EXPECT_EQ(form->Cell(1, 0, 1), "信用戶-未開");
  // Margin quota above the used amount: the rest with separators; the short quota used up: empty.
  EXPECT_EQ(form->Cell(7, 0, 1), "120,000");
  EXPECT_EQ(form->Cell(7, 0, 3), "380,000");
  EXPECT_EQ(form->Cell(7, 1, 1), "300,000");
  EXPECT_TRUE(form->Cell(7, 1, 3).IsEmpty());
  EXPECT_EQ(form->Cell(10, 0, 1), "NO. 1 TEST ROAD");
  // Labels in 324, values in their own colours; the name in 318.
  EXPECT_EQ(form->Block(0).GetFieldTextColor(1, 1), Palette(318));
  EXPECT_EQ(form->Block(1).GetFieldTextColor(0, 1), Palette(298));
  EXPECT_EQ(form->Block(0).GetFieldDrawTextStyle(0, 2) & DT_RIGHT, static_cast<DWORD>(DT_RIGHT));
  EXPECT_EQ(comm->GetCurAcc(), "123456");
}

TEST_F(StockReportCustInfoFixture, StockReportCustInfoCreditStates) {
  struct Case {
    char state;
    const char* text;
  } cases[] = {{'0', "信用戶-正常"}, {'3', "信用戶-凍結"}, {'6', "信用戶-移出"}, {'X', "信用戶-未開"}, {'Q', "Q"}};
  for (const Case& c : cases) {
    SStockReportCustCard card;
    card.creditState = c.state;
    Reply("SP", 0, {StockReportCustCardLine(card)});
    form->UserEnter("123456");
    ASSERT_TRUE(WaitNext(9));
    EXPECT_EQ(form->GetCreditInfo(), c.text) << c.state;
  }
}

TEST_F(StockReportCustInfoFixture, StockReportCustInfoAccountEntry) {
  // Seven characters without the check-sum switch: refused, nothing asked.
  form->UserEnter("1234567");
  EXPECT_EQ(form->GetShownMessage(), "帳號不可大於 6 碼,請重新輸入!");
  EXPECT_EQ(form->GetShownMessageTime(), 500u);
  // An empty account passes the length test and is asked for as typed.
  form->UserEnter("");
  auto codes = Codes();
  EXPECT_EQ(std::count(codes.begin(), codes.end(), "SP"), 1);
  // A wrong check character keeps the shortened account and asks nothing.
  VeskConfig::CGlobalSettingTestLoader::SetOTRIsEnableCheckSum(TRUE);
  const char check = KorvixOTRUtiTools::GetStockAcntChkCode("123456", "9A95");
  form->UserEnter(CString("123456") + (check == '9' ? '0' : static_cast<char>(check + 1)));
  EXPECT_EQ(form->GetShownMessage(), "檢查碼錯誤,請重新輸入!");
  EXPECT_EQ(form->GetShownMessageTime(), 500u);
  EXPECT_EQ(form->GetCurAcc(), "123456");
  codes = Codes();
  EXPECT_EQ(std::count(codes.begin(), codes.end(), "SP"), 0);
  // Password wanted, then a wrong one.
  Reply("SP", 1, {});
  form->UserEnter(CString("123456") + check);
  ASSERT_TRUE(WaitNext(9));
  EXPECT_EQ(form->GetShownMessage(), "請輸入密碼 !!");
  EXPECT_EQ(form->GetShownMessageTime(), 100u);
  EXPECT_EQ(form->GetEnterStatus(), 1);
  EXPECT_EQ(formPanel.Of(WM_KORVIX_OTR_PWD_MODE).back().wParam, 1u);
  Reply("SP", 2, {});
  form->UserEnter("pw 1");
  ASSERT_TRUE(WaitNext(9));
  EXPECT_EQ(form->GetShownMessage(), "密碼錯誤! 請重新輸入!");
  EXPECT_EQ(form->GetEnterStatus(), 0);
  EXPECT_TRUE(form->GetCurAcc().IsEmpty());
  EXPECT_EQ(formPanel.Of(WM_KORVIX_OTR_PWD_MODE).back().wParam, 0u);
}

TEST_F(StockReportCustInfoFixture, StockReportCustInfoStaysRegisteredAndLeavingTellsTheHostNothing) {
  Reply("SP", 0, {StockReportCustCardLine(SStockReportCustCard())});
  form->UserEnter("123456");
  ASSERT_TRUE(WaitNext(9));
  ClearRequests();
  form->SetAccUnActive();
  EXPECT_TRUE(Codes().empty()) << "no request when the account is left";
  EXPECT_TRUE(form->Cell(0, 1, 1).IsEmpty());
  EXPECT_TRUE(comm->GetCurAcc().IsEmpty());
  // Still registered: the next answer fills the form.
  form->UserEnter("123456");
  ASSERT_TRUE(WaitNext(9));
  EXPECT_EQ(form->Cell(0, 1, 1), "TESTNAME");
}

TEST_F(StockReportCustInfoFixture, StockReportCustInfoFontLevelByHeight) {
  form->MoveWindow(0, 0, 900, 700);
  Platform::PumpUntilIdle();
  const int tall = form->GetFontLevel();
  EXPECT_GT(tall, 10);
  form->MoveWindow(0, 0, 900, 60);
  Platform::PumpUntilIdle();
  EXPECT_EQ(form->GetFontLevel(), 10) << "a window lower than 23 rows of level 10 keeps level 10";
  form->MoveWindow(0, 0, 900, 700);
  Platform::PumpUntilIdle();
  EXPECT_EQ(form->GetFontLevel(), tall);
  // The whole form paints: labels and the frame lines.
  form->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  Platform::PumpUntilIdle();
  EXPECT_NE(Platform::GetRecording(form->GetSafeHwnd()).FindText("融資已使用額度 :"), nullptr);
}

// The form as the account page holds it on a screen of 1280 x 800 and of 1024 x 768, and a small
// one: every label is drawn whole in its cell, and the last block's rows stay inside the window.
TEST_F(StockReportCustInfoFixture, StockReportCustInfoLabelsFitTheirCells) {
  const CSize sizes[] = {{1272, 652}, {1016, 620}, {640, 420}};
  for (const CSize& size : sizes) {
    Platform::ResetRecording(form->GetSafeHwnd());
    const std::string lines = TestSupport::TextFitLinesWhile([&] {
      formPanel.MoveWindow(0, 0, size.cx, size.cy);  // the account page's area, all of it the form's
      form->MoveWindow(0, 0, size.cx, size.cy);
      Platform::PumpUntilIdle();
    });
    EXPECT_EQ(lines, "") << size.cx << "x" << size.cy;
    const Platform::RecordedText* last = Platform::GetRecording(form->GetSafeHwnd()).FindText("代理人(三) :");
    ASSERT_NE(last, nullptr) << size.cx << "x" << size.cy;
    EXPECT_LE(last->bounds.bottom, size.cy) << size.cx << "x" << size.cy;
  }
}

}  // namespace
