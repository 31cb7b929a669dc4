// links: KorvixOTRLib
// The report host's byte stream arrives in pieces of any size: the assembler must cut the same
// frames however the bytes are split, keep its pending bytes under its bound, pass only frames
// whose check byte holds, and the masking of quoted data must keep the text's length and never
// read past it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "OTRFrame.h"

namespace {

constexpr size_t kFuzzBound = 4096;

struct FuzzFrameSink : KorvixOTRProtocol::IOTRFrameSink {
  std::vector<std::string> frames;
  std::vector<bool> passed;
  size_t dropped = 0;
  void OnOTRFrame(const char* frame, int length, bool ok) override {
    if (length < 3 || frame[0] != 0x01 || frame[length - 2] != 0x03) std::abort();
    if (ok != KorvixOTRProtocol::CheckOTRFrame(length, reinterpret_cast<const BYTE*>(frame))) std::abort();
    frames.emplace_back(frame, static_cast<size_t>(length));
    passed.push_back(ok);
    for (auto direction : {KorvixOTRProtocol::OTRTextDirection::Sent, KorvixOTRProtocol::OTRTextDirection::Received})
      if (KorvixOTRProtocol::MaskOTRPasswords(frames.back(), direction).size() != frames.back().size()) std::abort();
  }
  void OnOTRFrameDropped(const char* partial, int length, bool) override {
    if (static_cast<size_t>(length) > kFuzzBound + 65536) std::abort();
    KorvixOTRProtocol::MaskedOTRLogText(std::string_view(partial, static_cast<size_t>(length)),
                                        KorvixOTRProtocol::OTRTextDirection::Received);
    ++dropped;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // The first byte picks the piece size of the second feeding.
  const size_t piece = 1 + data[0] % 17;
  const uint8_t* stream = data + 1;
  const size_t length = size - 1;

  FuzzFrameSink whole, pieces;
  KorvixOTRProtocol::COTRFrameAssembler a(&whole, kFuzzBound), b(&pieces, kFuzzBound);
  a.Feed(stream, length);
  for (size_t at = 0; at < length; at += piece) b.Feed(stream + at, std::min(piece, length - at));
  if (whole.frames != pieces.frames || whole.passed != pieces.passed || whole.dropped != pieces.dropped) std::abort();
  if (a.PendingBytes() > kFuzzBound + 65536) std::abort();
  return 0;
}
