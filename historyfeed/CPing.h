// One ping of the quote server's host, its one-line result sent to a window of the main program
// (WM_KORVIX_PSC_LOG). A value type, copied to the ping thread for each ping; the window is not
// owned. Runs on the calling (ping) thread.
#pragma once

#include <cstdint>
#include <string>

#include "platform/HostPing.h"
#include "platform/Wnd.h"

class CPing {
 public:
  void Ping(const char* host, CWnd* window);
  // The same with the window's handle, for the ping thread (which must not touch a CWnd that the
  // UI thread may delete meanwhile).
  void PingToWindow(const char* host, HWND window);
  // The result line of one probe; empty when nothing is reported.
  static std::string FormatResult(const Platform::SPingResult& result, unsigned tcpPort);

  CWnd* m_pNotifyWnd = nullptr;
};
