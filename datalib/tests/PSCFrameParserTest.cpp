#include <gtest/gtest.h>

#include <cstring>

#include "PSC/PSCHeapMemFile.h"
#include "platform/Heap.h"
#include "CVeskDataSetting.h"
#include "PSC/PSCFrameCutter.h"
#include "TestSupport.h"
#include "PSC/PSCFrameFormat.h"
#include "PSCFrameTestSupport.h"
#include "platform/File.h"

namespace {

using PSCTest::Bytes;
using PSCTest::CRecordingQueue;

Bytes TwoFrameStream(Bytes* gzPayload) {
  *gzPayload = PSCTest::Deflate(PSCTest::Text("board quote payload"), 31);
  return PSCTest::Concat({Bytes{0xFF, 0x01, 0x09, 0x1E, 0x00}, PSCTest::Seven(42, 2, 'G', *gzPayload)});
}

TEST(PSCFrameParser, ServerTimeThenGzipBoardFrameAreCutInOrder) {
  Bytes gz;
  const Bytes stream = TwoFrameStream(&gz);
  CRecordingQueue queue;
  PSC::CPSCFrameCutter cutter(&queue);
  bool error = false;
  EXPECT_EQ(cutter.ParseFrame(stream.data(), stream.size(), &error), 5u);
  EXPECT_EQ(cutter.ParseFrame(stream.data() + 5, stream.size() - 5, &error), 7 + gz.size());
  ASSERT_EQ(queue.frames.size(), 2u);
  EXPECT_EQ(queue.frames[0].channel, 255);
  EXPECT_EQ(queue.frames[0].type, 1);
  EXPECT_EQ(queue.frames[0].tag, "RAW ");
  EXPECT_EQ(queue.frames[0].payload, (Bytes{0x09, 0x1E, 0x00}));
  EXPECT_EQ(queue.frames[1].tag, "GZ  ");
  EXPECT_EQ(queue.frames[1].payload, gz);
  EXPECT_EQ(queue.frames[1].rawLength, gz.size());
}

TEST(PSCFrameParser, OneByteShortYieldsOnlyTheFirstFrameAndTheLastByteCompletesIt) {
  Bytes gz;
  const Bytes stream = TwoFrameStream(&gz);
  CRecordingQueue queue;
  PSC::CPSCFrameCutter cutter(&queue);
  cutter.Feed(stream.data(), stream.size() - 1);
  ASSERT_EQ(queue.frames.size(), 1u);
  EXPECT_EQ(cutter.GetHeld(), 7 + gz.size() - 1);
  cutter.Feed(stream.data() + stream.size() - 1, 1);
  ASSERT_EQ(queue.frames.size(), 2u);
  EXPECT_EQ(queue.frames[1].payload, gz);
  EXPECT_EQ(cutter.GetHeld(), 0u);
}

TEST(PSCFrameParser, SplittingAtEveryOffsetGivesTheSameFrames) {
  Bytes gz;
  const Bytes stream = TwoFrameStream(&gz);
  for (size_t cut = 0; cut <= stream.size(); ++cut) {
    CRecordingQueue queue;
    PSC::CPSCFrameCutter cutter(&queue);
    cutter.Feed(stream.data(), cut);
    cutter.Feed(stream.data() + cut, stream.size() - cut);
    ASSERT_EQ(queue.frames.size(), 2u) << "cut at " << cut;
    EXPECT_EQ(queue.frames[0].channel, 255);
    EXPECT_EQ(queue.frames[1].payload, gz) << "cut at " << cut;
  }
}

struct SFormCase {
  const char* name;
  Bytes frame;
  size_t length;
  const char* tag;
};

TEST(PSCFrameParser, HeaderFormFollowsThePair) {
  const Bytes payload6{1, 2, 3, 4, 5, 6};
  Bytes c37(14, 0);
  c37[0] = 37;
  c37[1] = 1;
  Bytes c37three(17, 0);  // byte 10 counts three more bytes
  c37three[0] = 37;
  c37three[1] = 1;
  c37three[10] = 3;
  Bytes c31{31, 0, 7};  // int32 at offset 3 counts the bytes after the first five
  PSCTest::PutLe32(c31, 4);
  c31.insert(c31.end(), 4, 0x55);
  Bytes c311{31, 1, 7};
  PSCTest::PutLe32(c311, 0);
  const SFormCase cases[] = {
      {"(28,1) seven", PSCTest::Seven(28, 1, 'G', payload6), 13, "GZ  "},
      {"(28,0) fourteen", PSCTest::Fourteen(28, 0, "Z15 ", payload6, 40), 20, "Z15 "},
      {"(37,1) byte 10 zero", c37, 14, "RAW "},
      {"(255,2) prefix", PSCTest::Prefix(255, 2, payload6), 8, "RAW "},
      {"(40,99) channel rule", PSCTest::Seven(40, 99, 'X', payload6), 13, "X   "},
      {"(39,1) fourteen", PSCTest::Fourteen(39, 1, "GZC ", payload6), 20, "GZC "},
      {"(255,3) fourteen", PSCTest::Fourteen(255, 3, "RAW ", payload6), 20, "RAW "},
      {"(230,1) fourteen", PSCTest::Fourteen(230, 1, "RAW ", payload6), 20, "RAW "},
      {"(254,0) fourteen", PSCTest::Fourteen(254, 0, "RAW ", payload6), 20, "RAW "},
      {"tag N", PSCTest::Seven(46, 1, 'N', payload6), 13, "RAW "},
      {"tag other", PSCTest::Seven(46, 1, 'q', payload6), 13, "RAW "},
      {"(1,17) count 0", Bytes{1, 17, 0}, 3, "RAW "},
      {"(1,17) count 2", Bytes{1, 17, 2, 8, 9}, 5, "RAW "},
      {"(1,18)", PSCTest::Prefix(1, 18, Bytes(73, 4)), 75, "RAW "},
      {"(37,1) byte 10 three", c37three, 17, "RAW "},
      {"(31,0) four more", c31, 11, "RAW "},
      {"(31,1) none more", c311, 7, "RAW "},
      {"(34,0)", PSCTest::Prefix(34, 0, Bytes(9, 2)), 11, "RAW "},
      {"(255,0)", PSCTest::Prefix(255, 0, {5}), 3, "RAW "},
      {"(255,1)", PSCTest::Prefix(255, 1, {9, 0, 0}), 5, "RAW "},
      {"(255,4)", PSCTest::Prefix(255, 4, {1, 2, 3, 4}), 6, "RAW "},
      {"(34,1)", PSCTest::Prefix(34, 1, Bytes(7, 9)), 9, "RAW "},
  };
  for (const SFormCase& c : cases) {
    CRecordingQueue queue;
    PSC::CPSCFrameCutter cutter(&queue);
    Bytes withTail = c.frame;
    withTail.push_back(0xEE);  // the next frame's first byte must stay unconsumed
    bool error = false;
    EXPECT_EQ(cutter.ParseFrame(withTail.data(), withTail.size(), &error), c.length) << c.name;
    ASSERT_EQ(queue.frames.size(), 1u) << c.name;
    EXPECT_EQ(queue.frames[0].tag, c.tag) << c.name;
    EXPECT_FALSE(error);
    // One byte short is incomplete.
    EXPECT_EQ(cutter.ParseFrame(c.frame.data(), c.length - 1, &error), 0u) << c.name;
  }
}

TEST(PSCFrameParser, EmptyPayloadIsQueuedWithoutPayload) {
  CRecordingQueue queue;
  PSC::CPSCFrameCutter cutter(&queue);
  const Bytes frame = PSCTest::Seven(42, 1, 'G', {});
  cutter.Feed(frame.data(), frame.size());
  ASSERT_EQ(queue.frames.size(), 1u);
  EXPECT_FALSE(queue.frames[0].hasPayload);
  EXPECT_EQ(queue.frames[0].length, 0u);
}

TEST(PSCFrameParser, RefusedFrameStillCountsAsConsumed) {
  CRecordingQueue queue;
  queue.accept = 0;
  PSC::CPSCFrameCutter cutter(&queue);
  const Bytes stream = PSCTest::Concat({PSCTest::Prefix(255, 1, {9, 0, 0}), PSCTest::Prefix(255, 4, {1, 2, 3, 4})});
  cutter.Feed(stream.data(), stream.size());
  EXPECT_EQ(queue.frames.size(), 2u);
  EXPECT_EQ(cutter.GetHeld(), 0u);
}

TEST(PSCFrameParser, SkipSwitchDropsCompleteFramesAndKeepsTheRest) {
  CRecordingQueue queue;
  PSC::CPSCFrameCutter cutter(&queue);
  cutter.SetSkip(TRUE);
  const Bytes frame = PSCTest::Seven(46, 1, 'N', Bytes(10, 1));
  const Bytes stream = PSCTest::Concat({frame, frame});
  cutter.Feed(stream.data(), stream.size() - 3);
  EXPECT_TRUE(queue.frames.empty());
  EXPECT_EQ(cutter.GetHeld(), frame.size() - 3);
  cutter.SetSkip(FALSE);
  cutter.Feed(stream.data() + stream.size() - 3, 3);
  EXPECT_EQ(queue.frames.size(), 1u);
}

// Protocol errors: nothing is queued, the buffer never grows past the bound.
TEST(PSCFrameParser, LengthsBeyondTheBoundOrNegativeBreakTheProtocol) {
  struct SCase {
    const char* name;
    Bytes head;
  };
  Bytes seven{46, 1, 'G'};
  PSCTest::PutLe32(seven, 4096 + 1);
  Bytes fourteen{28, 0, 'R', 'A', 'W', ' '};
  PSCTest::PutLe32(fourteen, 0xFFFFFFF8u);  // header plus length would wrap in 32 bits
  PSCTest::PutLe32(fourteen, 0);
  Bytes negative{31, 0, 0};
  PSCTest::PutLe32(negative, 0xFFFFFFFEu);
  Bytes negative311{31, 1, 0};
  PSCTest::PutLe32(negative311, 0x80000000u);
  const SCase cases[] = {{"seven beyond bound", seven},
                         {"fourteen wraps", fourteen},
                         {"(31,0) negative", negative},
                         {"(31,1) negative", negative311}};
  for (const SCase& c : cases) {
    CRecordingQueue queue;
    PSC::CPSCFrameCutter cutter(&queue, 4096);
    const Bytes good = PSCTest::Prefix(255, 1, {9, 30, 0});
    const Bytes stream = PSCTest::Concat({good, c.head, Bytes(64, 0)});
    cutter.Feed(stream.data(), stream.size());
    EXPECT_TRUE(cutter.HasProtocolError()) << c.name;
    EXPECT_EQ(queue.frames.size(), 1u) << c.name;
    EXPECT_LE(cutter.GetCapacity(), PSC::CPSCFrameCutter::kGrowStep) << c.name;
    // After the error nothing more is cut until the owner resets for a new connection.
    cutter.Feed(good.data(), good.size());
    EXPECT_EQ(queue.frames.size(), 1u) << c.name;
    cutter.Reset();
    cutter.Feed(good.data(), good.size());
    EXPECT_EQ(queue.frames.size(), 2u) << c.name;
  }
}

TEST(PSCFrameParser, FrameLargerThanTheBufferGrowsItInStepsAndIsQueuedOnce) {
  CRecordingQueue queue;
  const size_t heapBlocks = Platform::HeapLiveBlockCount(PSC::GetPrivateHeap());
  PSC::CPSCFrameCutter cutter(&queue);
  // The receive buffer is one block of the quote client's private heap, however far it grows.
  EXPECT_EQ(Platform::HeapLiveBlockCount(PSC::GetPrivateHeap()), heapBlocks + 1);
  Bytes payload(5u * 1024 * 1024 + 17);
  for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<uint8_t>(i * 7);
  const Bytes frame = PSCTest::Fourteen(28, 0, "RAW ", payload, static_cast<uint32_t>(payload.size()));
  // The next frame's first bytes come with the end of the large one.
  const Bytes next = PSCTest::Fourteen(28, 0, "RAW ", Bytes(100, 9), 100);
  const Bytes stream = PSCTest::Concat({frame, next});
  const size_t cut = frame.size() + 20;
  DWORD grown = 0;
  for (size_t at = 0; at < cut; at += 65536) {
    cutter.Feed(stream.data() + at, std::min<size_t>(65536, cut - at));
    if (queue.frames.empty()) {
      EXPECT_EQ(cutter.GetCapacity() % PSC::CPSCFrameCutter::kGrowStep, 0u);
      EXPECT_GE(cutter.GetCapacity(), cutter.GetHeld());
      grown = std::max(grown, cutter.GetCapacity());
    }
  }
  ASSERT_EQ(queue.frames.size(), 1u);
  EXPECT_EQ(queue.frames[0].payload, payload);
  EXPECT_GE(grown, frame.size() - 65536) << "grown while the frame came in";
  // Once the large frame is cut the buffer is back to its usual size, holding the next one's start.
  EXPECT_EQ(cutter.GetCapacity(), PSC::CPSCFrameCutter::kGrowStep);
  EXPECT_EQ(cutter.GetHeld(), 20u);
  EXPECT_EQ(Platform::HeapLiveBlockCount(PSC::GetPrivateHeap()), heapBlocks + 1);
  cutter.Feed(stream.data() + cut, stream.size() - cut);
  ASSERT_EQ(queue.frames.size(), 2u);
  EXPECT_EQ(queue.frames[1].payload, Bytes(100, 9));
}

// A read that fills the whole free space reads again; a short one ends the loop.
TEST(PSCFrameParser, ReadLoopGoesOnWhileReadsFillTheFreeSpace) {
  CRecordingQueue queue;
  PSC::CPSCFrameCutter cutter(&queue);
  struct SSource {
    std::vector<int> sizes;  // bytes each read gives (-1: the whole free space)
    std::vector<int> asked;
  } source;
  source.sizes = {-1, 100};
  const int reads = cutter.ReadAndCut(
      [](void* context, BYTE* buffer, int room) -> int {
        auto* s = static_cast<SSource*>(context);
        s->asked.push_back(room);
        if (s->asked.size() > s->sizes.size()) return -1;
        const int n = s->sizes[s->asked.size() - 1] < 0 ? room : s->sizes[s->asked.size() - 1];
        // Whole frames of (255,1), 5 bytes each; the rest zero bytes of channel 0 (14-byte form).
        for (int i = 0; i < n; ++i) buffer[i] = 0;
        return n;
      },
      &source);
  (void)reads;
  ASSERT_EQ(source.asked.size(), 2u);
  EXPECT_EQ(source.asked[0], static_cast<int>(PSC::CPSCFrameCutter::kGrowStep));
}

TEST(PSCFrameFormat, DecompressByTagAndPackedNumbers) {
  const Bytes original = PSCTest::Text("the same bytes after every tag");
  struct SCase {
    DWORD tag;
    Bytes payload;
  } cases[] = {{PSC::kTagRaw, original},
               {PSC::kTagX, original},
               {PSC::kTagGz, PSCTest::Deflate(original, 31)},
               {PSC::kTagGz, PSCTest::Deflate(original, 15)},
               {PSC::kTagZ15, PSCTest::Deflate(original, 15)},
               {PSC::kTagGzc, PSCTest::Deflate(original, -15)}};
  for (SCase& c : cases) {
    CMemFile in(c.payload.data(), static_cast<UINT>(c.payload.size()));
    CMemFile out(64);
    ASSERT_EQ(PSC::DecompressByTag(c.tag, &in, &out, 1 << 20), 1);
    ASSERT_EQ(out.GetLength(), original.size());
    EXPECT_EQ(std::memcmp(out.GetBufferPtrForRead(), original.data(), original.size()), 0);
  }
  Bytes raw = original;
  CMemFile in(raw.data(), static_cast<UINT>(raw.size()));
  CMemFile out(64);
  EXPECT_EQ(PSC::DecompressByTag(0x5A5A5A5A, &in, &out, 1 << 20), 0);
  // An inflated size past the bound fails.
  Bytes big(100000, 'a');
  Bytes gz = PSCTest::Deflate(big, 31);
  CMemFile gin(gz.data(), static_cast<UINT>(gz.size()));
  CMemFile gout(64);
  EXPECT_EQ(PSC::DecompressByTag(PSC::kTagGz, &gin, &gout, 50000), 0);

  LONG packed = 7;
  EXPECT_EQ(PSC::DateNumberToPackedDate(20240230, &packed), 1);
  EXPECT_EQ(packed, 2024 << 16 | 2 << 8 | 30);
  EXPECT_EQ(PSC::DateNumberToPackedDate(20241301, &packed), 0);
  EXPECT_EQ(PSC::TimeNumberToPackedTime(240000, &packed), 0);
  EXPECT_EQ(PSC::TimeNumberToPackedTime(93015, &packed), 1);
  EXPECT_EQ(packed, 9 << 16 | 30 << 8 | 15);
}

}  // namespace

namespace {

class PSCFrameBoundSetting : public VeskTest::TempDirTest {};

TEST_F(PSCFrameBoundSetting, TheBoundIsADataSettingWithA64MiBDefault) {
  const std::string path = PathIn("VeskDataSetting.ini");
  struct SCase {
    const char* text;
    DWORD bound;
  } cases[] = {{"[Normal]\n", 64u << 20}, {"[Normal]\nPushFrameMaxBytes=4096\n", 4096}, {"[Normal]\nPushFrameMaxBytes=0\n", 64u << 20}};
  for (const SCase& c : cases) {
    VeskTest::WriteFile(path, c.text);
    CVeskDataSetting setting;
    setting.Initialize(path.c_str(), nullptr);
    EXPECT_EQ(setting.GetPushFrameMaxBytes(), c.bound) << c.text;
  }
}

}  // namespace
