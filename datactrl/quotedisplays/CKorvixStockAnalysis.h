// CKorvixStockAnalysis: the analysis report of one stock as coloured, scrollable text: a heading
// line, up to six lettered sections (titles and bodies) and a closing disclaimer. It subscribes
// to the stock-analysis stream for stocks that can have reports and lays out each report as it
// arrives. UI thread; a child of the tendency composite.
#pragma once

#include "TextPageDisplay.h"
#include "TextPagePieces.h"

class CLineFont;

class CKorvixStockAnalysis : public TextPageDisplay {
  DECLARE_DYNCREATE(CKorvixStockAnalysis)
 public:
  static constexpr const char* kPlaceholder = "暫無分析報告";

  CKorvixStockAnalysis();
  ~CKorvixStockAnalysis() override;

  BOOL SetCommodityID(UINT commodityId) override;
  void RegisterStockAnalysis(UINT commodityId);
  void UnRegisterStockAnalysis();
  static CString GetSectionName(int index);

  // The report laid out as pieces: heading, section titles and bodies, disclaimer.
  static TextPage BuildTextPage(const CString& report);

  BOOL IsSubscribed() const { return m_bSubscribed; }
  // The frame and the text rectangle for `rect` with room for a strip of 27 pixels at its foot.
  void PaintDetail(CDC* dc, CRect rect);

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnStockAnalysisIn(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  CLineFont* m_pLineFont = nullptr;
  BOOL m_bSubscribed = FALSE;
};
