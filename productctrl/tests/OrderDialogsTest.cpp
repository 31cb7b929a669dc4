// The order dialogs: sizes and places, the Y/N/Esc/Enter answers with the first choice winning,
// the colours by side, the blinking question, the CTI customer choice, and the order snapshots.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <ctime>
#include <deque>
#include <functional>

#include "CGlobalSetting.h"
#include "CKorvixCTIChoiceDlg.h"
#include "CKorvixCheckReplyDlg.h"
#include "CKorvixFontHolder.h"
#include "CKorvixOrderCheckReplyDlg.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "KorvixDialogTemplates.h"
#include "ProductTestSupport.h"
#include "platform/Clock.h"
#include "platform/FileFind.h"
#include "platform/Imm.h"
#include "platform/Recording.h"
#include "platform/WinApp.h"

namespace {

// Posts the keys to the dialog at its first idle moment; later idle moments record that the
// dialog is still open and then close it as a user would (IDCANCEL through the system menu).
struct KeyScript {
  std::vector<UINT> keys;
  int idleCalls = 0;
  bool stillOpenAfterKeys = false;
  std::function<void(HWND)> atOpen;
  Platform::DialogHandler Handler() {
    return [this](HWND dialog) {
      if (idleCalls++ == 0) {
        if (atOpen) atOpen(dialog);
        for (UINT key : keys) ::PostMessage(dialog, WM_KEYDOWN, key, 0);
        return;
      }
      stillOpenAfterKeys = true;
      ::PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    };
  }
};

class OrderDialogTest : public ProductFolderTest {
 protected:
  void SetUp() override {
    ProductFolderTest::SetUp();
    // the palette's colours, so that what the dialogs paint tells one colour from another
    pooled = CVeskUIObjectSingletonPool::Instance().Initialize() == 1;
    ASSERT_TRUE(owner.Make(CRect(0, 0, 1000, 700)));
    VeskConfig::CGlobalSetting::Instance().SetOTRLogLevel(0);
  }
  void TearDown() override {
    Platform::SetDialogHandler(nullptr);
    VeskConfig::CGlobalSetting::Instance().SetOTRLogLevel(0);
    owner.DestroyWindow();
    if (pooled) CVeskUIObjectSingletonPool::Instance().Finalize();
    ProductFolderTest::TearDown();
  }
  static std::deque<CKorvixCheckReplyDlg::SRowData> Rows(int n) {
    std::deque<CKorvixCheckReplyDlg::SRowData> rows;
    for (int i = 0; i < n; ++i) rows.push_back({"標籤", "值"});
    return rows;
  }
  static CKorvixOrderCheckReplyDlg::SOrderData Order(const char* side, int overLimit = 0) {
    CKorvixOrderCheckReplyDlg::SOrderData order;
    order.strAccount = "9801234";
    order.strSide = side;
    order.strName = "台灣A&B";
    order.strCode = "2330";
    order.strOrderType = "現股";
    order.strQuantity = "1張";
    order.strPriceType = "限價";
    order.strPrice = "600";
    order.strCondition = "ROD";
    order.nOverLimit = overLimit;
    return order;
  }
  // A product font whose line is 16 pixels, when one of the sizes tried gives it; its unit height.
  static int UseSixteenPixelProductFont() {
    CKorvixFontHolder* holder = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
    if (!holder) return 0;
    for (int height = -10; height >= -20 && holder->GetUnitHeight() != 16; --height) {
      CFont font;
      font.CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, 136, 0, 0, 0, 0, "新細明體");
      holder->SetFont(font);
    }
    return static_cast<int>(holder->GetUnitHeight());
  }
  // Shows `dialog` modeless over the owner; true once a paint of it has drawn a text holding `text`.
  bool ShownWith(CDialog& dialog, UINT templateId, const char* text) {
    if (!dialog.Create(templateId, &owner)) return false;
    dialog.ShowWindow(SW_SHOW);
    return Platform::PumpUntil(
        [&] { return !Platform::GetRecording(dialog.m_hWnd).TextsContaining(text).empty(); }, 10000);
  }
  // Keys reach a modal dialog's PreTranslateMessage through the thread's message pump.
  CWinApp app{"KorvixAdvCtrlOrderTest"};
  ButtonOwnerWnd owner;
  bool pooled = false;
};

TEST_F(OrderDialogTest, ReplyDialogSizesFromRowsAndLinesAndCentresInTheArea) {
  const int u = UseSixteenPixelProductFont();
  auto rows = Rows(3);
  std::deque<CString> lines{"第一行", "第二行"};
  CKorvixCheckReplyDlg dlg(&owner, nullptr, nullptr, 100, 50, 800, 600, rows, 0, lines, 5, 7, RGB(255, 80, 80),
                           RGB(255, 155, 155), RGB(255, 181, 181), RGB(0, 0, 255));
  const CRect planned = dlg.GetPlannedRect();
  EXPECT_EQ(planned.Width(), 450);
  // The client area holds the rows, lines, title and buttons; the modal frame (3) and the client
  // edge (2) on each side come on top.
  EXPECT_EQ(planned.Height(), 7 * (u + 5) + 10);
  EXPECT_EQ(planned.left, 100 + (800 - 450) / 2);
  EXPECT_EQ(planned.top, 50 + (600 - planned.Height()) / 2);
  // an area smaller than the dialog: equal overhangs, halved toward zero
  CKorvixCheckReplyDlg small(&owner, nullptr, nullptr, 0, 0, 301, 100, rows, 0, lines, 5, 7, 0, 0, 0, 0);
  EXPECT_EQ(small.GetPlannedRect().left, (301 - 450) / 2);
  EXPECT_EQ(small.GetPlannedRect().left, -74);
  // label cells right-aligned with a trailing space, values left-aligned with a leading one
  CString label, value;
  dlg.GetGrid().GetString(1, 0, label);
  dlg.GetGrid().GetString(1, 1, value);
  EXPECT_EQ(label, "標籤 ");
  EXPECT_EQ(value, " 值");
  EXPECT_EQ(dlg.GetGrid().GetFieldDrawTextStyle(1, 0), static_cast<DWORD>(0x26));
  EXPECT_EQ(dlg.GetGrid().GetFieldDrawTextStyle(1, 1), static_cast<DWORD>(0x24));

  CRect shown, client;
  Platform::SetDialogHandler([&](HWND dialog) {
    ::GetWindowRect(dialog, &shown);
    ::GetClientRect(dialog, &client);
    ::PostMessage(dialog, WM_KEYDOWN, 'N', 0);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(shown, planned);
  EXPECT_EQ(client.Height(), 7 * (u + 5));
  if (u == 16) {
    EXPECT_EQ(client.Height(), 147);
  }
}

TEST_F(OrderDialogTest, BothConfirmationDialogsAnswerTheKeysAlike) {
  const struct {
    std::vector<UINT> keys;
    INT_PTR result;
    bool stillOpen;
  } cases[] = {
      {{'Y'}, IDOK, false},  // the key's code, shifted or not
      {{'N'}, IDCANCEL, false},
      // F10 and the keypad's "." share their codes with the letters' lower case: neither answers
      {{VK_F10}, IDCANCEL, true},
      {{VK_DECIMAL}, IDCANCEL, true},
      {{VK_ESCAPE}, IDCANCEL, false},
      {{VK_RETURN}, IDCANCEL, true},  // Enter does nothing; the user then closes it
      {{'Y', 'N'}, IDOK, false},      // a second choice is ignored
      {{'N', 'Y'}, IDCANCEL, false},
  };
  for (const auto& c : cases) {
    {
      KeyScript script{c.keys};
      Platform::SetDialogHandler(script.Handler());
      CKorvixOrderCheckReplyDlg dlg(&owner, nullptr, nullptr, 10, 10, 123, 200, Order("買進"), 0, "");
      EXPECT_EQ(dlg.DoModal(), c.result) << c.keys.size() << " first " << c.keys[0];
      EXPECT_EQ(script.stillOpenAfterKeys, c.stillOpen) << c.keys[0];
    }
    {
      KeyScript script{c.keys};
      Platform::SetDialogHandler(script.Handler());
      auto rows = Rows(2);
      std::deque<CString> lines;
      CKorvixCheckReplyDlg dlg(&owner, nullptr, nullptr, 0, 0, 800, 600, rows, 0, lines, 3, 7, 0, 0, 0, 0);
      dlg.SetTitleString("期貨交易 - 買單確認");
      EXPECT_EQ(dlg.DoModal(), c.result) << c.keys[0];
      EXPECT_EQ(script.stillOpenAfterKeys, c.stillOpen) << c.keys[0];
    }
  }
}

TEST_F(OrderDialogTest, ConfirmationButtonsDecideAndTheInputMethodIsClosed) {
  for (int button : {-3, -4}) {
    BOOL imeOpen = TRUE;
    CRect shown;
    Platform::SetDialogHandler([&](HWND dialog) {
      imeOpen = ::ImmGetOpenStatus(::ImmGetContext(dialog));
      ::GetWindowRect(dialog, &shown);
      ::SendMessage(dialog, WM_KORVIX_BTN_CLICK, static_cast<WPARAM>(static_cast<UINT>(button)), 0);
    });
    CKorvixOrderCheckReplyDlg dlg(&owner, nullptr, nullptr, 10, 20, 123, 200, Order("賣出"), 0, "");
    EXPECT_EQ(dlg.DoModal(), button == -3 ? IDOK : IDCANCEL);
    EXPECT_FALSE(imeOpen);
    EXPECT_EQ(shown, CRect(15, 25, 15 + 750, 25 + 200)) << "always 750 wide, whatever width is passed";
  }
}

TEST_F(OrderDialogTest, SideDecidesColoursAndOnlyABuyCanBeOverTheLimit) {
  CKorvixOrderCheckReplyDlg buy(&owner, nullptr, nullptr, 0, 0, 750, 200, Order("買進", 1), 0, "");
  COLORREF dialog = 0, second = 0;
  buy.GetDlgColor(dialog, second);
  EXPECT_EQ(dialog, RGB(255, 80, 80));
  EXPECT_TRUE(buy.IsOverLimit());
  EXPECT_EQ(buy.GetGrid().GetFieldBkColor(0, 0), RGB(255, 155, 155));
  EXPECT_EQ(buy.GetGrid().GetFieldBkColor(0, 1), RGB(255, 181, 181));
  EXPECT_EQ(buy.GetGrid().GetFieldDrawTextStyle(0, 1), static_cast<DWORD>(0x825)) << "the name shows & as itself";
  EXPECT_EQ(buy.GetGridColumnCount(), 8);

  CKorvixOrderCheckReplyDlg sell(&owner, nullptr, nullptr, 0, 0, 750, 200, Order("賣出", 1), 0, "");
  sell.GetDlgColor(dialog, second);
  EXPECT_EQ(dialog, RGB(0, 170, 255));
  EXPECT_FALSE(sell.IsOverLimit()) << "the caller owns the limits of a sell";
  EXPECT_EQ(sell.GetGrid().GetFieldBkColor(0, 0), RGB(113, 184, 255));

  auto shortOrder = Order("買進");
  shortOrder.nShortLayout = 1;
  CKorvixOrderCheckReplyDlg emerging(&owner, nullptr, nullptr, 0, 0, 750, 200, shortOrder, 0, "");
  EXPECT_EQ(emerging.GetGridColumnCount(), 5);
  CString cell;
  emerging.GetGrid().GetString(0, 3, cell);
  EXPECT_EQ(cell, "1張");
}

TEST_F(OrderDialogTest, QuestionBlinksAndTheWarningAlternates) {
  Platform::VirtualClock clock{1'700'000'000'000};
  const COLORREF black = CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetColor(304);
  const COLORREF red = CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetColor(318);
  {
    // a sell with the over-limit flag blinks the plain question
    CKorvixOrderCheckReplyDlg dlg(&owner, nullptr, nullptr, 0, 0, 750, 200, Order("賣出", 1), 0, "");
    ASSERT_TRUE(dlg.Create(KorvixDialogTemplates::kOrderConfirm, &owner));
    EXPECT_EQ(dlg.GetMessageRecord().strText, "下單確認?");
    EXPECT_EQ(dlg.GetMessageRecord().crText, black);
    Platform::AdvanceClockAndPump(clock, USER_TIMER_MINIMUM + 1000);  // the 1 ms start is the timers' minimum
    EXPECT_EQ(dlg.GetMessageRecord().crText, RGB(0, 170, 255)) << "hidden in the background colour";
    Platform::AdvanceClockAndPump(clock, 199);
    EXPECT_EQ(dlg.GetMessageRecord().crText, RGB(0, 170, 255));
    Platform::AdvanceClockAndPump(clock, 1);
    EXPECT_EQ(dlg.GetMessageRecord().crText, black) << "shown again after 200 ms";
    dlg.DestroyWindow();
  }
  {
    CKorvixOrderCheckReplyDlg dlg(&owner, nullptr, nullptr, 0, 0, 750, 200, Order("買進", 1), 0, "");
    ASSERT_TRUE(dlg.Create(KorvixDialogTemplates::kOrderConfirm, &owner));
    EXPECT_EQ(dlg.GetMessageRecord().strText, "提示 : 逾上限 !");
    Platform::AdvanceClockAndPump(clock, USER_TIMER_MINIMUM + 500);
    EXPECT_EQ(dlg.GetMessageRecord().crText, red);
    COLORREF dialog = 0, second = 0;
    dlg.GetDlgColor(dialog, second);
    EXPECT_EQ(dialog, black);
    Platform::AdvanceClockAndPump(clock, 500);
    EXPECT_EQ(dlg.GetMessageRecord().crText, black);
    dlg.GetDlgColor(dialog, second);
    EXPECT_EQ(dialog, RGB(255, 80, 80));
    dlg.DestroyWindow();
  }
}

TEST_F(OrderDialogTest, HintAddsAFifthRowDrawnUnderTheGrid) {
  auto order = Order("買進");
  CKorvixOrderCheckReplyDlg plain(&owner, nullptr, nullptr, 0, 0, 750, 200, order, 0, "");
  order.strHint = "注意";
  CKorvixOrderCheckReplyDlg hinted(&owner, nullptr, nullptr, 0, 0, 750, 200, order, 0, "");
  const CRect area(0, 0, 744, 200);
  EXPECT_TRUE(plain.GetCtrlPos(area, -6).IsRectEmpty());
  EXPECT_EQ(plain.GetCtrlPos(area, -1), CRect(0, 2, 744, 51));   // r = 50
  EXPECT_EQ(hinted.GetCtrlPos(area, -1), CRect(0, 2, 744, 41));  // r = 40
  EXPECT_EQ(hinted.GetCtrlPos(area, -6), CRect(0, 107, 744, 165));
  EXPECT_EQ(hinted.GetCtrlPos(area, -5), CRect(186 + 70, 160, 744 - 186 - 65, 200));
}

// The stock confirmation as the user sees it: the account header in black, the hint in white
// on blue under the grid, the question, and the edge by side.
TEST_F(OrderDialogTest, ConfirmationShowsHeaderHintQuestionAndTheSidesEdge) {
  // held still: the blinking repaints only the question's area
  Platform::VirtualClock clock{1'700'000'000'000};
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  for (const bool buy : {true, false}) {
    SCOPED_TRACE(buy);
    auto order = Order(buy ? "買進" : "賣出");
    order.strHint = "注意風險";
    CKorvixOrderCheckReplyDlg dlg(&owner, nullptr, nullptr, 0, 0, 750, 200, order, 0, "");
    ASSERT_TRUE(ShownWith(dlg, KorvixDialogTemplates::kOrderConfirm, "注意風險"));
    const Platform::Recording shown = Platform::GetRecording(dlg.m_hWnd);
    const Platform::RecordedText* header = shown.FindText(" 帳 號 :  9801234");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->color, palette->GetColor(304));
    const Platform::RecordedText* hint = shown.FindText("注意風險");
    EXPECT_EQ(hint->color, palette->GetColor(298));
    ASSERT_NE(shown.FindText("下單確認?"), nullptr);
    const Platform::RecordedText* name = shown.FindText("台灣A&B");
    ASSERT_NE(name, nullptr) << "the ampersand shows as itself";
    EXPECT_EQ(name->color, palette->GetColor(322));
    EXPECT_GT(hint->bounds.top, name->bounds.bottom) << "the hint under the grid";
    CRect client;
    dlg.GetClientRect(&client);
    CClientDC dc(&dlg);
    const POINT middle = {(hint->bounds.left + hint->bounds.right) / 2, hint->bounds.bottom + 1};
    EXPECT_EQ(dc.GetPixel(client.left + 10, middle.y), palette->GetColor(322)) << "the hint's blue band";
    const int y = client.Height() / 2;
    if (buy) {
      EXPECT_EQ(dc.GetPixel(0, y), palette->GetColor(302)) << "grey under";
      EXPECT_EQ(dc.GetPixel(1, y), palette->GetColor(320)) << "light red over";
    } else {
      EXPECT_EQ(dc.GetPixel(0, y), palette->GetColor(326));
      EXPECT_EQ(dc.GetPixel(1, y), palette->GetColor(326));
    }
    dlg.DestroyWindow();
  }
}

// The futures confirmation: the title in black above the rows, the hint lines in yellow on a
// black band below them; without a title or lines nothing stands there.
TEST_F(OrderDialogTest, ReplyDialogShowsTheTitleAndTheHintLinesOnTheirBand) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  ASSERT_GT(UseSixteenPixelProductFont(), 0);
  auto rows = Rows(2);
  std::deque<CString> lines{"第一行", "第二行"};
  CKorvixCheckReplyDlg dlg(&owner, nullptr, nullptr, 0, 0, 800, 600, rows, 0, lines, 5, 7, RGB(255, 80, 80),
                           RGB(255, 155, 155), RGB(255, 181, 181), RGB(0, 0, 255));
  dlg.SetTitleString("期貨交易 - 買單確認");
  ASSERT_TRUE(ShownWith(dlg, KorvixDialogTemplates::kOrderReply, "第一行"));
  const Platform::Recording shown = Platform::GetRecording(dlg.m_hWnd);
  const Platform::RecordedText* title = shown.FindText("期貨交易 - 買單確認");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->color, palette->GetColor(304));
  const auto hints = shown.TextsContaining("第一行");
  EXPECT_EQ(hints[0]->color, palette->GetColor(306));
  const auto labels = shown.TextsContaining("標籤");
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_LT(title->bounds.bottom, labels[0]->bounds.top + 1);
  EXPECT_GT(hints[0]->bounds.top, labels[1]->bounds.bottom - 1) << "the lines under the rows";
  CClientDC dc(&dlg);
  EXPECT_EQ(dc.GetPixel(6, (hints[0]->bounds.top + hints[0]->bounds.bottom) / 2), palette->GetColor(304))
      << "the black band";
  dlg.DestroyWindow();

  std::deque<CString> none;
  CKorvixCheckReplyDlg bare(&owner, nullptr, nullptr, 0, 0, 800, 600, rows, 0, none, 5, 7, RGB(255, 80, 80),
                            RGB(255, 155, 155), RGB(255, 181, 181), RGB(0, 0, 255));
  ASSERT_TRUE(ShownWith(bare, KorvixDialogTemplates::kOrderReply, "標籤"));
  // under the two rows (they end 3 + u + 1 + 2 (u + 5) down) and over the buttons
  const int u = UseSixteenPixelProductFont();
  CClientDC bareDC(&bare);
  EXPECT_EQ(bareDC.GetPixel(6, 3 + u + 1 + 2 * (u + 5) + 2), RGB(255, 80, 80)) << "no band without lines";
  EXPECT_EQ(Platform::GetRecording(bare.m_hWnd).FindText("期貨交易 - 買單確認"), nullptr);
  bare.DestroyWindow();
}

// ---- the CTI choice ----------------------------------------------------------------------------

VeskConfig::CTILINE TwoCustomers() {
  VeskConfig::CTILINE line;
  line.nLine = 3;
  line.strField[2] = "王小明";
  line.strField[3] = "9801111";
  line.strField[4] = "李小華";
  line.strField[5] = "9802222";
  return line;
}

TEST_F(OrderDialogTest, CtiFocusWrapsAndOnlyACustomerCanBeConfirmed) {
  const struct {
    std::vector<UINT> keys;
    INT_PTR result;
    int focus;
    bool stillOpen;
  } cases[] = {
      {{VK_UP}, IDCANCEL, 3, true},                  // the first row's Up selects the fourth
      {{VK_UP, VK_DOWN}, IDCANCEL, 0, true},         // and Down from the fourth the first
      {{VK_DOWN, VK_RETURN}, IDOK, 1, false},        // a customer row confirms
      {{VK_DOWN, VK_DOWN, VK_RETURN}, IDCANCEL, 2, true},  // an empty row does not
      {{VK_ESCAPE}, IDCANCEL, 0, false},
  };
  for (const auto& c : cases) {
    auto line = TwoCustomers();
    KeyScript script{c.keys};
    Platform::SetDialogHandler(script.Handler());
    CKorvixCTIChoiceDlg dlg(&owner, 0, 0, 1000, 700, line, 3);
    EXPECT_EQ(dlg.DoModal(), c.result) << c.keys.size();
    EXPECT_EQ(dlg.GetFocusIndex(), c.focus) << c.keys.size();
    EXPECT_EQ(script.stillOpenAfterKeys, c.stillOpen) << c.keys.size();
  }
}

TEST_F(OrderDialogTest, CtiOkButtonAndDoubleClickRefuseAnEmptyRow) {
  auto line = TwoCustomers();
  int calls = 0;
  Platform::SetDialogHandler([&](HWND dialog) {
    if (calls++ == 0) {
      ::PostMessage(dialog, WM_KEYDOWN, VK_UP, 0);  // the empty fourth row
      ::PostMessage(dialog, WM_KORVIX_BTN_CLICK, 7, 0);
      ::PostMessage(dialog, WM_LBUTTONDBLCLK, 0, 0);
      return;
    }
    if (calls == 2) {
      ::PostMessage(dialog, WM_KEYDOWN, VK_DOWN, 0);  // the first customer
      ::PostMessage(dialog, WM_LBUTTONDBLCLK, 0, 0);
      return;
    }
    ::PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  CKorvixCTIChoiceDlg dlg(&owner, 0, 0, 1000, 700, line, 3);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_GE(calls, 2);
  EXPECT_EQ(dlg.GetFocusIndex(), 0);
  EXPECT_EQ(dlg.GetCustomerAccount(dlg.GetFocusIndex()), "9801111");
}

TEST_F(OrderDialogTest, CtiPlacesItselfAndFocusesTheTopOfItsRow) {
  auto line = TwoCustomers();
  CKorvixCTIChoiceDlg tall(&owner, 10, 20, 500, 400, line, 3);
  EXPECT_EQ(tall.GetPlannedRect(), CRect(110, 120, 410, 320));
  CKorvixCTIChoiceDlg low(&owner, 10, 20, 500, 150, line, 3);
  EXPECT_EQ(low.GetPlannedRect().top, 20 - 50) << "bottom edge on the area's bottom edge";
  EXPECT_EQ(low.GetRow(1).GetFieldDrawTextStyle(0, 0), static_cast<DWORD>(0x21));
  EXPECT_EQ(low.GetRow(2).GetFieldDrawTextStyle(0, 0), static_cast<DWORD>(0x29));
  CString header, name;
  low.GetRow(0).GetString(0, 0, header);
  low.GetRow(2).GetString(0, 0, name);
  EXPECT_EQ(header, "  客戶名稱  ");
  EXPECT_EQ(name, "李小華");
}

// A click picks the customer row under the cursor; one on the title or the header row changes
// nothing. The title shows the line in dark red at the left and the caption in black; the
// focused row is light red.
TEST_F(OrderDialogTest, CtiClickPicksTheRowUnderTheCursorAndTheTitleNamesTheLine) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  auto line = TwoCustomers();
  CKorvixCTIChoiceDlg dlg(&owner, 0, 0, 1000, 700, line, 3);
  ASSERT_TRUE(ShownWith(dlg, KorvixDialogTemplates::kCTIChoice, "李小華"));
  const Platform::Recording shown = Platform::GetRecording(dlg.m_hWnd);
  const Platform::RecordedText* lineText = shown.FindText("[ 線路 3 ]");
  ASSERT_NE(lineText, nullptr);
  EXPECT_EQ(lineText->color, RGB(128, 0, 64));
  ASSERT_NE(shown.FindText("CTI帳號選擇"), nullptr);
  EXPECT_EQ(shown.FindText("CTI帳號選擇")->color, palette->GetColor(304));
  EXPECT_LT(lineText->bounds.left, shown.FindText("CTI帳號選擇")->bounds.left);
  EXPECT_EQ(dlg.GetRow(1).GetFieldBkColor(0, 0), RGB(255, 128, 128)) << "the first customer has the focus";
  EXPECT_EQ(dlg.GetRow(2).GetFieldBkColor(0, 1), RGB(157, 206, 255));
  // r = (client height - 10) / 7; row k of the displays ends 2r + 6 + k (r + 1) down
  CRect client;
  dlg.GetClientRect(&client);
  const int r = (client.Height() - 10) / 7;
  const auto clickAt = [&](int y) {
    POINT p{client.Width() / 2, y};
    dlg.ClientToScreen(&p);
    ::SetCursorPos(p.x, p.y);
    MSG press{dlg.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.Width() / 2, y), 0, {}};
    static_cast<CWnd&>(dlg).PreTranslateMessage(&press);  // as the modal loop hands it
  };
  const auto bottomOf = [&](int k) { return 2 * r + 6 + k * (r + 1); };
  clickAt(bottomOf(3) - r / 2);  // the third customer row
  EXPECT_EQ(dlg.GetFocusIndex(), 2);
  EXPECT_EQ(dlg.GetRow(3).GetFieldBkColor(0, 0), RGB(255, 128, 128));
  EXPECT_EQ(dlg.GetRow(1).GetFieldBkColor(0, 0), RGB(157, 206, 255));
  clickAt(r / 2);  // the title
  EXPECT_EQ(dlg.GetFocusIndex(), 2);
  clickAt(bottomOf(0) - r / 2);  // the header row
  EXPECT_EQ(dlg.GetFocusIndex(), 2);
  clickAt(bottomOf(1) - r / 2);
  EXPECT_EQ(dlg.GetFocusIndex(), 0);
  dlg.DestroyWindow();
}

// ---- snapshots ---------------------------------------------------------------------------------

std::vector<std::string> FilesIn(const std::string& folder, const char* pattern) {
  std::vector<std::string> names;
  CFileFind finder;
  BOOL more = finder.FindFile((folder + "/" + pattern).c_str());
  while (more) {
    more = finder.FindNextFile();
    names.push_back(finder.GetFileName().GetString());
  }
  return names;
}

// Snapshots are a trader's evidence of what was confirmed: a new one never removes an older one.
TEST_F(OrderDialogTest, SnapshotAtLevelFiveIsPrivateAndEveryEarlierOneIsKept) {
  const std::string logs = VeskConfig::GetPrivateLogDir();
  const std::string old = logs + "/Order_20200101_090000.korvix";
  const std::string recent = logs + "/Order_20200102_090000.korvix";
  const std::string otherKind = logs + "/FOrder_20200101_090000.korvix";
  for (const auto& path : {old, recent, otherKind}) VeskTest::WriteFile(path, "x");
  const time_t now = std::time(nullptr);
  utimbuf aged{now - 8 * 86400, now - 8 * 86400};
  ::utime(old.c_str(), &aged);
  ::utime(otherKind.c_str(), &aged);

  Platform::SetDialogHandler([](HWND dialog) { ::PostMessage(dialog, WM_KEYDOWN, 'Y', 0); });
  CKorvixOrderCheckReplyDlg below(&owner, nullptr, nullptr, 0, 0, 750, 200, Order("買進"), 0, "");
  EXPECT_EQ(below.DoModal(), IDOK);
  EXPECT_EQ(FilesIn(logs, "Order_*.korvix").size(), 2u) << "no snapshot below level 5";

  VeskConfig::CGlobalSetting::Instance().SetOTRLogLevel(5);
  CKorvixOrderCheckReplyDlg dlg(&owner, nullptr, nullptr, 0, 0, 750, 200, Order("買進"), 0, "");
  EXPECT_EQ(dlg.DoModal(), IDOK);
  const auto names = FilesIn(logs, "Order_*.korvix");
  ASSERT_EQ(names.size(), 3u) << "the new snapshot beside the recent one and the week-old one";
  std::string made;
  for (const auto& n : names)
    if (n != "Order_20200101_090000.korvix" && n != "Order_20200102_090000.korvix") made = n;
  ASSERT_FALSE(made.empty());
  struct stat st{};
  ASSERT_EQ(::stat((logs + "/" + made).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_GT(st.st_size, 0);
  EXPECT_EQ(FilesIn(logs, "FOrder_*.korvix").size(), 1u);
  EXPECT_TRUE(FilesIn(logs, "*.jpg").empty());
  EXPECT_TRUE(FilesIn(logs, ".snapshot-*").empty());
}

TEST_F(OrderDialogTest, ReplyDialogSnapshotIsNamedForFuturesAndDeclineTakesNone) {
  VeskConfig::CGlobalSetting::Instance().SetOTRLogLevel(5);
  const std::string logs = VeskConfig::GetPrivateLogDir();
  const std::string old = logs + "/FOrder_20200101_090000.korvix";
  VeskTest::WriteFile(old, "x");
  const time_t now = std::time(nullptr);
  utimbuf aged{now - 30 * 86400, now - 30 * 86400};
  ::utime(old.c_str(), &aged);
  auto rows = Rows(1);
  std::deque<CString> lines;
  Platform::SetDialogHandler([](HWND dialog) { ::PostMessage(dialog, WM_KEYDOWN, 'N', 0); });
  CKorvixCheckReplyDlg declined(&owner, nullptr, nullptr, 0, 0, 800, 600, rows, 0, lines, 5, 7, 0, 0, 0, 0);
  EXPECT_EQ(declined.DoModal(), IDCANCEL);
  EXPECT_EQ(FilesIn(logs, "*.korvix").size(), 1u);
  Platform::SetDialogHandler([](HWND dialog) { ::PostMessage(dialog, WM_KEYDOWN, 'Y', 0); });
  CKorvixCheckReplyDlg confirmed(&owner, nullptr, nullptr, 0, 0, 800, 600, rows, 0, lines, 5, 7, 0, 0, 0, 0);
  EXPECT_EQ(confirmed.DoModal(), IDOK);
  EXPECT_EQ(FilesIn(logs, "FOrder_*.korvix").size(), 2u) << "the new one and the month-old one";
}

// Two orders confirmed within one second are two snapshots: the second name gets a count, and a
// snapshot already under a name (the same second's first one, or any file there) is never replaced.
TEST_F(OrderDialogTest, ConfirmationsWithinOneSecondEachKeepTheirSnapshot) {
  VeskConfig::CGlobalSetting::Instance().SetOTRLogLevel(5);
  const std::string logs = VeskConfig::GetPrivateLogDir();
  constexpr int64_t kStartMs = 1'700'000'000'000;
  Platform::VirtualClock clock{kStartMs};
  char stamp[32];
  const time_t seconds = kStartMs / 1000;
  std::tm local{};
  ::localtime_r(&seconds, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", &local);
  Platform::SetDialogHandler([](HWND dialog) { ::PostMessage(dialog, WM_KEYDOWN, 'Y', 0); });
  struct Case {
    const char* prefix;
    std::function<int()> confirm;
  };
  auto rows = Rows(1);
  std::deque<CString> lines;
  const Case cases[] = {
      {"Order_",
       [&] {
         CKorvixOrderCheckReplyDlg dlg(&owner, nullptr, nullptr, 0, 0, 750, 200, Order("買進"), 0, "");
         return static_cast<int>(dlg.DoModal());
       }},
      {"FOrder_",
       [&] {
         CKorvixCheckReplyDlg dlg(&owner, nullptr, nullptr, 0, 0, 800, 600, rows, 0, lines, 5, 7, 0, 0, 0, 0);
         return static_cast<int>(dlg.DoModal());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefix);
    const std::string base = logs + "/" + c.prefix + stamp;
    // A file already holding the third name stays as it is; that confirmation takes the fourth.
    VeskTest::WriteFile(base + "_3.korvix", "kept");
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(c.confirm(), IDOK);
      Platform::AdvanceClockAndPump(clock, 150);  // still within the second
    }
    clock.SetUnixMs(kStartMs);
    EXPECT_EQ(VeskTest::ReadFile(base + "_3.korvix"), "kept");
    for (const char* name : {".korvix", "_2.korvix", "_4.korvix"}) {
      struct stat st{};
      ASSERT_EQ(::stat((base + name).c_str(), &st), 0) << name;
      EXPECT_GT(st.st_size, 0) << name;
      EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
    }
    EXPECT_EQ(FilesIn(logs, (std::string(c.prefix) + "*.korvix").c_str()).size(), 4u);
  }
  EXPECT_TRUE(FilesIn(logs, ".snapshot-*").empty());
}

}  // namespace
