// CVeskWTDisplay: the warrants of one target as a live list (one row per warrant, quote columns
// from the user's warrant field set) with a skinned scroll bar; the tendency composite shows it
// as a tab. It subscribes every listed warrant and keeps its column widths per user. UI thread;
// a child of the composite, ending with its window.
#pragma once

#include <vector>

#include "CListScrollRelay.h"
#include "CVeskWTReport.h"

class CVeskWTDisplay : public CListScrollHost {
  DECLARE_DYNCREATE(CVeskWTDisplay)
 public:
  CVeskWTDisplay();
  ~CVeskWTDisplay() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  BOOL SetCommodityID(UINT commodityId) override;
  void PaserUserKey(UINT key) override;
  virtual void RegisterTrigger(const std::vector<unsigned>& ids);
  virtual void UnregisterTrigger();

  void GetTargetId(const char* symbol, std::vector<unsigned>& out) const;
  BOOL IsWarrantsData(UINT commodityId) const;
  void InitTargetTable();
  void SetDefaultFieldWidth() { m_report.SetDefFieldWidth(); }

  BOOL IsTarget() const { return m_bIsTarget; }
  const std::vector<unsigned>& GetRegistered() const { return m_registered; }
  CVeskWTReport& GetReport() { return m_report; }
  CKorvixSkinScrollBar& GetScrollBar() { return m_bar; }

 protected:
  void SyncListWidths() override { m_report.SyncFieldWidth(); }

  void LoadColumnWidth();
  void SaveColumnWidth();

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnChangeCommodity(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  CVeskWTReport m_report;
  std::vector<unsigned> m_targets;
  std::vector<unsigned> m_registered;
  BOOL m_bIsTarget = FALSE;
};
