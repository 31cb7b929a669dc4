#include "CKorvixApp.h"

BOOL CKorvixApp::PreTranslateMessage(MSG* msg) {
  if (msg && msg->message == WM_KEYDOWN) m_autoLogout.CountKeyDown();
  return CWinApp::PreTranslateMessage(msg);
}
