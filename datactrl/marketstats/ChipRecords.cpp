#include "ChipRecords.h"

#include "platform/CodePage.h"

#include <algorithm>
#include <cstring>

#include "PSC/PSCServiceRecords.h"

namespace {

// Little-endian fields at a running offset of a byte record, whatever the host's order. The
// reader and the writer take the same calls, so one layout per record serves both directions.
class ChipFieldReader {
 public:
  explicit ChipFieldReader(const BYTE* bytes) : m_bytes(bytes) {}
  template <class T>
  void U32(T& field) {
    field = static_cast<T>(Next32());
  }
  template <class T>
  void I32(T& field) {
    field = static_cast<T>(static_cast<int32_t>(Next32()));
  }
  template <class T>
  void I16(T& field) {
    const uint16_t v = uint16_t(m_bytes[m_at] | m_bytes[m_at + 1] << 8);
    m_at += 2;
    field = static_cast<T>(static_cast<int16_t>(v));
  }
  void F32(float& field) {
    const uint32_t bits = Next32();
    std::memcpy(&field, &bits, 4);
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

// The byte layouts of the records, for a ChipFieldReader with a row to fill or a ChipFieldWriter
// with a row to write.
constexpr auto kForeignLayout = [](auto& io, auto& row) {
  io.Chars(row.szStockNo);
  io.U32(row.nIssueVolume);
  io.I16(row.nInvestAvailRatio);
  io.I16(row.nShareholdingRatio);
  io.U32(row.nInvestAvailVolume);
  io.I32(row.nForeignNetBuySell);
  io.U32(row.nForeignHoldingVolume);
  io.Char(row.cStatus);
};

constexpr auto kBuySellLayout = [](auto& io, auto& row) {
  io.Chars(row.szStockNo);
  for (auto* field : {&row.nTotalVolume, &row.nBuyVolume, &row.nSellVolume, &row.nBuyAmount, &row.nSellAmount})
    io.I32(*field);
};

constexpr auto kBrokerLayout = [](auto& io, auto& row) {
  io.Chars(row.szBrokerId);
  io.U32(row.nBuyVolume);
  io.U32(row.nSellVolume);
  io.I32(row.nBuyAmount);
  io.I32(row.nSellAmount);
};

constexpr auto kMarginLayout = [](auto& io, auto& row) {
  io.Chars(row.szStockNo);
  io.Char(row.cCode);
  io.Char(row.cReserved);
  for (auto* field : {&row.nFinanceBuy, &row.nFinanceSell, &row.nFinancePayback, &row.nFinanceLeft, &row.nFinanceLimit,
                      &row.nBearishSell, &row.nBearishBuy, &row.nBearishPayback, &row.nBearishLeft})
    io.I32(*field);
  io.Chars(row.szMemo);
  io.Chars(row.reserved2);
  io.I32(row.nFinanceBearishDiff);
  io.I32(row.nClosePrice);
  io.Chars(row.reserved3);
};

constexpr auto kMarginTotalLayout = [](auto& io, auto& t) {
  io.U32(t.nFinanceBuyAmount);
  io.U32(t.nFinanceSellAmount);
  io.U32(t.nFinancePaybackAmount);
  io.U32(t.nFinanceLeftAmount);
  io.I32(t.nFinanceBuyVolume);
  io.I32(t.nFinanceSellVolume);
  io.I32(t.nFinancePaybackVolume);
  io.U32(t.nFinanceLeftVolume);
  io.I32(t.nBearishSellVolume);
  io.I32(t.nBearishBuyVolume);
  io.I32(t.nBearishPaybackVolume);
  io.I32(t.nBearishLeftVolume);
  io.I32(t.nFinanceAmountChange);
  io.F32(t.fFinanceAmountChangeRate);
  io.I32(t.nFinanceVolumeChange);
  io.F32(t.fFinanceVolumeChangeRate);
  io.I32(t.nBearishVolumeChange);
  io.F32(t.fBearishVolumeChangeRate);
};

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
