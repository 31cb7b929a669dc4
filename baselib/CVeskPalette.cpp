#include "CVeskPalette.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "GdiplusStartupCount.h"
#include "platform/Gdi.h"
#include "platform/GdiPlus.h"

using namespace PaletteTables;

namespace {
constexpr COLORREF kNoColor = 0xFFFFFFFFu;
}

// One object per colour; the slots of the palette only borrow them.
struct CVeskPalette::Caches {
  std::unordered_map<COLORREF, std::unique_ptr<CBrush>> brushes;
  std::unordered_map<COLORREF, std::unique_ptr<CPen>> pens;
  std::unordered_map<uint32_t, std::unique_ptr<Gdiplus::SolidBrush>> gpBrushes;
  std::unordered_map<uint32_t, std::unique_ptr<Gdiplus::Pen>> gpPens;
};

CVeskPalette::CVeskPalette() : m_caches(std::make_unique<Caches>()) {
  for (auto& row : m_layoutColors)
    for (auto& c : row) c = kNoColor;
  for (auto& c : m_taColors) c = kNoColor;
  for (auto& c : m_taDefaults) c = kNoColor;
  for (auto& c : m_styleColors) c = kNoColor;
}

CVeskPalette::~CVeskPalette() {
  if (m_bInitialized) Finalize();
}

CVeskPalette::CVeskPalette(const CVeskPalette& other) : m_caches(std::make_unique<Caches>()) { CopyColoursFrom(other); }

CVeskPalette& CVeskPalette::operator=(const CVeskPalette& other) {
  if (this != &other) {
    ClearCache();
    CopyColoursFrom(other);
  }
  return *this;
}

void CVeskPalette::CopyColoursFrom(const CVeskPalette& other) {
  // The drawing objects stay with their owner: a copy starts with empty slots and caches.
  m_layoutGroup = other.m_layoutGroup;
  std::memcpy(m_colors, other.m_colors, sizeof m_colors);
  std::memcpy(m_defaults, other.m_defaults, sizeof m_defaults);
  std::memcpy(m_argb, other.m_argb, sizeof m_argb);
  std::memcpy(m_layoutColors, other.m_layoutColors, sizeof m_layoutColors);
  std::memcpy(m_taColors, other.m_taColors, sizeof m_taColors);
  std::memcpy(m_taDefaults, other.m_taDefaults, sizeof m_taDefaults);
  std::memcpy(m_styleColors, other.m_styleColors, sizeof m_styleColors);
}

int CVeskPalette::Initialize() {
  if (m_bInitialized) return 0;
  GdiplusInitialize();
  LoadDefaultColor();
  InitDefaultColor();
  m_bInitialized = 1;
  return 1;
}

int CVeskPalette::Finalize() {
  if (!m_bInitialized) return 0;
  ClearCache();
  GdiplusFinalize();
  m_bInitialized = 0;
  return 1;
}

int CVeskPalette::SetColor(uint32_t entry, COLORREF color) {
  if (entry >= kVeskColorCount || color > 0xFFFFFFu) return 0;
  // The old objects stay cached: another entry may still show that colour.
  m_brushSlots[entry] = nullptr;
  m_penSlots[entry] = nullptr;
  m_gpBrushSlots[entry] = nullptr;
  m_gpPenSlots[entry] = nullptr;
  m_colors[entry] = color;
  m_argb[entry] = ToARGB(color);
  return 1;
}

// ---- layouts, styles, indicators -------------------------------------------------------------

COLORREF CVeskPalette::GetLayoutColor(uint32_t group, uint32_t item) const {
  if (group == 0) return GetDefaultLayoutColor(item);
  if (group > 3 || item < kFirstLayoutItem || item > kLastLayoutItem) return kNoColor;
  return m_layoutColors[group][item];
}

COLORREF CVeskPalette::GetDefaultLayoutColor(uint32_t item) const {
  if (item >= kFirstIndicator && item <= kLastLayoutItem) return m_taColors[item];
  if (item >= kFirstLayoutItem && item < kFirstIndicator) return m_colors[kDefaultLayoutEntry[item]];
  return kNoColor;
}

COLORREF CVeskPalette::GetStyleColor(uint32_t style) const { return style < kStyleCount ? m_styleColors[style] : kNoColor; }

COLORREF CVeskPalette::GetTAColor(uint32_t index) const {
  return index >= kFirstIndicator && index <= kLastLayoutItem ? m_taColors[index] : kNoColor;
}

COLORREF CVeskPalette::GetTADefaultColor(uint32_t index) const {
  return index >= kFirstIndicator && index <= kLastLayoutItem ? m_taDefaults[index] : kNoColor;
}

int CVeskPalette::SetTAColor(const CString& name, COLORREF color) {
  const uint32_t item = LayoutItemOfName(name);
  if (item < kFirstIndicator) return 0;
  m_taColors[item] = color;
  return 1;
}

CString CVeskPalette::GetTANameIndex(uint32_t group, uint32_t index) const {
  CString key;
  if (index < kFirstIndicator || index > kLastLayoutItem) return key;
  if (group == 0)
    key = LayoutItemName(index);
  else
    key.Format("%u_%s", group, LayoutItemName(index));
  return key;
}

int CVeskPalette::SetLayoutGroupIndex(uint32_t group) {
  if (group > 3) return 0;
  m_layoutGroup = group;
  return 1;
}

int CVeskPalette::SetStyleColor(const char* name, const char* text) {
  if (!name || !text || !*text) return 0;
  for (uint32_t i = 0; i < kStyleCount; ++i) {
    if (std::strcmp(kStyleNames[i], name) != 0) continue;
    const COLORREF c = ConvertColor(text);
    if (c == kNoColor) return 0;
    m_styleColors[i] = c;
    return 1;
  }
  return 0;
}

int CVeskPalette::SetLayoutColor(uint32_t group, const char* name, const char* text) {
  if (!name || !text || !*text || group < 1 || group > 3) return 0;
  const uint32_t item = LayoutItemOfName(name);
  if (item == 0) return 0;
  const COLORREF c = ConvertColor(text);
  if (c == kNoColor) return 0;
  m_layoutColors[group][item] = c;
  return 1;
}

uint32_t CVeskPalette::LayoutItemOfName(const char* name) {
  static const std::unordered_map<std::string, uint32_t> items = [] {
    std::unordered_map<std::string, uint32_t> m;
    for (uint32_t i = kFirstLayoutItem; i <= kLastLayoutItem; ++i) m.emplace(kLayoutItems[i - 1].name, i);
    return m;
  }();
  if (!name) return 0;
  auto it = items.find(name);
  return it == items.end() ? 0 : it->second;
}

const std::unordered_map<std::string, uint32_t>& CVeskPalette::EntryOfName() {
  static const std::unordered_map<std::string, uint32_t> entries = [] {
    std::unordered_map<std::string, uint32_t> m;
    for (uint32_t i = 0; i < kVeskColorCount; ++i) m[GetColorData(i)->m_strName.str()] = i;  // later wins
    return m;
  }();
  return entries;
}

// ---- state rules -------------------------------------------------------------------------

uint32_t CVeskPalette::GetVolumeStatusFgIndex(uint32_t status) {
  switch (status) {
    case 0: return 14;
    case 1: return 16;
    case 2: return 18;
    case 3: return 20;
    case 5: return 22;
    case 6: return 24;
    default: return 180;
  }
}

uint32_t CVeskPalette::GetMarketTypeFgIndex(uint32_t marketType) {
  // Market types 1 to 24 in order.
  static constexpr uint8_t kEntries[25] = {0,  94, 96, 98, 98, 72, 74, 76,  78,  80,  82,  84, 86,
                                           88, 90, 92, 104, 102, 108, 106, 112, 110, 100, 100, 114};
  return marketType >= 1 && marketType <= 24 ? kEntries[marketType] : 184;
}

Gdiplus::Brush* CVeskPalette::GetGPPriceStatusFgBrush(uint32_t s) { return GetGPBrushByIndex(GetPriceStatusFgIndex(s)); }
Gdiplus::Brush* CVeskPalette::GetGPPriceStatusBkBrush(uint32_t s) { return GetGPBrushByIndex(GetPriceStatusBkIndex(s)); }
Gdiplus::Brush* CVeskPalette::GetGPVolumeStatusFgBrush(uint32_t s) { return GetGPBrushByIndex(GetVolumeStatusFgIndex(s)); }
Gdiplus::Brush* CVeskPalette::GetGPVolumeStatusBkBrush(uint32_t s) { return GetGPBrushByIndex(GetVolumeStatusBkIndex(s)); }
Gdiplus::Brush* CVeskPalette::GetGPMarketTypeFgBrush(uint32_t m) { return GetGPBrushByIndex(GetMarketTypeFgIndex(m)); }
Gdiplus::Brush* CVeskPalette::GetGPMarketTypeBkBrush(uint32_t m) { return GetGPBrushByIndex(GetMarketTypeBkIndex(m)); }

// ---- drawing objects -------------------------------------------------------------------------

CBrush* CVeskPalette::FillBrushSlot(uint32_t entry) { return m_brushSlots[entry] = GetCachedBrush(m_colors[entry]); }
CPen* CVeskPalette::FillPenSlot(uint32_t entry) { return m_penSlots[entry] = GetCachedPen(m_colors[entry]); }
Gdiplus::SolidBrush* CVeskPalette::FillGPBrushSlot(uint32_t entry) {
  return m_gpBrushSlots[entry] = GetCachedGPBrush(m_argb[entry]);
}
Gdiplus::Pen* CVeskPalette::FillGPPenSlot(uint32_t entry) { return m_gpPenSlots[entry] = GetCachedGPPen(m_argb[entry]); }

namespace {
// Finds or makes the object of a key; null when it cannot be made or stored.
template <class Map, class Make>
typename Map::mapped_type::pointer CachedObject(Map& map, typename Map::key_type key, Make make) {
  auto it = map.find(key);
  if (it != map.end()) return it->second.get();
  try {
    typename Map::mapped_type object = make();
    if (!object) return nullptr;
    return map.emplace(key, std::move(object)).first->second.get();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
}  // namespace

CBrush* CVeskPalette::GetCachedBrush(COLORREF color) {
  return CachedObject(m_caches->brushes, color, [color] {
    auto b = std::make_unique<CBrush>();
    if (!b->CreateSolidBrush(color)) b.reset();
    return b;
  });
}

CPen* CVeskPalette::GetCachedPen(COLORREF color) {
  return CachedObject(m_caches->pens, color, [color] {
    auto p = std::make_unique<CPen>();
    if (!p->CreatePen(PS_SOLID, 1, color)) p.reset();
    return p;
  });
}

Gdiplus::SolidBrush* CVeskPalette::GetCachedGPBrush(uint32_t argb) {
  return CachedObject(m_caches->gpBrushes, argb,
                      [argb] { return std::make_unique<Gdiplus::SolidBrush>(Gdiplus::Color(argb)); });
}

Gdiplus::Pen* CVeskPalette::GetCachedGPPen(uint32_t argb) {
  return CachedObject(m_caches->gpPens, argb, [argb] { return std::make_unique<Gdiplus::Pen>(Gdiplus::Color(argb), 1.0f); });
}

void CVeskPalette::ClearSlots() {
  for (uint32_t i = 0; i < kVeskColorCount; ++i) {
    m_brushSlots[i] = nullptr;
    m_penSlots[i] = nullptr;
    m_gpBrushSlots[i] = nullptr;
    m_gpPenSlots[i] = nullptr;
  }
}

void CVeskPalette::ClearCache() {
  ClearSlots();
  m_caches->brushes.clear();
  m_caches->pens.clear();
  m_caches->gpBrushes.clear();
  m_caches->gpPens.clear();
}

// ---- colour texts ----------------------------------------------------------------------------

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The shell's integer reading with hexadecimal support: optional blanks and sign, then "0x" and
// hexadecimal digits or decimal digits; false when no digit follows.
bool ReadInteger(const char* s, long long& out) {
  constexpr long long kSaturated = 0xFFFFFFFFLL;
  while (*s == ' ' || *s == '\t') ++s;
  bool negative = false;
  if (*s == '-' || *s == '+') negative = *s++ == '-';
  long long v = 0;
  int digits = 0;
  if (s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    for (s += 2; HexDigit(*s) >= 0; ++s, ++digits)
      if (v <= kSaturated) v = v * 16 + HexDigit(*s);  // beyond that it is out of range anyway
  } else {
    for (; *s >= '0' && *s <= '9'; ++s, ++digits)
      if (v <= kSaturated) v = v * 10 + (*s - '0');
  }
  if (digits == 0) return false;
  out = negative ? -v : v;
  return true;
}

int HexPair(const char* p) {
  const int hi = HexDigit(p[0]), lo = HexDigit(p[1]);
  if (hi < 0) return 0;  // an unreadable pair counts as 0
  return lo < 0 ? hi : hi * 16 + lo;
}
}  // namespace

COLORREF CVeskPalette::ConvertColor(const char* text) {
  if (!text) return kNoColor;
  CString lower(text);
  lower.MakeLower();
  if (lower.Find("0x") >= 0) {
    long long v = 0;
    if (!ReadInteger(lower, v) || v < 0 || v > 0xFFFFFF) return kNoColor;
    return COLORREF(v);
  }
  if (lower.Find('#') < 0) {
    const unsigned long v = std::strtoul(lower, nullptr, 10);
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
  }
  // "#rrggbb" or "#rrggbbaa"; any other length reads as black.
  if (lower.GetLength() != 7 && lower.GetLength() != 9) return RGB(0, 0, 0);
  const char* p = lower.GetString();
  return RGB(HexPair(p + 1), HexPair(p + 3), HexPair(p + 5));
}

CString CVeskPalette::ConvertColor(COLORREF color) {
  CString s;
  s.Format("#%02x%02x%02x", GetRValue(color), GetGValue(color), GetBValue(color));
  return s;
}
