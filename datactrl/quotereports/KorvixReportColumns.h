// The default columns of the market quote reports: one table row per report kind, the name column
// with its width and the float fields with theirs. Constant data; any thread.
#pragma once

#include <cstdint>
#include <vector>

namespace KorvixReportColumns {

enum EKind : int { eQuote = 0, eFutures, eHongKong, eShanghai, eShenzhen, eTaimex, eTFS, eSelfSelect };

struct SColumns {
  int fixedWidth;
  std::vector<uint32_t> floatFields;
  std::vector<int> floatWidths;
};

const SColumns& Of(EKind kind);

}  // namespace KorvixReportColumns
