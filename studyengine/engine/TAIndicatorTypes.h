// The indicator type table: for every type number its enumerator, class, caption, data kind and
// the creator of its pane. The manager creates panes from it, the caption checks and the window's
// type checks read it. A type whose class is not built yet has no creator and creates nothing.
// Constant; any thread may read it.
#pragma once

#include <vector>

#include "CTAIndicatorBaseClass.h"

struct STAIndicatorTypeRow {
  EIndicatorType type;
  const char* enumerator;
  const char* className;
  const char* caption;
  EIndicatorDataType dataKind;
  CTAIndicatorBaseClass* (*create)();  // null: no pane for this type yet
};

namespace TAIndicatorTypes {
const std::vector<STAIndicatorTypeRow>& Rows();
// The row of a type number, or null for a number outside the table.
const STAIndicatorTypeRow* Find(int type);
}  // namespace TAIndicatorTypes
