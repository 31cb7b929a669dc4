// links: VeskFieldsLib VeskDataLib VeskLib VeskConfig VeskUtilityLib platform
// compiles from KorvixDataCtrl: quotedisplays/CKorvixMarDataPage.cpp quotedisplays/CKorvixStockAnalysisPage.cpp
// compiles from KorvixDataCtrl: quotedisplays/CommodityLinkGroupData.cpp quotedisplays/REGBrokerRecord.cpp
// Texts the quote displays take from outside: the stored related-group list ("kind_index,"
// items), a margin record of the quote server (597 fixed-width bytes, cut anywhere by a NUL), a
// stock analysis report and the Big5 fields of an emerging-board record. Any bytes must be laid
// out or refused, never crash or read past their end.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "CKorvixMarData.h"
#include "CKorvixStockAnalysis.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityLinkGroupData.h"
#include "REGBrokerRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool pooled = CVeskUIObjectSingletonPool::Instance().Initialize() == 1;
  (void)pooled;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const CString value(text.c_str());
  CommodityLinkGroups::ParseRelatedGroupValue(value);
  CKorvixStockAnalysis::BuildTextPage(value);
  REGBrokerRecord::DisplayText(value);
  OrderType::SMarData record;
  std::memset(&record, ' ', sizeof record);
  std::memcpy(&record, data, size < sizeof record ? size : sizeof record);
  CKorvixMarData::BuildTextPage(record);
  return 0;
}
