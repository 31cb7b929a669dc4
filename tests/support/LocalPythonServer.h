// A real server on loopback for the network tests: a Python script started in the background
// that binds port 0, writes the port it got into a file and serves until the test ends (the
// process is killed by its id). Python's standard library (and python3-pyftpdlib for FTP) are
// the independent peers.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"

extern char** environ;

class LocalPythonServer {
 public:
  // The system interpreter: it is the one Debian's python3-pyftpdlib installs for.
  static const char* Python() { return VeskTest::Python(); }

  static bool HasPyFtpdLib() {
    const std::string command = std::string(Python()) + " -c 'import pyftpdlib' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
  }

  // HTTP: serves `folder` on 127.0.0.1.
  bool StartHttp(const std::string& folder, const std::string& portFile) {
    const std::string script =
        "import functools,http.server,sys\n"
        "class Q(http.server.SimpleHTTPRequestHandler):\n"
        "  def log_message(self,*a): pass\n"
        "h=functools.partial(Q,directory=sys.argv[1])\n"
        "s=http.server.ThreadingHTTPServer(('127.0.0.1',0),h)\n"
        "open(sys.argv[2]+'.tmp','w').write(str(s.server_address[1]))\n"
        "import os; os.rename(sys.argv[2]+'.tmp',sys.argv[2])\n"
        "s.serve_forever()\n";
    return Start(script, {folder, portFile}, portFile);
  }

  // The profile HTTP peer (tests/fixtures/quote_peer/profile_http.py) serving `folder`, with
  // its further arguments (request log, faults).
  bool StartProfileHttp(const std::string& script, const std::string& folder, const std::string& portFile,
                        const std::vector<std::string>& options = {}) {
    std::vector<std::string> argv = {Python(), script, folder, portFile};
    argv.insert(argv.end(), options.begin(), options.end());
    std::vector<char*> raw;
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    if (posix_spawn(&m_pid, Python(), nullptr, nullptr, raw.data(), environ) != 0) return false;
    return WaitForPortFile(portFile);
  }

  // FTP: user/password with full rights on `folder`, on `address`.
  bool StartFtp(const std::string& address, const std::string& folder, const std::string& user,
                const std::string& password, const std::string& portFile) {
    const std::string script =
        "import sys,os,logging\n"
        "logging.disable(logging.CRITICAL)\n"
        "from pyftpdlib.authorizers import DummyAuthorizer\n"
        "from pyftpdlib.handlers import FTPHandler\n"
        "from pyftpdlib.servers import FTPServer\n"
        "a=DummyAuthorizer(); a.add_user(sys.argv[3],sys.argv[4],sys.argv[2],perm='elradfmw')\n"
        "FTPHandler.authorizer=a; FTPHandler.auth_failed_timeout=0\n"
        "s=FTPServer((sys.argv[1],0),FTPHandler)\n"
        "open(sys.argv[5]+'.tmp','w').write(str(s.address[1]))\n"
        "os.rename(sys.argv[5]+'.tmp',sys.argv[5])\n"
        "s.serve_forever()\n";
    return Start(script, {address, folder, user, password, portFile}, portFile);
  }

  // The quote-server peer (tests/fixtures/quote_peer/peer.py, given as `script`): the data port in
  // Port(), its control port in ControlPort(). `options` are the peer's own (--scenario ...).
  bool StartQuotePeer(const std::string& script, const std::string& portFile,
                      std::initializer_list<std::string> options = {}) {
    return StartWithControlPort(script, portFile, std::vector<std::string>(options));
  }
  bool StartQuotePeer(const std::string& script, const std::string& portFile, const std::vector<std::string>& options) {
    return StartWithControlPort(script, portFile, options);
  }
  int ControlPort() const { return m_controlPort; }
  // The order/trade-report host peer (tests/fixtures/report_peer/peer.py, given as `script`) and
  // its options (--demo-account, --fill-after ...): the data port in Port(), its control port in
  // ControlPort().
  bool StartReportPeer(const std::string& script, const std::string& portFile,
                       const std::vector<std::string>& options = {}) {
    return StartWithControlPort(script, portFile, options);
  }

  // The order/trade-report peer: the request payloads it has received, in order (its control
  // port hands them out in hexadecimal).
  std::vector<std::string> ReportPeerRequests() const {
    std::vector<std::string> out;
    for (const std::string& hex : Control("requests")) {
      std::string bytes;
      for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
      out.push_back(bytes);
    }
    return out;
  }

  // One command on the peer's control port; its reply lines (a reply of several lines ends with
  // a line "." that is not returned). Empty when the peer cannot be reached.
  std::vector<std::string> Control(const std::string& command) const {
    std::vector<std::string> lines;
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return lines;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(m_controlPort));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      ::close(fd);
      return lines;
    }
    const std::string line = command + "\n";
    if (::send(fd, line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size())) {
      ::close(fd);
      return lines;
    }
    const bool many = command.rfind("requests", 0) == 0 || command.rfind("manifest", 0) == 0;
    std::string pending;
    char buffer[4096];
    for (;;) {
      const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      pending.append(buffer, static_cast<size_t>(got));
      size_t at;
      bool done = false;
      while ((at = pending.find('\n')) != std::string::npos) {
        std::string one = pending.substr(0, at);
        pending.erase(0, at + 1);
        if (!many) {
          lines.push_back(one);
          done = true;
          break;
        }
        if (one == ".") {
          done = true;
          break;
        }
        lines.push_back(one);
      }
      if (done) break;
    }
    ::close(fd);
    return lines;
  }

  // The technical-analysis query peer (tests/fixtures/ta_peer/peer.py, given as `script`) and its
  // options (--user, --password, --name, --seed): the data port in Port(), the control port in
  // ControlPort().
  bool StartTaQueryPeer(const std::string& script, const std::string& portFile,
                        const std::vector<std::string>& options = {}) {
    return StartWithControlPort(script, portFile, options);
  }

  // The stock order host peer (tests/fixtures/order_peer/stock_host.py, given as `script`) with
  // its own options (--mode, --script, --record ...); its port in Port().
  bool StartStockOrderPeer(const std::string& script, const std::string& portFile,
                           const std::vector<std::string>& options = {}) {
    std::vector<std::string> argv = {Python(), script, "--port-file", portFile};
    argv.insert(argv.end(), options.begin(), options.end());
    return StartArgv(argv, portFile);
  }

  // The futures order host peer (tests/fixtures/order_peer/futures_host.py) and its options.
  bool StartFutureOrderPeer(const std::string& script, const std::string& portFile,
                            const std::vector<std::string>& options = {}) {
    std::vector<std::string> argv = {Python(), script, "--port-file", portFile};
    argv.insert(argv.end(), options.begin(), options.end());
    return StartArgv(argv, portFile);
  }

  // The update-server peer (tests/fixtures/update_peer/peer.py, given as `script`) serving
  // `tree`, with its options (--module, --fault, --refuse): the relay in front of the rsync
  // daemon in Port(), the probe listener in ProbePort().
  bool StartUpdatePeer(const std::string& script, const std::string& tree, const std::string& portFile,
                       const std::vector<std::string>& options = {}) {
    std::vector<std::string> argv = {Python(), script, "--port-file", portFile, "--tree", tree};
    argv.insert(argv.end(), options.begin(), options.end());
    if (!StartArgv(argv, portFile)) return false;
    std::ifstream in(portFile);
    int relay = 0;
    int daemon = 0;
    return static_cast<bool>(in >> relay >> daemon >> m_probePort);
  }
  int ProbePort() const { return m_probePort; }

  int Port() const { return m_port; }

  ~LocalPythonServer() {
    if (m_pid > 0) {
      kill(m_pid, SIGTERM);
      int status = 0;
      waitpid(m_pid, &status, 0);
    }
  }

 private:
  // A peer that writes its data port to `portFile` and its control port to `portFile`.control.
  bool StartWithControlPort(const std::string& script, const std::string& portFile,
                            const std::vector<std::string>& options) {
    std::vector<std::string> argv = {Python(), script, "--port-file", portFile};
    argv.insert(argv.end(), options.begin(), options.end());
    if (!StartArgv(argv, portFile)) return false;
    std::ifstream in(portFile + ".control");
    return static_cast<bool>(in >> m_controlPort);
  }
  bool Start(const std::string& script, std::initializer_list<std::string> arguments, const std::string& portFile) {
    std::vector<std::string> argv = {Python(), "-c", script};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return StartArgv(argv, portFile);
  }

  bool StartArgv(std::vector<std::string> argv, const std::string& portFile) {
    std::vector<char*> raw;
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    if (posix_spawn(&m_pid, Python(), nullptr, nullptr, raw.data(), environ) != 0) return false;
    // Wait for the port file (the server is listening once it exists).
    return WaitForPortFile(portFile);
  }

  // The server listens once its port file exists. A loaded machine can take long to start an
  // interpreter: wait until the file is there or the server has died, not for a fixed time.
  bool WaitForPortFile(const std::string& portFile) {
    // A played day's peer listens only once the day has reached its start: on a loaded machine
    // the hours before a late start take minutes.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    while (std::chrono::steady_clock::now() < giveUp) {
      std::ifstream in(portFile);
      if (in >> m_port && m_port > 0) return true;
      int status = 0;
      if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
        m_pid = -1;
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return false;
  }

  pid_t m_pid = -1;
  int m_port = 0;
  int m_controlPort = 0;
  int m_probePort = 0;
};
