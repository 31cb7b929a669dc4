#include "MainWindowDC.h"

#include "platform/Gdi.h"
#include "platform/WinApp.h"
#include "platform/WindowApi.h"
#include "platform/Wnd.h"

MainWindowDC::MainWindowDC() {
  CWnd* main = AfxGetMainWnd();
  m_hWnd = main ? main->GetSafeHwnd() : nullptr;
  if (!m_hWnd) m_hWnd = ::GetDesktopWindow();
  m_hDC = ::GetDC(m_hWnd);
  if (m_hDC) m_dc.Attach(m_hDC);
}

MainWindowDC::~MainWindowDC() {
  if (!m_hDC) return;
  m_dc.Detach();
  ::ReleaseDC(m_hWnd, m_hDC);
}

int MainWindowPixelsPerInchY() {
  MainWindowDC dc;
  if (!dc.Get()) return 96;
  const int dpi = dc.Get()->GetDeviceCaps(LOGPIXELSY);
  return dpi > 0 ? dpi : 96;
}
