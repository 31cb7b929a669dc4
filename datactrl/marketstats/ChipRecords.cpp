#include "ChipRecords.h"

#include "platform/CodePage.h"

#include <algorithm>
#include <cstring>

#include "ServiceRecords.h"

namespace {

// Little-endian fields at a running offset of a byte record, whatever the host's order. The
// reader and the writer take the same calls, so one layout per record serves both directions.
class ChipFieldReader {
 public:
  explicit ChipFieldReader(const BYTE* bytes) : m_bytes(bytes) {}
  template <class T, class Set>
  void U32(T, Set set) {
    set(static_cast<T>(Next32()));
  }
  template <class T, class Set>
  void I32(T, Set set) {
    set(static_cast<T>(static_cast<int32_t>(Next32())));
  }
  template <class T, class Set>
  void I16(T, Set set) {
    const uint16_t v = uint16_t(m_bytes[m_at] | m_bytes[m_at + 1] << 8);
    m_at += 2;
    set(static_cast<T>(static_cast<int16_t>(v)));
  }
  template <class Set>
  void F32(float, Set set) {
    const uint32_t bits = Next32();
    float f;
    std::memcpy(&f, &bits, 4);
    set(f);
  }
  template <size_t N>
  void Chars(char (&field)[N]) {
    std::memcpy(field, m_bytes + m_at, N);
    m_at += N;
  }
  void Char(char& field) { field = static_cast<char>(m_bytes[m_at++]); }

 private:
  uint32_t Next32() {
    const uint32_t v = uint32_t(m_bytes[m_at]) | uint32_t(m_bytes[m_at + 1]) << 8 | uint32_t(m_bytes[m_at + 2]) << 16 |
                       uint32_t(m_bytes[m_at + 3]) << 24;
    m_at += 4;
    return v;
  }

  const BYTE* m_bytes;
  size_t m_at = 0;
};

class ChipFieldWriter {
 public:
  explicit ChipFieldWriter(BYTE* bytes) : m_bytes(bytes) {}
  template <class Set>
  void U32(uint32_t v, Set) {
    Put32(v);
  }
  template <class Set>
  void I32(int32_t v, Set) {
    Put32(static_cast<uint32_t>(v));
  }
  template <class Set>
  void I16(int16_t v, Set) {
    m_bytes[m_at++] = static_cast<BYTE>(static_cast<uint16_t>(v));
    m_bytes[m_at++] = static_cast<BYTE>(static_cast<uint16_t>(v) >> 8);
  }
  template <class Set>
  void F32(float f, Set) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    Put32(bits);
  }
  template <size_t N>
  void Chars(const char (&field)[N]) {
    std::memcpy(m_bytes + m_at, field, N);
    m_at += N;
  }
  void Char(char c) { m_bytes[m_at++] = static_cast<BYTE>(c); }

 private:
  void Put32(uint32_t v) {
    for (int i = 0; i < 4; ++i) m_bytes[m_at++] = static_cast<BYTE>(v >> (8 * i));
  }

  BYTE* m_bytes;
  size_t m_at = 0;
};

// The byte layouts of the records, for a ChipFieldReader with a row to fill or a ChipFieldWriter
// with a row to write. The records are packed, so a number member is passed by value with a
// setter, never by reference: a reference to it would be misaligned.
#define CHIP_NUMBER(kind, member) io.kind(row.member, [&](auto v) { row.member = v; })
constexpr auto kForeignLayout = [](auto& io, auto& row) {
  io.Chars(row.szStockNo);
  CHIP_NUMBER(U32, nIssueVolume);
  CHIP_NUMBER(I16, nInvestAvailRatio);
  CHIP_NUMBER(I16, nShareholdingRatio);
  CHIP_NUMBER(U32, nInvestAvailVolume);
  CHIP_NUMBER(I32, nForeignNetBuySell);
  CHIP_NUMBER(U32, nForeignHoldingVolume);
  io.Char(row.cStatus);
};

constexpr auto kBuySellLayout = [](auto& io, auto& row) {
  io.Chars(row.szStockNo);
  CHIP_NUMBER(I32, nTotalVolume);
  CHIP_NUMBER(I32, nBuyVolume);
  CHIP_NUMBER(I32, nSellVolume);
  CHIP_NUMBER(I32, nBuyAmount);
  CHIP_NUMBER(I32, nSellAmount);
};

constexpr auto kBrokerLayout = [](auto& io, auto& row) {
  io.Chars(row.szBrokerId);
  CHIP_NUMBER(U32, nBuyVolume);
  CHIP_NUMBER(U32, nSellVolume);
  CHIP_NUMBER(I32, nBuyAmount);
  CHIP_NUMBER(I32, nSellAmount);
};

constexpr auto kMarginLayout = [](auto& io, auto& row) {
  io.Chars(row.szStockNo);
  io.Char(row.cCode);
  io.Char(row.cReserved);
  CHIP_NUMBER(I32, nFinanceBuy);
  CHIP_NUMBER(I32, nFinanceSell);
  CHIP_NUMBER(I32, nFinancePayback);
  CHIP_NUMBER(I32, nFinanceLeft);
  CHIP_NUMBER(I32, nFinanceLimit);
  CHIP_NUMBER(I32, nBearishSell);
  CHIP_NUMBER(I32, nBearishBuy);
  CHIP_NUMBER(I32, nBearishPayback);
  CHIP_NUMBER(I32, nBearishLeft);
  io.Chars(row.szMemo);
  io.Chars(row.reserved2);
  CHIP_NUMBER(I32, nFinanceBearishDiff);
  CHIP_NUMBER(I32, nClosePrice);
  io.Chars(row.reserved3);
};

constexpr auto kMarginTotalLayout = [](auto& io, auto& row) {
  CHIP_NUMBER(U32, nFinanceBuyAmount);
  CHIP_NUMBER(U32, nFinanceSellAmount);
  CHIP_NUMBER(U32, nFinancePaybackAmount);
  CHIP_NUMBER(U32, nFinanceLeftAmount);
  CHIP_NUMBER(I32, nFinanceBuyVolume);
  CHIP_NUMBER(I32, nFinanceSellVolume);
  CHIP_NUMBER(I32, nFinancePaybackVolume);
  CHIP_NUMBER(U32, nFinanceLeftVolume);
  CHIP_NUMBER(I32, nBearishSellVolume);
  CHIP_NUMBER(I32, nBearishBuyVolume);
  CHIP_NUMBER(I32, nBearishPaybackVolume);
  CHIP_NUMBER(I32, nBearishLeftVolume);
  CHIP_NUMBER(I32, nFinanceAmountChange);
  CHIP_NUMBER(F32, fFinanceAmountChangeRate);
  CHIP_NUMBER(I32, nFinanceVolumeChange);
  CHIP_NUMBER(F32, fFinanceVolumeChangeRate);
  CHIP_NUMBER(I32, nBearishVolumeChange);
  CHIP_NUMBER(F32, fBearishVolumeChangeRate);
};

#undef CHIP_NUMBER

template <class Row, class Layout>
Row ReadRecord(const BYTE* bytes, const Layout& layout) {
  ChipFieldReader r(bytes);
  Row row;
  layout(r, row);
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
  for (const auto& item : block.items6) rows.push_back(ReadRecord<OrderType::STA_TWT47D>(item.data(), kForeignLayout));
  return rows;
}

std::deque<SStockBuySellRow> MainForceRows(const PSC::SF9MarketData& block) {
  std::deque<SStockBuySellRow> rows;
  for (const auto& item : block.items5) rows.push_back(ReadRecord<SStockBuySellRow>(item.data(), kBuySellLayout));
  return rows;
}

std::deque<SStockBrokerList> BrokerLists(const PSC::SF9MarketData& block) {
  std::deque<SStockBrokerList> lists;
  for (const auto& group : block.groups4) {
    SStockBrokerList& list = lists.emplace_back();
    list.strStockNo = group.strName;
    list.strStockNo.Trim();
    list.brokers.reserve(group.items.size());
    for (const auto& item : group.items) list.brokers.push_back(ReadRecord<SBrokerBuySellRow>(item.data(), kBrokerLayout));
  }
  return lists;
}

std::deque<OrderType::STA_HBOURU> MarginRows(const PSC::SF9MarketData& block) {
  std::deque<OrderType::STA_HBOURU> rows;
  for (const auto& item : block.items1) rows.push_back(ReadRecord<OrderType::STA_HBOURU>(item.data(), kMarginLayout));
  return rows;
}

OrderType::STA_HBOURU_TOTAL MarginTotal(const PSC::SF9MarketData& block) {
  BYTE bytes[72];
  std::memcpy(bytes, &block.block, sizeof(bytes));
  return ReadRecord<OrderType::STA_HBOURU_TOTAL>(bytes, kMarginTotalLayout);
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
    kForeignLayout(w, row);
  }
}

void PutMainForceRows(PSC::SF9MarketData& block, const std::deque<SStockBuySellRow>& rows) {
  block.items5.clear();
  for (const auto& row : rows) {
    ChipFieldWriter w(block.items5.emplace_back().data());
    kBuySellLayout(w, row);
  }
}

void PutBrokerLists(PSC::SF9MarketData& block, const std::deque<SStockBrokerList>& lists) {
  block.groups4.clear();
  for (const auto& list : lists) {
    PSC::SF9Group& group = block.groups4.emplace_back();
    group.strName = list.strStockNo;
    for (const auto& row : list.brokers) {
      ChipFieldWriter w(group.items.emplace_back().data());
      kBrokerLayout(w, row);
    }
  }
}

void PutMarginRows(PSC::SF9MarketData& block, const std::deque<OrderType::STA_HBOURU>& rows) {
  block.items1.clear();
  for (const auto& row : rows) {
    ChipFieldWriter w(block.items1.emplace_back().data());
    kMarginLayout(w, row);
  }
}

void PutMarginTotal(PSC::SF9MarketData& block, const OrderType::STA_HBOURU_TOTAL& t) {
  BYTE bytes[72];
  ChipFieldWriter w(bytes);
  kMarginTotalLayout(w, t);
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
