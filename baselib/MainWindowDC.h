// MainWindowDC: the device context the font code measures on when no window is given: the
// calling thread's main window's, else the desktop's. Released when the object ends. UI thread.
#pragma once

#include "platform/Gdi.h"
#include "platform/WinTypes.h"

class MainWindowDC {
 public:
  MainWindowDC();
  ~MainWindowDC();
  MainWindowDC(const MainWindowDC&) = delete;
  MainWindowDC& operator=(const MainWindowDC&) = delete;

  CDC* Get() { return m_hDC ? &m_dc : nullptr; }  // null when no context could be had

 private:
  HWND m_hWnd = nullptr;
  HDC m_hDC = nullptr;
  CDC m_dc;  // borrows m_hDC
};

// Pixels per logical inch of the main window's (or desktop's) context; 96 when there is none.
int MainWindowPixelsPerInchY();
