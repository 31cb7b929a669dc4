#include "SectorPanelLookup.h"

#include "CKorvixBaseView.h"
#include "PanelCommandTable.h"

const char* const kNoSectorPanelText = "無此類股族群可對應.";

bool OpenSectorPanel(CKorvixBaseView& view, const char* text) {
  PanelId panel = 0;
  if (text && PanelCommandTable::Instance().FindIndexPanel(CString(text), panel)) {
    view.OpenPanel(panel, false, nullptr);
    return true;
  }
  view.SetStatusMessage(0, kNoSectorPanelText);
  view.RedrawStatusBar(CKorvixBaseView::kPartMessage);
  return false;
}
