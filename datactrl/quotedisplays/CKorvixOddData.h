// CKorvixOddData: a stock's odd-lot trading (bid, ask, trade price, shares and the time of the
// last match) and its after-hours fixed-price trading (bid, ask and traded volume), as two titled
// grids of field cells. UI thread; a child of the tendency-analysis composite, ending with its
// window.
#pragma once

#include "CQuoteDisplayShell.h"
#include "CVeskDisplay.h"
#include "CVeskFieldDisplay.h"

class CKorvixOddData : public CQuoteDisplayShell {
  DECLARE_DYNCREATE(CKorvixOddData)
 public:
  CKorvixOddData();
  ~CKorvixOddData() override;

  BOOL SetCommodityID(UINT commodityId) override;
  virtual void RegisterTrigger(UINT commodityId);
  virtual void UnregisterTrigger();

  UINT GetRegistered() const { return m_uRegistered; }
  const CString& GetTitleText() const { return m_strTitle; }
  // The four parts' rectangles: first title, odd-lot grid, second title, after-hours grid.
  const CRect& GetPartRect(int part) const { return m_parts[part]; }
  CVeskFieldDisplay& GetAfterHoursGrid() { return m_afterHours; }

 protected:
  void InitDisplayField();
  void UpdateFieldData(int group);
  BOOL AcceptsTrigger(UINT commodityId) const override {
    return commodityId != kNoCommodity && commodityId == m_uRegistered;
  }
  void OnDataGroup(UINT commodityId, int group, DWORD mask) override;
  void PaintDisplay(CDC& dc, const CRect& client) override;

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnVeskSetFont(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  CVeskDisplay m_firstTitle;
  CVeskDisplay m_secondTitle;
  CVeskFieldDisplay m_oddLot;
  CVeskFieldDisplay m_afterHours;
  CString m_strTitle;
  UINT m_uRegistered = kNoCommodity;
  CRect m_parts[4];
};
