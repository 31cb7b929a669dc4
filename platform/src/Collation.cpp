#include "platform/Collation.h"

#include <unicode/ucol.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/CodePage.h"  // ERROR_INVALID_FLAGS
#include "platform/LastError.h"

namespace Platform {
namespace {

// ICU's zh_TW resolves to zh_Hant, whose default collation is by stroke count (then radical),
// which is also how Big5 laid out its characters; Windows' default order for locale 1028 is
// that same stroke order. Pinyin or zhuyin orders would need a "@collation=" keyword.
struct LocaleEntry {
  LCID lcid;
  const char* icuLocale;
};
constexpr LocaleEntry kLocales[] = {
    {0x0404, "zh_TW"}, {0x0804, "zh_CN"}, {0x0C04, "zh_HK"},
    {0x0409, "en_US"}, {0x0411, "ja_JP"}, {LOCALE_INVARIANT, ""},
};
constexpr size_t kLocaleCount = sizeof kLocales / sizeof kLocales[0];

// Collators are opened once and never closed (they live as long as the process); ICU allows
// concurrent comparisons on one collator.
struct CollatorSlot {
  std::once_flag once;
  UCollator* collator = nullptr;
};
CollatorSlot g_slots[kLocaleCount][2];

UCollator* CollatorFor(size_t localeIndex, bool ignoreCase) {
  CollatorSlot& slot = g_slots[localeIndex][ignoreCase ? 1 : 0];
  std::call_once(slot.once, [&] {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* c = ucol_open(kLocales[localeIndex].icuLocale, &status);
    if (U_FAILURE(status)) {
      if (c) ucol_close(c);
      return;
    }
    // CLDR's Chinese orders put Han before Latin; Windows keeps digits and Latin letters
    // before every ideograph in all locales, so the script order of the root is restored.
    const int32_t noReorder[] = {UCOL_REORDER_CODE_NONE};
    ucol_setReorderCodes(c, noReorder, 1, &status);
    if (U_FAILURE(status)) {
      ucol_close(c);
      return;
    }
    // Secondary strength drops case (a tertiary difference) and keeps accents.
    if (ignoreCase) ucol_setStrength(c, UCOL_SECONDARY);
    slot.collator = c;
  });
  return slot.collator;
}

int LocaleIndex(LCID locale) {
  if (locale == LOCALE_USER_DEFAULT || locale == LOCALE_SYSTEM_DEFAULT || locale == 0) locale = 0x0404;
  for (size_t i = 0; i < kLocaleCount; ++i)
    if (kLocales[i].lcid == locale) return static_cast<int>(i);
  return -1;
}

int Compare(UCollator* collator, const char* a, int32_t lengthA, const char* b, int32_t lengthB) {
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult r = ucol_strcollUTF8(collator, a, lengthA, b, lengthB, &status);
  if (U_FAILURE(status)) {
    // Byte order is a stable fallback that still gives a total order.
    const size_t la = lengthA < 0 ? std::strlen(a) : static_cast<size_t>(lengthA);
    const size_t lb = lengthB < 0 ? std::strlen(b) : static_cast<size_t>(lengthB);
    const int bytes = std::memcmp(a, b, std::min(la, lb));
    if (bytes != 0) return bytes < 0 ? -1 : 1;
    return la < lb ? -1 : la > lb ? 1 : 0;
  }
  return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

int CompareUserDefault(const char* a, const char* b, bool ignoreCase) {
  if (!a || !b) return (a ? 1 : 0) - (b ? 1 : 0);
  UCollator* collator = CollatorFor(static_cast<size_t>(LocaleIndex(LOCALE_USER_DEFAULT)), ignoreCase);
  if (!collator) return std::strcmp(a, b);
  return Compare(collator, a, -1, b, -1);
}

}  // namespace

int CompareTraditionalChinese(const char* a, const char* b) { return CompareUserDefault(a, b, false); }

}  // namespace Platform

int CompareStringA(LCID locale, DWORD flags, LPCSTR a, int lengthA, LPCSTR b, int lengthB) {
  const int index = Platform::LocaleIndex(locale);
  if (!a || !b || lengthA < -1 || lengthB < -1 || index < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (flags & ~static_cast<DWORD>(NORM_IGNORECASE)) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  UCollator* collator = Platform::CollatorFor(static_cast<size_t>(index), (flags & NORM_IGNORECASE) != 0);
  if (!collator) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return 0;
  }
  return Platform::Compare(collator, a, lengthA, b, lengthB) + CSTR_EQUAL;
}

int lstrcmpA(LPCSTR a, LPCSTR b) { return Platform::CompareUserDefault(a, b, false); }
int lstrcmpiA(LPCSTR a, LPCSTR b) { return Platform::CompareUserDefault(a, b, true); }
