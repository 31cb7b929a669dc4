// The switches scripts/run turns on are read where it writes them: its configuration files, as it
// writes them, loaded through the program's loaders of those files, leave every one of them on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>

#include "CGlobalSetting.h"
#include "CGlobalSettingLoader.h"
#include "TestSupport.h"

namespace {

using VeskConfig::CGlobalSetting;
using Getter = BOOL (CGlobalSetting::*)() const;

// The files scripts/run writes under the installation's etc folder ("cat >"$etc/NAME" <<INI"),
// each as its text with the shell's substitutions given a number.
std::map<std::string, std::string> RunConfigurationFiles() {
  const std::string script = VeskTest::ReadFile(VeskTest::SourceDir() + "/scripts/run");
  std::map<std::string, std::string> files;
  const std::regex opening("cat >\"\\$etc/([^\"]+)\" <<INI\n");
  for (std::sregex_iterator it(script.begin(), script.end(), opening), end; it != end; ++it) {
    const size_t from = static_cast<size_t>(it->position() + it->length());
    const size_t to = script.find("\nINI\n", from - 1);
    if (to == std::string::npos) continue;
    std::string text = script.substr(from, to - from + 1);
    text = std::regex_replace(text, std::regex("\\$\\([^)]*\\)|\\$[A-Za-z_]+"), "1234");
    files[it->str(1)] = text;
  }
  return files;
}

using RunConfiguration = VeskTest::TempDirTest;

TEST_F(RunConfiguration, EverySwitchTheRunTurnsOnIsOnOnceTheProgramHasReadItsFiles) {
  // Each switch the program has, by the file, section and key it is read from.
  const std::map<std::string, Getter> switches = {
      {"Basic/Push.ini [Parameters] InvestReport", &CGlobalSetting::IsEnableInvestReport},
      {"Basic/Push.ini [SmartSelStock] EnableSmartSelectStock", &CGlobalSetting::IsEnableSmartSelectStock},
      {"Basic/Otr.ini [OTR] Enable", &CGlobalSetting::IsOTREnabled},
      {"Core.ini [Features] AfterHoursWebPanel", &CGlobalSetting::IsEnableAfterHoursWebPanel},
      {"Core.ini [Features] TWODDPanel", &CGlobalSetting::IsEnableTWODDPanel},
      {"Core.ini [Features] OTRPage", &CGlobalSetting::IsEnableOTRPage},
      {"Core.ini [Features] FOOTRPage", &CGlobalSetting::IsEnableFOOTRPage},
      {"Core.ini [Features] TWBALPage", &CGlobalSetting::IsEnableTWBALPage},
      {"Core.ini [Features] FutureBALPage", &CGlobalSetting::IsEnableFutureBALPage},
      {"Core.ini [Features] OPTIONBALPage", &CGlobalSetting::IsEnableOPTIONBALPage},
      {"Core.ini [Features] FOCombinPage", &CGlobalSetting::IsEnableFOCombinPage},
      {"Core.ini [Features] StockTrade", &CGlobalSetting::IsEnableStockTrade},
      {"Core.ini [Features] FutureTrade", &CGlobalSetting::IsEnableFutureTrade},
      {"Core.ini [Features] HKPanel", &CGlobalSetting::IsEnableHKPanel},
      {"Core.ini [Features] SHPanel", &CGlobalSetting::IsEnableSHPanel},
      {"Core.ini [Features] SZPanel", &CGlobalSetting::IsEnableSZPanel},
      {"Core.ini [Features] REGPanel", &CGlobalSetting::IsEnableREGPanel},
      {"Core.ini [Features] GFTPanel", &CGlobalSetting::IsEnableGFTPanel},
      {"Core.ini [Features] TWF2Panel", &CGlobalSetting::IsEnableTWF2Panel},
      {"Core.ini [Features] TWRealNews", &CGlobalSetting::IsEnableTWRealNews},
      {"Core.ini [Features] TWFinanceNews", &CGlobalSetting::IsEnableTWFinanceNews},
      {"Core.ini [Features] HKOTRPage", &CGlobalSetting::IsEnableHKOTRPage},
      {"Core.ini [Features] HKBALPage", &CGlobalSetting::IsEnableHKBALPage},
      {"Core.ini [Features] DOPTIONBALPage", &CGlobalSetting::IsEnableDOPTIONBALPage},
      {"Core.ini [Features] StockAnalysis", &CGlobalSetting::IsEnableStockAnalysis},
  };
  const std::map<std::string, std::string> files = RunConfigurationFiles();
  ASSERT_TRUE(files.count("Core.ini")) << "scripts/run writes no Core.ini";
  for (const auto& [name, text] : files) {
    std::filesystem::create_directories(std::filesystem::path(PathIn(name)).parent_path());
    VeskTest::WriteFile(PathIn(name), text);
  }
  CGlobalSetting::Instance().ResetToStart();
  ASSERT_TRUE(VeskConfig::CGlobalSettingLoader::LoadCoreIni(PathIn("Core.ini").c_str(), Dir().c_str()));
  VeskConfig::CGlobalSettingLoader::LoadPushIni(PathIn("Basic/Push.ini").c_str());
  VeskConfig::CGlobalSettingLoader::LoadOtrIni(PathIn("Basic/Otr.ini").c_str());
  size_t checked = 0;
  for (const auto& [name, text] : files) {
    std::istringstream lines(text);
    std::string section;
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line[0] == '[') {
        section = line;
        continue;
      }
      const size_t eq = line.find('=');
      // A switch: a key turned on (a 1) outside the sections of addresses, ports and names.
      if (eq == std::string::npos || line.substr(eq + 1) != "1" || section == "[Trade]" || section == "[PSC]") continue;
      const std::string where = name + " " + section + " " + line.substr(0, eq);
      SCOPED_TRACE(where);
      const auto found = switches.find(where);
      if (found == switches.end()) {
        ADD_FAILURE() << "no switch of the program is read there";
        continue;
      }
      EXPECT_TRUE((CGlobalSetting::Instance().*found->second)()) << "read there, yet off";
      ++checked;
    }
  }
  EXPECT_GE(checked, 20u);
  CGlobalSetting::Instance().ResetToStart();
}

// The installation scripts/run gives the program (the folder it copies into "$etc") holds the phonetic
// search's tables where the search reads them, as the build makes them: the source tree's
// resources/etc has none, so Ctrl+Alt+H had nothing to search in the program the README starts.
TEST(RunInstallation, TheCopiedConfigurationHoldsThePhoneticTablesTheBuildMade) {
  const std::string script = VeskTest::ReadFile(VeskTest::SourceDir() + "/scripts/run");
  std::smatch copy;
  ASSERT_TRUE(std::regex_search(script, copy, std::regex("\ncp -r \"([^\"]+)/\\.\" \"\\$etc/\"\n")))
      << "scripts/run copies no configuration folder into $etc";
  // The run's folders as this build has them: the source tree's root and the build folder.
  const std::string build = std::filesystem::path(KORVIX_PROGRAM).parent_path().parent_path().string();
  std::string from = std::regex_replace(copy.str(1), std::regex("\\$root"), VeskTest::SourceDir());
  from = std::regex_replace(from, std::regex("\\$build"), build);
  if (!from.starts_with("/")) from = VeskTest::SourceDir() + "/" + from;
  SCOPED_TRACE(from);
  for (const char* table : {"Phone.chs", "EnToPhon.chs"}) {
    SCOPED_TRACE(table);
    const std::string text = VeskTest::ReadFile(from + "/Template/Vesk/KeyMaping/" + table);
    // A table of lines "key,character" (Phone.chs) or "key@sound" (EnToPhon.chs), many of them.
    EXPECT_GT(std::count(text.begin(), text.end(), '\n'), 20) << "no phonetic table installed";
  }
}

}  // namespace
