// CVeskFontHolder: the library's shared fonts (main, system, chart and small) with their unit
// sizes and GDI+ twins, read from "FontDefault.ini". A member of the UI object pool, which
// initialises and finalises it; UI thread only. Callers borrow the fonts, never free them.
#pragma once

#include "FontHolderBase.h"
#include "platform/WinTypes.h"

struct LOGFONTA;

class CVeskFontHolder : public FontHolderBase {
  friend class CVeskUIObjectSingletonPool;

 public:
  CFont* GetSysFont() const;
  CFont* GetChartFont() const;
  Gdiplus::Font* GetSysGPFont();
  Gdiplus::Font* GetChartGPFont();

  void GetSysUnit(int& width, int& height) const;
  void GetSysUnit(long* width, long* height) const;
  void GetChartUnit(int& width, int& height) const;
  void GetChartUnit(long* width, long* height) const;
  long GetSysUnitWidth() const;
  long GetSysUnitHeight() const;
  long GetChartUnitWidth() const;
  long GetChartUnitHeight() const;

  int GetDefaultFont(LOGFONTA& lf) const;
  int GetDefaultSysFont(LOGFONTA& lf) const;
  int GetDefaultChartFont(LOGFONTA& lf) const;
  int GetDefaultSmallFont(LOGFONTA& lf) const;

  void SetSysFont(CFont& font);
  void SetChartFont(CFont& font);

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

  std::unique_ptr<HeldFont> m_sys, m_chart;
  CString m_strSysFace = "System";
  CString m_strChartFace = "System";
  int m_nSysSize = 12;
};
