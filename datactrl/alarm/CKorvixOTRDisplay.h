// The order-report boxes of the main frame's extra-information strip: CKorvixOTRDisplay ("回報機")
// hosts the compact order/trade notice list and passes the report link's state on to it;
// CKorvixOTRSBDisplay ("複委託回報機") hosts the compact sub-brokerage list. One box, a row of
// differences each. UI thread; a child of the strip, which owns it.
#pragma once

#include <memory>

#include "CKorvixControlWnd.h"
#include "platform/Gdi.h"

class COTRSimpleNoticeList;

// What differs between the two report boxes.
struct SOTRTickerBoxSpec {
  const char* windowName;
  const char* caption;
  uint32_t headerTextColor;  // palette entry
  bool passesLinkState;      // WM_KORVIX_OTR_STATE goes on to the list
  COTRSimpleNoticeList* (*makeList)();
};

class COTRTickerBox : public CKorvixControlWnd {
  DECLARE_DYNAMIC(COTRTickerBox)
 public:
  explicit COTRTickerBox(const SOTRTickerBoxSpec& spec);
  ~COTRTickerBox() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  using CWnd::Create;
  COTRSimpleNoticeList* GetList() const { return m_list.get(); }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  afx_msg void OnNcPaint();
  afx_msg LRESULT OnOTRState(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  const SOTRTickerBoxSpec& m_spec;
  COLORREF m_crFrame = 0;
  std::unique_ptr<COTRSimpleNoticeList> m_list;
};

class CKorvixOTRDisplay : public COTRTickerBox {
  DECLARE_DYNCREATE(CKorvixOTRDisplay)
 public:
  CKorvixOTRDisplay();
};

class CKorvixOTRSBDisplay : public COTRTickerBox {
  DECLARE_DYNCREATE(CKorvixOTRSBDisplay)
 public:
  CKorvixOTRSBDisplay();
};
