// CKorvix_11_9_5_Panel "期權預約單查詢/刪單": the reservation orders of a futures account, asked of
// the futures order host for the account (and password) the user types, under an info bar with
// the name/account line and the row count and over a message line; the focused reservation can be
// deleted at the host. Refreshed when the order logs change. UI thread; made by the panel registry.
#pragma once

#include "CKorvixAutoLayoutBaseView.h"
#include "CKorvixInfoBarEx.h"
#include "CKorvixPreOrderRpt.h"
#include "CKorvixSkinScrollBar.h"
#include "PageWindowMessages.h"
#include "TradingType.h"
#include "platform/Menu.h"

class CKorvix_11_9_5_Panel : public CKorvixAutoLayoutBaseView, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvix_11_9_5_Panel)

 public:
  KORVIX_PANEL_IDENTITY(329995)
  enum : int { kTitleCell = 200, kAccountCell = 201, kMessageCell = 202, kCountCell = 203, kHintCell = 204 };
  enum : UINT { kCmdDelete = 20201, kCmdRefresh = 20202, kCmdBack = 20203 };
  // The report's request to repaint the whole panel.
  static constexpr UINT kRedrawNotice = 1320;

  CKorvix_11_9_5_Panel();

  BOOL PreTranslateMessage(MSG* msg) override;
  void OnUpdate(CView*, LPARAM, CObject*) override {}
  void OnDraw(CDC*) override {}
  int OnInputCommand(CString* text) override;
  int OnPanelKey(int code) override;

  // Deletes the focused reservation at the host after the user confirmed it.
  void DeleteReservationOrder();

  CKorvixPreOrderRpt& Report() { return m_Report; }
  CKorvixInfoBarEx& InfoBar() { return m_InfoBar; }
  CString CellText(int id) const;
  const TradingType::SQueryPreOrderResult& PreOrderResult() const { return m_PreOrderResult; }

 protected:
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  KORVIX_PAGE_WINDOW_HANDLERS()
  afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
  afx_msg LRESULT OnAccountLine(WPARAM, LPARAM);
  afx_msg LRESULT OnReportMessage(WPARAM text, LPARAM);
  afx_msg LRESULT OnQueryDone(WPARAM, LPARAM);
  afx_msg LRESULT OnRedrawNotice(WPARAM, LPARAM);
  afx_msg LRESULT OnOrderLogsChanged(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void ShowMessage(const CString& text);
  void SetCell(int id, const CString& text);

  CMenu m_Menu;
  CKorvixPreOrderRpt m_Report;
  CKorvixSkinScrollBar m_ScrollBar;
  CKorvixInfoBarEx m_InfoBar;
  CKorvixInfoBarEx m_MessageBar;
  CString m_strTitle = "《期權預約單查詢/刪單》";
  TradingType::SQueryPreOrderResult m_PreOrderResult;
  DWORD m_dwLastThumbTick = 0;
};
