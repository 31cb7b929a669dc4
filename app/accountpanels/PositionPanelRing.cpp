#include "PositionPanelRing.h"

#include "AccountPanelKit.h"
#include "CGlobalSetting.h"

namespace PositionPanelRing {

namespace {

constexpr PanelId kRing[5] = {kFuturePositions, kOptionPositions, kComboPositions, kSubBrokerageHoldings, kStockBalance};

int RingIndex(PanelId panel) {
  for (int i = 0; i < 5; ++i)
    if (kRing[i] == panel) return i;
  return -1;
}

}  // namespace

bool Enabled(PanelId panel) {
  const VeskConfig::CGlobalSetting& g = VeskConfig::CGlobalSetting::Instance();
  switch (panel) {
    case kFuturePositions:
      return g.IsEnableFOOTRPage() && g.IsEnableFutureBALPage();
    case kOptionPositions:
      return g.IsEnableFOOTRPage() && g.IsEnableOPTIONBALPage();
    case kComboPositions:
      return g.IsEnableFOOTRPage() && g.IsEnableDOPTIONBALPage();
    case kSubBrokerageHoldings:
      return g.IsEnableHKOTRPage() && g.IsEnableHKBALPage();
    case kStockBalance:
      return g.IsEnableOTRPage() && g.IsEnableTWBALPage();
    default:
      return false;
  }
}

PanelId Next(PanelId from) {
  const int at = RingIndex(from);
  if (at < 0) return 0;
  for (int step = 1; step < 5; ++step) {
    const PanelId candidate = kRing[(at + step) % 5];
    if (Enabled(candidate)) return candidate;
  }
  return 0;
}

void OpenNext(AccountPanelKit& kit, PanelId from) {
  const PanelId next = Next(from);
  if (next != 0) kit.OpenSibling(next, next, -1, CString(), CString());
}

}  // namespace PositionPanelRing
