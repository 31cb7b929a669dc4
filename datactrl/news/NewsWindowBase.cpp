#include "NewsWindowBase.h"

#include <string>

#include "CKorvixControlScrollWnd.h"
#include "CLineFont.h"
#include "KorvixCtrlMessages.h"
#include "platform/Cursor.h"
#include "platform/FileSystem.h"
#include "platform/Image.h"

IMPLEMENT_DYNAMIC(NewsWindowBase, CKorvixControlWnd)

BEGIN_MESSAGE_MAP(NewsWindowBase, CKorvixControlWnd)
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_KORVIX_BTN_REDRAW, OnButtonRedraw)
END_MESSAGE_MAP()

NewsWindowBase::~NewsWindowBase() {
  delete m_pLineFont;
  if (m_hSkin) ::DeleteObject(m_hSkin);
}

BOOL NewsWindowBase::OnEraseBkgnd(CDC*) { return TRUE; }

LRESULT NewsWindowBase::OnButtonRedraw(WPARAM, LPARAM lParam) {
  if (lParam) InvalidateRect(reinterpret_cast<const RECT*>(lParam), TRUE);
  return 0;
}

void NewsWindowBase::NotifyParent(UINT message, WPARAM wParam, LPARAM lParam) {
  if (CWnd* parent = GetParent()) parent->SendMessage(message, wParam, lParam);
}

BOOL NewsWindowBase::CreateNewsWindow(const char* windowName, DWORD style, const RECT& rect, CWnd* parent,
                                      UINT id) {
  static const CString newsClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
  return CWnd::Create(newsClass, windowName, style, rect, parent, id);
}

void NewsWindowBase::SkinScrollBars(CWnd* scrolled) {
  const std::string skin = Platform::ResourcesDir() + "/KorvixDataCtrl/Bitmap8001.png";
  m_hSkin = Platform::LoadBitmapFile(skin.c_str());
  SkinWndScroll(scrolled, m_hSkin);
}

CWnd* NewsWindowBase::ScrollFrameOf(CWnd* scrolled) {
  CWnd* holder = scrolled->GetParent();
  CWnd* frame = holder ? holder->GetParent() : nullptr;
  return frame && frame->IsKindOf(RUNTIME_CLASS(CKorvixControlScrollWnd)) ? frame : scrolled;
}

void NewsWindowBase::ReleaseScrollSkin() {
  if (m_hSkin) {
    ::DeleteObject(m_hSkin);
    m_hSkin = nullptr;
  }
}
