#include "PSCCommodityCfg.h"

#include <climits>
#include <filesystem>
#include <string>

#include "EMarketType.h"
#include "PSCProfileRecords.h"
#include "VeskStringIO.h"
#include "platform/Exceptions.h"
#include "platform/File.h"
#include "platform/FileSystem.h"
#include "platform/RegularFile.h"

namespace PSC {

namespace {

constexpr const char* kDefaultCfgFolder = ".\\etc\\psccfg";

std::string ProgramFolderForCfg() {
  char path[4096] = {};
  const DWORD length = GetModuleFileName(nullptr, path, sizeof path);
  if (length == 0 || length >= sizeof path) return ".";
  return std::filesystem::path(Platform::ResolvePath(path)).parent_path().string();
}

// Reads every line of a file; false when it cannot be read as a file within its bound.
template <class Each>
bool ReadCfgFileLines(const CString& path, Each each) {
  std::string text;
  if (Platform::ReadRegularFile(Platform::ResolvePath(path.GetString()), Platform::kMarketConfigFileBound, text) !=
      Platform::FileRead::kRead)
    return false;
  for (size_t begin = 0; begin < text.size();) {
    size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + begin, end - begin);
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    each(line);
    begin = end + 1;
  }
  return true;
}

}  // namespace

CPSCCommodityCfg::CPSCCommodityCfg()
    : m_strFolder(kDefaultCfgFolder), m_strIndexFormat("index%s.cfg"), m_strMarginFormat("margin%s.cfg") {}

CPSCCommodityCfg::~CPSCCommodityCfg() { FreeTables(); }

BOOL CPSCCommodityCfg::SetFolder(const char* folder) {
  if (!folder || m_bLoaded) return FALSE;
  std::string text = folder;
  for (char& c : text) {
    if (c == '\\') c = '/';
  }
  if (!text.empty() && text[0] == '/') {
    m_strFolder = folder;
    return TRUE;
  }
  if (text.empty()) text = "etc/psccfg";
  const std::filesystem::path joined = std::filesystem::path(ProgramFolderForCfg()) / text;
  m_strFolder = joined.lexically_normal().string().c_str();
  return TRUE;
}

BOOL CPSCCommodityCfg::SetIndexFormat(const char* format) {
  if (!format || m_bLoaded) return FALSE;
  m_strIndexFormat = format;
  return TRUE;
}

BOOL CPSCCommodityCfg::SetMarginFormat(const char* format) {
  if (!format || m_bLoaded) return FALSE;
  m_strMarginFormat = format;
  return TRUE;
}

CString CPSCCommodityCfg::PathOf(const CString& name) const {
  CString path = m_strFolder;
  if (!path.IsEmpty() && path[path.GetLength() - 1] != '\\' && path[path.GetLength() - 1] != '/') path += "\\";
  return path + name;
}

template <class Line>
bool CPSCCommodityCfg::ReadPerMarket(const CString& format, bool (*reader)(std::string_view, Line&),
                                     CTable<Line>& table) {
  for (const auto& [marketId, code] : m_mapMarketCode) {
    // Only the one "%s" of the formats is filled; anything else would be read as an argument.
    const int mark = format.Find("%s");
    if (mark < 0) continue;
    CString name = format.Left(mark) + code + format.Mid(mark + 2);
    const CString path = PathOf(name);
    if (path.GetLength() >= PATH_MAX) continue;
    std::vector<Line> entries;
    ReadCfgFileLines(path, [&](std::string_view text) {
      Line line;
      if (reader(text, line)) entries.push_back(std::move(line));
    });
    if (!entries.empty()) table[marketId] = std::move(entries);
  }
  return true;
}

bool CPSCCommodityCfg::ReadCanonicalNames() {
  CTable<SCanonicalNameCfgLine> lines;
  ReadPerMarket<SCanonicalNameCfgLine>("canonicalname%s.cfg", &ReadCanonicalNameCfgLine, lines);
  for (auto& [marketId, entries] : lines) {
    auto& table = m_mapCanonicalNameTable[marketId];
    for (SCanonicalNameCfgLine& entry : entries) {
      if (marketId == 39) m_lstABULAOrder.push_back(entry.Symbol);
      table[std::string(entry.SourceSymbol.GetString())] = entry;
    }
  }
  return true;
}

bool CPSCCommodityCfg::ReadMarketNoTrade() {
  return ReadCfgFileLines(PathOf("MarketNoTrade.cfg"), [&](std::string_view text) {
    SMarketNoTradeCfgLine line;
    if (ReadMarketNoTradeCfgLine(text, line)) m_mapMarketNoTradeTable.emplace(line.MarketId, std::make_pair(line.Start, line.End));
  });
}

BOOL CPSCCommodityCfg::Load() {
  if (m_bLoaded) return FALSE;
  m_mapMarketCode.clear();
  m_mapCodeMarket.clear();
  for (int32_t type = 1; type <= 24; ++type) {
    const SMarketTypeInfo* info = GetMarketTypeInfo(type);
    for (uint16_t marketId : kProfileMarketList) {
      if (info && MarketIdToMarketType(marketId) == type) {
        m_mapMarketCode[marketId] = info->szName;
        m_mapCodeMarket[info->szName] = marketId;
      }
    }
  }
  const bool ok = ReadCanonicalNames() && ReadPerMarket(m_strIndexFormat, &ReadIndexCfgLine, m_mapIndexNameTable) &&
                  ReadPerMarket<SSectorCfgLine>("sector%s.cfg", &ReadSectorCfgLine, m_mapSectorTable) &&
                  ReadPerMarket(m_strMarginFormat, &ReadMarginCfgLine, m_mapMarginTable) &&
                  ReadPerMarket<SProfileCfgLine>("Profile%s.cfg", &ReadProfileCfgLine, m_mapProfileTable) &&
                  ReadMarketNoTrade();
  if (!ok) {
    FreeTables();
    return FALSE;
  }
  m_bLoaded = TRUE;
  return TRUE;
}

void CPSCCommodityCfg::FreeTables() {
  m_mapIndexNameTable.clear();
  m_mapSectorTable.clear();
  m_lstABULAOrder.clear();
  m_mapCanonicalNameTable.clear();
  m_mapMarginTable.clear();
  m_mapProfileTable.clear();
  m_mapMarketNoTradeTable.clear();
}

BOOL CPSCCommodityCfg::Clear() {
  if (!m_bLoaded) return FALSE;
  FreeTables();
  m_bLoaded = FALSE;
  return TRUE;
}

namespace {

template <class Table>
auto* CfgEntries(const Table& table, uint16_t marketId, BOOL loaded) {
  auto it = table.find(marketId);
  return loaded && it != table.end() ? it->second.data() : nullptr;
}

template <class Table>
uint32_t CfgCount(const Table& table, uint16_t marketId, BOOL loaded) {
  auto it = table.find(marketId);
  return loaded && it != table.end() ? static_cast<uint32_t>(it->second.size()) : 0;
}

}  // namespace

uint32_t CPSCCommodityCfg::GetSectorEntryCount(uint16_t marketId) const {
  return CfgCount(m_mapSectorTable, marketId, m_bLoaded);
}
const SSectorCfgLine* CPSCCommodityCfg::GetSectorEntries(uint16_t marketId) const {
  return CfgEntries(m_mapSectorTable, marketId, m_bLoaded);
}
uint32_t CPSCCommodityCfg::GetIndexEntryCount(uint16_t marketId) const {
  return CfgCount(m_mapIndexNameTable, marketId, m_bLoaded);
}
const SIndexCfgLine* CPSCCommodityCfg::GetIndexEntries(uint16_t marketId) const {
  return CfgEntries(m_mapIndexNameTable, marketId, m_bLoaded);
}
uint32_t CPSCCommodityCfg::GetMarginEntryCount(uint16_t marketId) const {
  return CfgCount(m_mapMarginTable, marketId, m_bLoaded);
}
const SMarginCfgLine* CPSCCommodityCfg::GetMarginEntries(uint16_t marketId) const {
  return CfgEntries(m_mapMarginTable, marketId, m_bLoaded);
}
uint32_t CPSCCommodityCfg::GetProfileEntryCount(uint16_t marketId) const {
  return CfgCount(m_mapProfileTable, marketId, m_bLoaded);
}
SProfileCfgLine* CPSCCommodityCfg::GetProfileEntries(uint16_t marketId) {
  auto it = m_mapProfileTable.find(marketId);
  return m_bLoaded && it != m_mapProfileTable.end() ? it->second.data() : nullptr;
}

const SCanonicalNameCfgLine* CPSCCommodityCfg::FindCanonicalName(uint16_t marketId, const char* symbol) const {
  if (!m_bLoaded || !symbol) return nullptr;
  auto market = m_mapCanonicalNameTable.find(marketId);
  if (market == m_mapCanonicalNameTable.end()) return nullptr;
  auto it = market->second.find(symbol);
  return it == market->second.end() ? nullptr : &it->second;
}

BOOL CPSCCommodityCfg::GetMarketNoTrade(uint16_t marketId, int32_t& start, int32_t& end) const {
  auto it = m_mapMarketNoTradeTable.find(marketId);
  if (!m_bLoaded || it == m_mapMarketNoTradeTable.end()) return FALSE;
  start = it->second.first;
  end = it->second.second;
  return TRUE;
}

}  // namespace PSC
