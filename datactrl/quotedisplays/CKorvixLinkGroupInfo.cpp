#include "CKorvixLinkGroupInfo.h"

#include "CCommodityLinkGroup.h"
#include "CKorvixFontHolder.h"
#include "CQuoteDisplayShell.h"
#include "CVeskCommodity.h"
#include "CVeskUIObjectSingletonPool.h"
#include "KorvixCtrlMessages.h"
#include "VeskDataInterface.h"
#include "VeskTickListCore.h"
#include "platform/CommCtrl.h"
#include "platform/PaintDC.h"

IMPLEMENT_DYNCREATE(CKorvixLinkGroupInfo, CKorvixControlWnd)

BEGIN_MESSAGE_MAP(CKorvixLinkGroupInfo, CKorvixControlWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_KORVIX_LINKGROUP_CLICK, OnGroupClick)
END_MESSAGE_MAP()

namespace {
const char* const kLinkGroupCaptions[CKorvixLinkGroupInfo::kListCount] = {"所屬集團", "相關概念", "相關成分", "所屬產業"};
constexpr int kFirstLinkListId = -100;

CKorvixFontHolder* LinkGroupFonts() { return CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder(); }

}  // namespace

CKorvixLinkGroupInfo::CKorvixLinkGroupInfo() { CQuoteDisplayShell::DisplayWindowClass(0); }

CKorvixLinkGroupInfo::~CKorvixLinkGroupInfo() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CKorvixLinkGroupInfo::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(CQuoteDisplayShell::DisplayWindowClass(0), "CKorvixLinkGroupInfo", style, rect, parent, id);
}

int CKorvixLinkGroupInfo::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  CFont* font = LinkGroupFonts() ? LinkGroupFonts()->GetFont() : nullptr;
  for (int i = 0; i < kListCount; ++i) {
    CKorvixLinkGroupInfoListctrl& list = m_lists[i];
    list.Create(CRect(0, 0, 500, 500), this, static_cast<UINT>(kFirstLinkListId - i));
    if (font) list.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->GetSafeHandle()), TRUE);
    list.SetCursorColor(VeskTickList::PaletteColor(304));
    list.SendMessage(LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(VeskTickList::PaletteColor(306)));
    list.SetHeaderTextColor(VeskTickList::PaletteColor(326));
    list.SetHeaderBkColor(RGB(30, 30, 30));
    list.SetHeaderGridLineColor(RGB(20, 20, 20));
    list.InsertColumn(0, kLinkGroupCaptions[i], LVCFMT_CENTER, 120);
    list.ShowGridLine(FALSE);
    m_skins.Skin(list);
  }
  return 0;
}

CRect CKorvixLinkGroupInfo::GetCtrlPos(int place, CRect client) const {
  const long unit = LinkGroupFonts() ? LinkGroupFonts()->GetUnitHeight() : 0;
  const int h = static_cast<int>(unit * 2.5);
  const int l = client.left, t = client.top, r = client.right, b = client.bottom;
  const int m = l + (r - l - 2) / 2;
  switch (place) {
    case 0: return CRect(l, t, m, t + h);
    case 1: return CRect(l, t + h, m, b);
    case 2: return CRect(m, t + h, r, b);
    case 3: return CRect(m, t, r, t + h);
    case 5: return CRect(m, t, m, b);
    case 6: return CRect(l, t + h, r, t + h);
    default: return CRect();
  }
}

void CKorvixLinkGroupInfo::OnSize(UINT type, int cx, int cy) {
  CKorvixControlWnd::OnSize(type, cx, cy);
  CRect client;
  GetClientRect(&client);
  for (int i = 0; i < kListCount; ++i) {
    CKorvixLinkGroupInfoListctrl& list = m_lists[i];
    if (!list.GetSafeHwnd()) continue;
    const CRect place = GetCtrlPos(i, client);
    CRect inner = place;
    inner.left += 1;
    inner.top += 1;
    CWnd* holder = list.GetParent();
    CWnd* frame = holder ? holder->GetParent() : nullptr;
    if (frame && frame != this) frame->MoveWindow(&inner, TRUE);
    else list.MoveWindow(&inner, TRUE);
    LockWindowUpdate();
    list.SendMessage(LVM_SETCOLUMNWIDTH, 0, MAKELPARAM((place.right - place.left - 11) & 0xFFFF, 0));
    UnlockWindowUpdate();
    list.EnableScrollBar(SB_VERT, ESB_ENABLE_BOTH);
  }
}

void CKorvixLinkGroupInfo::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, VeskTickList::PaletteColor(336));
}

BOOL CKorvixLinkGroupInfo::OnEraseBkgnd(CDC*) { return TRUE; }

void CKorvixLinkGroupInfo::OnDestroy() {
  m_skins.DeleteAll();
  CKorvixControlWnd::OnDestroy();
}

BOOL CKorvixLinkGroupInfo::PreTranslateMessage(MSG* message) {
  if (message && message->message == WM_MOUSEWHEEL) {
    for (CKorvixLinkGroupInfoListctrl& list : m_lists)
      if (list.GetSafeHwnd() && message->hwnd == list.GetSafeHwnd()) {
        list.SendMessage(WM_MOUSEWHEEL, message->wParam, message->lParam);
        break;
      }
    return TRUE;
  }
  return CKorvixControlWnd::PreTranslateMessage(message);
}

void CKorvixLinkGroupInfo::GetRelativeGroupAndIndex(CString value,
                                                    std::deque<OrderType::SCommodityLinkGroupData>& out) const {
  out = CommodityLinkGroups::NameRelatedGroups(value);
}

BOOL CKorvixLinkGroupInfo::SetCommodityID(UINT commodityId) {
  m_selection.Empty();
  m_groups.clear();
  for (auto& names : m_names) names.clear();
  if (CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId)) {
    const CString value =
        VeskConfig::CCommodityLinkGroup::Instance().GetString("RelatedGroup", "", commodity->GetSymbol());
    GetRelativeGroupAndIndex(value, m_groups);
    for (const auto& group : m_groups)
      if (group.nKind >= 1 && group.nKind <= kListCount) m_names[group.nKind - 1].push_back(group.strName);
  }
  for (int i = 0; i < kListCount; ++i) {
    m_lists[i].SetShowStringList(m_names[i]);
    if (m_lists[i].GetSafeHwnd())
      m_lists[i].SetItemCountEx(static_cast<int>(m_names[i].size()), LVSICF_NOINVALIDATEALL);
  }
  return TRUE;
}

int CKorvixLinkGroupInfo::GetCommodityLinkGroupData(OrderType::SCommodityLinkGroupData& out) const {
  out = m_selection;
  return m_selection.nKind != 0 || m_selection.nIndex != 0;
}

LRESULT CKorvixLinkGroupInfo::OnGroupClick(WPARAM wParam, LPARAM lParam) {
  const int list = static_cast<int>(-lParam) - 100;
  if (list < 0 || list >= kListCount) return 0;
  CString name;
  if (!m_lists[list].GetChoiceString(static_cast<int>(wParam), name)) return 1;
  for (const auto& group : m_groups)
    if (group.strName == name) {
      m_selection = group;
      if (CWnd* parent = GetParent()) parent->SendMessage(WM_KORVIX_LINKGROUP_CLICK, static_cast<WPARAM>(list), static_cast<LPARAM>(wParam));
      break;
    }
  return 1;
}
