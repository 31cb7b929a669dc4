#include "KorvixProgramFixture.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace KorvixTest {

// Polls `done` every 50 ms for up to `timeoutMs`; whether it came true.
// The bound only ends a failing run: a loaded machine may take long over what a test waits for.
bool KorvixWaitUntil(const std::function<bool()>& done, int timeoutMs) {
  for (int waited = 0; waited < timeoutMs; waited += 50) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return done();
}

// Waits for a line in the program's log.
bool KorvixWaitForLog(const std::function<std::string()>& read, const std::string& text, int timeoutMs) {
  return KorvixWaitUntil([&] { return read().find(text) != std::string::npos; }, timeoutMs);
}

std::string KorvixReadDailyLog(const std::string& folder, const std::string& prefix) {
  std::vector<std::string> days;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file(error) && name.rfind(prefix + "_", 0) == 0) days.push_back(entry.path().string());
  }
  // "<prefix>_YYYYMMDD.log": the names sort by date.
  std::sort(days.begin(), days.end());
  std::string log;
  for (const std::string& day : days) log += VeskTest::ReadFile(day);
  return log;
}

#if KORVIX_X_TESTS
void KorvixProgram::ExpectQuickCodesOpenPages(const std::vector<std::pair<const char*, const char*>>& codesAndTitles,
                                             int* endStatus) {
  SProgramOnDisplay run;
  if (!StartShownOnDisplay(run)) return;
  auto& [display, outputPath, child, shown] = run;
  const auto log = [this](const char* prefix) { return ReadLog(prefix); };
  const auto opened = [&](const std::string& title) {
    // The search-result pages log their opening with their search name, without brackets.
    const std::string panelLog = log("Panel");
    return panelLog.find(" 開啟[ " + title + " ]") != std::string::npos ||
           panelLog.find(" 開啟 " + title) != std::string::npos;
  };
  std::vector<std::string> missing;
  if (shown) {
    const unsigned long frame = SettledFrame(display);
    for (const auto& [code, title] : codesAndTitles) {
      display.Type(code);
      display.Press("Return");
      // The next code once the page just opened holds the keys (its opening is logged before).
      if (!KorvixWaitUntil([&] { return opened(title); }, 60000) || !WaitForKeysOnPage(child, title))
        missing.push_back(std::string(code) + " " + title);
    }
    display.AskToClose(frame);
  }
  const int status = WaitForEnd(child);
  if (endStatus) *endStatus = status;
  ASSERT_TRUE(shown) << VeskTest::ReadFile(outputPath);
  EXPECT_TRUE(missing.empty()) << missing.front() << "\n" << log("Panel");
}
#endif

}  // namespace KorvixTest
