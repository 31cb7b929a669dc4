// links: VeskDataLib
// The quote server's push stream arrives in pieces of any size: the frame cutter must cut the
// same frames however the bytes are split, refuse lengths past its bound, never read past what
// it holds, and every cut payload must inflate by its tag within the bound or be refused.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "PSC/PSCFrameCutter.h"
#include "PSC/PSCFrameFormat.h"
#include "platform/Exceptions.h"
#include "platform/File.h"

namespace {

constexpr DWORD kFuzzFrameBound = 1u << 20;

struct SCutFrame {
  PSC::SPushFrameHeader header;
  std::vector<uint8_t> payload;
};

class CFuzzFrameQueue : public PSC::IPSCFrameQueue {
 public:
  int EnqueuePushFrame(const PSC::SPushFrameHeader& header, const BYTE* payload) override {
    if (header.dwLength > kFuzzFrameBound) std::abort();
    SCutFrame frame{header, {}};
    if (payload) frame.payload.assign(payload, payload + header.dwLength);
    frames.push_back(std::move(frame));
    return 1;
  }
  std::vector<SCutFrame> frames;
};

void InflateFrame(const SCutFrame& frame) {
  if (frame.payload.empty()) return;
  std::vector<uint8_t> copy = frame.payload;
  CMemFile input(copy.data(), static_cast<UINT>(copy.size()));
  CMemFile output(4096);
  try {
    if (PSC::DecompressByTag(frame.header.dwTag, &input, &output, kFuzzFrameBound) && output.GetLength() > kFuzzFrameBound)
      std::abort();
  } catch (CException* e) {
    e->Delete();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // The first byte seeds the cut points; the rest is the stream.
  unsigned seed = data[0];
  const uint8_t* stream = data + 1;
  const size_t length = size - 1;

  // The cutters are made once: each holds a receive buffer of megabytes, whose allocation and
  // release per input were most of the time. Reset forgets the previous input's bytes.
  static CFuzzFrameQueue whole, pieces;
  static PSC::CPSCFrameCutter wholeCutter(&whole, kFuzzFrameBound), pieceCutter(&pieces, kFuzzFrameBound);
  whole.frames.clear();
  pieces.frames.clear();
  wholeCutter.Reset();
  pieceCutter.Reset();
  wholeCutter.Feed(stream, length);

  size_t at = 0;
  while (at < length) {
    seed = seed * 1103515245u + 12345u;
    const size_t n = 1 + (seed >> 16) % 97;
    const size_t take = n < length - at ? n : length - at;
    pieceCutter.Feed(stream + at, take);
    at += take;
  }
  if (!wholeCutter.HasProtocolError() && !pieceCutter.HasProtocolError()) {
    if (whole.frames.size() != pieces.frames.size() || wholeCutter.GetHeld() != pieceCutter.GetHeld()) std::abort();
    for (size_t i = 0; i < whole.frames.size(); ++i)
      if (whole.frames[i].payload != pieces.frames[i].payload) std::abort();
  }
  for (const SCutFrame& frame : whole.frames) InflateFrame(frame);
  return 0;
}
