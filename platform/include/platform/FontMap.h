// The fonts of the system's LOGFONT face names mapped to installed fonts. The Windows faces do
// not exist here; each maps to an installed face with the same pitch and style (fixed-pitch
// Ming faces to a monospace CJK face, proportional ones to the serif or sans CJK faces). Faces
// not in the table fall back by pitch and family. Thread-safe (the table is constant).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/WinTypes.h"

struct LOGFONTA;

namespace Platform {

// What a layout made for a Windows face counts on, per em of that face: its cell (ascent and
// descent) and the advances of digits and of wide (CJK) characters. Zero: the installed face's own.
struct FaceMetrics {
  double ascent = 0, descent = 0;
  double digit = 0, wide = 0;
};

struct MappedFont {
  std::string family;  // installed family name for fontconfig/pango
  bool monospace;      // fixed pitch
  FaceMetrics original;
  // An installed face with a tighter cell (a Latin face, ideographs from `family`), for when
  // `family` would have to be drawn too small to fit the original's cell; empty: none.
  std::string tighterFamily;
};

// The installed family for `face` (UTF-8) with the LOGFONT pitch-and-family byte as a tie-break
// for unknown faces.
MappedFont MapFontFace(std::string_view face, BYTE pitchAndFamily);
MappedFont MapLogFont(const LOGFONTA& font);
// True when the face is one the table knows (Windows names and installed names both count).
bool IsKnownFontFace(std::string_view face);

// Texts of printable ASCII characters whose glyphs no layout rule of their font touches are put
// together from those glyphs instead of being shaped (the default). Tests turn it off to compare
// with whole-text shaping; the texts kept so far are dropped either way. Returns how many texts
// were put together since the last call. Any thread.
size_t SetAsciiTextsFromGlyphTables(bool on);

// Texts drawn again are drawn from their coverage mask, rendered once (the default). Tests turn
// it off to compare with drawing each glyph; the texts kept so far are dropped either way.
// Returns how many texts were drawn from coverage since the last call. Any thread.
size_t SetTextsFromCoverage(bool on);

}  // namespace Platform
