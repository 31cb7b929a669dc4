#include "CKorvixFontHolder.h"

#include <cstdlib>
#include <vector>

#include "CVeskSetting.h"
#include "ConfigPaths.h"
#include "DateTimeTextFormat.h"
#include "HeldFont.h"
#include "platform/Gdi.h"

namespace {
constexpr unsigned kFallbackSize = 12;

// The shell's StrToInt: optional sign and leading digits; 0 when there are none.
int LeadingInteger(const char* s) {
  bool negative = false;
  if (*s == '-' || *s == '+') negative = *s++ == '-';
  long long v = 0;
  for (; *s >= '0' && *s <= '9' && v < 0x100000000LL; ++s) v = v * 10 + (*s - '0');
  return static_cast<int>(negative ? -v : v);
}
}  // namespace

CKorvixFontHolder::CKorvixFontHolder()
    : FontHolderBase("", DEFAULT_QUALITY), m_customer(std::make_unique<HeldFont>()) {}

CKorvixFontHolder::~CKorvixFontHolder() {
  if (m_bInitialized) Finalize();
}

void CKorvixFontHolder::LoadDefaults() {
  LoadFontDefaultFile();
  GetFitFontSet();
  InitDefaultFont();
}

void CKorvixFontHolder::Clear() {
  m_main->Clear();
  m_small->Clear();
  m_customer->Clear();
}

void CKorvixFontHolder::InitDefaultFont() {
  LOGFONTA lf{};
  GetDefaultFont(lf);
  CFont font;
  if (!font.CreateFontIndirect(&lf)) return;
  SetFont(font);
  SetSmallFont(font);
  SetCustomerFont(font);
}

// ---- the default file and the size sets ------------------------------------------------------

int CKorvixFontHolder::LoadFontDefaultFile() {
  CString path;
  if (!VeskConfig::GetPublicConfigFilePath(path, "KorvixFontDefault.ini")) return 0;
  CVeskSetting s;
  if (!s.LoadFile(path)) return 0;
  m_strFace = s.QueryString("General", "Face", m_strFace);
  m_nDefaultSize = s.QueryInteger("General", "Size", m_nDefaultSize);
  m_nSmallSize = s.QueryInteger("General", "SmallSize", m_nSmallSize);
  const bool bigScreen = GetSystemMetrics(SM_CXSCREEN) >= 1280;
  m_nBarFontSize = s.QueryInteger("General", bigScreen ? "BarBigFontSize" : "BarFontSize", m_nBarFontSize);

  std::vector<const char*> sections(s.GetSectionListCount());
  sections.resize(s.GetSectionList(sections.data(), static_cast<uint32_t>(sections.size())));
  if (sections.empty()) return 1;
  m_sets.clear();
  m_pCurrentSet = nullptr;
  for (const char* name : sections) {
    const CSize size = VeskUtility::ConvertStringToSize(name, -1, 'x');
    if (size.cx <= 0 || size.cy <= 0) continue;
    const char* normal = s.QueryString(name, "Normal", "");
    if (!normal || !*normal) continue;
    auto [it, added] = m_sets.try_emplace(name);
    if (!added) continue;  // a name already present keeps its set
    SFontSizeSet& set = it->second;
    set.strName = name;
    set.cx = size.cx;
    set.cy = size.cy;
    InsertFontSize(normal, set.Normal);
    const char* report = s.QueryString(name, "Report", "");
    if (!report || !*report) continue;
    InsertFontSize(report, set.Report);
    const char* f7 = s.QueryString(name, "F7", "");
    if (!f7 || !*f7) continue;
    InsertFontSize(f7, set.F7);
  }
  SetCurrentSet(m_nSetCx, m_nSetCy);
  return 1;
}

int CKorvixFontHolder::InsertFontSize(const char* text, std::deque<unsigned>& list) {
  list.clear();
  // Pieces between commas; a trailing comma adds nothing, an empty piece reads as 0.
  const CString all(text);
  int start = 0;
  const int length = all.GetLength();
  while (start < length) {
    int end = all.Find(',', start);
    if (end < 0) end = length;
    list.push_back(static_cast<unsigned>(LeadingInteger(all.Mid(start, end - start))));
    start = end + 1;
  }
  return list.empty() ? 0 : 1;
}

void CKorvixFontHolder::SetCurrentSet(int cx, int cy) {
  m_nSetCx = cx;
  m_nSetCy = cy;
  CString name;
  name.Format("%dx%d", cx, cy);
  auto it = m_sets.find(name.str());
  m_pCurrentSet = it == m_sets.end() ? nullptr : &it->second;
}

int CKorvixFontHolder::GetFitFontSet() {
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  if (w <= 0 || h <= 0) return 0;
  int bestH = 0;
  for (const auto& [name, set] : m_sets)
    if (set.cy <= h && set.cy > bestH) bestH = set.cy;
  if (bestH == 0) return GetNearstFontSet(w, h);
  int bestW = 0;
  for (const auto& [name, set] : m_sets)
    if (set.cy == bestH && set.cx <= w && set.cx > bestW) bestW = set.cx;
  if (bestW == 0) return GetNearstFontSet(w, h);
  SetCurrentSet(bestW, bestH);
  return 1;
}

int CKorvixFontHolder::GetNearstFontSet(int cx, int cy) {
  if (m_sets.empty()) return 0;
  const SFontSizeSet* best = nullptr;
  long bestDistance = 0;
  for (const auto& [name, set] : m_sets) {
    const long d = std::labs(long(set.cx) - cx) + std::labs(long(set.cy) - cy);
    if (!best || d < bestDistance) best = &set, bestDistance = d;
  }
  SetCurrentSet(best->cx, best->cy);
  return 1;
}

void CKorvixFontHolder::SetKorvixCXYSize(int cx, int cy) {
  if (cx == m_nLastCx && cy == m_nLastCy) return;
  m_nLastCx = cx;
  m_nLastCy = cy;
  GetNearstFontSet(cx, cy);
}

unsigned CKorvixFontHolder::ConvertLevel(int level, std::deque<unsigned> SFontSizeSet::*list, int specialLevel,
                                         int specialSize) const {
  if (m_nSetCx == 0 || m_nSetCy == 0 || !m_pCurrentSet) return kFallbackSize;
  if (level == specialLevel) return static_cast<unsigned>(specialSize);
  const std::deque<unsigned>& sizes = m_pCurrentSet->*list;
  return level >= 0 && static_cast<size_t>(level) < sizes.size() ? sizes[static_cast<size_t>(level)] : kFallbackSize;
}

unsigned CKorvixFontHolder::ConvertLevelToSize(CLineFont::KorvixFontLevel level) const {
  return ConvertLevel(level, &SFontSizeSet::Normal, CLineFont::KorvixFontLevelDefault, m_nDefaultSize);
}
unsigned CKorvixFontHolder::ConvertReportLevelToSize(CLineFont::ReportFontLevel level) const {
  return ConvertLevel(level, &SFontSizeSet::Report, CLineFont::ReportFontLevelCustomer, m_nCustomerSize);
}
unsigned CKorvixFontHolder::ConvertF7LevelToSize(CLineFont::F7FontLevel level) const {
  return ConvertLevel(level, &SFontSizeSet::F7, CLineFont::F7FontLevelDefault, m_nDefaultSize);
}

unsigned CKorvixFontHolder::GetKorvixFontSize(long cx, long cy, CLineFont::KorvixFontLevel level) {
  if (cx == 0 || cy == 0 || !GetNearstFontSet(int(cx), int(cy))) return kFallbackSize;
  return ConvertLevelToSize(level);
}
unsigned CKorvixFontHolder::GetReportFontSize(long cx, long cy, CLineFont::ReportFontLevel level) {
  if (cx == 0 || cy == 0 || !GetNearstFontSet(int(cx), int(cy))) return kFallbackSize;
  return ConvertReportLevelToSize(level);
}
unsigned CKorvixFontHolder::GetF7FontSize(long cx, long cy, CLineFont::F7FontLevel level) {
  if (cx == 0 || cy == 0 || !GetNearstFontSet(int(cx), int(cy))) return kFallbackSize;
  return ConvertF7LevelToSize(level);
}

// ---- fonts -------------------------------------------------------------------------------

int CKorvixFontHolder::GetDefaultFont(LOGFONTA& lf) const { return DefaultLogFont(lf, m_strFace, m_nDefaultSize); }
int CKorvixFontHolder::GetBarFont(LOGFONTA& lf) const { return DefaultLogFont(lf, m_strFace, m_nBarFontSize); }
int CKorvixFontHolder::GetCustomerFont(LOGFONTA& lf) const { return DefaultLogFont(lf, m_strFace, m_nCustomerSize); }
int CKorvixFontHolder::GetDefaultCustomerFont(LOGFONTA& lf) const {
  return DefaultLogFont(lf, m_strFace, kDefaultCustomerPoints);
}

void CKorvixFontHolder::SetCustomerFont(CFont& font) { m_customer->Set(font, m_nCustomerSize, m_nCustomerSize, false); }

int CKorvixFontHolder::SetCustomerFontSize(int points) {
  if (points < 0) return 0;
  m_nCustomerSize = points;
  LOGFONTA lf{};
  GetDefaultFont(lf);
  CFont font;
  if (font.CreateFontIndirect(&lf)) SetCustomerFont(font);
  return 1;
}

CFont* CKorvixFontHolder::GetCustomerFont() const { return m_customer->font; }
Gdiplus::Font* CKorvixFontHolder::GetCustomerGPFont() { return m_customer->gpFont; }

void CKorvixFontHolder::GetCustomerUnit(int& w, int& h) const { PutUnit(*m_customer, w, h); }
void CKorvixFontHolder::GetCustomerUnit(long* w, long* h) const { PutUnit(*m_customer, w, h); }
long CKorvixFontHolder::GetCustomerUnitWidth() const { return m_customer->unitWidth; }
long CKorvixFontHolder::GetCustomerUnitHeight() const { return m_customer->unitHeight; }

// ---- font description file ----------------------------------------------------------------

int CKorvixFontHolder::SaveFile(const char* path) {
  if (!path) return 0;
  CVeskSetting s;
  LOGFONTA lf{};
  if (m_main->font) m_main->font->GetLogFont(&lf);
  WriteLogFont(s, "General", lf, true);
  return s.SaveFile(path) ? 1 : 0;
}

int CKorvixFontHolder::LoadFile(const char* path) {
  if (!path) return 0;
  CVeskSetting s;
  if (!s.LoadFile(path)) return 0;
  LOGFONTA lf{};
  if (m_main->font) m_main->font->GetLogFont(&lf);
  if (!ReadLogFont(s, "General", lf, true)) return 1;
  CFont font;
  if (font.CreateFontIndirect(&lf)) {
    SetFont(font);
    SetSmallFont(font);
  }
  return 1;
}
