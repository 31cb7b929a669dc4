// links: VeskDataLib
// One-shot query replies arrive in pieces of any size: the reply reader must reach the same end
// (status and answer) however the bytes are split, never read past what it was given, and keep
// the unread rest within the bytes it holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "PSC/PSCSyncQuery.h"

namespace {

struct SQueryReplyEnd {
  int finished = 0;
  HRESULT status = E_FAIL;
  std::vector<BYTE> result;
};

SQueryReplyEnd ReadQueryReplyInSteps(const uint8_t* data, size_t size, size_t step) {
  SQueryReplyEnd end;
  PSC::SSyncQueryTarget target;
  std::vector<BYTE> buffer;
  DWORD count = 0;
  for (size_t at = 0; at < size && !end.finished; at += step) {
    const size_t n = at + step < size ? step : size - at;
    buffer.resize(count + n);
    std::memcpy(buffer.data() + count, data + at, n);
    count += static_cast<DWORD>(n);
    end.finished = PSC::DecodeSyncQueryReply(target, buffer.data(), count);
    if (count > buffer.size()) std::abort();
    buffer.resize(count);
  }
  end.status = target.status;
  end.result = target.result;
  return end;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t step = 1 + data[0] % 37;
  const SQueryReplyEnd whole = ReadQueryReplyInSteps(data + 1, size - 1, size);
  const SQueryReplyEnd pieces = ReadQueryReplyInSteps(data + 1, size - 1, step);
  if (whole.finished != pieces.finished) std::abort();
  if (whole.finished && (whole.status != pieces.status || whole.result != pieces.result)) std::abort();
  return 0;
}
