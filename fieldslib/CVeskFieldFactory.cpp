#include "CVeskFieldFactory.h"

#include <new>

#include "DataCatalogue.h"
#include "VeskFieldRows.h"
#include "VeskTableField.h"

namespace {

// The grouped identifiers whose caption the factory gives (others: none).
bool FactoryHasGroupedCaption(uint32_t group, uint32_t index) {
  switch (group) {
    case 0: return (index >= 2 && index <= 13) || (index >= 15 && index <= 28);
    case 1: return index <= 19;
    case 3: return index <= 5;
    case 6: return index <= 7;
    case 4: return index >= 7 && index <= 9;
    case 5: return index == 0 || index == 1 || index == 3;
    case 14: return index == 0;
    case 15: return index <= 1 || (index >= 3 && index <= 8) || index == 10 || index == 11 || (index >= 17 && index <= 19);
    case 16: return index == 1 || (index >= 3 && index <= 5);
    case 17: return index <= 5;
    default: return false;
  }
}

}  // namespace

CVeskFieldsClass* CVeskFieldFactory::CreateFieldClass(uint32_t type) {
  const SVeskFieldRow* row = CVeskTableField::FindRow(type);
  return row ? new (std::nothrow) CVeskTableField(*row) : nullptr;
}

CVeskFieldsClass* CVeskFieldFactory::CreateFuturesPassivateDataTypeField(uint32_t type) {
  const SVeskFieldRow* row = CVeskTableField::FindSecondPassiveRow(type);
  return row ? new (std::nothrow) CVeskTableField(*row) : nullptr;
}

void CVeskFieldFactory::DestroyFieldClass(CVeskFieldsClass*& field) {
  if (!field) return;
  delete field;
  field = nullptr;
}

const char* CVeskFieldFactory::GetFieldColumnName(int32_t type) {
  const uint32_t group = uint32_t(type) & 0xFFFFu, index = uint32_t(type) >> 16;
  if (group == CVeskFieldsClass::kUngroupedGroup) {
    if (index == 1 || index == 14 || index == 22) return nullptr;
    const SVeskFieldRow* row = CVeskTableField::FindRow(uint32_t(type));
    return row ? row->caption : nullptr;
  }
  if (!FactoryHasGroupedCaption(group, index)) return nullptr;
  const VeskDataGroup::SCatalogue* list = VeskDataGroup::RecordCatalogue(int32_t(group));
  return list ? VeskDataGroup::CatalogueColumnName(*list, index) : nullptr;
}

const char* CVeskFieldFactory::GetFieldClassName(uint32_t type, const char** nameSpace) {
  const SVeskFieldRow* row = CVeskTableField::FindRow(type);
  if (nameSpace) *nameSpace = row ? row->nameSpace : nullptr;
  return row ? row->className : nullptr;
}
