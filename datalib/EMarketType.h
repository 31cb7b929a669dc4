// The market types of the data library and their constant table: name, region, whether the
// market's commodities are indices or derivatives, and the quote feed that carries it. Every
// library of the system classifies commodities by these values. Constant data; any thread.
#pragma once

#include <cstdint>

enum EMarketType : int32_t {
  eMarketNone = 0,
  eMarketTSEI = 1,
  eMarketOTCI = 2,
  eMarketNTWI = 3,
  eMarketOTCNTWI = 4,
  eMarketTSE = 5,
  eMarketOTC = 6,
  eMarketREG = 7,
  eMarketTSE_ODD = 8,
  eMarketOTC_ODD = 9,
  eMarketFUT = 10,
  eMarketTFO = 11,
  eMarketTFS = 12,
  eMarketFUT2 = 13,
  eMarketTFO2 = 14,
  eMarketTFS2 = 15,
  eMarketHKI = 16,
  eMarketHKS = 17,
  eMarketSHI = 18,
  eMarketSHS = 19,
  eMarketSZI = 20,
  eMarketSZS = 21,
  eMarketABULA = 22,
  eMarketINT = 23,
  eMarketGFT = 24,
  eMarketTypeCount = 25,  // one past the last; as a query argument: all markets
};

struct SMarketTypeInfo {
  int32_t nValue;
  char szName[16];
  char szRegion[4];  // not terminated when all four are used ("TWF2", "MISC")
  int32_t bIndex;
  int32_t bDerivative;
  int32_t nFeedType;  // 2 TW, 3 Future, 4 Future2, 5 HK, 6 SH, 7 SZ, 8 GFT
};

inline bool IsValidMarketType(int32_t type) { return type >= 1 && type <= 24; }

// The row of a market type 1 to 24; null for any other value.
const SMarketTypeInfo* GetMarketTypeInfo(int32_t type);

// The market type of a quote-server market id; 0 for an id the table does not know.
EMarketType MarketIdToMarketType(uint16_t marketId);
