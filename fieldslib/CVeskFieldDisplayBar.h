// A dockable bar, one row high, that shows the main quote fields of one commodity side by side
// (name, symbol, last price, change, change in percent, tick and total volume), as many as its
// width holds, and repaints only the fields whose data changed. UI thread; created and docked by
// a panel, it ends its subscriptions with its window.
#pragma once

#include <deque>

#include "CVeskControlBar.h"
#include "CVeskFieldDisplay.h"

class CVeskFieldDisplayBar : public CVeskControlBar {
  DECLARE_DYNAMIC(CVeskFieldDisplayBar)
 public:
  void SetCommodityID(UINT commodity);
  BOOL PreClearData() override { return TRUE; }
  BOOL PostClearData() override { return TRUE; }
  BOOL PreTranslateMessage(MSG* msg) override;

  UINT GetCommodityID() const { return m_uCommodity; }
  int GetFieldList() const { return m_nFieldList; }
  int GetShownFieldCount() const { return m_nShownFieldCount; }
  const CVeskFieldDisplay& GetDisplay() const { return m_display; }

 protected:
  // The field list (0, 1 or 2) for a commodity's market.
  static int FieldListFor(UINT commodity);
  void ReSetFieldWidth();
  void ReSetField(int width);
  void RegisterData(UINT commodity);
  void UnregisterData();
  void RedrawNow();

  afx_msg LRESULT OnVeskSetSysFont(WPARAM wParam, LPARAM lParam);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnPaint();
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnVeskColorChanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnLayoutColorChanged(WPARAM wParam, LPARAM lParam);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

  CVeskFieldDisplay m_display;
  std::deque<int> m_fieldWidths;
  UINT m_uCommodity = 0xFFFFFFFFu;
  int m_nShownFieldCount = 0;
  int m_nFieldList = 0;
};
