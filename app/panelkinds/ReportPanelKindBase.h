// ReportPanelKindBase: the view the quote report kinds built on a report skeleton have in common:
// the skeleton and the drop-down list they own, the report taking the focus, the context menu on a
// right click, the page indicator in the status bar, and the data triggers
// suspended and resumed around the focused commodity. UI thread; a kind derives from it, the
// numbered panels from the kind, and it ends with the panel's window.
#pragma once

#include <cstdint>
#include <memory>

#include "CKorvixAutoLayoutBaseView.h"
#include "ReportPanelSkeleton.h"

class ReportPanelKindBase : public CKorvixAutoLayoutBaseView {
  DECLARE_DYNAMIC(ReportPanelKindBase)

 public:
  ~ReportPanelKindBase() override;

  virtual int FocusCommodity(uint32_t commodityId) = 0;

  int SuspendDataTriggers(WPARAM, CVeskSerializableMap* map) override;
  int ResumeDataTriggers(WPARAM, CVeskSerializableMap* map) override;
  void DrawStatusMessage(CDC* dc, const RECT& cell) override;
  void OnDraw(CDC*) override {}

  // What tests read.
  ReportPanelSkeleton& GetSkeleton() { return m_skeleton; }
  PanelDropDown& GetDropDown() { return m_dropDown; }

 protected:
  // The report is the kind's member: only its address is kept here until the kind has made it.
  ReportPanelKindBase(CKorvixQuotaReport& report, const ReportPanelRow& row, ResumeGuard resumeGuard);
  // A report the kind's row makes, held here for the life of the panel.
  ReportPanelKindBase(std::unique_ptr<CKorvixQuotaReport> report, const ReportPanelRow& row, ResumeGuard resumeGuard);

  // The numbered panel's own settings, run at the end of the kind's creation.
  virtual void OnPanelCreated() {}
  // Ctrl with either '/' key, which opens a kind's drop-down list.
  static bool IsDropDownKey(const MSG* msg);

  // Bound by the kinds whose report the skeleton's timer shows.
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnSetFocus(CWnd* old);
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg LRESULT OnDropDownRelease(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

  // First, so that it outlives the skeleton that refers to it.
  std::unique_ptr<CKorvixQuotaReport> m_ownedReport;
  uint32_t m_focusCommodity = 0xFFFFFFFFu;
  PanelDropDown m_dropDown;
  ReportPanelSkeleton m_skeleton;

 private:
  ResumeGuard m_resumeGuard;
};
