// links: VeskDataLib
// Every decoded frame reaches the channel dispatch as (channel, message type, payload): any
// payload of any length on any channel must be decoded, logged as bad data or dropped, never
// crash or read past its end. Input: channel, message type, then the payload.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "PSC/IPSCSession.h"
#include "PSC/PSCDataConverter.h"

namespace {

// A session that knows one server key and takes every request without doing anything.
class CFuzzSession : public PSC::IPSCSession {
 public:
  BOOL FindCommodityByServerKey(uint32_t serverKey, uint32_t* commodityId) override {
    if (serverKey != (32u << 16 | 1u)) return FALSE;
    *commodityId = 5u | 1u << 16;
    return TRUE;
  }
  void SetCommodityProperty(uint32_t, LONG, ECommodityProperty) override {}
  BOOL QueryMarketProfile(int, int, LONG*) override { return FALSE; }
  void SetLastError(const char*, HRESULT) override {}
  int AllowInvaliadDataType(int, int, const char*, const char*) override { return 1; }
  BOOL PostEvent(int, LPARAM) override { return TRUE; }
  BOOL PostUserMessage(const char*) override { return TRUE; }
  BOOL PostPushName(const char* name, int length) override {
    m_name = CString(name, length);
    return TRUE;
  }
  CString GetPushName() override { return m_name; }
  BOOL PostNotice(WPARAM, LPARAM) override { return TRUE; }
  int EnqueueMessageItem(int, int, LONG, LONG, const char* text, int length) override {
    return text && length >= -1 ? 1 : 0;
  }
  int EnqueueNewsItem(int, LONG, int, LONG, const char* text, int, const std::vector<BYTE>&) override {
    return text ? 1 : 0;
  }
  BOOL PostMessageListReset(int, int, LONG) override { return TRUE; }
  int DeliverStream(EVeskStream, const std::string&, WPARAM, LPARAM) override { return 0; }
  int DeliverNewsDetail(int, int, const char*, int) override { return 0; }
  void OnLoginRefused(const char*) override {}
  void SetMarketDateAndZone(uint16_t, LONG, int, BOOL) override {}
  void CheckProfileOpenDate(uint16_t, LONG) override {}
  int AsyncNotifyMarketDataUpdated(BOOL, uint16_t) override { return 1; }
  int AsyncNotifyMarketMD5Updated(uint16_t, const char*) override { return 1; }
  int ApplyMarketProfileData(uint16_t, const char*, size_t) override { return 1; }
  int GetAlarmIndexByRid(int) override { return -1; }
  int GetRegisterAlarmInfo(int, SAlarmCommodityInfo&) override { return 0; }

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
