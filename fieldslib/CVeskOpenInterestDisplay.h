// Eight live quote fields of one futures commodity as label and value cell pairs above the
// open-interest report: change, change percent, volume, previous volume; last, high, low, open
// interest. A window owning a field display, subscribed to the commodity's triggers. UI
// thread; owned by the open-interest panel, ends with its window (unsubscribing then).
#pragma once

#include "CVeskFieldDisplayWnd.h"

class CVeskOpenInterestDisplay : public CVeskFieldDisplayWnd {
 public:
  void InitDisplayField();
  void SetCommodityId(UINT commodityId);
  void AdjustField(CRect rect) override;
  void ChangeFieldColor() override;

 protected:
  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnVeskSetSysFont(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void Unsubscribe() override;
};
