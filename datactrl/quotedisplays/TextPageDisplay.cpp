#include "TextPageDisplay.h"

#include "CQuoteDisplayShell.h"
#include "CVeskFontHolder.h"
#include "CVeskUIObjectSingletonPool.h"
#include "VeskDrawing.h"
#include "VeskReportMessages.h"
#include "VeskTickListCore.h"
#include "platform/CommCtrl.h"
#include "platform/PaintDC.h"

IMPLEMENT_DYNAMIC(TextPageDisplay, CKorvixControlWnd)

BEGIN_MESSAGE_MAP(TextPageDisplay, CKorvixControlWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_KORVIX_COLOR_CHANGED, OnKorvixColorChanged)
END_MESSAGE_MAP()

namespace {
constexpr UINT kPageId = static_cast<UINT>(-1);
}

TextPageDisplay::TextPageDisplay(const char* windowName) : m_windowName(windowName) {
  AfxInitRichEdit();
  CQuoteDisplayShell::DisplayWindowClass(CS_DBLCLKS);
}

BOOL TextPageDisplay::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(CQuoteDisplayShell::DisplayWindowClass(CS_DBLCLKS), m_windowName, style, rect, parent, id);
}

int TextPageDisplay::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  m_page.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY, CRect(0, 0, 0, 0), this, kPageId);
  m_page.SetTextColor(VeskTickList::PaletteColor(180));
  m_page.SetBkColor(VeskTickList::PaletteColor(177));
  if (CVeskFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder())
    if (CFont* font = fonts->GetFont())
      m_page.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->GetSafeHandle()), TRUE);
  m_page.DisableSelectFocus();
  m_skin.Skin(m_page);
  return 0;
}

void TextPageDisplay::OnSize(UINT type, int cx, int cy) {
  CKorvixControlWnd::OnSize(type, cx, cy);
  if (cx == 0 && cy == 0) return;
  CRect client;
  GetClientRect(&client);
  client.left += 3;
  // Skinned, the page sits in a scroll frame inside a holder: the frame is what moves.
  CWnd* holder = m_page.GetParent();
  CWnd* frame = holder ? holder->GetParent() : nullptr;
  if (frame && frame != this) frame->MoveWindow(&client, TRUE);
  else if (m_page.GetSafeHwnd()) m_page.MoveWindow(&client, TRUE);
}

void TextPageDisplay::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, VeskTickList::PaletteColor(177));
  PaintAllObject(dc, client);
}

void TextPageDisplay::PaintAllObject(CDC& dc, const CRect& area) {
  VeskUtility::DrawColorEdge(&dc, CRect(area.left + 1, area.top + 1, area.right - 1, area.bottom - 1), m_crFrame, 1,
                             VeskUtility::EDGE_LEFT_RIGHT);
  if (!m_page.GetSafeHwnd()) return;
  CRect format(area.left + 4, area.top + 6, area.right - 28, area.bottom - 1);
  m_page.ShowScrollBar(SB_VERT, FALSE);
  m_page.SendMessage(EM_SETRECT, 0, reinterpret_cast<LPARAM>(&format));
  m_page.ShowScrollBar(SB_VERT, TRUE);
}

BOOL TextPageDisplay::OnEraseBkgnd(CDC*) { return TRUE; }

void TextPageDisplay::PaserUserKey(UINT key) {
  if (!m_page.GetSafeHwnd()) return;
  if (key == 5) m_page.PostMessage(WM_VSCROLL, SB_PAGEUP, 0);
  else if (key == 6) m_page.PostMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
}

void TextPageDisplay::ShowFromTop() {
  if (m_page.GetSafeHwnd()) m_page.SendMessage(WM_VSCROLL, SB_TOP, 0);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

LRESULT TextPageDisplay::OnKorvixColorChanged(WPARAM, LPARAM) {
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  return 0;
}
