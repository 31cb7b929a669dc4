// The data library started over the do-nothing handler, and a push session that knows only the
// server keys it is given, for the benchmarks and fuzz targets that drive the records and the
// push decoders themselves. Start and stop run on the caller's thread; the caller owns the
// session object and clears the running session before it stops the library.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "IVeskDataHandler.h"
#include "PSC/IPSCSession.h"
#include "QuietDataHandler.h"
#include "VeskDataInterface.h"

inline void StartQuietDataLib() {
  VeskDataLib::SetMDLibDataHandlerType(1);
  SetMDLibDataHandlerFactory([]() -> IVeskDataHandler* { return new CQuietDataHandler(); });
  VeskDataLib::InitializeMDLib();
  VeskDataLib::StartMDLib();
}

inline void StopQuietDataLib() {
  VeskDataLib::StopMDLib();
  VeskDataLib::FinalizeMDLib();
}

// The session side the decoders need: the server keys of the registered commodities.
class CQuietPscSession : public PSC::IPSCSession {
 public:
  BOOL FindCommodityByServerKey(uint32_t key, uint32_t* id) override {
    auto it = keys.find(key);
    if (it == keys.end()) return FALSE;
    *id = it->second;
    return TRUE;
  }
  void SetCommodityProperty(uint32_t, LONG, ECommodityProperty) override {}
  BOOL QueryMarketProfile(int, int, LONG*) override { return FALSE; }
  void SetLastError(const char*, HRESULT) override {}
  BOOL PostEvent(int, LPARAM) override { return TRUE; }
  BOOL PostUserMessage(const char*) override { return TRUE; }
  BOOL PostPushName(const char*, int) override { return TRUE; }
  CString GetPushName() override { return CString(); }
  BOOL PostNotice(WPARAM, LPARAM) override { return TRUE; }
  int EnqueueMessageItem(int, int, LONG, LONG, const char*, int) override { return 0; }
  int EnqueueNewsItem(int, LONG, int, LONG, const char*, int, const std::vector<BYTE>&) override { return 0; }
  BOOL PostMessageListReset(int, int, LONG) override { return FALSE; }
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
  std::map<uint32_t, uint32_t> keys;
};
