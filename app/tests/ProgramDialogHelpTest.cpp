// The panel help dialog's cases the panel tests leave open: an empty page name shows the
// program's own page, and Esc closes the box.
#include <gtest/gtest.h>

#include <vector>

#include "CKorvixApp.h"
#include "CKorvixHelpDlg.h"
#include "platform/Dialog.h"
#include "platform/HtmlDialog.h"
#include "platform/TestUi.h"

namespace {

TEST(ProgramDialogHelp, AnEmptyPageNameShowsTheBuiltInPageAndEscCloses) {
  CKorvixApp app;
  CString html = "none";
  DWORD flags = 0xFFFFFFFF;
  bool escaped = false;
  Platform::SetDialogHandler([&](HWND dialog) {
    auto* help = dynamic_cast<CKorvixHelpDlg*>(CWnd::FromHandlePermanent(dialog));
    if (!help || escaped) return;
    if (help->GetBrowser()) html = help->GetBrowser()->GetHTML();
    flags = help->GetHostFlags();
    escaped = true;
    MSG escape{dialog, WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
    if (!help->PreTranslateMessage(&escape)) ::DispatchMessage(&escape);
  });
  CKorvixHelpDlg dialog;
  const INT_PTR result = dialog.DoModal();
  Platform::SetDialogHandler(nullptr);
  EXPECT_TRUE(escaped);
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_NE(html.Find("說明畫面"), -1);
  EXPECT_EQ(flags & CKorvixHelpDlg::kFlatScrollBars, 0u);
}

}  // namespace
