#include "KorvixReportColumns.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "VeskFieldIds.h"
#include "platform/CodePage.h"

namespace KorvixReportColumns {

namespace {

using namespace VeskFieldId;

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
    {PriceVolume::BidPrice, kLimitPrice}, {PriceVolume::AskPrice, kLimitPrice},
    {PriceVolume::TradePrice, kLimitPrice}, {PassivatePriceVolume::OpenPrice, kLimitPrice},
    {PriceVolume::HighPrice, kLimitPrice}, {PriceVolume::LowPrice, kLimitPrice},
    {PassivatePriceVolume::CeilingPrice, kLimitPrice}, {PassivatePriceVolume::FloorPrice, kLimitPrice},
    {PriceVolume::AvgPrice, kLimitPrice}, {PassivatePriceVolume::RefPrice, kIndexPrice},
    {Ungrouped::OfferPrice, kIndexPrice}, {PriceVolume::DiffPrice, kChange},
    {PriceVolume::DiffPercent, kSignedPercent}, {PriceVolume::TradeVolume, kDayVolume},
    {PassivatePriceVolume::PrevVolume, kDayVolume}, {PriceVolume::InnerVolume, kDayVolume},
    {PriceVolume::OuterVolume, kDayVolume}, {PriceVolume::BidVolume, kQuoteVolume},
    {PriceVolume::AskVolume, kQuoteVolume}, {PriceVolume::TickVolume, kTickVolume},
    {PriceVolume::TradeValue, kTradeValue}, {PriceVolume::TradeTime, kTime},
    {PriceVolume::InnerOuterPercent, kVolumeRatio},
    // a warrant's underlying price, its strike and its cap
    {Ungrouped::WTTargetPrice, kLimitPrice}, {Ungrouped::WTStrikePrice, kIndexPrice},
    {Ungrouped::WTLimitPrice, kIndexPrice},
};

SColumns Make(int fixedWidth, const Rows& rows) {
  SColumns columns{fixedWidth, {}, {}};
  for (const auto& [field, width] : rows) {
    columns.floatFields.push_back(field);
    columns.floatWidths.push_back(WidenedToFigures(field, width));
  }
  return columns;
}

// Each row's differences from the list it starts from: fields left out, widths changed, a field
// standing in another's place, fields added at the end.
Rows Without(Rows rows, std::initializer_list<uint32_t> fields) {
  std::erase_if(rows, [&](const auto& row) { return std::find(fields.begin(), fields.end(), row.first) != fields.end(); });
  return rows;
}

Rows Resized(Rows rows, std::initializer_list<std::pair<uint32_t, int>> widths) {
  for (const auto& [field, width] : widths)
    for (auto& row : rows)
      if (row.first == field) row.second = width;
  return rows;
}

Rows Replaced(Rows rows, uint32_t field, std::pair<uint32_t, int> by) {
  for (auto& row : rows)
    if (row.first == field) row = by;
  return rows;
}

Rows Joined(Rows rows, const Rows& tail) {
  rows.insert(rows.end(), tail.begin(), tail.end());
  return rows;
}

// The stock quote reports' columns.
const Rows kQuote = {
    {PriceVolume::BidPrice, 6}, {PriceVolume::AskPrice, 6}, {PriceVolume::TradePrice, 6},
    {PriceVolume::TradeVolume, 6}, {PriceVolume::DiffPrice, 6}, {PriceVolume::TickVolume, 4},
    {PassivatePriceVolume::RefPrice, 6}, {PassivatePriceVolume::OpenPrice, 6}, {PriceVolume::HighPrice, 6},
    {PriceVolume::LowPrice, 6}, {PriceVolume::ChangeSign, 7}, {PassivatePriceVolume::CeilingPrice, 6},
    {PassivatePriceVolume::FloorPrice, 6}, {PriceVolume::AvgVolume, 6}, {PriceVolume::OscillatePercent, 6},
    {PriceVolume::VolPercent, 6}, {PassivatePriceVolume::PrevVolume, 6}, {PriceVolume::InnerVolume, 6},
    {PriceVolume::OuterVolume, 6}, {PriceVolume::InnerOuterPercent, 6}, {PriceVolume::AvgPrice, 6},
    {PriceVolume::DiffPercent, 6}, {PriceVolume::TradeValue, 6}, {PriceVolume::BidVolume, 6},
    {PriceVolume::AskVolume, 6}, {OddLot::OLSPostMarketVolume, 6}, {PriceVolume::TurnOver, 6},
    {PriceVolume::TradeTime, 7}, {Ungrouped::Capital, 8}, {Ungrouped::Currency, 6}, {Ungrouped::StockSymbol, 6},
    {Ungrouped::SectorName, 9}};
// The markets abroad show no turnover, time, capital, currency or sector; Hong Kong no limits either.
const Rows kHongKong =
    Resized(Without(kQuote, {PriceVolume::ChangeSign, PassivatePriceVolume::CeilingPrice,
                             PassivatePriceVolume::FloorPrice, PriceVolume::TurnOver, PriceVolume::TradeTime,
                             Ungrouped::Capital, Ungrouped::Currency, Ungrouped::SectorName}),
            {{PriceVolume::TickVolume, 6}});
const Rows kChina = Resized(Without(kQuote, {PriceVolume::TurnOver, PriceVolume::TradeTime, Ungrouped::Capital,
                                             Ungrouped::Currency, Ungrouped::SectorName}),
                            {{PriceVolume::TradeVolume, 8}, {PriceVolume::TickVolume, 7}, {Ungrouped::StockSymbol, 8}});
// The odd-lot page's scrolling columns: the quote list without the sector.
const Rows kOddLot = Without(kQuote, {Ungrouped::SectorName});
const Rows kSelfSelect = Joined(Without(kQuote, {PriceVolume::TradeTime, Ungrouped::Capital, Ungrouped::Currency,
                                                 Ungrouped::StockSymbol, Ungrouped::SectorName}),
                                {{Ungrouped::Capital, 8},
                                 {PriceVolume::TradeTime, 8},
                                 {Ungrouped::Currency, 6},
                                 {Ungrouped::OfferPrice, 6},
                                                                  {Ungrouped::EasyID, 6},
                                 {Ungrouped::StockSymbol, 6}});

// The futures reports' columns.
const Rows kFutures = {
    {PriceVolume::BidVolume, 5}, {PriceVolume::BidPrice, 6}, {PriceVolume::AskPrice, 6}, {PriceVolume::AskVolume, 5},
    {PriceVolume::TradePrice, 6}, {PriceVolume::TradeVolume, 6}, {PriceVolume::TickVolume, 5},
    {PriceVolume::DiffPrice, 6}, {PriceVolume::DiffPercent, 6}, {FuturesPassivate::OpenInterest, 7},
    {PassivatePriceVolume::RefPrice, 6}, {PassivatePriceVolume::OpenPrice, 6}, {PriceVolume::HighPrice, 6},
    {PriceVolume::LowPrice, 6}, {PassivatePriceVolume::CeilingPrice, 7}, {PassivatePriceVolume::FloorPrice, 7},
    {PriceVolume::TradeTime, 7}, {Ungrouped::StockSymbol, 6}, {Ungrouped::EasyID, 6}};
// The boards' symbol columns hold their T+2 symbols ("KBOH.T2", "KBO3/4.T2") and the Taimex
// board's easy codes (".KNB03"), left-aligned: a unit more for the margins.
constexpr int kTaimexSymbolUnits = 8;
constexpr int kTaimexEasyCodeUnits = 7;
constexpr int kTFSSymbolUnits = 10;
const Rows kBoardStatus = {{Warning::PriceControlStatus, 5}, {Warning::DpbExpandType, 8}};
const Rows kTaimex = Joined(
    Joined({{Warning::ContractStatus, 5}},
           Resized(kFutures, {{Ungrouped::StockSymbol, kTaimexSymbolUnits}, {Ungrouped::EasyID, kTaimexEasyCodeUnits}})),
    kBoardStatus);
// The TFS board shows the day before's volume where the futures show open interest, and no time or easy code.
const Rows kTFS = Joined(Resized(Replaced(Without(kFutures, {PriceVolume::TradeTime, Ungrouped::EasyID}),
                                          FuturesPassivate::OpenInterest, {PassivatePriceVolume::PrevVolume, 6}),
                                 {{Ungrouped::StockSymbol, kTFSSymbolUnits}}),
                         kBoardStatus);

}  // namespace

int WidestValueUnits(uint32_t field, EFigures figures) {
  // left-aligned, so the margins the figures give way to stay: a unit more
  if (figures == eIndexFigures && field == Ungrouped::EasyID)
    return static_cast<int>(Platform::Big5Width(kIndexCode)) + 1;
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
                                    Make(12, kSelfSelect), Make(12, kOddLot)};
  return kTable[kind];
}

}  // namespace KorvixReportColumns
