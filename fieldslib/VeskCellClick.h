// The record a report sends with WM_VESK_CELL_CLICKED (wParam 0xFFFD) to its parent frame when a
// cell is clicked: the clicked commodity, the side of the price clicked and the report's group.
// The sender owns it for the duration of the call. UI thread.
#pragma once

#include <cstdint>

#include "VeskDataInterface.h"

namespace VeskMessage {

struct SCellClickData {
  enum : int32_t { eKindCommodity = 1, eKindBest5Price = 7 };
  enum : int32_t { ePriceOther = 2, ePriceBid = 20, ePriceAsk = 21 };
  static constexpr WPARAM kClickWParam = 0xFFFD;

  uint16_t wCode = 0;
  uint16_t wReserved = 0;
  int32_t nKind = eKindCommodity;
  int32_t nReserved1 = 0;
  int32_t nReserved2 = 0;
  // Kind 1: the commodity identifier; kind 7: the address of the clicked price's block, which
  // must hold a pointer here.
  intptr_t nValue = 0;
  int32_t nPriceFlag = ePriceOther;
  int32_t nFive = 5;
  int32_t nUnset[3] = {};
  _SCommodityGroupInfo group{5, 9, 0, -1};
};

// The block a best-five price click points at.
struct SBest5PriceClick {
  int32_t commodityId;
  int32_t bid;  // 1 a bid price, 0 an ask price
  int32_t price;
  int32_t dot;
};

}  // namespace VeskMessage
