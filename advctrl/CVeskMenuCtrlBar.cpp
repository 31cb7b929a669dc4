#include "CVeskMenuCtrlBar.h"

#include <algorithm>

#include "CKorvixIconMgr.h"
#include "CVeskFontHolder.h"
#include "CVeskIconMgr.h"
#include "CVeskMemDC.h"
#include "CVeskUIObjectSingletonPool.h"
#include "platform/Cursor.h"
#include "platform/PaintDC.h"

namespace {

constexpr UINT kMenuBarCloseId = 65535;
constexpr int kFolderCaptionHeight = 30;
constexpr int kFolderButtonHeight = 24;
constexpr int kFolderStripWidth = 4;

}  // namespace

IMPLEMENT_DYNAMIC(CVeskMenuCtrlBar, CControlBar)

BEGIN_MESSAGE_MAP(CVeskMenuCtrlBar, CControlBar)
  ON_WM_PAINT()
  ON_WM_CREATE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_SETCURSOR()
  ON_WM_SIZE()
  ON_COMMAND(65535, OnCloseButtonClick)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CVeskMenuCtrlBar::CVeskMenuCtrlBar()
    : m_crCaptionBk(GetSysColor(COLOR_BTNSHADOW)),
      m_crCaptionText(GetSysColor(COLOR_WINDOW)),
      m_crButtonText(GetSysColor(COLOR_WINDOW)),
      m_crBody(GetSysColor(COLOR_BTNSHADOW)) {
  if (CVeskFontHolder* holder = CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder())
    m_pFont = holder->GetSysFont();
  m_hSplitCursor = ::LoadCursor(nullptr, MAKEINTRESOURCE(AFX_IDC_HSPLITBAR));
  if (!m_hSplitCursor) m_hSplitCursor = ::LoadCursor(nullptr, IDC_SIZEWE);
  m_hHandCursor = ::LoadCursor(nullptr, IDC_HAND);
}

BOOL CVeskMenuCtrlBar::Create(CWnd* pParentWnd, UINT nID) {
  if (!CWnd::CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), pParentWnd,
                      nID))
    return FALSE;
  SetOwner(pParentWnd);
  return TRUE;
}

int CVeskMenuCtrlBar::OnCreate(LPCREATESTRUCT lpcs) {
  if (CControlBar::OnCreate(lpcs) == -1) return -1;
  SetBarStyle(CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT | CBRS_HIDE_INPLACE);
  if (m_closeButton.Create("關閉", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kMenuBarCloseId)) {
    HICON icon = nullptr;
    CVeskUIObjectSingletonPool& pool = CVeskUIObjectSingletonPool::Instance();
    if (CKorvixIconMgr* product = pool.GetKorvixIconMgr()) icon = product->FindIcon("Close");
    if (!icon)
      if (CVeskIconMgr* own = pool.GetVeskIconMgr()) icon = own->GetDefaultIcon();
    if (icon) m_closeButton.SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
  }
  return 0;
}

CSize CVeskMenuCtrlBar::CalcFixedLayout(BOOL, BOOL) { return CSize(m_nWidth, 32767); }

UINT CVeskMenuCtrlBar::CreateFolderRes(const char* name, DWORD data) {
  SCtrlFolder folder;
  folder.name = name ? name : "";
  folder.data = data;
  m_folders.push_back(folder);
  if (m_strCaption.IsEmpty()) m_strCaption = folder.name;
  return static_cast<UINT>(m_folders.size() - 1);
}

void CVeskMenuCtrlBar::CreateCtrlItem(UINT index, HWND control) {
  if (index >= m_folders.size()) return;
  m_folders[index].item.hWnd = control;
}

const SCtrlFolder* CVeskMenuCtrlBar::GetFolder(int index) const {
  if (index < 0 || index >= static_cast<int>(m_folders.size())) return nullptr;
  return &m_folders[static_cast<size_t>(index)];
}

void CVeskMenuCtrlBar::DrawGradientRect(CDC* pDC, CRect& rect, COLORREF top, COLORREF bottom, DWORD mode) {
  TRIVERTEX vertices[2] = {};
  vertices[0].x = rect.left;
  vertices[0].y = rect.top;
  vertices[0].Red = static_cast<COLOR16>(GetRValue(top) << 8);
  vertices[0].Green = static_cast<COLOR16>(GetGValue(top) << 8);
  vertices[0].Blue = static_cast<COLOR16>(GetBValue(top) << 8);
  vertices[1].x = rect.right;
  vertices[1].y = rect.bottom;
  vertices[1].Red = static_cast<COLOR16>(GetRValue(bottom) << 8);
  vertices[1].Green = static_cast<COLOR16>(GetGValue(bottom) << 8);
  vertices[1].Blue = static_cast<COLOR16>(GetBValue(bottom) << 8);
  GRADIENT_RECT mesh{0, 1};
  ::GradientFill(pDC->GetSafeHdc(), vertices, 2, &mesh, 1, mode);
}

void CVeskMenuCtrlBar::DrawFolderButton(CDC* pDC, const SCtrlFolder& folder, BOOL current, BOOL hover) {
  CRect r = folder.buttonRect;
  if (hover) {
    pDC->Draw3dRect(&r, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    r.DeflateRect(1, 1);
    pDC->Draw3dRect(&r, GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNSHADOW));
  } else {
    r.bottom -= 1;
    pDC->Draw3dRect(&r, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    pDC->FillSolidRect(r.left, r.bottom, r.Width(), 1, GetSysColor(COLOR_BTNSHADOW));
  }
  CRect inside = r;
  inside.DeflateRect(1, 1);
  DrawGradientRect(pDC, inside,
                   GetSysColor(current ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION),
                   GetSysColor(current ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION), GRADIENT_FILL_RECT_V);
  CFont* oldFont = m_pFont ? pDC->SelectObject(m_pFont) : nullptr;
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(GetSysColor(current ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  pDC->DrawText(folder.name, &inside, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  pDC->SetBkMode(oldMode);
  if (oldFont) pDC->SelectObject(oldFont);
}

void CVeskMenuCtrlBar::LayoutAndDraw(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  CRect r = client;
  r.DeflateRect(1, 1);
  // Caption band with the close button at its right.
  pDC->FillSolidRect(r.left, r.top, r.Width(), kFolderCaptionHeight, GetSysColor(COLOR_BTNFACE));
  CRect band(r.left, r.top + 3, r.right, r.top + 26);
  pDC->FillSolidRect(&band, m_crCaptionBk);
  CRect captionText(band.left, band.top, band.right - 34, band.bottom);
  CFont* oldFont = m_pFont ? pDC->SelectObject(m_pFont) : nullptr;
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(m_crCaptionText);
  pDC->DrawText(m_strCaption, &captionText, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  pDC->SetBkMode(oldMode);
  if (oldFont) pDC->SelectObject(oldFont);
  if (m_closeButton.GetSafeHwnd())
    m_closeButton.SetWindowPos(nullptr, captionText.right, band.top, 30, band.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  r.top += kFolderCaptionHeight;
  pDC->FillSolidRect(r.right - kFolderStripWidth, band.top, kFolderStripWidth, r.bottom - band.top,
                     GetSysColor(COLOR_BTNFACE));
  r.right -= kFolderStripWidth;

  for (auto& folder : m_folders) folder.buttonRect.SetRectEmpty();
  if (r.Height() >= kFolderButtonHeight) {
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    int bottom = r.bottom;
    for (int i = static_cast<int>(m_folders.size()) - 1; i >= 0; --i) {
      SCtrlFolder& folder = m_folders[static_cast<size_t>(i)];
      folder.buttonRect = CRect(r.left + 1, bottom - kFolderButtonHeight, r.right, bottom);
      pDC->FillSolidRect(r.left, bottom - kFolderButtonHeight, r.Width(), kFolderButtonHeight, m_crCaptionBk);
      DrawFolderButton(pDC, folder, i == m_nCurFolder, folder.buttonRect.PtInRect(cursor));
      // No room left for another button above this one.
      const bool full = r.top >= bottom - 49;
      bottom -= kFolderButtonHeight + 1;
      if (full) break;
    }
    r.bottom = bottom;
  }
  pDC->FillSolidRect(&r, m_crBody);
  if (m_nCurFolder >= 0 && m_nCurFolder < static_cast<int>(m_folders.size())) {
    SCtrlFolder& folder = m_folders[static_cast<size_t>(m_nCurFolder)];
    CRect place = r;
    place.DeflateRect(1, 1);
    folder.item.rect = place;
    if (folder.item.hWnd && ::IsWindow(folder.item.hWnd)) {
      ::SetWindowPos(folder.item.hWnd, nullptr, place.left, place.top, place.Width(), place.Height(), SWP_NOZORDER);
      if (!::IsWindowVisible(folder.item.hWnd)) ::ShowWindow(folder.item.hWnd, SW_SHOW);
    }
  }
}

void CVeskMenuCtrlBar::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  if (m_nWidth <= kFolderStripWidth) {
    paint.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    return;
  }
  CVeskMemDC mem(paint, &client);
  LayoutAndDraw(&mem);
}

void CVeskMenuCtrlBar::SetCurFolder(int index) {
  if (index == m_nCurFolder || index < 0 || index >= static_cast<int>(m_folders.size())) return;
  if (m_nCurFolder >= 0 && m_nCurFolder < static_cast<int>(m_folders.size())) {
    SCtrlFolder& old = m_folders[static_cast<size_t>(m_nCurFolder)];
    if (old.item.hWnd && ::IsWindow(old.item.hWnd)) ::ShowWindow(old.item.hWnd, SW_HIDE);
    old.item.rect.SetRectEmpty();
  }
  m_nCurFolder = index;
  m_strCaption = m_folders[static_cast<size_t>(index)].name;
  if (GetSafeHwnd()) {
    if (m_nWidth > kFolderStripWidth) {
      CClientDC dc(this);
      CRect client;
      GetClientRect(&client);
      CVeskMemDC mem(dc, &client);
      LayoutAndDraw(&mem);
    }
    Invalidate();
  }
}

int CVeskMenuCtrlBar::IsFolderHit(CPoint point) const {
  for (size_t i = 0; i < m_folders.size(); ++i)
    if (m_folders[i].buttonRect.PtInRect(point)) return static_cast<int>(i);
  return -1;
}

void CVeskMenuCtrlBar::InvertStrip(const CRect& strip) {
  CFrameWnd* frame = GetParentFrame();
  if (!frame) return;
  CRect r = strip;
  ClientToScreen(&r);
  frame->ScreenToClient(&r);
  CWindowDC dc(frame);
  dc.PatBlt(r.left, r.top, r.Width(), r.Height(), DSTINVERT);
}

void CVeskMenuCtrlBar::OnSize(UINT nType, int cx, int cy) {
  CControlBar::OnSize(nType, cx, cy);
  m_rectStrip = CRect(cx - kFolderStripWidth, 0, cx, cy);
}

void CVeskMenuCtrlBar::OnLButtonDown(UINT nFlags, CPoint point) {
  if (m_nWidth < 5 || m_rectStrip.PtInRect(point)) {
    m_bTracking = TRUE;
    m_nDragOffset = m_nWidth - point.x;
    ::SetCursor(m_hSplitCursor);
    SetCapture();
    SetFocus();
    InvertStrip(m_rectStrip);
    return;
  }
  const int hit = IsFolderHit(point);
  if (hit >= 0) SetCurFolder(hit);
  Default();
}

void CVeskMenuCtrlBar::OnMouseMove(UINT nFlags, CPoint point) {
  if (m_bTracking) {
    CRect strip(point.x + m_nDragOffset - kFolderStripWidth, m_rectStrip.top, point.x + m_nDragOffset,
                m_rectStrip.bottom);
    if (strip != m_rectStrip) {
      InvertStrip(m_rectStrip);
      m_rectStrip = strip;
      InvertStrip(m_rectStrip);
    }
  }
  CControlBar::OnMouseMove(nFlags, point);
}

void CVeskMenuCtrlBar::OnLButtonUp(UINT nFlags, CPoint point) {
  if (m_bTracking) {
    ReleaseCapture();
    InvertStrip(m_rectStrip);
    m_nWidth = std::max(point.x + m_nDragOffset, kFolderStripWidth);
    m_bTracking = FALSE;
    if (CFrameWnd* frame = GetParentFrame()) frame->RecalcLayout();
  }
  CControlBar::OnLButtonUp(nFlags, point);
}

BOOL CVeskMenuCtrlBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (nHitTest == HTCLIENT) {
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    if (m_bTracking || m_rectStrip.PtInRect(point)) {
      ::SetCursor(m_hSplitCursor);
      return TRUE;
    }
    if (IsFolderHit(point) >= 0) {
      ::SetCursor(m_hHandCursor);
      return TRUE;
    }
  }
  return CControlBar::OnSetCursor(pWnd, nHitTest, message);
}

void CVeskMenuCtrlBar::OnCloseButtonClick() {
  if (m_hNotifyWnd && ::IsWindow(m_hNotifyWnd)) ::SendMessage(m_hNotifyWnd, WM_VESK_MENU_BAR_CLOSE, 0, 0);
}

void CVeskMenuCtrlBar::OnDestroy() {
  CControlBar::OnDestroy();
  m_folders.clear();
}
