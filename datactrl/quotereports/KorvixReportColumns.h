// The default columns of the market quote reports: one table row per report kind, the name column
// with its width and the float fields with theirs, each float field at least as wide as the widest
// figure it can show. Constant data; any thread.
#pragma once

#include <cstdint>
#include <vector>

namespace KorvixReportColumns {

enum EKind : int { eQuote = 0, eFutures, eHongKong, eShanghai, eShenzhen, eTaimex, eTFS, eSelfSelect, eOddLot };

struct SColumns {
  int fixedWidth;
  std::vector<uint32_t> floatFields;
  std::vector<int> floatWidths;
};

const SColumns& Of(EKind kind);

// The units (half-width characters; a full-width sign counts two) of the widest figure a field's
// cell can show: a limit price with its sign, an index-range price, a signed change or percent, a
// day's volume, ...; 0 for a field whose text is no figure. The index reports show indices only.
enum EFigures : int { eAnyFigures = 0, eIndexFigures };
int WidestValueUnits(uint32_t field, EFigures figures = eAnyFigures);

// A column keeps its given width where that holds its widest content, and takes the content's
// width where not. The figure columns' content is their widest figure.
int Widened(int units, int contentUnits);
int WidenedToFigures(uint32_t field, int units, EFigures figures = eAnyFigures);
// The units of unitPixels each that hold a content of `pixels` (measured, as a list's names).
int UnitsHolding(int pixels, int unitPixels);

}  // namespace KorvixReportColumns
