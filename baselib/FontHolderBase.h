// FontHolderBase: what both font holders share: the main and small fonts with their unit sizes
// and GDI+ twins, the face and sizes they are made from, and the life cycle: GDI+ is started
// while the holder is initialised, the defaults are read and the fonts made on Initialize, and
// the fonts are freed on Finalize. The holder supplies those two steps. UI thread only; the
// owning holder is a member of the UI object pool, which initialises and finalises it.
#pragma once

#include <memory>

#include "platform/CString.h"

class CFont;
struct HeldFont;
struct LOGFONTA;
namespace Gdiplus {
class Font;
}

class FontHolderBase {
 public:
  static unsigned char GetDefaultCharSet() { return 136; }
  int IsInitialized() const { return m_bInitialized; }

  CFont* GetFont() const;
  CFont* GetSmallFont() const;
  Gdiplus::Font* GetGPFont();
  Gdiplus::Font* GetSmallGPFont();

  void GetUnit(long* width, long* height) const;
  long GetUnitWidth() const;
  long GetUnitHeight() const;
  void GetSmallUnit(int& width, int& height) const;
  void GetSmallUnit(long* width, long* height) const;
  long GetSmallUnitWidth() const;
  long GetSmallUnitHeight() const;

  void SetFont(CFont& font);
  void SetSmallFont(CFont& font);

 protected:
  FontHolderBase(const char* face, unsigned char quality);
  virtual ~FontHolderBase();
  FontHolderBase(const FontHolderBase&) = delete;
  FontHolderBase& operator=(const FontHolderBase&) = delete;

  // 0 when already in that state.
  int Initialize();
  int Finalize();

  // Reads the default file and makes the fonts (GDI+ is running).
  virtual void LoadDefaults() = 0;
  // Frees the fonts (GDI+ is still running).
  virtual void Clear() = 0;

  // A held font's unit size, into optional pointers or references.
  static void PutUnit(const HeldFont& font, long* width, long* height);
  static void PutUnit(const HeldFont& font, int& width, int& height);
  // The default LOGFONT of `face` at `points` in the holder's quality; 1, as the getters answer.
  int DefaultLogFont(LOGFONTA& lf, const char* face, int points) const;

  int m_bInitialized = 0;
  std::unique_ptr<HeldFont> m_main, m_small;
  CString m_strFace;
  int m_nDefaultSize = 12;
  int m_nSmallSize = 9;
  const unsigned char m_fontQuality;
};
