#include "VeskFieldsClass.h"

#include <cstring>
#include <string>

#include "CVeskFontHolder.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityHelper.h"
#include "DataCatalogue.h"
#include "VeskDisplayTexts.h"

namespace {

constexpr char kFieldsUngroupedPrefix[] = "UnGroupDataType.";
constexpr uint32_t kFieldsUpdateColour = 238;

int FieldsUnitWidth(int charWidth) {
  if (charWidth > 0) return charWidth;
  CVeskFontHolder* holder = CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder();
  return holder ? int(holder->GetUnitWidth()) : 0;
}

}  // namespace

_FIELDINDIRECT::_FIELDINDIRECT()
    : clrText(0), clrBk(0), nDrawKind(1), uTextFormat(0), nColorKind(0), nArrowKind(0), nTailLength(0), bTailSameSize(1),
      clrMarkText(0), clrMarkBk(0), nMaxTailCut(2), nTailFontHeight(0), clrTail(COLORREF(-1)), bCenter(0) {}

_FIELDINDIRECT::_FIELDINDIRECT(const _FIELDINDIRECT& other) = default;
_FIELDINDIRECT& _FIELDINDIRECT::operator=(const _FIELDINDIRECT& other) = default;

CVeskFieldsClass::CVeskFieldsClass() = default;
CVeskFieldsClass::CVeskFieldsClass(const CVeskFieldsClass& other) = default;
CVeskFieldsClass& CVeskFieldsClass::operator=(const CVeskFieldsClass& other) = default;
CVeskFieldsClass::~CVeskFieldsClass() = default;

void CVeskFieldsClass::TransformUpdateColor(_FIELDINDIRECT* cell) const {
  if (!cell) return;
  cell->clrBk |= CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetColor(kFieldsUpdateColour);
}

int CVeskFieldsClass::GetDefaultWidthInPixel(int charWidth) const { return FieldsUnitWidth(charWidth) * GetDefaultWidth(); }

void CVeskFieldsClass::SetFieldWidthInPixel(int pixels, int charWidth) {
  const int unit = FieldsUnitWidth(charWidth);
  if (unit > 0) m_nWidth = pixels / unit;  // a font without a width would divide by zero
}

int CVeskFieldsClass::GetFieldWidthInPixel(int charWidth) const { return FieldsUnitWidth(charWidth) * m_nWidth; }

void CVeskFieldsClass::SetDefaultStringSetting(_FIELDINDIRECT* cell) const {
  if (!cell) return;
  cell->bTailSameSize = 1;
  cell->strMark.Empty();
}

EPriceStatus CVeskFieldsClass::GetPriceStatusBySettings(const CVeskCommodity* commodity, int32_t value,
                                                        int32_t tradePrice, uint32_t rule) {
  const int32_t v = rule == 1 ? tradePrice : value;
  const EPriceStatus s = DeterminePriceStatus(v, CommodityHelper::GetRefPrice(commodity),
                                              CommodityHelper::GetCeilingPrice(commodity),
                                              CommodityHelper::GetFloorPrice(commodity));
  if (rule == 2) return (s == 1 || s == 5) ? s : EPriceStatus(7);
  if (rule == 3) return EPriceStatus(7);
  return s;
}

CVeskFieldsClass::enumFieldType CVeskFieldsClass::MakeFieldType(VeskDataGroup::EDataGroupType group, uint32_t index) {
  return ((index & 0xFFFFu) << 16) | (uint32_t(group) & 0xFFFFu);
}

void CVeskFieldsClass::SplitFieldType(enumFieldType type, VeskDataGroup::EDataGroupType& group, uint32_t& index) {
  group = VeskDataGroup::EDataGroupType(type & 0xFFFFu);
  index = type >> 16;
}

int CVeskFieldsClass::IndexToKey(enumFieldType type, CString& key) {
  VeskDataGroup::EDataGroupType group;
  uint32_t index;
  SplitFieldType(type, group, index);
  if (uint32_t(group) != kUngroupedGroup) {
    const char* found = VeskDataGroup::IndexToKey(group, int32_t(index));
    if (!found) {
      key.Empty();
      return 0;
    }
    key = found;
    return 1;
  }
  // The ISIN column is written like every other, so a saved list keeps it.
  if (index >= UNGROUPED_FIELD_NAME_COUNT) {
    key.Empty();
    return 0;
  }
  key = kFieldsUngroupedPrefix;
  key += UNGROUPED_FIELD_NAMES[index];
  return 1;
}

int CVeskFieldsClass::KeyToIndex(const char* key, enumFieldType& type) {
  if (!key) return 0;
  VeskDataGroup::EDataGroupType group;
  int32_t index = 0;
  if (VeskDataGroup::KeyToIndex(key, &group, &index)) {
    type = MakeFieldType(group, uint32_t(index));
    return 1;
  }
  const char* point = std::strchr(key, '.');
  const char* name = point ? point + 1 : key;
  for (uint32_t i = 0; i < UNGROUPED_FIELD_NAME_COUNT; ++i) {
    if (std::strcmp(name, UNGROUPED_FIELD_NAMES[i]) == 0) {
      type = (i << 16) | kUngroupedGroup;
      return 1;
    }
  }
  return 0;
}

void CVeskFieldsClass::ComposeSavingString(const std::vector<enumFieldType>& types, CString& text) {
  text.Empty();
  CString key;
  for (enumFieldType type : types) {
    if (!IndexToKey(type, key)) continue;
    text += key;
    text += ';';
  }
}

int CVeskFieldsClass::DisposeSavingString(const char* text, std::vector<enumFieldType>& types) {
  if (!text) return 0;
  types.clear();
  types.reserve(32);
  const char* position = text;
  while (const char* end = std::strchr(position, ';')) {
    const std::string token(position, size_t(end - position));
    enumFieldType type = 0;
    if (KeyToIndex(token.c_str(), type)) types.push_back(type);
    position = end + 1;
  }
  return 1;
}
