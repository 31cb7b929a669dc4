// What the two news panel kinds share: a list control (53248) above a content view (53250) with
// a 2-pixel line (53249) between them, the content's half given to the list while the content is
// hidden, no background erase, no focus hand-over and typed keys left to the focused control.
// UI thread; the base of a news panel view, it ends with it.
#pragma once

#include "CKorvixAutoLayoutBaseView.h"

class CKorvixNewsSplitPanel : public CKorvixAutoLayoutBaseView {
  DECLARE_DYNAMIC(CKorvixNewsSplitPanel)

 public:
  enum : UINT { kListId = 0xD000, kSeparatorId = 0xD001, kDetailId = 0xD002 };
  static constexpr uint32_t kSeparatorColor = 298;

  int IsShowingDetail() const { return m_showDetail; }
  void OnDraw(CDC* dc) override;

 protected:
  CKorvixNewsSplitPanel();

  // The design rectangles of the three items, before the children are created.
  void AddSplitItems();
  // The show-content flag from a switch message; the panel lays itself out again.
  void TakeShowDetail(int on);
  // Lays the three items out in pixels; false when the client area is empty.
  bool LayoutSplit();
  // Home, End, PgUp and PgDn (keys 3-6) go on to the list as key presses; true when it was one.
  static bool SendPageKey(CWnd& list, int code);

  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnSetFocus(CWnd*) {}
  afx_msg LRESULT OnQueryTypedInput(WPARAM, LPARAM answer);
  DECLARE_MESSAGE_MAP()

  int m_showDetail = 1;
};
