// CDialog, the dialog members of CWnd, and the dialog data exchange.
#include "platform/Dialog.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "dlg/DialogInternal.h"
#include "platform/CommCtrl.h"
#include "platform/Exceptions.h"
#include "platform/Gdi.h"
#include "platform/MessageBox.h"
#include "platform/WinApp.h"

namespace {

CString DdxWindowText(HWND hwnd) {
  const int n = ::GetWindowTextLength(hwnd);
  std::string text(static_cast<size_t>(n) + 1, '\0');
  ::GetWindowText(hwnd, text.data(), n + 1);
  return CString(text.c_str());
}

// Sets the text only when it differs, so an unchanged control sends no change notification.
void DdxSetWindowText(HWND hwnd, LPCSTR text) {
  if (DdxWindowText(hwnd) != CString(text)) ::SetWindowText(hwnd, text);
}

bool DdxIsRadio(HWND hwnd) { return (Platform::DialogCodeOf(hwnd) & DLGC_RADIOBUTTON) != 0; }

[[noreturn]] void DdxFailWith(CDataExchange* pDX, LPCSTR message) {
  AfxMessageBox(message, MB_ICONEXCLAMATION);
  pDX->Fail();
}

// Parses the whole text (surrounding blanks allowed) as a signed integer.
bool DdxParseSigned(const CString& text, long long& out) {
  const char* s = text.GetString();
  char* end = nullptr;
  errno = 0;
  out = std::strtoll(s, &end, 10);
  if (end == s || errno == ERANGE) return false;
  while (*end == ' ' || *end == '\t') ++end;
  return *end == 0;
}

bool DdxParseUnsigned(const CString& text, unsigned long long& out) {
  const char* s = text.GetString();
  while (*s == ' ' || *s == '\t') ++s;
  if (*s == '-') return false;
  char* end = nullptr;
  errno = 0;
  out = std::strtoull(s, &end, 10);
  if (end == s || errno == ERANGE) return false;
  while (*end == ' ' || *end == '\t') ++end;
  return *end == 0;
}

bool DdxParseDouble(const CString& text, double& out) {
  const char* s = text.GetString();
  char* end = nullptr;
  errno = 0;
  out = std::strtod(s, &end);
  if (end == s || errno == ERANGE) return false;
  while (*end == ' ' || *end == '\t') ++end;
  return *end == 0;
}

template <typename T>
void DdxSigned(CDataExchange* pDX, int nIDC, T& value, long long lo, long long hi) {
  HWND hwnd = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    long long v = 0;
    if (!DdxParseSigned(DdxWindowText(hwnd), v) || v < lo || v > hi) DdxFailWith(pDX, "請輸入整數。");
    value = static_cast<T>(v);
  } else {
    CString text;
    text.Format("%lld", static_cast<long long>(value));
    DdxSetWindowText(hwnd, text);
  }
}

template <typename T>
void DdxUnsigned(CDataExchange* pDX, int nIDC, T& value, unsigned long long hi) {
  HWND hwnd = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    unsigned long long v = 0;
    if (!DdxParseUnsigned(DdxWindowText(hwnd), v) || v > hi) DdxFailWith(pDX, "請輸入正整數。");
    value = static_cast<T>(v);
  } else {
    CString text;
    text.Format("%llu", static_cast<unsigned long long>(value));
    DdxSetWindowText(hwnd, text);
  }
}

template <typename T>
void DdvRange(CDataExchange* pDX, T value, T lo, T hi, LPCSTR format) {
  if (!pDX->m_bSaveAndValidate || (value >= lo && value <= hi)) return;
  CString message;
  message.Format(format, lo, hi);
  DdxFailWith(pDX, message);
}

}  // namespace

// ---- CDialog --------------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
  ON_COMMAND(IDOK, OnOKCommand)
  ON_COMMAND(IDCANCEL, OnCancelCommand)
END_MESSAGE_MAP()

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate),
      m_lpszTemplateName(reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(nIDTemplate))),
      m_pParentWnd(pParentWnd) {}

CDialog::CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() = default;

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
  return Create(reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(nIDTemplate)), pParentWnd);
}

BOOL CDialog::Create(LPCSTR lpszTemplateName, CWnd* pParentWnd) {
  m_lpszTemplateName = lpszTemplateName;
  if (reinterpret_cast<uintptr_t>(lpszTemplateName) < 0x10000)
    m_nIDHelp = static_cast<UINT>(reinterpret_cast<uintptr_t>(lpszTemplateName));
  return CreateIndirect(Platform::FindDialogTemplate(lpszTemplateName), pParentWnd);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, void*) {
  if (!lpDialogTemplate) return FALSE;
  if (pParentWnd) m_pParentWnd = pParentWnd;
  return CreateFromTemplate(lpDialogTemplate, m_pParentWnd, false);
}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, void*) {
  m_lpDialogTemplate = lpDialogTemplate;
  if (pParentWnd) m_pParentWnd = pParentWnd;
  return lpDialogTemplate != nullptr;
}

BOOL CDialog::CreateFromTemplate(LPCDLGTEMPLATE dialogTemplate, CWnd* pParentWnd, bool modal) {
  HWND parent = pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr;
  if (!parent && !(dialogTemplate->style & WS_CHILD)) {
    if (CWnd* main = AfxGetMainWnd(); main && main != this) parent = main->GetSafeHwnd();
  }
  m_bModal = modal;
  HWND hwnd = Platform::CreateDialogWindow(dialogTemplate, parent, nullptr, 0, this);
  if (!hwnd) return FALSE;
  auto state = Platform::FindDialogState(hwnd);
  state->modal = modal;
  state->centerIfUnmoved = true;
  OnSetFont(CFont::FromHandle(state->font));
  return Platform::InitDialogWindow(hwnd, 0, modal) ? TRUE : FALSE;
}

INT_PTR CDialog::DoModal() {
  LPCDLGTEMPLATE t = m_lpDialogTemplate ? m_lpDialogTemplate : Platform::FindDialogTemplate(m_lpszTemplateName);
  if (!t) return -1;
  HWND ownerTop = nullptr;
  CWnd* owner = CWnd::GetSafeOwner(m_pParentWnd, &ownerTop);
  HWND hOwner = owner ? owner->GetSafeHwnd() : nullptr;
  const bool reenable = hOwner && ::IsWindowEnabled(hOwner);
  if (reenable) ::EnableWindow(hOwner, FALSE);
  m_nIdleCalls = 0;
  m_bContinueModal = FALSE;
  m_nModalResult = -1;
  bool endedEarly = false;
  INT_PTR result = -1;
  if (CreateFromTemplate(t, owner ? owner : m_pParentWnd, true)) {
    auto state = Platform::FindDialogState(m_hWnd);
    endedEarly = state && state->ended;
    if (endedEarly)
      result = state->result;
    else
      result = RunModalLoop();
    if (m_hWnd) {
      Platform::LogDialog(m_hWnd, result);
      ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
  }
  if (reenable && ::IsWindow(hOwner)) ::EnableWindow(hOwner, TRUE);
  if (hOwner && ::IsWindow(hOwner) && ::GetActiveWindow() == m_hWnd) ::SetActiveWindow(hOwner);
  if (m_hWnd) DestroyWindow();
  if (hOwner && ::IsWindow(hOwner)) ::SetActiveWindow(hOwner);
  m_bModal = false;
  return result;
}

BOOL CDialog::ContinueModal() {
  if (!CWnd::ContinueModal()) return FALSE;
  if (!m_bModal || !m_hWnd) return TRUE;
  if (Platform::ModalIdleEnds(m_hWnd, m_nIdleCalls, m_nModalResult, m_bContinueModal)) return FALSE;
  return CWnd::ContinueModal();
}

void CDialog::EndDialog(int nResult) {
  if (!m_hWnd) return;
  ::EndDialog(m_hWnd, nResult);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
  Default();
  return OnInitDialog();
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnSetFont(CFont*) {}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
  if (!m_hWnd || pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) return FALSE;
  // A dialog inside another (a page, a form) leaves the keys to the one that holds it, which
  // knows all the controls.
  if ((GetStyle() & WS_CHILD) && (::GetWindowLong(::GetParent(m_hWnd), GWL_EXSTYLE) & WS_EX_CONTROLPARENT ||
                                  Platform::FindDialogState(::GetParent(m_hWnd))))
    return FALSE;
  return ::IsDialogMessage(m_hWnd, pMsg);
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CDialog::MapDialogRect(LPRECT lpRect) const { ::MapDialogRect(m_hWnd, lpRect); }
void CDialog::NextDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
void CDialog::PrevDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
  if (pWndCtrl) ::SendMessage(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->GetSafeHwnd()), 1);
}
void CDialog::SetDefID(UINT nID) { ::SendMessage(m_hWnd, DM_SETDEFID, nID, 0); }
DWORD CDialog::GetDefID() const { return static_cast<DWORD>(::SendMessage(m_hWnd, DM_GETDEFID, 0, 0)); }

// ---- CWnd's dialog members ------------------------------------------------------------------------------

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate);
  try {
    DoDataExchange(&dx);
  } catch (CUserException* e) {
    e->Delete();
    return FALSE;
  }
  return TRUE;
}

BOOL CWnd::IsDialogMessage(LPMSG lpMsg) { return ::IsDialogMessage(m_hWnd, lpMsg); }

CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const {
  return FromHandle(::GetNextDlgTabItem(m_hWnd, pWndCtl ? pWndCtl->GetSafeHwnd() : nullptr, bPrevious));
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const {
  return FromHandle(::GetNextDlgGroupItem(m_hWnd, pWndCtl ? pWndCtl->GetSafeHwnd() : nullptr, bPrevious));
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) { ::CheckDlgButton(m_hWnd, nIDButton, nCheck); }
UINT CWnd::IsDlgButtonChecked(int nIDButton) const { return ::IsDlgButtonChecked(m_hWnd, nIDButton); }
void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
  ::CheckRadioButton(m_hWnd, nIDFirstButton, nIDLastButton, nIDCheckButton);
}
int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) {
  for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
    if (::IsDlgButtonChecked(m_hWnd, id)) return id;
  return 0;
}

// ---- CDataExchange ------------------------------------------------------------------------------------------

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

HWND CDataExchange::PrepareCtrl(int nIDC) {
  HWND hwnd = ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), nIDC);
  // A control the dialog does not have cannot be exchanged: the exchange ends without a word
  // rather than bringing the program down.
  if (!hwnd) throw new CUserException();
  m_hWndLastControl = hwnd;
  m_idLastControl = static_cast<UINT>(nIDC);
  m_bEditLastControl = FALSE;
  return hwnd;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
  HWND hwnd = PrepareCtrl(nIDC);
  m_bEditLastControl = TRUE;
  return hwnd;
}

void CDataExchange::Fail() {
  if (m_hWndLastControl && ::IsWindow(m_hWndLastControl)) {
    ::SetFocus(m_hWndLastControl);
    if (m_bEditLastControl) ::SendMessage(m_hWndLastControl, EM_SETSEL, 0, -1);
  }
  throw new CUserException();
}

// ---- DDX -------------------------------------------------------------------------------------------------------

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  if (rControl.GetSafeHwnd()) return;
  HWND hwnd = pDX->PrepareCtrl(nIDC);
  rControl.SubclassWindow(hwnd);
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  HWND hwnd = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate)
    value = DdxWindowText(hwnd);
  else
    DdxSetWindowText(hwnd, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) { DdxSigned(pDX, nIDC, value, INT_MIN, INT_MAX); }
void DDX_Text(CDataExchange* pDX, int nIDC, long& value) { DdxSigned(pDX, nIDC, value, LONG_MIN, LONG_MAX); }
void DDX_Text(CDataExchange* pDX, int nIDC, short& value) { DdxSigned(pDX, nIDC, value, SHRT_MIN, SHRT_MAX); }
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) { DdxUnsigned(pDX, nIDC, value, UINT_MAX); }
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value) { DdxUnsigned(pDX, nIDC, value, 255); }

void DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
  HWND hwnd = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    double v = 0;
    if (!DdxParseDouble(DdxWindowText(hwnd), v)) DdxFailWith(pDX, "請輸入數字。");
    value = v;
  } else {
    CString text;
    text.Format("%.*g", DBL_DIG, value);
    DdxSetWindowText(hwnd, text);
  }
}

void DDX_Text(CDataExchange* pDX, int nIDC, float& value) {
  HWND hwnd = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    double v = 0;
    if (!DdxParseDouble(DdxWindowText(hwnd), v) || v > FLT_MAX || v < -FLT_MAX) DdxFailWith(pDX, "請輸入數字。");
    value = static_cast<float>(v);
  } else {
    CString text;
    text.Format("%.*g", FLT_DIG, static_cast<double>(value));
    DdxSetWindowText(hwnd, text);
  }
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  HWND hwnd = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate)
    value = static_cast<int>(::SendMessage(hwnd, BM_GETCHECK, 0, 0));
  else
    ::SendMessage(hwnd, BM_SETCHECK, static_cast<WPARAM>(value < 0 || value > 2 ? 0 : value), 0);
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
  HWND first = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) value = -1;
  int index = 0;
  for (HWND h = first; h; h = ::GetWindow(h, GW_HWNDNEXT)) {
    if (h != first && (::GetWindowLong(h, GWL_STYLE) & WS_GROUP)) break;
    if (!DdxIsRadio(h)) continue;
    if (pDX->m_bSaveAndValidate) {
      if (::SendMessage(h, BM_GETCHECK, 0, 0) != 0) value = index;
    } else {
      ::SendMessage(h, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    ++index;
  }
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
  HWND hwnd = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate)
    index = static_cast<int>(::SendMessage(hwnd, CB_GETCURSEL, 0, 0));
  else
    ::SendMessage(hwnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
  HWND hwnd = pDX->PrepareCtrl(nIDC);
  const bool dropList = (static_cast<DWORD>(::GetWindowLong(hwnd, GWL_STYLE)) & 0x3) == CBS_DROPDOWNLIST;
  if (pDX->m_bSaveAndValidate) {
    if (!dropList) {
      value = DdxWindowText(hwnd);
      return;
    }
    const LRESULT sel = ::SendMessage(hwnd, CB_GETCURSEL, 0, 0);
    if (sel == CB_ERR) {
      value.Empty();
      return;
    }
    const LRESULT n = ::SendMessage(hwnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(sel), 0);
    std::string text(static_cast<size_t>(n > 0 ? n : 0) + 1, '\0');
    ::SendMessage(hwnd, CB_GETLBTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(text.data()));
    value = text.c_str();
  } else if (::SendMessage(hwnd, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(value.GetString())) == CB_ERR &&
             !dropList) {
    DdxSetWindowText(hwnd, value);
  }
}

void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value) {
  if (pDX->m_bSaveAndValidate) {
    DDX_CBString(pDX, nIDC, value);
    return;
  }
  HWND hwnd = pDX->PrepareCtrl(nIDC);
  const LRESULT at = ::SendMessage(hwnd, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                   reinterpret_cast<LPARAM>(value.GetString()));
  if (at != CB_ERR)
    ::SendMessage(hwnd, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
  else if (!value.IsEmpty())
    DdxSetWindowText(hwnd, value);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
  HWND hwnd = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate)
    index = static_cast<int>(::SendMessage(hwnd, LB_GETCURSEL, 0, 0));
  else
    ::SendMessage(hwnd, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) {
  HWND hwnd = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    const LRESULT sel = ::SendMessage(hwnd, LB_GETCURSEL, 0, 0);
    if (sel == CB_ERR) {
      value.Empty();
      return;
    }
    const LRESULT n = ::SendMessage(hwnd, LB_GETTEXTLEN, static_cast<WPARAM>(sel), 0);
    std::string text(static_cast<size_t>(n > 0 ? n : 0) + 1, '\0');
    ::SendMessage(hwnd, LB_GETTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(text.data()));
    value = text.c_str();
  } else if (::SendMessage(hwnd, LB_SELECTSTRING, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(value.GetString())) == CB_ERR) {
    ::SendMessage(hwnd, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  }
}

// ---- DDV ----------------------------------------------------------------------------------------------------------

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
  if (!pDX->m_bSaveAndValidate) {
    if (pDX->m_bEditLastControl && pDX->m_hWndLastControl)
      ::SendMessage(pDX->m_hWndLastControl, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
    return;
  }
  // Characters, not bytes: a Chinese character counts once.
  int count = 0;
  for (const char* p = value.GetString(); *p; ++p)
    if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80) ++count;
  if (count <= nChars) return;
  CString message;
  message.Format("此欄位最多只能輸入 %d 個字元。", nChars);
  DdxFailWith(pDX, message);
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
  DdvRange(pDX, value, minVal, maxVal, "請輸入介於 %d 與 %d 之間的整數。");
}
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) {
  DdvRange(pDX, value, minVal, maxVal, "請輸入介於 %u 與 %u 之間的整數。");
}
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal) {
  DdvRange(pDX, value, minVal, maxVal, "請輸入介於 %ld 與 %ld 之間的整數。");
}
void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal) {
  DdvRange<int>(pDX, value, minVal, maxVal, "請輸入介於 %d 與 %d 之間的整數。");
}
void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal) {
  DdvRange<int>(pDX, value, minVal, maxVal, "請輸入介於 %d 與 %d 之間的整數。");
}
void DDV_MinMaxFloat(CDataExchange* pDX, float value, float minVal, float maxVal) {
  DdvRange<double>(pDX, value, minVal, maxVal, "請輸入介於 %g 與 %g 之間的數字。");
}
void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minVal, double maxVal) {
  DdvRange(pDX, value, minVal, maxVal, "請輸入介於 %g 與 %g 之間的數字。");
}
