#include "HeldFont.h"

#include <algorithm>
#include <cstring>

#include "CLineFont.h"
#include "CVeskSetting.h"
#include "MainWindowDC.h"
#include "platform/GdiPlus.h"

namespace {

void CopyHeldFace(char* dest, size_t capacity, const char* face) {
  size_t n = std::min(std::strlen(face), capacity - 1);
  while (n > 0 && (static_cast<unsigned char>(face[n]) & 0xC0) == 0x80) --n;  // whole characters only
  std::memcpy(dest, face, n);
  dest[n] = '\0';
}

bool IsBitmapFace(const char* face) { return strcasecmp(face, "FixedSys") == 0 || strcasecmp(face, "System") == 0; }

Gdiplus::Font* MakeGdiplusFont(const LOGFONTA& lf, int points) {
  INT style = Gdiplus::FontStyleRegular;
  if (lf.lfWeight == FW_BOLD) style |= Gdiplus::FontStyleBold;
  if (lf.lfItalic) style |= Gdiplus::FontStyleItalic;
  if (lf.lfStrikeOut) style |= Gdiplus::FontStyleStrikeout;
  Gdiplus::FontFamily family(lf.lfFaceName);
  if (family.IsAvailable()) {
    auto* font = new Gdiplus::Font(&family, Gdiplus::REAL(points), style, Gdiplus::UnitPoint);
    if (font->IsAvailable()) return font;
    delete font;
  }
  return new Gdiplus::Font(Gdiplus::FontFamily::GenericSansSerif(), Gdiplus::REAL(points), style, Gdiplus::UnitPoint);
}

// The font's numeric fields after its face and height, in the order the settings keep them.
struct LongField {
  const char* key;
  LONG LOGFONTA::*field;
};
struct ByteField {
  const char* key;
  BYTE LOGFONTA::*field;
};
constexpr LongField kLongFields[] = {{"Width", &LOGFONTA::lfWidth},
                                     {"Escapement", &LOGFONTA::lfEscapement},
                                     {"Orientation", &LOGFONTA::lfOrientation},
                                     {"Weight", &LOGFONTA::lfWeight}};
constexpr ByteField kByteFields[] = {{"Italic", &LOGFONTA::lfItalic},
                                     {"Underline", &LOGFONTA::lfUnderline},
                                     {"StrikeOut", &LOGFONTA::lfStrikeOut},
                                     {"CharSet", &LOGFONTA::lfCharSet},
                                     {"OutPrecision", &LOGFONTA::lfOutPrecision},
                                     {"ClipPrecision", &LOGFONTA::lfClipPrecision},
                                     {"Quality", &LOGFONTA::lfQuality},
                                     {"PitchAndFamily", &LOGFONTA::lfPitchAndFamily}};

}  // namespace

void HeldFont::Clear() {
  delete font;
  font = nullptr;
  delete gpFont;
  gpFont = nullptr;
  unitWidth = unitHeight = 0;
}

bool HeldFont::Set(const CFont& source, int points, int gpPoints, bool smallFont) {
  LOGFONTA lf{};
  if (!source.GetSafeHandle() || !source.GetLogFont(&lf)) return false;
  if (points > 0) lf.lfHeight = PointsToLogHeight(points);
  if (smallFont && IsBitmapFace(lf.lfFaceName)) CopyHeldFace(lf.lfFaceName, LF_FACESIZE, "細明體");
  auto* created = new CFont;
  if (!created->CreateFontIndirect(&lf)) {
    delete created;
    return false;
  }
  delete font;
  font = created;
  CalcFontWidthHeight(&unitWidth, &unitHeight, font, nullptr);
  Gdiplus::Font* twin = MakeGdiplusFont(lf, gpPoints);
  delete gpFont;
  gpFont = twin;
  return true;
}

long PointsToLogHeight(int points) { return -MulDiv(points, MainWindowPixelsPerInchY(), 72); }

void MakeDefaultLogFont(LOGFONTA& lf, const char* face, int points, BYTE quality) {
  lf = LOGFONTA{};
  lf.lfHeight = PointsToLogHeight(points);
  lf.lfCharSet = CHINESEBIG5_CHARSET;
  lf.lfWeight = FW_NORMAL;
  lf.lfOutPrecision = OUT_STRING_PRECIS;
  lf.lfClipPrecision = CLIP_STROKE_PRECIS;
  lf.lfQuality = quality;
  lf.lfPitchAndFamily = FF_MODERN | FIXED_PITCH;
  CopyHeldFace(lf.lfFaceName, LF_FACESIZE - 1, face ? face : "");
}

void WriteLogFont(CVeskSetting& s, const char* section, const LOGFONTA& lf, bool withHeight) {
  s.AddSection(section);
  s.AddString(section, "FaceName", lf.lfFaceName);
  if (withHeight) s.AddInteger(section, "Height", lf.lfHeight);
  for (const auto& [key, field] : kLongFields) s.AddInteger(section, key, lf.*field);
  for (const auto& [key, field] : kByteFields) s.AddInteger(section, key, lf.*field);
}

bool ReadLogFont(const CVeskSetting& s, const char* section, LOGFONTA& lf, bool withHeight) {
  if (!s.IsExist(section, "FaceName")) return false;
  CopyHeldFace(lf.lfFaceName, LF_FACESIZE - 1, s.QueryString(section, "FaceName", ""));
  auto readLong = [&](const char* key, LONG& field) { field = s.QueryInteger(section, key, field); };
  auto readByte = [&](const char* key, BYTE& field) { field = BYTE(s.QueryInteger(section, key, field)); };
  if (withHeight) readLong("Height", lf.lfHeight);
  for (const auto& [key, field] : kLongFields) readLong(key, lf.*field);
  for (const auto& [key, field] : kByteFields) readByte(key, lf.*field);
  return true;
}
