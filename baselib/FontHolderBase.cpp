#include "FontHolderBase.h"

#include "GdiplusStartupCount.h"
#include "HeldFont.h"

FontHolderBase::FontHolderBase(const char* face, unsigned char quality)
    : m_main(std::make_unique<HeldFont>()),
      m_small(std::make_unique<HeldFont>()),
      m_strFace(face),
      m_fontQuality(quality) {}

FontHolderBase::~FontHolderBase() = default;

int FontHolderBase::Initialize() {
  if (m_bInitialized) return 0;
  GdiplusInitialize();
  LoadDefaults();
  m_bInitialized = 1;
  return 1;
}

int FontHolderBase::Finalize() {
  if (!m_bInitialized) return 0;
  Clear();
  GdiplusFinalize();
  m_bInitialized = 0;
  return 1;
}

int FontHolderBase::DefaultLogFont(LOGFONTA& lf, const char* face, int points) const {
  MakeDefaultLogFont(lf, face, points, m_fontQuality);
  return 1;
}

void FontHolderBase::PutUnit(const HeldFont& font, long* width, long* height) {
  if (width) *width = font.unitWidth;
  if (height) *height = font.unitHeight;
}

void FontHolderBase::PutUnit(const HeldFont& font, int& width, int& height) {
  width = static_cast<int>(font.unitWidth);
  height = static_cast<int>(font.unitHeight);
}

void FontHolderBase::SetFont(CFont& font) { m_main->Set(font, 0, m_nDefaultSize, false); }
void FontHolderBase::SetSmallFont(CFont& font) { m_small->Set(font, m_nSmallSize, m_nSmallSize, true); }

CFont* FontHolderBase::GetFont() const { return m_main->font; }
CFont* FontHolderBase::GetSmallFont() const { return m_small->font; }
Gdiplus::Font* FontHolderBase::GetGPFont() { return m_main->gpFont; }
Gdiplus::Font* FontHolderBase::GetSmallGPFont() { return m_small->gpFont; }

void FontHolderBase::GetUnit(long* w, long* h) const { PutUnit(*m_main, w, h); }
long FontHolderBase::GetUnitWidth() const { return m_main->unitWidth; }
long FontHolderBase::GetUnitHeight() const { return m_main->unitHeight; }
void FontHolderBase::GetSmallUnit(int& w, int& h) const { PutUnit(*m_small, w, h); }
void FontHolderBase::GetSmallUnit(long* w, long* h) const { PutUnit(*m_small, w, h); }
long FontHolderBase::GetSmallUnitWidth() const { return m_small->unitWidth; }
long FontHolderBase::GetSmallUnitHeight() const { return m_small->unitHeight; }
