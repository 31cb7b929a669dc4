// The alarm tests' fired alerts, stored as the data library's decoder stores them.
#pragma once

#include "CMessageData.h"
#include "CVeskMsgRepository.h"
#include "VeskDataHolder.h"

namespace AlarmTest {

// Stores one fired alert (market 1, kind 4) at 10:`minute`:ss; its store key, negative where the
// store refused it. The caller announces it.
inline int StoreAlert(LONG serial, const char* text, int minute) {
  CMessageData message;
  message.SetTime((10 << 16) | (minute << 8) | static_cast<int>(serial % 60));
  message.SetSerialNo(serial);
  message.SetTitle(text, -1);
  return CVeskDataHolder::Instance()->GetMsgRepository()->AddMessage(1, 4, &message);
}

}  // namespace AlarmTest
