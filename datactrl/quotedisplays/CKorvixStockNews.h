// CKorvixStockNews: one stock's news in two modes, the list of its latest headlines and the text
// of one item, switched by keys, clicks and the content view's buttons. Subscriptions wait until
// one second after creation, then the last one asked for is made. UI thread; a child of the
// tendency composite.
#pragma once

#include "CKorvixControlWnd.h"
#include "CKorvixF7NewsContent.h"
#include "CKorvixF7NewsListctrl.h"
#include "CKorvixSkinScrollBar.h"

class CKorvixStockNews : public CKorvixControlWnd {
  DECLARE_DYNCREATE(CKorvixStockNews)
 public:
  enum EMode { eListMode = 0, eContentMode = 1 };
  static constexpr UINT_PTR kReadyTimer = 1234;
  static constexpr UINT kReadyDelay = 1000;

  CKorvixStockNews();
  ~CKorvixStockNews() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  BOOL SetCommodityID(UINT commodityId) override;
  void PaserUserKey(UINT key) override;
  BOOL PaserEscKey() override;
  BOOL PreTranslateMessage(MSG* message) override;

  void RegisterStockNews(UINT commodityId, int count);
  void UnRegisterStockNews();
  void RegisterNewsContent();
  CRect GetCtrlPos(int, CRect) const { return CRect(); }

  EMode GetMode() const { return m_eMode; }
  BOOL IsReady() const { return m_bReady; }
  const CString& GetContentKey() const { return m_strContentKey; }
  CKorvixF7NewsListctrl& GetList() { return m_list; }
  CKorvixF7NewsContent& GetContent() { return m_content; }
  CKorvixSkinScrollBar& GetScrollBar() { return m_bar; }

 protected:
  void CheckIsRegisterStockNews();
  void ChangeState();
  void InitListCtrl();
  void SetLayoutColor();
  void AssingListctrlPos();
  void RedrawBar();

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnStockNewsContent(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnUpdateTotalIndex(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnUserKey(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnChangeNewsConent(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnNotifySkinScrollBarReDraw(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  CKorvixF7NewsListctrl m_list;
  CKorvixF7NewsContent m_content;
  CKorvixSkinScrollBar m_bar;
  EMode m_eMode = eContentMode;
  CString m_strContentKey;
  UINT m_uHost = kNoCommodity;
  UINT m_uListCommodity = kNoCommodity;
  UINT m_uPending = kNoCommodity;
  BOOL m_bReady = FALSE;
};
