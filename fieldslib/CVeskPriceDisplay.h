// One row of quote fields of one commodity (name, symbol, last price, change, change percent),
// kept current from the data library: a window owning a field display. Used in the display
// controls' information bars and for an option's underlying. UI thread; owned by its bar, ends
// with its window (unsubscribing then).
#pragma once

#include "CVeskFieldDisplay.h"
#include "VeskReportMessages.h"
#include "platform/Wnd.h"

namespace VeskDataGroup {
class CCommonPriceVolumeData;
}

class CVeskPriceDisplay : public CWnd {
 public:
  enum EPriceMode { eFitWidth = 0, eCompact = 1, eFull = 2 };

  CVeskPriceDisplay();
  ~CVeskPriceDisplay() override;

  void InitDisplayField();
  void SetCommodityId(UINT commodityId);
  void SetOptionCommodityId(UINT optionId);
  void ClearCommodityInfo();
  void SetPriceMode(EPriceMode mode);
  void SetIsT2Product(int t2) { m_bT2Product = t2; }
  void ChangeFieldColor();

  UINT GetCommodityId() const { return m_uCommodity; }
  CVeskFieldDisplay& GetFieldDisplay() { return m_display; }

 protected:
  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnVeskSetFont(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnLayoutColorChanged(WPARAM wParam, LPARAM lParam);
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void AdjustField(CRect rect);
  void UpdatePriceVolumeData(const VeskDataGroup::CCommonPriceVolumeData* record);
  void Unsubscribe();

  CVeskFieldDisplay m_display;
  UINT m_uCommodity = 0xFFFFFFFFu;
  EPriceMode m_mode = eFitWidth;
  int m_bT2Product = 0;
};
