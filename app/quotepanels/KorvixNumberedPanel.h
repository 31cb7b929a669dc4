// The shape of every numbered panel: a class named after its menu code on a panel kind, with
// the panel identity as its second base, created through its runtime class, answering its
// packed panel number and running its own settings once the kind is created. One line per panel
// in a family's table declares it. UI thread, as its kind.
#pragma once

#include "CKorvixBaseView.h"
#include "PanelId.h"

#define KORVIX_NUMBERED_PANEL(ClassName, Kind, Id, ...)                 \
  class ClassName : public Kind, public IPanelIdentity {               \
    DECLARE_DYNCREATE(ClassName)                                       \
                                                                       \
   public:                                                             \
    KORVIX_PANEL_IDENTITY(Id)                                          \
                                                                       \
   protected:                                                          \
    void OnPanelCreated() override { __VA_ARGS__; }                    \
  };

#define KORVIX_IMPLEMENT_NUMBERED_PANEL(ClassName, Kind, Id, ...) IMPLEMENT_DYNCREATE(ClassName, Kind)
