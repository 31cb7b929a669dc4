// Brings Commodity.sdb up to date: downloads marketInfo.gz from the quote server's HTTP face,
// compares each market's signature with the stored one, stores every market's new date, and
// downloads and stores the markets whose signature changed; also rebuilds one market from the
// commodity text the quote server sends. One object per start-up run or refresh, made and used
// on one thread (the start-up's UI thread, or the push worker for ProcessCommodityIdData);
// every operation opens and closes its own database connection and HTTP request.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace PSC {

class CPSCCommodityProfileWriter;

class CPSCFetchCommodityProfile {
 public:
  explicit CPSCFetchCommodityProfile(const char* databasePath);
  ~CPSCFetchCommodityProfile();
  CPSCFetchCommodityProfile(const CPSCFetchCommodityProfile&) = delete;
  CPSCFetchCommodityProfile& operator=(const CPSCFetchCommodityProfile&) = delete;

  // Set: a signature difference of markets 39 and 48 counts as unchanged.
  void SetIgnoreSpecialMarketMD5(BOOL ignore) { m_bIgnoreSpecialMarketMD5 = ignore; }
  BOOL GetIgnoreSpecialMarketMD5() const { return m_bIgnoreSpecialMarketMD5; }

  BOOL ProcessDownloadMarketProfile();
  BOOL SyncPSCDataProfile();
  // A market without an entry counts as unchanged.
  BOOL IsMarketChanged(uint16_t marketId) const;
  const std::map<uint16_t, int32_t>& GetChangedMap() const { return m_mapChanged; }
  const std::map<uint16_t, CString>& GetMarketInfoMap() const { return m_mapMarketInfo; }

  BOOL GetMarketProfileInfo(uint16_t marketId, CString& signature, LONG& date, LONG& openTime, LONG& closeTime,
                            LONG& extTime);
  BOOL GetMarketSignature(uint16_t marketId, CString& signature) const;
  BOOL CheckDbSignature(BOOL recreate);

  BOOL PSCProfileUpdateOnlyDate(const std::vector<uint16_t>& markets);
  // Shows the boxes of a failed market: call it on the UI thread.
  BOOL PSCProfileUpdate(CString& errorText, const std::vector<uint16_t>& markets, BOOL& changed);
  BOOL ProcessCommodityIdCSV(uint16_t marketId, CPSCCommodityProfileWriter& writer, DWORD& lastInternetError,
                             DWORD& httpStatus);
  // Shows nothing (it runs on the push worker): failures are logged.
  BOOL ProcessCommodityIdData(uint16_t marketId, const char* utf8Text, const char* signature);

  const CString& GetDatabasePath() const { return m_strDatabasePath; }

 private:
  CString MakeUrl(const char* file) const;
  // The lines of a market's text that are no record (cut short, say): how many, and where the
  // first one stands (its symbol when the cut left it whole, else the last record before it).
  struct SUnreadLines {
    int count = 0;
    int stored = 0;
    CString firstSymbol;
    CString symbolBefore;
  };
  // Parses and stores every line of `text` whose market is marketId; false when a store failed.
  BOOL StoreCommodityLines(CPSCCommodityProfileWriter& writer, DWORD token, uint16_t marketId, const std::string& text,
                           SUnreadLines* unread = nullptr);
  void DeleteDatabaseFile();

  CString m_strDatabasePath;
  std::map<uint16_t, CString> m_mapMarketInfo;
  std::map<uint16_t, int32_t> m_mapChanged;
  BOOL m_bIgnoreSpecialMarketMD5 = FALSE;
};

// The display name of a market in the progress texts and boxes; empty for an unknown id.
const char* GetProfileMarketDisplayName(uint16_t marketId);

// A downloaded gzip body as text. The output grows as the stream needs, up to a bound, however
// highly the body is compressed; false for a broken stream or one beyond the bound.
bool InflateProfileBody(const std::string& body, std::string& text);

}  // namespace PSC
