// The module-event record a drop hands to the window it lands on, and the message that carries
// it. The sender owns the record and releases it after the call; kind 9 owns its text.
// UI thread.
#pragma once

#include <cstdint>

#include "platform/CString.h"
#include "VeskLibMessages.h"

namespace VeskMessage {

// The payload of kind 9: a text with a number after it.
struct SModuleEventText {
  CString strText;
  uint32_t nNumber = 0;
};

struct SModuleEventData {
  enum : int32_t { eKindCommodity = 1, eKindTextNumber = 9 };

  SModuleEventData() = default;
  SModuleEventData(const SModuleEventData& other) { CopyFrom(other); }
  SModuleEventData& operator=(const SModuleEventData& other) {
    if (this != &other) {
      Release();
      CopyFrom(other);
    }
    return *this;
  }
  ~SModuleEventData() { Release(); }

  uint16_t wEventCode = 0;
  uint16_t wReserved = 0;
  int32_t nEventKind = 0;
  int32_t nSecondCode = 0;
  int32_t bOwner = 0;
  // Kind 1: the commodity identifier; kind 9: an owned SModuleEventText.
  uintptr_t value = 0;

  const SModuleEventText* Text() const {
    return nEventKind == eKindTextNumber ? reinterpret_cast<const SModuleEventText*>(value) : nullptr;
  }
  void SetText(const char* text, uint32_t number) {
    Release();
    nEventKind = eKindTextNumber;
    value = reinterpret_cast<uintptr_t>(new SModuleEventText{CString(text ? text : ""), number});
  }
  void Release() {
    if (nEventKind == eKindTextNumber) delete reinterpret_cast<SModuleEventText*>(value);
    value = 0;
  }

 private:
  void CopyFrom(const SModuleEventData& other) {
    wEventCode = other.wEventCode;
    wReserved = other.wReserved;
    nEventKind = other.nEventKind;
    nSecondCode = other.nSecondCode;
    bOwner = other.bOwner;
    value = other.value;
    if (const SModuleEventText* text = other.Text()) value = reinterpret_cast<uintptr_t>(new SModuleEventText(*text));
  }
};

}  // namespace VeskMessage
