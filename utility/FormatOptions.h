// The process-wide look of the display formats: every zero text, sign, separator, switch and
// width, with the sign prefixes derived from them. Internal to the utility library.
//
// One immutable snapshot is current at a time. Setters (UI thread) copy it, change the copy,
// re-derive what depends on the change and publish the copy with one atomic store; formatters on
// any thread load the pointer once per call and read a consistent set of options. A replaced
// snapshot is kept until the process ends, so a formatter still reading it never sees freed
// memory (setters run only at start-up and from the settings pages, so few are ever made).
#pragma once

#include <atomic>
#include <cstdint>
#include <string_view>

#include "platform/WinTypes.h"

namespace VeskUtility::Detail {

// A sign text: up to two display columns (one Chinese character or two ASCII characters),
// with its one-character UTF-16 copy for the wide formatters.
struct SignText {
  char text[8];
  uint8_t length;
  WCHAR wide;  // 0: the wide copy is empty

  std::string_view view() const { return std::string_view(text, length); }
  // A full-width or single space stands for "no sign"; an empty text does not.
  bool IsBlank() const;
};

// Text written before the number by a sign-prefixed format.
struct Prefix {
  char text[24];
  uint8_t length;
  uint8_t columns;  // display columns of text (a Chinese character counts two)
  WCHAR wide[8];
  uint8_t wideLength;
};

enum PriceGroup { PG_CEILING, PG_RISES, PG_FLAT, PG_FALL, PG_FLOOR, PG_COUNT };
enum ChangeGroup { CG_RISES, CG_FLAT, CG_FALL, CG_COUNT };

struct FormatOptions {
  int commodityNameEnablePending;

  // price
  int priceEnablePrefix;
  int pricePrefixWidth;
  int priceEnablePlusMinus;
  int pricePlusMinusWidth;
  SignText priceSign[PG_COUNT];
  SignText pricePlus;
  SignText priceMinus;
  char priceZero;     // 0: none
  char priceNonDeal;  // 0: none
  Prefix pricePrefix[PG_COUNT][2];  // [group][0 positive, 1 negative]

  // volume and trade value
  int enableCommaShared;
  char volumeComma;
  char volumeZero;
  char tradeValueComma;
  char tradeValueZero;
  SignText tradeValuePlus;
  SignText tradeValueMinus;

  // price difference
  int diffEnablePrefix;
  SignText diffSign[CG_COUNT];
  char diffZero;
  Prefix diffPrefix[CG_COUNT];

  // percentage with sign
  int pctSignEnablePrefix;
  int pctSignEnablePercent;
  char pctSignPercent;
  SignText pctSignSign[CG_COUNT];
  char pctSignZero;
  Prefix pctSignPrefix[CG_COUNT];

  // percentage, number, comma
  int pctEnablePercent;
  char pctPercent;
  char pctZero;
  char numberZero;
  int commaEnable;
  char commaComma;
  char commaZero;
  SignText commaPlus;
  SignText commaMinus;

  // time, date, change sign
  char timeSplit;  // 0: none
  char dateSplit;
  char changeRises;  // a space when none
  char changeFlat;
  char changeFall;

  // unit conversion: signs of units 1, 2, 3, 5, 6 (index = unit), text of unit 4
  char unitSign[7];
  char hundredMega[8];
  uint8_t hundredMegaLength;
  WCHAR hundredMegaWide[4];
  uint8_t hundredMegaWideLength;

  // volume alarm
  int32_t volumeOverThreshold;
  int64_t volumeOverThreshold64;
  int32_t alarmThreshold;
  int32_t alarmTickVolume;

  // account
  int accountFormatType;
};

extern std::atomic<const FormatOptions*> g_currentOptions;
const FormatOptions& StartOptions();

// The options a formatter reads (any thread); also before this library's statics are set up.
inline const FormatOptions& Options() {
  const FormatOptions* p = g_currentOptions.load(std::memory_order_acquire);
  return p ? *p : StartOptions();
}

// Setters: copy, change, publish (UI thread).
void Publish(const FormatOptions& changed);
template <class Change>
void UpdateOptions(Change&& change) {
  FormatOptions copy = Options();
  change(copy);
  Publish(copy);
}

// Derivations of the prefixes from the options.
void BuildPricePrefixes(FormatOptions& o);
void BuildDiffPrefixes(FormatOptions& o);
void BuildPercentWithSignPrefixes(FormatOptions& o);
// The percentage-with-sign prefixes before any of their options was set: none at all.
void ClearPercentWithSignPrefixes(FormatOptions& o);

// Sign text from a caller's text: NULL or 4 display columns or more leave it unchanged (false);
// otherwise it becomes the first two columns of the text, whole characters only (true).
bool AssignSignText(SignText& sign, const char* text);
// Zero, non-deal, separator and percent characters: a space or anything outside 0x21-0x7E
// means none (0).
char PrintableOrNone(char ch);

// Display columns of UTF-8 text as the system counts them: its length in Big5 bytes.
int DisplayColumns(std::string_view utf8);

}  // namespace VeskUtility::Detail
