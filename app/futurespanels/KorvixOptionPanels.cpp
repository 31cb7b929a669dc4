#include "KorvixOptionPanels.h"

#include <vector>

#include "PanelConstantTables.h"

namespace {

constexpr OptionPanelColumn kArbitrageColumns[] = {{0, 20, 4}, {0, 21, 4},  {0, 2, 4},  {0, 3, 5},
                                                   {0, 5, 3},  {15, 14, 6}, {15, 15, 6}};
constexpr OptionPanelColumn kSensitivityColumns[] = {{0, 2, 8},   {15, 1, 8},  {15, 2, 8},  {15, 3, 10}, {15, 4, 10},
                                                     {15, 6, 10}, {15, 5, 10}, {15, 7, 10}, {15, 0, 10}};
constexpr OptionPanelColumn kValuationColumns[] = {{15, 16, 4}, {15, 0, 5},   {0, 2, 8},  {15, 1, 8},
                                                   {15, 2, 7},  {15, 12, 8}, {15, 13, 8}};
constexpr OptionPanelColumn kMarginPanelColumns[] = {{0, 2, 8}, {3, 0, 8}, {15, 1, 8}, {15, 10, 10}, {15, 11, 10}};

template <size_t N>
constexpr OptionPanelColumns ColumnSet(const OptionPanelColumn (&columns)[N]) {
  return {columns, N};
}

}  // namespace

void ApplyOptionPanelColumns(CKorvixOptionReportCtrl& report, const OptionPanelColumns& set) {
  std::vector<CVeskFieldsClass::enumFieldType> fields;
  std::vector<int> widths;
  for (size_t i = 0; i < set.count; ++i) {
    fields.push_back(set.columns[i].column << 16 | set.columns[i].group);
    widths.push_back(set.columns[i].width);
  }
  report.SetInitialAllColumns(fields, widths);
  report.SetDislMode(1);
}

IMPLEMENT_DYNAMIC(KorvixOptionArbitrageFamily, CKorvixOptionPanel)
IMPLEMENT_DYNAMIC(KorvixOptionSensitivityFamily, CKorvixOptionValuePanel)
IMPLEMENT_DYNAMIC(KorvixOptionValuationFamily, CKorvixOptionValuePanel)
IMPLEMENT_DYNAMIC(KorvixOptionMarginFamily, CKorvixOptionMarginExcePanel)

void KorvixOptionArbitrageFamily::InitReportColumns() {
  ApplyOptionPanelColumns(m_report, ColumnSet(kArbitrageColumns));
  const KorvixTextList& headings = KorvixPanelTables::kOptionArbitrageColumns;
  for (size_t i = 0; i < headings.count; ++i) m_report.ChangeColumnText(static_cast<int>(i), headings[i]);
}

void KorvixOptionSensitivityFamily::InitReportColumns() {
  ApplyOptionPanelColumns(m_report, ColumnSet(kSensitivityColumns));
}

void KorvixOptionValuationFamily::InitReportColumns() { ApplyOptionPanelColumns(m_report, ColumnSet(kValuationColumns)); }

void KorvixOptionMarginFamily::InitReportColumns() { ApplyOptionPanelColumns(m_report, ColumnSet(kMarginPanelColumns)); }

KORVIX_OPTION_PANELS(KORVIX_IMPLEMENT_NUMBERED_PANEL)
