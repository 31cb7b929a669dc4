// Message boxes: answered by the test's handler when one is set, else shown by the display
// backend (headless: answered by the default button); all are logged.
#include "platform/MessageBox.h"

#include "AnswerHook.h"
#include "platform/WinApp.h"
#include "wnd/DisplayBackend.h"

namespace Platform {
namespace {

AnswerHook<MessageBoxHandler, MessageBoxRecord>& State() {
  static auto* state = new AnswerHook<MessageBoxHandler, MessageBoxRecord>;
  return *state;
}

}  // namespace

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) { return State().Set(std::move(handler)); }

int DefaultMessageBoxAnswer(UINT type) {
  // Buttons of each box type, left to right; MB_DEFBUTTONn picks one (the first when out of range).
  static const int kButtons[][3] = {
      {IDOK, 0, 0},                        // MB_OK
      {IDOK, IDCANCEL, 0},                 // MB_OKCANCEL
      {IDABORT, IDRETRY, IDIGNORE},        // MB_ABORTRETRYIGNORE
      {IDYES, IDNO, IDCANCEL},             // MB_YESNOCANCEL
      {IDYES, IDNO, 0},                    // MB_YESNO
      {IDRETRY, IDCANCEL, 0},              // MB_RETRYCANCEL
      {IDCANCEL, IDTRYAGAIN, IDCONTINUE},  // MB_CANCELTRYCONTINUE
  };
  const UINT kind = type & MB_TYPEMASK;
  if (kind >= sizeof(kButtons) / sizeof(kButtons[0])) return IDOK;
  const UINT index = (type & MB_DEFMASK) >> 8;
  const int answer = index < 3 ? kButtons[kind][index] : 0;
  return answer ? answer : kButtons[kind][0];
}

std::vector<MessageBoxRecord> MessageBoxLog() { return State().Logged(); }

void ClearMessageBoxLog() { State().ClearLog(); }

}  // namespace Platform

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  using namespace Platform;
  MessageBoxRecord box{owner, text ? text : "", caption ? caption : "Error", type, 0};
  // The handler runs unlocked: it may itself show a box or look at the log.
  const MessageBoxHandler handler = State().Get();
  int answer = handler ? handler(box) : CurrentDisplayBackend().ShowMessageBox(
                                           owner, std::string(box.text.GetString()), std::string(box.caption.GetString()), type);
  if (answer == 0) answer = DefaultMessageBoxAnswer(type);
  box.answer = answer;
  State().Log(box);
  return answer;
}

int AfxMessageBox(LPCSTR lpszText, UINT nType, UINT nIDHelp) {
  if (CWinApp* app = AfxGetApp()) return app->DoMessageBox(lpszText, nType, nIDHelp);
  return MessageBox(nullptr, lpszText, AfxGetAppName(), nType);
}
