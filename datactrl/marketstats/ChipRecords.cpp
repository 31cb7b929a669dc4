#include "ChipRecords.h"

#include "platform/CodePage.h"

#include <algorithm>
#include <cstring>

#include "PSC/PSCServiceRecords.h"

namespace {

// Little-endian fields at a running offset of a byte record, whatever the host's order.
class ChipFieldReader {
 public:
  explicit ChipFieldReader(const BYTE* bytes) : m_bytes(bytes) {}
  uint32_t U32() {
    const uint32_t v = uint32_t(m_bytes[m_at]) | uint32_t(m_bytes[m_at + 1]) << 8 | uint32_t(m_bytes[m_at + 2]) << 16 |
                       uint32_t(m_bytes[m_at + 3]) << 24;
    m_at += 4;
    return v;
  }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  int16_t I16() {
    const uint16_t v = uint16_t(m_bytes[m_at] | m_bytes[m_at + 1] << 8);
    m_at += 2;
    return static_cast<int16_t>(v);
  }
  float F32() {
    const uint32_t bits = U32();
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
  }
  template <size_t N>
  void Chars(char (&field)[N]) {
    std::memcpy(field, m_bytes + m_at, N);
    m_at += N;
  }
  char Char() { return static_cast<char>(m_bytes[m_at++]); }

 private:
  const BYTE* m_bytes;
  size_t m_at = 0;
};

class ChipFieldWriter {
 public:
  explicit ChipFieldWriter(BYTE* bytes) : m_bytes(bytes) {}
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) m_bytes[m_at++] = static_cast<BYTE>(v >> (8 * i));
  }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void I16(int16_t v) {
    m_bytes[m_at++] = static_cast<BYTE>(static_cast<uint16_t>(v));
    m_bytes[m_at++] = static_cast<BYTE>(static_cast<uint16_t>(v) >> 8);
  }
  void F32(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    U32(bits);
  }
  template <size_t N>
  void Chars(const char (&field)[N]) {
    std::memcpy(m_bytes + m_at, field, N);
    m_at += N;
  }
  void Char(char c) { m_bytes[m_at++] = static_cast<BYTE>(c); }

 private:
  BYTE* m_bytes;
  size_t m_at = 0;
};

OrderType::STA_TWT47D ReadForeign(const BYTE* bytes) {
  ChipFieldReader r(bytes);
  OrderType::STA_TWT47D row;
  r.Chars(row.szStockNo);
  row.nIssueVolume = r.U32();
  row.nInvestAvailRatio = r.I16();
  row.nShareholdingRatio = r.I16();
  row.nInvestAvailVolume = r.U32();
  row.nForeignNetBuySell = r.I32();
  row.nForeignHoldingVolume = r.U32();
  row.cStatus = r.Char();
  return row;
}

SStockBuySellRow ReadBuySell(const BYTE* bytes) {
  ChipFieldReader r(bytes);
  SStockBuySellRow row;
  r.Chars(row.szStockNo);
  row.nTotalVolume = r.I32();
  row.nBuyVolume = r.I32();
  row.nSellVolume = r.I32();
  row.nBuyAmount = r.I32();
  row.nSellAmount = r.I32();
  return row;
}

SBrokerBuySellRow ReadBroker(const BYTE* bytes) {
  ChipFieldReader r(bytes);
  SBrokerBuySellRow row;
  r.Chars(row.szBrokerId);
  row.nBuyVolume = r.U32();
  row.nSellVolume = r.U32();
  row.nBuyAmount = r.I32();
  row.nSellAmount = r.I32();
  return row;
}

OrderType::STA_HBOURU ReadMargin(const BYTE* bytes) {
  ChipFieldReader r(bytes);
  OrderType::STA_HBOURU row;
  r.Chars(row.szStockNo);
  row.cCode = r.Char();
  row.cReserved = r.Char();
  for (int32_t* field : {&row.nFinanceBuy, &row.nFinanceSell, &row.nFinancePayback, &row.nFinanceLeft,
                         &row.nFinanceLimit, &row.nBearishSell, &row.nBearishBuy, &row.nBearishPayback,
                         &row.nBearishLeft})
    *field = r.I32();
  r.Chars(row.szMemo);
  r.Chars(row.reserved2);
  row.nFinanceBearishDiff = r.I32();
  row.nClosePrice = r.I32();
  r.Chars(row.reserved3);
  return row;
}

}  // namespace

namespace ChipRecords {

int DataDate(const PSC::SF9MarketData& block) { return block.nHeader; }

std::deque<unsigned> DateList(const PSC::SF9MarketData& block) {
  std::deque<unsigned> dates;
  for (int32_t d : block.values) dates.push_back(static_cast<unsigned>(d));
  return dates;
}

std::deque<OrderType::STA_TWT47D> ForeignRows(const PSC::SF9MarketData& block) {
  std::deque<OrderType::STA_TWT47D> rows;
  for (const auto& item : block.items6) rows.push_back(ReadForeign(item.data()));
  return rows;
}

std::deque<SStockBuySellRow> MainForceRows(const PSC::SF9MarketData& block) {
  std::deque<SStockBuySellRow> rows;
  for (const auto& item : block.items5) rows.push_back(ReadBuySell(item.data()));
  return rows;
}

std::deque<SStockBrokerList> BrokerLists(const PSC::SF9MarketData& block) {
  std::deque<SStockBrokerList> lists;
  for (const auto& group : block.groups4) {
    SStockBrokerList& list = lists.emplace_back();
    list.strStockNo = group.strName;
    list.strStockNo.Trim();
    list.brokers.reserve(group.items.size());
    for (const auto& item : group.items) list.brokers.push_back(ReadBroker(item.data()));
  }
  return lists;
}

std::deque<OrderType::STA_HBOURU> MarginRows(const PSC::SF9MarketData& block) {
  std::deque<OrderType::STA_HBOURU> rows;
  for (const auto& item : block.items1) rows.push_back(ReadMargin(item.data()));
  return rows;
}

OrderType::STA_HBOURU_TOTAL MarginTotal(const PSC::SF9MarketData& block) {
  BYTE bytes[72];
  std::memcpy(bytes, &block.block, sizeof(bytes));
  ChipFieldReader r(bytes);
  OrderType::STA_HBOURU_TOTAL t;
  t.nFinanceBuyAmount = r.U32();
  t.nFinanceSellAmount = r.U32();
  t.nFinancePaybackAmount = r.U32();
  t.nFinanceLeftAmount = r.U32();
  t.nFinanceBuyVolume = r.I32();
  t.nFinanceSellVolume = r.I32();
  t.nFinancePaybackVolume = r.I32();
  t.nFinanceLeftVolume = r.U32();
  t.nBearishSellVolume = r.I32();
  t.nBearishBuyVolume = r.I32();
  t.nBearishPaybackVolume = r.I32();
  t.nBearishLeftVolume = r.I32();
  t.nFinanceAmountChange = r.I32();
  t.fFinanceAmountChangeRate = r.F32();
  t.nFinanceVolumeChange = r.I32();
  t.fFinanceVolumeChangeRate = r.F32();
  t.nBearishVolumeChange = r.I32();
  t.fBearishVolumeChangeRate = r.F32();
  return t;
}

void PutHeader(PSC::SF9MarketData& block, int kind, int date, const std::deque<unsigned>& dates) {
  block.nKind = static_cast<int16_t>(kind);
  block.nHeader = date;
  block.values.clear();
  for (unsigned d : dates) block.values.push_back(static_cast<int32_t>(d));
}

void PutForeignRows(PSC::SF9MarketData& block, const std::deque<OrderType::STA_TWT47D>& rows) {
  block.items6.clear();
  for (const auto& row : rows) {
    ChipFieldWriter w(block.items6.emplace_back().data());
    w.Chars(row.szStockNo);
    w.U32(row.nIssueVolume);
    w.I16(row.nInvestAvailRatio);
    w.I16(row.nShareholdingRatio);
    w.U32(row.nInvestAvailVolume);
    w.I32(row.nForeignNetBuySell);
    w.U32(row.nForeignHoldingVolume);
    w.Char(row.cStatus);
  }
}

void PutMainForceRows(PSC::SF9MarketData& block, const std::deque<SStockBuySellRow>& rows) {
  block.items5.clear();
  for (const auto& row : rows) {
    ChipFieldWriter w(block.items5.emplace_back().data());
    w.Chars(row.szStockNo);
    for (int32_t v : {row.nTotalVolume, row.nBuyVolume, row.nSellVolume, row.nBuyAmount, row.nSellAmount}) w.I32(v);
  }
}

void PutBrokerLists(PSC::SF9MarketData& block, const std::deque<SStockBrokerList>& lists) {
  block.groups4.clear();
  for (const auto& list : lists) {
    PSC::SF9Group& group = block.groups4.emplace_back();
    group.strName = list.strStockNo;
    for (const auto& row : list.brokers) {
      ChipFieldWriter w(group.items.emplace_back().data());
      w.Chars(row.szBrokerId);
      w.U32(row.nBuyVolume);
      w.U32(row.nSellVolume);
      w.I32(row.nBuyAmount);
      w.I32(row.nSellAmount);
    }
  }
}

void PutMarginRows(PSC::SF9MarketData& block, const std::deque<OrderType::STA_HBOURU>& rows) {
  block.items1.clear();
  for (const auto& row : rows) {
    ChipFieldWriter w(block.items1.emplace_back().data());
    w.Chars(row.szStockNo);
    w.Char(row.cCode);
    w.Char(row.cReserved);
    for (int32_t v : {row.nFinanceBuy, row.nFinanceSell, row.nFinancePayback, row.nFinanceLeft, row.nFinanceLimit,
                      row.nBearishSell, row.nBearishBuy, row.nBearishPayback, row.nBearishLeft})
      w.I32(v);
    w.Chars(row.szMemo);
    w.Chars(row.reserved2);
    w.I32(row.nFinanceBearishDiff);
    w.I32(row.nClosePrice);
    w.Chars(row.reserved3);
  }
}

void PutMarginTotal(PSC::SF9MarketData& block, const OrderType::STA_HBOURU_TOTAL& t) {
  BYTE bytes[72];
  ChipFieldWriter w(bytes);
  for (uint32_t v : {t.nFinanceBuyAmount, t.nFinanceSellAmount, t.nFinancePaybackAmount, t.nFinanceLeftAmount})
    w.U32(v);
  for (int32_t v : {t.nFinanceBuyVolume, t.nFinanceSellVolume, t.nFinancePaybackVolume}) w.I32(v);
  w.U32(t.nFinanceLeftVolume);
  for (int32_t v : {t.nBearishSellVolume, t.nBearishBuyVolume, t.nBearishPaybackVolume, t.nBearishLeftVolume,
                    t.nFinanceAmountChange})
    w.I32(v);
  w.F32(t.fFinanceAmountChangeRate);
  w.I32(t.nFinanceVolumeChange);
  w.F32(t.fFinanceVolumeChangeRate);
  w.I32(t.nBearishVolumeChange);
  w.F32(t.fBearishVolumeChangeRate);
  std::memcpy(&block.block, bytes, sizeof(bytes));
}

void PutSymbol(char (&field)[6], const char* symbol) {
  std::memset(field, ' ', sizeof(field));
  const size_t length = symbol ? std::min<size_t>(std::strlen(symbol), sizeof(field)) : 0;
  std::memcpy(field, symbol, length);
}

CString SymbolText(const char* field, int width) {
  int length = 0;
  while (length < width && field[length]) ++length;
  return CString(field, length);
}

CString TrimmedSymbol(const char* field, int width) {
  CString text = SymbolText(field, width);
  text.Trim();
  return text;
}

CString CutToWidth(const CString& text, int bytes) {
  // The widths are the host's Big5 bytes, not the bytes of the UTF-8 text shown here.
  const std::string_view s(text.GetString(), static_cast<size_t>(text.GetLength()));
  return CString(s.data(), static_cast<int>(Platform::Big5FittingPrefix(s, bytes > 0 ? static_cast<size_t>(bytes) : 0)));
}

}  // namespace ChipRecords
