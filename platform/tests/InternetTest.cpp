#include "platform/Internet.h"

#include <utime.h>

#include <chrono>
#include <utility>
#include <vector>

#include "HeldClosedPort.h"
#include "LocalPythonServer.h"
#include "TestSupport.h"
#include "platform/FileSystem.h"

namespace {

class InternetTest : public VeskTest::TempDirTest {};

TEST_F(InternetTest, HttpGetReadsBodiesAndReportsStatus) {
  VeskTest::WriteFile(PathIn("www/profile.txt"), std::string("line1\nline2\0tail", 16));
  LocalPythonServer server;
  ASSERT_TRUE(server.StartHttp(PathIn("www"), PathIn("port")));
  const std::string base = "http://127.0.0.1:" + std::to_string(server.Port());

  std::string body;
  Platform::InternetResult result = Platform::HttpGetToMemory((base + "/profile.txt").c_str(), body);
  EXPECT_TRUE(result.ok) << result.error.GetString();
  EXPECT_EQ(result.responseCode, 200);
  EXPECT_EQ(body, std::string("line1\nline2\0tail", 16));

  result = Platform::HttpGetToFile((base + "/profile.txt").c_str(), PathIn("out/copy.txt").c_str());
  // The target folder does not exist: a failure, and nothing left behind.
  EXPECT_FALSE(result.ok);

  result = Platform::HttpGetToFile((base + "/profile.txt").c_str(), PathIn("copy.txt").c_str());
  EXPECT_TRUE(result.ok) << result.error.GetString();
  EXPECT_EQ(VeskTest::ReadFile(PathIn("copy.txt")), std::string("line1\nline2\0tail", 16));

  VeskTest::WriteFile(PathIn("keep.txt"), "old");
  result = Platform::HttpGetToFile((base + "/missing.txt").c_str(), PathIn("keep.txt").c_str());
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.responseCode, 404);
  EXPECT_EQ(VeskTest::ReadFile(PathIn("keep.txt")), "old");
  EXPECT_FALSE(PathFileExists(PathIn("keep.txt.part").c_str()));

  result = Platform::HttpGetToMemory((base + "/missing.txt").c_str(), body);
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(body.empty());
}

TEST_F(InternetTest, HttpGetCapsTheBodyAndFailsOnClosedPort) {
  VeskTest::WriteFile(PathIn("www/big.bin"), std::string(4096, 'x'));
  LocalPythonServer server;
  ASSERT_TRUE(server.StartHttp(PathIn("www"), PathIn("port")));
  Platform::HttpGetOptions options;
  options.maxBodyBytes = 1000;
  std::string body;
  const std::string url = "http://127.0.0.1:" + std::to_string(server.Port()) + "/big.bin";
  EXPECT_FALSE(Platform::HttpGetToMemory(url.c_str(), body, options).ok);

  const VeskTest::HeldClosedPort closedPort;
  const std::string closed = "http://127.0.0.1:" + std::to_string(closedPort.Port()) + "/x";
  const Platform::InternetResult result = Platform::HttpGetToMemory(closed.c_str(), body);
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.error.IsEmpty());
  // Only web addresses are fetched here.
  EXPECT_FALSE(Platform::HttpGetToMemory(("file://" + PathIn("www/big.bin")).c_str(), body).ok);
}

// The profile download peer: answers with lies about the length, stalls, failures.
class InternetHttpAnswerTest : public InternetTest {
 protected:
  bool StartPeer(const std::vector<std::string>& faults) {
    std::vector<std::string> options = {"--log", PathIn("requests.log")};
    for (const std::string& fault : faults) {
      options.push_back("--fault");
      options.push_back(fault);
    }
    if (!server.StartProfileHttp(VeskTest::FixturePath("quote_peer/profile_http.py"), PathIn("www"), PathIn("port"),
                                 options)) {
      return false;
    }
    base = "http://127.0.0.1:" + std::to_string(server.Port());
    return true;
  }
  LocalPythonServer server;
  std::string base;
};

TEST_F(InternetHttpAnswerTest, ReportsLengthDateAndSendsNoCacheHeaders) {
  const std::string payload(3000, 'p');
  VeskTest::WriteFile(PathIn("www/a.gz"), payload);
  struct utimbuf times = {1709600000, 1709600000};
  ASSERT_EQ(utime(PathIn("www/a.gz").c_str(), &times), 0);
  ASSERT_TRUE(StartPeer({}));
  Platform::HttpGetOptions options;
  options.noCache = true;
  options.noDataTimeoutSeconds = 60;
  std::string body;
  Platform::InternetResult result = Platform::HttpGetToMemory((base + "/a.gz").c_str(), body, options);
  ASSERT_TRUE(result.ok) << result.error.GetString();
  EXPECT_TRUE(result.answered);
  EXPECT_EQ(result.lastError, 0u);
  EXPECT_EQ(result.contentLength, 3000);
  EXPECT_EQ(result.lastModified, 1709600000);
  EXPECT_EQ(body, payload);
  result = Platform::HttpGetToMemory((base + "/a.gz").c_str(), body);
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(VeskTest::ReadFile(PathIn("requests.log")), "/a.gz\tno-cache\tno-cache\n/a.gz\t\t\n");
}

// The caller watches the body arrive and may end it: a drip is cut when the caller says so.
TEST_F(InternetHttpAnswerTest, ProgressSeesTheBytesAndCanEndTheTransfer) {
  VeskTest::WriteFile(PathIn("www/whole.gz"), std::string(300000, 'w'));
  VeskTest::WriteFile(PathIn("www/drip.gz"), std::string(400, 'd'));
  ASSERT_TRUE(StartPeer({"/drip.gz=drip"}));
  std::vector<std::pair<uint64_t, int64_t>> seen;
  Platform::HttpGetOptions options;
  options.onProgress = [&](uint64_t received, int64_t expected) {
    seen.emplace_back(received, expected);
    return true;
  };
  std::string body;
  Platform::InternetResult result = Platform::HttpGetToMemory((base + "/whole.gz").c_str(), body, options);
  ASSERT_TRUE(result.ok) << result.error.GetString();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), std::make_pair(uint64_t{300000}, int64_t{300000}));
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i - 1].first, seen[i].first);

  // Ended once three bytes are in: a failure, long before the 200 s the drip would take.
  seen.clear();
  options.onProgress = [&](uint64_t received, int64_t expected) {
    seen.emplace_back(received, expected);
    return received < 3;
  };
  const auto start = std::chrono::steady_clock::now();
  result = Platform::HttpGetToMemory((base + "/drip.gz").c_str(), body, options);
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.answered);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back().first, 3u);
  EXPECT_EQ(seen.back().second, 400);
}

TEST_F(InternetHttpAnswerTest, LyingLengthsStallsAndRefusedConnectsFailWithTheirNumbers) {
  VeskTest::WriteFile(PathIn("www/long.gz"), std::string(2000, 'l'));
  VeskTest::WriteFile(PathIn("www/short.gz"), std::string(2000, 's'));
  VeskTest::WriteFile(PathIn("www/stall.gz"), std::string(200000, 'x'));
  ASSERT_TRUE(StartPeer({"/long.gz=long-length", "/short.gz=short-length", "/stall.gz=stall", "/gone.gz=500",
                         "/silent.gz=silent"}));
  Platform::HttpGetOptions options;
  options.noDataTimeoutSeconds = 1;
  std::string body;

  // Fewer bytes than announced: a failure while reading.
  Platform::InternetResult result = Platform::HttpGetToMemory((base + "/long.gz").c_str(), body, options);
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.answered);
  EXPECT_EQ(result.lastError, 12030u);
  EXPECT_TRUE(body.empty());

  // More bytes than announced: never more than the announced length is taken.
  result = Platform::HttpGetToMemory((base + "/short.gz").c_str(), body, options);
  EXPECT_LE(body.size(), 1990u);
  EXPECT_EQ(result.contentLength, 1990);

  // Silence mid-body ends at the no-data time-out, long before the whole-transfer one.
  const auto start = std::chrono::steady_clock::now();
  result = Platform::HttpGetToMemory((base + "/stall.gz").c_str(), body, options);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.lastError, 12002u);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));

  result = Platform::HttpGetToMemory((base + "/gone.gz").c_str(), body, options);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.responseCode, 500);
  EXPECT_EQ(result.lastError, 0u);

  // A refused connect is tried again, each retry told; a server that took the request and then
  // said nothing is not: the no-data bound holds once, not once per retry.
  options.connectRetries = 2;
  std::vector<int> retries;
  options.onConnectRetry = [&](int retry, const CString& reason) {
    retries.push_back(retry);
    EXPECT_FALSE(reason.IsEmpty());
  };
  const VeskTest::HeldClosedPort closedPort;
  result = Platform::HttpGetToMemory(("http://127.0.0.1:" + std::to_string(closedPort.Port()) + "/x").c_str(), body, options);
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.answered);
  EXPECT_EQ(result.lastError, 12029u);
  EXPECT_EQ(retries, (std::vector<int>{1, 2}));
  retries.clear();
  const auto asked = std::chrono::steady_clock::now();
  result = Platform::HttpGetToMemory((base + "/silent.gz").c_str(), body, options);
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.answered);
  EXPECT_EQ(result.lastError, 12002u);
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(20));
  EXPECT_TRUE(retries.empty());
  const std::string requests = VeskTest::ReadFile(PathIn("requests.log"));
  size_t silentRequests = 0;
  for (size_t at = requests.find("/silent.gz"); at != std::string::npos; at = requests.find("/silent.gz", at + 1))
    ++silentRequests;
  EXPECT_EQ(silentRequests, 1u) << requests;
}

TEST_F(InternetTest, FtpUploadStoresTheFileInTheLoginFolder) {
  if (!LocalPythonServer::HasPyFtpdLib()) GTEST_SKIP() << "python3-pyftpdlib is not installed";
  const std::string payload("PK\x03\x04 binary \r\n\0 bytes", 22);
  VeskTest::WriteFile(PathIn("backup.zip"), payload);
  VeskTest::WriteFile(PathIn("ftproot/.keep"), "");
  LocalPythonServer server;
  ASSERT_TRUE(server.StartFtp("127.0.0.1", PathIn("ftproot"), "backup", "s3cret", PathIn("port")));
  Platform::FtpUploadOptions options;
  options.port = server.Port();

  Platform::InternetResult result =
      Platform::FtpUploadFile("127.0.0.1", "backup", "s3cret", PathIn("backup.zip").c_str(), "U1_AABB.zip", options);
  ASSERT_TRUE(result.ok) << result.error.GetString();
  EXPECT_EQ(result.responseCode, 226);
  EXPECT_EQ(VeskTest::ReadFile(PathIn("ftproot/U1_AABB.zip")), payload);

  options.activeMode = false;
  result = Platform::FtpUploadFile("127.0.0.1", "backup", "s3cret", PathIn("backup.zip").c_str(), "passive.zip", options);
  EXPECT_TRUE(result.ok) << result.error.GetString();
  EXPECT_EQ(VeskTest::ReadFile(PathIn("ftproot/passive.zip")), payload);

  result = Platform::FtpUploadFile("127.0.0.1", "backup", "wrong", PathIn("backup.zip").c_str(), "x.zip", options);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error.Find("wrong"), -1);
  EXPECT_FALSE(PathFileExists(PathIn("ftproot/x.zip").c_str()));
}

TEST_F(InternetTest, FtpUploadReportsFailures) {
  VeskTest::WriteFile(PathIn("backup.zip"), "data");
  Platform::FtpUploadOptions options;
  const VeskTest::HeldClosedPort closedPort;
  options.port = closedPort.Port();
  options.connectTimeoutSeconds = 5;
  Platform::InternetResult result =
      Platform::FtpUploadFile("127.0.0.1", "u", "p", PathIn("backup.zip").c_str(), "a.zip", options);
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.error.IsEmpty());

  result = Platform::FtpUploadFile("127.0.0.1", "u", "p", PathIn("missing.zip").c_str(), "a.zip", options);
  EXPECT_FALSE(result.ok);
  // A remote name is a file name in the login folder, never a path.
  result = Platform::FtpUploadFile("127.0.0.1", "u", "p", PathIn("backup.zip").c_str(), "../a.zip", options);
  EXPECT_FALSE(result.ok);
}

}  // namespace
