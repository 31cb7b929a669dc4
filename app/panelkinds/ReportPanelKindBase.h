// ReportPanelKindBase: the view the quote report kinds built on a report skeleton have in common:
// the skeleton and the drop-down list they own, the bands the children are stacked in, the report
// taking the focus, the context menu on a right click, the common and sector keys, the page
// indicator in the status bar, and the data triggers suspended and resumed around the focused
// commodity. UI thread; a kind derives from it, the numbered panels from the kind, and it ends
// with the panel's window.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>

#include "CKorvixAutoLayoutBaseView.h"
#include "PanelBandLayout.h"
#include "ReportPanelSkeleton.h"

class CKorvixInfoBarEx;

class ReportPanelKindBase : public CKorvixAutoLayoutBaseView {
  DECLARE_DYNAMIC(ReportPanelKindBase)

 public:
  virtual int FocusCommodity(uint32_t commodityId) = 0;

  int SuspendDataTriggers(WPARAM, CVeskSerializableMap* map) override;
  int ResumeDataTriggers(WPARAM, CVeskSerializableMap* map) override;
  void DrawStatusMessage(CDC* dc, const RECT& cell) override;
  // The skeleton's state; a kind with more to keep adds it.
  void SavePanelState(CVeskSerializableMap* map) override;
  // The common keys; the kinds that page through sectors or groups take more.
  int OnPanelKey(int code) override;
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

  // The sector kinds' keys: '>' and '/' step to the next sector, '<' to the previous one (through
  // StepSector), any other key is a common one.
  int HandleSectorKey(int code);
  virtual void StepSector(bool) {}
  // The sector kinds' messages: Ctrl+'/' opens the drop-down, Alt+Z without Shift or Ctrl switches
  // the market, a right click tracks the context menu.
  BOOL TranslateSectorKindMessage(MSG* msg);
  virtual void OpenKindDropDown() {}
  virtual void SwitchMarket() {}
  // The group kinds' messages: a right click (on a child only, when asked) tracks the context
  // menu, Ctrl+'/' opens the drop-down.
  BOOL TranslateGroupKindMessage(MSG* msg, bool childrenOnly);

  // The frame's parameters for the new panel; null when it hands none.
  CVeskSerializableMap* FrameParams();
  // The report in the font holder's level 2 font.
  void UseLevelTwoReportFont();
  // A child's place in the design area of 100 by 100: its top-left and bottom-right corners.
  struct DesignBox {
    UINT id;
    CPoint topLeft, bottomRight;
  };
  // The view, then the design area holding `boxes` in order; false when the view failed.
  bool CreateDesign(LPCREATESTRUCT cs, std::initializer_list<DesignBox> boxes);
  // The view, then a bar, a tab strip and the report in their boxes, made in that order; false
  // when a window failed.
  template <class Bar, class Tabs>
  bool CreateBarTabsOverReport(LPCREATESTRUCT cs, Bar& bar, const DesignBox& barBox, Tabs& tabs,
                               const DesignBox& tabsBox, const DesignBox& reportBox) {
    if (!CreateDesign(cs, {barBox, tabsBox, reportBox})) return false;
    const CRect none(0, 0, 0, 0);
    return bar.Create(WS_CHILD | WS_VISIBLE, none, this, barBox.id) &&
           tabs.Create(WS_CHILD | WS_VISIBLE, none, this, tabsBox.id) && m_skeleton.CreateReport(reportBox.id);
  }
  // The view, then the info bar (the design area's top twentieth, in the kinds' blue halves) and
  // the report from `reportTop` down; false when a window failed.
  bool CreateInfoBarOverReport(LPCREATESTRUCT cs, CKorvixInfoBarEx& bar, UINT barId, UINT reportId, int reportTop);
  // The text of an info bar's cell.
  static CString CellText(const CKorvixInfoBarEx& bar, int cellId);
  // The group kinds' title: centred, in the title colours of the palette.
  static void SetGroupTitleCell(CKorvixInfoBarEx& bar, int cellId, const CString& text);
  // The blue "▼" button, 20 wide at the bar's centre, that opens a kind's drop-down list.
  void AddDropDownArrowButton(CKorvixInfoBarEx& bar, int buttonId, COLORREF textColor);
  // The info bar's button message of the kinds with that button: it opens the drop-down.
  afx_msg LRESULT OnDropDownArrowButton(WPARAM id, LPARAM);
  // The drop-down list's close message: the list is hidden when it says it closed.
  afx_msg LRESULT OnDropDownClose(WPARAM, LPARAM closed);
  // The drop-down list at the bottom right of the bar's button, kept over the bar's window.
  void OpenDropDownAtButton(CKorvixInfoBarEx& bar, int buttonId, const PanelDropDown::Look& look,
                            const std::deque<CString>& items, int current);

  // Bound by the kinds whose report the skeleton's timer shows.
  afx_msg void OnTimer(UINT_PTR id);
  // The drop-down list and the skeleton's windows go before the view's own.
  afx_msg void OnDestroy();
  // The kind's bands stacked over the settled client area, then AfterBandsPlaced.
  afx_msg void OnSize(UINT type, int cx, int cy);
  // Moves the children to their bands.
  virtual void ApplyBands() { m_layout.Apply(); }
  virtual void AfterBandsPlaced() {}
  afx_msg void OnSetFocus(CWnd* old);
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg LRESULT OnDropDownRelease(WPARAM, LPARAM);
  // Every kind fills the context menu its skeleton tracks and runs the menu's commands
  // (20000-21000).
  afx_msg virtual void OnInitMenu(CMenu* menu) = 0;
  afx_msg virtual BOOL OnMenuCommand(UINT command) = 0;
  DECLARE_MESSAGE_MAP()

  // First, so that it outlives the skeleton that refers to it.
  std::unique_ptr<CKorvixQuotaReport> m_ownedReport;
  uint32_t m_focusCommodity = 0xFFFFFFFFu;
  // The kind's children from the top, set by its constructor.
  std::vector<PanelBand> m_bands;
  int m_dropDownArrowId = 0;
  PanelDropDown m_dropDown;
  ReportPanelSkeleton m_skeleton;

 private:
  ResumeGuard m_resumeGuard;
};
