// links: VeskDataLib
// Alert and tick-volume messages come from the quote server as comma-separated titles: any text
// must be taken apart or refused, never crash or read past its end.
#include <cstddef>
#include <cstdint>
#include <string>

#include "CVeskCommodityRepository.h"
#include "CVeskMsgRepository.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CVeskCommodityRepository* commodities = [] {
    auto* repository = new CVeskCommodityRepository();
    CVeskCommodity* stock = nullptr;
    repository->AddCommodity(eMarketTSE, eMarketTSE | (1u << 16), "2330", "2330", "2330", "", 2, &stock);
    return repository;
  }();
  CVeskMsgRepository messages;
  messages.SetCommodityRepository(commodities);
  messages.Initialize();
  messages.Start();
  const std::string title(reinterpret_cast<const char*>(data), size);
  CMessageData message;
  message.SetTime((9 << 16) | (30 << 8));
  message.SetTitle(title.c_str(), -1);
  for (int type : {4, 5, 6}) messages.AddMessage(1, type, &message);
  SAlarmMessageData alert;
  messages.GetAlarmData(1, 4, 0, alert);
  SAlarmMessageData brief;
  messages.GetAlarmData(1, 5, 0, brief);
  STickVolumeData volume;
  messages.GetTickVolumeByPSC(1, 0, volume);
  return 0;
}
