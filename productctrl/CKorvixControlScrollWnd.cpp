#include "CKorvixControlScrollWnd.h"

#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "platform/PaintDC.h"

IMPLEMENT_DYNCREATE(CKorvixControlScrollWnd, CWnd)

BEGIN_MESSAGE_MAP(CKorvixControlScrollWnd, CWnd)
  ON_WM_SIZE()
  ON_WM_VSCROLL()
  ON_WM_HSCROLL()
  ON_WM_PAINT()
  ON_WM_TIMER()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_KORVIX_DESTMOVE, OnDestMove)
END_MESSAGE_MAP()

namespace {

CKorvixControlScrollWnd* FrameOfSkinned(HWND hwnd) {
  return reinterpret_cast<CKorvixControlScrollWnd*>(::GetWindowLongPtr(hwnd, GWLP_USERDATA));
}

}  // namespace

CKorvixControlScrollWnd* SkinWndScroll(CWnd* pWnd, HBITMAP hBmpScroll) {
  auto* frame = new CKorvixControlScrollWnd;
  frame->SkinWindow(pWnd, hBmpScroll);
  return frame;
}

BOOL UnskinWndScroll(CWnd* pWnd) {
  if (!pWnd) return TRUE;
  const HWND target = pWnd->GetSafeHwnd();
  CKorvixControlScrollWnd* frame = FrameOfSkinned(target);
  if (!frame) return TRUE;
  ::SetWindowLongPtr(target, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(frame->m_pfnOldProc));
  ::SetWindowLongPtr(target, GWLP_USERDATA, 0);
  frame->m_hTarget = nullptr;
  if (frame->m_bWindowGoing) return TRUE;  // the frame ends with its own window
  CRect rect;
  frame->GetWindowRect(&rect);
  CWnd* outer = frame->GetParent();
  if (outer) outer->ScreenToClient(&rect);
  ::SetParent(target, outer ? outer->GetSafeHwnd() : nullptr);
  ::MoveWindow(target, rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
  frame->m_bUnskinning = TRUE;
  frame->DestroyWindow();
  delete frame;
  return TRUE;
}

BOOL CKorvixControlScrollWnd::SkinWindow(CWnd* pWnd, HBITMAP hBmp) {
  m_hBmpScroll = hBmp;
  m_nScrollWidth = ::GetSystemMetrics(SM_CXVSCROLL);
  const HWND target = pWnd->GetSafeHwnd();
  m_hTarget = target;
  CRect rect;
  ::GetWindowRect(target, &rect);
  CWnd* parent = pWnd->GetParent();
  if (parent) parent->ScreenToClient(&rect);
  CSize kept = rect.Size();
  const UINT id = static_cast<UINT>(::GetDlgCtrlID(target));
  const DWORD style = static_cast<DWORD>(::GetWindowLong(target, GWL_STYLE));
  const DWORD exStyle = static_cast<DWORD>(::GetWindowLong(target, GWL_EXSTYLE));
  DWORD frameStyle = WS_CHILD | 0x0100 | (style & WS_VISIBLE);
  DWORD frameExStyle = (exStyle & WS_EX_TOOLWINDOW) ? (WS_EX_TOOLWINDOW | WS_EX_TOPMOST) : 0;
  if (style & WS_BORDER) {
    ::SetWindowLong(target, GWL_STYLE, static_cast<LONG>(style & ~static_cast<DWORD>(WS_BORDER)));
    frameStyle |= WS_BORDER;
    kept.cx -= 2 * ::GetSystemMetrics(SM_CXBORDER);
    kept.cy -= 2 * ::GetSystemMetrics(SM_CXBORDER);
  }
  if (exStyle & WS_EX_CLIENTEDGE) {
    ::SetWindowLong(target, GWL_EXSTYLE, static_cast<LONG>(exStyle & ~static_cast<DWORD>(WS_EX_CLIENTEDGE)));
    frameExStyle |= WS_EX_CLIENTEDGE;
    kept.cx -= 2 * ::GetSystemMetrics(SM_CXEDGE);
    kept.cy -= 2 * ::GetSystemMetrics(SM_CXEDGE);
  }
  CreateEx(frameExStyle, AfxRegisterWndClass(0), "KorvixControlScrollBarFrame", frameStyle, rect, parent, id);
  m_wndLimit.Create(AfxRegisterWndClass(0), "LIMIT", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kLimitId);
  m_sbHorz.Create(WS_CHILD, CRect(0, 0, 0, 0), this, kHorzBarId);
  m_sbVert.Create(WS_CHILD | SBS_VERT, CRect(0, 0, 0, 0), this, kVertBarId);
  m_sbHorz.SetBitmap(hBmp);
  m_sbVert.SetBitmap(hBmp);
  SendMessage(WM_SIZE, 0, 0);
  ::SetParent(target, m_wndLimit.GetSafeHwnd());
  ::SetWindowLongPtr(target, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  m_pfnOldProc = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtr(target, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CKorvixControlScrollWnd::SkinnedTargetProc)));
  ::SetWindowPos(target, nullptr, 0, 0, kept.cx, kept.cy, SWP_NOZORDER | SWP_FRAMECHANGED);
  SetTimer(kSyncTimer, 500);
  return TRUE;
}

LRESULT CKorvixControlScrollWnd::SkinnedTargetProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CKorvixControlScrollWnd* frame = FrameOfSkinned(hwnd);
  if (!frame) return ::DefWindowProc(hwnd, message, wParam, lParam);
  const WNDPROC own = frame->m_pfnOldProc;
  if (message == WM_DESTROY) {
    UnskinWndScroll(CWnd::FromHandle(hwnd));
    return ::CallWindowProc(own, hwnd, message, wParam, lParam);
  }
  RECT windowRect{};
  NCCALCSIZE_PARAMS* params = nullptr;
  if (message == WM_NCCALCSIZE && wParam) {
    params = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam);
    windowRect = params->rgrc[0];
  }
  const LRESULT result = ::CallWindowProc(own, hwnd, message, wParam, lParam);
  if (frame->m_bBusy || FrameOfSkinned(hwnd) != frame) return result;
  if (message == WM_ERASEBKGND) {
    const DWORD style = static_cast<DWORD>(::GetWindowLong(hwnd, GWL_STYLE));
    if (style & WS_VSCROLL) frame->SyncBar(frame->m_sbVert, SB_VERT, true);
    if (style & WS_HSCROLL) frame->SyncBar(frame->m_sbHorz, SB_HORZ, true);
  } else if (params) {
    frame->AfterTargetNcCalcSize(params, windowRect);
  }
  return result;
}

void CKorvixControlScrollWnd::SyncBar(CKorvixControlScrollBar& bar, int direction, bool enableByRange) {
  if (!m_hTarget || !::IsWindow(bar.m_hWnd)) return;
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  if (!::GetScrollInfo(m_hTarget, direction, &info)) return;
  const SCROLLINFO& have = bar.GetState();
  if (have.nMin == info.nMin && have.nMax == info.nMax && have.nPage == info.nPage && have.nPos == info.nPos) return;
  info.fMask = SIF_ALL;
  bar.SetScrollInfo(&info, TRUE);
  if (enableByRange) bar.EnableWindow(info.nMax >= static_cast<int>(info.nPage));
}

void CKorvixControlScrollWnd::AfterTargetNcCalcSize(NCCALCSIZE_PARAMS* params, const RECT& windowRect) {
  const DWORD style = static_cast<DWORD>(::GetWindowLong(m_hTarget, GWL_STYLE));
  const DWORD exStyle = static_cast<DWORD>(::GetWindowLong(m_hTarget, GWL_EXSTYLE));
  const bool vertical = (style & WS_VSCROLL) != 0, horizontal = (style & WS_HSCROLL) != 0;
  const bool left = (exStyle & WS_EX_LEFTSCROLLBAR) != 0;
  RECT& client = params->rgrc[0];
  const int grow = ::GetSystemMetrics(SM_CXVSCROLL) - m_nScrollWidth;
  if (vertical) (left ? client.left -= grow : client.right += grow);
  if (horizontal) client.bottom += grow;
  // In the target's window coordinates, which are the frame's client coordinates.
  const CRect inWindow(client.left - windowRect.left, client.top - windowRect.top, client.right - windowRect.left,
                       client.bottom - windowRect.top);
  if (vertical) {
    const int x = left ? inWindow.left - m_nScrollWidth : inWindow.right;
    m_sbVert.MoveWindow(x, inWindow.top, m_nScrollWidth, inWindow.Height(), TRUE);
    m_sbVert.ShowWindow(SW_SHOW);
  } else {
    m_sbVert.ShowWindow(SW_HIDE);
  }
  if (horizontal) {
    m_sbHorz.MoveWindow(inWindow.left, inWindow.bottom, inWindow.Width(), m_nScrollWidth, TRUE);
    m_sbHorz.ShowWindow(SW_SHOW);
  } else {
    m_sbHorz.ShowWindow(SW_HIDE);
  }
  m_nCornerMode = (vertical && horizontal) ? (left ? 1 : 2) : 0;
  m_bTargetHasVScroll = vertical;
  PostMessage(WM_KORVIX_DESTMOVE, style & WS_VSCROLL, exStyle & WS_EX_LEFTSCROLLBAR);
}

LRESULT CKorvixControlScrollWnd::OnDestMove(WPARAM wParam, LPARAM) {
  m_bTargetHasVScroll = wParam != 0;
  // A window recomputes its frame on every change of its scroll state, also when its bars stay
  // as they were (a list that keeps its horizontal bar off shows it and takes it off again with
  // each layout). Only a layout that would change "LIMIT" restarts the wait: restarting it for
  // the same one put it off for as long as the window kept changing, and left "LIMIT" empty.
  const CRect due = LimitRect();
  CRect now;
  m_wndLimit.GetWindowRect(&now);
  ScreenToClient(&now);
  if (m_bLayoutDue ? due == m_rcLimitDue : due == now) return 0;
  m_rcLimitDue = due;
  m_bLayoutDue = TRUE;
  KillTimer(kLayoutTimer);
  SetTimer(kLayoutTimer, 10);
  return 0;
}

CRect CKorvixControlScrollWnd::LimitRect() {
  CRect client;
  GetClientRect(&client);
  // Only a window with a vertical bar gives up the strip on the right: without one its own
  // rightmost pixels would be hidden for nothing.
  if (m_bTargetHasVScroll) client.right -= m_nScrollWidth;
  if (m_sbHorz.IsWindowVisible()) client.bottom -= m_nScrollWidth;
  return client;
}

void CKorvixControlScrollWnd::LayOutLimit() {
  m_bBusy = TRUE;
  m_bLayoutDue = FALSE;
  m_wndLimit.MoveWindow(LimitRect(), TRUE);
  if (m_hTarget) ::SetWindowPos(m_hTarget, nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
  m_bBusy = FALSE;
}

void CKorvixControlScrollWnd::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  if (cx == 0 || cy == 0 || !::IsWindow(m_wndLimit.m_hWnd) || !m_hTarget) return;
  ::ShowWindow(m_hTarget, SW_HIDE);
  CRect client;
  GetClientRect(&client);
  ::SetWindowPos(m_hTarget, nullptr, 0, 0, client.Width(), client.Height(), SWP_NOZORDER | SWP_NOREDRAW);
  m_bShowDue = TRUE;
  SetTimer(kShowTargetTimer, 10);
}

void CKorvixControlScrollWnd::ForwardScroll(UINT message, UINT code, UINT pos, CScrollBar* bar) {
  if (!m_hTarget) return;
  m_bBusy = TRUE;
  ::SendMessage(m_hTarget, message, MAKEWPARAM(code, pos), 0);
  m_bBusy = FALSE;
  if (code == SB_THUMBTRACK) return;
  auto* skin = message == WM_VSCROLL ? &m_sbVert : &m_sbHorz;
  if (bar && bar->GetSafeHwnd() != skin->GetSafeHwnd()) return;
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  if (::GetScrollInfo(m_hTarget, message == WM_VSCROLL ? SB_VERT : SB_HORZ, &info)) {
    info.fMask = SIF_ALL;
    skin->SetScrollInfo(&info, TRUE);
  }
}

void CKorvixControlScrollWnd::OnVScroll(UINT code, UINT pos, CScrollBar* bar) { ForwardScroll(WM_VSCROLL, code, pos, bar); }

void CKorvixControlScrollWnd::OnHScroll(UINT code, UINT pos, CScrollBar* bar) { ForwardScroll(WM_HSCROLL, code, pos, bar); }

void CKorvixControlScrollWnd::OnTimer(UINT_PTR id) {
  switch (id) {
    case kSyncTimer:
      if (!m_hTarget || !::IsWindow(m_hTarget)) return;
      if (m_sbVert.IsWindowVisible() && !m_sbVert.IsDragging()) SyncBar(m_sbVert, SB_VERT, false);
      if (m_sbHorz.IsWindowVisible() && !m_sbHorz.IsDragging()) SyncBar(m_sbHorz, SB_HORZ, false);
      break;
    case kShowTargetTimer:
      m_bShowDue = FALSE;
      if (m_hTarget && !::IsWindowVisible(m_hTarget)) {
        KillTimer(kShowTargetTimer);
        ::ShowWindow(m_hTarget, SW_SHOW);
      }
      break;
    case kLayoutTimer:
      KillTimer(kLayoutTimer);
      LayOutLimit();
      break;
    default:
      break;
  }
}

void CKorvixControlScrollWnd::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  dc.FillSolidRect(client, palette ? palette->GetColor(177) : RGB(0, 0, 0));
  if ((m_nCornerMode != 1 && m_nCornerMode != 2) || !m_hBmpScroll) return;
  const int cell = m_sbVert.GetCellSize();
  if (cell <= 0) return;
  // The corner cell of the skin (column 8; row 1 for a corner at the bottom left, row 0 at the
  // bottom right), fitted to the strip width.
  const int sw = m_nScrollWidth;
  const int x = m_nCornerMode == 1 ? 0 : client.right - sw;
  CDC skin;
  skin.CreateCompatibleDC(&dc);
  HGDIOBJ old = ::SelectObject(skin.GetSafeHdc(), m_hBmpScroll);
  dc.StretchBlt(x, client.bottom - sw, sw, sw, &skin, 8 * cell, m_nCornerMode == 1 ? cell : 0, cell, cell, SRCCOPY);
  ::SelectObject(skin.GetSafeHdc(), old);
}

void CKorvixControlScrollWnd::OnDestroy() {
  m_bWindowGoing = TRUE;
  KillTimer(kSyncTimer);
  KillTimer(kShowTargetTimer);
  KillTimer(kLayoutTimer);
  CWnd::OnDestroy();
}

void CKorvixControlScrollWnd::PostNcDestroy() {
  if (!m_bUnskinning) delete this;
}
