// The order change confirmation's own guards: a confirmation taken once (a second Y before the box
// has gone keeps the entry confirmed first), and the quantity a stock quantity change sends under
// the marked odd-share label, an entry above what is left refused.
#include <gtest/gtest.h>

#include <functional>

#include "KorvixDialogRun.h"
#include "CTradingDlg.h"
#include "TradingType.h"
#include "platform/Dialog.h"
#include "platform/TestUi.h"

namespace {

INT_PTR TradingDlgMendsRun(CTradingDlg& dialog, const std::function<void(CTradingDlg&, HWND)>& user) {
  return KorvixTest::RunDialogActingOnce(dialog, user);
}

void TradingDlgMendsChar(CTradingDlg& dialog, WPARAM ch) {
  MSG msg{::GetFocus(), WM_CHAR, ch, 0, 0, {0, 0}};
  dialog.PreTranslateMessage(&msg);
}

TEST(ProgramDialogTradingMends, ASecondConfirmationBeforeTheBoxHasGoneKeepsTheConfirmedEntry) {
  for (const char* mode : {"CHANGE", "CHANGE_F"}) {
    CTradingDlg dialog;
    dialog.SetTradeMode(mode);
    dialog.SetFutureChangeTexts("帳　號 : 1234567", "委託號 : k0001", "代　號 : TXFL6", "商　品 : 台指", "剩餘量 : 3", 1);
    EXPECT_EQ(TradingDlgMendsRun(dialog, [](CTradingDlg& dlg, HWND hwnd) {
                ::SetDlgItemText(hwnd, CTradingDlg::IDC_QTY, "2");
                TradingDlgMendsChar(dlg, 'Y');
                // Typed on after the confirmation, then Y again: nothing more is confirmed.
                ::SetDlgItemText(hwnd, CTradingDlg::IDC_QTY, "3");
                TradingDlgMendsChar(dlg, 'Y');
                dlg.OnConfirm();
              }),
              IDOK)
        << mode;
    EXPECT_TRUE(dialog.IsConfirmed());
    EXPECT_EQ(dialog.GetChangeQty(), "2") << mode;
  }
}

TEST(ProgramDialogTradingMends, UnderTheMarkedOddShareLabelTheShareLeftIsSentAndACutAboveWhatIsLeftRefused) {
  struct Case {
    const char* label;
    const char* remaining;
    const char* entered;
    TradingType::ETradeFieldErr result;
    const char* sent;
  };
  const Case cases[] = {
      {"欲刪除:", "300", "100", TradingType::eFieldOK, "100"},
      {"*欲刪除:", "300", "100", TradingType::eFieldOK, "200"},
      {"*欲刪除:", "300", " 300 ", TradingType::eFieldOK, "0"},
      {"*欲刪除:", "300", "301", TradingType::eFieldOrderQty, ""},
      {"*欲刪除:", "300", "1000", TradingType::eFieldOrderQty, ""},
      // Unmarked, the entry goes to the command builder as typed, which checks it there.
      {"欲刪除:", "300", "301", TradingType::eFieldOK, "301"},
  };
  for (const Case& c : cases) {
    CString sent;
    EXPECT_EQ(CTradingDlg::StockChangeQuantity(c.label, c.remaining, c.entered, sent), c.result)
        << c.label << c.remaining << "/" << c.entered;
    EXPECT_EQ(sent, c.sent) << c.label << c.remaining << "/" << c.entered;
  }
}

}  // namespace
