// links: KorvixTradingLib
// The futures order host's replies arrive in pieces of any size: the frame cutter must cut the
// same frames however the bytes are split, never hold more than its capacity, and every reply
// parser (login and query XML, order lines) must take any text without harm.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FutureFrameCutter.h"
#include "TradeFutureSocket.h"
#include "platform/CodePage.h"

namespace {

std::vector<std::string> CutFutureFrames(const uint8_t* data, size_t size, size_t step, size_t* dropped) {
  FutureFrameCutter cutter;
  FutureFrameCutter::SFrame frame;
  std::vector<std::string> frames;
  for (size_t at = 0; at < size; at += step) {
    const size_t n = at + step < size ? step : size - at;
    cutter.Feed(reinterpret_cast<const char*>(data) + at, n);
    if (cutter.Held() > FutureFrameCutter::kCapacity) std::abort();
    for (;;) {
      const FutureFrameCutter::ETake take = cutter.Take(frame);
      if (take == FutureFrameCutter::eNone) break;
      if (take == FutureFrameCutter::eFrame) {
        if (frame.text.find(FutureFrameCutter::kTerminator) != std::string::npos) std::abort();
        frames.push_back(std::to_string(frame.nCmdType) + ":" + frame.text);
      }
    }
  }
  *dropped = cutter.Dropped();
  return frames;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t step = 1 + data[0] % 64;
  size_t droppedWhole = 0, droppedPieces = 0;
  const std::vector<std::string> whole = CutFutureFrames(data + 1, size - 1, size, &droppedWhole);
  const std::vector<std::string> pieces = CutFutureFrames(data + 1, size - 1, step, &droppedPieces);
  // A bad head drops one byte per read while no terminator is held, so only a stream without
  // drops must cut the same however it is split.
  if (droppedWhole == 0 && droppedPieces == 0 && whole != pieces) std::abort();
  static TradeFutureSocket socket("127.0.0.1", 1);
  // The two bits the step leaves pick the query whose layout reads the frames: each query reads
  // the whole text again, so all four per frame would be most of the time.
  static const char* const queryCodes[] = {"DS001", "FA004", "FA003", "R0005"};
  const char* code = queryCodes[data[0] >> 6];
  // The replies are read from the first frames only: a few bytes make a frame, so an input
  // holds hundreds, and each is parsed afresh; later frames reach no other code.
  constexpr size_t kParsedFrames = 8;
  for (size_t i = 0; i < whole.size() && i < kParsedFrames; ++i) {
    const std::string& frame = whole[i];
    const std::string text = Platform::Big5ToUtf8(frame.substr(frame.find(':') + 1));
    socket.ParseLoginReply(text, "K");
    socket.ParseQueryReply(text, "K", code);
    socket.ParseOrderReply(text, "K");
  }
  return 0;
}
