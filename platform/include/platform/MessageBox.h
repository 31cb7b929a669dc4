// Message boxes. Headless there is nobody to click: a test installs a handler that answers
// (Platform::SetMessageBoxHandler); without one the box answers with its default button. Every
// box is logged (Platform::MessageBoxLog) with the answer it gave. Any thread.
#pragma once

#include <functional>
#include <vector>

#include "platform/CString.h"
#include "platform/Messages.h"
#include "platform/WinTypes.h"

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
// Caption: the application's name.
int AfxMessageBox(LPCSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);

namespace Platform {

struct MessageBoxRecord {
  HWND owner;
  CString text;
  CString caption;
  UINT type;
  int answer;
};

// Returns the button id (IDOK, IDYES, ...); 0 means "take the default button".
using MessageBoxHandler = std::function<int(const MessageBoxRecord& box)>;
// Installs the answering handler (null removes it); returns the previous one.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);
// The answer of the default button of a box of this type (MB_DEFBUTTONn of MB_OK ... MB_CANCELTRYCONTINUE).
int DefaultMessageBoxAnswer(UINT type);
std::vector<MessageBoxRecord> MessageBoxLog();
void ClearMessageBoxLog();

}  // namespace Platform
