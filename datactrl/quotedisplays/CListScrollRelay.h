// CListScrollRelay: a report list with a skinned vertical scroll bar 16 pixels wide at its right,
// as the price-volume and time-price displays hold them. The bar gets the wheel; a thumb drag
// moves the list at most once per 200 ms, to the item the thumb points at (a page further when
// scrolling down), never past the last. Owned by the display that owns the two windows, on its
// UI thread.
#pragma once

#include "CKorvixControlWnd.h"
#include "CKorvixSkinScrollBar.h"
#include "platform/Wnd.h"

class CListCtrl;
class CListScrollRelay {
 public:
  static constexpr int kBarWidth = 16;
  static constexpr DWORD kDragInterval = 200;

  CListScrollRelay(CListCtrl& list, CKorvixSkinScrollBar& bar);

  // Bar at the right over the full height, the list in the rest.
  void Layout(const CRect& client);
  // After the host's default WM_VSCROLL handling.
  void OnVScroll(UINT code, UINT position);
  // TRUE when the message was a wheel turn, given to the bar.
  BOOL RouteWheel(const MSG* message);
  void RedrawBar();
  CListCtrl& List() const { return m_list; }

 private:
  CListCtrl& m_list;
  CKorvixSkinScrollBar& m_bar;
  DWORD m_lastDrag;
};

// A display that holds a relayed list with its bar: wheel turns go to the bar, the two are laid
// out on every size, the display paints no background of its own and scrolling is relayed. The
// product's font and unit changes and the bar's redraw request are passed on to the two.
class CListScrollHost : public CKorvixControlWnd {
  DECLARE_DYNAMIC(CListScrollHost)
 public:
  BOOL PreTranslateMessage(MSG* message) override;

 protected:
  explicit CListScrollHost(CListCtrl& list) : m_relay(list, m_bar) {}
  // The list's columns follow a new unit size.
  virtual void SyncListWidths() {}

  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
  afx_msg LRESULT OnVeskSetFont(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnVeskSetUnit(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnScrollBarRedraw(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  CKorvixSkinScrollBar m_bar;
  CListScrollRelay m_relay;
};
