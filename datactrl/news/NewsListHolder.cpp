#include "NewsListHolder.h"

#include "CKorvixDrawButton.h"
#include "CVeskListCtrl.h"
#include "NewsListLook.h"
#include "VeskEditControls.h"
#include "VeskSmallControls.h"

IMPLEMENT_DYNAMIC(NewsListHolder, NewsWindowBase)

BEGIN_MESSAGE_MAP(NewsListHolder, NewsWindowBase)
  ON_WM_VSCROLL()
  ON_MESSAGE(WM_SETFONT, OnSetFontMessage)
END_MESSAGE_MAP()

NewsListHolder::~NewsListHolder() {
  delete m_pSearch;
  delete m_pLabel;
  delete m_pSwitch;
}

void NewsListHolder::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
  NewsWindowBase::OnVScroll(code, position, bar);
  NewsListLook::ScrollList(m_heldList, code, position, m_dwLastThumbTick, m_bThumbHandled);
}

BOOL NewsListHolder::PreTranslateMessage(MSG* msg) {
  if (NewsListLook::RelaySearchChar(m_pSearch, msg)) return TRUE;
  return NewsWindowBase::PreTranslateMessage(msg);
}

LRESULT NewsListHolder::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (NewsListLook::RelayKeyDown(m_heldList, message, wParam, lParam, result)) return result;
  return NewsWindowBase::WindowProc(message, wParam, lParam);
}

LRESULT NewsListHolder::OnSetFontMessage(WPARAM wParam, LPARAM lParam) {
  return m_heldList.SendMessage(WM_SETFONT, wParam, lParam);
}

CWnd* NewsListHolder::ListFrame() { return ScrollFrameOf(&m_heldList); }
