#include "CVeskCommodityIDSearchEdit.h"

#include <algorithm>
#include <cstring>

#include "CVeskCommodity.h"
#include "CVeskFontHolder.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "DateTimeTextFormat.h"
#include "VeskDataInterface.h"
#include "VeskModuleEvent.h"
#include "VeskTextHelpers.h"

namespace {

const DLGTEMPLATE_TABLE kCommodityDisplayTemplate = {
    WS_POPUP | DS_MODALFRAME | DS_SETFONT, 0, 0, 0, 188, 99, "", 9, "MS Sans Serif", 0, 0, 0, nullptr, 0};

void CommodityDisplayRegisterTemplate() {
  Platform::RegisterDialogTemplateOnce<CVeskCommodityDisplayDlg>(kCommodityDisplayTemplate);
}

void CopySearchCell(const CString& text, LVITEM& item) {
  if (!item.pszText || item.cchTextMax <= 0) return;
  const size_t n = std::min<size_t>(static_cast<size_t>(text.GetLength()), static_cast<size_t>(item.cchTextMax - 1));
  std::memcpy(item.pszText, text.GetString(), n);
  item.pszText[n] = '\0';
}

}  // namespace

// ---- the drop-down ----

IMPLEMENT_DYNAMIC(CVeskCommodityDisplayDlg, CDialog)

BEGIN_MESSAGE_MAP(CVeskCommodityDisplayDlg, CDialog)
  ON_WM_SIZE()
  ON_NOTIFY(LVN_GETDISPINFOA, IDC_LIST, OnGetDispInfo)
  ON_NOTIFY(NM_DBLCLK, IDC_LIST, OnDblClk)
  ON_NOTIFY(LVN_ITEMCHANGED, IDC_LIST, OnItemChanged)
  ON_WM_KEYDOWN()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CVeskCommodityDisplayDlg::CVeskCommodityDisplayDlg() { CommodityDisplayRegisterTemplate(); }

BOOL CVeskCommodityDisplayDlg::CreateFor(CWnd* edit) {
  m_hEdit = edit ? edit->GetSafeHwnd() : nullptr;
  return Create(IDD, edit);
}

BOOL CVeskCommodityDisplayDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_list.Create(CRect(0, 0, 0, 0), this, IDC_LIST)) return FALSE;
  m_list.InsertColumn(0, "代號", LVCFMT_CENTER, 85);
  m_list.InsertColumn(1, "名稱", LVCFMT_CENTER, 100);
  m_list.InsertColumn(2, "簡易碼", LVCFMT_CENTER, 100);
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  if (palette) {
    m_list.SetCursorColor(palette->GetLayoutColor(7));
    m_list.SetGridLineColor(palette->GetLayoutColor(6));
    m_list.SetHeaderGridLineColor(palette->GetLayoutColor(6));
    m_list.SetHeaderBkColor(palette->GetLayoutColor(2));
    m_list.SetHeaderTextColor(palette->GetLayoutColor(1));
    m_list.SetBkColor(palette->GetLayoutColor(4));
    m_list.SetTextColor(palette->GetLayoutColor(5));
  }
  if (const CVeskFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder()) {
    if (CFont* font = fonts->GetFont()) m_list.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->GetSafeHandle()), 1);
  }
  return FALSE;
}

void CVeskCommodityDisplayDlg::SetCommodityList(const std::vector<unsigned>& ids) {
  m_rows.clear();
  m_lastReported = 0xFFFFFFFFu;
  for (unsigned id : ids) {
    const CVeskCommodity* c = VeskDataLib::QueryCommodity(id);
    if (c) m_rows.push_back({id, CString(c->GetSymbol()), CString(c->GetName()), CString(c->GetEasyID())});
  }
  if (m_list.GetSafeHwnd()) m_list.SetItemCount(static_cast<int>(m_rows.size()));
}

void CVeskCommodityDisplayDlg::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  if (m_list.GetSafeHwnd()) m_list.MoveWindow(0, 0, cx, cy);
}

void CVeskCommodityDisplayDlg::OnGetDispInfo(NMHDR* notify, LRESULT* result) {
  *result = 0;
  auto* info = reinterpret_cast<NMLVDISPINFOA*>(notify);
  LVITEM& item = info->item;
  if (!(item.mask & LVIF_TEXT) || item.iItem < 0 || static_cast<size_t>(item.iItem) >= m_rows.size()) return;
  const SRow& row = m_rows[static_cast<size_t>(item.iItem)];
  switch (item.iSubItem) {
    case 0: CopySearchCell(row.symbol, item); break;
    case 1: {
      CString name = row.name;
      VeskUtility::CommodityNameFormatA(name);
      CopySearchCell(name, item);
      break;
    }
    case 2: CopySearchCell(row.easyCode, item); break;
    default: break;
  }
}

void CVeskCommodityDisplayDlg::OnDblClk(NMHDR*, LRESULT* result) {
  *result = 0;
  const int mark = m_list.GetSelectionMark();
  if (mark < 0 || static_cast<size_t>(mark) >= m_rows.size() || !m_hEdit) return;
  ::SetFocus(m_hEdit);
  ::SendMessage(m_hEdit, WM_VESK_COMMODITY_SELECT, m_rows[static_cast<size_t>(mark)].id, 0);
}

void CVeskCommodityDisplayDlg::OnItemChanged(NMHDR* notify, LRESULT* result) {
  *result = 0;
  const auto* change = reinterpret_cast<NMLISTVIEW*>(notify);
  if (change->iItem < 0 || static_cast<size_t>(change->iItem) >= m_rows.size()) return;
  const unsigned id = m_rows[static_cast<size_t>(change->iItem)].id;
  if (id == m_lastReported || !m_hEdit) return;
  m_lastReported = id;
  ::SendMessage(m_hEdit, WM_VESK_COMMODITY_CHANGE, id, 0);
}

void CVeskCommodityDisplayDlg::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  const MSG* current = GetCurrentMessage();
  if (m_list.GetSafeHwnd() && current) m_list.SendMessage(WM_KEYDOWN, current->wParam, current->lParam);
  CDialog::OnKeyDown(key, repeat, flags);
}

BOOL CVeskCommodityDisplayDlg::OnEraseBkgnd(CDC*) { return TRUE; }

// ---- the edit ----

IMPLEMENT_DYNCREATE(CVeskCommodityIDSearchEdit, CEdit)

BEGIN_MESSAGE_MAP(CVeskCommodityIDSearchEdit, CEdit)
  ON_WM_LBUTTONDBLCLK()
  ON_WM_CREATE()
  ON_CONTROL_REFLECT(EN_CHANGE, OnEnChange)
  ON_MESSAGE(WM_VESK_COMMODITY_SELECT, OnCommoditySelect)
  ON_MESSAGE(WM_VESK_COMMODITY_CHANGE, OnCommodityChange)
  ON_WM_KILLFOCUS()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CVeskCommodityIDSearchEdit::~CVeskCommodityIDSearchEdit() { delete m_pDisplay; }

BOOL CVeskCommodityIDSearchEdit::InsertCommodityID(const UINT* ids, UINT count) {
  return m_indexes.InsertCommodityID(ids, count);
}

void CVeskCommodityIDSearchEdit::MakeDisplay() {
  if (m_pDisplay) return;
  m_pDisplay = new CVeskCommodityDisplayDlg();
  if (!m_pDisplay->CreateFor(this)) {
    delete m_pDisplay;
    m_pDisplay = nullptr;
  }
}

int CVeskCommodityIDSearchEdit::OnCreate(LPCREATESTRUCT create) {
  if (CEdit::OnCreate(create) == -1) return -1;
  MakeDisplay();
  return 0;
}

void CVeskCommodityIDSearchEdit::PreSubclassWindow() {
  CEdit::PreSubclassWindow();
  MakeDisplay();
}

void CVeskCommodityIDSearchEdit::OnDestroy() {
  if (m_pDisplay) {
    m_pDisplay->DestroyWindow();
    delete m_pDisplay;
    m_pDisplay = nullptr;
  }
  CEdit::OnDestroy();
}

BOOL CVeskCommodityIDSearchEdit::PreTranslateMessage(MSG* msg) {
  if (msg && msg->message == WM_KEYDOWN) {
    switch (msg->wParam) {
      case VK_RETURN:
      case VK_ESCAPE:
        m_bSearch = FALSE;
        HideDlgWindow(TRUE);
        break;
      case VK_UP:
      case VK_DOWN:
        m_bSearch = TRUE;
        if (m_pDisplay && m_pDisplay->GetSafeHwnd()) m_pDisplay->SendMessage(WM_KEYDOWN, msg->wParam, msg->lParam);
        return TRUE;
      default:
        m_bSearch = TRUE;
        break;
    }
  }
  return CEdit::PreTranslateMessage(msg);
}

void CVeskCommodityIDSearchEdit::OnEnChange() {
  if (!m_bSearch) return;
  GetWindowText(m_strLastTyped);
  if (m_strLastTyped.IsEmpty()) {
    HideDlgWindow(TRUE);
    return;
  }
  QueryData(m_strLastTyped);
}

void CVeskCommodityIDSearchEdit::OnLButtonDblClk(UINT flags, CPoint point) {
  CEdit::OnLButtonDblClk(flags, point);
  CString text;
  GetWindowText(text);
  QueryData(text);
}

void CVeskCommodityIDSearchEdit::QueryData(const char* text) {
  std::vector<unsigned> ids;
  if (const CVeskQuickSearch<unsigned int>* index = GetQueryTarget(text)) index->QueryValues(text, ids);
  if (!m_pDisplay) return;
  m_pDisplay->SetCommodityList(ids);
  if (!m_pDisplay->IsWindowVisible()) {
    ShowDlgWindow();
    m_bSearch = TRUE;
  }
}

void CVeskCommodityIDSearchEdit::ShowDlgWindow() {
  CRect place;
  CalcShowPos(place);
  m_pDisplay->SetWindowPos(nullptr, place.left, place.top, place.Width(), place.Height(),
                           SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER);
}

void CVeskCommodityIDSearchEdit::HideDlgWindow(BOOL focus) {
  if (m_pDisplay && m_pDisplay->GetSafeHwnd()) m_pDisplay->ShowWindow(SW_HIDE);
  if (focus && GetSafeHwnd()) SetFocus();
}

BOOL CVeskCommodityIDSearchEdit::IsOverFrame(CRect& place, DWORD& sides) {
  sides = 0;
  CWnd* frame = GetTopLevelParent();
  if (!frame) return FALSE;
  CRect bounds;
  frame->GetWindowRect(&bounds);
  if (place.top < bounds.top) sides |= 1;
  if (place.bottom > bounds.bottom) sides |= 2;
  if (place.left < bounds.left) sides |= 4;
  if (place.right > bounds.right) sides |= 8;
  return sides != 0;
}

// Right of the edit, below it, left of it, above it: the first that stays inside the frame.
void CVeskCommodityIDSearchEdit::CalcShowPos(CRect& place) {
  CRect edit;
  GetWindowRect(&edit);
  const int width = std::max(edit.Width(), CVeskCommodityDisplayDlg::kMinWidth);
  const int height = std::max(edit.Height(), CVeskCommodityDisplayDlg::kMinHeight);
  const CRect candidates[] = {
      CRect(edit.right, edit.top, edit.right + width, edit.top + height),
      CRect(edit.left, edit.bottom, edit.left + width, edit.bottom + height),
      CRect(edit.left - width, edit.top, edit.left, edit.top + height),
      CRect(edit.left, edit.top - height, edit.left + width, edit.top),
  };
  for (CRect candidate : candidates) {
    DWORD sides = 0;
    if (!IsOverFrame(candidate, sides)) {
      place = candidate;
      return;
    }
  }
  place = candidates[0];
}

LRESULT CVeskCommodityIDSearchEdit::OnCommodityChange(WPARAM wParam, LPARAM) {
  m_bSearch = FALSE;
  const CVeskCommodity* c = VeskDataLib::QueryCommodity(static_cast<uint32_t>(wParam));
  if (!c) return 1;
  CString text;
  switch (CVeskCommoditySearchIndexes::CompletionColumn(m_strLastTyped)) {
    case 1: text = CommodityNameWithoutSpaces(c->GetName()); break;
    case 2: text = c->GetEasyID(); break;
    default: text = c->GetSymbol(); break;
  }
  SetFocus();
  SetWindowText(text);
  SendMessage(EM_SETSEL, static_cast<WPARAM>(m_strLastTyped.GetLength()), -1);
  SendMessage(EM_SCROLLCARET, 0, 0);
  return 1;
}

LRESULT CVeskCommodityIDSearchEdit::OnCommoditySelect(WPARAM wParam, LPARAM) {
  VeskMessage::SModuleEventData event;
  event.wEventCode = 0;
  event.nEventKind = VeskMessage::SModuleEventData::eKindCommodity;
  event.value = static_cast<uint32_t>(wParam);
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_VESK_RECV_MODULE_EVENT, 0xFFFF, reinterpret_cast<LPARAM>(&event));
  HideDlgWindow(FALSE);
  SetFocus();
  return 1;
}

void CVeskCommodityIDSearchEdit::OnKillFocus(CWnd* newFocus) {
  CEdit::OnKillFocus(newFocus);
  m_bSearch = FALSE;
  if (!newFocus) return;
  const HWND to = newFocus->GetSafeHwnd();
  if (to == GetSafeHwnd()) return;
  if (m_pDisplay && (to == m_pDisplay->GetSafeHwnd() || to == m_pDisplay->GetList().GetSafeHwnd())) return;
  HideDlgWindow(FALSE);
}
