// Eight live quote fields of one futures commodity as label and value cell pairs above the
// open-interest report: change, change percent, volume, previous volume; last, high, low, open
// interest. A window owning a field display, subscribed to the commodity's triggers. UI
// thread; owned by the open-interest panel, ends with its window (unsubscribing then).
#pragma once

#include "CVeskFieldDisplay.h"
#include "VeskReportMessages.h"
#include "platform/Wnd.h"

class CVeskOpenInterestDisplay : public CWnd {
 public:
  CVeskOpenInterestDisplay();
  ~CVeskOpenInterestDisplay() override;

  void InitDisplayField();
  void SetCommodityId(UINT commodityId);
  UINT GetCommodityId() const { return m_uCommodity; }
  void AdjustField(CRect rect);
  void ChangeFieldColor();

  CVeskFieldDisplay& GetFieldDisplay() { return m_display; }

 protected:
  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnVeskSetSysFont(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnLayoutColorChanged(WPARAM wParam, LPARAM lParam);
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void Unsubscribe();

  CVeskFieldDisplay m_display;
  UINT m_uCommodity = 0xFFFFFFFFu;
};
