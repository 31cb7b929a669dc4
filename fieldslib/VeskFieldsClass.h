// The cell record a field hands to a control, and the base of every field object: the width
// bookkeeping, the update highlight, the price-colour rule and the identifier and saving-string
// conversions. Field objects are made and destroyed through CVeskFieldFactory, are owned by the
// control whose column uses them and hold nothing but their width. UI thread.
#pragma once

#include <cstdint>
#include <vector>

#include "BaseData.h"
#include "EMarketType.h"
#include "PriceHelpers.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

class CVeskCommodity;

// One cell as a field fills it. Owns its strings; controls reuse one record for every cell.
struct _FIELDINDIRECT {
  _FIELDINDIRECT();
  _FIELDINDIRECT(const _FIELDINDIRECT& other);
  _FIELDINDIRECT& operator=(const _FIELDINDIRECT& other);

  CString strText;
  COLORREF clrText;
  COLORREF clrBk;
  int32_t nDrawKind;
  uint32_t uTextFormat;
  int32_t nColorKind;
  int32_t nArrowKind;
  int32_t nTailLength;
  CString strUnit;
  int32_t bTailSameSize;
  COLORREF clrMarkText;
  COLORREF clrMarkBk;
  CString strMark;
  int32_t nMaxTailCut;
  int32_t nTailFontHeight;
  COLORREF clrTail;
  int32_t bCenter;
};

class CVeskFieldsClass {
 public:
  typedef uint32_t enumFieldType;
  static constexpr uint32_t kUngroupedGroup = 0xFFFF;

  CVeskFieldsClass();
  CVeskFieldsClass(const CVeskFieldsClass& other);
  CVeskFieldsClass& operator=(const CVeskFieldsClass& other);
  virtual ~CVeskFieldsClass();

  virtual enumFieldType GetFieldType() const = 0;
  virtual int GetDefaultWidth() const = 0;
  virtual void GetFieldIndirect(uint32_t commodityId, _FIELDINDIRECT* cell) const = 0;
  // ORs the update colour into the background.
  virtual void TransformUpdateColor(_FIELDINDIRECT* cell) const;
  virtual const char* GetColumnName() const = 0;

  // A character width of 0 or less stands for the library font's unit width.
  int GetDefaultWidthInPixel(int charWidth) const;
  void SetFieldWidth(int width) { m_nWidth = width; }
  void SetFieldWidthInPixel(int pixels, int charWidth);
  int GetFieldWidth() const { return m_nWidth; }
  int GetFieldWidthInPixel(int charWidth) const;
  void SetDefaultStringSetting(_FIELDINDIRECT* cell) const;

  // 0 to 6 as DeterminePriceStatus gives them, or 7: the field's own colour pair.
  static EPriceStatus GetPriceStatusBySettings(const CVeskCommodity* commodity, int32_t value, int32_t tradePrice,
                                               uint32_t rule);

  static enumFieldType MakeFieldType(VeskDataGroup::EDataGroupType group, uint32_t index);
  static void SplitFieldType(enumFieldType type, VeskDataGroup::EDataGroupType& group, uint32_t& index);
  static int IndexToKey(enumFieldType type, CString& key);
  static int KeyToIndex(const char* key, enumFieldType& type);
  static void ComposeSavingString(const std::vector<enumFieldType>& types, CString& text);
  static int DisposeSavingString(const char* text, std::vector<enumFieldType>& types);

 protected:
  explicit CVeskFieldsClass(int width) : m_nWidth(width) {}

 private:
  int m_nWidth = 8;
};
