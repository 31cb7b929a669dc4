#include "HeadedGridDisplay.h"

#include "CKorvixFontHolder.h"
#include "CQuoteDisplayShell.h"
#include "CVeskMemDC.h"
#include "CVeskUIObjectSingletonPool.h"
#include "platform/PaintDC.h"

IMPLEMENT_DYNAMIC(HeadedGridDisplay, CKorvixControlWnd)

BEGIN_MESSAGE_MAP(HeadedGridDisplay, CKorvixControlWnd)
  ON_MESSAGE(WM_SETFONT, OnSetFontMessage)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

HeadedGridDisplay::HeadedGridDisplay(const char* windowName) : m_windowName(windowName) {
  CQuoteDisplayShell::DisplayWindowClass(0);
}

BOOL HeadedGridDisplay::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(CQuoteDisplayShell::DisplayWindowClass(0), m_windowName, style, rect, parent, id);
}

void HeadedGridDisplay::UseProductFont() {
  if (CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder()) {
    m_heading.SetFont(fonts->GetFont());
    m_grid.SetFont(fonts->GetFont());
  }
}

CString HeadedGridDisplay::GetCellText(int row, int column) const {
  CString text;
  m_grid.GetString(row, column, text);
  return text;
}

LRESULT HeadedGridDisplay::OnSetFontMessage(WPARAM wParam, LPARAM) {
  const HFONT font = reinterpret_cast<HFONT>(wParam);
  CFont* f = CFont::FromHandle(font);
  m_heading.SetFont(f);
  m_grid.SetFont(f);
  return Default();
}

BOOL HeadedGridDisplay::OnEraseBkgnd(CDC*) { return TRUE; }

void HeadedGridDisplay::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CVeskMemDC dc(paint, &client);
  m_heading.DrawDC(&dc, &m_headingRect);
  m_grid.DrawDC(&dc, &m_gridRect);
  PaintOver(dc);
}
