#include "CTickSizeManager.h"

#include <sstream>

#include "CVeskCommodity.h"
#include "EMarketType.h"
#include "VeskDataInterface.h"
#include "VeskDataLibLog.h"
#include "platform/FileSystem.h"
#include "platform/RegularFile.h"

namespace VeskTickSizeLib {

namespace {

// Optional sign, then digits; stops at the first other character; no digits reads as 0.
// Saturates instead of overflowing.
int64_t TickSizeReadDecimal(std::string_view text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (value < (INT64_MAX - 9) / 10) value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

bool TickSizeLineSkipped(std::string_view line) { return line.empty() || line[0] == '#'; }

// Lines of a whole file: split at LF, a CR before it dropped. False when it cannot be read.
bool TickSizeReadLines(const std::string& path, std::vector<std::string>& lines) {
  std::string text;
  if (Platform::ReadRegularFile(Platform::ResolvePath(path), Platform::kTickSizeRulesFileBound, text) !=
      Platform::FileRead::kRead)
    return false;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  return true;
}

// The format with its first "%s" replaced by the name; the rest stays as written, so a
// format from a settings file can never act as a printf format.
std::string TickSizeFileName(const std::string& format, const std::string& name) {
  std::string out = format;
  size_t at = out.find("%s");
  if (at != std::string::npos) out.replace(at, 2, name);
  return out;
}

bool TickSizePathIsRelative(const std::string& path) {
  if (path.empty()) return true;
  if (path[0] == '/' || path[0] == '\\') return false;
  if (path.size() >= 2 && path[1] == ':') return false;
  return true;
}

// Removes "." and ".." components; separators become '/'. Fails on ".." above the root.
bool TickSizeCanonicalise(const std::string& path, std::string& out) {
  std::vector<std::string> parts;
  std::string part;
  auto flush = [&]() -> bool {
    if (part.empty() || part == ".") {
    } else if (part == "..") {
      if (parts.empty()) return false;
      parts.pop_back();
    } else {
      parts.push_back(part);
    }
    part.clear();
    return true;
  };
  for (char c : path) {
    if (c == '/' || c == '\\') {
      if (!flush()) return false;
    } else {
      part += c;
    }
  }
  if (!flush()) return false;
  out = "/";
  for (size_t i = 0; i < parts.size(); ++i) out += (i ? "/" : "") + parts[i];
  return true;
}

}  // namespace

bool ParseTickSizeLine(std::string_view line, STickSizeTable& table) {
  table = STickSizeTable();
  size_t c1 = line.find(',');
  size_t c2 = c1 == std::string_view::npos ? c1 : line.find(',', c1 + 1);
  size_t c3 = c2 == std::string_view::npos ? c2 : line.find(',', c2 + 1);
  if (c3 == std::string_view::npos) return false;
  const int64_t kind = TickSizeReadDecimal(line.substr(c1 + 1, c2 - c1 - 1));
  const int64_t dot = TickSizeReadDecimal(line.substr(c2 + 1, c3 - c2 - 1));
  std::string_view values = line.substr(c3 + 1);
  if (size_t c4 = values.find(','); c4 != std::string_view::npos) values = values.substr(0, c4);
  if ((kind != 0 && kind != 1) || values.empty()) return false;

  std::vector<int32_t> v;
  size_t start = 0;
  while (start <= values.size()) {
    size_t end = values.find(':', start);
    if (end == std::string_view::npos) end = values.size();
    std::string_view piece = values.substr(start, end - start);
    if (!piece.empty()) {
      int64_t n = TickSizeReadDecimal(piece);
      if (n == -1) n = INT_MAX;
      if (n < 0 || n > INT_MAX) return false;
      v.push_back(static_cast<int32_t>(n));
    }
    start = end + 1;
  }
  const size_t n = v.size();
  if (n <= 2) return false;

  std::vector<STickBand> bands;
  bands.push_back({v[0], v[1], 0});
  for (size_t i = 2; i + 2 < n; i += 2) bands.push_back({v[i], v[i + 1], v[i - 1]});
  bands.push_back({v[n - 1], 0, v[n - 2]});

  for (size_t i = 1; i < bands.size(); ++i) {
    if (bands[i - 1].boundary == INT_MAX && bands[i].boundary != INT_MAX) return false;
    if (bands[i].boundary != INT_MAX && bands[i].boundary < bands[i - 1].boundary) return false;
  }
  // A range whose tick is 0 would make every lookup in it divide by zero.
  for (size_t i = 0; i < bands.size(); ++i) {
    if ((i + 1 < bands.size() && bands[i].tickAbove == 0) || (i > 0 && bands[i].tickBelow == 0)) {
      std::string text = "TickSize: a table line with a tick of 0 is refused: ";
      text.append(line);
      VeskDataLib::WriteMDLibLog(text.c_str());
      return false;
    }
  }
  table.name.assign(line.substr(0, c1));
  table.kind = static_cast<int32_t>(kind);
  table.dot = static_cast<int32_t>(dot < INT_MIN ? INT_MIN : dot > INT_MAX ? INT_MAX : dot);
  table.bands = std::move(bands);
  return true;
}

bool ParseTickSizeRuleLine(std::string_view line, std::string& pattern, std::string& tableName) {
  pattern.clear();
  tableName.clear();
  size_t c1 = line.find(',');
  if (c1 == std::string_view::npos) return false;
  std::string_view name = line.substr(c1 + 1);
  if (size_t c2 = name.find(','); c2 != std::string_view::npos) name = name.substr(0, c2);
  if (name.empty()) return false;
  pattern.assign(line.substr(0, c1));
  tableName.assign(name);
  return true;
}

CTickSizeManager& CTickSizeManager::Instance() {
  static CTickSizeManager manager;
  return manager;
}

CTickSizeManager::~CTickSizeManager() { ClearTickSizeRules(); }

bool CTickSizeManager::SetConfigDir(const char* dir) {
  if (!dir) return false;
  std::string path = dir;
  if (TickSizePathIsRelative(path)) {
    char program[260] = {};
    DWORD length = ::GetModuleFileName(nullptr, program, sizeof(program));
    if (length == 0 || length >= sizeof(program)) return false;
    std::string folder(program, length);
    size_t slash = folder.find_last_of("/\\");
    if (slash == std::string::npos) return false;
    folder.resize(slash + 1);
    if (!TickSizeCanonicalise(folder + path, path)) return false;
  }
  if (path.empty() || (path.back() != '\\' && path.back() != '/')) path += '\\';
  m_configDir = path;
  return true;
}

void CTickSizeManager::LoadTickSizeRules() {
  for (int32_t market = 1; market <= 24; ++market) {
    if (m_markets.count(market)) continue;
    auto& rules = m_markets[market];
    const SMarketTypeInfo* info = GetMarketTypeInfo(market);
    if (!info) continue;
    const std::string fullName = info->szName;
    std::string tableName = fullName;
    while (!tableName.empty() && tableName.back() == '2') tableName.pop_back();

    std::vector<std::string> lines;
    if (!TickSizeReadLines(m_configDir + TickSizeFileName(m_tableFormat, tableName), lines)) continue;
    std::map<std::string, STickSizeTable> tables;
    for (const std::string& line : lines) {
      if (TickSizeLineSkipped(line)) continue;
      STickSizeTable table;
      if (!ParseTickSizeLine(line, table)) continue;
      tables.emplace(table.name, std::move(table));  // the first definition wins
    }

    lines.clear();
    if (!TickSizeReadLines(m_configDir + TickSizeFileName(m_ruleFormat, fullName), lines)) continue;
    for (const std::string& line : lines) {
      if (TickSizeLineSkipped(line)) continue;
      std::string pattern, name;
      if (!ParseTickSizeRuleLine(line, pattern, name)) continue;
      auto table = tables.find(name);
      if (table == tables.end()) continue;
      auto rule = std::make_unique<STickSizeRule>();
      rule->pattern = pattern;
      rule->tableName = name;
      rule->dot = table->second.dot;
      rule->kind = table->second.kind;
      rule->bands = table->second.bands;
      rule->regexOk = rule->regex.Parse(pattern, true) == Platform::AtlRegex::ParseError::Ok;
      rules.push_back(std::move(rule));
    }
  }
  m_loaded = true;
}

void CTickSizeManager::ClearTickSizeRules() {
  m_cache.clear();
  m_markets.clear();
  m_loaded = false;
}

const std::vector<std::unique_ptr<STickSizeRule>>* CTickSizeManager::GetMarketRules(int32_t market) const {
  auto it = m_markets.find(market);
  return it == m_markets.end() ? nullptr : &it->second;
}

STickSizeRule* CTickSizeManager::FindTickSizeRule(uint32_t commodityId) {
  if (m_markets.empty()) return nullptr;
  if (auto hit = m_cache.find(commodityId); hit != m_cache.end()) return hit->second;
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (!commodity) return nullptr;
  auto market = m_markets.find(commodity->GetType());
  if (market == m_markets.end()) return nullptr;
  const char* symbol = commodity->GetSymbol();
  if (!symbol) return nullptr;
  for (const auto& rule : market->second) {
    if (rule->regexOk && rule->regex.Match(std::string_view(symbol))) {
      m_cache[commodityId] = rule.get();
      return rule.get();
    }
  }
  return nullptr;
}

}  // namespace VeskTickSizeLib
