#include "OptionReportPanelBase.h"

#include "CGlobalSetting.h"
#include "KorvixDataCtrlMessages.h"
#include "PanelContextMenu.h"

namespace {

constexpr PanelId kOptionTrendChart = MakePanelId(7, 1, 1);  // 7_1_1

}  // namespace

IMPLEMENT_DYNAMIC(OptionReportPanelBase, CKorvixAutoLayoutBaseView)

BEGIN_MESSAGE_MAP(OptionReportPanelBase, CKorvixAutoLayoutBaseView)
  ON_WM_INITMENU()
  ON_MESSAGE(WM_KORVIX_INFOBAR_COMBO_SELECT, OnInfoBarCombo)
  ON_WM_TIMER()
  ON_WM_RBUTTONDOWN()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

OptionReportPanelBase::OptionReportPanelBase() = default;

int OptionReportPanelBase::FocusCommodity(uint32_t) { return 1; }

uint32_t OptionReportPanelBase::LastOption() const {
  return VeskConfig::CGlobalSetting::Instance().GetLastOptionCommodityID();
}

bool OptionReportPanelBase::ShowMonth(int position, CString& month, UINT& underlying) {
  if (position < 0 || (position > 0 && position >= static_cast<int>(m_choice.monthNames.size()))) return false;
  m_choice.selectedMonth = position;
  m_infoBar.SetComboboxCurSelect(kMonthBoxId, position);
  month.Empty();
  if (position < static_cast<int>(m_choice.monthNames.size())) m_infoBar.GetComboboxItemName(kMonthBoxId, position, month);
  if (!month.IsEmpty()) underlying = m_report.SetOptionGroupBySectorMonthDate(m_choice.SelectedGroup(), month);
  return true;
}

void OptionReportPanelBase::ToggleCallPutMark() {
  if (!SwitchCallPutMark(m_report)) return;
  uint32_t call = 0, put = 0;
  if (!CurrentPair(call, put)) return;
  FocusOption(call, put);
  m_report.InvalidateOptionReport();
  if (m_report.GetSafeHwnd()) m_report.UpdateWindow();
}

void OptionReportPanelBase::OpenOptionChart(CVeskOptionReport::ECallPutMark mark) {
  m_report.SetCallPutMarkMode(mark);
  UINT call = 0, put = 0;
  m_report.GetOptionSelCallPutID(call, put);
  FocusOption(call, put);
  OpenPanel(kOptionTrendChart, true, nullptr);
}

void OptionReportPanelBase::SavePanelState(CVeskSerializableMap* map) { WriteOptionPanelState(map); }

LRESULT OptionReportPanelBase::OnInfoBarCombo(WPARAM id, LPARAM position) {
  static_assert(kProductBoxId == 1 && kMonthBoxId == 2);
  ChooseProductOrMonth(id, static_cast<int>(position), [this](int at) { SelectProduct(at); },
                       [this](int at) { SelectMonth(at); });
  return 1;
}

BOOL OptionReportPanelBase::PreTranslateMessage(MSG* msg) {
  if (msg && ForwardRightClick(msg)) return TRUE;
  return CKorvixBaseView::PreTranslateMessage(msg);
}

void OptionReportPanelBase::OnTimer(UINT_PTR id) {
  if (id != kFocusTimer) return;
  KillTimer(kFocusTimer);
  FocusLastIndexOption(m_report, LastOption());
}

void OptionReportPanelBase::OnRButtonDown(UINT flags, CPoint point) {
  TrackContextMenuAtCursor(m_contextMenu, this);
  CKorvixAutoLayoutBaseView::OnRButtonDown(flags, point);
}

void OptionReportPanelBase::OnInitMenu(CMenu* menu) {
  CKorvixAutoLayoutBaseView::OnInitMenu(menu);
  if (!menu || menu->GetSafeHmenu() != m_contextMenu.GetSafeHmenu()) return;
  FillContextMenu(*menu);
}
