// The steps of the account report panels' shared handlers that a panel on another view base (the
// futures position pages on CKorvixFutureDeposePanel) calls from its own handlers: the key filter,
// the thumb-throttled scroll of the report's bar and the account line of a title bar.
// CKorvixAccountReportPanel runs the same steps. UI thread.
#pragma once

#include "platform/Wnd.h"

class AccountPanelKit;
class CKorvixBaseView;
class CKorvixSkinScrollBar;
class CKorvixTitleBarEx;
class IAccountReport;
struct AccountPanelShape;

namespace AccountReportSteps {

// Esc on an account report: an active account is left, else the password stage is reset; false
// when there was neither.
template <class Report>
bool LeaveAccountEntry(Report& report) {
  if (report.IsAccActive()) {
    report.SetAccUnActive();
    return true;
  }
  if (report.GetEnterStatus() == 1) {
    report.ReSetEnterStatus();
    return true;
  }
  return false;
}

// Esc leaves an active account, else the password stage; 'S' toggles the name column as the
// shape's nameKey says; the right button opens the view's menu; the wheel scrolls the bar (and
// repaints the status bar's message part when the shape says so). True when the message was
// taken. Without a report only the right button and the wheel are taken.
bool FilterKey(CKorvixBaseView& view, IAccountReport* report, CWnd& bar, const AccountPanelShape& shape, MSG* msg);
// A scroll message of the report's bar, after CView's: a thumb track at most once per 200 ms, a
// page step only moves the thumb, another step shows its page.
void Scroll(CKorvixBaseView& view, AccountPanelKit& kit, IAccountReport& report, CKorvixSkinScrollBar& bar, UINT code,
            UINT pos);
// "%8s 帳號：%8s %10s" of the report's account (blank: empty) into `line` and the title bar's right
// end.
void ShowAccountLine(IAccountReport& report, CKorvixTitleBarEx& titleBar, CString& line, bool blank);

}  // namespace AccountReportSteps
