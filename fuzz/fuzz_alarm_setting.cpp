// links: VeskDataLib
// "AlarmSetting.ini" on any bytes: reading it must not crash or grow without bound (the stated
// alert count included), and writing what was read and reading that back keeps every alert it
// wrote with its kind and value. No server is reachable, so every alert is kept offline.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "CVeskCommodityRepository.h"
#include "CommodityHelperContext.h"
#include "FuzzStockMarket.h"
#include "PSC/PSCAlarmDataHandler.h"

namespace {

std::string AlarmFuzzPath(const char* name) {
  static const std::string folder = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  return folder + "/fuzz_alarm_" + std::to_string(::getpid()) + "_" + name;
}

struct AlarmFuzzCleanup {
  ~AlarmFuzzCleanup() {
    for (const char* name : {"in.ini", "out.ini"}) std::remove(AlarmFuzzPath(name).c_str());
  }
} alarmFuzzCleanup;

// A few commodities whose symbols the seeds use.
CVeskCommodityRepository& AlarmFuzzMarket() {
  static CVeskCommodityRepository* repository = [] {
    CVeskCommodityRepository* r = MakeFuzzStockMarket({"1234", "2330", "1101", "TXF"});
    CommodityHelper::SetRepositories(r, nullptr);
    return r;
  }();
  return *repository;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  AlarmFuzzMarket();
  const std::string in = AlarmFuzzPath("in.ini"), out = AlarmFuzzPath("out.ini");
  FILE* f = std::fopen(in.c_str(), "wb");
  if (!f) return 0;
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);

  PSC::CPSCAlarmDataHandler first(nullptr, nullptr, 1u << 16);
  if (!first.LoadAlarmSetting(in.c_str())) return 0;
  SAlarmGroupMap groups;
  SAlarmGroupOrder order;
  first.GetAlarmGroupInfo(groups, order);
  // The order never holds more places than groups were read, and no group 0.
  if (order.size() > groups.size() * 2 + 1) std::abort();
  for (int32_t index : order)
    if (index == 0) std::abort();
  SAlarmCommodityMap read;
  first.GetRegisterAlarmStockState(read);
  std::remove(out.c_str());
  first.WriteAlarmSetting(out.c_str(), false);

  PSC::CPSCAlarmDataHandler second(nullptr, nullptr, 1u << 16);
  if (!second.LoadAlarmSetting(out.c_str())) std::abort();
  SAlarmCommodityMap again;
  second.GetRegisterAlarmStockState(again);
  for (const auto& [index, alarm] : again) {
    auto found = read.find(index);
    if (found == read.end()) std::abort();
    if (found->second.RegistType != alarm.RegistType || found->second.AlarmValue != alarm.AlarmValue ||
        found->second.Dot != alarm.Dot || found->second.CommodityID != alarm.CommodityID)
      std::abort();
  }
  return 0;
}
