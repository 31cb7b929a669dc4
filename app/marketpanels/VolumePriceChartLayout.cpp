#include "VolumePriceChartLayout.h"

#include "EMarketType.h"

namespace VolumePriceChartLayout {
namespace {

// Layout family by market type (index = EMarketType).
constexpr int kKindByMarket[eMarketTypeCount] = {
    0,                    // none
    2, 2, 2, 2,           // TSEI, OTCI, NTWI, OTCNTWI
    0, 0,                 // TSE, OTC
    4,                    // REG
    0, 0,                 // TSE_ODD, OTC_ODD
    1, 1, 1, 1, 1, 1,     // FUT, TFO, TFS, FUT2, TFO2, TFS2
    2, 0,                 // HKI, HKS
    2, 5,                 // SHI, SHS
    2, 5,                 // SZI, SZS
    0,                    // ABULA
    3,                    // INT
    1,                    // GFT
};

// Pixels a row needs beyond its font size: the cell's lines, the text's inset and the
// five levels' fixed bands, which take their share of the rows.
constexpr int kRowRoom = 6;

// Width of the CDP column beside the five levels, by family; 0: no CDP area.
constexpr int kCdpWidth[] = {70, 100, 0, 0, 70, 100};

}  // namespace

int LayoutKindOfMarket(int marketType) { return IsValidMarketType(marketType) ? kKindByMarket[marketType] : 0; }

int InfoRows(bool linkGroupHidden) { return linkGroupHidden ? 3 : 4; }

int LeftWidth(int width, int displayMode) {
  int left = 5, right = 5;
  if (displayMode == 1) left = 6, right = 4;
  else if (displayMode == 2) left = 13, right = 7;
  return width / (left + right) * left;
}

bool Place(int layoutKind, int width, int height, int displayMode, int fontSize, bool linkGroupHidden,
           SVolumePriceChartPlacement& placement) {
  if (layoutKind < 0 || layoutKind > 5) return false;
  const double rowShare = linkGroupHidden ? 0.85 : 0.92;
  // The rows are laid out a font size apart, but the displays' cells write a pixel or two inside
  // their rows' lines: a row is the font's cell and that room, or the text is cut at both edges.
  const int b = fontSize + kRowRoom;
  const int left = LeftWidth(width, displayMode);
  const int infoHeight = static_cast<int>(rowShare * InfoRows(linkGroupHidden) * b);
  placement.info = CRect(0, 0, left, infoHeight);
  placement.chart = CRect(0, infoHeight, left, height);
  placement.detail = CRect(left, 0, width, 4 * b);
  const int cdpWidth = kCdpWidth[layoutKind];
  if (cdpWidth > 0) {
    placement.cdp = CRect(left, 4 * b, left + cdpWidth, 11 * b);
    placement.fiveLevels = CRect(left + cdpWidth, 4 * b, width, 11 * b);
    placement.tendency = CRect(left, 11 * b, width, height);
  } else {
    placement.cdp = CRect(0, 0, 0, 0);
    placement.fiveLevels = CRect(left, 4 * b, width, 5 * b);
    placement.tendency = CRect(left, 5 * b, width, height);
  }
  return true;
}

}  // namespace VolumePriceChartLayout
