// HeldFont: one font of a font holder: the GDI font, its GDI+ twin and its measured unit size,
// all owned. The steps shared by both holders: building the default LOGFONT from a face and a
// point size, replacing a font from another one, and the font description sections of the font
// files. UI thread.
#pragma once

#include "platform/Gdi.h"

class CVeskSetting;
namespace Gdiplus {
class Font;
}

struct HeldFont {
  HeldFont() = default;
  ~HeldFont() { Clear(); }
  HeldFont(const HeldFont&) = delete;
  HeldFont& operator=(const HeldFont&) = delete;

  // Deletes both fonts and zeroes the unit size.
  void Clear();
  // Replaces the font with one described by `source`: the height comes from `points` unless it
  // is 0 (then the source's height stays); `smallFont` swaps the bitmap faces "FixedSys" and
  // "System" for "細明體". The GDI+ twin has `gpPoints` points. False when `source` cannot be read.
  bool Set(const CFont& source, int points, int gpPoints, bool smallFont);

  CFont* font = nullptr;
  Gdiplus::Font* gpFont = nullptr;
  long unitWidth = 0;
  long unitHeight = 0;
};

// The holders' default LOGFONT: face, points at the main window's pixels per inch, Big5 charset.
void MakeDefaultLogFont(LOGFONTA& lf, const char* face, int points, BYTE quality);
long PointsToLogHeight(int points);
// Writes a LOGFONT as a description section (Height only when `withHeight`).
void WriteLogFont(CVeskSetting& setting, const char* section, const LOGFONTA& lf, bool withHeight);
// Reads a description section over `lf`; false when the section has no "FaceName".
bool ReadLogFont(const CVeskSetting& setting, const char* section, LOGFONTA& lf, bool withHeight);
