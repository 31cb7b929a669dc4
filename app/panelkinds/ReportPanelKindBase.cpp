#include "ReportPanelKindBase.h"

#include "CKorvixQuotaReport.h"

#include "platform/WindowApi.h"

IMPLEMENT_DYNAMIC(ReportPanelKindBase, CKorvixAutoLayoutBaseView)

BEGIN_MESSAGE_MAP(ReportPanelKindBase, CKorvixAutoLayoutBaseView)
  ON_WM_SETFOCUS()
  ON_WM_ERASEBKGND()
  ON_WM_RBUTTONDOWN()
  ON_MESSAGE(kPanelDropDownRelease, OnDropDownRelease)
END_MESSAGE_MAP()

ReportPanelKindBase::ReportPanelKindBase(CKorvixQuotaReport& report, const ReportPanelRow& row,
                                         ResumeGuard resumeGuard)
    : m_skeleton(*this, report, row), m_resumeGuard(resumeGuard) {}

ReportPanelKindBase::ReportPanelKindBase(std::unique_ptr<CKorvixQuotaReport> report, const ReportPanelRow& row,
                                         ResumeGuard resumeGuard)
    : m_ownedReport(std::move(report)), m_skeleton(*this, *m_ownedReport, row), m_resumeGuard(resumeGuard) {}

ReportPanelKindBase::~ReportPanelKindBase() = default;

int ReportPanelKindBase::SuspendDataTriggers(WPARAM, CVeskSerializableMap* map) {
  return SuspendPanelTriggers(*this, map, SymbolOf(m_focusCommodity));
}

int ReportPanelKindBase::ResumeDataTriggers(WPARAM, CVeskSerializableMap* map) {
  return ResumePanelTriggers(*this, map, m_resumeGuard, [this](uint32_t id) { FocusCommodity(id); });
}

void ReportPanelKindBase::DrawStatusMessage(CDC* dc, const RECT& cell) { m_skeleton.DrawStatusMessage(dc, cell); }

bool ReportPanelKindBase::IsDropDownKey(const MSG* msg) {
  const auto down = [](int key) { return (::GetKeyState(key) & 0x8000) != 0; };
  return msg->message == WM_KEYDOWN && (msg->wParam == VK_DIVIDE || msg->wParam == VK_OEM_2) &&
         (down(VK_LCONTROL) || down(VK_CONTROL));
}

void ReportPanelKindBase::OnTimer(UINT_PTR id) {
  m_skeleton.OnTimer(id);
  CKorvixBaseView::OnTimer(id);
}

void ReportPanelKindBase::OnSetFocus(CWnd*) { m_skeleton.FocusReport(); }

void ReportPanelKindBase::OnRButtonDown(UINT, CPoint) { m_skeleton.TrackContextMenu(); }

LRESULT ReportPanelKindBase::OnDropDownRelease(WPARAM, LPARAM) {
  if (!m_dropDown.IsOpen()) m_dropDown.Release();
  return 1;
}
