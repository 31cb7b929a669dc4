#include "KorvixReportColumns.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/CodePage.h"

namespace KorvixReportColumns {

namespace {

using Rows = std::vector<std::pair<uint32_t, int>>;

// The widest text of each kind of figure, as the display formats write it. The rows' widths were
// made for names and small prices: a price, change or volume figure of a busy day is longer.
constexpr std::string_view kLimitPrice = "+ 9995.00";  // a four-digit stock at its limit, with the limit sign
constexpr std::string_view kIndexPrice = "99999.99";   // an index-range price to two decimals
constexpr std::string_view kChange = "▲ 9999.99";      // an index-range change, with the rise sign
constexpr std::string_view kSignedPercent = "▲ 99.99%";
constexpr std::string_view kDayVolume = "9,999,999";
constexpr std::string_view kQuoteVolume = "99,999";    // the lots at the best price
constexpr std::string_view kTickVolume = "9,999";
constexpr std::string_view kTradeValue = "999,999.99";
constexpr std::string_view kTime = "13:30:00";
constexpr std::string_view kVolumeRatio = "9999.999";  // outer over inner volume: large while the inner is small
constexpr std::string_view kIndexCode = ".^TSEWEI";  // an index's short code: a point and its symbol

const std::pair<uint32_t, std::string_view> kWidestValues[] = {
    {0x00140000, kLimitPrice},  {0x00150000, kLimitPrice},  {0x00020000, kLimitPrice}, {0x00050003, kLimitPrice},
    {0x00060000, kLimitPrice},  {0x00070000, kLimitPrice},  {0x00030003, kLimitPrice}, {0x00040003, kLimitPrice},
    {0x00100000, kLimitPrice},  {0x00000003, kIndexPrice},  {0x0018FFFF, kIndexPrice}, {0x00040000, kChange},
    {0x00110000, kSignedPercent}, {0x00030000, kDayVolume}, {0x00010003, kDayVolume},  {0x000C0000, kDayVolume},
    {0x000D0000, kDayVolume},   {0x00160000, kQuoteVolume}, {0x00170000, kQuoteVolume}, {0x00050000, kTickVolume},
    {0x00120000, kTradeValue},  {0x001A0000, kTime},        {0x000F0000, kVolumeRatio},
    // a warrant's underlying price, its strike and its cap
    {0x000BFFFF, kLimitPrice},  {0x0012FFFF, kIndexPrice},  {0x0013FFFF, kIndexPrice},
};

SColumns Make(int fixedWidth, const Rows& rows) {
  SColumns columns{fixedWidth, {}, {}};
  for (const auto& [field, width] : rows) {
    columns.floatFields.push_back(field);
    columns.floatWidths.push_back(WidenedToFigures(field, width));
  }
  return columns;
}

const Rows kQuote = {
    {0x00140000, 6}, {0x00150000, 6}, {0x00020000, 6}, {0x00030000, 6}, {0x00040000, 6}, {0x00050000, 4},
    {0x00000003, 6}, {0x00050003, 6}, {0x00060000, 6}, {0x00070000, 6}, {0x00080000, 7}, {0x00030003, 6},
    {0x00040003, 6}, {0x00090000, 6}, {0x000A0000, 6}, {0x000B0000, 6}, {0x00010003, 6}, {0x000C0000, 6},
    {0x000D0000, 6}, {0x000F0000, 6}, {0x00100000, 6}, {0x00110000, 6}, {0x00120000, 6}, {0x00160000, 6},
    {0x00170000, 6}, {0x00050011, 6}, {0x00180000, 6}, {0x001A0000, 7}, {0x001AFFFF, 8}, {0x0017FFFF, 6},
    {0x0002FFFF, 6}, {0x0014FFFF, 9}};
const Rows kFutures = {
    {0x00160000, 5}, {0x00140000, 6}, {0x00150000, 6}, {0x00170000, 5}, {0x00020000, 6}, {0x00030000, 6},
    {0x00050000, 5}, {0x00040000, 6}, {0x00110000, 6}, {0x00030005, 7}, {0x00000003, 6}, {0x00050003, 6},
    {0x00060000, 6}, {0x00070000, 6}, {0x00030003, 7}, {0x00040003, 7}, {0x001A0000, 7}, {0x0002FFFF, 6},
    {0x0003FFFF, 6}};
const Rows kHongKong = {
    {0x00140000, 6}, {0x00150000, 6}, {0x00020000, 6}, {0x00030000, 6}, {0x00040000, 6}, {0x00050000, 6},
    {0x00000003, 6}, {0x00050003, 6}, {0x00060000, 6}, {0x00070000, 6}, {0x00090000, 6}, {0x000A0000, 6},
    {0x000B0000, 6}, {0x00010003, 6}, {0x000C0000, 6}, {0x000D0000, 6}, {0x000F0000, 6}, {0x00100000, 6},
    {0x00110000, 6}, {0x00120000, 6}, {0x00160000, 6}, {0x00170000, 6}, {0x00050011, 6}, {0x0002FFFF, 6}};
const Rows kChina = {
    {0x00140000, 6}, {0x00150000, 6}, {0x00020000, 6}, {0x00030000, 8}, {0x00040000, 6}, {0x00050000, 7},
    {0x00000003, 6}, {0x00050003, 6}, {0x00060000, 6}, {0x00070000, 6}, {0x00080000, 7}, {0x00030003, 6},
    {0x00040003, 6}, {0x00090000, 6}, {0x000A0000, 6}, {0x000B0000, 6}, {0x00010003, 6}, {0x000C0000, 6},
    {0x000D0000, 6}, {0x000F0000, 6}, {0x00100000, 6}, {0x00110000, 6}, {0x00120000, 6}, {0x00160000, 6},
    {0x00170000, 6}, {0x00050011, 6}, {0x0002FFFF, 8}};
// The boards' symbol columns hold their T+2 symbols ("KBOH.T2", "KBO3/4.T2") and the Taimex
// board's easy codes (".KNB03"), left-aligned: a unit more for the margins.
constexpr int kTaimexSymbolUnits = 8;
constexpr int kTaimexEasyCodeUnits = 7;
constexpr int kTFSSymbolUnits = 10;
const Rows kTaimex = {
    {0x00070004, 5}, {0x00160000, 5}, {0x00140000, 6}, {0x00150000, 6}, {0x00170000, 5}, {0x00020000, 6},
    {0x00030000, 6}, {0x00050000, 5}, {0x00040000, 6}, {0x00110000, 6}, {0x00030005, 7}, {0x00000003, 6},
    {0x00050003, 6}, {0x00060000, 6}, {0x00070000, 6}, {0x00030003, 7}, {0x00040003, 7}, {0x001A0000, 7},
    {0x0002FFFF, kTaimexSymbolUnits}, {0x0003FFFF, kTaimexEasyCodeUnits}, {0x00080004, 5}, {0x00090004, 8}};
const Rows kTFS = {
    {0x00160000, 5}, {0x00140000, 6}, {0x00150000, 6}, {0x00170000, 5}, {0x00020000, 6}, {0x00030000, 6},
    {0x00050000, 5}, {0x00040000, 6}, {0x00110000, 6}, {0x00010003, 6}, {0x00000003, 6}, {0x00050003, 6},
    {0x00060000, 6}, {0x00070000, 6}, {0x00030003, 7}, {0x00040003, 7}, {0x0002FFFF, kTFSSymbolUnits},
    {0x00080004, 5}, {0x00090004, 8}};

const Rows kSelfSelect = {
    {0x00140000, 6}, {0x00150000, 6}, {0x00020000, 6}, {0x00030000, 6}, {0x00040000, 6}, {0x00050000, 4},
    {0x00000003, 6}, {0x00050003, 6}, {0x00060000, 6}, {0x00070000, 6}, {0x00080000, 7}, {0x00030003, 6},
    {0x00040003, 6}, {0x00090000, 6}, {0x000A0000, 6}, {0x000B0000, 6}, {0x00010003, 6}, {0x000C0000, 6},
    {0x000D0000, 6}, {0x000F0000, 6}, {0x00100000, 6}, {0x00110000, 6}, {0x00120000, 6}, {0x00160000, 6},
    {0x00170000, 6}, {0x00050011, 6}, {0x00180000, 6}, {0x001AFFFF, 8}, {0x001A0000, 8}, {0x0017FFFF, 6},
    {0x0018FFFF, 6}, {0x0003FFFF, 6}, {0x0002FFFF, 6}};

}  // namespace

int WidestValueUnits(uint32_t field, EFigures figures) {
  // left-aligned, so the margins the figures give way to stay: a unit more
  if (figures == eIndexFigures && field == 0x0003FFFF) return static_cast<int>(Platform::Big5Width(kIndexCode)) + 1;
  for (auto [known, widest] : kWidestValues) {
    if (known != field) continue;
    // an index has no limit and no limit sign
    if (figures == eIndexFigures && widest == kLimitPrice) widest = kIndexPrice;
    return static_cast<int>(Platform::Big5Width(widest));
  }
  return 0;
}

// A column of n units holds n half-width characters (a unit is a digit and a pixel).
int Widened(int units, int contentUnits) { return std::max(units, contentUnits); }

int WidenedToFigures(uint32_t field, int units, EFigures figures) {
  return Widened(units, WidestValueUnits(field, figures));
}

int UnitsHolding(int pixels, int unitPixels) {
  if (pixels <= 0 || unitPixels <= 0) return 0;
  return (pixels + unitPixels - 1) / unitPixels;
}

const SColumns& Of(EKind kind) {
  static const SColumns kTable[] = {Make(12, kQuote),  Make(16, kFutures), Make(13, kHongKong), Make(10, kChina),
                                    Make(10, kChina), Make(16, kTaimex),  Make(12, kTFS),
                                    Make(12, kSelfSelect)};
  return kTable[kind];
}

}  // namespace KorvixReportColumns
