#include "CKorvixREGCompDisplay.h"

#include <algorithm>

#include "CKorvixFontHolder.h"
#include "CQuoteDisplayShell.h"
#include "CResizableFormView.h"
#include "CUserSetting.h"
#include "CVeskFontHolder.h"
#include "CVeskUIObjectSingletonPool.h"
#include "REGBrokerRecord.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskReportMessages.h"
#include "VeskTickListCore.h"
#include "platform/Clock.h"
#include "platform/CommCtrl.h"

IMPLEMENT_DYNAMIC(CKorvixREGCompReport, CVeskListCtrl)
IMPLEMENT_DYNCREATE(CKorvixREGCompDisplay, CKorvixControlWnd)

BEGIN_MESSAGE_MAP(CKorvixREGCompReport, CVeskListCtrl)
  ON_NOTIFY_REFLECT(LVN_GETDISPINFO, OnGetDispInfo)
  ON_NOTIFY_EX(HDN_ITEMCHANGEDA, 0, OnHdnItemchanged)
  ON_NOTIFY_EX(HDN_ITEMCHANGEDW, 0, OnHdnItemchanged)
  ON_NOTIFY(HDN_BEGINDRAG, 0, OnHdnBegindrag)
  ON_MESSAGE(WM_KORVIX_COLOR_CHANGED, OnKorvixColorChanged)
  ON_MESSAGE(WM_KORVIX_FORMAT_CHANGED, OnKorvixFormatChanged)
  ON_WM_NCCALCSIZE()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CKorvixREGCompDisplay, CKorvixControlWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_VSCROLL()
  ON_MESSAGE(WM_VESK_SKINSCROLLBAR_REDRAW, OnScrollBarRedraw)
  ON_MESSAGE(WM_VESK_SET_FONT, OnVeskSetFont)
  ON_MESSAGE(WM_VESK_SET_UNIT, OnVeskSetUnit)
  ON_MESSAGE(WM_VESK_REG_INFO_IN, OnVeskREGInfoIn)
END_MESSAGE_MAP()

namespace {
const char* const kREGCompCaptions[CKorvixREGCompReport::kColumnCount] = {"券商名稱", "連絡人", "連絡人電話"};
constexpr int kREGCompUnits[CKorvixREGCompReport::kColumnCount] = {11, 9, 15};
constexpr UINT kREGReportId = static_cast<UINT>(-2);
constexpr UINT kREGBarId = static_cast<UINT>(-3);
constexpr int kREGBarWidth = 17;

CKorvixFontHolder* REGCompFonts() { return CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder(); }

CString REGWidthKey(int column) {
  CString key;
  key.Format("REG_FieldWidth%d", column);
  return key;
}
}  // namespace

// ---- report ----------------------------------------------------------------------------------

void CKorvixREGCompReport::Initialize() {
  std::copy(std::begin(kREGCompUnits), std::end(kREGCompUnits), m_units);
  for (int i = 0; i < kColumnCount; ++i) InsertColumn(i, kREGCompCaptions[i], LVCFMT_CENTER, m_units[i] * GetCurFontWidth());
}

void CKorvixREGCompReport::SetDefFieldWidth() {
  std::copy(std::begin(kREGCompUnits), std::end(kREGCompUnits), m_units);
  SyncFieldWidth();
}

void CKorvixREGCompReport::SyncFieldWidth() {
  if (!GetSafeHwnd()) return;
  // Setting a width reports it back in units; keep the units being applied.
  int units[kColumnCount];
  std::copy(std::begin(m_units), std::end(m_units), units);
  for (int i = 0; i < kColumnCount; ++i) SetColumnWidth(i, units[i] * GetCurFontWidth());
  std::copy(std::begin(units), std::end(units), m_units);
}

void CKorvixREGCompReport::Clear() {
  SetItemCountEx(0, LVSICF_NOINVALIDATEALL);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  UpdateScrollBarPos();
}

void CKorvixREGCompReport::UpdateScrollBarPos() {
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_VESK_SKINSCROLLBAR_REDRAW, 0, 0);
}

void CKorvixREGCompReport::DoChangeCompByBuySell(OrderType::SERGBroker& record) {
  std::deque<OrderType::SREGBrokerContact> bidMatches, askMatches;
  auto take = [&](const std::deque<OrderType::SREGBrokerItem>& side, std::deque<OrderType::SREGBrokerContact>& into) {
    for (const auto& item : side) {
      auto found = std::find_if(record.contacts.begin(), record.contacts.end(),
                                [&](const OrderType::SREGBrokerContact& c) { return c.strBroker == item.strBroker; });
      if (found == record.contacts.end()) continue;
      into.push_back(*found);
      record.contacts.erase(found);
    }
  };
  take(record.bids, bidMatches);
  take(record.asks, askMatches);
  for (auto& contact : record.contacts) contact.nValue = -1;
  while (!bidMatches.empty() || !askMatches.empty()) {
    if (!askMatches.empty()) {
      askMatches.back().nValue = 1;
      record.contacts.push_front(askMatches.back());
      askMatches.pop_back();
    }
    if (!bidMatches.empty()) {
      bidMatches.back().nValue = 0;
      record.contacts.push_front(bidMatches.back());
      bidMatches.pop_back();
    }
  }
}

void CKorvixREGCompReport::SetDisplayList(OrderType::SERGBroker record) {
  DoChangeCompByBuySell(record);
  m_contacts = record.contacts;
  if (!GetSafeHwnd()) return;
  if (GetItemCount() != static_cast<int>(m_contacts.size())) {
    SetItemCountEx(static_cast<int>(m_contacts.size()), LVSICF_NOINVALIDATEALL);
    UpdateScrollBarPos();
  }
  const int top = GetTopIndex();
  RedrawItems(top, top + GetCountPerPage() + 1);
}

void CKorvixREGCompReport::RedrawVisibleItems() {
  if (!GetSafeHwnd()) return;
  const int top = GetTopIndex();
  RedrawItems(top, top + std::min(GetCountPerPage(), GetItemCount()));
}

void CKorvixREGCompReport::OnGetDispInfo(NMHDR* notify, LRESULT* result) {
  *result = 0;
  auto* info = reinterpret_cast<NMLVDISPINFOA*>(notify);
  if (!info || !(info->item.mask & LVIF_TEXT) || !info->item.pszText || info->item.cchTextMax <= 0) return;
  const int item = info->item.iItem;
  info->item.pszText[0] = '\0';
  if (item < 0 || item >= static_cast<int>(m_contacts.size())) return;
  const auto& contact = m_contacts[static_cast<size_t>(item)];
  const CString* text = info->item.iSubItem == 0   ? &contact.strBroker
                        : info->item.iSubItem == 1 ? &contact.strContact
                        : info->item.iSubItem == 2 ? &contact.strPhone
                                                   : nullptr;
  if (!text) return;
  const size_t room = static_cast<size_t>(info->item.cchTextMax) - 1;
  const size_t length = std::min(room, static_cast<size_t>(text->GetLength()));
  std::copy_n(text->GetString(), length, info->item.pszText);
  info->item.pszText[length] = '\0';
}

void CKorvixREGCompReport::OnVDrawCell(CDC* dc, RECT* cellRect, UINT, UINT item, UINT subItem, LPARAM&) {
  CRect fill(*cellRect);
  fill.left += 1;
  fill.top += 1;
  dc->FillSolidRect(&fill, VeskTickList::LayoutColor(4));
  COLORREF colour = VeskTickList::PaletteColor(298);
  const bool inList = item < m_contacts.size();
  if (inList && m_contacts[item].nValue == 0) colour = RGB(255, 77, 166);
  if (inList && m_contacts[item].nValue == 1) colour = RGB(165, 255, 74);
  CRect text(*cellRect);
  if (subItem != 0) {
    const CVeskFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder();
    text.left += fonts ? static_cast<int>(fonts->GetUnitWidth()) / 2 : 0;
    text.right -= 1;
  }
  if (!inList || subItem >= kColumnCount) return;
  const auto& contact = m_contacts[item];
  const CString& value = subItem == 0 ? contact.strBroker : subItem == 1 ? contact.strContact : contact.strPhone;
  const COLORREF old = dc->SetTextColor(colour);
  dc->SetBkMode(TRANSPARENT);
  dc->DrawText(value, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  dc->SetTextColor(old);
}

BOOL CKorvixREGCompReport::OnHdnItemchanged(UINT, NMHDR* notify, LRESULT* result) {
  *result = 0;
  const auto* header = reinterpret_cast<const NMHEADER*>(notify);
  if (!header || !header->pitem || !(header->pitem->mask & HDI_WIDTH)) return FALSE;
  if (header->iItem < 0 || header->iItem >= kColumnCount || GetCurFontWidth() < 1) return FALSE;
  m_units[header->iItem] = header->pitem->cxy / GetCurFontWidth();
  return FALSE;
}

void CKorvixREGCompReport::OnHdnBegindrag(NMHDR*, LRESULT* result) { *result = 1; }

LRESULT CKorvixREGCompReport::OnKorvixColorChanged(WPARAM, LPARAM) {
  bool changed = false;
  if (GetBkColor() != VeskTickList::LayoutColor(4)) {
    SetBkColor(VeskTickList::LayoutColor(4));
    changed = true;
  }
  if (GetCursorColor() != VeskTickList::LayoutColor(7)) {
    SetCursorColor(VeskTickList::LayoutColor(7));
    changed = true;
  }
  if (GetGridLineColor() != VeskTickList::LayoutColor(6)) {
    SetGridLineColor(VeskTickList::LayoutColor(6));
    changed = true;
  }
  if (changed) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  RedrawVisibleItems();
  return 0;
}

LRESULT CKorvixREGCompReport::OnKorvixFormatChanged(WPARAM, LPARAM) {
  RedrawVisibleItems();
  return 0;
}

void CKorvixREGCompReport::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params) {
  ModifyStyle(WS_HSCROLL | WS_VSCROLL, 0);
  CVeskListCtrl::OnNcCalcSize(calcValidRects, params);
}

// ---- display ---------------------------------------------------------------------------------

CKorvixREGCompDisplay::CKorvixREGCompDisplay() : m_lastThumb(::GetTickCount()) {
  CQuoteDisplayShell::DisplayWindowClass(0);
}

CKorvixREGCompDisplay::~CKorvixREGCompDisplay() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CKorvixREGCompDisplay::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(CQuoteDisplayShell::DisplayWindowClass(0), "CKorvixREGCompDisplay", style, rect, parent, id);
}

int CKorvixREGCompDisplay::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  m_report.Create(CRect(0, 0, 500, 500), this, kREGReportId);
  m_bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, kREGBarId);
  m_bar.SetParentCtrl(&m_report);
  if (REGCompFonts() && REGCompFonts()->GetFont())
    m_report.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(REGCompFonts()->GetFont()->GetSafeHandle()), TRUE);
  m_report.SetCursorColor(VeskTickList::LayoutColor(7));
  m_report.Initialize();
  m_report.SetHeaderBkColor(VeskTickList::PaletteColor(322));
  m_report.SetHeaderGridLineColor(RGB(20, 20, 20));
  LoadColumnWidth();
  m_report.ShowCursor(FALSE);
  m_report.ShowGridLine(FALSE);
  return 0;
}

void CKorvixREGCompDisplay::OnDestroy() {
  if (m_nNeedRegister) UnregisterREGData();
  SaveColumnWidth();
  CWnd::OnDestroy();
}

void CKorvixREGCompDisplay::SaveColumnWidth() {
  if (!m_report.GetSafeHwnd()) return;
  for (int i = 0; i < m_report.GetColumnCount(); ++i) {
    int width = static_cast<int>(m_report.SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i), 0));
    if (width < 1) width = 1;
    VeskConfig::CUserSetting::Instance().SetInt(width, REGWidthKey(i), "F7");
  }
}

void CKorvixREGCompDisplay::LoadColumnWidth() {
  const int unit = REGCompFonts() ? static_cast<int>(REGCompFonts()->GetUnitWidth()) : 8;
  const int columns = m_report.GetColumnCount();
  for (int i = 0; i < columns; ++i) {
    // Six units cannot hold the four characters of the broker column's caption even in the face
    // the widths were made for; that column starts at the report's own width for it.
    const int units = i == columns - 1 ? 14 : (i == 0 ? kREGCompUnits[0] : 6);
    const int fallback = units * unit;
    const int width = VeskConfig::CUserSetting::Instance().GetInt(REGWidthKey(i), fallback, "F7");
    m_report.SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(i), MAKELPARAM(width & 0xFFFF, 0));
  }
}

void CKorvixREGCompDisplay::OnSize(UINT type, int cx, int cy) {
  CKorvixControlWnd::OnSize(type, cx, cy);
  if (!m_report.GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  m_bar.MoveWindow(client.right - kREGBarWidth, client.top, kREGBarWidth, client.Height(), TRUE);
  m_report.MoveWindow(client.left, client.top, client.Width() - kREGBarWidth, client.Height(), TRUE);
  RedrawBar();
}

BOOL CKorvixREGCompDisplay::OnEraseBkgnd(CDC*) { return TRUE; }

void CKorvixREGCompDisplay::RedrawBar() {
  if (m_bar.GetSafeHwnd()) m_bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKorvixREGCompDisplay::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
  CKorvixControlWnd::OnVScroll(code, position, bar);
  if (!m_report.GetSafeHwnd()) return;
  if (code == SB_THUMBTRACK) {
    const DWORD now = ::GetTickCount();
    if (now - m_lastThumb < kThumbInterval) return;
    m_lastThumb = now;
    code = SB_THUMBPOSITION;
  }
  if (code != SB_THUMBPOSITION) {
    m_report.SendMessage(WM_VSCROLL, MAKEWPARAM(code, position), 0);
    RedrawBar();
    return;
  }
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_ALL;
  m_report.GetScrollInfo(SB_VERT, &info, SIF_ALL);
  int target = static_cast<int>(position);
  if (info.nPos < target) target += static_cast<int>(info.nPage);
  target = std::min(target, m_report.GetItemCount() - 1);
  if (target >= 0) m_report.SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(target), FALSE);
  RedrawBar();
}

BOOL CKorvixREGCompDisplay::PreTranslateMessage(MSG* message) {
  if (message && message->message == WM_MOUSEWHEEL && m_bar.GetSafeHwnd()) {
    m_bar.SendMessage(WM_MOUSEWHEEL, message->wParam, message->lParam);
    return TRUE;
  }
  return CKorvixControlWnd::PreTranslateMessage(message);
}

void CKorvixREGCompDisplay::PaserUserKey(UINT key) {
  if (key == 5) m_report.PostMessage(WM_VSCROLL, SB_PAGEUP, 0);
  else if (key == 6) m_report.PostMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
  else return;
  RedrawBar();
}

LRESULT CKorvixREGCompDisplay::OnScrollBarRedraw(WPARAM, LPARAM) {
  RedrawBar();
  return 1;
}

LRESULT CKorvixREGCompDisplay::OnVeskSetFont(WPARAM wParam, LPARAM lParam) {
  m_report.SendMessage(WM_SETFONT, wParam, lParam);
  return 1;
}

LRESULT CKorvixREGCompDisplay::OnVeskSetUnit(WPARAM, LPARAM) {
  m_report.SyncFieldWidth();
  return 1;
}

void CKorvixREGCompDisplay::ClearData() {
  if (!m_report.GetSafeHwnd()) return;
  m_report.SetItemCountEx(0, LVSICF_NOINVALIDATEALL);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CKorvixREGCompDisplay::SetCommodityID(UINT commodityId) {
  if (commodityId == m_uSubscribed) return TRUE;
  ClearData();
  if (m_nNeedRegister) {
    RegisterREGData(commodityId);
  } else {
    m_uSubscribed = commodityId;
  }
  return TRUE;
}

void CKorvixREGCompDisplay::RegisterREGData(UINT commodityId) {
  if (m_uSubscribed != kNoCommodity) VeskDataLib::UnregisterREGBroker(GetSafeHwnd(), static_cast<int>(m_uSubscribed));
  VeskDataLib::RegisterREGBroker(GetSafeHwnd(), static_cast<int>(commodityId));
  m_uSubscribed = commodityId;
}

void CKorvixREGCompDisplay::UnregisterREGData() {
  if (m_uSubscribed != kNoCommodity) VeskDataLib::UnregisterREGBroker(GetSafeHwnd(), static_cast<int>(m_uSubscribed));
}

void CKorvixREGCompDisplay::SetREGBasicData(UINT commodityId, OrderType::SERGBroker record) {
  if (commodityId != m_uSubscribed || commodityId == kNoCommodity || !m_report.GetSafeHwnd()) return;
  // The shown texts, decoded from the record's fixed-width fields.
  OrderType::SERGBroker shown;
  for (const auto& b : REGBrokerRecord::BidBrokers(record)) shown.bids.push_back({b.nQuantity, b.strBroker});
  for (const auto& a : REGBrokerRecord::AskBrokers(record)) shown.asks.push_back({a.nQuantity, a.strBroker});
  shown.contacts = REGBrokerRecord::Contacts(record);
  m_report.SetItemCountEx(static_cast<int>(shown.contacts.size()), LVSICF_NOINVALIDATEALL);
  m_report.SetDisplayList(shown);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

LRESULT CKorvixREGCompDisplay::OnVeskREGInfoIn(WPARAM wParam, LPARAM lParam) {
  const auto* record = reinterpret_cast<const OrderType::SERGBroker*>(lParam);
  if (!record || static_cast<UINT>(wParam) != m_uSubscribed || m_uSubscribed == kNoCommodity) return 0;
  SetREGBasicData(static_cast<UINT>(wParam), *record);
  return 1;
}
