// The program started as a new user would, headless, against the quote-server peer playing the
// generated market's trading day compressed: for a minute of the test's time the link holds with
// no reconnection, and the data model's last price, volume and best five of a listed stock, an
// OTC stock, a futures contract and the main index are what the day says; a drop the peer
// schedules shows the reconnecting state, and after it the records agree with the day again.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "KorvixProgramFixture.h"
#include "LocalPythonServer.h"
#include "TestSupport.h"

namespace {

using KorvixTest::KorvixWaitForLog;
using KorvixTest::KorvixWaitUntil;

using MarketDayFields = std::map<std::string, std::vector<long long>>;

// A day's second of "HH:MM:SS"; -1 for anything else ("-" before the first).
int MarketDaySecond(const std::string& text) {
  int h = 0, m = 0, s = 0;
  return std::sscanf(text.c_str(), "%d:%d:%d", &h, &m, &s) == 3 ? h * 3600 + m * 60 + s : -1;
}

// The words "name=v1,v2,.." of a line after its first word, "time" left out.
MarketDayFields MarketDayParse(const std::string& line, bool skipFirst) {
  MarketDayFields out;
  std::istringstream words(line);
  std::string word;
  if (skipFirst) words >> word;
  while (words >> word) {
    const size_t eq = word.find('=');
    if (eq == std::string::npos || word.substr(0, eq) == "time") continue;
    std::istringstream values(word.substr(eq + 1));
    for (std::string value; std::getline(values, value, ',');) out[word.substr(0, eq)].push_back(std::atoll(value.c_str()));
  }
  return out;
}

class MarketDayProgram : public KorvixTest::KorvixProgram {
 protected:
  // A minute of day a second of the test's time; the program logs in before the open.
  static constexpr int kSpeed = 60;

  void SetUp() override {
    KorvixTest::KorvixProgram::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(day.StartQuotePeer(VeskTest::FixturePath("quote_peer/peer.py"), PathIn("day.port"),
                                   {"--http-root", PathIn("market"), "--user", kUser, "--password", kPassword,
                                    "--side-sessions", "--day", "7", "--start", "08:50:00", "--speed",
                                    std::to_string(kSpeed)}));
    // The program goes to the peer that plays the day.
    ASSERT_NO_FATAL_FAILURE(PointCoreAt(day.Port()));
  }

  int DayTime() const {
    const std::vector<std::string> reply = day.Control("day-time");
    return reply.empty() ? -1 : MarketDaySecond(reply[0]);
  }
  // The commodities' records as the program's read-out has them, by "MARKET:SYSNO".
  std::map<std::string, MarketDayFields> Readout() const {
    std::map<std::string, MarketDayFields> out;
    std::istringstream lines(VeskTest::ReadFile(PathIn("records.txt")));
    for (std::string line; std::getline(lines, line);) out[line.substr(0, line.find(' '))] = MarketDayParse(line, true);
    return out;
  }
  // What differs between the read-out and what the peer last sent of each key; empty when they agree.
  std::string Differences() const {
    const std::map<std::string, MarketDayFields> have = Readout();
    std::ostringstream out;
    for (const char* key : kKeys) {
      std::string words = key;
      words.replace(words.find(':'), 1, " ");
      const std::vector<std::string> reply = day.Control("day-state " + words);
      MarketDayFields want = MarketDayParse(reply.empty() ? "" : reply[0], false);
      const auto found = have.find(key);
      if (want.empty() || found == have.end()) {
        out << " " << key << " missing";
        continue;
      }
      for (const char* field : {"last", "volume", "bid", "bid_vol", "ask", "ask_vol"}) {
        if (!want.count(field)) continue;  // an index has no book
        const auto mine = found->second.find(field);
        if (mine == found->second.end() || mine->second != want[field]) out << " " << key << " " << field;
      }
    }
    return out.str();
  }
  // Stops the day and waits until the read-out agrees with it; the day goes on afterwards. The
  // link's watchdog sees no server time meanwhile, so the wait is short when all is well.
  std::string AgreeWithThePausedDay() {
    if (day.Control("day-pause").empty()) return "the peer did not answer";
    KorvixWaitUntil([&] { return Differences().empty(); }, 60000);
    std::string differences = Differences();
    // Every one of them traded by now.
    for (const auto& [key, fields] : Readout())
      if (!fields.count("volume") || fields.at("volume").at(0) <= 0) differences += " " + key + " no volume";
    day.Control("day-resume");
    return differences;
  }

  static constexpr const char* kKeys[] = {"32:1", "33:1", "40:1", "31:0"};
  LocalPythonServer day;
};

TEST_F(MarketDayProgram, TheLinkHoldsTheRecordsFollowTheDayAndAScheduledDropRecovers) {
  ASSERT_EQ(SaveLogin(std::string(kUser) + "\n" + kPassword + "\n"), 0);
  // The program's life is bounded; the test ends it once it has seen what it waits for.
  PrepareRun(600);
  setenv("KORVIX_READOUT", PathIn("records.txt").c_str(), 1);
  setenv("KORVIX_READOUT_KEYS", "32:1,33:1,40:1,31:0", 1);
  const pid_t child = SpawnOnDisplay("", PathIn("program.out"));
  unsetenv("KORVIX_READOUT");
  unsetenv("KORVIX_READOUT_KEYS");
  ASSERT_GT(child, 0);
  const auto log = [this](const char* prefix) { return [this, prefix] { return ReadLog(prefix); }; };
  const bool up = KorvixWaitForLog(log("Korvix"), "主畫面開啟");
  // A minute of the test's time, told by the day the peer has played since the frame opened.
  const int opened = DayTime();
  const bool minute = up && KorvixWaitUntil([&] { return DayTime() >= opened + 60 * kSpeed; }, 90000);
  const std::string linkLog = ReadLog("PSC");
  const std::string programLog = ReadLog("Korvix");
  const int logins = std::atoi(day.Control("connections").at(0).c_str());
  const std::string before = minute ? AgreeWithThePausedDay() : "not reached";

  // The drop half a minute of the day ahead.
  const int at = DayTime() + 30;
  char when[16];
  std::snprintf(when, sizeof when, "%02d:%02d:%02d", at / 3600, at / 60 % 60, at % 60);
  const bool scheduled = minute && day.Control(std::string("day-at ") + when + " drop").at(0) == "ok";
  const bool reconnecting = scheduled && KorvixWaitForLog(log("PSC"), "秒後重新連線");
  // The link logged in again and shows it receives.
  const auto receivingAgain = [&] {
    const std::string text = ReadLog("PSC");
    const size_t drop = text.find("秒後重新連線");
    return drop != std::string::npos && text.find("行情連線：接收中", drop) != std::string::npos;
  };
  const bool restored = reconnecting && KorvixWaitUntil(receivingAgain) &&
                        KorvixWaitUntil([&] { return std::atoi(day.Control("connections").at(0).c_str()) >= 2; });
  // Trading went on while the link was down: what the program shows afterwards is the day's.
  const int back = DayTime();
  const bool later = restored && KorvixWaitUntil([&] { return DayTime() >= back + 10 * kSpeed; }, 90000);
  const std::string after = later ? AgreeWithThePausedDay() : "not reached";
  kill(child, SIGTERM);
  int status = 0;
  waitpid(child, &status, 0);
  const std::string output = VeskTest::ReadFile(PathIn("program.out"));

  ASSERT_TRUE(up) << output;
  ASSERT_TRUE(minute) << "the day stopped at " << DayTime();
  // The link held: one login, no reconnecting state, no restart of the data library.
  EXPECT_EQ(logins, 1);
  EXPECT_EQ(linkLog.find("重新連線"), std::string::npos) << linkLog;
  EXPECT_EQ(programLog.find("重新連線"), std::string::npos) << programLog;
  EXPECT_NE(linkLog.find("行情連線：接收中"), std::string::npos) << linkLog;
  EXPECT_EQ(before, "") << Differences();
  ASSERT_TRUE(scheduled);
  ASSERT_TRUE(reconnecting) << ReadLog("PSC");
  ASSERT_TRUE(restored) << ReadLog("PSC");
  ASSERT_TRUE(later) << "the day stopped at " << DayTime();
  EXPECT_EQ(after, "") << Differences();
}

}  // namespace
