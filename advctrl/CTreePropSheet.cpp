#include "CTreePropSheet.h"

#include <new>

#include "CVeskFontHolder.h"
#include "CVeskUIObjectSingletonPool.h"
#include "platform/CommCtrl.h"
#include "platform/Cursor.h"
#include "platform/Gdi.h"
#include "platform/PaintDC.h"
#include "platform/WinApp.h"
#include "platform/WindowApi.h"

// ---------------------------------------------------------------------------------------------
// CPropPageFrame

void CPropPageFrame::ShowCaption(BOOL bEnable) {
  m_bShowCaption = bEnable;
  const CRect area = CalcCaptionArea();
  SafeUpdateWindow(&area);
}

void CPropPageFrame::SetCaptionHeight(int nCaptionHeight) {
  m_nCaptionHeight = nCaptionHeight;
  const CRect area = CalcCaptionArea();
  SafeUpdateWindow(&area);
}

void CPropPageFrame::SetCaption(LPCTSTR lpszCaption, HICON hIcon) {
  m_strCaption = lpszCaption ? lpszCaption : "";
  m_hCaptionIcon = hIcon;
  const CRect area = CalcCaptionArea();
  SafeUpdateWindow(&area);
}

CString CPropPageFrame::GetCaption(HICON* pIcon) const {
  if (pIcon) *pIcon = m_hCaptionIcon;
  return m_strCaption;
}

void CPropPageFrame::SetMsgText(LPCTSTR lpszMsg) {
  m_strMsg = lpszMsg ? lpszMsg : "";
  const CRect area = CalcMsgArea();
  SafeUpdateWindow(&area);
}

void CPropPageFrame::SetMsgFormat(DWORD dwFormat) {
  m_dwMsgFormat = dwFormat;
  const CRect area = CalcMsgArea();
  SafeUpdateWindow(&area);
}

void CPropPageFrame::Draw(CDC* pDc) {
  if (GetShowCaption()) DrawCaption(pDc, CalcCaptionArea(), m_strCaption, m_hCaptionIcon);
  DrawMsg(pDc, CalcMsgArea(), m_strMsg, m_dwMsgFormat);
}

CRect CPropPageFrame::CalcMsgArea() {
  CRect rect;
  CWnd* wnd = GetWnd();
  if (wnd && ::IsWindow(wnd->GetSafeHwnd())) {
    wnd->GetClientRect(&rect);
    if (GetShowCaption()) rect.top += GetCaptionHeight();
  }
  return rect;
}

void CPropPageFrame::DrawMsg(CDC* pDc, CRect rect, LPCTSTR lpszMsg, DWORD dwFormat) {
  CFont* oldFont = pDc->SelectObject(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
  const int oldMode = pDc->SetBkMode(TRANSPARENT);
  pDc->DrawText(lpszMsg, &rect, dwFormat);
  pDc->SetBkMode(oldMode);
  pDc->SelectObject(oldFont);
}

CRect CPropPageFrame::CalcCaptionArea() {
  CRect rect;
  CWnd* wnd = GetWnd();
  if (wnd && ::IsWindow(wnd->GetSafeHwnd())) {
    wnd->GetClientRect(&rect);
    rect.bottom = GetShowCaption() ? rect.top + GetCaptionHeight() : rect.top;
  }
  return rect;
}

void CPropPageFrame::DrawCaption(CDC*, CRect, LPCTSTR, HICON) {}

void CPropPageFrame::SafeUpdateWindow(const RECT* lpRect) {
  CWnd* wnd = GetWnd();
  if (wnd && ::IsWindow(wnd->GetSafeHwnd())) wnd->InvalidateRect(lpRect, TRUE);
}

// ---------------------------------------------------------------------------------------------
// CPropPageFrameDefault

BEGIN_MESSAGE_MAP(CPropPageFrameDefault, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CPropPageFrameDefault::~CPropPageFrameDefault() {
  if (m_Images.GetSafeHandle()) m_Images.DeleteImageList();
}

BOOL CPropPageFrameDefault::Create(DWORD dwStyle, const RECT& rect, CWnd* pwndParent, UINT nID) {
  LPCSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, AfxGetApp() ? AfxGetApp()->LoadStandardCursor(IDC_ARROW) : nullptr,
                                   ::GetSysColorBrush(COLOR_BTNFACE));
  return CWnd::Create(cls, "Page Frame", dwStyle, rect, pwndParent, nID);
}

void CPropPageFrameDefault::SetCaption(LPCTSTR lpszCaption, HICON hIcon) {
  CPropPageFrame::SetCaption(lpszCaption, hIcon);
  if (m_Images.GetSafeHandle()) m_Images.DeleteImageList();
  ICONINFO info{};
  if (hIcon && ::GetIconInfo(hIcon, &info)) {
    if (info.hbmColor) ::DeleteObject(info.hbmColor);
    BITMAP bm{};
    if (info.hbmMask && ::GetObject(info.hbmMask, sizeof(bm), &bm) &&
        m_Images.Create(bm.bmWidth, bm.bmHeight, ILC_COLOR32 | ILC_MASK, 0, 1)) {
      if (m_Images.Add(hIcon) == -1) m_Images.DeleteImageList();
    }
    if (info.hbmMask) ::DeleteObject(info.hbmMask);
  }
}

// No theme library here: the classic areas, the message one pixel under the caption.
CRect CPropPageFrameDefault::CalcMsgArea() {
  CRect rect;
  if (::IsWindow(GetSafeHwnd())) {
    GetClientRect(&rect);
    if (GetShowCaption()) rect.top += GetCaptionHeight() + 1;
  }
  return rect;
}

CRect CPropPageFrameDefault::CalcCaptionArea() {
  CRect rect;
  if (::IsWindow(GetSafeHwnd())) {
    GetClientRect(&rect);
    rect.bottom = GetShowCaption() ? rect.top + GetCaptionHeight() : rect.top;
  }
  return rect;
}

void CPropPageFrameDefault::DrawCaption(CDC* pDc, CRect rect, LPCTSTR lpszCaption, HICON hIcon) {
  const COLORREF right = pDc->GetPixel(rect.right - 1, rect.top);
  FillGradientRectH(pDc, rect, ::GetSysColor(COLOR_INACTIVECAPTION), right);
  if (hIcon && m_Images.GetSafeHandle() && m_Images.GetImageCount() == 1) {
    int cx = 0, cy = 0;
    ImageList_GetIconSize(m_Images.GetSafeHandle(), &cx, &cy);
    m_Images.Draw(pDc, 0, CPoint(3, (rect.top + rect.bottom) / 2 - cy / 2), ILD_TRANSPARENT);
    rect.left += cx + 3;
  }
  rect.left += 2;
  const COLORREF oldColor = pDc->SetTextColor(::GetSysColor(COLOR_CAPTIONTEXT));
  const int oldMode = pDc->SetBkMode(TRANSPARENT);
  CFont* font = nullptr;
  if (CVeskFontHolder* holder = CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder()) font = holder->GetSysFont();
  CFont* oldFont = font ? pDc->SelectObject(font) : nullptr;
  pDc->DrawText(lpszCaption, &rect, DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  pDc->SetTextColor(oldColor);
  pDc->SetBkMode(oldMode);
  if (oldFont) pDc->SelectObject(oldFont);
}

void CPropPageFrameDefault::FillGradientRectH(CDC* pDc, const RECT& rect, COLORREF clrLeft, COLORREF clrRight) {
  if (rect.right < rect.left) return;
  const int width = rect.right - rect.left;
  double red = GetRValue(clrLeft), green = GetGValue(clrLeft), blue = GetBValue(clrLeft);
  const double dr = width ? (double(GetRValue(clrRight)) - GetRValue(clrLeft)) / width : 0.0;
  const double dg = width ? (double(GetGValue(clrRight)) - GetGValue(clrLeft)) / width : 0.0;
  const double db = width ? (double(GetBValue(clrRight)) - GetBValue(clrLeft)) / width : 0.0;
  for (int x = rect.left; x <= rect.right; ++x) {
    CPen pen(PS_SOLID, 1, RGB(static_cast<int>(red), static_cast<int>(green), static_cast<int>(blue)));
    CPen* old = pDc->SelectObject(&pen);
    pDc->MoveTo(x, rect.top);
    pDc->LineTo(x, rect.bottom);
    pDc->SelectObject(old);
    red += dr;
    green += dg;
    blue += db;
  }
}

void CPropPageFrameDefault::OnPaint() {
  CPaintDC dc(this);
  Draw(&dc);
}

BOOL CPropPageFrameDefault::OnEraseBkgnd(CDC* pDC) { return CWnd::OnEraseBkgnd(pDC); }

// ---------------------------------------------------------------------------------------------
// CTreePropSheet

IMPLEMENT_DYNAMIC(CTreePropSheet, CPropertySheet)

BEGIN_MESSAGE_MAP(CTreePropSheet, CPropertySheet)
  ON_WM_DESTROY()
  ON_MESSAGE(PSM_ADDPAGE, OnAddPage)
  ON_MESSAGE(PSM_REMOVEPAGE, OnRemovePage)
  ON_MESSAGE(PSM_SETCURSEL, OnSetCurSel)
  ON_MESSAGE(PSM_SETCURSELID, OnSetCurSelId)
  ON_MESSAGE(PSM_ISDIALOGMESSAGE, OnIsDialogMessage)
  ON_NOTIFY(TVN_SELCHANGINGA, CTreePropSheet::s_unPageTreeId, OnPageTreeSelChanging)
  ON_NOTIFY(TVN_SELCHANGINGW, CTreePropSheet::s_unPageTreeId, OnPageTreeSelChanging)
  ON_NOTIFY(TVN_SELCHANGEDA, CTreePropSheet::s_unPageTreeId, OnPageTreeSelChanged)
  ON_NOTIFY(TVN_SELCHANGEDW, CTreePropSheet::s_unPageTreeId, OnPageTreeSelChanged)
END_MESSAGE_MAP()

CTreePropSheet::CTreePropSheet() = default;

CTreePropSheet::CTreePropSheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage) {}

CTreePropSheet::CTreePropSheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage) {}

CTreePropSheet::~CTreePropSheet() {
  delete m_pwndPageTree;
  delete m_pFrame;
}

BOOL CTreePropSheet::SetTreeViewMode(BOOL bTreeViewMode, BOOL bPageCaption, BOOL bTreeImages) {
  m_bTreeViewMode = bTreeViewMode;
  if (bTreeViewMode) {
    m_bPageCaption = bPageCaption;
    m_bTreeImages = bTreeImages;
  }
  return TRUE;
}

BOOL CTreePropSheet::SetTreeWidth(int nWidth) {
  m_nPageTreeWidth = nWidth;
  return TRUE;
}

DWORD CTreePropSheet::SetEmptyPageTextFormat(DWORD dwFormat) {
  if (!m_pFrame) return 0;
  const DWORD previous = m_pFrame->GetMsgFormat();
  m_pFrame->SetMsgFormat(dwFormat);
  return previous;
}

BOOL CTreePropSheet::SetTreeDefaultImages(CImageList* pImages) {
  if (!pImages || pImages->GetImageCount() != 2) return FALSE;
  if (m_DefaultImages.GetSafeHandle()) m_DefaultImages.DeleteImageList();
  m_DefaultImages.Create(pImages);
  if (m_pwndPageTree && ::IsWindow(m_pwndPageTree->GetSafeHwnd())) RefillPageTree();
  return TRUE;
}

BOOL CTreePropSheet::SetTreeDefaultImages(UINT unBitmapID, int cx, COLORREF crMask) {
  if (m_DefaultImages.GetSafeHandle()) m_DefaultImages.DeleteImageList();
  HBITMAP handle = static_cast<HBITMAP>(::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(unBitmapID), IMAGE_BITMAP, 0, 0, 0));
  if (!handle) return FALSE;
  CBitmap bitmap;
  bitmap.Attach(handle);
  BITMAP bm{};
  bitmap.GetBitmap(&bm);
  if (cx <= 0 || !m_DefaultImages.Create(cx, bm.bmHeight, ILC_COLOR32 | ILC_MASK, 0, 1)) return FALSE;
  m_DefaultImages.Add(&bitmap, crMask);
  if (m_DefaultImages.GetImageCount() != 2) {
    m_DefaultImages.DeleteImageList();
    return FALSE;
  }
  return TRUE;
}

BOOL CTreePropSheet::SetPageIcon(CPropertyPage* pPage, HICON hIcon) {
  if (!pPage) return FALSE;
  pPage->m_psp.dwFlags |= PSP_USEHICON;
  pPage->m_psp.hIcon = hIcon;
  return TRUE;
}

BOOL CTreePropSheet::SetPageIcon(CPropertyPage* pPage, UINT unIconId) {
  HICON icon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(unIconId));
  return icon ? SetPageIcon(pPage, icon) : FALSE;
}

BOOL CTreePropSheet::SetPageIcon(CPropertyPage* pPage, CImageList& Images, int nImage) {
  HICON icon = Images.ExtractIcon(nImage);
  return icon ? SetPageIcon(pPage, icon) : FALSE;
}

BOOL CTreePropSheet::DestroyPageIcon(CPropertyPage* pPage) {
  if (!pPage || !(pPage->m_psp.dwFlags & PSP_USEHICON) || !pPage->m_psp.hIcon) return FALSE;
  ::DestroyIcon(pPage->m_psp.hIcon);
  pPage->m_psp.dwFlags &= ~static_cast<DWORD>(PSP_USEHICON);
  pPage->m_psp.hIcon = nullptr;
  return TRUE;
}

CString CTreePropSheet::SplitPageTreePath(CString& strRest) {
  int start = 0;
  for (;;) {
    const int found = strRest.Find("::", start);
    if (found < 0) break;
    int backslashes = 0;
    for (int i = found - 1; i >= 0 && strRest[i] == '\\'; --i) ++backslashes;
    if (backslashes % 2 == 0) {
      CString item = strRest.Left(found);
      item.Replace("\\::", "::");
      item.Replace("\\\\", "\\");
      strRest = strRest.Mid(found + 2);
      return item;
    }
    start = found + 1;
  }
  CString item = strRest;
  strRest.Empty();
  return item;
}

HTREEITEM CTreePropSheet::CreatePageTreeItem(LPCTSTR lpszPath, HTREEITEM hParent) {
  CString path(lpszPath);
  const CString item = SplitPageTreePath(path);
  HTREEITEM found = nullptr;
  for (HTREEITEM child = m_pwndPageTree->GetChildItem(hParent); child; child = m_pwndPageTree->GetNextSiblingItem(child)) {
    if (m_pwndPageTree->GetItemText(child) == item) {
      found = child;
      break;
    }
  }
  if (!found) {
    found = m_pwndPageTree->InsertItem(item, hParent);
    if (!found) return nullptr;
    m_pwndPageTree->SetItemData(found, static_cast<DWORD_PTR>(-1));
    if (!path.IsEmpty() && m_bTreeImages && HasDefaultImages()) {
      const int image = m_Images.GetImageCount() - 2;
      m_pwndPageTree->SetItemImage(found, image, image);
    }
  }
  return path.IsEmpty() ? found : CreatePageTreeItem(path, found);
}

void CTreePropSheet::RefillPageTree() {
  if (!m_pwndPageTree || !::IsWindow(m_pwndPageTree->GetSafeHwnd())) return;
  m_pwndPageTree->DeleteAllItems();
  CTabCtrl* tab = GetTabControl();
  if (!tab || !::IsWindow(tab->GetSafeHwnd())) return;
  if (m_bTreeImages) {
    while (m_Images.GetSafeHandle() && m_Images.GetImageCount() > 0) m_Images.Remove(0);
    if (CImageList* tabImages = tab->GetImageList()) {
      for (int i = 0; i < tabImages->GetImageCount(); ++i) {
        HICON icon = tabImages->ExtractIcon(i);
        m_Images.Add(icon);
        ::DestroyIcon(icon);
      }
    }
    if (HasDefaultImages()) {
      for (int i = 0; i < 2; ++i) {
        HICON icon = m_DefaultImages.ExtractIcon(i);
        m_Images.Add(icon);
        ::DestroyIcon(icon);
      }
    }
  }
  for (int page = 0; page < tab->GetItemCount(); ++page) {
    char text[260] = {0};
    TCITEM item{};
    item.mask = TCIF_TEXT | TCIF_IMAGE;
    item.pszText = text;
    item.cchTextMax = 260;
    tab->GetItem(page, &item);
    HTREEITEM treeItem = CreatePageTreeItem(text);
    if (!treeItem) continue;
    m_pwndPageTree->SetItemData(treeItem, static_cast<DWORD_PTR>(page));
    if (m_bTreeImages) {
      int image = item.iImage;
      if (image < 0 || image >= m_Images.GetImageCount()) image = HasDefaultImages() ? m_Images.GetImageCount() - 1 : -1;
      m_pwndPageTree->SetItemImage(treeItem, image, image);
    }
  }
}

void CTreePropSheet::ExpandTreeFromRoot() {
  if (m_pwndPageTree) ExpandTreeByItem(m_pwndPageTree->GetRootItem());
}

void CTreePropSheet::ExpandTreeByItem(HTREEITEM hItem) {
  if (!hItem || !m_pwndPageTree->ItemHasChildren(hItem)) return;
  for (HTREEITEM child = m_pwndPageTree->GetChildItem(hItem); child; child = m_pwndPageTree->GetNextSiblingItem(child))
    ExpandTreeByItem(child);
  m_pwndPageTree->Expand(hItem, TVE_EXPAND);
}

BOOL CTreePropSheet::OnInitDialog() {
  if (m_bTreeViewMode) {
    int cx = 16, cy = 16;
    if (HasDefaultImages()) ImageList_GetIconSize(m_DefaultImages.GetSafeHandle(), &cx, &cy);
    if (m_Images.GetSafeHandle()) m_Images.DeleteImageList();
    m_Images.Create(cx, cy, ILC_COLOR32 | ILC_MASK, 0, 1);
  }
  const BOOL result = CPropertySheet::OnInitDialog();
  if (!m_bTreeViewMode) return result;

  CTabCtrl* tab = GetTabControl();
  if (!tab) return result;
  tab->ShowWindow(SW_HIDE);
  tab->EnableWindow(FALSE);
  CRect pageArea;
  tab->GetWindowRect(&pageArea);
  ScreenToClient(&pageArea);

  m_pFrame = CreatePageFrame();
  if (!m_pFrame) throw std::bad_alloc();
  m_pFrame->Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, pageArea, this, 0xFFFF);
  m_pFrame->ShowCaption(m_bPageCaption);

  CRect sheet;
  GetWindowRect(&sheet);
  sheet.right += m_nPageTreeWidth;
  MoveWindow(&sheet);
  CenterWindow();
  MoveChildWindows(m_nPageTreeWidth, 0);

  CRect treeRect(pageArea.left, pageArea.top, pageArea.left + m_nPageTreeWidth - 5, pageArea.bottom);

  // A throw-away tab control tells the height of one tab row.
  int captionHeight = 0;
  {
    CTabCtrl probe;
    if (probe.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, pageArea, this, 0x1234)) {
      probe.InsertItem(0, "");
      CRect itemRect;
      probe.GetItemRect(0, &itemRect);
      captionHeight = itemRect.Height();
      probe.DestroyWindow();
    }
  }
  m_pFrame->SetCaptionHeight(captionHeight);

  if (!m_bPageCaption) {
    CRect frameRect;
    m_pFrame->GetWnd()->GetWindowRect(&frameRect);
    ScreenToClient(&frameRect);
    frameRect.top += captionHeight;
    m_pFrame->GetWnd()->MoveWindow(&frameRect);
    MoveChildWindows(0, -captionHeight);
    treeRect.bottom -= captionHeight;
    GetWindowRect(&sheet);
    const int shorter = sheet.Height() - captionHeight;
    sheet.top += captionHeight / 2;
    sheet.bottom = sheet.top + shorter;
    MoveWindow(&sheet);
  }

  m_pwndPageTree = CreatePageTreeObject();
  if (!m_pwndPageTree) throw std::bad_alloc();
  m_pwndPageTree->CreateEx(WS_EX_CLIENTEDGE | WS_EX_NOPARENTNOTIFY, WC_TREEVIEW, "PageTree",
                           WS_CHILD | WS_VISIBLE | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                           treeRect, this, s_unPageTreeId);
  if (m_bTreeImages) {
    m_pwndPageTree->SetImageList(&m_Images, TVSIL_NORMAL);
    m_pwndPageTree->SetImageList(&m_Images, TVSIL_STATE);
  }

  RefillPageTree();
  ExpandTreeFromRoot();
  if (tab->GetCurSel() >= 0) SelectCurrentPageTreeItem();
  return result;
}

void CTreePropSheet::MoveChildWindows(int nDx, int nDy) {
  for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
    CRect rect;
    child->GetWindowRect(&rect);
    ScreenToClient(&rect);
    rect.OffsetRect(nDx, nDy);
    child->MoveWindow(&rect, TRUE);
  }
}

CString CTreePropSheet::GenerateEmptyPageMessage(LPCTSTR lpszEmptyPageMessage, LPCTSTR lpszCaption) {
  CString message;
  message.Format(lpszEmptyPageMessage ? lpszEmptyPageMessage : "", lpszCaption ? lpszCaption : "");
  return message;
}

CTreeCtrl* CTreePropSheet::CreatePageTreeObject() { return new CTreeCtrl; }

CPropPageFrame* CTreePropSheet::CreatePageFrame() { return new CPropPageFrameDefault; }

BOOL CTreePropSheet::KillActiveCurrentPage() {
  HWND page = reinterpret_cast<HWND>(SendMessage(PSM_GETCURRENTPAGEHWND, 0, 0));
  if (!page || !::IsWindowVisible(page)) return TRUE;
  NMHDR hdr{GetSafeHwnd(), static_cast<UINT_PTR>(GetDlgCtrlID()), static_cast<UINT>(PSN_KILLACTIVE)};
  PSHNOTIFY notify{};
  notify.hdr = hdr;
  if (::SendMessage(page, WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&notify))) return FALSE;
  ::ShowWindow(page, SW_HIDE);
  return TRUE;
}

HTREEITEM CTreePropSheet::FindPageTreeItem(int nPage, HTREEITEM hItem) {
  for (; hItem; hItem = m_pwndPageTree->GetNextSiblingItem(hItem)) {
    if (static_cast<int>(m_pwndPageTree->GetItemData(hItem)) == nPage) return hItem;
    if (HTREEITEM inner = FindPageTreeItem(nPage, m_pwndPageTree->GetChildItem(hItem))) return inner;
  }
  return nullptr;
}

HTREEITEM CTreePropSheet::GetPageTreeItem(int nPage, HTREEITEM hRoot) {
  if (!m_pwndPageTree || nPage < 0 || nPage >= GetPageCount()) return nullptr;
  return FindPageTreeItem(nPage, hRoot == TVI_ROOT ? m_pwndPageTree->GetRootItem() : hRoot);
}

BOOL CTreePropSheet::SelectPageTreeItem(int nPage) {
  HTREEITEM item = GetPageTreeItem(nPage);
  return item ? m_pwndPageTree->SelectItem(item) : FALSE;
}

BOOL CTreePropSheet::SelectCurrentPageTreeItem() {
  CTabCtrl* tab = GetTabControl();
  return tab ? SelectPageTreeItem(tab->GetCurSel()) : FALSE;
}

void CTreePropSheet::UpdateCaption() {
  if (!m_pwndPageTree || !m_pFrame) return;
  HTREEITEM item = m_pwndPageTree->GetSelectedItem();
  if (!item) return;
  HWND page = reinterpret_cast<HWND>(SendMessage(PSM_GETCURRENTPAGEHWND, 0, 0));
  const bool pageVisible = page && ::IsWindowVisible(page);
  const CString text = m_pwndPageTree->GetItemText(item);
  if (!pageVisible) m_pFrame->SetMsgText(GenerateEmptyPageMessage(m_strEmptyPageMessage, text));
  CTabCtrl* tab = GetTabControl();
  if (!m_pFrame->GetShowCaption() || !tab) return;
  HICON icon = nullptr;
  if (m_bTreeImages) {
    int image = -1, selected = -1;
    m_pwndPageTree->GetItemImage(item, image, selected);
    icon = m_Images.GetSafeHandle() && image >= 0 ? m_Images.ExtractIcon(image) : nullptr;
  } else if (pageVisible && tab->GetImageList()) {
    TCITEM tabItem{};
    tabItem.mask = TCIF_IMAGE;
    tab->GetItem(static_cast<int>(m_pwndPageTree->GetItemData(item)), &tabItem);
    icon = tabItem.iImage >= 0 ? tab->GetImageList()->ExtractIcon(tabItem.iImage) : nullptr;
  }
  m_pFrame->SetCaption(text, icon);
  if (icon) ::DestroyIcon(icon);
}

void CTreePropSheet::ActivatePreviousPage() {
  if (!m_pwndPageTree || !::IsWindow(m_pwndPageTree->GetSafeHwnd())) {
    const int count = GetPageCount();
    if (count <= 0) return;
    const int current = GetActiveIndex();
    SetActivePage(current <= 0 ? count - 1 : current - 1);
    return;
  }
  HTREEITEM item = m_pwndPageTree->GetSelectedItem();
  HTREEITEM target = nullptr;
  auto lastDescendant = [this](HTREEITEM from) {
    while (from && m_pwndPageTree->ItemHasChildren(from)) {
      HTREEITEM child = m_pwndPageTree->GetChildItem(from);
      while (HTREEITEM next = m_pwndPageTree->GetNextSiblingItem(child)) child = next;
      from = child;
    }
    return from;
  };
  if (item) {
    if (HTREEITEM prev = m_pwndPageTree->GetPrevSiblingItem(item))
      target = lastDescendant(prev);
    else
      target = m_pwndPageTree->GetParentItem(item);
  }
  if (!target) {
    HTREEITEM last = m_pwndPageTree->GetRootItem();
    while (last && m_pwndPageTree->GetNextSiblingItem(last)) last = m_pwndPageTree->GetNextSiblingItem(last);
    target = lastDescendant(last);
  }
  if (target) m_pwndPageTree->SelectItem(target);
}

void CTreePropSheet::ActivateNextPage() {
  if (!m_pwndPageTree || !::IsWindow(m_pwndPageTree->GetSafeHwnd())) {
    const int count = GetPageCount();
    if (count <= 0) return;
    const int current = GetActiveIndex();
    SetActivePage(current >= count - 1 ? 0 : current + 1);
    return;
  }
  HTREEITEM item = m_pwndPageTree->GetSelectedItem();
  HTREEITEM target = nullptr;
  if (item) {
    target = m_pwndPageTree->GetChildItem(item);
    for (HTREEITEM up = item; !target && up; up = m_pwndPageTree->GetParentItem(up))
      target = m_pwndPageTree->GetNextSiblingItem(up);
  }
  if (!target) target = m_pwndPageTree->GetRootItem();
  if (target) m_pwndPageTree->SelectItem(target);
}

void CTreePropSheet::OnDestroy() {
  CPropertySheet::OnDestroy();
  if (m_Images.GetSafeHandle()) m_Images.DeleteImageList();
  if (m_pwndPageTree) {
    if (::IsWindow(m_pwndPageTree->GetSafeHwnd())) m_pwndPageTree->DestroyWindow();
    delete m_pwndPageTree;
    m_pwndPageTree = nullptr;
  }
  if (m_pFrame) {
    if (CWnd* wnd = m_pFrame->GetWnd(); wnd && ::IsWindow(wnd->GetSafeHwnd())) wnd->DestroyWindow();
    delete m_pFrame;
    m_pFrame = nullptr;
  }
}

LRESULT CTreePropSheet::OnAddPage(WPARAM, LPARAM) {
  const LRESULT result = Default();
  if (m_bTreeViewMode) {
    RefillPageTree();
    SelectCurrentPageTreeItem();
  }
  return result;
}

LRESULT CTreePropSheet::OnRemovePage(WPARAM, LPARAM) {
  const LRESULT result = Default();
  if (m_bTreeViewMode) {
    RefillPageTree();
    SelectCurrentPageTreeItem();
  }
  return result;
}

LRESULT CTreePropSheet::AfterSelectionMessage() {
  const LRESULT result = Default();
  if (m_bTreeViewMode) {
    SelectCurrentPageTreeItem();
    UpdateCaption();
  }
  return result;
}

LRESULT CTreePropSheet::OnSetCurSel(WPARAM, LPARAM) { return AfterSelectionMessage(); }

LRESULT CTreePropSheet::OnSetCurSelId(WPARAM, LPARAM) { return AfterSelectionMessage(); }

LRESULT CTreePropSheet::OnIsDialogMessage(WPARAM, LPARAM lParam) {
  const MSG* msg = reinterpret_cast<const MSG*>(lParam);
  if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_TAB && (::GetKeyState(VK_CONTROL) & 0x8000)) {
    if (::GetKeyState(VK_SHIFT) & 0x8000)
      ActivatePreviousPage();
    else
      ActivateNextPage();
    return 1;
  }
  return Default();
}

void CTreePropSheet::OnPageTreeSelChanging(NMHDR* pNotifyStruct, LRESULT* plResult) {
  *plResult = 0;
  if (m_bPageTreeSelChangedActive) return;
  m_bPageTreeSelChangedActive = TRUE;
  const auto* tree = reinterpret_cast<const NMTREEVIEW*>(pNotifyStruct);
  const int page = static_cast<int>(tree->itemNew.lParam);
  BOOL moved;
  if (page < 0 || page >= static_cast<int>(m_pwndPageTree->GetCount()))
    moved = KillActiveCurrentPage();
  else
    moved = SetActivePage(page);
  if (!moved) *plResult = 1;
  m_pwndPageTree->SetFocus();
  m_bPageTreeSelChangedActive = FALSE;
}

void CTreePropSheet::OnPageTreeSelChanged(NMHDR*, LRESULT* plResult) {
  *plResult = 0;
  UpdateCaption();
}
