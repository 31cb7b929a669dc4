#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "MDLibTestSupport.h"
#include "PSC/PSCDataConverter.h"
#include "PSC/PSCDataDispatcher.h"
#include "SnapshotData.h"
#include "platform/Clock.h"
#include "platform/Heap.h"
#include "PSC/PSCHeapMemFile.h"
#include "PSCFrameTestSupport.h"
#include "platform/TestUi.h"

namespace {

using PSCTest::Bytes;

struct SDispatched {
  int channel;
  int type;
  bool null;
  Bytes payload;
};

// What the worker hands to the dispatch, from the worker thread.
struct SDispatchLog {
  std::mutex lock;
  std::vector<SDispatched> frames;
  std::atomic<int> count{0};
  std::function<void(const SDispatched&)> onFrame;  // runs on the worker

  static void Dispatch(void* context, BYTE channel, BYTE type, DWORD length, const BYTE* payload) {
    auto* log = static_cast<SDispatchLog*>(context);
    SDispatched d{channel, type, payload == nullptr, payload ? Bytes(payload, payload + length) : Bytes()};
    if (log->onFrame) log->onFrame(d);
    {
      std::lock_guard<std::mutex> guard(log->lock);
      log->frames.push_back(d);
    }
    log->count.fetch_add(1);
  }
  bool WaitFor(int n) {
    return Platform::PumpUntil([&] { return count.load() >= n; }, 10000);
  }
};

class PSCPipeline : public ::testing::Test {
 protected:
  void SetUp() override {
    dispatcher.SetDispatch(&SDispatchLog::Dispatch, &log);
    ASSERT_EQ(dispatcher.Start(), 1);
  }
  void TearDown() override { EXPECT_EQ(dispatcher.Stop(), 1); }
  void Feed(const Bytes& bytes) { cutter.Feed(bytes.data(), bytes.size()); }

  SDispatchLog log;
  PSC::CPSCDataDispatcher dispatcher;
  PSC::CPSCFrameCutter cutter{&dispatcher};
};

TEST_F(PSCPipeline, EveryTagReachesTheDispatchAsTheOriginalBytesInArrivalOrder) {
  std::vector<Bytes> originals;
  Bytes stream;
  const char* tags[] = {"RAW ", "X   ", "GZ  ", "GZC ", "Z15 "};
  for (int i = 0; i < 40; ++i) {
    Bytes original(50 + i * 37);
    for (size_t k = 0; k < original.size(); ++k) original[k] = static_cast<uint8_t>((k * 13 + i) % 251);
    const char* tag = tags[i % 5];
    Bytes payload = original;
    if (std::string(tag) == "GZ  ") payload = PSCTest::Deflate(original, i % 2 ? 31 : 15);
    if (std::string(tag) == "GZC ") payload = PSCTest::Deflate(original, -15);
    if (std::string(tag) == "Z15 ") payload = PSCTest::Deflate(original, 15);
    // Unknown raw lengths on half of them: the output grows past eight times the payload.
    const uint32_t raw = i % 2 ? 0xFFFFFFFFu : static_cast<uint32_t>(original.size());
    stream = PSCTest::Concat({stream, PSCTest::Fourteen(static_cast<uint8_t>(1 + i % 30), static_cast<uint8_t>(i), tag,
                                                        payload, raw)});
    originals.push_back(original);
  }
  // Arbitrary read sizes.
  for (size_t at = 0; at < stream.size(); at += 7) cutter.Feed(stream.data() + at, std::min<size_t>(7, stream.size() - at));
  ASSERT_TRUE(log.WaitFor(40));
  std::lock_guard<std::mutex> guard(log.lock);
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(log.frames[i].type, i);
    EXPECT_EQ(log.frames[i].payload, originals[i]) << i;
  }
}

TEST_F(PSCPipeline, HighlyCompressibleFrameWithoutRawLengthStillDecodes) {
  const Bytes original(300000, 'z');
  const Bytes gz = PSCTest::Deflate(original, 31);
  ASSERT_GT(original.size(), 8 * gz.size());
  Feed(PSCTest::Fourteen(28, 0, "GZ  ", gz));
  ASSERT_TRUE(log.WaitFor(1));
  std::lock_guard<std::mutex> guard(log.lock);
  EXPECT_EQ(log.frames[0].payload, original);
}

// One whole large frame leaves nothing large behind once it is decoded: the receive buffer is back
// to its usual size and the private heap keeps no large block of it for reuse.
TEST_F(PSCPipeline, ALargeFrameLeavesTheBuffersAtTheirUsualSizeOnceDecoded) {
  Bytes payload(50u << 20);
  for (size_t i = 0; i < payload.size(); i += 4096) payload[i] = static_cast<uint8_t>(i >> 12);
  const Bytes frame = PSCTest::Fourteen(28, 0, "RAW ", payload, static_cast<uint32_t>(payload.size()));
  size_t dispatched = 0;
  log.onFrame = [&](const SDispatched& d) { dispatched = d.payload.size(); };
  for (size_t at = 0; at < frame.size(); at += 1u << 20)
    cutter.Feed(frame.data() + at, std::min<size_t>(1u << 20, frame.size() - at));
  ASSERT_TRUE(log.WaitFor(1));
  ASSERT_TRUE(Platform::PumpUntil([&] { return dispatcher.IsIdle(); }, 10000));
  EXPECT_EQ(dispatched, payload.size());
  EXPECT_EQ(cutter.GetCapacity(), PSC::CPSCFrameCutter::kGrowStep);
  EXPECT_LT(Platform::HeapKeptBytes(PSC::GetPrivateHeap()), payload.size());
}

TEST_F(PSCPipeline, EmptyFramesReachTheDispatchWithLengthZeroAndNoBuffer) {
  Feed(PSCTest::Concat({PSCTest::Fourteen(28, 0, "RAW ", {}, 0), PSCTest::Seven(42, 3, 'G', {})}));
  ASSERT_TRUE(log.WaitFor(2));
  std::lock_guard<std::mutex> guard(log.lock);
  EXPECT_TRUE(log.frames[0].null);
  EXPECT_TRUE(log.frames[1].null);
}

// The raw length says nothing about a "RAW " payload; 0 and "unknown" are both seen from senders.
TEST_F(PSCPipeline, RawFrameWithoutRawLengthKeepsItsPayload) {
  const uint32_t rawLengths[] = {0, 0xFFFFFFFFu, 1};
  for (uint32_t raw : rawLengths) Feed(PSCTest::Fourteen(28, 0, "RAW ", Bytes{1, 2, 3}, raw));
  ASSERT_TRUE(log.WaitFor(3));
  std::lock_guard<std::mutex> guard(log.lock);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_FALSE(log.frames[i].null) << rawLengths[i];
    EXPECT_EQ(log.frames[i].payload, (Bytes{1, 2, 3})) << rawLengths[i];
  }
}

TEST_F(PSCPipeline, DamagedOrUnknownPayloadsAreDroppedAndDecodingGoesOn) {
  Bytes damaged = PSCTest::Deflate(PSCTest::Text("some text to inflate"), 31);
  damaged.resize(damaged.size() / 2);
  Feed(PSCTest::Concat({PSCTest::Fourteen(28, 0, "GZ  ", damaged), PSCTest::Fourteen(29, 1, "ZZZ ", Bytes{1, 2}),
                        PSCTest::Fourteen(28, 2, "RAW ", Bytes{7}, 1)}));
  ASSERT_TRUE(log.WaitFor(1));
  Platform::PumpUntil([&] { return dispatcher.GetDroppedCount() == 2; }, 5000);
  std::lock_guard<std::mutex> guard(log.lock);
  ASSERT_EQ(log.frames.size(), 1u);
  EXPECT_EQ(log.frames[0].type, 2);
  EXPECT_EQ(dispatcher.GetDroppedCount(), 2u);
}

TEST_F(PSCPipeline, ChecksAndAlertsLeaveTheLastDataChannel) {
  Feed(PSCTest::Seven(46, 1, 'N', Bytes{1}));
  ASSERT_TRUE(log.WaitFor(1));
  EXPECT_EQ(PSC::GetLastDataChannel(), 46);
  Feed(PSCTest::Concat({PSCTest::Fourteen(230, 0, "RAW ", Bytes{1}, 1), PSCTest::Fourteen(254, 0, "RAW ", Bytes{1}, 1)}));
  ASSERT_TRUE(log.WaitFor(3));
  EXPECT_EQ(PSC::GetLastDataChannel(), 46);
  Feed(PSCTest::Prefix(255, 1, {9, 0, 0}));
  ASSERT_TRUE(log.WaitFor(4));
  EXPECT_EQ(PSC::GetLastDataChannel(), 255);
}

TEST_F(PSCPipeline, FramesQueuedFasterThanDecodedAreAllDecodedInOrderOneAtATime) {
  std::atomic<int> inside{0};
  std::atomic<int> overlap{0};
  log.onFrame = [&](const SDispatched&) {
    if (inside.fetch_add(1) != 0) overlap.fetch_add(1);
    std::this_thread::sleep_for(std::chrono::microseconds(50));
    inside.fetch_sub(1);
  };
  constexpr int kFrames = 2000;
  for (int i = 0; i < kFrames; ++i) {
    Bytes payload{static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8)};
    Feed(PSCTest::Seven(46, 1, 'N', payload));
  }
  ASSERT_TRUE(log.WaitFor(kFrames));
  EXPECT_EQ(overlap.load(), 0);
  std::lock_guard<std::mutex> guard(log.lock);
  for (int i = 0; i < kFrames; ++i) EXPECT_EQ(log.frames[i].payload[0] | log.frames[i].payload[1] << 8, i & 0xFFFF);
}

// A record written while a frame is decoded carries the time the frame's bytes were read, not
// the time the worker came to it; a write outside any frame reads the clock.
TEST_F(PSCPipeline, RecordsAreStampedWithTheArrivalOfTheirFrame) {
  Platform::VirtualClock clock(1765934400000LL);
  std::mutex gate;
  std::unique_lock<std::mutex> held(gate);
  VeskDataGroup::CMarketPriceStatusCount records[2];
  std::atomic<int> decoded{0};
  log.onFrame = [&](const SDispatched& frame) {
    if (frame.payload[0] == 0) std::lock_guard<std::mutex> wait(gate);
    VeskDataGroup::CMarketPriceStatusCount& record = records[frame.payload[0]];
    record.Lock();
    PSC::AnnounceRecordChange(&record, 1, VeskDataGroup::eMarketPriceStatusCount, 1);
    record.Unlock();
    decoded.fetch_add(1);
  };
  Feed(PSCTest::Seven(46, 1, 'N', Bytes{0}));  // arrives at +0 s; its decoding waits
  clock.Advance(5000);
  Feed(PSCTest::Seven(46, 1, 'N', Bytes{1}));  // arrives at +5 s, queued behind the first
  clock.Advance(5000);
  held.unlock();  // both decoded at +10 s
  ASSERT_TRUE(log.WaitFor(2));
  EXPECT_EQ(records[0].GetTimeStamp().time, 1765934400);
  EXPECT_EQ(records[1].GetTimeStamp().time, 1765934405);
  EXPECT_EQ(records[1].GetTimeStamp().millitm, 0);

  VeskDataGroup::CMarketPriceStatusCount outside;
  PSC::AnnounceRecordChange(&outside, 1, VeskDataGroup::eMarketPriceStatusCount, 1);
  EXPECT_EQ(outside.GetTimeStamp().time, 1765934410);
}

// Idle says every frame handed over is through its dispatch: not while the last one is still
// being decoded, with nothing left in the queue.
TEST_F(PSCPipeline, IdleOnlyOnceTheLastFrameIsThroughItsDispatch) {
  EXPECT_TRUE(dispatcher.IsIdle());
  std::mutex gate;
  std::unique_lock<std::mutex> held(gate);
  std::atomic<bool> entered{false};
  log.onFrame = [&](const SDispatched& frame) {
    if (frame.type != 2) return;
    entered.store(true);
    std::lock_guard<std::mutex> wait(gate);
  };
  Feed(PSCTest::Seven(46, 1, 'N', Bytes{1}));
  Feed(PSCTest::Seven(46, 2, 'N', Bytes{2}));
  EXPECT_FALSE(dispatcher.IsIdle());
  ASSERT_TRUE(Platform::PumpUntil([&] { return entered.load(); }, 10000));
  EXPECT_EQ(dispatcher.GetQueuedCount(), 0u) << "both taken";
  EXPECT_FALSE(dispatcher.IsIdle()) << "the second in hand";
  EXPECT_EQ(log.count.load(), 1);
  held.unlock();
  ASSERT_TRUE(Platform::PumpUntil([&] { return dispatcher.IsIdle(); }, 10000));
  EXPECT_EQ(log.count.load(), 2);
}

TEST_F(PSCPipeline, StartTwiceFailsAndStopTwiceSucceeds) {
  EXPECT_EQ(dispatcher.Start(), 0);
  EXPECT_EQ(dispatcher.Stop(), 1);
  EXPECT_EQ(dispatcher.Stop(), 1);
  // Stopped: frames are refused.
  const Bytes frame = PSCTest::Seven(46, 1, 'N', Bytes{1});
  EXPECT_EQ(dispatcher.EnqueuePushFrame(PSC::SPushFrameHeader{46, 1, PSC::kTagRaw, 1, 1}, frame.data() + 7), 0);
  EXPECT_EQ(dispatcher.Start(), 1);
}

// A decoder inside a cross-thread send to the UI thread while the UI thread stops the pipeline:
// the stop handles the send meanwhile, drops the frames still queued and ends the worker.
TEST_F(PSCPipeline, StopWhileADecoderSendsToTheUiThreadDropsTheQueueWithoutDeadlock) {
  CRecordingWnd window;
  ASSERT_TRUE(window.CreateTop());
  const HWND hwnd = window.GetSafeHwnd();
  std::atomic<bool> entered{false};
  log.onFrame = [&](const SDispatched& d) {
    if (d.type != 1) return;
    entered.store(true);
    ::SendMessage(hwnd, 0x6299, 7, 0);
  };
  for (int i = 1; i <= 50; ++i) Feed(PSCTest::Seven(46, static_cast<uint8_t>(i), 'N', Bytes{1}));
  while (!entered.load()) std::this_thread::yield();
  EXPECT_EQ(dispatcher.Stop(), 1);
  EXPECT_EQ(window.Count(0x6299), 1);
  EXPECT_EQ(log.count.load(), 1);
  EXPECT_EQ(dispatcher.GetQueuedCount(), 0u);
  EXPECT_FALSE(dispatcher.IsRunning());
  window.DestroyWindow();
  ASSERT_EQ(dispatcher.Start(), 1);
}

}  // namespace
