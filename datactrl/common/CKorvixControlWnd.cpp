#include "CKorvixControlWnd.h"

#include "platform/Cursor.h"

IMPLEMENT_DYNCREATE(CKorvixControlWnd, CWnd)

BEGIN_MESSAGE_MAP(CKorvixControlWnd, CWnd)
  ON_WM_DESTROY()
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

BOOL CKorvixControlWnd::SetCommodityID(UINT commodityId) {
  m_uCommodityID = commodityId;
  return TRUE;
}

void CKorvixControlWnd::PaserUserKey(UINT) {}

BOOL CKorvixControlWnd::PaserEscKey() { return FALSE; }

BOOL CKorvixControlWnd::RegisterCommodityID() { return TRUE; }

BOOL CKorvixControlWnd::UnregisterCommodityID() { return TRUE; }

BOOL CKorvixControlWnd::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  static const CString controlClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
  return CWnd::Create(controlClass, "", style, rect, parent, id);
}

void CKorvixControlWnd::OnDestroy() {
  // A display's registrations end with its window, also when the window goes with its parent.
  UnregisterCommodityID();
  CWnd::OnDestroy();
}

void CKorvixControlWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { CWnd::OnKeyDown(nChar, nRepCnt, nFlags); }
