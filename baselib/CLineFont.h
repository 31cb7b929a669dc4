// CLineFont: the font cache of one owner-drawn window. Line fonts are sized so that a number of
// lines (and optionally of characters) fill the window's line area; level fonts are sized by a
// pixel cell height in plain, bold, underlined and report variants. Every font is created once
// per key and measured once (unit width and height), so paint code may ask on every paint.
// A member of its window, on that window's UI thread; it owns and deletes its fonts.
#pragma once

#include <cstdint>
#include <map>

#include "platform/CString.h"
#include "platform/Geometry.h"
#include "platform/WinTypes.h"

class CDC;
class CFont;
class CWnd;
struct LOGFONTA;

class CLineFont {
 public:
  // Font levels the product font holder turns into pixel heights.
  enum KorvixFontLevel : int { KorvixFontLevel0 = 0, KorvixFontLevel1, KorvixFontLevel2, KorvixFontLevel3,
                               KorvixFontLevel4, KorvixFontLevel5, KorvixFontLevelDefault };
  enum ReportFontLevel : int { ReportFontLevel0 = 0, ReportFontLevel1, ReportFontLevel2, ReportFontLevel3,
                               ReportFontLevelCustomer };
  enum F7FontLevel : int { F7FontLevel0 = 0, F7FontLevel1, F7FontLevel2, F7FontLevel3, F7FontLevel4,
                           F7FontLevel5, F7FontLevelDefault };

  CLineFont(CWnd* pWnd, bool bUseActualSize, bool bDeferMeasure);
  ~CLineFont();
  // Each cache deletes its own fonts, so copies are not offered.
  CLineFont(const CLineFont&) = delete;
  CLineFont& operator=(const CLineFont&) = delete;

  // ---- line fonts ----
  void SetLineFontSize(int cx, int cy);
  const CSize& GetLineFontSize() const { return m_lineArea; }
  // Null when the font cannot be made (also for lines below 1).
  CFont* GetLineFont(short lines, short count);
  void ReleaseLineFont(short lines, short count);
  int GetLineFontHeight(short lines, short count);
  int GetLineFontWidth(short lines, short count);
  CSize GetLineFontSize(short lines, short count);
  int GetActualLineFontHeight(short lines, short count);
  int GetActualLineFontWidth(short lines, short count);
  CSize GetActualLineFontSize(short lines, short count);

  // ---- level fonts (size: cell height in pixels) ----
  CFont* GetLevelFont(unsigned size);
  CFont* GetLevelBoldFont(unsigned size);
  CFont* GetLevelUnderlineFont(unsigned size);
  CFont* GetLevelReportFont(unsigned size);
  int GetActualKorvixFontWidth(unsigned size);
  // `font` where its cell fits `cell` pixels (or it cannot be measured, or `cell` is under
  // `readable`); else the level font of that cell, so a low row still shows its text whole.
  CFont* FontFittingCell(CDC& dc, CFont* font, int cell, int readable = 10);
  // The largest level font from `from` down to `least` in which `text` is at most `width` pixels
  // wide, `*fits` true; where none is, the smallest of them and `*fits` false; null when no level
  // font exists. The DC's font is left as it was.
  CFont* LevelFontFittingWidth(CDC& dc, const CString& text, int width, int from, int least, bool* fits = nullptr);

  // ---- the face and weight of every cache (set once at start-up) ----
  static bool SetFontData(const char* face, long weight);
  static const CString& GetFontFaceName() { return sm_strFontFaceName; }
  static long GetFontWeight() { return sm_lFontWeight; }
  static void PrepareLogFont(LOGFONTA& lf, long height, long width);
  static void PrepareLogFont(LOGFONTA& lf, long height) { PrepareLogFont(lf, height, 0); }
  static void PrepareLogWeightFont(LOGFONTA& lf, long height, long weight);
  static void PrepareLogUnderlineFont(LOGFONTA& lf, long height);

  static uint32_t MakeLineIndex(short lines, short count) {
    return (uint32_t(uint16_t(lines)) << 16) | uint16_t(count);
  }
  static short SpliteLinePerPage(uint32_t index) { return short(index >> 16); }
  static short SpliteCountPerLine(uint32_t index) { return short(index & 0xFFFF); }

 private:
  using FontMap = std::map<uint32_t, CFont*>;

  CFont* CreateLineFont(short lines, short count);
  static CFont* CreateLevelFont(unsigned size);
  static CFont* CreateLevelWeightFont(unsigned size, long weight);
  static CFont* CreateLevelUnderlineFont(unsigned size);
  CFont* LevelFont(FontMap& map, unsigned size, CFont* (*create)(unsigned));
  CSize GetActualLineFontSize(CFont* font);
  CSize CalcLineFontWidthHeight(CFont* font);
  void ClearLineFont();
  static void ClearFonts(FontMap& map);

  static CString sm_strFontFaceName;
  static long sm_lFontWeight;

  CWnd* m_pWnd;
  bool m_bUseActualSize;
  bool m_bDeferMeasure;
  FontMap m_lineFonts;
  FontMap m_levelFonts;
  FontMap m_levelBoldFonts;
  FontMap m_levelUnderlineFonts;
  FontMap m_levelReportFonts;
  std::map<CFont*, CSize> m_measured;
  CSize m_lineArea;
};

// Unit width and height of a font (a DC of the main window, or the desktop, when pDC is null);
// either output may be null. Always TRUE.
BOOL CalcFontWidthHeight(long* pWidth, long* pHeight, CFont* pFont, CDC* pDC);
// The font's widest character. Always TRUE.
BOOL GetFontMaxWidth(long* pWidth, CFont* pFont, CDC* pDC);
