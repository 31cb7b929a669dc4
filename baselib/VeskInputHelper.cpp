#include "VeskInputHelper.h"

#include "FormatSetting.h"
#include "platform/Messages.h"

namespace {

bool InRange(UINT ch, char low, char high) { return ch >= static_cast<UINT>(low) && ch <= static_cast<UINT>(high); }

bool IsAlnum(UINT ch) { return InRange(ch, '0', '9') || InRange(ch, 'A', 'Z') || InRange(ch, 'a', 'z'); }

// Key messages carry text as UTF-8 bytes (the ANSI code page here): the first byte of a
// multi-byte character plays the part of the double-byte lead byte.
bool IsMultiByteLeadByte(BYTE b) { return b >= 0xC2 && b <= 0xF4; }

int PrefixSign() { return static_cast<int>(static_cast<signed char>(VeskUtility::ModuleIdFormat_GetPrefixSign())); }

}  // namespace

namespace VeskInputHelper {

BOOL IsMsgCreateModuleCommandDialog(const MSG* msg) {
  if (!msg) return FALSE;
  if (msg->message != WM_CHAR && msg->message != WM_UNICHAR && msg->message != WM_IME_CHAR) return FALSE;
  return static_cast<int64_t>(msg->wParam) == PrefixSign() ? TRUE : FALSE;
}

BOOL IsMsgShowCommandDialog(const MSG* msg) {
  if (!msg) return FALSE;
  if (msg->message == WM_IME_COMPOSITION) return TRUE;
  if (msg->message != WM_CHAR && msg->message != WM_UNICHAR) return FALSE;
  if (IsMultiByteLeadByte(static_cast<BYTE>(msg->wParam & 0xFF))) return TRUE;
  return IsCommandLeadCharAccepted(static_cast<UINT>(msg->wParam));
}

BOOL IsMsgHideCommandDialog(const MSG* msg) {
  return (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) ? TRUE : FALSE;
}

BOOL IsCommandLeadCharModuleIdPrefixSign(UINT ch) { return static_cast<int>(ch) == PrefixSign() ? TRUE : FALSE; }

BOOL IsCommandLeadCharAccepted(UINT ch) {
  if (ch >= 128) return TRUE;
  switch (ch) {
    case '!': case '$': case '%': case '*': case '.': case '?': case '^':
      return TRUE;
    default:
      return IsAlnum(ch) ? TRUE : FALSE;
  }
}

BOOL IsCommandNonLeadCharAccepted(UINT ch) {
  if (ch >= 128) return TRUE;
  switch (ch) {
    case '*': case '+': case '-': case '.': case ';': case '?':
      return TRUE;
    default:
      return IsAlnum(ch) ? TRUE : FALSE;
  }
}

}  // namespace VeskInputHelper

namespace {

struct ModifierRow {
  int vk;
  WORD state;
};
// Tested in this order; the first key down decides.
constexpr ModifierRow kModifiers[] = {
    {VK_LSHIFT, 0x0300}, {VK_RSHIFT, 0x0500}, {VK_LCONTROL, 0x0030},
    {VK_RCONTROL, 0x0050}, {VK_LMENU, 0x0003}, {VK_RMENU, 0x0005},
};

WORD ModifierState(SHORT (*keyState)(int)) {
  for (const ModifierRow& row : kModifiers)
    if (keyState(row.vk) & 0x8000) return row.state;
  return 0;
}

}  // namespace

BOOL IsExtendedKey(int vk) { return ((vk >= 16 && vk <= 18) || (vk >= 160 && vk <= 165)) ? TRUE : FALSE; }

WORD GetExtendedKeyState() { return ModifierState(&GetKeyState); }

WORD GetAsyncExtendedKeyState() { return ModifierState(&GetAsyncKeyState); }

UINT MakeVeskKeyState(int vk, WORD state) {
  return (static_cast<UINT>(state) << 16) | (static_cast<UINT>(vk) & 0xFFFFu);
}

UINT GetVeskKeyState(int vk) { return MakeVeskKeyState(vk, GetExtendedKeyState()); }

UINT GetAsyncVeskKeyState(int vk) { return MakeVeskKeyState(vk, GetAsyncExtendedKeyState()); }

void SplitVeskKeyState(UINT keyState, int& vk, WORD& state) {
  vk = static_cast<int>(keyState & 0xFFFFu);
  state = static_cast<WORD>(keyState >> 16);
}

int GetVirtualKeyStateIndirect(UINT keyState) { return static_cast<int>(keyState & 0xFFFFu); }

WORD GetExtendedKeyStateIndirect(UINT keyState) { return static_cast<WORD>(keyState >> 16); }
