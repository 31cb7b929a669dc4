#include "VeskReportMessages.h"

#include "platform/WindowApi.h"

UINT VeskQueryCurrentCommodityMessage() {
  static const UINT message = ::RegisterWindowMessage("WM_VESK_QUERY_CURRENT_COMMODITY");
  return message;
}
