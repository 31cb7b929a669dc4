// CKorvixPVDisplay: the day's price-volume distribution of one commodity in a report list with a
// skinned scroll bar at its right. It owns the subscription, hands every changed record to the
// list and keeps the list's column widths per user. UI thread; a child of the tendency-analysis
// composite, ending with its window.
#pragma once

#include <memory>

#include "CKorvixControlWnd.h"
#include "CKorvixSkinScrollBar.h"
#include "CListScrollRelay.h"
#include "CVeskPriceVolumeReport.h"

class CKorvixPVDisplay : public CListScrollHost {
  DECLARE_DYNCREATE(CKorvixPVDisplay)
 public:
  CKorvixPVDisplay();
  ~CKorvixPVDisplay() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  BOOL SetCommodityID(UINT commodityId) override;
  void PaserUserKey(UINT key) override;
  virtual void SetDefFieldWidth();
  BOOL ResetCommodity();
  int RegisterCommodity(UINT commodityId);
  void ExportToExcel();
  void SaveFieldWidth();
  void LoadFieldWidth();

  UINT GetSubscribed() const { return m_uSubscribed; }
  CVeskPriceVolumeReport& GetReport() { return m_report; }
  CKorvixSkinScrollBar& GetScrollBar() { return m_bar; }

 protected:
  void SyncListWidths() override { m_report.SyncFieldWidth(); }

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  UINT m_uSubscribed = kNoCommodity;
  CVeskPriceVolumeReport m_report;
};
