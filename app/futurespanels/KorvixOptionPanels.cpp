#include "KorvixOptionPanels.h"

#include <vector>

#include "PanelConstantTables.h"

namespace {

struct ArbitrageColumn {
  uint32_t group, column;
  int width;
};
constexpr ArbitrageColumn kArbitrageColumns[] = {{0, 20, 4}, {0, 21, 4}, {0, 2, 4},  {0, 3, 5},
                                                 {0, 5, 3},  {15, 14, 6}, {15, 15, 6}};

}  // namespace

IMPLEMENT_DYNAMIC(KorvixOptionArbitrageFamily, CKorvixOptionPanel)

void KorvixOptionArbitrageFamily::InitReportColumns() {
  std::vector<CVeskFieldsClass::enumFieldType> fields;
  std::vector<int> widths;
  for (const ArbitrageColumn& c : kArbitrageColumns) {
    fields.push_back(c.column << 16 | c.group);
    widths.push_back(c.width);
  }
  m_report.SetInitialAllColumns(fields, widths);
  m_report.SetDislMode(1);
  for (size_t i = 0; i < KorvixPanelTables::kOptionArbitrageColumns.count; ++i)
    m_report.ChangeColumnText(static_cast<int>(i), KorvixPanelTables::kOptionArbitrageColumns[i]);
}

KORVIX_OPTION_PANELS(KORVIX_IMPLEMENT_NUMBERED_PANEL)
