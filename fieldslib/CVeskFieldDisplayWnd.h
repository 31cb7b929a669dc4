// A window owning a field display of one commodity's quote fields: it paints the display through
// a memory DC, lays the cells out again when resized or re-coloured, and drops the commodity's
// triggers when destroyed. The subclasses say how the cells are laid out and which triggers they
// follow. UI thread.
#pragma once

#include "CVeskFieldDisplay.h"
#include "VeskReportMessages.h"
#include "platform/Wnd.h"

class CVeskFieldDisplayWnd : public CWnd {
 public:
  UINT GetCommodityId() const { return m_uCommodity; }
  CVeskFieldDisplay& GetFieldDisplay() { return m_display; }
  virtual void ChangeFieldColor() = 0;

 protected:
  virtual void AdjustField(CRect rect) = 0;
  virtual void Unsubscribe() = 0;

  afx_msg LRESULT OnLayoutColorChanged(WPARAM wParam, LPARAM lParam);
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

  CVeskFieldDisplay m_display;
  UINT m_uCommodity = 0xFFFFFFFFu;
};
