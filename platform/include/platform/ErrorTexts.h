// The texts the system's message tables would give for the error codes this layer reports: the
// Win32 and socket codes it sets as last errors, the COM results it returns, and the internet
// client's codes (12000 to 12174). Any thread; the tables are constant.
#pragma once

#include <string>

#include "platform/WinTypes.h"

namespace Platform {

// A Win32 or socket code given as is or as its HRESULT (0x8007xxxx), or a COM result. False,
// with `text` untouched, for a code the layer has no text for.
bool LookUpSystemErrorText(HRESULT code, std::string& text);
// The internet client's codes only. False, with `text` untouched, for any other.
bool LookUpInternetErrorText(DWORD code, std::string& text);

}  // namespace Platform
