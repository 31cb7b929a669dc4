// CKorvixF7NewsContent: the text of one stock-news item under a title band with its date, time,
// headline, its place in the owner's list and buttons back to the list, to the previous and the
// next item and to close. The owner fetches the text and handles the buttons' requests; a
// derived view may paint its own title. UI thread; a child of its owner.
#pragma once

#include <deque>

#include "CKorvixControlWnd.h"
#include "ServiceRecords.h"
#include "ScrollSkinBitmaps.h"

class CKorvixDrawButton;
class CLineFont;
class CVeskEdit;

class CKorvixF7NewsContent : public CKorvixControlWnd {
  DECLARE_DYNAMIC(CKorvixF7NewsContent)
 public:
  static constexpr UINT kTextBoxId = 5;

  CKorvixF7NewsContent();
  ~CKorvixF7NewsContent() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  BOOL PreTranslateMessage(MSG* message) override;
  virtual void PaintTitle(CDC* dc, CRect title);

  void SetDetailString(CString text, OrderType::SStockNews news, int total, int index);
  void ClearNewsContent();
  void SetTotalCountAndIndex(int total, int index);
  void ChangeEditPage(int up);
  static CRect GetCtrlPos(int kind, CRect r);

  const CString& GetDetailText() const { return m_strDetail; }
  int GetTotal() const { return m_nTotal; }
  int GetIndex() const { return m_nIndex; }
  CKorvixDrawButton* GetButton(int id) const;
  CVeskEdit* GetTextBox() const { return m_pText; }

 protected:
  void PaintDetail(CDC* dc, CRect r);

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnDestroy();
  afx_msg virtual LRESULT OnBtnClick(WPARAM wParam, LPARAM lParam);
  afx_msg virtual LRESULT OnBtnReDraw(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  CLineFont* m_pLineFont = nullptr;
  CVeskEdit* m_pText = nullptr;
  CString m_strDetail;
  OrderType::SStockNews m_news;
  ScrollSkinBitmaps m_skin;
  int m_nTotal = 0;
  int m_nIndex = 0;
  std::deque<CKorvixDrawButton*> m_buttons;
};
