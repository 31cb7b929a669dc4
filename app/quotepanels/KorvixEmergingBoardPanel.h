// The emerging-board quote panel 1_3_1 ("興櫃報價畫面"): the board's stocks of one industry group or
// of the whole board in a paged quote report, with the share and broker displays of the stock on
// the report's current row above it, fed by the data library's emerging-board broker stream. UI
// thread; made by the panel registry, it deletes itself with its window.
#pragma once

#include <cstdint>
#include <deque>

#include "CKorvixAutoLayoutBaseView.h"
#include "CKorvixInfoBarEx.h"
#include "CKorvixQuotaReport.h"
#include "CKorvixREGCompDisplay.h"
#include "CKorvixREGSharesDisplay.h"
#include "PanelId.h"
#include "ReportPanelSkeleton.h"

class CKorvix_1_3_1_Panel : public CKorvixAutoLayoutBaseView, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvix_1_3_1_Panel)

 public:
  KORVIX_PANEL_IDENTITY(MakePanelId(1, 3, 1))
  enum : UINT { kReportId = 0xD000, kSharesId = 0xD001, kBrokersId = 0xD002, kInfoBarId = 0xD003 };
  static constexpr int kComboId = -1;
  static constexpr UINT kFirstGroupCommand = 20101, kLastGroupCommand = 20199;

  CKorvix_1_3_1_Panel();

  virtual void SetDefaultReportFields();
  virtual int FocusCommodity(uint32_t commodityId);
  void SelectGroup(int position);
  void SelectNextGroup();
  void SelectPriorGroup();

  void SaveStateToHistory(CVeskSerializableMap* map) override;
  void LoadPanelState(CVeskSerializableMap* map) override;
  int SuspendDataTriggers(WPARAM wParam, CVeskSerializableMap* map) override;
  int ResumeDataTriggers(WPARAM wParam, CVeskSerializableMap* map) override;
  void SavePanelState(CVeskSerializableMap* map) override;
  int OnPanelKey(int code) override;
  void DrawStatusMessage(CDC* dc, const RECT& cell) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnDraw(CDC*) override {}

  // What tests read.
  CKorvixQuotaReport& GetReport() { return m_report; }
  CKorvixREGSharesDisplay& GetSharesDisplay() { return m_shares; }
  CKorvixREGCompDisplay& GetBrokersDisplay() { return m_brokers; }
  CKorvixInfoBarEx& GetInfoBar() { return m_infoBar; }
  const std::deque<CString>& GetGroupNames() const { return m_groupNames; }
  const std::deque<int>& GetGroupIndexes() const { return m_groupIndexes; }
  int GetCurrentGroup() const { return m_currentGroup; }
  uint32_t GetBrokerCommodity() const { return m_brokerCommodity; }
  int GetDisplayType() const { return m_skeleton.GetDisplayType(); }
  CString PageIndicatorText() const { return m_skeleton.PageIndicatorText(); }
  CMenu& GetContextMenu() { return m_skeleton.ContextMenu(); }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  void OnReportNotify(UINT code);
  afx_msg LRESULT OnComboSelect(WPARAM id, LPARAM position);
  afx_msg LRESULT OnBrokerData(WPARAM commodityId, LPARAM record);
  afx_msg void OnSetFocus(CWnd* old);
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnInitMenu(CMenu* menu);
  afx_msg BOOL OnMenuCommand(UINT command);
  afx_msg void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  void BuildGroupLists();
  void ApplySavedSelection();
  void FollowCurrentRow();

  CKorvixQuotaReport m_report;
  CKorvixREGSharesDisplay m_shares;
  CKorvixREGCompDisplay m_brokers;
  CKorvixInfoBarEx m_infoBar;
  uint32_t m_brokerCommodity = 0xFFFFFFFFu;
  ReportPanelSkeleton m_skeleton;
  std::deque<int> m_groupIndexes;
  std::deque<CString> m_groupNames;
  int m_currentGroup = -1;
  int m_savedGroup = -1;
  uint32_t m_savedCommodity = 0xFFFFFFFFu;
};
