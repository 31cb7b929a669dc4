#include "CVeskFieldFactory.h"

#include <new>

#include "VeskFieldIds.h"
#include "VeskFieldRows.h"
#include "VeskTableField.h"

namespace {

using namespace VeskFieldId;

// The fields whose caption the factory does not give; their objects still name themselves.
constexpr uint32_t kNoFactoryCaption[] = {
    Ungrouped::SecondName, Ungrouped::WTDelta, Ungrouped::StockName_Line,
    OptionValuation::DeviationPrice, OptionValuation::EmbeddedValue, OptionValuation::TimeValue,
    OptionValuation::Compose, OptionValuation::ArbitrageSpread, OptionValuation::OptionEvaluate,
    OddLot::OLSPostBidVolume, OddLot::OLSPostAskVolume,
};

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
  for (uint32_t without : kNoFactoryCaption)
    if (uint32_t(type) == without) return nullptr;
  const SVeskFieldRow* row = CVeskTableField::FindRow(uint32_t(type));
  return row ? CVeskTableField::RowCaption(*row) : nullptr;
}

const char* CVeskFieldFactory::GetFieldClassName(uint32_t type, const char** nameSpace) {
  const SVeskFieldRow* row = CVeskTableField::FindRow(type);
  if (nameSpace) *nameSpace = row ? row->nameSpace : nullptr;
  return row ? row->className : nullptr;
}
