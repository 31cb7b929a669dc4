// The lines the quote decoders write to the data library's log, against the lines recorded in
// tests/fixtures/psc_trace_lines.txt: the generated market's whole day (seed 7) cut and decoded
// by the decoding thread with no commodity known, so every decoder that looks its commodity up
// names itself, and then every message type of every channel with an empty payload, so every
// decoder's short-payload line names it too. The clock is cut off each line and each distinct line
// is kept once, in order; a decoder renamed, or a text changed, shows as a line added or lost.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <set>
#include <sstream>

#include "MDLibTestSupport.h"
#include "PSCLoggedFixture.h"
#include "PSC/PSCDataConverter.h"
#include "PSC/PSCDataDispatcher.h"
#include "PSC/PSCFrameCutter.h"
#include "PSCPeerCaseSupport.h"
#include "PSCTestSession.h"
#include "TestSupport.h"
#include "platform/TestUi.h"

namespace {

void DispatchTraceFrame(void* context, BYTE channel, BYTE messageType, DWORD length, const BYTE* payload) {
  PSC::UpdateData_(*static_cast<CTestPSCSession*>(context), channel, messageType, length, payload);
}

// The log's lines without their clock ("2026/12/28 09:00:00.000 - "), each once, sorted.
std::set<std::string> DistinctTraceLines(const std::string& log) {
  std::set<std::string> lines;
  std::istringstream in(log);
  std::string line;
  while (std::getline(in, line)) {
    const size_t cut = line.find(" - ");
    if (cut != std::string::npos) lines.insert(line.substr(cut + 3));
  }
  return lines;
}

class PSCTraceLines : public PSCLoggedFixture {
 protected:
  CTestPSCSession session;
};

TEST_F(PSCTraceLines, TheDecodersWriteTheRecordedLinesOverThePlayedDay) {
  const std::string dayPath = PathIn("day.frames");
  ASSERT_EQ(VeskTest::RunTool({"python3", VeskTest::FixturePath("quote_peer/market_day.py"), "frames", dayPath,
                               "--seed", "7"}),
            0);
  const std::string day = VeskTest::ReadFile(dayPath);
  ASSERT_GT(day.size(), 1000000u);

  PSC::CPSCDataDispatcher dispatcher;
  dispatcher.SetDispatch(&DispatchTraceFrame, &session);
  ASSERT_EQ(dispatcher.Start(), 1);
  PSCTest::CRecordingQueue counter;
  {
    // The frames are counted by a cutter of their own, so the wait below knows its end.
    PSC::CPSCFrameCutter counting(&counter);
    counting.Feed(reinterpret_cast<const BYTE*>(day.data()), day.size());
  }
  const uint64_t frames = counter.frames.size();
  ASSERT_GT(frames, 10000u);
  counter.frames.clear();
  {
    PSC::CPSCFrameCutter cutter(&dispatcher);
    for (size_t at = 0; at < day.size(); at += 65536)
      cutter.Feed(reinterpret_cast<const BYTE*>(day.data()) + at, std::min<size_t>(65536, day.size() - at));
  }
  EXPECT_TRUE(Platform::PumpUntil(
      [&] { return dispatcher.GetDecodedCount() + dispatcher.GetDroppedCount() >= frames; }, 120000));
  EXPECT_EQ(dispatcher.Stop(), 1);
  EXPECT_EQ(dispatcher.GetDroppedCount(), 0u);

  // Every message type a channel might carry, with nothing in it.
  size_t channels = 0;
  const PSC::SPSCChannelRow* rows = PSC::GetChannelTable(&channels);
  static const BYTE kNothing[1] = {0};
  for (size_t i = 0; i < channels; ++i)
    for (int type = 0; type <= 16; ++type)
      PSC::UpdateData_(session, static_cast<BYTE>(rows[i].nChannel), static_cast<BYTE>(type), 0, kNothing);

  PSCTest::CloseTestLog();
  const std::set<std::string> got = DistinctTraceLines(VeskTest::ReadFile(logPath));
  // Where to write what was got, to look at it beside the recording.
  if (const char* out = std::getenv("VESK_TRACE_LINES_OUT")) {
    std::string text;
    for (const std::string& line : got) text += "0 - " + line + "\n";
    VeskTest::WriteFile(out, text);
  }
  const std::set<std::string> recorded = DistinctTraceLines(VeskTest::ReadFile(VeskTest::FixturePath("psc_trace_lines.txt")));
  ASSERT_FALSE(recorded.empty());
  std::string added, lost;
  for (const std::string& line : got)
    if (!recorded.count(line)) added += line + "\n";
  for (const std::string& line : recorded)
    if (!got.count(line)) lost += line + "\n";
  EXPECT_EQ(added, "") << "lines not recorded";
  EXPECT_EQ(lost, "") << "recorded lines not written";
}

}  // namespace
