// The drawn objects of the technical-analysis window: one store for every window of the process,
// keyed by symbol, pane type and period, written whole to the drawing-object file at each save and
// read back at initialisation. Sharing it keeps one full window from overwriting what another saved.
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "CKorvixTAMainWnd.h"
#include "CKorvixTAToolBar.h"
#include "CTAIndicatorBaseClass.h"
#include "CVeskCommodity.h"
#include "CVeskSetting.h"
#include "ConfigPaths.h"
#include "VeskDataInterface.h"
#include "platform/FileSystem.h"
#include "platform/WindowApi.h"

CKorvixTAMainWnd::DrawObjectStore CKorvixTAMainWnd::sm_mapDrawObjects;

namespace {

const char kTADrawObjectFile[] = "Template\\M5001\\DrawObjctPoints.ini";

bool TADrawFileExists(const CString& path) {
  std::error_code error;
  return std::filesystem::exists(Platform::ResolvePath(path.GetString()), error);
}

void TADrawMakeFolderOf(const CString& path) {
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(Platform::ResolvePath(path.GetString())).parent_path(), error);
}

void TADrawPut32(std::vector<BYTE>& out, uint32_t value) {
  for (int b = 0; b < 4; ++b) out.push_back(static_cast<BYTE>(value >> (8 * b)));
}

void TADrawPut64(std::vector<BYTE>& out, uint64_t value) {
  for (int b = 0; b < 8; ++b) out.push_back(static_cast<BYTE>(value >> (8 * b)));
}

// `count` little-endian words of `width` bytes; empty when the value is missing, odd or of
// another length.
std::vector<uint64_t> TADrawReadWords(const CVeskSetting& file, const char* section, const char* key, uint32_t count,
                                      int width) {
  std::vector<uint64_t> words;
  if (count == 0) return words;
  // The count comes from the file: a damaged one (FFFFFFFF) is checked against the value's own
  // length before anything that size is made.
  const uint64_t length = static_cast<uint64_t>(count) * static_cast<uint64_t>(width);
  if (std::strlen(file.QueryString(section, key, "")) != 2 * length) return words;
  std::vector<BYTE> bytes(static_cast<size_t>(length));
  uint32_t size = static_cast<uint32_t>(bytes.size());
  if (!file.QueryBinary(section, key, bytes.data(), size) || size != bytes.size()) return words;
  for (uint32_t i = 0; i < count; ++i) {
    uint64_t value = 0;
    for (int b = 0; b < width; ++b) value |= static_cast<uint64_t>(bytes[i * width + b]) << (8 * b);
    words.push_back(value);
  }
  return words;
}

}  // namespace

int CKorvixTAMainWnd::NormaliseDrawObjectType(int type) {
  if (type > 48) return type;
  if (type >= 1 && type <= 22) return type + 100;
  if (type >= 23 && type <= 40) return type + 178;
  if (type >= 41 && type <= 45) return type + 260;
  return 101;
}

bool CKorvixTAMainWnd::ParseDrawObjectKey(const char* text, CString& symbol, int& type, int& period) {
  if (!text) return false;
  const char* first = std::strchr(text, ';');
  if (!first || first == text) return false;
  int parsedType = 0, parsedPeriod = 0;
  if (std::sscanf(first + 1, "%d;%d", &parsedType, &parsedPeriod) != 2) return false;
  symbol = CString(text, static_cast<int>(first - text));
  type = NormaliseDrawObjectType(parsedType);
  period = parsedPeriod;
  return true;
}

CString CKorvixTAMainWnd::MakeDrawObjectKey(const char* symbol, int type, int period) {
  CString key;
  key.Format("%s;%d;%d", symbol, type, period);
  return key;
}

void CKorvixTAMainWnd::SaveDrawObject(unsigned paneCount) {
  if (m_eTAMode != OrderType::ETA_MODE_MAIN) return;
  const CVeskCommodity* c = m_uRegisteredId == kNoCommodity ? nullptr : VeskDataLib::QueryCommodity(m_uRegisteredId);
  for (unsigned i = 0; c && i < paneCount && i < m_dqIndicators.size(); ++i) {
    const std::string key = MakeDrawObjectKey(c->GetSymbol(), m_dqIndicators[i].type, m_eCurPeriod).GetString();
    sm_mapDrawObjects.erase(key);
    CTAIndicatorBaseClass* pane = m_dqIndicators[i].indicator;
    const unsigned count = pane->GetDarwObjectCount();
    if (count == 0) continue;
    std::deque<CTAIndicatorBaseClass::SDrawObjectInfo>& records = sm_mapDrawObjects[key];
    for (unsigned n = 0; n < count; ++n) {
      CTAIndicatorBaseClass::SDrawObjectInfo info;
      pane->GetObjectInfo(info, n);
      records.push_back(info);
    }
  }
  SaveDrawObjectToFile();
}

void CKorvixTAMainWnd::SaveDrawObjectToFile() {
  if (m_eTAMode != OrderType::ETA_MODE_MAIN) return;
  CString path;
  if (!VeskConfig::GetPrivateConfigFilePath(path, kTADrawObjectFile)) return;
  if (!TADrawFileExists(path)) TADrawMakeFolderOf(path);
  CVeskSetting file;
  for (const auto& [key, records] : sm_mapDrawObjects) {
    CString symbol;
    int type = 0, period = 0;
    if (!ParseDrawObjectKey(key.c_str(), symbol, type, period)) continue;
    const uint32_t id = VeskDataLib::QueryCommodityIDBySymbol(symbol);
    if (id == kNoCommodity || !VeskDataLib::QueryCommodity(id)) continue;
    const char* section = key.c_str();
    file.AddSection(section);
    file.AddInteger(section, "ObjectCount", static_cast<int32_t>(records.size()));
    std::vector<BYTE> types, colors, widths, counts;
    for (size_t i = 0; i < records.size(); ++i) {
      const CTAIndicatorBaseClass::SDrawObjectInfo& r = records[i];
      std::vector<BYTE> times, prices;
      for (const CTAIndicatorBaseClass::SPointLocal& p : r.points) {
        TADrawPut64(times, static_cast<uint64_t>(p.time));
        TADrawPut32(prices, static_cast<uint32_t>(p.price));
      }
      CString name;
      name.Format("Time%d", static_cast<int>(i));
      file.AddBinary(section, name, times.data(), static_cast<uint32_t>(times.size()));
      name.Format("Price%d", static_cast<int>(i));
      file.AddBinary(section, name, prices.data(), static_cast<uint32_t>(prices.size()));
      TADrawPut32(types, static_cast<uint32_t>(r.type));
      // Red in the lowest byte; the alpha is not kept.
      TADrawPut32(colors, r.color.ToCOLORREF());
      TADrawPut32(widths, static_cast<uint32_t>(static_cast<int32_t>(r.width)));
      TADrawPut32(counts, static_cast<uint32_t>(r.points.size()));
    }
    file.AddBinary(section, "ObjectTypes", types.data(), static_cast<uint32_t>(types.size()));
    file.AddBinary(section, "ObjectColors", colors.data(), static_cast<uint32_t>(colors.size()));
    file.AddBinary(section, "ObjectWidths", widths.data(), static_cast<uint32_t>(widths.size()));
    file.AddBinary(section, "PointCount", counts.data(), static_cast<uint32_t>(counts.size()));
  }
  file.SaveFile(path);
}

void CKorvixTAMainWnd::LoadDrawObjectFromFile() {
  sm_mapDrawObjects.clear();
  CString path;
  if (!VeskConfig::GetPrivateConfigFilePath(path, kTADrawObjectFile)) return;
  CVeskSetting file;
  if (!file.LoadFile(path)) return;
  std::vector<const char*> sections(file.GetSectionListCount());
  sections.resize(file.GetSectionList(sections.data(), static_cast<uint32_t>(sections.size())));
  for (const char* section : sections) {
    CString symbol;
    int type = 0, period = 0;
    if (!ParseDrawObjectKey(section, symbol, type, period)) continue;
    const int32_t n = file.QueryInteger(section, "ObjectCount", 0);
    const uint32_t count = n > 0 ? static_cast<uint32_t>(n) : 0;
    const std::vector<uint64_t> types = TADrawReadWords(file, section, "ObjectTypes", count, 4);
    const std::vector<uint64_t> colors = TADrawReadWords(file, section, "ObjectColors", count, 4);
    const std::vector<uint64_t> widths = TADrawReadWords(file, section, "ObjectWidths", count, 4);
    const std::vector<uint64_t> points = TADrawReadWords(file, section, "PointCount", count, 4);
    std::deque<CTAIndicatorBaseClass::SDrawObjectInfo> records;
    // Objects that a shortened array does not describe are dropped.
    const size_t whole = std::min({types.size(), colors.size(), widths.size(), points.size()});
    for (size_t i = 0; i < whole; ++i) {
      CTAIndicatorBaseClass::SDrawObjectInfo r;
      r.type = static_cast<CTAObject::ETaDrawType>(static_cast<int32_t>(types[i]));
      Gdiplus::Color color;
      color.SetFromCOLORREF(static_cast<COLORREF>(colors[i]));
      r.color = color;
      r.width = static_cast<float>(static_cast<int32_t>(widths[i]));
      CString name;
      name.Format("Time%d", static_cast<int>(i));
      const std::vector<uint64_t> times = TADrawReadWords(file, section, name, static_cast<uint32_t>(points[i]), 8);
      name.Format("Price%d", static_cast<int>(i));
      const std::vector<uint64_t> prices = TADrawReadWords(file, section, name, static_cast<uint32_t>(points[i]), 4);
      for (size_t p = 0; p < times.size() && p < prices.size(); ++p)
        r.points.push_back({static_cast<int64_t>(times[p]), static_cast<long>(static_cast<int32_t>(prices[p]))});
      records.push_back(r);
    }
    sm_mapDrawObjects[MakeDrawObjectKey(symbol, type, period).GetString()] = records;
  }
}

void CKorvixTAMainWnd::ReLoadDrawObject() {
  if (m_eTAMode != OrderType::ETA_MODE_MAIN) return;
  const CVeskCommodity* c = m_uRegisteredId == kNoCommodity ? nullptr : VeskDataLib::QueryCommodity(m_uRegisteredId);
  if (!c) return;
  DropObjectInHand();
  for (int i = 0; i < m_nPaneCount && i < GetIndicatorCount(); ++i) {
    auto found = sm_mapDrawObjects.find(MakeDrawObjectKey(c->GetSymbol(), m_dqIndicators[i].type, m_eCurPeriod).GetString());
    if (found == sm_mapDrawObjects.end()) continue;
    // A pane that kept its objects through a re-registration (another pane's indicator changed)
    // takes them from the store again, not a second time.
    m_dqIndicators[i].indicator->DeleteDrawObjectAll();
    for (CTAIndicatorBaseClass::SDrawObjectInfo& r : found->second)
      m_dqIndicators[i].indicator->LoadOldObject(r.points, r.type, r.color, r.width);
  }
}

void CKorvixTAMainWnd::DropObjectInHand() {
  if (!m_pCreatingObject) return;
  const bool paneHolds = std::any_of(m_dqIndicators.begin(), m_dqIndicators.end(), [&](const SIndicatorInfo& info) {
    return info.indicator->HoldsDrawObject(m_pCreatingObject);
  });
  if (!paneHolds) delete m_pCreatingObject;
  m_pCreatingObject = nullptr;
  m_bDrawing = FALSE;
  m_bCursorLocked = FALSE;
  ::ClipCursor(nullptr);
}

void CKorvixTAMainWnd::ResetDrawObject() {
  m_pCreatingObject = nullptr;
  m_bToolButton = FALSE;
  m_nDrawTool = 0;
  m_bCursorLocked = FALSE;
  ::ClipCursor(nullptr);
  Redraw();
  SaveDrawObject(static_cast<unsigned>(m_nPaneCount));
}

void CKorvixTAMainWnd::DeleteDrawObjectSel() {
  DropObjectInHand();
  for (SIndicatorInfo& info : m_dqIndicators) info.indicator->DeleteDrawObjectSel();
  ResetDrawObject();
}

void CKorvixTAMainWnd::DelDrawObjectAll() {
  DropObjectInHand();
  for (SIndicatorInfo& info : m_dqIndicators) info.indicator->DeleteDrawObjectAll();
  ResetDrawObject();
}

void CKorvixTAMainWnd::CancelDrawObj() {
  if (!m_pCreatingObject) return;
  DropObjectInHand();
  m_bToolButton = FALSE;
  m_nDrawTool = 0;
  ClearAllDrawBtnState();
  m_bCursorLocked = FALSE;
  ::ClipCursor(nullptr);
  Redraw();
}

void CKorvixTAMainWnd::ClearAllDrawBtnState() {
  if (!m_pToolBar) return;
  m_pToolBar->SetDrawBtnIsClicked(-1, 0);
  if (m_pToolBar->GetSafeHwnd()) m_pToolBar->Invalidate(FALSE);
}
