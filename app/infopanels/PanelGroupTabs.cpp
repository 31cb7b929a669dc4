#include "PanelGroupTabs.h"

#include "PanelCatalogue.h"

namespace {

// Views of the program itself whose numbers fall in a menu group's range.
bool IsProgramView(PanelId id) {
  return id == 0 || id == MakePanelId(0, 1, 0) || id == MakePanelId(9, 5, 0) || id == MakePanelId(9, 8, 0) || id == MakePanelId(9, 9, 0);
}

}  // namespace

void GetPanelGroupTabs(PanelId panel, std::deque<CString>& titles, std::vector<PanelId>& panels, int& position) {
  titles.clear();
  panels.clear();
  position = -1;
  size_t count = 0;
  const PanelCatalogueRow* rows = GetPanelCatalogueRows(count);
  bool known = false;
  for (size_t i = 0; i < count; ++i) known = known || rows[i].id == panel;
  if (!known) return;
  for (size_t i = 0; i < count; ++i) {
    const PanelCatalogueRow& row = rows[i];
    if (IsProgramView(row.id) || PanelIdX(row.id) != PanelIdX(panel) || PanelIdY(row.id) != PanelIdY(panel)) continue;
    if (row.id == panel) position = static_cast<int>(panels.size());
    titles.push_back(row.title);
    panels.push_back(row.id);
  }
}
