// Secrets kept among the per-user settings: protected for the current user by the platform's data
// protection and stored as "DPAPI:" followed by Base64, never in clear. Any thread.
#pragma once

#include "platform/CString.h"

namespace VeskConfig {

// The stored form of a secret: empty for an empty secret, and empty when the user's key cannot
// be used (then the secret is not kept at all, never in clear).
CString ProtectSettingText(const CString& clear);
// The secret of a stored form. A value without the mark was stored in clear by an older build:
// it is the secret itself and `wasClear` is set. False for a marked value that does not verify
// (another user's, cut or changed); `clear` is then empty.
bool UnprotectSettingText(const CString& stored, CString& clear, bool* wasClear = nullptr);

}  // namespace VeskConfig
