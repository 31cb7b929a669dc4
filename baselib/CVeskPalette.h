// CVeskPalette: the process's colour table. 342 numbered entries (price, volume, market and
// warning states, field columns, lines and fixed colours), the layout colours of the default and
// three styled layouts, six menu/button style colours and the 168 indicator-line colours; plus
// one GDI/GDI+ brush and pen per colour, created on first request and kept until ClearCache.
// Owned by the UI object pool; UI thread only, no lock. Look-ups by number are plain array reads:
// painting code calls them for every cell.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "PaletteTables.h"
#include "SColorData.h"

class CBrush;
class CPen;
namespace Gdiplus {
class Brush;
class SolidBrush;
class Pen;
}  // namespace Gdiplus

class CVeskPalette {
  friend class CVeskUIObjectSingletonPool;

 public:
  CVeskPalette();
  ~CVeskPalette();
  // A copy takes the colours, maps and layout group but none of the drawing objects.
  CVeskPalette(const CVeskPalette& other);
  CVeskPalette& operator=(const CVeskPalette& other);

  int Initialize();
  int Finalize();
  int IsInitialized() const { return m_bInitialized; }

  // ---- entries ----
  static uint32_t GetCount() { return kVeskColorCount; }
  // The colour-name table record of an entry (the out-of-range record from 342 on).
  static const SColorData* GetColorData(uint32_t entry) { return ::GetColorData(entry); }
  // The entry must be below 342.
  COLORREF GetColor(uint32_t entry) const { return m_colors[entry]; }
  COLORREF GetDefaultColor(uint32_t entry) const { return m_defaults[entry]; }
  uint32_t GetARGB(uint32_t entry) const { return m_argb[entry]; }
  // 0 for an entry above 341 or a colour above 0xFFFFFF.
  int SetColor(uint32_t entry, COLORREF color);
  static int IsFGColorIndex(uint32_t entry) { return (entry & 1u) == 0; }
  static int IsBKColorIndex(uint32_t entry) { return (entry & 1u) != 0; }

  // ---- layouts, styles, indicator lines ----
  COLORREF GetLayoutColor(uint32_t item) const {
    return m_layoutGroup == 0 ? GetDefaultLayoutColor(item) : GetLayoutColor(m_layoutGroup, item);
  }
  COLORREF GetLayoutColor(uint32_t group, uint32_t item) const;
  COLORREF GetDefaultLayoutColor(uint32_t item) const;
  COLORREF GetStyleColor(uint32_t style) const;
  COLORREF GetTAColor(uint32_t index) const;
  COLORREF GetTADefaultColor(uint32_t index) const;
  int SetTAColor(const CString& name, COLORREF color);
  CString GetTANameIndex(uint32_t group, uint32_t index) const;

  static uint32_t GetLayoutGroupCount() { return 3; }
  static uint32_t GetLayoutDefaultIndex() { return 0; }
  uint32_t GetLayoutGroupIndex() const { return m_layoutGroup; }
  int SetLayoutGroupIndex(uint32_t group);
  int IsDefaultLayout() const { return m_layoutGroup == 0; }

  // ---- drawing objects (owned by the palette until ClearCache) ----
  CBrush* GetBrushByIndex(uint32_t entry) { return m_brushSlots[entry] ? m_brushSlots[entry] : FillBrushSlot(entry); }
  CPen* GetPenByIndex(uint32_t entry) { return m_penSlots[entry] ? m_penSlots[entry] : FillPenSlot(entry); }
  Gdiplus::SolidBrush* GetGPBrushByIndex(uint32_t entry) {
    return m_gpBrushSlots[entry] ? m_gpBrushSlots[entry] : FillGPBrushSlot(entry);
  }
  Gdiplus::Pen* GetGPPenByIndex(uint32_t entry) {
    return m_gpPenSlots[entry] ? m_gpPenSlots[entry] : FillGPPenSlot(entry);
  }
  CBrush* GetBrush(COLORREF color) { return GetCachedBrush(color); }
  CPen* GetPen(COLORREF color) { return GetCachedPen(color); }
  Gdiplus::SolidBrush* GetGPBrush(uint32_t argb) { return GetCachedGPBrush(argb); }
  Gdiplus::SolidBrush* GetGPBrushByCOLORREF(COLORREF color) { return GetCachedGPBrush(ToARGB(color)); }
  Gdiplus::Pen* GetGPPen(uint32_t argb) { return GetCachedGPPen(argb); }
  void ClearCache();

  // ---- state to entry rules ----
  static uint32_t GetPriceStatusFgIndex(uint32_t status) { return status <= 6 ? 2 * status : 180; }
  static uint32_t GetPriceStatusBkIndex(uint32_t status) { return GetPriceStatusFgIndex(status) + 1; }
  static uint32_t GetVolumeStatusFgIndex(uint32_t status);
  static uint32_t GetVolumeStatusBkIndex(uint32_t status) { return GetVolumeStatusFgIndex(status) + 1; }
  static uint32_t GetMarketTypeFgIndex(uint32_t marketType);
  static uint32_t GetMarketTypeBkIndex(uint32_t marketType) { return GetMarketTypeFgIndex(marketType) + 1; }
  static uint32_t GetWarningStatusFgIndex(uint32_t status) {
    return status >= '1' && status <= '7' ? 116 + 2 * (status - '1') : 184;
  }
  static uint32_t GetWarningStatusBkIndex(uint32_t status) { return GetWarningStatusFgIndex(status) + 1; }
  static uint32_t GetGPPriceStatusFgIndex(uint32_t s) { return GetPriceStatusFgIndex(s); }
  static uint32_t GetGPPriceStatusBkIndex(uint32_t s) { return GetPriceStatusBkIndex(s); }
  static uint32_t GetGPVolumeStatusFgIndex(uint32_t s) { return GetVolumeStatusFgIndex(s); }
  static uint32_t GetGPVolumeStatusBkIndex(uint32_t s) { return GetVolumeStatusBkIndex(s); }
  static uint32_t GetGPMarketTypeFgIndex(uint32_t m) { return GetMarketTypeFgIndex(m); }
  static uint32_t GetGPMarketTypeBkIndex(uint32_t m) { return GetMarketTypeBkIndex(m); }

  COLORREF GetPriceStatusFgColor(uint32_t s) const { return m_colors[GetPriceStatusFgIndex(s)]; }
  COLORREF GetPriceStatusBkColor(uint32_t s) const { return m_colors[GetPriceStatusBkIndex(s)]; }
  CBrush* GetPriceStatusFgBrush(uint32_t s) { return GetBrushByIndex(GetPriceStatusFgIndex(s)); }
  CBrush* GetPriceStatusBkBrush(uint32_t s) { return GetBrushByIndex(GetPriceStatusBkIndex(s)); }
  uint32_t GetGPPriceStatusFgColor(uint32_t s) const { return m_argb[GetPriceStatusFgIndex(s)]; }
  uint32_t GetGPPriceStatusBkColor(uint32_t s) const { return m_argb[GetPriceStatusBkIndex(s)]; }
  Gdiplus::Brush* GetGPPriceStatusFgBrush(uint32_t s);
  Gdiplus::Brush* GetGPPriceStatusBkBrush(uint32_t s);
  Gdiplus::Pen* GetGPPriceStatusFgPen(uint32_t s) { return GetGPPenByIndex(GetPriceStatusFgIndex(s)); }
  Gdiplus::Pen* GetGPPriceStatusBkPen(uint32_t s) { return GetGPPenByIndex(GetPriceStatusBkIndex(s)); }

  COLORREF GetVolumeStatusFgColor(uint32_t s) const { return m_colors[GetVolumeStatusFgIndex(s)]; }
  COLORREF GetVolumeStatusBkColor(uint32_t s) const { return m_colors[GetVolumeStatusBkIndex(s)]; }
  CBrush* GetVolumeStatusFgBrush(uint32_t s) { return GetBrushByIndex(GetVolumeStatusFgIndex(s)); }
  CBrush* GetVolumeStatusBkBrush(uint32_t s) { return GetBrushByIndex(GetVolumeStatusBkIndex(s)); }
  CPen* GetVolumeStatusFgPen(uint32_t s) { return GetPenByIndex(GetVolumeStatusFgIndex(s)); }
  CPen* GetVolumeStatusBkPen(uint32_t s) { return GetPenByIndex(GetVolumeStatusBkIndex(s)); }
  uint32_t GetGPVolumeStatusFgColor(uint32_t s) const { return m_argb[GetVolumeStatusFgIndex(s)]; }
  uint32_t GetGPVolumeStatusBkColor(uint32_t s) const { return m_argb[GetVolumeStatusBkIndex(s)]; }
  Gdiplus::Brush* GetGPVolumeStatusFgBrush(uint32_t s);
  Gdiplus::Brush* GetGPVolumeStatusBkBrush(uint32_t s);
  Gdiplus::Pen* GetGPVolumeStatusFgPen(uint32_t s) { return GetGPPenByIndex(GetVolumeStatusFgIndex(s)); }
  Gdiplus::Pen* GetGPVolumeStatusBkPen(uint32_t s) { return GetGPPenByIndex(GetVolumeStatusBkIndex(s)); }

  COLORREF GetMarketTypeFgColor(uint32_t m) const { return m_colors[GetMarketTypeFgIndex(m)]; }
  COLORREF GetMarketTypeBkColor(uint32_t m) const { return m_colors[GetMarketTypeBkIndex(m)]; }
  CBrush* GetMarketTypeFgBrush(uint32_t m) { return GetBrushByIndex(GetMarketTypeFgIndex(m)); }
  CBrush* GetMarketTypeBkBrush(uint32_t m) { return GetBrushByIndex(GetMarketTypeBkIndex(m)); }
  CPen* GetMarketTypeFgPen(uint32_t m) { return GetPenByIndex(GetMarketTypeFgIndex(m)); }
  CPen* GetMarketTypeBkPen(uint32_t m) { return GetPenByIndex(GetMarketTypeBkIndex(m)); }
  uint32_t GetGPMarketTypeFgColor(uint32_t m) const { return m_argb[GetMarketTypeFgIndex(m)]; }
  uint32_t GetGPMarketTypeBkColor(uint32_t m) const { return m_argb[GetMarketTypeBkIndex(m)]; }
  Gdiplus::Brush* GetGPMarketTypeFgBrush(uint32_t m);
  Gdiplus::Brush* GetGPMarketTypeBkBrush(uint32_t m);
  Gdiplus::Pen* GetGPMarketTypeFgPen(uint32_t m) { return GetGPPenByIndex(GetMarketTypeFgIndex(m)); }
  Gdiplus::Pen* GetGPMarketTypeBkPen(uint32_t m) { return GetGPPenByIndex(GetMarketTypeBkIndex(m)); }

  COLORREF GetWarningStatusFgColor(uint32_t s) const { return m_colors[GetWarningStatusFgIndex(s)]; }
  COLORREF GetWarningStatusBkColor(uint32_t s) const { return m_colors[GetWarningStatusBkIndex(s)]; }
  CBrush* GetWarningStatusFgBrush(uint32_t s) { return GetBrushByIndex(GetWarningStatusFgIndex(s)); }
  CBrush* GetWarningStatusBkBrush(uint32_t s) { return GetBrushByIndex(GetWarningStatusBkIndex(s)); }
  CPen* GetWarningStatusFgPen(uint32_t s) { return GetPenByIndex(GetWarningStatusFgIndex(s)); }
  CPen* GetWarningStatusBkPen(uint32_t s) { return GetPenByIndex(GetWarningStatusBkIndex(s)); }

  // ---- files ----
  int LoadFile(const char* path);
  int SaveFile(const char* path);
  int LoadTAPersonalFile(const char* path);
  int SaveTAPersonalFile(const char* path);

  // ARGB (alpha 255) of a COLORREF.
  static uint32_t ToARGB(COLORREF c) {
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
  }
  // A colour text: "0x" hexadecimal COLORREF, "#rrggbb" (or "#rrggbbaa"), or a decimal 0xRRGGBB
  // number. 0xFFFFFFFF when it cannot be read.
  static COLORREF ConvertColor(const char* text);
  static CString ConvertColor(COLORREF color);  // "#rrggbb"

 protected:
  CBrush* GetCachedBrush(COLORREF color);
  CPen* GetCachedPen(COLORREF color);
  Gdiplus::SolidBrush* GetCachedGPBrush(uint32_t argb);
  Gdiplus::Pen* GetCachedGPPen(uint32_t argb);
  int SetStyleColor(const char* name, const char* text);
  int SetLayoutColor(uint32_t group, const char* name, const char* text);
  void Clear() { ClearCache(); }
  void InitDefaultColor();
  void LoadDefaultColor();
  int LoadStyleDefaultFile();
  int LoadLastTAPersonalFile(const char* path);

 private:
  struct Caches;  // the four colour-keyed object caches

  CBrush* FillBrushSlot(uint32_t entry);
  CPen* FillPenSlot(uint32_t entry);
  Gdiplus::SolidBrush* FillGPBrushSlot(uint32_t entry);
  Gdiplus::Pen* FillGPPenSlot(uint32_t entry);
  void ClearSlots();
  void CopyColoursFrom(const CVeskPalette& other);
  // Layout item number of an item name (1 to 199), 0 when unknown.
  static uint32_t LayoutItemOfName(const char* name);
  // Entry number of each name (a shared name maps to the later entry).
  static const std::unordered_map<std::string, uint32_t>& EntryOfName();

  int m_bInitialized = 0;
  uint32_t m_layoutGroup = 0;
  COLORREF m_colors[kVeskColorCount] = {};
  COLORREF m_defaults[kVeskColorCount] = {};
  uint32_t m_argb[kVeskColorCount] = {};
  CBrush* m_brushSlots[kVeskColorCount] = {};
  CPen* m_penSlots[kVeskColorCount] = {};
  Gdiplus::SolidBrush* m_gpBrushSlots[kVeskColorCount] = {};
  Gdiplus::Pen* m_gpPenSlots[kVeskColorCount] = {};
  // Layout colours by group (1 to 3; row 0 unused) and item number; indicator colours and their
  // defaults by indicator number (32 to 199); style colours by style number.
  COLORREF m_layoutColors[4][PaletteTables::kLayoutItemCount] = {};
  COLORREF m_taColors[PaletteTables::kLayoutItemCount] = {};
  COLORREF m_taDefaults[PaletteTables::kLayoutItemCount] = {};
  COLORREF m_styleColors[PaletteTables::kStyleCount] = {};
  std::unique_ptr<Caches> m_caches;
};
