// A left-docked bar showing one of several folders: a caption with a close button, the current
// folder's child window, folder buttons at the bottom and a splitter strip at its right edge.
#pragma once

#include <deque>

#include "CVeskToolButton.h"
#include "platform/FrameWnd.h"
#include "VeskViewMessages.h"

struct SCtrlItem {
  HWND hWnd = nullptr;
  CRect rect;
};

struct SCtrlFolder {
  CString name;
  CRect buttonRect;
  SCtrlItem item;
  DWORD data = 0;
};

// Folder bar docked at the left of a frame. UI thread; created and owned by its frame's owner;
// the folders' windows belong to the caller.
class CVeskMenuCtrlBar : public CControlBar {
  DECLARE_DYNAMIC(CVeskMenuCtrlBar)

 public:
  CVeskMenuCtrlBar();

  BOOL Create(CWnd* pParentWnd, UINT nID);
  using CControlBar::Create;
  virtual BOOL PreClearData() { return TRUE; }
  virtual BOOL PostClearData() { return TRUE; }
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}

  UINT CreateFolderRes(const char* name, DWORD data);
  void CreateCtrlItem(UINT index, HWND control);
  void SetMenuListNotifyWnd(HWND notify) { m_hNotifyWnd = notify; }
  void SetCurFolder(int index);
  int GetCurFolder() const { return m_nCurFolder; }
  int GetBarWidth() const { return m_nWidth; }
  const CString& GetCaption() const { return m_strCaption; }
  const SCtrlFolder* GetFolder(int index) const;
  CVeskToolButton& GetCloseButton() { return m_closeButton; }
  static void DrawGradientRect(CDC* pDC, CRect& rect, COLORREF top, COLORREF bottom, DWORD mode);

 protected:
  void LayoutAndDraw(CDC* pDC);
  void DrawFolderButton(CDC* pDC, const SCtrlFolder& folder, BOOL current, BOOL hover);
  int IsFolderHit(CPoint point) const;
  void InvertStrip(const CRect& strip);

  afx_msg void OnPaint();
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnCloseButtonClick();
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

  HWND m_hNotifyWnd = nullptr;
  int m_nWidth = 200;
  int m_nDragOffset = 0;
  CString m_strCaption;
  std::deque<SCtrlFolder> m_folders;
  CFont* m_pFont = nullptr;
  int m_nCurFolder = 0;
  CVeskToolButton m_closeButton;
  BOOL m_bTracking = FALSE;
  CRect m_rectStrip;
  HCURSOR m_hSplitCursor = nullptr;
  HCURSOR m_hHandCursor = nullptr;
  COLORREF m_crCaptionBk;
  COLORREF m_crCaptionText;
  COLORREF m_crButtonText;
  COLORREF m_crBody;
};
