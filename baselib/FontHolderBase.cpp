#include "FontHolderBase.h"

#include "GdiplusStartupCount.h"
#include "HeldFont.h"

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

void FontHolderBase::PutUnit(const HeldFont& font, long* width, long* height) {
  if (width) *width = font.unitWidth;
  if (height) *height = font.unitHeight;
}

void FontHolderBase::PutUnit(const HeldFont& font, int& width, int& height) {
  width = static_cast<int>(font.unitWidth);
  height = static_cast<int>(font.unitHeight);
}
