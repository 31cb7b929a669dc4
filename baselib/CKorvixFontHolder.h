// CKorvixFontHolder: the product's main, small and customer fonts with their unit sizes and
// GDI+ twins, and the font-level sizes of "KorvixFontDefault.ini": one size set per screen size,
// the current set following the primary screen and then the window resized last. A member of the
// UI object pool; UI thread only. Callers borrow the fonts, never free them.
#pragma once

#include <deque>
#include <map>
#include <string>

#include "CLineFont.h"
#include "FontHolderBase.h"
#include "platform/WinTypes.h"

struct LOGFONTA;

// The level sizes of one screen size (section "<width>x<height>").
struct SFontSizeSet {
  CString strName;
  int cx = 0;
  int cy = 0;
  std::deque<unsigned> Normal;
  std::deque<unsigned> Report;
  std::deque<unsigned> F7;
};

class CKorvixFontHolder : public FontHolderBase {
  friend class CVeskUIObjectSingletonPool;

 public:
  CFont* GetCustomerFont() const;
  Gdiplus::Font* GetCustomerGPFont();

  void GetCustomerUnit(int& width, int& height) const;
  void GetCustomerUnit(long* width, long* height) const;
  long GetCustomerUnitWidth() const;
  long GetCustomerUnitHeight() const;

  int GetDefaultFontSize() const { return m_nDefaultSize; }
  int GetBarFontSize() const { return m_nBarFontSize; }
  int GetCustomerFontSize() const { return m_nCustomerSize; }
  CString GetKorvixFontFace() const { return m_strFace; }

  int GetDefaultFont(LOGFONTA& lf) const;
  int GetBarFont(LOGFONTA& lf) const;
  int GetCustomerFont(LOGFONTA& lf) const;
  int GetDefaultCustomerFont(LOGFONTA& lf) const;

  void SetCustomerFont(CFont& font);
  // 0 (nothing changes) for a negative size.
  int SetCustomerFontSize(int points);

  // Level sizes of the current set; 12 when the set or the level is missing.
  unsigned ConvertLevelToSize(CLineFont::KorvixFontLevel level) const;
  unsigned ConvertReportLevelToSize(CLineFont::ReportFontLevel level) const;
  unsigned ConvertF7LevelToSize(CLineFont::F7FontLevel level) const;
  // A window of this size was resized: the nearest set becomes current.
  void SetKorvixCXYSize(int cx, int cy);
  unsigned GetKorvixFontSize(long cx, long cy, CLineFont::KorvixFontLevel level);
  unsigned GetReportFontSize(long cx, long cy, CLineFont::ReportFontLevel level);
  unsigned GetF7FontSize(long cx, long cy, CLineFont::F7FontLevel level);
  int GetCurrentSetWidth() const { return m_nSetCx; }
  int GetCurrentSetHeight() const { return m_nSetCy; }

  int LoadFile(const char* path);
  int SaveFile(const char* path);

 private:
  static constexpr int kDefaultCustomerPoints = 28;

  CKorvixFontHolder();
  ~CKorvixFontHolder() override;

  void LoadDefaults() override;
  void Clear() override;
  void InitDefaultFont();
  int LoadFontDefaultFile();
  static int InsertFontSize(const char* text, std::deque<unsigned>& list);
  int GetFitFontSet();
  int GetNearstFontSet(int cx, int cy);
  void SetCurrentSet(int cx, int cy);
  unsigned ConvertLevel(int level, std::deque<unsigned> SFontSizeSet::*list, int specialLevel, int specialSize) const;

  std::unique_ptr<HeldFont> m_customer;
  int m_nBarFontSize = 12;
  int m_nCustomerSize = kDefaultCustomerPoints;
  int m_nLastCx = 0;
  int m_nLastCy = 0;
  std::map<std::string, SFontSizeSet> m_sets;  // byte-wise order of the names
  int m_nSetCx = 0;
  int m_nSetCy = 0;
  const SFontSizeSet* m_pCurrentSet = nullptr;  // the set named "<cx>x<cy>" of the current size, if any
};
