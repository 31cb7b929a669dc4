// VeskInputHelper: which key messages open and close the command box over a panel and which
// characters it accepts; plus the packed key state (virtual key and one modifier). Stateless
// free functions for the UI thread (the key-state readers use the calling thread's queue).
#pragma once

#include <cstdint>

#include "platform/WinTypes.h"
#include "platform/WindowApi.h"

namespace VeskInputHelper {

BOOL IsMsgCreateModuleCommandDialog(const MSG* msg);
BOOL IsMsgShowCommandDialog(const MSG* msg);
BOOL IsMsgHideCommandDialog(const MSG* msg);
BOOL IsCommandLeadCharModuleIdPrefixSign(UINT ch);
BOOL IsCommandLeadCharAccepted(UINT ch);
BOOL IsCommandNonLeadCharAccepted(UINT ch);

}  // namespace VeskInputHelper

// Key state: virtual key in the low 16 bits, modifier state in the high 16 bits. The modifier
// state is one nibble: Shift bits 8-11, Control 4-7, Alt 0-3; 3 for the left key, 5 for the right.
BOOL IsExtendedKey(int vk);
WORD GetExtendedKeyState();
WORD GetAsyncExtendedKeyState();
UINT GetVeskKeyState(int vk);
UINT GetAsyncVeskKeyState(int vk);
UINT MakeVeskKeyState(int vk, WORD state);
void SplitVeskKeyState(UINT keyState, int& vk, WORD& state);
int GetVirtualKeyStateIndirect(UINT keyState);
WORD GetExtendedKeyStateIndirect(UINT keyState);

// CVeskHotKeyImpl: the interface a hot-key handler implements; nothing derives from it yet.
class CVeskHotKeyImpl {
 public:
  CVeskHotKeyImpl(const CVeskHotKeyImpl&) {}
  CVeskHotKeyImpl& operator=(const CVeskHotKeyImpl&) { return *this; }

  // Binds the handler to a packed key state; 0 when it cannot take it.
  virtual BOOL RegisterHotKey(UINT keyState) = 0;
  virtual void UnregisterHotKey() = 0;
  // 1 when the key state was the handler's and it acted on it.
  virtual BOOL OnHotKey(UINT keyState) = 0;

 protected:
  CVeskHotKeyImpl() = default;
  virtual ~CVeskHotKeyImpl() = default;
};
