// The field objects: one class whose object carries a row of the field table (identifier, class
// name, caption, width, the record column it reads, how it formats and colours it). The
// factory makes one per column; the object lives as long as its column and holds only its width
// and its row. UI thread; each cell pins and locks the record it reads.
#pragma once

#include "VeskFieldsClass.h"

struct SVeskFieldRow;

class CVeskTableField : public CVeskFieldsClass {
 public:
  explicit CVeskTableField(const SVeskFieldRow& row);

  enumFieldType GetFieldType() const override;
  int GetDefaultWidth() const override;
  void GetFieldIndirect(uint32_t commodityId, _FIELDINDIRECT* cell) const override;
  void TransformUpdateColor(_FIELDINDIRECT* cell) const override;
  const char* GetColumnName() const override;

  // The class name of the row ("CVeskTradePriceField") with its namespace.
  const char* GetClassName() const;
  const char* GetClassNamespace() const;
  const SVeskFieldRow& Row() const { return m_row; }

  // The row of an identifier, null when no field class has it.
  static const SVeskFieldRow* FindRow(enumFieldType type);
  // The row of the second passive set (NS_FuturesPassivateDataType), which the table never makes.
  static const SVeskFieldRow* FindSecondPassiveRow(enumFieldType type);
  // The caption a row's class gives (GetColumnNameS).
  static const char* RowCaption(const SVeskFieldRow& row);

 private:
  const SVeskFieldRow& m_row;
};
