// CKorvixStockAnalysis: the analysis report of one stock as coloured, scrollable text: a heading
// line, up to six lettered sections (titles and bodies) and a closing disclaimer. It subscribes
// to the stock-analysis stream for stocks that can have reports and lays out each report as it
// arrives. UI thread; a child of the tendency composite.
#pragma once

#include "CKorvixControlWnd.h"
#include "CVeskRichEdit.h"
#include "ScrollSkinBitmaps.h"
#include "TextPagePieces.h"

class CLineFont;

class CKorvixStockAnalysis : public CKorvixControlWnd {
  DECLARE_DYNCREATE(CKorvixStockAnalysis)
 public:
  static constexpr const char* kPlaceholder = "暫無分析報告";

  CKorvixStockAnalysis();
  ~CKorvixStockAnalysis() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  BOOL SetCommodityID(UINT commodityId) override;
  void PaserUserKey(UINT key) override;
  void RegisterStockAnalysis(UINT commodityId);
  void UnRegisterStockAnalysis();
  static CString GetSectionName(int index);

  // The report laid out as pieces: heading, section titles and bodies, disclaimer.
  static TextPage BuildTextPage(const CString& report);

  UINT GetRegistered() const { return m_uRegistered; }
  BOOL IsSubscribed() const { return m_bSubscribed; }
  const CString& GetText() const { return m_strText; }
  CVeskRichEdit& GetPage() { return m_page; }

 protected:
  void PaintAllObject(CDC& dc, const CRect& client);

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnStockAnalysisIn(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnKorvixColorChanged(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  CLineFont* m_pLineFont = nullptr;
  UINT m_uRegistered = kNoCommodity;
  BOOL m_bSubscribed = FALSE;
  CString m_strText;
  CVeskRichEdit m_page;
  ScrollSkinBitmaps m_skin;
  COLORREF m_crFrame = RGB(0, 105, 155);
};
