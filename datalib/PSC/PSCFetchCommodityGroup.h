// Brings Group.sdb up to date: asks the group server for the MD5 text of the group file and
// downloads and imports the file (one transaction) only when that differs from the stored one.
// One object per start-up, on the thread that starts the data library; it keeps no connection
// or request open between operations.
#pragma once

#include <cstdint>
#include <map>

#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace PSC {

class CPSCFetchCommodityGroup {
 public:
  CPSCFetchCommodityGroup(const char* groupFileUrl, const char* databasePath);
  ~CPSCFetchCommodityGroup();
  CPSCFetchCommodityGroup(const CPSCFetchCommodityGroup&) = delete;
  CPSCFetchCommodityGroup& operator=(const CPSCFetchCommodityGroup&) = delete;

  BOOL FetchGroupInfoMD5(CString& md5);
  BOOL CheckDbSignature(BOOL recreate);
  // changed is set to 1 only when a new file was imported.
  BOOL ProcessCommodityGroup(const char* md5, BOOL& changed, BOOL force);

 private:
  CString m_strDatabasePath;
  CString m_strUrl;
  std::map<CString, uint16_t> m_mapMarketCode;
};

}  // namespace PSC
