#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <memory>

#include "ElementArrayData.h"
#include "SnapshotData.h"
#include "TestRecords.h"
#include "TestSupport.h"
#include "services/VeskDataGroupHelper.h"

using namespace VeskDataGroup;
using namespace RecordTest;

namespace {

// The raw payloads below were packed with Python's struct module ('<' little-endian).
const char kCommonRawHex[] =
    "010000000200000042270000141a99be1c0000009600000000863ba10100000074270000ac260000424212000b0000000c0000000d0000"
    "000e0000000f000000100000001100000010270000120000008b82d98ffb08000013000000382700004c2700001400000015000000160000"
    "00170000002f1e0d00010000800500000000000000";
const char kTickRawHex[] =
    "010000000200000069000000640000006e0000005a0000009000000009080000000009000100008001000080640000000000000000000000"
    "0000000000000000000000000000000000000000000000000000000000000000000000000000000003000000ff0b00000501090063000000"
    "6500000069000000050000000700000000000000070000000000000000000000000000000700000000000000000000000000000002000000"
    "02000000";

std::vector<uint8_t> Gunzip(const uint8_t* data, size_t size) {
  z_stream z{};
  inflateInit2(&z, 15 + 32);
  std::vector<uint8_t> out(64 * 1024);
  z.next_in = const_cast<uint8_t*>(data);
  z.avail_in = static_cast<uInt>(size);
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const int rc = inflate(&z, Z_FINISH);
  out.resize(rc == Z_STREAM_END ? z.total_out : 0);
  inflateEnd(&z);
  return out;
}

void FillCommon(CCommonPriceVolumeData& r) {
  r.PriceStatus = 1; r.VolumeStatus = 2; r.TradePrice = 10050; r.TradeVolume = 123456789012; r.DiffPrice = 150;
  r.TickVolume = 7000000000; r.HighPrice = 10100; r.LowPrice = 9900; r.ChangeSign = 0x124242; r.AvgVolume = 11;
  r.OscillatePercent = 12; r.VolPercent = 13; r.InnerVolume = 14; r.OuterVolume = 15; r.NonConfirmVolume = 16;
  r.InnerOuterPercent = 17; r.AvgPrice = 10000; r.DiffPercent = 18; r.TradeValue = 9876543210123; r.Deals = 19;
  r.BidPrice = 10040; r.AskPrice = 10060; r.BidVolume = 20; r.AskVolume = 21; r.TurnOver = 22; r.BSType = 23;
  r.TradeTime = 0x0D1E2F; r.Pre_TradePrice = kNoPrice; r.Pre_TickVolume = 5;
}

void FillTicks(CCommonAskBidPriceVolumeData& r) {
  ASSERT_TRUE(r.ReserveElements(2));
  r.DummyDataFlag = 1; r.Size = 2; r.HighPrice = 105; r.LowPrice = 100; r.CeilingPrice = 110; r.FloorPrice = 90;
  r.Element[0] = CCommonAskBidPriceVolumeData::SElement(0x809, 0x090000, kNoPrice, kNoPrice, 100, 0, 0, 0, 0, 0, 0, 0, 3, ' ', 0);
  r.Element[1] = CCommonAskBidPriceVolumeData::SElement(0xBFF, 0x090105, 99, 101, 105, 5, 7, 7, 0, 7, 0, 2, 2, ' ', 0);
}

}  // namespace

TEST(RecordPersistence, SmallRecordIsStoredRawWithExactHeader) {
  CFuturesAnalyticValuationData record;
  record.TheoreticalPrice = 12345;
  record.SetTimeStamp(Stamp(1700000000, 250));
  CMemFile file;
  ASSERT_EQ(record.Save(&file), CBaseData::eSaveOK);
  const std::vector<uint8_t> expected = FromHex(
      "414c4c0004000000524157200400000000f1536500000000fa0020fe0000000039300000");
  EXPECT_EQ(Contents(file), expected);
}

TEST(RecordPersistence, CompressedBlockHoldsTheFieldsInTableOrder) {
  CCommonPriceVolumeData record;
  FillCommon(record);
  record.SetTimeStamp(Stamp(1700000001, 7));
  CMemFile file;
  ASSERT_EQ(record.Save(&file), CBaseData::eSaveOK);
  const std::vector<uint8_t> block = Contents(file);
  ASSERT_GE(block.size(), 32u);
  EXPECT_EQ(U32(block, 0), 0x004C4C41u);
  EXPECT_EQ(U32(block, 8), 0x20205A47u);  // "GZ  ": 132 bytes compress below their size
  EXPECT_EQ(U32(block, 12), 132u);
  ASSERT_EQ(U32(block, 4), block.size() - 32);
  EXPECT_EQ(block[32], 0x1F);
  EXPECT_EQ(block[33], 0x8B);
  EXPECT_EQ(Gunzip(block.data() + 32, block.size() - 32), FromHex(kCommonRawHex));

  file.SeekToBegin();
  CCommonPriceVolumeData loaded;
  ASSERT_EQ(loaded.Load(&file), CBaseData::eLoadOK);
  EXPECT_EQ(file.GetPosition(), block.size());
  EXPECT_EQ(loaded.TradeVolume, 123456789012);
  EXPECT_EQ(loaded.TradeValue, 9876543210123);
  EXPECT_EQ(loaded.Pre_TradePrice, kNoPrice);
  EXPECT_EQ(loaded.TradeTime, 0x0D1E2F);
  EXPECT_EQ(loaded.GetTimeStamp().time, 1700000001);
  EXPECT_EQ(loaded.GetTimeStamp().millitm, 7);
  EXPECT_EQ(loaded.GetTimeStamp().timezone, -480);
}

TEST(RecordPersistence, TickBlockPayloadAndRoundTrip) {
  CCommonAskBidPriceVolumeData record;
  FillTicks(record);
  record.SetTimeStamp(Stamp(1700000002, 1));
  CMemFile file;
  ASSERT_EQ(record.Save(&file), CBaseData::eSaveOK);
  const std::vector<uint8_t> block = Contents(file);
  EXPECT_EQ(U32(block, 12), 172u);
  const std::vector<uint8_t> raw = U32(block, 8) == 0x20574152u
                                       ? std::vector<uint8_t>(block.begin() + 32, block.end())
                                       : Gunzip(block.data() + 32, block.size() - 32);
  EXPECT_EQ(raw, FromHex(kTickRawHex));

  file.SeekToBegin();
  CCommonAskBidPriceVolumeData loaded;
  ASSERT_EQ(loaded.Load(&file), CBaseData::eLoadOK);
  ASSERT_EQ(loaded.Size, 2);
  EXPECT_EQ(loaded.DummyDataFlag, 1);
  EXPECT_EQ(loaded.Element[1].TradeVolume, 7);
  EXPECT_EQ(loaded.Element[1].ElementMask, 0xBFFu);
  EXPECT_EQ(loaded.Element[0].PriceStatus, 3);
}

namespace {

// The block's payload, stored raw or compressed.
std::vector<uint8_t> PayloadOf(const std::vector<uint8_t>& block) {
  if (block.size() < 32) return {};
  return U32(block, 8) == 0x20574152u ? std::vector<uint8_t>(block.begin() + 32, block.end())
                                      : Gunzip(block.data() + 32, block.size() - 32);
}

std::vector<uint8_t> Words(std::initializer_list<int32_t> words) {
  std::vector<uint8_t> bytes;
  for (int32_t w : words)
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(w) >> shift));
  return bytes;
}

}  // namespace

// The two market entries store each side's orders before its volumes, whatever their column order;
// the totals' message flag is announced but not stored.
TEST(RecordPersistence, MarketEntriesStoreOrdersBeforeVolumes) {
  CMarketEntrustCommonData totals;
  totals.Time = 0x090102; totals.BidVolume = 11; totals.BidOrders = 12; totals.AskVolume = 13; totals.AskOrders = 14;
  totals.TickVolume = 15; totals.TradeOrders = 16; totals.Index = 17; totals.TradeValue = 18; totals.TradeVolume = 19;
  totals.MessageFlag = 3;
  CMarketBidAskCommonData book;
  book.BidVolume = 21; book.BidOrders = 22; book.AskVolume = 23; book.AskOrders = 24; book.TickVolume = 25;
  book.TradeOrders = 26; book.PredictValue = 27;
  totals.SetTimeStamp(Stamp(1700000003, 5));
  book.SetTimeStamp(Stamp(1700000004, 6));

  CMemFile file;
  ASSERT_EQ(totals.Save(&file), CBaseData::eSaveOK);
  const size_t totalsEnd = static_cast<size_t>(file.GetLength());
  ASSERT_EQ(book.Save(&file), CBaseData::eSaveOK);
  const std::vector<uint8_t> blocks = Contents(file);
  ASSERT_GT(blocks.size(), totalsEnd);
  EXPECT_EQ(PayloadOf({blocks.begin(), blocks.begin() + totalsEnd}),
            Words({0x090102, 12, 14, 11, 13, 15, 16, 17, 18, 19}));
  EXPECT_EQ(PayloadOf({blocks.begin() + totalsEnd, blocks.end()}), Words({22, 24, 21, 23, 25, 26, 27}));

  file.SeekToBegin();
  CMarketEntrustCommonData loadedTotals;
  CMarketBidAskCommonData loadedBook;
  ASSERT_EQ(loadedTotals.Load(&file), CBaseData::eLoadOK);
  ASSERT_EQ(loadedBook.Load(&file), CBaseData::eLoadOK);
  EXPECT_EQ(loadedTotals.BidVolume, 11);
  EXPECT_EQ(loadedTotals.BidOrders, 12);
  EXPECT_EQ(loadedTotals.AskOrders, 14);
  EXPECT_EQ(loadedTotals.TradeVolume, 19);
  EXPECT_EQ(loadedTotals.MessageFlag, 0);
  EXPECT_EQ(loadedBook.BidVolume, 21);
  EXPECT_EQ(loadedBook.BidOrders, 22);
  EXPECT_EQ(loadedBook.AskVolume, 23);
  EXPECT_EQ(loadedBook.PredictValue, 27);
}

// The other element arrays store their head words, the element bytes and each element's mask and
// keyed columns in column order; the minute history's estimate and the totals' flag are not stored.
TEST(RecordPersistence, ElementArraysStoreHeadThenElementsInColumnOrder) {
  CMarketPriceVolumeHistoryData minutes;
  ASSERT_TRUE(minutes.ReserveElements(1));
  minutes.DummyDataFlag = 1; minutes.Size = 1; minutes.HighPrice = 105; minutes.LowPrice = 95;
  minutes.PredictValue = 77;
  minutes.Element[0] = CMarketPriceVolumeHistoryData::SElement(0x7FFF, 0x090100, 1000, 3, 0x100000002, 4, 5, 6, 7, 8,
                                                               9, 10, 11, 12, 13, 14);
  CSectorForeIndicatorHistoryData sector;
  ASSERT_TRUE(sector.ReserveElements(1));
  sector.Size = 1; sector.HighDiffForeIndicator = 5; sector.LowDiffForeIndicator = -5;
  sector.HighForeIndicatorValue = 9;
  sector.Element[0] = CSectorForeIndicatorHistoryData::SElement(0x7, 0x090200, 3, 4);
  CMarketPriceStatusCountHistoryData counts;
  ASSERT_TRUE(counts.ReserveElements(1));
  counts.DummyDataFlag = 1; counts.Size = 1;
  counts.Element[0] = CMarketPriceStatusCountHistoryData::SElement(0x7F, 0x090300, 1, 2, 3, 4, 5, 6);
  CMarketEntrustFullData totals;
  ASSERT_TRUE(totals.ReserveElements(1));
  totals.DummyDataFlag = 1; totals.Size = 1;
  totals.Element[0] = CMarketEntrustFullData::SElement(0x3FF, 0x090400, 1, 2, 3, 4, 5, 6, 7, 8, 9, 3);

  struct {
    const char* name;
    CBaseData* record;
    std::vector<uint8_t> payload;
  } cases[] = {
      {"minutes", &minutes, Words({1, 1, 105, 95, 68, 0x7FFF, 0x090100, 1000, 3, 2, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12,
                                   13, 14})},
      {"sector", &sector, Words({1, 5, -5, 9, 16, 0x7, 0x090200, 3, 4})},
      {"counts", &counts, Words({1, 1, 32, 0x7F, 0x090300, 1, 2, 3, 4, 5, 6})},
      {"totals", &totals, Words({1, 1, 44, 0x3FF, 0x090400, 1, 2, 3, 4, 5, 6, 7, 8, 9})},
  };
  for (const auto& c : cases) {
    c.record->SetTimeStamp(Stamp(1700000005, 1));
    CMemFile file;
    ASSERT_EQ(c.record->Save(&file), CBaseData::eSaveOK) << c.name;
    EXPECT_EQ(PayloadOf(Contents(file)), c.payload) << c.name;
  }
}

// Save then Load into a fresh record of the same class gives the same block again, for every
// class; the fields are made different from their defaults first.
TEST(RecordPersistence, EveryClassRoundTrips) {
  for (int group = 0; group < eDataGroupCount; ++group) {
    SCOPED_TRACE(group);
    CBaseData* source = CreateDataGroupRecord(static_cast<EDataGroupType>(group));
    ASSERT_NE(source, nullptr);
    // Fill the stored part of the object with a pattern through a block of our own making.
    if (auto* ticks = dynamic_cast<CCommonAskBidPriceVolumeData*>(source)) FillTicks(*ticks);
    if (auto* status = dynamic_cast<CMarketPriceStatusCountHistoryData*>(source)) {
      ASSERT_TRUE(status->ReserveElements(3));
      status->Size = 3;
      status->DummyDataFlag = 1;
      status->Element[2].RisesCount = 42;
    }
    if (auto* full = dynamic_cast<CMarketEntrustFullData*>(source)) {
      ASSERT_TRUE(full->ReserveElements(1));
      full->Size = 1;
      full->DummyDataFlag = 1;
      full->Element[0].TradeValue = 77;
    }
    if (auto* common = dynamic_cast<CCommonPriceVolumeData*>(source)) FillCommon(*common);
    source->SetTimeStamp(Stamp(1700000100 + group, static_cast<uint16_t>(group)));
    CMemFile file;
    ASSERT_EQ(source->Save(&file), CBaseData::eSaveOK);
    const std::vector<uint8_t> first = Contents(file);

    CBaseData* target = CreateDataGroupRecord(static_cast<EDataGroupType>(group));
    file.SeekToBegin();
    ASSERT_EQ(target->Load(&file), CBaseData::eLoadOK);
    EXPECT_EQ(target->GetTimeStamp().time, 1700000100 + group);
    CMemFile again;
    ASSERT_EQ(target->Save(&again), CBaseData::eSaveOK);
    EXPECT_EQ(Contents(again), first);
    if (auto* status = dynamic_cast<CMarketPriceStatusCountHistoryData*>(target)) {
      EXPECT_EQ(status->Size, 3);
      EXPECT_EQ(status->DummyDataFlag, 1);
      EXPECT_EQ(status->Element[2].RisesCount, 42);
    }
    CVeskDataGroupHelper::Instance().ReleaseData(source);
    CVeskDataGroupHelper::Instance().ReleaseData(target);
  }
}

TEST(RecordPersistence, TwoBlocksReadBackInOrder) {
  CMarketPriceStatusCount a, b;
  a.RisesCount = 5;
  b.RisesCount = 9;
  a.SetTimeStamp(Stamp(1, 0));
  b.SetTimeStamp(Stamp(2, 0));
  CMemFile file;
  ASSERT_EQ(a.Save(&file), CBaseData::eSaveOK);
  ASSERT_EQ(b.Save(&file), CBaseData::eSaveOK);
  file.SeekToBegin();
  CMarketPriceStatusCount x, y;
  EXPECT_EQ(ParseDataTag(&file), CBaseData::eDataTag);
  EXPECT_EQ(file.GetPosition(), 0u);
  ASSERT_EQ(x.Load(&file), CBaseData::eLoadOK);
  ASSERT_EQ(y.Load(&file), CBaseData::eLoadOK);
  EXPECT_EQ(x.RisesCount, 5);
  EXPECT_EQ(y.RisesCount, 9);
  EXPECT_EQ(file.GetPosition(), file.GetLength());
}

TEST(RecordPersistence, NothingToSaveAndNoFile) {
  CCommonPriceVolumeData fresh;
  CMemFile file;
  EXPECT_EQ(fresh.Save(&file), CBaseData::eSaveNothing);
  EXPECT_EQ(file.GetLength(), 0u);
  EXPECT_EQ(fresh.Save(nullptr), CBaseData::eSaveNoFile);
  EXPECT_EQ(fresh.Load(nullptr), CBaseData::eLoadNoFile);
  EXPECT_EQ(ParseDataTag(nullptr), CBaseData::eNoTag);
}

TEST(RecordPersistence, LoadGrowsTheArrayToWholeSteps) {
  CCommonAskBidPriceVolumeData source;
  ASSERT_TRUE(source.ReserveElements(40));
  source.Size = 40;
  for (int i = 0; i < 40; ++i) source.Element[i] = CCommonAskBidPriceVolumeData::SElement();
  source.SetTimeStamp(Stamp(5, 5));
  CMemFile file;
  ASSERT_EQ(source.Save(&file), CBaseData::eSaveOK);
  file.SeekToBegin();
  CCommonAskBidPriceVolumeData target;
  ASSERT_EQ(target.Load(&file), CBaseData::eLoadOK);
  EXPECT_EQ(target.Size, 40);
  EXPECT_EQ(target.GetCapacity(), 64);
}

// Blocks that do not add up are refused and leave the file where the block began.
class RefusedBlocks : public ::testing::Test {
 protected:
  // A RAW tick block with the head words given and `elementBytes` bytes of elements.
  static std::vector<uint8_t> TickBlock(int32_t size, int32_t elementBytesWord, size_t elementBytes,
                                        int32_t rawLengthDelta = 0) {
    std::vector<uint8_t> payload;
    auto put = [&](int32_t v) {
      for (int i = 0; i < 4; ++i) payload.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    };
    for (int32_t v : {1, size, 0, 0, 0, 0, elementBytesWord}) put(v);
    payload.resize(payload.size() + elementBytes, 0);
    std::vector<uint8_t> block = FromHex("414c4c00");
    auto putTo = [&](int32_t v) {
      for (int i = 0; i < 4; ++i) block.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    };
    putTo(static_cast<int32_t>(payload.size()));
    putTo(0x20574152);
    putTo(static_cast<int32_t>(payload.size()) + rawLengthDelta);
    for (int i = 0; i < 16; ++i) block.push_back(i == 0 ? 9 : 0);
    block.insert(block.end(), payload.begin(), payload.end());
    return block;
  }
  CBaseData::ELoadResult LoadFrom(const std::vector<uint8_t>& bytes, ULONGLONG* position) {
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    const CBaseData::ELoadResult result = record.Load(&file);
    *position = file.GetPosition();
    return result;
  }
  CCommonAskBidPriceVolumeData record;
};

TEST_F(RefusedBlocks, WellFormedBlockLoads) {
  ULONGLONG position = 0;
  EXPECT_EQ(LoadFrom(TickBlock(2, 144, 144), &position), CBaseData::eLoadOK);
  EXPECT_EQ(record.Size, 2);
}

TEST_F(RefusedBlocks, BadBlocksChangeNothing) {
  struct SCase {
    const char* what;
    std::vector<uint8_t> bytes;
    CBaseData::ELoadResult expected;
  };
  std::vector<uint8_t> truncated = TickBlock(2, 144, 144);
  truncated.resize(truncated.size() - 1);
  std::vector<uint8_t> shortHeader = TickBlock(0, 0, 0);
  shortHeader.resize(20);
  std::vector<uint8_t> badTag = TickBlock(0, 0, 0);
  badTag[0] = 'B';
  std::vector<uint8_t> badMethod = TickBlock(0, 0, 0);
  badMethod[8] = 'Q';
  std::vector<uint8_t> negativeStored = TickBlock(0, 0, 0);
  negativeStored[7] = 0x80;
  const SCase cases[] = {
      {"file ends inside the payload", truncated, CBaseData::eLoadNoFile},
      {"header cut short", shortHeader, CBaseData::eLoadDamaged},
      {"not a block tag", badTag, CBaseData::eLoadDamaged},
      {"unknown method", badMethod, CBaseData::eLoadDamaged},
      {"negative stored length", negativeStored, CBaseData::eLoadDamaged},
      {"raw length differs from the payload", TickBlock(2, 144, 144, 4), CBaseData::eLoadDamaged},
      {"Size beyond the payload", TickBlock(3, 216, 144), CBaseData::eLoadDamaged},
      {"element bytes disagree with Size", TickBlock(2, 140, 144), CBaseData::eLoadDamaged},
      {"negative Size", TickBlock(-1, -72, 0), CBaseData::eLoadDamaged},
      {"huge Size", TickBlock(0x7FFFFFFF, 0x7FFFFFB8, 0), CBaseData::eLoadDamaged},
      {"an empty list", TickBlock(0, 0, 0), CBaseData::eLoadOK},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    ULONGLONG position = 99;
    EXPECT_EQ(LoadFrom(c.bytes, &position), c.expected);
    if (c.expected != CBaseData::eLoadOK) {
      EXPECT_EQ(position, 0u);
      EXPECT_EQ(record.Size, 0);
      EXPECT_EQ(record.GetTimeStamp().time, 0);
    }
  }
}

// A GZ block whose header states a small raw length but whose stream inflates to far more.
std::vector<uint8_t> GzBlock(int32_t statedRawLength, size_t inflatedBytes) {
  const std::vector<uint8_t> zeros(inflatedBytes, 0);
  uLongf packedSize = compressBound(static_cast<uLong>(zeros.size())) + 32;
  std::vector<uint8_t> packed(packedSize);
  z_stream z{};
  deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
  z.next_in = const_cast<uint8_t*>(zeros.data());
  z.avail_in = static_cast<uInt>(zeros.size());
  z.next_out = packed.data();
  z.avail_out = static_cast<uInt>(packed.size());
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  packed.resize(z.total_out);
  deflateEnd(&z);
  std::vector<uint8_t> block = FromHex("414c4c00");
  auto put = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) block.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  put(static_cast<uint32_t>(packed.size()));
  put(0x20205A47);  // "GZ  "
  put(static_cast<uint32_t>(statedRawLength));
  for (int i = 0; i < 16; ++i) block.push_back(i == 0 ? 9 : 0);
  block.insert(block.end(), packed.begin(), packed.end());
  return block;
}

TEST_F(RefusedBlocks, GzBlockInflatesNoMoreThanItsStatedLength) {
  // 64 MiB of zeros in about 64 KiB, under a header that says 64 bytes.
  const std::vector<uint8_t> bomb = GzBlock(64, 64u << 20);
  ASSERT_LT(bomb.size(), 100u * 1024);
  ULONGLONG position = 99;
  CBaseData::ELoadResult result = CBaseData::eLoadOK;
  const long grewKiB = VeskTest::PeakMemoryGrowthKiB([&] { result = LoadFrom(bomb, &position); });
  EXPECT_EQ(result, CBaseData::eLoadDamaged);
  EXPECT_EQ(position, 0u);
  if (grewKiB >= 0) { EXPECT_LT(grewKiB, 16 * 1024); }  // inflating it all took over 64 MiB

  // A stated length no stream of the stored size can reach is refused as it stands.
  ULONGLONG implausible = 99;
  EXPECT_EQ(LoadFrom(GzBlock(0x7FFFFFF0, 1000), &implausible), CBaseData::eLoadDamaged);
  EXPECT_EQ(implausible, 0u);
  // A stated length that is one byte short of the stream is too little as well.
  EXPECT_EQ(LoadFrom(GzBlock(999, 1000), &position), CBaseData::eLoadDamaged);
}

TEST_F(RefusedBlocks, ShortTickHeadIsRefused) {
  // A consistent RAW block whose payload stops after Size: the summary words are missing.
  std::vector<uint8_t> block = TickBlock(0, 0, 0);
  const size_t payload = 8;
  block.resize(32 + payload);
  block[4] = block[12] = static_cast<uint8_t>(payload);
  ULONGLONG position = 99;
  EXPECT_EQ(LoadFrom(block, &position), CBaseData::eLoadDamaged);
  EXPECT_EQ(position, 0u);
}
