#include "CLineFont.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "MainWindowDC.h"
#include "platform/Gdi.h"
#include "platform/Wnd.h"

CString CLineFont::sm_strFontFaceName = "細明體";
long CLineFont::sm_lFontWeight = 500;

namespace {

// Copies a UTF-8 face into a LOGFONT face field of `capacity` bytes (terminator included)
// without cutting a character in two.
void CopyFace(char* dest, size_t capacity, const char* face) {
  size_t n = std::min(std::strlen(face), capacity - 1);
  while (n > 0 && (static_cast<unsigned char>(face[n]) & 0xC0) == 0x80) --n;
  std::memcpy(dest, face, n);
  dest[n] = '\0';
}

void ApplyTemplate(LOGFONTA& lf, long height, long width, long weight, const char* face) {
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfWeight = weight;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  lf.lfQuality = ANTIALIASED_QUALITY;
  lf.lfPitchAndFamily = FF_MODERN | FIXED_PITCH;
  CopyFace(lf.lfFaceName, LF_FACESIZE, face);
}

CFont* NewFont(const LOGFONTA& lf) {
  auto* font = new CFont;
  if (!font->CreateFontIndirect(&lf)) {
    delete font;
    return nullptr;
  }
  return font;
}

}  // namespace

CLineFont::CLineFont(CWnd* pWnd, bool bUseActualSize, bool bDeferMeasure)
    : m_pWnd(pWnd), m_bUseActualSize(bUseActualSize), m_bDeferMeasure(bDeferMeasure) {}

CLineFont::~CLineFont() {
  ClearFonts(m_lineFonts);
  ClearFonts(m_levelFonts);
  ClearFonts(m_levelBoldFonts);
  ClearFonts(m_levelUnderlineFonts);
  ClearFonts(m_levelReportFonts);
  m_measured.clear();
}

void CLineFont::ClearFonts(FontMap& map) {
  for (auto& [key, font] : map) delete font;  // the CFont deletes its GDI object
  map.clear();
}

void CLineFont::ClearLineFont() {
  ClearFonts(m_lineFonts);
  m_measured.clear();
}

// ---- static face and templates ---------------------------------------------------------------

bool CLineFont::SetFontData(const char* face, long weight) {
  if (!face) return false;
  LOGFONTA lf{};
  ApplyTemplate(lf, -12, 0, weight, face);
  CFont trial;
  if (!trial.CreateFontIndirect(&lf)) return false;
  trial.DeleteObject();
  sm_strFontFaceName = face;
  sm_lFontWeight = weight;
  return true;
}

void CLineFont::PrepareLogFont(LOGFONTA& lf, long height, long width) {
  ApplyTemplate(lf, height, width, sm_lFontWeight, sm_strFontFaceName);
}

void CLineFont::PrepareLogWeightFont(LOGFONTA& lf, long height, long weight) {
  ApplyTemplate(lf, height, 0, weight, sm_strFontFaceName);
}

void CLineFont::PrepareLogUnderlineFont(LOGFONTA& lf, long height) {
  ApplyTemplate(lf, height, 0, sm_lFontWeight, sm_strFontFaceName);
  lf.lfUnderline = TRUE;
}

// ---- line fonts --------------------------------------------------------------------------

void CLineFont::SetLineFontSize(int cx, int cy) {
  if (m_lineArea.cx == cx && m_lineArea.cy == cy) return;
  m_lineArea = CSize(cx, cy);
  ClearLineFont();
}

CFont* CLineFont::GetLineFont(short lines, short count) {
  if (m_bUseActualSize) count = 0;
  const uint32_t key = MakeLineIndex(lines, count);
  auto it = m_lineFonts.find(key);
  if (it != m_lineFonts.end()) return it->second;
  CFont* font = CreateLineFont(lines, count);
  if (!font) return nullptr;
  m_lineFonts.emplace(key, font);
  if (!m_bDeferMeasure) GetActualLineFontSize(font);
  return font;
}

CFont* CLineFont::CreateLineFont(short lines, short count) {
  // No lines to divide the area by: there is no sensible size.
  if (lines <= 0) return nullptr;
  const long h = m_lineArea.cy / lines;
  const long width = count == 0 ? 0 : std::max<long>(m_lineArea.cx / count, 1);
  LOGFONTA lf{};
  PrepareLogFont(lf, h == 0 ? -1 : -h, width);
  return NewFont(lf);
}

void CLineFont::ReleaseLineFont(short lines, short count) {
  auto it = m_lineFonts.find(MakeLineIndex(lines, count));
  if (it == m_lineFonts.end()) return;
  m_measured.erase(it->second);
  delete it->second;
  m_lineFonts.erase(it);
}

int CLineFont::GetLineFontHeight(short lines, short count) {
  if (m_bUseActualSize) return GetActualLineFontHeight(lines, count);
  return lines > 0 ? m_lineArea.cy / lines : 0;
}

int CLineFont::GetLineFontWidth(short lines, short count) {
  if (m_bUseActualSize) return GetActualLineFontWidth(lines, count);
  return count != 0 ? m_lineArea.cx / count : 0;
}

CSize CLineFont::GetLineFontSize(short lines, short count) {
  return CSize(GetLineFontWidth(lines, count), GetLineFontHeight(lines, count));
}

int CLineFont::GetActualLineFontHeight(short lines, short count) { return GetActualLineFontSize(lines, count).cy; }
int CLineFont::GetActualLineFontWidth(short lines, short count) { return GetActualLineFontSize(lines, count).cx; }

CSize CLineFont::GetActualLineFontSize(short lines, short count) {
  CFont* font = GetLineFont(lines, count);
  return font ? GetActualLineFontSize(font) : CSize(0, 0);
}

// ---- level fonts -------------------------------------------------------------------------

CFont* CLineFont::CreateLevelFont(unsigned size) { return CreateLevelWeightFont(size, sm_lFontWeight); }

CFont* CLineFont::CreateLevelWeightFont(unsigned size, long weight) {
  LOGFONTA lf{};
  PrepareLogWeightFont(lf, static_cast<long>(size), weight);
  return NewFont(lf);
}

CFont* CLineFont::CreateLevelUnderlineFont(unsigned size) {
  LOGFONTA lf{};
  PrepareLogUnderlineFont(lf, static_cast<long>(size));
  return NewFont(lf);
}

CFont* CLineFont::LevelFont(FontMap& map, unsigned size, CFont* (*create)(unsigned)) {
  auto it = map.find(size);
  if (it != map.end()) return it->second;
  CFont* font = create(size);
  if (font) map.emplace(size, font);
  return font;
}

CFont* CLineFont::GetLevelFont(unsigned size) { return LevelFont(m_levelFonts, size, &CreateLevelFont); }
CFont* CLineFont::GetLevelBoldFont(unsigned size) {
  return LevelFont(m_levelBoldFonts, size, [](unsigned s) { return CreateLevelWeightFont(s, FW_BOLD); });
}
CFont* CLineFont::GetLevelUnderlineFont(unsigned size) {
  return LevelFont(m_levelUnderlineFonts, size, &CreateLevelUnderlineFont);
}
CFont* CLineFont::GetLevelReportFont(unsigned size) { return LevelFont(m_levelReportFonts, size, &CreateLevelFont); }

int CLineFont::GetActualKorvixFontWidth(unsigned size) {
  CFont* font = GetLevelFont(size);
  return font ? GetActualLineFontSize(font).cx : 0;
}

// ---- measuring ---------------------------------------------------------------------------

CSize CLineFont::GetActualLineFontSize(CFont* font) {
  auto it = m_measured.find(font);
  if (it != m_measured.end()) return it->second;
  const CSize size = CalcLineFontWidthHeight(font);
  m_measured.emplace(font, size);
  return size;
}

CSize CLineFont::CalcLineFontWidthHeight(CFont* font) {
  long w = 0, h = 0;
  CDC* dc = (m_pWnd && m_pWnd->GetSafeHwnd()) ? m_pWnd->GetDC() : nullptr;
  CalcFontWidthHeight(&w, &h, font, dc);
  if (dc) m_pWnd->ReleaseDC(dc);
  return CSize(static_cast<int>(w), static_cast<int>(h));
}

namespace {
// Text metrics of a font on a context (the main window's when none is given).
bool MetricsOf(CFont* font, CDC* dc, TEXTMETRICA& tm) {
  std::optional<MainWindowDC> fallback;
  if (!dc) {
    fallback.emplace();
    dc = fallback->Get();
  }
  if (!dc) return false;
  CFont* previous = font ? dc->SelectObject(font) : nullptr;
  const bool ok = dc->GetTextMetrics(&tm) != FALSE;
  if (font) dc->SelectObject(previous);
  return ok;
}
}  // namespace

CFont* CLineFont::LevelFontFittingWidth(CDC& dc, const CString& text, int width, int from, int least, bool* fits) {
  CFont* before = dc.GetCurrentFont();
  CFont* smallest = nullptr;
  bool found = false;
  for (int level = from; level >= least && !found; --level) {
    CFont* font = GetLevelFont(static_cast<unsigned>(level));
    if (!font) continue;
    smallest = font;
    dc.SelectObject(font);
    found = dc.GetTextExtent(text).cx <= width;
  }
  if (before) dc.SelectObject(before);
  if (fits) *fits = found;
  return smallest;
}

CFont* CLineFont::FontFittingCell(CDC& dc, CFont* font, int cell, int readable) {
  if (!font) return nullptr;
  TEXTMETRICA metrics{};
  if (!MetricsOf(font, &dc, metrics) || metrics.tmHeight <= cell || cell < readable) return font;
  CFont* fitted = GetLevelFont(static_cast<unsigned>(cell));
  return fitted ? fitted : font;
}

BOOL CalcFontWidthHeight(long* pWidth, long* pHeight, CFont* pFont, CDC* pDC) {
  TEXTMETRICA tm{};
  MetricsOf(pFont, pDC, tm);
  const long height = tm.tmHeight + tm.tmExternalLeading + 1;
  if (pHeight) *pHeight = height;
  if (pWidth) *pWidth = std::max<long>(tm.tmAveCharWidth, height / 2) + 1;
  return TRUE;
}

BOOL GetFontMaxWidth(long* pWidth, CFont* pFont, CDC* pDC) {
  TEXTMETRICA tm{};
  MetricsOf(pFont, pDC, tm);
  if (pWidth) *pWidth = tm.tmMaxCharWidth;
  return TRUE;
}
