// The property sheet window (its procedure answers the PSM_ messages and drives the pages with
// PSN_ notifications) and CPropertySheet / CPropertyPage over it.
#include "platform/PropertySheet.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "dlg/DialogInternal.h"
#include "platform/CommCtrl.h"
#include "platform/Controls/CommonControls.h"
#include "platform/Gdi.h"
#include "platform/WinApp.h"
#include "wnd/WindowSystem.h"

struct PropSheetPageRecord {
  PROPSHEETPAGE psp{};
  CPropertyPage* object = nullptr;
  DLGTEMPLATE_TABLE pageTemplate{};  // the page's template made a child dialog
  HWND hwnd = nullptr;
  bool owned = true;  // freed by the sheet that holds it (else by DestroyPropertySheetPage)
};

// What the sheet window's procedure may touch of the sheet object.
struct PropSheetObjectAccess {
  static void ReleaseTabControl(CPropertySheet& sheet) {
    if (sheet.m_tabControl) sheet.m_tabControl->m_hWnd = nullptr;
  }
};

namespace {

constexpr UINT kSheetTabId = 0x3020;
constexpr int kSheetMargin = 7;
constexpr int kSheetTabHeader = 24;
// Between the tab control's edges and the page area inside it.
constexpr int kSheetPageInset = 4;
constexpr int kSheetButtonW = 75;
constexpr int kSheetButtonH = 23;
constexpr int kSheetButtonGap = 6;

struct SheetState {
  std::vector<HPROPSHEETPAGE> pages;
  int current = -1;
  HWND tab = nullptr;
  RECT pageArea{};
  DWORD flags = 0;
  UINT startPage = 0;
  bool ended = false;
  INT_PTR result = IDCANCEL;
  DLGTEMPLATE_TABLE sheetTemplate{};
  std::string caption;
  CPropertySheet* object = nullptr;
};

std::mutex g_sheetMutex;
std::map<HWND, std::shared_ptr<SheetState>> g_sheets;

std::shared_ptr<SheetState> SheetOf(HWND hwnd) {
  std::lock_guard lock(g_sheetMutex);
  auto it = g_sheets.find(hwnd);
  return it == g_sheets.end() ? nullptr : it->second;
}

bool SheetClassExists(LPCSTR name) {
  WNDCLASS wc{};
  return ::GetClassInfo(nullptr, name, &wc) != FALSE;
}

LPCDLGTEMPLATE PageTemplateOf(const PROPSHEETPAGE& psp) {
  return (psp.dwFlags & PSP_DLGINDIRECT) ? psp.pResource : Platform::FindDialogTemplate(psp.pszTemplate);
}

std::string SheetPageTitle(const PROPSHEETPAGE& psp) {
  if ((psp.dwFlags & PSP_USETITLE) && psp.pszTitle) return psp.pszTitle;
  LPCDLGTEMPLATE t = PageTemplateOf(psp);
  return t && t->caption ? t->caption : "";
}

SIZE PageSizePixels(const PROPSHEETPAGE& psp) {
  LPCDLGTEMPLATE t = PageTemplateOf(psp);
  if (!t) return SIZE{0, 0};
  Platform::DialogFontInfo font = Platform::MakeDialogFont(t);
  ::DeleteObject(font.font);
  return SIZE{MulDiv(t->cx, font.baseX, 4), MulDiv(t->cy, font.baseY, 8)};
}

LRESULT NotifyPage(HWND sheet, HPROPSHEETPAGE page, UINT code, LPARAM lParam = 0) {
  if (!page || !page->hwnd) return 0;
  PSHNOTIFY n{{sheet, static_cast<UINT_PTR>(::GetDlgCtrlID(sheet)), code}, lParam};
  return ::SendMessage(page->hwnd, WM_NOTIFY, n.hdr.idFrom, reinterpret_cast<LPARAM>(&n));
}

// The page area follows the tab control: a sheet that moves its children after it was built
// (a tree beside the pages) gets later pages where it put the first.
RECT CurrentPageArea(HWND sheet, const SheetState& state) {
  if (!state.tab || !::IsWindow(state.tab)) return state.pageArea;
  RECT tab{};
  ::GetWindowRect(state.tab, &tab);
  ::MapWindowPoints(nullptr, sheet, reinterpret_cast<LPPOINT>(&tab), 2);
  const LONG left = tab.left + kSheetPageInset, top = tab.top + kSheetTabHeader + kSheetPageInset;
  return RECT{left, top, left + (state.pageArea.right - state.pageArea.left),
              top + (state.pageArea.bottom - state.pageArea.top)};
}

bool CreatePageWindow(HWND sheet, SheetState& state, HPROPSHEETPAGE page) {
  if (page->hwnd && ::IsWindow(page->hwnd)) return true;
  LPCDLGTEMPLATE t = PageTemplateOf(page->psp);
  if (!t) return false;
  page->pageTemplate = *t;
  page->pageTemplate.style =
      (t->style & ~static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_VISIBLE | WS_DISABLED | WS_SYSMENU | WS_THICKFRAME |
                                      DS_MODALFRAME)) |
      WS_CHILD | DS_CONTROL;
  page->pageTemplate.x = 0;
  page->pageTemplate.y = 0;
  if (page->object) {
    if (!page->object->CreateFromTemplate(&page->pageTemplate, CWnd::FromHandle(sheet), false)) return false;
    page->hwnd = page->object->GetSafeHwnd();
  } else {
    page->hwnd = ::CreateDialogIndirectParam(nullptr, &page->pageTemplate, sheet, page->psp.pfnDlgProc,
                                             reinterpret_cast<LPARAM>(&page->psp));
  }
  if (!page->hwnd) return false;
  const RECT a = CurrentPageArea(sheet, state);
  ::SetWindowPos(page->hwnd, HWND_TOP, a.left, a.top, a.right - a.left, a.bottom - a.top, SWP_NOACTIVATE);
  return true;
}

// Shows page `index`; the current page is asked to let go first unless it already was.
bool ActivatePage(HWND sheet, SheetState& state, int index, bool askCurrent) {
  if (index < 0 || index >= static_cast<int>(state.pages.size())) return false;
  HPROPSHEETPAGE old = state.current >= 0 ? state.pages[static_cast<size_t>(state.current)] : nullptr;
  if (index == state.current && old && old->hwnd) return true;
  if (askCurrent && old && NotifyPage(sheet, old, PSN_KILLACTIVE) != 0) return false;
  HPROPSHEETPAGE page = state.pages[static_cast<size_t>(index)];
  if (!CreatePageWindow(sheet, state, page)) return false;
  if (NotifyPage(sheet, page, PSN_SETACTIVE) == -1) return false;
  if (old && old != page && old->hwnd) ::ShowWindow(old->hwnd, SW_HIDE);
  state.current = index;
  ::ShowWindow(page->hwnd, SW_SHOW);
  if (state.tab && ::SendMessage(state.tab, TCM_GETCURSEL, 0, 0) != index) ::SendMessage(state.tab, TCM_SETCURSEL, index, 0);
  return true;
}

void InsertTab(SheetState& state, int index, HPROPSHEETPAGE page) {
  if (!state.tab) return;
  std::string title = SheetPageTitle(page->psp);
  TCITEM item{TCIF_TEXT, 0, 0, title.data(), static_cast<int>(title.size()), -1, 0};
  ::SendMessage(state.tab, TCM_INSERTITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

void SetApplyEnabled(HWND sheet, bool enable) {
  if (HWND apply = ::GetDlgItem(sheet, ID_APPLY_NOW)) ::EnableWindow(apply, enable);
}

// OK (ok = true) or Apply: the current page must let go, then every page made applies.
bool ApplyPages(HWND sheet, SheetState& state, bool ok) {
  if (state.current >= 0 && NotifyPage(sheet, state.pages[static_cast<size_t>(state.current)], PSN_KILLACTIVE) != 0)
    return false;
  for (size_t i = 0; i < state.pages.size(); ++i) {
    const LRESULT r = NotifyPage(sheet, state.pages[i], PSN_APPLY, ok ? TRUE : FALSE);
    if (r == PSNRET_INVALID || r == PSNRET_INVALID_NOCHANGEPAGE) {
      if (r == PSNRET_INVALID) ActivatePage(sheet, state, static_cast<int>(i), false);
      return false;
    }
  }
  SetApplyEnabled(sheet, false);
  return true;
}

void EndSheet(HWND sheet, SheetState& state, INT_PTR result) {
  state.ended = true;
  state.result = result;
  if (state.object && state.object->m_bContinueModal) {
    state.object->EndModalLoop(static_cast<int>(result));
    return;
  }
  if (auto ds = Platform::FindDialogState(sheet); ds && ds->modal) {
    ds->ended = true;
    ds->result = result;
    ::PostMessage(sheet, WM_NULL, 0, 0);
    return;
  }
  ::ShowWindow(sheet, SW_HIDE);
}

void CancelSheet(HWND sheet, SheetState& state) {
  if (state.current >= 0 && NotifyPage(sheet, state.pages[static_cast<size_t>(state.current)], PSN_QUERYCANCEL) != 0)
    return;
  for (HPROPSHEETPAGE page : state.pages) NotifyPage(sheet, page, PSN_RESET);
  EndSheet(sheet, state, IDCANCEL);
}

void LayOutSheet(HWND sheet, SheetState& state) {
  SIZE largest{0, 0};
  for (HPROPSHEETPAGE page : state.pages) {
    const SIZE s = PageSizePixels(page->psp);
    largest.cx = std::max(largest.cx, s.cx);
    largest.cy = std::max(largest.cy, s.cy);
  }
  HFONT font = reinterpret_cast<HFONT>(::SendMessage(sheet, WM_GETFONT, 0, 0));
  const RECT tabRect{kSheetMargin, kSheetMargin, kSheetMargin + largest.cx + 8,
                     kSheetMargin + kSheetTabHeader + largest.cy + 8};
  const LONG pageLeft = tabRect.left + kSheetPageInset, pageTop = tabRect.top + kSheetTabHeader + kSheetPageInset;
  state.pageArea = RECT{pageLeft, pageTop, pageLeft + largest.cx, pageTop + largest.cy};
  if (SheetClassExists("SysTabControl32")) {
    state.tab = ::CreateWindowEx(0, "SysTabControl32", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | WS_CLIPSIBLINGS,
                                 tabRect.left, tabRect.top, tabRect.right - tabRect.left, tabRect.bottom - tabRect.top,
                                 sheet, reinterpret_cast<HMENU>(static_cast<uintptr_t>(kSheetTabId)), nullptr, nullptr);
    if (state.tab) ::SendMessage(state.tab, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  struct ButtonSpec {
    UINT id;
    const char* text;
    DWORD style;
  };
  std::vector<ButtonSpec> buttons{{IDOK, "確定", 1 /* default push button */ | WS_GROUP},
                                  {IDCANCEL, "取消", 0}};
  if (!(state.flags & PSH_NOAPPLYNOW)) buttons.push_back({ID_APPLY_NOW, "套用(&A)", WS_DISABLED});
  if (state.flags & PSH_HASHELP) buttons.push_back({IDHELP, "說明", 0});
  const int rowWidth = static_cast<int>(buttons.size()) * (kSheetButtonW + kSheetButtonGap) - kSheetButtonGap;
  const int clientW = std::max<int>(tabRect.right + kSheetMargin, rowWidth + 2 * kSheetMargin);
  const int buttonsY = tabRect.bottom + kSheetMargin;
  const int clientH = buttonsY + kSheetButtonH + kSheetMargin;
  if (SheetClassExists("Button")) {
    int x = clientW - kSheetMargin - rowWidth;
    for (const ButtonSpec& b : buttons) {
      HWND h = ::CreateWindowEx(0, "Button", b.text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | b.style, x, buttonsY,
                                kSheetButtonW, kSheetButtonH, sheet, reinterpret_cast<HMENU>(static_cast<uintptr_t>(b.id)),
                                nullptr, nullptr);
      if (h) ::SendMessage(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
      x += kSheetButtonW + kSheetButtonGap;
    }
  }
  const DWORD style = static_cast<DWORD>(::GetWindowLong(sheet, GWL_STYLE));
  const DWORD exStyle = static_cast<DWORD>(::GetWindowLong(sheet, GWL_EXSTYLE));
  const RECT insets = Platform::ComputeInsets(style, exStyle);
  ::SetWindowPos(sheet, nullptr, 0, 0, clientW + insets.left + insets.right, clientH + insets.top + insets.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool SheetSetResult(HWND hwnd, LRESULT value) {
  ::SetWindowLongPtr(hwnd, DWLP_MSGRESULT, value);
  return true;
}

int PageIndexOf(const SheetState& state, HPROPSHEETPAGE page) {
  auto it = std::find(state.pages.begin(), state.pages.end(), page);
  return it == state.pages.end() ? -1 : static_cast<int>(it - state.pages.begin());
}

void DeletePageRecord(HPROPSHEETPAGE page) {
  if (page && page->owned) delete page;
}

INT_PTR SheetDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  std::shared_ptr<SheetState> state = SheetOf(hwnd);
  if (!state) return FALSE;
  switch (message) {
    case WM_INITDIALOG: {
      LayOutSheet(hwnd, *state);
      for (size_t i = 0; i < state->pages.size(); ++i) InsertTab(*state, static_cast<int>(i), state->pages[i]);
      const int start = state->startPage < state->pages.size() ? static_cast<int>(state->startPage) : 0;
      ActivatePage(hwnd, *state, start, false);
      return TRUE;
    }
    case PSM_ADDPAGE: {
      auto page = reinterpret_cast<HPROPSHEETPAGE>(lParam);
      if (!page) return SheetSetResult(hwnd, FALSE);
      state->pages.push_back(page);
      InsertTab(*state, static_cast<int>(state->pages.size()) - 1, page);
      if (state->current < 0) ActivatePage(hwnd, *state, 0, false);
      return SheetSetResult(hwnd, TRUE);
    }
    case PSM_REMOVEPAGE: {
      int index = lParam ? PageIndexOf(*state, reinterpret_cast<HPROPSHEETPAGE>(lParam)) : static_cast<int>(wParam);
      if (index < 0 || index >= static_cast<int>(state->pages.size())) return SheetSetResult(hwnd, FALSE);
      if (index == state->current) {
        const int other = index + 1 < static_cast<int>(state->pages.size()) ? index + 1 : index - 1;
        if (other >= 0) ActivatePage(hwnd, *state, other, false);
      }
      HPROPSHEETPAGE page = state->pages[static_cast<size_t>(index)];
      if (page->hwnd && ::IsWindow(page->hwnd)) ::DestroyWindow(page->hwnd);
      page->hwnd = nullptr;
      state->pages.erase(state->pages.begin() + index);
      if (state->current > index) --state->current;
      else if (state->current == index) state->current = state->pages.empty() ? -1 : std::max(0, index - 1);
      if (state->tab) ::SendMessage(state->tab, TCM_DELETEITEM, static_cast<WPARAM>(index), 0);
      if (!page->object) DeletePageRecord(page);
      return SheetSetResult(hwnd, TRUE);
    }
    case PSM_SETCURSEL: {
      const int index = lParam ? PageIndexOf(*state, reinterpret_cast<HPROPSHEETPAGE>(lParam)) : static_cast<int>(wParam);
      return SheetSetResult(hwnd, ActivatePage(hwnd, *state, index, true));
    }
    case PSM_SETCURSELID: {
      for (size_t i = 0; i < state->pages.size(); ++i)
        if (reinterpret_cast<uintptr_t>(state->pages[i]->psp.pszTemplate) == static_cast<uintptr_t>(lParam))
          return SheetSetResult(hwnd, ActivatePage(hwnd, *state, static_cast<int>(i), true));
      return SheetSetResult(hwnd, FALSE);
    }
    case PSM_CHANGED:
      SetApplyEnabled(hwnd, true);
      return SheetSetResult(hwnd, 0);
    case PSM_UNCHANGED:
      SetApplyEnabled(hwnd, false);
      return SheetSetResult(hwnd, 0);
    case PSM_CANCELTOCLOSE:
      if (HWND cancel = ::GetDlgItem(hwnd, IDCANCEL)) ::EnableWindow(cancel, FALSE);
      if (HWND ok = ::GetDlgItem(hwnd, IDOK)) ::SetWindowText(ok, "關閉");
      return SheetSetResult(hwnd, 0);
    case PSM_APPLY:
      return SheetSetResult(hwnd, ApplyPages(hwnd, *state, false));
    case PSM_PRESSBUTTON:
      switch (wParam) {
        case PSBTN_OK: ::PostMessage(hwnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); break;
        case PSBTN_CANCEL: ::PostMessage(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); break;
        case PSBTN_APPLYNOW: ::PostMessage(hwnd, WM_COMMAND, MAKEWPARAM(ID_APPLY_NOW, BN_CLICKED), 0); break;
        default: break;
      }
      return SheetSetResult(hwnd, 0);
    case PSM_SETTITLE:
      ::SetWindowText(hwnd, reinterpret_cast<LPCSTR>(lParam));
      return SheetSetResult(hwnd, 0);
    case PSM_GETTABCONTROL:
      return SheetSetResult(hwnd, reinterpret_cast<LRESULT>(state->tab));
    case PSM_GETCURRENTPAGEHWND:
      return SheetSetResult(hwnd, state->ended || state->current < 0
                                 ? 0
                                 : reinterpret_cast<LRESULT>(state->pages[static_cast<size_t>(state->current)]->hwnd));
    case PSM_ISDIALOGMESSAGE: {
      auto* msg = reinterpret_cast<MSG*>(lParam);
      if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_TAB && ::GetKeyState(VK_CONTROL) < 0) {
        const int n = static_cast<int>(state->pages.size());
        if (n > 0) {
          const bool back = ::GetKeyState(VK_SHIFT) < 0;
          ActivatePage(hwnd, *state, (state->current + (back ? n - 1 : 1)) % n, true);
        }
        return SheetSetResult(hwnd, TRUE);
      }
      return SheetSetResult(hwnd, msg ? ::IsDialogMessage(hwnd, msg) : FALSE);
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          if (ApplyPages(hwnd, *state, true)) EndSheet(hwnd, *state, IDOK);
          return TRUE;
        case IDCANCEL:
          CancelSheet(hwnd, *state);
          return TRUE;
        case ID_APPLY_NOW:
          ApplyPages(hwnd, *state, false);
          return TRUE;
        case IDHELP:
          if (state->current >= 0) NotifyPage(hwnd, state->pages[static_cast<size_t>(state->current)], PSN_HELP);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_NOTIFY: {
      auto* nm = reinterpret_cast<NMHDR*>(lParam);
      if (!nm || nm->hwndFrom != state->tab || !state->tab) return FALSE;
      if (nm->code == TCN_SELCHANGING) {
        const bool refuse = state->current >= 0 &&
                            NotifyPage(hwnd, state->pages[static_cast<size_t>(state->current)], PSN_KILLACTIVE) != 0;
        return SheetSetResult(hwnd, refuse ? TRUE : FALSE);
      }
      if (nm->code == TCN_SELCHANGE) {
        ActivatePage(hwnd, *state, static_cast<int>(::SendMessage(state->tab, TCM_GETCURSEL, 0, 0)), false);
        return SheetSetResult(hwnd, 0);
      }
      return FALSE;
    }
    case WM_NCDESTROY: {
      if (state->object) PropSheetObjectAccess::ReleaseTabControl(*state->object);
      for (HPROPSHEETPAGE page : state->pages) {
        page->hwnd = nullptr;
        if (!page->object) DeletePageRecord(page);
      }
      std::lock_guard lock(g_sheetMutex);
      g_sheets.erase(hwnd);
      return FALSE;
    }
    default:
      return FALSE;
  }
}

void PrepareSheetTemplate(SheetState& state, LPCSTR caption) {
  state.caption = caption ? caption : "";
  state.sheetTemplate = DLGTEMPLATE_TABLE{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_3DLOOK,
                                          WS_EX_CONTROLPARENT | WS_EX_DLGMODALFRAME,
                                          0, 0, 10, 10, state.caption.c_str(), 8, "MS Shell Dlg", 0, 0, 0, nullptr, 0};
}

HWND MakeSheetWindow(std::shared_ptr<SheetState> state, HWND parent, CWnd* object) {
  HWND hwnd = Platform::CreateDialogWindow(&state->sheetTemplate, parent, SheetDlgProc, 0, object);
  if (!hwnd) return nullptr;
  std::lock_guard lock(g_sheetMutex);
  g_sheets[hwnd] = std::move(state);
  return hwnd;
}

}  // namespace

// ---- the functions --------------------------------------------------------------------------------------------

HPROPSHEETPAGE CreatePropertySheetPage(LPCPROPSHEETPAGE page) {
  if (!page) return nullptr;
  auto* record = new PropSheetPageRecord;
  record->psp = *page;
  return record;
}

BOOL DestroyPropertySheetPage(HPROPSHEETPAGE page) {
  delete page;
  return TRUE;
}

INT_PTR PropertySheet(const PROPSHEETHEADER* header) {
  if (!header) return -1;
  auto state = std::make_shared<SheetState>();
  state->flags = header->dwFlags;
  state->startPage = header->nStartPage;
  for (UINT i = 0; i < header->nPages; ++i) state->pages.push_back(header->phpage[i]);
  PrepareSheetTemplate(*state, header->pszCaption);
  const bool modeless = (header->dwFlags & PSH_MODELESS) != 0;
  HWND owner = header->hwndParent ? ::GetAncestor(header->hwndParent, GA_ROOT) : nullptr;
  HWND hwnd = MakeSheetWindow(state, owner, nullptr);
  if (!hwnd) return -1;
  if (modeless) {
    Platform::InitDialogWindow(hwnd, 0, true);
    return reinterpret_cast<INT_PTR>(hwnd);
  }
  auto ds = Platform::FindDialogState(hwnd);
  ds->modal = true;
  const bool reenable = owner && ::IsWindowEnabled(owner);
  if (reenable) ::EnableWindow(owner, FALSE);
  if (Platform::InitDialogWindow(hwnd, 0, true)) {
    Platform::RunDialogModalLoop(hwnd, [ds] { return !ds->ended; }, [ds](INT_PTR r) {
      ds->ended = true;
      ds->result = r;
    });
  }
  const INT_PTR result = ds->ended ? ds->result : IDCANCEL;
  if (reenable) ::EnableWindow(owner, TRUE);
  if (::IsWindow(hwnd)) {
    Platform::LogDialog(hwnd, result);
    ::DestroyWindow(hwnd);
  }
  return result;
}

// ---- CPropertyPage ------------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

CPropertyPage::CPropertyPage() { m_psp.dwSize = sizeof(m_psp); }

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT) : CDialog(nIDTemplate) {
  m_psp.dwSize = sizeof(m_psp);
  m_psp.pszTemplate = reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(nIDTemplate));
}

CPropertyPage::CPropertyPage(LPCSTR lpszTemplateName, UINT) : CDialog(lpszTemplateName) {
  m_psp.dwSize = sizeof(m_psp);
  m_psp.pszTemplate = lpszTemplateName;
}

CPropertyPage::~CPropertyPage() {
  if (m_hPage) {
    m_hPage->object = nullptr;
    delete m_hPage;
    m_hPage = nullptr;
  }
}

BOOL CPropertyPage::OnSetActive() {
  if (m_bFirstSetActive)
    m_bFirstSetActive = FALSE;
  else
    UpdateData(FALSE);
  return TRUE;
}

BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply() {
  OnOK();
  return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }
BOOL CPropertyPage::OnQueryCancel() { return TRUE; }
void CPropertyPage::OnOK() {}
void CPropertyPage::OnCancel() {}

void CPropertyPage::SetModified(BOOL bChanged) {
  if (HWND sheet = ::GetParent(m_hWnd))
    ::SendMessage(sheet, bChanged ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CPropertyPage::CancelToClose() {
  if (HWND sheet = ::GetParent(m_hWnd)) ::SendMessage(sheet, PSM_CANCELTOCLOSE, 0, 0);
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* nm = reinterpret_cast<NMHDR*>(lParam);
  if (!nm || nm->hwndFrom != ::GetParent(m_hWnd)) return CDialog::OnNotify(wParam, lParam, pResult);
  switch (nm->code) {
    case PSN_SETACTIVE:
      *pResult = OnSetActive() ? 0 : -1;
      return TRUE;
    case PSN_KILLACTIVE:
      *pResult = OnKillActive() ? FALSE : TRUE;
      return TRUE;
    case PSN_APPLY:
      *pResult = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
      return TRUE;
    case PSN_RESET:
      OnReset();
      *pResult = 0;
      return TRUE;
    case PSN_QUERYCANCEL:
      *pResult = OnQueryCancel() ? FALSE : TRUE;
      return TRUE;
    case PSN_HELP:
      SendMessage(WM_COMMAND, IDHELP, 0);
      *pResult = 0;
      return TRUE;
    default:
      return CDialog::OnNotify(wParam, lParam, pResult);
  }
}

// ---- CPropertySheet ---------------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
  ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet() { Construct(nullptr); }

CPropertySheet::CPropertySheet(UINT, CWnd* pParentWnd, UINT iSelectPage) { Construct(nullptr, pParentWnd, iSelectPage); }

CPropertySheet::CPropertySheet(LPCSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage) {
  Construct(pszCaption, pParentWnd, iSelectPage);
}

CPropertySheet::~CPropertySheet() {
  if (m_hWnd) DestroyWindow();
}

void CPropertySheet::Construct(LPCSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage) {
  m_strCaption = pszCaption ? pszCaption : "";
  m_pParentWnd = pParentWnd;
  m_psh.dwSize = sizeof(m_psh);
  m_psh.nStartPage = iSelectPage;
  m_psh.pszCaption = m_strCaption.GetString();
}

void CPropertySheet::AddPage(CPropertyPage* pPage) {
  if (!pPage) return;
  m_pages.push_back(pPage);
  if (!pPage->m_hPage) {
    pPage->m_hPage = CreatePropertySheetPage(&pPage->m_psp);
    pPage->m_hPage->object = pPage;
    pPage->m_hPage->owned = false;
  }
  if (m_hWnd) SendMessage(PSM_ADDPAGE, 0, reinterpret_cast<LPARAM>(pPage->m_hPage));
}

void CPropertySheet::RemovePage(CPropertyPage* pPage) { RemovePage(GetPageIndex(pPage)); }

void CPropertySheet::RemovePage(int nPage) {
  if (nPage < 0 || nPage >= static_cast<int>(m_pages.size())) return;
  CPropertyPage* page = m_pages[static_cast<size_t>(nPage)];
  if (m_hWnd) SendMessage(PSM_REMOVEPAGE, static_cast<WPARAM>(nPage), reinterpret_cast<LPARAM>(page->m_hPage));
  m_pages.erase(m_pages.begin() + nPage);
}

int CPropertySheet::GetPageCount() const {
  if (auto state = m_hWnd ? SheetOf(m_hWnd) : nullptr) return static_cast<int>(state->pages.size());
  return static_cast<int>(m_pages.size());
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const {
  if (auto state = m_hWnd ? SheetOf(m_hWnd) : nullptr) {
    return nPage >= 0 && nPage < static_cast<int>(state->pages.size()) ? state->pages[static_cast<size_t>(nPage)]->object
                                                                       : nullptr;
  }
  return nPage >= 0 && nPage < static_cast<int>(m_pages.size()) ? m_pages[static_cast<size_t>(nPage)] : nullptr;
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const {
  for (int i = 0; i < GetPageCount(); ++i)
    if (GetPage(i) == pPage) return i;
  return -1;
}

int CPropertySheet::GetActiveIndex() const {
  if (auto state = m_hWnd ? SheetOf(m_hWnd) : nullptr) return state->current;
  return static_cast<int>(m_psh.nStartPage);
}

CPropertyPage* CPropertySheet::GetActivePage() const { return GetPage(GetActiveIndex()); }

BOOL CPropertySheet::SetActivePage(int nPage) {
  if (!m_hWnd) {
    m_psh.nStartPage = static_cast<UINT>(nPage);
    return TRUE;
  }
  return static_cast<BOOL>(SendMessage(PSM_SETCURSEL, static_cast<WPARAM>(nPage), 0));
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage) { return SetActivePage(GetPageIndex(pPage)); }

void CPropertySheet::SetTitle(LPCSTR lpszText, UINT) {
  m_strCaption = lpszText ? lpszText : "";
  m_psh.pszCaption = m_strCaption.GetString();
  if (m_hWnd) SendMessage(PSM_SETTITLE, 0, reinterpret_cast<LPARAM>(m_strCaption.GetString()));
}

CTabCtrl* CPropertySheet::GetTabControl() const {
  HWND tab = m_hWnd ? reinterpret_cast<HWND>(::SendMessage(m_hWnd, PSM_GETTABCONTROL, 0, 0)) : nullptr;
  if (!tab) return nullptr;
  if (auto* permanent = DYNAMIC_DOWNCAST(CTabCtrl, CWnd::FromHandlePermanent(tab))) return permanent;
  // Kept out of the window table: the tab's own procedure keeps its messages, as before.
  if (!m_tabControl) m_tabControl = std::make_unique<CTabCtrl>();
  m_tabControl->m_hWnd = tab;
  return m_tabControl.get();
}

BOOL CPropertySheet::PressButton(int nButton) {
  return m_hWnd ? static_cast<BOOL>(SendMessage(PSM_PRESSBUTTON, static_cast<WPARAM>(nButton), 0)) || TRUE : FALSE;
}

void CPropertySheet::EndDialog(int nEndID) {
  if (auto state = m_hWnd ? SheetOf(m_hWnd) : nullptr) EndSheet(m_hWnd, *state, nEndID);
}

BOOL CPropertySheet::CreateSheetWindow(CWnd* pParentWnd, bool modal, DWORD dwStyle, DWORD dwExStyle) {
  auto state = std::make_shared<SheetState>();
  state->flags = m_psh.dwFlags;
  state->startPage = m_psh.nStartPage;
  state->object = this;
  for (CPropertyPage* page : m_pages) {
    if (!page->m_hPage) {
      page->m_hPage = CreatePropertySheetPage(&page->m_psp);
      page->m_hPage->object = page;
      page->m_hPage->owned = false;
    }
    page->m_hPage->psp = page->m_psp;
    state->pages.push_back(page->m_hPage);
  }
  PrepareSheetTemplate(*state, m_strCaption.GetString());
  if (dwStyle != static_cast<DWORD>(-1)) state->sheetTemplate.style = dwStyle | DS_SETFONT;
  state->sheetTemplate.exStyle |= dwExStyle;
  HWND parent = pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr;
  if (!parent)
    if (CWnd* main = AfxGetMainWnd(); main && main != this) parent = main->GetSafeHwnd();
  m_bModal = modal;
  HWND hwnd = MakeSheetWindow(state, parent, this);
  if (!hwnd) return FALSE;
  auto ds = Platform::FindDialogState(hwnd);
  ds->modal = modal;
  ds->centerIfUnmoved = true;
  return Platform::InitDialogWindow(hwnd, 0, modal || !(state->sheetTemplate.style & WS_CHILD)) ? TRUE : FALSE;
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle) {
  if (pParentWnd) m_pParentWnd = pParentWnd;
  return CreateSheetWindow(m_pParentWnd, false, dwStyle, dwExStyle);
}

INT_PTR CPropertySheet::DoModal() {
  HWND top = nullptr;
  CWnd* owner = CWnd::GetSafeOwner(m_pParentWnd, &top);
  HWND hOwner = owner ? owner->GetSafeHwnd() : nullptr;
  const bool reenable = hOwner && ::IsWindowEnabled(hOwner);
  if (reenable) ::EnableWindow(hOwner, FALSE);
  m_nIdleCalls = 0;
  INT_PTR result = -1;
  if (CreateSheetWindow(owner ? owner : m_pParentWnd, true, static_cast<DWORD>(-1), 0)) {
    auto state = SheetOf(m_hWnd);
    result = state && state->ended ? state->result : RunModalLoop();
    if (m_hWnd) {
      Platform::LogDialog(m_hWnd, result);
      ::ShowWindow(m_hWnd, SW_HIDE);
    }
  }
  if (reenable && ::IsWindow(hOwner)) ::EnableWindow(hOwner, TRUE);
  if (m_hWnd) DestroyWindow();
  if (hOwner && ::IsWindow(hOwner)) ::SetActiveWindow(hOwner);
  m_bModal = false;
  return result;
}

BOOL CPropertySheet::ContinueModal() {
  if (!CWnd::ContinueModal()) return FALSE;
  if (!m_bModal || !m_hWnd) return TRUE;
  if (Platform::ModalIdleEnds(m_hWnd, m_nIdleCalls, m_nModalResult, m_bContinueModal)) return FALSE;
  return CWnd::ContinueModal();
}

LRESULT CPropertySheet::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

BOOL CPropertySheet::OnInitDialog() { return static_cast<BOOL>(Default()); }

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg) {
  if (!m_hWnd || pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) return FALSE;
  return static_cast<BOOL>(SendMessage(PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(pMsg)));
}
