#include "OTRNoticeStore.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include "KorvixOTRProtocol.h"
#include "OTRReportLookups.h"
#include "platform/Clock.h"
#include "platform/Wnd.h"

using KorvixOTRProtocol::TFutureOT;
using KorvixOTRProtocol::TOptionOT;
using KorvixOTRProtocol::TStockOT;
using KorvixOTRProtocol::TSubBrokerageOT;

namespace {

CString NSTrimmed(CString text) {
  text.Trim();
  return text;
}

template <class TContainer>
TContainer NSContainer(const CKorvixOTRBank::OD_Item& item) {
  TContainer c;
  std::memcpy(&c, item.Container, sizeof c);
  return c;
}

// What every kind of order record gives its notice row alike.
template <class Record>
void NSOrderFields(const Record& r, SWarnStockRow& row) {
  row.time = r.Time;
  row.account = r.Account;
  row.orderNo = NSTrimmed(r.OrderNo);
  row.side = r.BSType;
  row.otFlag = r.RecKind;
  row.orderKind = r.OrderStatus;
}

void NSStockRow(const CKorvixOTRBank::OD_Item& item, EOTRNoticeRule rule, SWarnStockRow& row) {
  TStockOT r;
  CKorvixOTRBank::StockOT_Container_TO_TStockOT(NSContainer<StockOT_Container>(item), r);
  NSOrderFields(r, row);
  row.symbol = r.Symbol;
  row.productForm = 0;
  row.price = r.Price;
  // The notice list counts shares; the ticker shows the record's own unit.
  row.quantity = rule == kOTRNoticeListRule ? r.Num39 : r.Qty;
  row.oddShares = rule == kOTRNoticeListRule && r.Num39 < 1000 ? 1 : 0;
  row.creditOrPriceType = r.OrderType;
  row.orderCond = r.OrderCond;
  row.priceType = r.PriceType;
  row.kindMarkFlag = r.IsInvalid;
  row.unitType = r.UnitKind;
  row.marker = 'S';
}

void NSFutureRow(const CKorvixOTRBank::OD_Item& item, EOTRNoticeRule rule, SWarnStockRow& row) {
  TFutureOT r;
  CKorvixOTRBank::FutureOT_Container_TO_TFutureOT(NSContainer<FutureOT_Container>(item), r);
  NSOrderFields(r, row);
  const bool spread = !NSTrimmed(r.Symbol).IsEmpty() && !NSTrimmed(r.Symbol2).IsEmpty();
  if (spread) {
    row.symbol.Format("%-6s", NSTrimmed(r.ComboName).GetString());
    row.productForm = 2;
    // The notice list prices a spread by its legs; the ticker keeps the notice's own price.
    row.price = rule == kOTRNoticeListRule ? r.Price2 - r.Price : r.Price;
  } else {
    char buffer[64] = {};
    const std::string product(r.Symbol.Left(40).view());
    const std::string month(r.Month.Left(20).view());
    CKorvixOTRBank::TaimexCode2StockId(buffer, product.c_str(), month.c_str());
    row.symbol = buffer;
    row.productForm = 1;
    row.price = r.Price;
  }
  row.quantity = r.Qty;
  row.creditOrPriceType = r.Flag43;
  row.openClose = r.OpenClose;
  row.marker = 'F';
}

void NSOptionRow(const CKorvixOTRBank::OD_Item& item, EOTRNoticeRule rule, SWarnStockRow& row) {
  TOptionOT r;
  CKorvixOTRBank::OptionOT_Container_TO_TOptionOT(NSContainer<OptionOT_Container>(item), r);
  NSOrderFields(r, row);
  if (rule == kOTRSimpleListRule && !NSTrimmed(r.Symbol).IsEmpty() && !NSTrimmed(r.Symbol2).IsEmpty())
    row.symbol.Format("%11.11s", NSTrimmed(r.OptSymbol).GetString());
  else
    row.symbol = rule == kOTRSimpleListRule ? NSTrimmed(r.OptSymbol) : r.OptSymbol;
  row.productForm = 2;
  row.price = r.RecKind == 'T' ? r.Price : r.OrderPrice;
  row.quantity = r.Qty;
  row.creditOrPriceType = r.Flag105;
  row.openClose = r.OpenClose;
  row.optProduct = r.Symbol;
  row.optMonth = r.Month;
  row.strike = r.Strike;
  row.callPut = r.CallPut;
  row.marker = 'O';
}

void NSSubBrokerageRow(const CKorvixOTRBank::OD_Item& item, SWarnStockRow& row) {
  TSubBrokerageOT r;
  CKorvixOTRBank::SubBrokerageOT_Container_TO_TSubBrokerageOT(NSContainer<SubBrokerageOT_Container>(item), r);
  NSOrderFields(r, row);
  row.symbol = r.Symbol;
  row.productForm = 0;
  row.price = r.Price;
  row.quantity = r.Qty;
  row.marketCode = r.MarketCode;
  row.marketName = r.MarketName;
  row.kindLetter = OTRNoticeKindLetter(r.RecKind, r.OrderStatus);
  row.marker = 'B';
}

bool NSSell(char side) { return side == 'S' || side == 's'; }

// The one table of side and kind words. Stock rows of the ticker: the first character by unit type
// or credit code; futures and options rows: the open/close word; other lists by side alone.
struct SNSPrefix {
  char code;
  const char* word;
};
constexpr SNSPrefix kNSCreditPrefix[] = {{'2', "券"}, {'4', "券"}, {'5', "借"}, {'6', "借"},
                                         {'7', "沖"}, {'8', "沖"}, {'1', "資"}, {'3', "資"}};
constexpr SNSPrefix kNSOpenClosePrefix[] = {{'0', "新"}, {'1', "平"}, {'2', "沖"}};

const char* NSLookup(const SNSPrefix* table, size_t n, char code) {
  for (size_t i = 0; i < n; ++i)
    if (table[i].code == code) return table[i].word;
  return nullptr;
}

}  // namespace

bool BuildOTRNoticeRow(const CKorvixOTRBank::OD_Item& item, EOTRNoticeRule rule, SWarnStockRow& row) {
  row = SWarnStockRow();
  switch (item.Kind) {
    case 0: NSStockRow(item, rule, row); return true;
    case 1:
    case 3: NSFutureRow(item, rule, row); return true;
    case 2: NSOptionRow(item, rule, row); return true;
    case 4: NSSubBrokerageRow(item, row); return true;
    default: return false;
  }
}

int ReadOTRNoticeStore(const std::vector<CKorvixOTRBank::OD_Item>& items, const SOTRNoticeRead& how,
                       std::vector<SWarnStockRow>& rows) {
  if (!how.append) rows.clear();
  const int count = static_cast<int>(items.size());
  int taken = 0;
  // An append keeps the vector's own growth: reserving one more each time would copy every row.
  if (!how.newestFirst && !how.append) rows.reserve(static_cast<size_t>(std::max(0, count - how.first)));
  for (int n = how.newestFirst ? 0 : std::max(0, how.first); n < count; ++n) {
    const CKorvixOTRBank::OD_Item& item = items[how.newestFirst ? count - 1 - n : n];
    if (item.Kind > 4 || !(how.itemKinds & (1u << item.Kind))) continue;
    SWarnStockRow row;
    if (!BuildOTRNoticeRow(item, how.rule, row)) continue;
    if (how.wantedFlag && row.otFlag != how.wantedFlag) continue;
    rows.push_back(row);
    if (how.limit > 0 && ++taken >= how.limit) break;
  }
  return static_cast<int>(rows.size());
}

bool SameOTRNoticeItem(const CKorvixOTRBank::OD_Item& a, const CKorvixOTRBank::OD_Item& b) {
  return a.Kind == b.Kind && a.Seq == b.Seq && a.Hour == b.Hour && a.Minute == b.Minute && a.Second == b.Second &&
         a.Millisecond == b.Millisecond;
}

CString OTRNoticeSideWord(const SWarnStockRow& row, EOTRNoticeRule rule) {
  const bool sell = NSSell(row.side);
  if (rule == kOTRNoticeListRule) {
    if (row.oddShares) return sell ? "零賣" : "零買";
    return sell ? "賣出" : "買進";
  }
  if (row.marker == 'B') return sell ? "賣" : "買";
  if (row.marker == 'F' || row.marker == 'O') {
    const char* word = NSLookup(kNSOpenClosePrefix, std::size(kNSOpenClosePrefix), row.openClose);
    if (!word) return sell ? "賣出" : "買進";
    return CString(word) + (sell ? "賣" : "買");
  }
  const char* first = row.unitType == '2' ? "零" : NSLookup(kNSCreditPrefix, std::size(kNSCreditPrefix), row.creditOrPriceType);
  return CString(first ? first : "普") + (sell ? "賣" : "買");
}

char OTRNoticeKindLetter(char otFlag, char orderKind) {
  if (otFlag == 'T') return ' ';
  switch (orderKind) {
    case '2': return 'C';
    case '3': return 'D';
    case '6': return 'M';
    default: return ' ';
  }
}

bool OTRNoticePasses(uint32_t& lastHandled, uint32_t windowMs) {
  const uint32_t now = static_cast<uint32_t>(GetTickCount());
  if (now - lastHandled < windowMs) return false;
  lastHandled = now;
  return true;
}

bool OTRNoticeArrived(CWnd& wnd, uint32_t& lastHandled, const SOTRNoticeThrottle& throttle) {
  if (OTRNoticePasses(lastHandled, throttle.windowMs)) return true;
  wnd.KillTimer(kOTRNoticeTimerId);
  wnd.SetTimer(kOTRNoticeTimerId, throttle.rearmMs);
  return false;
}

bool IsOTRWarnNotice(int marker, int kind) {
  return marker == 1 &&
         (kind == KorvixOTRProtocol::OTRKindStockLiveReport || kind == KorvixOTRProtocol::OTRKindFutureLiveReport ||
          kind == KorvixOTRProtocol::OTRKindOptionLiveReport || kind == KorvixOTRProtocol::OTRKindSubBrokerLiveReport);
}

SOTRNoticeColours SOTRNoticeColours::FromPalette() {
  SOTRNoticeColours c;
  c.background = OTRLayoutColor(4);
  c.trade = OTRColor(324);
  c.margin = OTRColor(326);
  c.time = OTRColor(340);
  c.account = OTRColor(306);
  c.kindMark = OTRColor(318);
  c.plain = OTRColor(298);
  return c;
}
