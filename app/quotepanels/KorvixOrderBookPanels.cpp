#include "KorvixOrderBookPanels.h"

KORVIX_ORDER_BOOK_REPORT_PANELS(KORVIX_IMPLEMENT_NUMBERED_PANEL)
KORVIX_ORDER_BOOK_CHART_PANELS(KORVIX_IMPLEMENT_NUMBERED_PANEL)

namespace {

#define KORVIX_ORDER_BOOK_PANEL_CLASS(ClassName, Kind, Id, ...) RUNTIME_CLASS(ClassName),
CRuntimeClass* const kOrderBookPanelClasses[] = {KORVIX_ORDER_BOOK_REPORT_PANELS(KORVIX_ORDER_BOOK_PANEL_CLASS)
                                                     KORVIX_ORDER_BOOK_CHART_PANELS(KORVIX_ORDER_BOOK_PANEL_CLASS)};
#undef KORVIX_ORDER_BOOK_PANEL_CLASS

}  // namespace

CRuntimeClass* const* GetOrderBookPanelClasses(size_t& count) {
  count = sizeof(kOrderBookPanelClasses) / sizeof(kOrderBookPanelClasses[0]);
  return kOrderBookPanelClasses;
}
