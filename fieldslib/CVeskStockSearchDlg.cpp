#include "CVeskStockSearchDlg.h"

#include "CVeskCommodity.h"
#include "CVeskFontHolder.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "VeskDataInterface.h"
#include "VeskTextHelpers.h"

namespace {

constexpr int kStockSearchTextMax = 254;

const DLGITEMTEMPLATEEX_TABLE kStockSearchItems[] = {
    {"Button", "確定", IDOK, 133, 94, 24, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {"Static", "商品", 0xFFFF, 5, 97, 20, 11, WS_VISIBLE | SS_CENTER, 0},
    {"Edit", "", CVeskStockSearchDlg::IDC_EDIT_COMMAND, 26, 94, 101, 14,
     WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_UPPERCASE | ES_AUTOHSCROLL, 0},
    {"SysListView32", "", CVeskStockSearchDlg::IDC_LIST_TARGETCOMMODITY, 5, 6, 152, 84,
     WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_OWNERDRAWFIXED, 0},
};

const DLGTEMPLATE_TABLE kStockSearchTemplate = {
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, 0, 0, 163, 114, "商品搜尋", 9,
    "MS Shell Dlg", 0, 0, 0, kStockSearchItems, static_cast<int>(sizeof(kStockSearchItems) / sizeof(kStockSearchItems[0]))};

void StockSearchRegisterTemplate() { Platform::RegisterDialogTemplateOnce<CVeskStockSearchDlg>(kStockSearchTemplate); }

CString StockSearchWithoutSpaces(const CString& text) {
  std::string copy(text.GetString(), static_cast<size_t>(text.GetLength()));
  copy.push_back('\0');
  const uint32_t n = VeskUtility::StripSpaceA(copy.data(), 0);
  return CString(copy.substr(0, n).c_str());
}

}  // namespace

IMPLEMENT_DYNAMIC(CVeskStockSearchDlg, CDialog)

BEGIN_MESSAGE_MAP(CVeskStockSearchDlg, CDialog)
  ON_EN_CHANGE(IDC_EDIT_COMMAND, OnEnChangeEditCommand)
  ON_BN_CLICKED(IDOK, OnBnClickedOk)
  ON_NOTIFY(NM_CLICK, IDC_LIST_TARGETCOMMODITY, OnNMClickListTargetcommodity)
  ON_NOTIFY(NM_DBLCLK, IDC_LIST_TARGETCOMMODITY, OnNMDblclkListTargetcommodity)
  ON_MESSAGE(WM_VESK_SET_SYS_FONT, OnVeskSetSysFont)
  ON_WM_SHOWWINDOW()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CVeskStockSearchDlg::CVeskStockSearchDlg(CWnd* parent) : CDialog(static_cast<UINT>(IDD), parent) {
  StockSearchRegisterTemplate();
}

BOOL CVeskStockSearchDlg::InsertCommodityID(const UINT* ids, UINT count) {
  if (!m_indexes.InsertCommodityID(ids, count)) return FALSE;
  m_bOwnIndexes = TRUE;
  return TRUE;
}

void CVeskStockSearchDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, IDC_EDIT_COMMAND, m_strInput);
  DDX_Control(dx, IDC_LIST_TARGETCOMMODITY, m_list);
}

BOOL CVeskStockSearchDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (const CVeskFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder()) {
    if (CFont* font = fonts->GetSysFont()) m_list.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->GetSafeHandle()), 1);
  }
  if (CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette())
    m_list.SetGridLineColor(palette->GetColor(302));
  m_list.SetCursorColor(RGB(255, 0, 0));
  m_list.SetBkColor(RGB(255, 255, 255));
  m_list.SetTextColor(RGB(0, 0, 0));
  m_list.InsertColumn(0, "代號", LVCFMT_CENTER, 85);
  m_list.InsertColumn(1, "名稱", LVCFMT_CENTER, 100);
  m_list.InsertColumn(2, "簡易碼", LVCFMT_CENTER, 80);
  VeskDataLib::RegisterSearch(GetSafeHwnd());
  return FALSE;
}

BOOL CVeskStockSearchDlg::PreClearData() {
  VeskDataLib::UnRegisterSearch(GetSafeHwnd());
  return TRUE;
}

BOOL CVeskStockSearchDlg::PostClearData() {
  VeskDataLib::RegisterSearch(GetSafeHwnd());
  return TRUE;
}

BOOL CVeskStockSearchDlg::PreTranslateMessage(MSG* msg) {
  if (msg && msg->message == WM_KEYDOWN) {
    m_bKeyboard = TRUE;
    UpdateData(TRUE);
    CWnd* edit = GetDlgItem(IDC_EDIT_COMMAND);
    if (edit && CWnd::GetFocus() == edit && (msg->wParam == VK_UP || msg->wParam == VK_DOWN)) {
      m_list.SendMessage(WM_KEYDOWN, msg->wParam, msg->lParam);
      ChangeItem();
      return TRUE;
    }
  }
  return CDialog::PreTranslateMessage(msg);
}

void CVeskStockSearchDlg::OnEnChangeEditCommand() {
  if (!m_bKeyboard) return;
  CWnd* edit = GetDlgItem(IDC_EDIT_COMMAND);
  if (!edit) return;
  CString text;
  edit->GetWindowText(text);
  if (text.GetLength() > kStockSearchTextMax) text = text.Left(kStockSearchTextMax);
  const CString stripped = StockSearchWithoutSpaces(text);
  LockWindowUpdate();
  if (stripped == m_strInput) {
    // Only spaces were typed: take them out again and search nothing.
    m_bKeyboard = FALSE;
    edit->SetWindowText(stripped);
    edit->SendMessage(EM_SETSEL, static_cast<WPARAM>(stripped.GetLength()), stripped.GetLength());
    edit->SendMessage(EM_SCROLLCARET, 0, 0);
    UnlockWindowUpdate();
    return;
  }
  UpdateData(TRUE);
  m_list.DeleteAllItems();
  std::vector<unsigned> ids;
  if (m_bOwnIndexes) {
    if (const CVeskQuickSearch<unsigned int>* index = GetQueryTarget(m_strInput)) index->QueryValues(m_strInput, ids);
  } else {
    int saved = 0;
    VeskDataLib::GetInputMarketType(&saved);
    VeskDataLib::SetInputMarketType(0);
    int count = 0;
    const uint32_t* found = VeskDataLib::GetMatchedCommoditySymbol(GetSafeHwnd(), m_strInput, &count, 1, 1, 1);
    for (int i = 0; found && i < count; ++i) ids.push_back(found[i]);
    VeskDataLib::SetInputMarketType(saved);
  }
  for (unsigned id : ids) {
    const CVeskCommodity* c = VeskDataLib::QueryCommodity(id);
    if (!c) continue;
    const int row = m_list.InsertItem(m_list.GetItemCount(), c->GetSymbol());
    m_list.SetItemText(row, 1, c->GetName());
    m_list.SetItemText(row, 2, c->GetEasyID());
  }
  UnlockWindowUpdate();
}

void CVeskStockSearchDlg::ChangeItem() {
  m_bKeyboard = FALSE;
  POSITION pos = m_list.GetFirstSelectedItemPosition();
  if (!pos) return;
  const int row = m_list.GetNextSelectedItem(pos);
  CString text = m_list.GetItemText(row, CVeskCommoditySearchIndexes::CompletionColumn(m_strInput));
  if (text.GetLength() > kStockSearchTextMax) text = text.Left(kStockSearchTextMax);
  CWnd* edit = GetDlgItem(IDC_EDIT_COMMAND);
  if (!edit) return;
  edit->SetWindowText(text);
  edit->SetFocus();
  edit->SendMessage(EM_SETSEL, static_cast<WPARAM>(m_strInput.GetLength()), -1);
  edit->SendMessage(EM_SCROLLCARET, 0, 0);
}

void CVeskStockSearchDlg::OnBnClickedOk() {
  UpdateData(TRUE);
  CDialog::OnOK();
}

void CVeskStockSearchDlg::OnNMClickListTargetcommodity(NMHDR*, LRESULT* result) {
  ChangeItem();
  *result = 0;
}

void CVeskStockSearchDlg::OnNMDblclkListTargetcommodity(NMHDR*, LRESULT* result) {
  *result = 0;
  const int mark = m_list.GetSelectionMark();
  if (mark < 0) return;
  const CString symbol = m_list.GetItemText(mark, 0);
  if (symbol.IsEmpty()) return;
  if (CWnd* edit = GetDlgItem(IDC_EDIT_COMMAND)) edit->SetWindowText(symbol);
  m_strInput = symbol;
}

LRESULT CVeskStockSearchDlg::OnVeskSetSysFont(WPARAM wParam, LPARAM lParam) {
  m_list.SendMessage(WM_SETFONT, wParam, lParam);
  return 1;
}

void CVeskStockSearchDlg::OnShowWindow(BOOL show, UINT status) {
  // Emptying the box is no typing: a flag left from the last key would otherwise search the
  // empty text and lose the confirmed input when OK hides the dialog.
  m_bKeyboard = FALSE;
  if (m_list.GetSafeHwnd()) m_list.DeleteAllItems();
  if (CWnd* edit = GetDlgItem(IDC_EDIT_COMMAND)) {
    edit->SetWindowText("");
    edit->SetFocus();
  }
  CDialog::OnShowWindow(show, status);
}

void CVeskStockSearchDlg::OnDestroy() {
  VeskDataLib::UnRegisterSearch(GetSafeHwnd());
  CDialog::OnDestroy();
}

// A symbol (or "." easy code) first; a text with Chinese characters, or a symbol that names no
// commodity, is looked up by name. An easy code never falls back.
unsigned CVeskStockSearchDlg::GetInputCommodityID() const {
  if (!VeskUtility::IsContainChineseA(m_strInput, -1)) {
    if (m_strInput.GetLength() > 0 && m_strInput[0] == '.') return VeskDataLib::QueryCommodityIDByEasyID(m_strInput);
    const unsigned id = VeskDataLib::QueryCommodityIDBySymbol(m_strInput);
    if (id != 0xFFFFFFFFu) return id;
  }
  return VeskDataLib::QueryCommodityIDByName(m_strInput);
}
