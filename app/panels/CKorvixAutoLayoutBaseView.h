// CKorvixAutoLayoutBaseView: the panel base that keeps its child controls at fixed shares of
// the client area. A panel registers each child with a design rectangle in its WM_CREATE
// handler; every WM_SIZE moves them. UI thread only; made and ended like every panel view,
// the layout going with the view.
#pragma once

#include "AutoLayout.h"
#include "CKorvixBaseView.h"

class CKorvixAutoLayoutBaseView : public CKorvixBaseView {
  DECLARE_DYNAMIC(CKorvixAutoLayoutBaseView)

 public:
  AutoLayout& GetLayout() { return m_layout; }

 protected:
  CKorvixAutoLayoutBaseView();

  // For a panel that places its items in pixels: the client's size (in `width` and `height`)
  // made the design size; false while the client is empty.
  bool TakeClientAsDesign(int& width, int& height);
  // WM_INITMENU: the view's own handling, then whether the menu is the panel's popup `own`.
  bool OwnMenuOpening(CMenu* menu, const CMenu& own);

  afx_msg void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

  AutoLayout m_layout;
};
