#include "ProtectedSettingText.h"

#include <string>

#include "VeskBase64.h"
#include "platform/DataProtection.h"

namespace VeskConfig {

namespace {
const char kProtectedSettingTag[] = "DPAPI:";
}

CString ProtectSettingText(const CString& clear) {
  if (clear.IsEmpty()) return CString();
  std::string blob;
  if (!Platform::ProtectData(clear.GetString(), static_cast<size_t>(clear.GetLength()), blob)) return CString();
  return CString(kProtectedSettingTag) + VeskBase64::Encode(blob).c_str();
}

bool UnprotectSettingText(const CString& stored, CString& clear, bool* wasClear) {
  const CString tag(kProtectedSettingTag);
  if (wasClear) *wasClear = false;
  clear.Empty();
  if (stored.Left(tag.GetLength()) != tag) {
    clear = stored;
    if (wasClear) *wasClear = !stored.IsEmpty();
    return true;
  }
  std::string blob, text;
  if (!VeskBase64::DecodeStrict(stored.Mid(tag.GetLength()).GetString(), blob) || !Platform::UnprotectData(blob, text))
    return false;
  clear = CString(text.c_str(), static_cast<int>(text.size()));
  return true;
}

}  // namespace VeskConfig
