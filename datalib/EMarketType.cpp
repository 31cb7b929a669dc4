#include "EMarketType.h"

namespace {

constexpr SMarketTypeInfo kMarketTypes[24] = {
    {1, "TSEI", {'T', 'W'}, 1, 0, 2},          {2, "OTCI", {'T', 'W'}, 1, 0, 2},
    {3, "NTWI", {'T', 'W'}, 1, 0, 2},          {4, "OTCNTWI", {'T', 'W'}, 1, 0, 2},
    {5, "TSE", {'T', 'W'}, 0, 0, 2},           {6, "OTC", {'T', 'W'}, 0, 0, 2},
    {7, "REG", {'T', 'W'}, 0, 0, 2},           {8, "TSE_ODD", {'T', 'W', 'O'}, 0, 0, 2},
    {9, "OTC_ODD", {'T', 'W', 'O'}, 0, 0, 2},  {10, "FUT", {'T', 'W'}, 0, 1, 3},
    {11, "TFO", {'T', 'W'}, 0, 1, 3},          {12, "TFS", {'T', 'W'}, 0, 1, 3},
    {13, "FUT2", {'T', 'W', 'F', '2'}, 0, 1, 4}, {14, "TFO2", {'T', 'W', 'F', '2'}, 0, 1, 4},
    {15, "TFS2", {'T', 'W', 'F', '2'}, 0, 1, 4}, {16, "HKI", {'H', 'K'}, 1, 0, 5},
    {17, "HKS", {'H', 'K'}, 0, 0, 5},          {18, "SHI", {'S', 'H'}, 1, 0, 6},
    {19, "SHS", {'S', 'H'}, 0, 0, 6},          {20, "SZI", {'S', 'Z'}, 1, 0, 7},
    {21, "SZS", {'S', 'Z'}, 0, 0, 7},          {22, "ABULA", {'M', 'I', 'S', 'C'}, 0, 0, 3},
    {23, "INT", {'M', 'I', 'S', 'C'}, 1, 0, 3}, {24, "GFT", {'G', 'F', 'T'}, 0, 1, 8},
};

}  // namespace

const SMarketTypeInfo* GetMarketTypeInfo(int32_t type) {
  return IsValidMarketType(type) ? &kMarketTypes[type - 1] : nullptr;
}

EMarketType MarketIdToMarketType(uint16_t marketId) {
  switch (marketId) {
    case 31: return eMarketTSEI;
    case 30: return eMarketOTCI;
    case 29: return eMarketNTWI;
    case 28: return eMarketOTCNTWI;
    case 32: return eMarketTSE;
    case 33: return eMarketOTC;
    case 44: return eMarketREG;
    case 16: return eMarketTSE_ODD;
    case 17: return eMarketOTC_ODD;
    case 40: return eMarketFUT;
    case 46: return eMarketTFO;
    case 51: return eMarketTFS;
    case 55: return eMarketFUT2;
    case 56: return eMarketTFO2;
    case 57: return eMarketTFS2;
    case 256: return eMarketHKI;
    case 50: return eMarketHKS;
    case 23: return eMarketSHI;
    case 60: return eMarketSHS;
    case 22: return eMarketSZI;
    case 61: return eMarketSZS;
    case 39: return eMarketABULA;
    case 48: return eMarketINT;
    case 63: return eMarketGFT;
    default: return eMarketNone;
  }
}
