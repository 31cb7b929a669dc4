// CKorvixControlWnd: the window base of every quote display. It keeps the display's commodity
// and the virtual operations (in this fixed order, so a display overrides any of them and adds
// its own after them) through which panels hand a display its commodity and keys. Lives on the
// UI thread as a member or child of its panel; whatever a display registered is dropped through
// UnregisterCommodityID when its window is destroyed.
#pragma once

#include <cstdint>

#include "platform/Wnd.h"

class CKorvixControlWnd : public CWnd {
  DECLARE_DYNCREATE(CKorvixControlWnd)
 public:
  static constexpr UINT kNoCommodity = 0xFFFFFFFFu;

  UINT GetCommodityID() const { return m_uCommodityID; }

  // Stores the commodity only; a display registers it in its own override.
  virtual BOOL SetCommodityID(UINT commodityId);
  // Key codes mapped by the panels (5 page up, 6 page down, 11 up, 13 down); nothing here.
  virtual void PaserUserKey(UINT key);
  // Nonzero when the display used the Esc key itself.
  virtual BOOL PaserEscKey();
  virtual BOOL RegisterCommodityID();
  virtual BOOL UnregisterCommodityID();
  // A child window of the display class; nonzero on success.
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  using CWnd::Create;

 protected:
  afx_msg void OnDestroy();
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  DECLARE_MESSAGE_MAP()

  UINT m_uCommodityID = kNoCommodity;
};
