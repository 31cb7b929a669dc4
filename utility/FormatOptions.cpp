#include "FormatOptions.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/CodePage.h"
#include "platform/Utf.h"

namespace VeskUtility::Detail {

namespace {

const char kFullWidthSpace[] = "\xE3\x80\x80";  // U+3000
const WCHAR kFullWidthSpaceW = 0x3000;

// Length in bytes of the UTF-8 character that starts with this byte (1 for stray bytes).
int CharBytes(unsigned char lead) {
  if (lead < 0xC0) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return 4;
}

SignText MakeSign(const char* text) {
  SignText s{};
  AssignSignText(s, text);
  return s;
}

void SetPrefix(Prefix& p, std::string_view narrow, std::u16string_view wide) {
  p = Prefix{};
  size_t n = std::min(narrow.size(), sizeof(p.text) - 1);
  if (n) std::memcpy(p.text, narrow.data(), n);
  p.length = static_cast<uint8_t>(n);
  p.columns = static_cast<uint8_t>(DisplayColumns(std::string_view(p.text, n)));
  size_t w = std::min(wide.size(), sizeof(p.wide) / sizeof(p.wide[0]) - 1);
  if (w) std::memcpy(p.wide, wide.data(), w * sizeof(WCHAR));
  p.wideLength = static_cast<uint8_t>(w);
}

// Right-aligns a sign in a field of `width` columns (narrow: Big5 columns; wide: characters).
void AppendPadded(std::string& narrow, std::u16string& wide, const SignText& sign, int width) {
  for (int i = DisplayColumns(sign.view()); i < width; ++i) narrow += ' ';
  narrow.append(sign.view());
  for (int i = sign.wide ? 1 : 0; i < width; ++i) wide += u' ';
  if (sign.wide) wide += sign.wide;
}

FormatOptions MakeStartOptions() {
  FormatOptions o{};
  o.commodityNameEnablePending = 1;
  o.priceEnablePrefix = 1;
  o.pricePrefixWidth = 1;
  o.priceEnablePlusMinus = 1;
  o.pricePlusMinusWidth = 1;
  o.priceSign[PG_CEILING] = MakeSign("+");
  o.priceSign[PG_RISES] = MakeSign("");
  o.priceSign[PG_FLAT] = MakeSign("");
  o.priceSign[PG_FALL] = MakeSign("");
  o.priceSign[PG_FLOOR] = MakeSign("-");
  o.pricePlus = MakeSign("");
  o.priceMinus = MakeSign("-");
  o.priceZero = '-';
  o.priceNonDeal = 0;
  BuildPricePrefixes(o);

  o.enableCommaShared = 1;
  o.volumeComma = ',';
  o.volumeZero = '-';
  o.tradeValueComma = ',';
  o.tradeValueZero = '-';
  o.tradeValuePlus = MakeSign("");
  o.tradeValueMinus = MakeSign("-");

  o.diffEnablePrefix = 1;
  o.diffSign[CG_RISES] = MakeSign("\xE2\x96\xB2");  // ▲
  o.diffSign[CG_FLAT] = MakeSign(" ");
  o.diffSign[CG_FALL] = MakeSign("x");
  o.diffZero = '-';
  BuildDiffPrefixes(o);

  o.pctSignEnablePrefix = 1;
  o.pctSignEnablePercent = 1;
  o.pctSignPercent = '%';
  o.pctSignSign[CG_RISES] = MakeSign("");
  o.pctSignSign[CG_FLAT] = MakeSign(" ");
  o.pctSignSign[CG_FALL] = MakeSign("");
  o.pctSignZero = '-';
  ClearPercentWithSignPrefixes(o);

  o.pctEnablePercent = 1;
  o.pctPercent = '%';
  o.pctZero = '-';
  o.numberZero = '-';
  o.commaEnable = 1;
  o.commaComma = ',';
  o.commaZero = '-';
  o.commaPlus = MakeSign("");
  o.commaMinus = MakeSign("-");

  o.timeSplit = ':';
  o.dateSplit = '/';
  o.changeRises = '+';
  o.changeFlat = '=';
  o.changeFall = 'x';

  o.unitSign[2] = 'K';
  o.unitSign[3] = 'M';
  o.unitSign[5] = 'B';
  o.unitSign[6] = 'T';
  std::memcpy(o.hundredMega, "\xE5\x84\x84", 3);  // 億
  o.hundredMegaLength = 3;
  o.hundredMegaWide[0] = 0x5104;
  o.hundredMegaWideLength = 1;

  o.volumeOverThreshold = 100;
  o.volumeOverThreshold64 = 100;
  o.alarmThreshold = 100;
  o.alarmTickVolume = 10;
  o.accountFormatType = 7;
  return o;
}

// Snapshots replaced by a setter, kept for formatters that may still read them.
std::mutex g_retiredLock;
std::vector<std::unique_ptr<FormatOptions>>& Retired() {
  static std::vector<std::unique_ptr<FormatOptions>> retired;
  return retired;
}

}  // namespace

const FormatOptions& StartOptions() {
  static const FormatOptions start = MakeStartOptions();
  return start;
}

std::atomic<const FormatOptions*> g_currentOptions{&StartOptions()};

bool SignText::IsBlank() const { return view() == " " || view() == kFullWidthSpace; }

int DisplayColumns(std::string_view utf8) { return static_cast<int>(Platform::Big5Width(utf8)); }

bool AssignSignText(SignText& sign, const char* text) {
  if (!text) return false;
  std::string_view in(text);
  if (DisplayColumns(in) >= 4) return false;
  SignText s{};
  int columns = 0;
  size_t kept = 0;
  while (kept < in.size()) {
    int bytes = CharBytes(static_cast<unsigned char>(in[kept]));
    if (kept + static_cast<size_t>(bytes) > in.size()) break;
    int add = DisplayColumns(in.substr(kept, static_cast<size_t>(bytes)));
    if (columns + add > 2) break;
    columns += add;
    kept += static_cast<size_t>(bytes);
  }
  if (kept) std::memcpy(s.text, in.data(), kept);
  s.length = static_cast<uint8_t>(kept);
  std::u16string wide = Platform::Utf8ToUtf16(s.view());
  if (!wide.empty() && (wide[0] < 0xD800 || wide[0] > 0xDFFF)) s.wide = wide[0];
  sign = s;
  return true;
}

char PrintableOrNone(char ch) { return (ch >= 0x21 && ch <= 0x7E) ? ch : 0; }

void Publish(const FormatOptions& changed) {
  const FormatOptions* current = &Options();
  if (std::memcmp(current, &changed, sizeof(FormatOptions)) == 0) return;
  auto next = std::make_unique<FormatOptions>(changed);
  std::lock_guard<std::mutex> lock(g_retiredLock);
  g_currentOptions.store(next.get(), std::memory_order_release);
  Retired().push_back(std::move(next));
}

void BuildPricePrefixes(FormatOptions& o) {
  for (int g = 0; g < PG_COUNT; ++g) {
    for (int negative = 0; negative < 2; ++negative) {
      const SignText& s = o.priceSign[g];
      const SignText& pm = negative ? o.priceMinus : o.pricePlus;
      bool usePrefix = o.priceEnablePrefix && !s.IsBlank();
      bool useSign = o.priceEnablePlusMinus && !pm.IsBlank();
      std::string narrow;
      std::u16string wide;
      if (usePrefix) AppendPadded(narrow, wide, s, o.pricePrefixWidth);
      if (useSign) AppendPadded(narrow, wide, pm, o.pricePlusMinusWidth);
      // The prefix never starts with blank padding: leading spaces (half or full width) go.
      size_t start = 0;
      while (start < narrow.size()) {
        if (narrow[start] == ' ') {
          start += 1;
        } else if (narrow.compare(start, 3, kFullWidthSpace) == 0) {
          start += 3;
        } else {
          break;
        }
      }
      size_t wideStart = 0;
      while (wideStart < wide.size() && (wide[wideStart] == u' ' || wide[wideStart] == kFullWidthSpaceW)) ++wideStart;
      SetPrefix(o.pricePrefix[g][negative], std::string_view(narrow).substr(start),
                std::u16string_view(wide).substr(wideStart));
    }
  }
}

namespace {
void BuildChangePrefixes(Prefix (&prefix)[CG_COUNT], const SignText (&sign)[CG_COUNT], int enable) {
  for (int g = 0; g < CG_COUNT; ++g) {
    if (enable && !sign[g].IsBlank()) {
      std::string narrow(sign[g].view());
      narrow += ' ';
      std::u16string wide;
      if (sign[g].wide) wide += sign[g].wide;
      wide += u' ';
      SetPrefix(prefix[g], narrow, wide);
    } else {
      SetPrefix(prefix[g], {}, {});
    }
  }
}
}  // namespace

void BuildDiffPrefixes(FormatOptions& o) { BuildChangePrefixes(o.diffPrefix, o.diffSign, o.diffEnablePrefix); }

void BuildPercentWithSignPrefixes(FormatOptions& o) {
  BuildChangePrefixes(o.pctSignPrefix, o.pctSignSign, o.pctSignEnablePrefix);
}

void ClearPercentWithSignPrefixes(FormatOptions& o) {
  for (Prefix& p : o.pctSignPrefix) SetPrefix(p, {}, {});
}

}  // namespace VeskUtility::Detail
