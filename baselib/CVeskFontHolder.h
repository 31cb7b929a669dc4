// CVeskFontHolder: the library's shared fonts (main, system, chart and small) with their unit
// sizes and GDI+ twins, read from "FontDefault.ini". A member of the UI object pool, which
// initialises and finalises it; UI thread only. Callers borrow the fonts, never free them.
#pragma once

#include <memory>

#include "FontHolderBase.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

class CFont;
struct LOGFONTA;
struct HeldFont;
namespace Gdiplus {
class Font;
}

class CVeskFontHolder : public FontHolderBase {
  friend class CVeskUIObjectSingletonPool;

 public:
  CFont* GetFont() const;
  CFont* GetSysFont() const;
  CFont* GetChartFont() const;
  CFont* GetSmallFont() const;
  Gdiplus::Font* GetGPFont();
  Gdiplus::Font* GetSysGPFont();
  Gdiplus::Font* GetChartGPFont();
  Gdiplus::Font* GetSmallGPFont();

  void GetUnit(long* width, long* height) const;
  void GetSysUnit(int& width, int& height) const;
  void GetSysUnit(long* width, long* height) const;
  void GetChartUnit(int& width, int& height) const;
  void GetChartUnit(long* width, long* height) const;
  void GetSmallUnit(int& width, int& height) const;
  void GetSmallUnit(long* width, long* height) const;
  long GetUnitWidth() const;
  long GetUnitHeight() const;
  long GetSysUnitWidth() const;
  long GetSysUnitHeight() const;
  long GetChartUnitWidth() const;
  long GetChartUnitHeight() const;
  long GetSmallUnitWidth() const;
  long GetSmallUnitHeight() const;

  int GetDefaultFont(LOGFONTA& lf) const;
  int GetDefaultSysFont(LOGFONTA& lf) const;
  int GetDefaultChartFont(LOGFONTA& lf) const;
  int GetDefaultSmallFont(LOGFONTA& lf) const;

  void SetFont(CFont& font);
  void SetSysFont(CFont& font);
  void SetChartFont(CFont& font);
  void SetSmallFont(CFont& font);

  int LoadFile(const char* path);
  int SaveFile(const char* path);

 private:
  static constexpr int kChartPoints = 9;

  CVeskFontHolder();
  ~CVeskFontHolder() override;

  void LoadDefaults() override;
  void Clear() override;
  void InitDefaultFont();
  int LoadFontDefaultFile();

  std::unique_ptr<HeldFont> m_main, m_sys, m_chart, m_small;
  CString m_strFace = "System";
  CString m_strSysFace = "System";
  CString m_strChartFace = "System";
  int m_nDefaultSize = 12;
  int m_nSysSize = 12;
  int m_nSmallSize = 9;
};
