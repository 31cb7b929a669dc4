// links: VeskDataLib
// Every decoded frame reaches the channel dispatch as (channel, message type, payload): any
// payload of any length on any channel must be decoded, logged as bad data or dropped, never
// crash or read past its end. Input: channel, message type, then the payload.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "PSC/PSCDataConverter.h"
#include "QuietDataLibSession.h"

namespace {

// A session that knows one server key, keeps the push name and takes every item.
class CFuzzSession : public CQuietPscSession {
 public:
  CFuzzSession() { keys[32u << 16 | 1u] = 5u | 1u << 16; }
  int AllowInvaliadDataType(int, int, const char*, const char*) override { return 1; }
  BOOL PostPushName(const char* name, int length) override {
    m_name = CString(name, length);
    return TRUE;
  }
  CString GetPushName() override { return m_name; }
  int EnqueueMessageItem(int, int, LONG, LONG, const char* text, int length) override {
    return text && length >= -1 ? 1 : 0;
  }
  int EnqueueNewsItem(int, LONG, int, LONG, const char* text, int, const std::vector<BYTE>&) override {
    return text ? 1 : 0;
  }
  BOOL PostMessageListReset(int, int, LONG) override { return TRUE; }

 private:
  CString m_name;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  static CFuzzSession session;
  // An exact-size copy, so reading one byte past the payload is caught.
  std::vector<uint8_t> payload(data + 2, data + size);
  PSC::UpdateData_(session, data[0], data[1], static_cast<DWORD>(payload.size()),
                   payload.empty() ? nullptr : payload.data());
  return 0;
}
