// Shared by the profile database, download and builder tests: an outside look into a SQLite file
// through Python's sqlite3 module (rows as "a|b|c" lines), so a check never goes through the
// reader under test.
#pragma once

#include <string>
#include <vector>

#include "LocalPythonServer.h"
#include "PSC/PSCProfileRecords.h"
#include "SettingsTestLoader.h"
#include "TestSupport.h"

namespace PSCProfileTest {

// The rows of one query, each row's columns joined by "|", one row a line.
inline std::string QueryWithPython(const std::string& database, const std::string& sql) {
  std::string out;
  const int rc = VeskTest::RunTool(
      {VeskTest::Python(), "-c",
       "import sqlite3,sys\n"
       "c=sqlite3.connect(sys.argv[1])\n"
       "for r in c.execute(sys.argv[2]): print('|'.join('' if v is None else str(v) for v in r))\n",
       database, sql},
      &out);
  return rc == 0 ? out : "<python failed>";
}

// Runs statements (no results) on a SQLite file through Python.
inline bool ExecWithPython(const std::string& database, const std::string& sql) {
  return VeskTest::RunTool({VeskTest::Python(), "-c",
                            "import sqlite3,sys\nc=sqlite3.connect(sys.argv[1])\nc.executescript(sys.argv[2])\n"
                            "c.commit()\n",
                            database, sql}) == 0;
}

// One row of the group database.
inline PSC::SCommodityGroupRow GroupRow(int type, const char* country, uint16_t market, const char* symbol,
                                        const char* name, const char* members) {
  return {.Type = type, .CountryCode = country, .MarketId = market, .Symbol = symbol, .Name = name,
          .CommoditySymbol = members};
}

// Writes the simulated market's files ("files") or databases ("sdb") into `folder`.
inline bool GenerateMarket(const std::string& kind, const std::string& folder, const std::string& scale = "small",
                           const std::vector<std::string>& more = {}) {
  std::vector<std::string> command = {VeskTest::Python(), VeskTest::FixturePath("quote_peer/market_gen.py"), kind,
                                      folder, "--seed", "7", "--scale", scale};
  command.insert(command.end(), more.begin(), more.end());
  return VeskTest::RunTool(command) == 0;
}

// The profile HTTP peer on `folder`, its requests logged to `log`; the quote server's address
// and port in the global settings point at it.
inline bool StartProfilePeer(LocalPythonServer& server, const std::string& folder, const std::string& portFile,
                             const std::string& log, const std::vector<std::string>& faults = {}) {
  std::vector<std::string> options = {"--log", log};
  for (const std::string& fault : faults) {
    options.push_back("--fault");
    options.push_back(fault);
  }
  if (!server.StartProfileHttp(VeskTest::FixturePath("quote_peer/profile_http.py"), folder, portFile, options))
    return false;
  VeskConfig::CGlobalSettingTestLoader::SetPSCServerAddress("127.0.0.1");
  VeskConfig::CGlobalSettingTestLoader::SetPSCServerPort(static_cast<unsigned>(server.Port()));
  return true;
}

}  // namespace PSCProfileTest
