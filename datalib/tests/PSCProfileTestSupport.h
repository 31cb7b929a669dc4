// Shared by the profile database, download and builder tests: an outside look into a SQLite file
// through Python's sqlite3 module (rows as "a|b|c" lines), so a check never goes through the
// reader under test.
#pragma once

#include <string>

#include "TestSupport.h"

namespace PSCProfileTest {

// The rows of one query, each row's columns joined by "|", one row a line.
inline std::string QueryWithPython(const std::string& database, const std::string& sql) {
  std::string out;
  const int rc = VeskTest::RunTool(
      {"python3", "-c",
       "import sqlite3,sys\n"
       "c=sqlite3.connect(sys.argv[1])\n"
       "for r in c.execute(sys.argv[2]): print('|'.join('' if v is None else str(v) for v in r))\n",
       database, sql},
      &out);
  return rc == 0 ? out : "<python failed>";
}

// Runs statements (no results) on a SQLite file through Python.
inline bool ExecWithPython(const std::string& database, const std::string& sql) {
  return VeskTest::RunTool({"python3", "-c",
                            "import sqlite3,sys\nc=sqlite3.connect(sys.argv[1])\nc.executescript(sys.argv[2])\n"
                            "c.commit()\n",
                            database, sql}) == 0;
}

}  // namespace PSCProfileTest
