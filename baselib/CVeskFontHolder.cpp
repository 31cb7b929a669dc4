#include "CVeskFontHolder.h"

#include "CVeskSetting.h"
#include "ConfigPaths.h"
#include "HeldFont.h"

CVeskFontHolder::CVeskFontHolder()
    : FontHolderBase("System", ANTIALIASED_QUALITY), m_sys(std::make_unique<HeldFont>()), m_chart(std::make_unique<HeldFont>()) {}

CVeskFontHolder::~CVeskFontHolder() {
  if (m_bInitialized) Finalize();
}

void CVeskFontHolder::LoadDefaults() {
  LoadFontDefaultFile();
  InitDefaultFont();
}

void CVeskFontHolder::Clear() {
  m_main->Clear();
  m_sys->Clear();
  m_chart->Clear();
  m_small->Clear();
}

int CVeskFontHolder::LoadFontDefaultFile() {
  CString path;
  if (!VeskConfig::GetPublicConfigFilePath(path, "FontDefault.ini")) return 0;
  CVeskSetting s;
  if (!s.LoadFile(path)) return 0;
  m_strFace = s.QueryString("General", "Face", m_strFace);
  m_nDefaultSize = s.QueryInteger("General", "Size", m_nDefaultSize);
  m_nSmallSize = s.QueryInteger("General", "SmallSize", m_nSmallSize);
  m_strSysFace = s.QueryString("Sys", "Face", m_strSysFace);
  m_nSysSize = s.QueryInteger("Sys", "Size", m_nSysSize);
  m_strChartFace = s.QueryString("Chart", "Face", m_strChartFace);
  return 1;
}

void CVeskFontHolder::InitDefaultFont() {
  LOGFONTA lf{};
  GetDefaultFont(lf);
  CFont main;
  if (main.CreateFontIndirect(&lf)) {
    SetFont(main);
    SetSmallFont(main);
  }
  GetDefaultSysFont(lf);
  CFont sys;
  if (sys.CreateFontIndirect(&lf)) SetSysFont(sys);
  GetDefaultChartFont(lf);
  CFont chart;
  if (chart.CreateFontIndirect(&lf)) SetChartFont(chart);
}

int CVeskFontHolder::GetDefaultFont(LOGFONTA& lf) const { return DefaultLogFont(lf, m_strFace, m_nDefaultSize); }
int CVeskFontHolder::GetDefaultSysFont(LOGFONTA& lf) const {
  return DefaultLogFont(lf, m_strSysFace, m_nSysSize);
}
int CVeskFontHolder::GetDefaultChartFont(LOGFONTA& lf) const {
  return DefaultLogFont(lf, m_strChartFace, kChartPoints);
}
int CVeskFontHolder::GetDefaultSmallFont(LOGFONTA& lf) const { return DefaultLogFont(lf, m_strFace, m_nSmallSize); }

void CVeskFontHolder::SetSysFont(CFont& font) { m_sys->Set(font, m_nSysSize, m_nSysSize, false); }
void CVeskFontHolder::SetChartFont(CFont& font) { m_chart->Set(font, kChartPoints, kChartPoints, false); }

CFont* CVeskFontHolder::GetSysFont() const { return m_sys->font; }
CFont* CVeskFontHolder::GetChartFont() const { return m_chart->font; }
Gdiplus::Font* CVeskFontHolder::GetSysGPFont() { return m_sys->gpFont; }
Gdiplus::Font* CVeskFontHolder::GetChartGPFont() { return m_chart->gpFont; }

void CVeskFontHolder::GetSysUnit(int& w, int& h) const { PutUnit(*m_sys, w, h); }
void CVeskFontHolder::GetSysUnit(long* w, long* h) const { PutUnit(*m_sys, w, h); }
void CVeskFontHolder::GetChartUnit(int& w, int& h) const { PutUnit(*m_chart, w, h); }
void CVeskFontHolder::GetChartUnit(long* w, long* h) const { PutUnit(*m_chart, w, h); }
long CVeskFontHolder::GetSysUnitWidth() const { return m_sys->unitWidth; }
long CVeskFontHolder::GetSysUnitHeight() const { return m_sys->unitHeight; }
long CVeskFontHolder::GetChartUnitWidth() const { return m_chart->unitWidth; }
long CVeskFontHolder::GetChartUnitHeight() const { return m_chart->unitHeight; }

int CVeskFontHolder::SaveFile(const char* path) {
  if (!path) return 0;
  CVeskSetting s;
  LOGFONTA lf{};
  if (m_main->font) m_main->font->GetLogFont(&lf);
  WriteLogFont(s, "General", lf, true);
  lf = LOGFONTA{};
  if (m_sys->font) m_sys->font->GetLogFont(&lf);
  WriteLogFont(s, "Sys", lf, false);
  lf = LOGFONTA{};
  if (m_chart->font) m_chart->font->GetLogFont(&lf);
  WriteLogFont(s, "Chart", lf, false);
  return s.SaveFile(path) ? 1 : 0;
}

int CVeskFontHolder::LoadFile(const char* path) {
  if (!path) return 0;
  CVeskSetting s;
  if (!s.LoadFile(path)) return 0;
  // Each section starts from the font it replaces, so missing keys keep that font's values.
  auto apply = [&](const char* section, HeldFont& held, bool withHeight, auto&& set) {
    LOGFONTA lf{};
    if (held.font) held.font->GetLogFont(&lf);
    if (!ReadLogFont(s, section, lf, withHeight)) return;
    CFont font;
    if (font.CreateFontIndirect(&lf)) set(font);
  };
  apply("General", *m_main, true, [this](CFont& f) {
    SetFont(f);
    SetSmallFont(f);
  });
  apply("Sys", *m_sys, true, [this](CFont& f) { SetSysFont(f); });
  apply("Chart", *m_chart, false, [this](CFont& f) { SetChartFont(f); });
  return 1;
}
