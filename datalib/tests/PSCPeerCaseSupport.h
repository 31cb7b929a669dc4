// Shared pieces of the push-stream tests that talk to the quote-server peer: the payload cases it
// builds from the wire layouts, fetched once per suite from a peer started for the purpose, the
// loopback login a push socket starts from, and the data library's log opened for a test with a
// count of the lines it expects. Used on
// the test thread only; the fetching peer ends with the fetch.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>

#include "LocalPythonServer.h"
#include "PSCFrameTestSupport.h"
#include "TestSupport.h"
#include "VeskDataLibLog.h"
#include "platform/Socket.h"

namespace PSCTest {

struct SPeerCase {
  int channel = 0;
  int type = 0;
  Bytes payload;
};

using PeerCaseMap = std::map<std::string, SPeerCase>;

// Starts the peer, asks it for each named case and stores the decoded payloads in `into`.
// Call through ASSERT_NO_FATAL_FAILURE: a missing peer or case fails the caller.
inline void FetchPeerCases(const std::string& portStem, std::initializer_list<const char*> names,
                           PeerCaseMap& into) {
  LocalPythonServer peer;
  const std::string portFile = testing::TempDir() + "/" + portStem + "-" + std::to_string(::getpid()) + ".port";
  std::remove(portFile.c_str());
  std::remove((portFile + ".control").c_str());
  ASSERT_TRUE(peer.StartQuotePeer(VeskTest::FixturePath("quote_peer/peer.py"), portFile, {}));
  for (const char* name : names) {
    const std::vector<std::string> rows = peer.Control(std::string("manifest case-") + name);
    ASSERT_EQ(rows.size(), 1u) << name;
    std::istringstream row(rows[0]);
    SPeerCase c;
    std::string tag, hex;
    row >> c.channel >> c.type >> tag >> hex;
    c.payload = FromHex(hex);
    into[name] = c;
  }
}

// A blocking handle connected to the peer on 127.0.0.1 that has sent the login block, ready to
// be attached to a push socket; INVALID_SOCKET (nothing left open) when either step fails.
inline SOCKET ConnectAndSendLogin(int port) {
  const SOCKET handle = ::socket(AF_INET, SOCK_STREAM, 0);
  if (handle == INVALID_SOCKET) return INVALID_SOCKET;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const std::string login = "SOCKET \nUSER:demo\nREALTIMESEND:true\nPASSWORD:demo\nBROKER:\nREMARK:\n\n";
  if (::connect(handle, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::send(handle, login.data(), login.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(login.size())) {
    ::closesocket(handle);
    return INVALID_SOCKET;
  }
  return handle;
}

// The data library's log written to `path` for one test; CloseTestLog undoes it in TearDown.
inline void OpenTestLog(const std::string& path) {
  VeskDataLib::SetMDLibLogPath(path.c_str());
  VeskDataLib::EnableMDLibLog(1);
  VeskDataLib::StartMDLibLog();
}

inline void CloseTestLog() {
  VeskDataLib::StopMDLibLog();
  VeskDataLib::EnableMDLibLog(0);
}

// How many times `part` stands in the file at `path`, overlapping finds included.
inline int CountInFile(const std::string& path, const std::string& part) {
  const std::string text = VeskTest::ReadFile(path);
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

}  // namespace PSCTest
