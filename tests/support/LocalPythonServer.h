// A real server on loopback for the network tests: a Python script started in the background
// that binds port 0, writes the port it got into a file and serves until the test ends (the
// process is killed by its id). Python's standard library (and python3-pyftpdlib for FTP) are
// the independent peers.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

class LocalPythonServer {
 public:
  // The system interpreter: it is the one Debian's python3-pyftpdlib installs for.
  static const char* Python() { return "/usr/bin/python3"; }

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
    for (int i = 0; i < 200; ++i) {
      std::ifstream in(portFile);
      if (in >> m_port && m_port > 0) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return false;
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

  int Port() const { return m_port; }

  ~LocalPythonServer() {
    if (m_pid > 0) {
      kill(m_pid, SIGTERM);
      int status = 0;
      waitpid(m_pid, &status, 0);
    }
  }

 private:
  bool Start(const std::string& script, std::initializer_list<std::string> arguments, const std::string& portFile) {
    std::vector<std::string> argv = {Python(), "-c", script};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> raw;
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    if (posix_spawn(&m_pid, Python(), nullptr, nullptr, raw.data(), environ) != 0) return false;
    // Wait for the port file (the server is listening once it exists).
    for (int i = 0; i < 200; ++i) {
      std::ifstream in(portFile);
      if (in >> m_port && m_port > 0) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return false;
  }

  pid_t m_pid = -1;
  int m_port = 0;
};
