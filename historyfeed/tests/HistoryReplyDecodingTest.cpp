#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "HistoryReplyDecoding.h"

// Fields of the packed records are checked as values (unary +): no reference may bind to them.
namespace {

std::vector<uint8_t> ReplyRecord(int size, int year, int month, int day) {
  std::vector<uint8_t> r(static_cast<size_t>(size), 0);
  r[0] = static_cast<uint8_t>(year);
  r[1] = static_cast<uint8_t>(month);
  r[2] = static_cast<uint8_t>(day);
  return r;
}

void ReplyPut(std::vector<uint8_t>& r, int offset, int32_t value) { std::memcpy(r.data() + offset, &value, 4); }
void ReplyPut16(std::vector<uint8_t>& r, int offset, uint16_t value) { std::memcpy(r.data() + offset, &value, 2); }

int32_t RowAt(const _MarSt& row, int offset) {
  int32_t v = 0;
  std::memcpy(&v, reinterpret_cast<const uint8_t*>(&row) + offset, 4);
  return v;
}
uint16_t RowAt16(const _MarSt& row, int offset) {
  uint16_t v = 0;
  std::memcpy(&v, reinterpret_cast<const uint8_t*>(&row) + offset, 2);
  return v;
}

TEST(HistoryReplyDecoding, BarsKeepTheNewestUpToTheLimit) {
  struct SCase {
    int recordSize, count, limit;
    size_t kept;
    int firstClose;
  } const cases[] = {{42, 1500, 1000, 1000, 501}, {42, 1500, -1, 1500, 1}, {41, 30, 1000, 30, 1},
                     {41, 5, 2, 2, 4},            {42, 0, 1000, 0, 0}};
  for (const SCase& c : cases) {
    std::vector<uint8_t> block;
    for (int i = 1; i <= c.count; ++i) {
      _StTa bar{};
      bar.year = 115;
      bar.close = i;
      bar.tail = 9;
      const auto* p = reinterpret_cast<const uint8_t*>(&bar);
      block.insert(block.end(), p, p + c.recordSize);
    }
    std::vector<_StTa> bars;
    ASSERT_TRUE(HistoryReplyDecoding::DecodeBars(block.data(), static_cast<uint32_t>(block.size()), c.recordSize,
                                                 c.limit, bars));
    ASSERT_EQ(bars.size(), c.kept) << c.recordSize << "/" << c.count;
    if (c.kept == 0) continue;
    EXPECT_EQ(+bars.front().close, c.firstClose);
    EXPECT_EQ(+bars.back().close, c.count);
    EXPECT_EQ(+bars.back().tail, c.recordSize == 41 ? 0 : 9);
  }
  std::vector<_StTa> bars;
  const uint8_t block[40] = {};
  EXPECT_FALSE(HistoryReplyDecoding::DecodeBars(block, 40, 40, -1, bars));
  // A trailing partial record is left out.
  std::vector<uint8_t> partial(100, 1);
  ASSERT_TRUE(HistoryReplyDecoding::DecodeBars(partial.data(), 100, 42, -1, bars));
  EXPECT_EQ(bars.size(), 2u);
  ASSERT_TRUE(HistoryReplyDecoding::DecodeBars(partial.data(), 100, 41, -1, bars));
  EXPECT_EQ(bars.size(), 2u);
}

TEST(HistoryReplyDecoding, StatRow91Fields) {
  std::vector<uint8_t> r = ReplyRecord(91, 115, 3, 4);
  for (int offset = 3; offset <= 79; offset += 4) ReplyPut(r, offset, offset * 100);
  ReplyPut16(r, 83, 777);
  ReplyPut(r, 79, 50);  // below the value sent to 69 (63 * 100): offset 145 goes negative
  struct SCase {
    bool index;
    int32_t balance;
  } const cases[] = {{false, 3100}, {true, 1}};  // index: reply 15 (1500) / 1000
  for (const SCase& c : cases) {
    std::vector<_MarSt> rows;
    ASSERT_TRUE(HistoryReplyDecoding::DecodeStatRows(r.data(), 91, 91, 1, -1, c.index, rows));
    ASSERT_EQ(rows.size(), 1u);
    const _MarSt& row = rows[0];
    EXPECT_EQ(+row.year, 115);
    EXPECT_EQ(+row.day, 4);
    EXPECT_EQ(RowAt(row, 5), c.balance);
    const int pairs[][2] = {{19, 9}, {23, 13}, {15, 17}, {3, 21},  {7, 25},  {47, 29}, {39, 33}, {35, 37},
                            {43, 41}, {27, 45}, {11, 49}, {51, 53}, {55, 57}, {59, 65}, {63, 69}, {67, 73},
                            {71, 77}, {75, 81}};
    for (const auto& p : pairs) EXPECT_EQ(RowAt(row, p[1]), p[0] * 100) << p[1];
    EXPECT_EQ(RowAt(row, 61), 0);
    EXPECT_EQ(RowAt(row, 141), 50);
    EXPECT_EQ(RowAt(row, 145), 50 - 6300);
    EXPECT_EQ(RowAt16(row, 153), 777);
  }
}

TEST(HistoryReplyDecoding, StatRow99AndInstitutionalFields) {
  std::vector<uint8_t> r = ReplyRecord(99, 115, 3, 5);
  for (int offset = 3; offset <= 79; offset += 4) ReplyPut(r, offset, offset);
  ReplyPut16(r, 63, 11);
  ReplyPut16(r, 65, 12);
  ReplyPut16(r, 83, 13);
  ReplyPut16(r, 85, 14);
  r[87] = 15;
  std::vector<_MarSt> rows;
  ASSERT_TRUE(HistoryReplyDecoding::DecodeStatRows(r.data(), 99, 99, 0, -1, true, rows));
  ASSERT_EQ(rows.size(), 1u);
  const _MarSt& row = rows[0];
  const int pairs[][2] = {{3, 5},   {7, 9},   {11, 13}, {19, 29}, {27, 33}, {23, 37}, {31, 41}, {15, 45},
                          {35, 53}, {39, 65}, {43, 69}, {47, 73}, {51, 77}, {55, 81}, {59, 85}, {67, 93},
                          {71, 97}, {75, 101}, {79, 141}};
  for (const auto& p : pairs) EXPECT_EQ(RowAt(row, p[1]), p[0]) << p[1];
  for (int zero : {17, 21, 25, 49, 57, 61}) EXPECT_EQ(RowAt(row, zero), 0) << zero;
  EXPECT_EQ(RowAt(row, 145), 79 - 43);
  EXPECT_EQ(RowAt16(row, 89), 11);
  EXPECT_EQ(RowAt16(row, 91), 12);
  EXPECT_EQ(RowAt16(row, 149), 13);
  EXPECT_EQ(RowAt16(row, 151), 14);
  EXPECT_EQ(+row.rowFlag, 15);

  std::vector<uint8_t> legal = ReplyRecord(39, 115, 3, 6);
  for (int i = 0; i < 9; ++i) ReplyPut(legal, 3 + 4 * i, 1000 + i);
  ASSERT_TRUE(HistoryReplyDecoding::DecodeStatRows(legal.data(), 39, 39, 2, -1, false, rows));
  ASSERT_EQ(rows.size(), 1u);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(RowAt(rows[0], 105 + 4 * i), 1000 + i);
  EXPECT_EQ(RowAt(rows[0], 5), 0);
}

TEST(HistoryReplyDecoding, ShortOrUnknownStatisticsAreRefused) {
  std::vector<uint8_t> block(200, 7);
  std::vector<_MarSt> rows;
  struct SCase {
    int recordSize, subKind;
  } const cases[] = {{90, 1}, {98, 0}, {38, 2}, {20, 1}, {0, 0}, {99, 3}, {99, -1}};
  for (const SCase& c : cases)
    EXPECT_FALSE(HistoryReplyDecoding::DecodeStatRows(block.data(), 200, c.recordSize, c.subKind, -1, false, rows))
        << c.recordSize << "/" << c.subKind;
  // Longer records than the layout are read by the layout.
  ASSERT_TRUE(HistoryReplyDecoding::DecodeStatRows(block.data(), 200, 100, 0, 1, false, rows));
  EXPECT_EQ(rows.size(), 1u);
}

TEST(HistoryReplyDecoding, Dividends) {
  std::vector<_Divids> events;
  const uint8_t block[20] = {1, 0x44, 0x33, 0x22, 0x11, 5, 0, 0, 0, 2};
  HistoryReplyDecoding::DecodeDividends(block, 20, events);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(+events[0].date, 0x11223344);
  EXPECT_EQ(+events[0].value, 5);
  EXPECT_EQ(+events[1].kind, 2);
  HistoryReplyDecoding::DecodeDividends(nullptr, 0, events);
  EXPECT_TRUE(events.empty());
}

}  // namespace
