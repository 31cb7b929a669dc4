// A property sheet whose pages are picked from a tree on its left: each page's tab text is a
// path whose levels "::" separates. The page area is covered by a page frame that draws a caption
// bar above the page and a message where no page shows. UI thread; made by its caller (the main
// frame shows the settings pages in one), the tree and frame live from OnInitDialog to OnDestroy.
#pragma once

#include "platform/Controls.h"
#include "platform/Image.h"
#include "platform/PropertySheet.h"

// The page frame's data and drawing, without a window of its own.
class CPropPageFrame {
 public:
  CPropPageFrame() = default;
  CPropPageFrame(const CPropPageFrame&) = default;
  CPropPageFrame& operator=(const CPropPageFrame&) = default;
  virtual ~CPropPageFrame() = default;

  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pwndParent, UINT nID) = 0;
  virtual CWnd* GetWnd() = 0;
  virtual void ShowCaption(BOOL bEnable);
  virtual void SetCaptionHeight(int nCaptionHeight);
  virtual void SetCaption(LPCTSTR lpszCaption, HICON hIcon = nullptr);
  virtual void SetMsgText(LPCTSTR lpszMsg);
  virtual void SetMsgFormat(DWORD dwFormat);
  virtual void Draw(CDC* pDc);
  virtual CRect CalcMsgArea();
  virtual void DrawMsg(CDC* pDc, CRect rect, LPCTSTR lpszMsg, DWORD dwFormat);
  virtual CRect CalcCaptionArea();
  virtual void DrawCaption(CDC* pDc, CRect rect, LPCTSTR lpszCaption, HICON hIcon);

  BOOL GetShowCaption() const { return m_bShowCaption; }
  int GetCaptionHeight() const { return m_nCaptionHeight; }
  CString GetCaption(HICON* pIcon = nullptr) const;
  CString GetMsgText() const { return m_strMsg; }
  DWORD GetMsgFormat() const { return m_dwMsgFormat; }

 protected:
  void SafeUpdateWindow(const RECT* lpRect = nullptr);

 private:
  BOOL m_bShowCaption = FALSE;
  int m_nCaptionHeight = 0;
  CString m_strCaption;
  HICON m_hCaptionIcon = nullptr;
  CString m_strMsg;
  DWORD m_dwMsgFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
};

// The frame the sheet uses: a gradient caption bar with the page's icon and name.
class CPropPageFrameDefault : public CWnd, public CPropPageFrame {
 public:
  CPropPageFrameDefault() = default;
  ~CPropPageFrameDefault() override;

  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pwndParent, UINT nID) override;
  using CWnd::Create;
  CWnd* GetWnd() override { return this; }
  void SetCaption(LPCTSTR lpszCaption, HICON hIcon = nullptr) override;
  CRect CalcMsgArea() override;
  CRect CalcCaptionArea() override;
  void DrawCaption(CDC* pDc, CRect rect, LPCTSTR lpszCaption, HICON hIcon) override;

  // One-pixel columns from `left` to `right` colour, both edges included.
  void FillGradientRectH(CDC* pDc, const RECT& rect, COLORREF clrLeft, COLORREF clrRight);

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  DECLARE_MESSAGE_MAP()

  CImageList m_Images;
};

class CTreePropSheet : public CPropertySheet {
  DECLARE_DYNAMIC(CTreePropSheet)

 public:
  static const UINT s_unPageTreeId = 0x7EEE;

  CTreePropSheet();
  explicit CTreePropSheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  explicit CTreePropSheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  ~CTreePropSheet() override;

  // Before the window exists.
  BOOL SetTreeViewMode(BOOL bTreeViewMode = TRUE, BOOL bPageCaption = FALSE, BOOL bTreeImages = FALSE);
  BOOL SetTreeWidth(int nWidth);
  void SetEmptyPageText(LPCTSTR lpszEmptyPageText) { m_strEmptyPageMessage = lpszEmptyPageText; }
  // Needs the frame: valid only while the window exists.
  DWORD SetEmptyPageTextFormat(DWORD dwFormat);
  BOOL SetTreeDefaultImages(CImageList* pImages);
  BOOL SetTreeDefaultImages(UINT unBitmapID, int cx, COLORREF crMask);

  static BOOL SetPageIcon(CPropertyPage* pPage, HICON hIcon);
  static BOOL SetPageIcon(CPropertyPage* pPage, UINT unIconId);
  static BOOL SetPageIcon(CPropertyPage* pPage, CImageList& Images, int nImage);
  static BOOL DestroyPageIcon(CPropertyPage* pPage);

  CTreeCtrl* GetPageTreeControl() { return m_pwndPageTree; }
  CPropPageFrame* GetPageFrame() { return m_pFrame; }
  void ExpandTreeFromRoot();
  void ExpandTreeByItem(HTREEITEM hItem);

  BOOL OnInitDialog() override;

 protected:
  virtual CString GenerateEmptyPageMessage(LPCTSTR lpszEmptyPageMessage, LPCTSTR lpszCaption);
  virtual CTreeCtrl* CreatePageTreeObject();
  virtual CPropPageFrame* CreatePageFrame();

  static CString SplitPageTreePath(CString& strRest);
  BOOL KillActiveCurrentPage();
  HTREEITEM GetPageTreeItem(int nPage, HTREEITEM hRoot = TVI_ROOT);
  BOOL SelectPageTreeItem(int nPage);
  BOOL SelectCurrentPageTreeItem();
  void UpdateCaption();
  void ActivatePreviousPage();
  void ActivateNextPage();
  HTREEITEM CreatePageTreeItem(LPCTSTR lpszPath, HTREEITEM hParent = TVI_ROOT);
  void RefillPageTree();
  void MoveChildWindows(int nDx, int nDy);
  BOOL IsTreeViewMode() const { return m_bTreeViewMode; }
  BOOL HasDefaultImages() const { return m_DefaultImages.GetSafeHandle() != nullptr; }

  afx_msg void OnDestroy();
  afx_msg LRESULT OnAddPage(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnRemovePage(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetCurSel(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetCurSelId(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnIsDialogMessage(WPARAM wParam, LPARAM lParam);
  afx_msg void OnPageTreeSelChanging(NMHDR* pNotifyStruct, LRESULT* plResult);
  afx_msg void OnPageTreeSelChanged(NMHDR* pNotifyStruct, LRESULT* plResult);
  DECLARE_MESSAGE_MAP()

 private:
  LRESULT AfterSelectionMessage();
  HTREEITEM FindPageTreeItem(int nPage, HTREEITEM hItem);

  BOOL m_bTreeViewMode = TRUE;
  CTreeCtrl* m_pwndPageTree = nullptr;
  CPropPageFrame* m_pFrame = nullptr;
  BOOL m_bPageTreeSelChangedActive = FALSE;
  BOOL m_bPageCaption = FALSE;
  BOOL m_bTreeImages = FALSE;
  CImageList m_Images;
  CImageList m_DefaultImages;
  CString m_strEmptyPageMessage;
  int m_nPageTreeWidth = 150;
};
