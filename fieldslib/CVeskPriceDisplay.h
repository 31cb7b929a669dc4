// One row of quote fields of one commodity (name, symbol, last price, change, change percent),
// kept current from the data library: a window owning a field display. Used in the display
// controls' information bars and for an option's underlying. UI thread; owned by its bar, ends
// with its window (unsubscribing then).
#pragma once

#include "CVeskFieldDisplayWnd.h"

namespace VeskDataGroup {
class CCommonPriceVolumeData;
}

class CVeskPriceDisplay : public CVeskFieldDisplayWnd {
 public:
  enum EPriceMode { eFitWidth = 0, eCompact = 1, eFull = 2 };

  void InitDisplayField();
  void SetCommodityId(UINT commodityId);
  void SetOptionCommodityId(UINT optionId);
  void ClearCommodityInfo();
  void SetPriceMode(EPriceMode mode);
  void SetIsT2Product(int t2) { m_bT2Product = t2; }
  void ChangeFieldColor() override;

 protected:
  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnVeskSetFont(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  // The fitted layout only; the fixed ones keep their cells.
  void AdjustField(CRect rect) override;
  void UpdatePriceVolumeData(const VeskDataGroup::CCommonPriceVolumeData* record);
  void Unsubscribe() override;

  EPriceMode m_mode = eFitWidth;
  int m_bT2Product = 0;
};
