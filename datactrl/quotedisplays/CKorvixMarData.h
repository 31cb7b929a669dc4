// CKorvixMarData: a stock's chip summary as one scrolling page of coloured text: institutional
// and main-force net buying, margin and short-sale activity, the two ratios, fifteen months of
// revenue, price-earnings ratio and estimated earnings. It subscribes to the margin stream and
// rebuilds the page from each fixed-width record. UI thread; a child of the tendency composite.
#pragma once

#include "CKorvixControlWnd.h"
#include "CVeskRichEdit.h"
#include "PSC/PSCServiceRecords.h"
#include "ScrollSkinBitmaps.h"
#include "TextPagePieces.h"

class CKorvixMarData : public CKorvixControlWnd {
  DECLARE_DYNCREATE(CKorvixMarData)
 public:
  CKorvixMarData();
  ~CKorvixMarData() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  BOOL SetCommodityID(UINT commodityId) override;
  void PaserUserKey(UINT key) override;
  void RegisterMarData(UINT commodityId);
  void UnRegisterMarData();
  void ApplyTextStatus(OrderType::SMarData record);
  void ApplyNullStatus();

  // The pages as pieces: of a record (read up to its first NUL, at most its 597 bytes) and empty.
  static TextPage BuildTextPage(const OrderType::SMarData& record);
  static TextPage BuildNullPage();

  UINT GetRegistered() const { return m_uRegistered; }
  const CString& GetText() const { return m_strText; }
  CVeskRichEdit& GetPage() { return m_page; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnKorvixMarDataIn(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnKorvixColorChanged(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  UINT m_uRegistered = kNoCommodity;
  CString m_strText;
  CVeskRichEdit m_page;
  ScrollSkinBitmaps m_skin;
  COLORREF m_crFrame = RGB(0, 105, 155);
};
