// CVeskInnerOuterVolume: the inner/outer volume strip under the five-level display: the volume
// traded at the bid on the left, at the ask on the right, and one bar split between them and the
// unclassified volume. It keeps the last volumes until the new commodity's first update; its
// parent's redraws cover it, and it asks for a paint of its own only when its volumes change. UI
// thread; a member of the five-level display, which creates, places and feeds it.
#pragma once

#include "CQuoteDisplayShell.h"
#include "CVeskBarClass.h"
#include "CVeskDisplay.h"

class CVeskInnerOuterVolume : public CQuoteDisplayShell {
  DECLARE_DYNAMIC(CVeskInnerOuterVolume)
 public:
  CVeskInnerOuterVolume();
  ~CVeskInnerOuterVolume() override;

  BOOL SetCommodityID(UINT commodityId) override;
  // The strip takes the product's small font whatever it is given.
  void SetTextFont(CFont* font);

  int GetInnerVolume() const { return m_innerVolume; }
  int GetOuterVolume() const { return m_outerVolume; }
  int GetNonConfirmVolume() const { return m_nonConfirmVolume; }

 protected:
  void OnDataGroup(UINT commodityId, int group, DWORD mask) override;
  void OnSubscribed() override;
  void PaintDisplay(CDC& dc, const CRect& client) override;
  void PaintInnerOuterNum(CDC& dc, const CRect& client, int quarter);

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  DECLARE_MESSAGE_MAP()

 private:
  CVeskBarClass m_bar;
  int m_innerVolume = 0;
  int m_outerVolume = 0;
  int m_nonConfirmVolume = 0;
  COLORREF m_crInner;
  COLORREF m_crOuter;
  COLORREF m_crNonConfirm = RGB(255, 255, 80);
  CFont* m_pFont = nullptr;
  CVeskDisplay m_numbers[2];
};
