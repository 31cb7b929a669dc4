// An Xvfb server of a test's own: the program found on the PATH, started on the first free
// display number (the server reports it through -displayfd), ended with the object (and with
// the test program, should that be killed first). Test thread only.
#pragma once

#include <sys/types.h>

#include <string>

namespace VeskTest {

class XvfbServer {
 public:
  XvfbServer() = default;
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // The Xvfb program on the PATH; empty when there is none.
  static std::string FindProgram();
  // Starts the server with one screen of that geometry ("1280x1024x24"); the display name
  // (":N"), or empty when the server did not come up.
  std::string Start(const std::string& program, const std::string& screen);

 private:
  std::string StartOnce(const std::string& program, const std::string& screen);
  pid_t m_pid = -1;
};

}  // namespace VeskTest
