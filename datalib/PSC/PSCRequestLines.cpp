#include "PSCRequestLines.h"

#include <map>

#include "CVeskCommodity.h"
#include "EMarketType.h"
#include "PSCDataConverter.h"

namespace PSC {

const char* const kAddSubscribe = "addSUBSCRIBE:";
const char* const kCancelSubscribe = "cancelSUBSCRIBE:";
const char* const kAddSubscribeX = "addSUBSCRIBEX:";
const char* const kCancelSubscribeX = "cancelSUBSCRIBEX:";
const char* const kSendQuery = "sendQUERY:";
const char* const kLineEnd = "\n";

namespace {

namespace VG = VeskDataGroup;

// The channel a data group's subscription goes to; 0 for a group no channel carries.
struct SRequestGroupChannel {
  VG::EDataGroupType group;
  BYTE channel;
};

const SRequestGroupChannel kRequestGroupChannels[] = {
    {VG::eCommonPriceVolumeData, 42},              // board quotes
    {VG::eBest5AskBidPriceVolumeData, 37},         // best five
    {VG::eAskBidPriceVolumeDataEx, 19},            // best bid and ask
    {VG::eCommonPassivatePriceVolumeData, 42},
    {VG::eCommodityWarningData, 0},
    {VG::eFuturesPassivateData, 21},               // futures extras
    {VG::eFuturesPriceVolumeData, 21},
    {VG::eMarketEntrustData, 24},                  // market-wide orders and counts
    {VG::eMarketFundEntrustData, 0},
    {VG::eMarketPostTradeData, 24},
    {VG::eCommonAskBidPriceVolumeData, 46},        // trade ticks
    {VG::eMarketPriceVolumeHistoryData, 32},       // market minute history
    {VG::eSectorForeIndicatorHistoryData, 23},     // the one-second leading indicator
    {VG::eMarketPriceStatusCount, 24},
    {VG::eFuturesAnalyticValuationData, 42},
    {VG::eOptionAnalyticValuationData, 42},
    {VG::eSectorForeIndicatorData, 23},
    {VG::eOddLotSpecialLotData, 42},
    {VG::eMarketPriceStatusCountHistoryData, 33},  // up/down count history
    {VG::eMarketEntrustFullData, 50},              // order-flow series
    {VG::eMarketEntrustCommonData, 53},            // market bid/ask summary
    {VG::eMarketBidAskCommonData, 45},             // market bid/ask
};

const std::map<int, BYTE>& RequestChannelMap() {
  static const std::map<int, BYTE> table = [] {
    std::map<int, BYTE> out;
    for (const SRequestGroupChannel& row : kRequestGroupChannels) out[row.group] = row.channel;
    return out;
  }();
  return table;
}

const uint16_t kRequestKnownMarkets[] = {16, 17, 22, 23, 28, 29, 30, 31, 32, 33, 39, 40,
                                         44, 46, 48, 50, 51, 55, 56, 57, 60, 61, 63, 256};

CString RequestLineWith(const char* verb, unsigned channel, const char* key) {
  CString line;
  line.Format("%s%u*%s\n", verb, channel, key);
  return line;
}

CString RequestLineWith(const char* verb, unsigned channel, uint32_t key) {
  CString line;
  line.Format("%s%u*%u\n", verb, channel, key);
  return line;
}

}  // namespace

BYTE GetDataGroupChannel(int dataGroup) {
  auto it = RequestChannelMap().find(dataGroup);
  return it == RequestChannelMap().end() ? 0 : it->second;
}

int IsLineSubscribedDataGroup(int dataGroup) { return dataGroup >= 0 && dataGroup <= 21 ? 1 : 0; }

BOOL IsKnownMarketId(uint16_t marketId) {
  for (uint16_t known : kRequestKnownMarkets)
    if (known == marketId) return TRUE;
  return FALSE;
}

uint16_t MarketCodeOfMarketId(uint16_t marketId) {
  switch (marketId) {
    case 28: case 30: case 33: return 33;
    case 29: case 31: case 32: return 32;
    case 22: case 61: return 61;
    case 23: case 60: return 60;
    case 50: case 256: return 50;
    default: return IsKnownMarketId(marketId) ? marketId : 0;
  }
}

BOOL MakeSubscribeLine(CString& line, const char* verb, BYTE channel, uint32_t serverKey) {
  const uint16_t market = static_cast<uint16_t>(serverKey >> 16);
  const bool usable = serverKey != 0 && IsKnownMarketId(market);
  switch (channel) {
    case 24:
    case 34:
      if (usable) line = RequestLineWith(verb, channel, MarketCodeOfMarketId(market));
      return TRUE;
    case 42: {
      if (!usable) return TRUE;
      if (market == 63) {
        const uint32_t programId = (serverKey & 0xFFFFu) << 16 | static_cast<uint32_t>(eMarketGFT);
        if (CVeskCommodity* commodity = FindCommodity(programId)) {
          const bool add = CString(verb) == kAddSubscribe;
          line = RequestLineWith(add ? kAddSubscribeX : kCancelSubscribeX, 42, commodity->GetSymbol());
          return TRUE;
        }
      }
      line = RequestLineWith(verb, 42, serverKey);
      return TRUE;
    }
    case 45:
      if (usable) line = RequestLineWith(verb, channel, market);
      return TRUE;
    default:
      line = RequestLineWith(verb, channel, serverKey);
      return TRUE;
  }
}

BOOL MakeEntrustSubscribeLine(CString& line, const char* verb, BYTE channel, uint32_t serverKey, int32_t subKey) {
  if (channel != 50 && channel != 53) {
    line = RequestLineWith(verb, channel, serverKey);
    return TRUE;
  }
  const uint16_t market = static_cast<uint16_t>(serverKey >> 16);
  if (serverKey == 0 || !IsKnownMarketId(market)) return TRUE;
  line = RequestLineWith(verb, channel, (static_cast<uint32_t>(market) << 16) + static_cast<uint32_t>(subKey));
  return TRUE;
}

BOOL MakeCDPQueryLine(CString& line, const uint32_t* numbers, const char* text) {
  if (!numbers) return FALSE;
  line.Format("%s29*%u*%u*%s\n", kSendQuery, numbers[0], numbers[1], text ? text : "");
  return TRUE;
}

BOOL MakeRankingQueryLine(CString& line, const uint32_t* numbers) {
  if (!numbers) return FALSE;
  line.Format("%s27*%u*%u\n", kSendQuery, numbers[0], numbers[1]);
  return TRUE;
}

BOOL FormatLoginCommand(CString& block, const char* user, const char* password, const char* broker,
                        const char* remark, BOOL allSpeed) {
  if (!user || !password) return FALSE;
  // The speed line is left out while formatting, never cut from the result: a password that
  // happens to hold its text stays whole.
  block.Format("SOCKET \nUSER:%s\n%sPASSWORD:%s\nBROKER:%s\nREMARK:%s\n\n", user, allSpeed ? "REALTIMESEND:true\n" : "",
               password, broker ? broker : "", remark ? remark : "");
  return TRUE;
}

BOOL FormatShortLoginCommand(CString& block, const char* user, const char* password, BOOL allSpeed) {
  if (!user || !password) return FALSE;
  block.Format("SOCKET \nUSER:%s\n%sPASSWORD:%s\n\n", user, allSpeed ? "REALTIMESEND:true\n" : "", password);
  return TRUE;
}

int NewsContentCategory(int kind) {
  switch (kind) {
    case 3: return 34;
    case 4: return 96;
    case 5: return 54;
    default: return 0;
  }
}

}  // namespace PSC
