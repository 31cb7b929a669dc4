#include "CQuoteDisplayShell.h"

#include <map>

#include "CVeskMemDC.h"
#include "OffScreenPaint.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "platform/Cursor.h"
#include "platform/PaintDC.h"

IMPLEMENT_DYNAMIC(CQuoteDisplayShell, CKorvixControlWnd)

BEGIN_MESSAGE_MAP(CQuoteDisplayShell, CKorvixControlWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)
END_MESSAGE_MAP()

CQuoteDisplayShell::CQuoteDisplayShell(UINT classStyle, const char* windowName)
    : m_classStyle(classStyle), m_windowName(windowName) {
  DisplayWindowClass(classStyle);
}

const CString& CQuoteDisplayShell::DisplayWindowClass(UINT classStyle) {
  static std::map<UINT, CString> classes;
  auto it = classes.find(classStyle);
  if (it == classes.end())
    it = classes.emplace(classStyle, AfxRegisterWndClass(classStyle, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr))
             .first;
  return it->second;
}

BOOL CQuoteDisplayShell::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(DisplayWindowClass(m_classStyle), m_windowName ? m_windowName : "", style, rect, parent, id);
}

BOOL CQuoteDisplayShell::RegisterCommodityID() {
  if (m_uCommodityID == kNoCommodity) return FALSE;
  for (VeskDataGroup::EDataGroupType group : m_groups) VeskDataLib::RegisterTrigger(GetSafeHwnd(), m_uCommodityID, group);
  m_bSubscribed = TRUE;
  OnSubscribed();
  return TRUE;
}

BOOL CQuoteDisplayShell::UnregisterCommodityID() {
  m_bSubscribed = FALSE;
  if (m_uCommodityID == kNoCommodity) return FALSE;
  for (auto it = m_groups.rbegin(); it != m_groups.rend(); ++it)
    VeskDataLib::UnregisterTrigger(GetSafeHwnd(), m_uCommodityID, *it);
  return TRUE;
}

void CQuoteDisplayShell::ReadRecord(UINT commodityId, VeskDataGroup::EDataGroupType group,
                                    const std::function<void(const VeskDataGroup::CBaseData*)>& read) {
  VeskDataGroup::CBaseData* data = VeskDataLib::GetCommodityGroupData_(commodityId, group);
  VeskDataGroup::CBaseDataLock guard(data);
  read(data);
}

void CQuoteDisplayShell::RedrawNow() {
  if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CQuoteDisplayShell::OnDataGroup(UINT, int, DWORD) {}

void CQuoteDisplayShell::OnSubscribed() {}

void CQuoteDisplayShell::PaintDisplay(CDC&, const CRect&) {}

void CQuoteDisplayShell::OnPaint() {
  PaintOffScreen(*this, [&](CVeskMemDC& dc, const CRect& client) {
    PaintDisplay(dc, client);
  });
}

BOOL CQuoteDisplayShell::OnEraseBkgnd(CDC*) { return TRUE; }

LRESULT CQuoteDisplayShell::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  const UINT commodityId = static_cast<UINT>(wParam);
  if (!AcceptsTrigger(commodityId)) return 0;
  OnDataGroup(commodityId, DataTriggerGroup(lParam), DataTriggerMask(lParam));
  return 0;
}

namespace QuoteDisplays {
BOOL CreateFrameworkWindow(CWnd& wnd, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return wnd.CWnd::Create(nullptr, wnd.GetRuntimeClass()->m_lpszClassName, style, rect, parent, id, nullptr);
}
}  // namespace QuoteDisplays
