#include "OTRWarningDlg.h"

#include "CGlobalSetting.h"
#include "CKorvixFontHolder.h"
#include "CKorvixOTRAutoNotifyAM.h"
#include "CKorvixOTRCOMM.h"
#include "CKorvixOTRDM.h"
#include "CVeskUIObjectSingletonPool.h"
#include "PanelViewMessages.h"
#include "KorvixOTRListTools.h"
#include "KorvixOTRMessages.h"
#include "KorvixOTRProtocol.h"
#include "KorvixOTRUtiTools.h"
#include "PanelPalette.h"
#include "platform/CommCtrl.h"
#include "platform/Dialog.h"

namespace {

constexpr UINT kWarningStatusPane = 1;

const DLGITEMTEMPLATEEX_TABLE kWarningItems[] = {
    {"ListBox", "", OTRWarningDlg::IDC_LIST, 5, 5, 115, 140,
     WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_NOTIFY, 0},
    {"Static", "", OTRWarningDlg::IDC_PROMPT, 5, 150, 28, 10, WS_VISIBLE, 0},
    {"Edit", "", OTRWarningDlg::IDC_ENTRY, 35, 148, 85, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0},
    {"Button", "新增", OTRWarningDlg::IDC_ADD, 5, 166, 36, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0},
    {"Static", "增加警示帳號", OTRWarningDlg::IDC_ADD_LABEL, 46, 169, 74, 10, WS_VISIBLE, 0},
    {"Button", "刪除", OTRWarningDlg::IDC_DELETE, 5, 184, 36, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0},
    {"Static", "刪除警示帳號", OTRWarningDlg::IDC_DELETE_LABEL, 46, 187, 74, 10, WS_VISIBLE, 0},
    {"Button", "確認", OTRWarningDlg::IDC_CONFIRM, 5, 202, 36, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0},
    {"Static", "顯示帳號資料", OTRWarningDlg::IDC_CONFIRM_LABEL, 46, 205, 74, 10, WS_VISIBLE, 0},
    {"Button", "離開", OTRWarningDlg::IDC_LEAVE, 5, 220, 36, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0},
    {"Static", "關閉本對話框", OTRWarningDlg::IDC_LEAVE_LABEL, 46, 223, 74, 10, WS_VISIBLE, 0},
};
const DLGTEMPLATE_TABLE kWarningTemplate = {
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, 0, 0, 125, 247,
    "警示帳號設定", 12, "細明體", 400, 0, 1,
    kWarningItems, static_cast<int>(sizeof(kWarningItems) / sizeof(kWarningItems[0]))};

bool WarningFutuMerge() { return VeskConfig::CGlobalSetting::Instance().GetOTRFutuMerge() != FALSE; }

// The request kinds an action type asks for (merged futures mode in brackets where it differs).
struct WarningAction {
  int type;
  bool futures;
  int first;
  int second;  // 0: none
  int firstMerged;
};
using enum KorvixOTRProtocol::OTRDataKind;
const WarningAction kWarningActions[] = {
    {0, false, OTRKindStockOrders, 0, OTRKindStockOrders},
    {3, false, OTRKindSubBrokerOrders, 0, OTRKindSubBrokerOrders},
    {1, true, OTRKindFutureOrders, 0, OTRKindFutureCustomerExt},
    {2, true, OTRKindOptionOrders, 0, OTRKindFutureCustomerExt},
    {4, true, OTRKindFutureOrders, OTRKindOptionOrders, OTRKindFutureOrders},
};

}  // namespace

// ---- the list ----

void CWarnListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
  CRect client;
  GetClientRect(&client);
  lpMeasureItemStruct->itemHeight = static_cast<UINT>(client.Height() / 10);
}

void CWarnListBox::DrawItem(LPDRAWITEMSTRUCT dis) {
  if (dis->itemID == static_cast<UINT>(-1) || GetCount() <= 0) return;
  CDC* dc = CDC::FromHandle(dis->hDC);
  CString text;
  GetText(static_cast<int>(dis->itemID), text);
  const int dash = text.Find('-');
  const CString account = dash >= 0 ? text.Left(dash) : text;
  CKorvixOTRAutoNotifyAM* am = KorvixOTR::GetOTRAM();
  const bool verified = am && am->GetAccountPass(m_cKind, account);
  const char read = am ? am->GetAccountRead(m_cKind, account) : ' ';
  const bool selected = (dis->itemState & ODS_SELECTED) != 0;
  const COLORREF itemBack = ::GetSysColor(COLOR_WINDOW);
  const COLORREF pink = RGB(255, 80, 255);
  COLORREF fill = itemBack, textColor = PanelPaletteColor(304);
  COLORREF frame = CLR_INVALID;
  if (selected && !verified) {
    fill = PanelPaletteColor(318);
    textColor = PanelPaletteColor(304);
  } else if (selected) {
    if (read == 'O' || read == 'o') {
      textColor = PanelPaletteColor(310);
    } else if (read == 'T') {
      textColor = pink;
    } else {
      fill = ::GetSysColor(COLOR_HIGHLIGHT);
      textColor = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    }
  } else if (!verified) {
    fill = PanelPaletteColor(318);
    textColor = PanelPaletteColor(324);
  } else if (read == 'O') {
    fill = PanelPaletteColor(310);
    textColor = PanelPaletteColor(298);
  } else if (read == 'T') {
    fill = pink;
    textColor = PanelPaletteColor(298);
  } else if (read == 'o' || read == 't') {
    frame = read == 'o' ? PanelPaletteColor(310) : pink;
  }
  const CRect rect(dis->rcItem);
  dc->FillSolidRect(rect, fill);
  if (frame != CLR_INVALID) {
    const CSize width = dc->GetTextExtent("999999-99");
    CRect box(rect.left, rect.top, rect.left + width.cx, rect.bottom);
    CBrush brush;
    brush.CreateSolidBrush(frame);
    dc->FrameRect(&box, &brush);
  }
  const COLORREF oldText = dc->SetTextColor(textColor);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  CRect textRect = rect;
  dc->DrawText(text, &textRect, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  dc->SetTextColor(oldText);
  dc->SetBkMode(oldMode);
}

// ---- the dialog ----

BEGIN_MESSAGE_MAP(OTRWarningDlg, CDialog)
  ON_BN_CLICKED(IDC_ADD, OnAdd)
  ON_BN_CLICKED(IDC_DELETE, OnDelete)
  ON_BN_CLICKED(IDC_CONFIRM, OnConfirm)
  ON_BN_CLICKED(IDC_LEAVE, OnLeave)
  ON_LBN_DBLCLK(IDC_LIST, OnListDblClk)
  ON_WM_DESTROY()
  ON_MESSAGE(WM_KORVIX_OTR_DATA, OnOTRDataTrigger)
END_MESSAGE_MAP()

OTRWarningDlg::OTRWarningDlg(CWnd* parent)
    : CDialog(Platform::RegisterDialogTemplateOnce<OTRWarningDlg>(kWarningTemplate), parent), m_pOwnerWnd(parent) {}

void OTRWarningDlg::SetAccountKind(char kind) {
  m_cAccountKind = kind;
  m_list.SetAccountKind(kind);
}

void OTRWarningDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LIST, m_list);
  DDX_Control(pDX, IDC_ENTRY, m_entry);
  DDX_Control(pDX, IDC_PROMPT, m_prompt);
}

BOOL OTRWarningDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CRect client;
  GetClientRect(&client);
  if (m_statusBar.Create(this)) {
    const UINT indicator = kWarningStatusPane;
    m_statusBar.SetIndicators(&indicator, 1);
    CRect window;
    GetWindowRect(&window);
    m_statusBar.SetPaneInfo(0, kWarningStatusPane, SBPS_STRETCH | SBPS_NOBORDERS, window.Width());
    m_statusBar.SetFont(GetFont());
    m_statusBar.MoveWindow(0, client.bottom - kStatusBarHeight, client.Width(), kStatusBarHeight);
  }
  CRect listClient;
  m_list.GetClientRect(&listClient);
  LOGFONTA font{};
  CKorvixFontHolder* holder = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  if (holder && holder->GetFont()) holder->GetFont()->GetLogFont(&font);
  font.lfHeight = listClient.Height() / 10;
  font.lfWeight = FW_NORMAL;
  if (m_listFont.CreateFontIndirect(&font)) m_list.SetFont(&m_listFont);

  // Beside the owner's right edge, a tenth of its height down.
  CWnd* owner = m_pOwnerWnd ? m_pOwnerWnd->GetTopLevelParent() : nullptr;
  if (!owner) owner = m_pOwnerWnd;
  if (owner) {
    CRect ownerRect, window;
    owner->GetWindowRect(&ownerRect);
    GetWindowRect(&window);
    SetWindowPos(nullptr, ownerRect.right - 10 - window.Width(), ownerRect.top + ownerRect.Height() / 10 - 10, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER);
  }
  KorvixOTR::RegisterOTRTrigger(m_hWnd, KorvixOTRProtocol::OTRPanelNone);
  m_registered = true;
  RefreshList();
  ShowStatus("請選擇帳號");
  return FALSE;
}

void OTRWarningDlg::OnDestroy() {
  if (m_registered) KorvixOTR::UnRegisterOTRTrigger(m_hWnd);
  m_registered = false;
  m_strTypedPassword.Empty();
  m_strPendingPassword.Empty();
  CDialog::OnDestroy();
}

void OTRWarningDlg::ShowStatus(const CString& text) {
  if (!m_statusBar.GetSafeHwnd()) return;
  m_statusBar.SetPaneText(0, text);
  m_statusBar.UpdateWindow();
}

CString OTRWarningDlg::GetStatusText() const {
  return m_statusBar.GetSafeHwnd() ? m_statusBar.GetPaneText(0) : CString();
}

CString OTRWarningDlg::EntryText() const {
  CString text;
  if (m_entry.GetSafeHwnd()) m_entry.GetWindowText(text);
  return text;
}

char OTRWarningDlg::ComputeCheckCode(const CString& account) const {
  CKorvixOTRDM* dm = KorvixOTR::GetOTRDM();
  const KorvixOTRProtocol::TMAcntInfo info = dm ? dm->getMAcntInfo() : KorvixOTRProtocol::TMAcntInfo{};
  const VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  if (m_cAccountKind == 'S') return KorvixOTRUtiTools::GetStockAcntChkCode(account, info.StockBrokerId);
  if (WarningFutuMerge()) return KorvixOTRUtiTools::GetFutureAcntChkCode(account, settings.GetFutureBrokerID());
  if (!settings.GetOTRFutCheckSum()) return KorvixOTRUtiTools::GetFutureAcntChkCode(account, info.FutureBrokerId);
  return KorvixOTRUtiTools::GetStockAcntChkCode(account, info.StockBrokerId);
}

CString OTRWarningDlg::ListText(const CString& account) const {
  CString text;
  if (m_cAccountKind == 'F' && WarningFutuMerge()) {
    CKorvixOTRAutoNotifyAM* am = KorvixOTR::GetOTRAM();
    text.Format("%s-%s", account.GetString(), am ? am->GetFutuAccCheckCode(account).GetString() : "");
  } else {
    text.Format("%s-%c", account.GetString(), ComputeCheckCode(account));
  }
  return text;
}

void OTRWarningDlg::RefreshList() {
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  CKorvixOTRAutoNotifyAM* am = KorvixOTR::GetOTRAM();
  CString current;
  if (comm) {
    if (m_cAccountKind == 'S') {
      current = KorvixOTRLists::Trimmed(comm->GetCurAcc());
    } else {
      current = comm->GetCurFutureAcc();
      if (WarningFutuMerge() && !current.IsEmpty()) current = current.Left(current.GetLength() - 1);
    }
  }
  const CString currentText = ListText(current);
  m_list.ResetContent();
  CRect listClient;
  m_list.GetClientRect(&listClient);
  const int count = am ? am->GetNumberOfRecords(m_cAccountKind) : 0;
  for (int i = 0; i < count; ++i) {
    const int at = m_list.AddString(ListText(KorvixOTRLists::Trimmed(am->GetAccountID(m_cAccountKind, i))));
    m_list.SetItemHeight(at, static_cast<UINT>(listClient.Height() / 10));
  }
  m_list.SetFocus();
  if (m_list.GetCount() > 0) {
    const int found = current.IsEmpty() ? -1 : m_list.FindString(-1, currentText);
    if (found >= 0) {
      m_list.SetCurSel(found);
      m_list.SetTopIndex(found);
    } else {
      m_list.SetCurSel(0);
    }
  }
  BackToListMode();
}

void OTRWarningDlg::BackToListMode() {
  m_prompt.SetWindowText("");
  m_entry.SetPasswordChar(0);
  m_entry.ShowWindow(SW_HIDE);
  m_list.SetFocus();
  m_nInputState = eListMode;
}

void OTRWarningDlg::ShowEntry(const char* prompt, int limit, bool masked) {
  m_prompt.SetWindowText(prompt);
  if (limit > 0) m_entry.SetLimitText(static_cast<UINT>(limit));
  m_entry.SetPasswordChar(masked ? '*' : 0);
  m_entry.ShowWindow(SW_SHOW);
  m_entry.SetFocus();
}

void OTRWarningDlg::OnAdd() {
  const VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  m_entry.SetWindowText("");
  ShowEntry("帳號：", (settings.GetOTRFutuMerge() || settings.GetOTRIsEnableCheckSum()) ? 7 : 6, false);
  ShowStatus("請輸入警示帳號");
  m_nInputState = eAccountEntry;
}

void OTRWarningDlg::OnDelete() {
  const int selected = m_list.GetCurSel();
  if (selected < 0) return;
  CString text;
  m_list.GetText(selected, text);
  const int dash = text.Find('-');
  m_strPendingAccount = dash >= 0 ? text.Left(dash) : text;
  if (CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm()) comm->delWarnAccount(m_cAccountKind, m_strPendingAccount);
}

void OTRWarningDlg::OnConfirm() {
  switch (m_nInputState) {
    case eListMode:
      ConfirmListChoice();
      break;
    case eAccountEntry:
      ConfirmAccountEntry();
      break;
    case ePasswordEntry:
      m_strTypedPassword = KorvixOTRLists::Trimmed(EntryText());
      AddWarnAccount(m_strTypedAccount, m_strTypedPassword);
      break;
    default:
      break;
  }
}

void OTRWarningDlg::ConfirmListChoice() {
  const int selected = m_list.GetCurSel();
  if (selected < 0) return;
  CString text;
  m_list.GetText(selected, text);
  const bool merged = WarningFutuMerge();
  const int dash = text.Find('-');
  CString account = dash >= 0 ? text.Left(dash) : text;
  if (merged && m_cAccountKind == 'F' && m_nActionType != 0 && m_nActionType != 3 && dash >= 0)
    account += text.Mid(dash + 1, 1);
  account.Trim();
  CString key = account;
  if (m_cAccountKind == 'F' && merged && !key.IsEmpty()) key = key.Left(key.GetLength() - 1);

  CString password;
  if (CKorvixOTRAutoNotifyAM* am = KorvixOTR::GetOTRAM()) {
    am->SetAccountRead(m_cAccountKind, key);
    if (am->GetAccountPass(m_cAccountKind, key)) password = am->GetAccountPasswd(m_cAccountKind, key);
  }
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  if (!account.IsEmpty() && comm) {
    for (const WarningAction& action : kWarningActions) {
      if (action.type != m_nActionType) continue;
      CWnd* owner = m_pOwnerWnd ? m_pOwnerWnd->GetTopLevelParent() : nullptr;
      if (!owner) owner = m_pOwnerWnd;
      if (owner && owner->GetSafeHwnd())
        owner->SendMessage(WM_KORVIX_ACCOUNT_SWITCH, action.futures ? 1 : 0,
                           reinterpret_cast<LPARAM>(account.GetString()));
      comm->askData(merged ? action.firstMerged : action.first, account, password, KorvixOTRProtocol::OTRPanelNone);
      if (action.second) comm->askData(action.second, account, password, KorvixOTRProtocol::OTRPanelNone);
      if (action.futures) {
        comm->SetCurFutureAcc(account);
        comm->SetCurFuturePwd(password);
      } else {
        comm->SetCurAcc(account);
        comm->SetCurPwd(password);
      }
      comm->SetCheckCode(0);
    }
  }
  password.Empty();
  EndDialog(IDOK);
}

void OTRWarningDlg::ConfirmAccountEntry() {
  const VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  const CString entry = KorvixOTRLists::Trimmed(EntryText());
  const int n = entry.GetLength();
  const bool merged = settings.GetOTRFutuMerge() != FALSE;
  const bool checkSum = settings.GetOTRIsEnableCheckSum() != FALSE;
  if (m_cAccountKind != 'S' && m_cAccountKind != 'F') return;
  CString account = entry;
  if ((m_cAccountKind == 'F' && (merged || checkSum)) || (m_cAccountKind == 'S' && checkSum)) {
    if (n < 2) return ShowStatus("需含檢查碼最少兩碼!");
    if (n > 7) return ShowStatus("含檢查碼最多七碼!");
    m_strTypedCheckCode = entry.Right(1);
    account = entry.Left(n - 1);
    if (m_cAccountKind == 'F' && merged) {
      m_strTypedAccount = account;
      if (CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm())
        comm->askData(KorvixOTRProtocol::OTRKindFutureCustomerExt, entry, CString(), KorvixOTRProtocol::OTRPanelNone);
      return;
    }
    if (m_strTypedCheckCode[0] != ComputeCheckCode(account)) return ShowStatus("檢查碼錯誤，請重新輸入");
  }
  if (account.GetLength() > 6) return ShowStatus("不含檢查碼最多六碼!");
  m_strTypedAccount = account;
  AddWarnAccount(account, CString());
}

void OTRWarningDlg::AddWarnAccount(const CString& account, const CString& password) {
  for (int i = 0; i < account.GetLength(); ++i) {
    if (account[i] < '0' || account[i] > '9') {
      ShowStatus(CString("警示帳號錯誤.   ") + account);
      m_entry.SetWindowText("");
      return;
    }
  }
  CKorvixOTRAutoNotifyAM* am = KorvixOTR::GetOTRAM();
  if (am && am->isAutoNotifyAccount(m_cAccountKind, account)) {
    m_entry.SetWindowText("");
    ShowStatus("警示帳號重複，請重新輸入");
    return;
  }
  m_strPendingAccount = account;
  m_strPendingPassword = password;
  if (CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm()) comm->insWarnAccount(m_cAccountKind, account, password);
  m_entry.SetWindowText("");
  BackToListMode();
}

LRESULT OTRWarningDlg::OnOTRDataTrigger(WPARAM wParam, LPARAM) {
  const auto* notice = reinterpret_cast<const KorvixOTRProtocol::tdUPDATE_FLAG*>(wParam);
  if (!notice || notice->Type != 1) return 0;
  CKorvixOTRAutoNotifyAM* am = KorvixOTR::GetOTRAM();
  switch (notice->Kind) {
    case KorvixOTRProtocol::OTRKindWarnAdded:
      if (notice->Status == 0) {
        if (m_strPendingAccount.IsEmpty() || !am) break;
        am->AddAutoNotifyAccount(m_cAccountKind, m_strPendingAccount, m_strPendingPassword, 0, m_strTypedCheckCode);
        am->SortWAccount(m_cAccountKind);
        const CString account = m_strPendingAccount;
        m_strPendingAccount.Empty();
        m_strPendingPassword.Empty();
        RefreshList();
        ShowStatus("帳號 " + account + " 新增完成");
      } else if (notice->Status == 1) {
        m_entry.SetWindowText("");
        ShowEntry("密碼：", 0, true);
        ShowStatus("請輸入密碼");
        m_nInputState = ePasswordEntry;
      } else if (notice->Status == 2) {
        ShowStatus("密碼錯誤...");
      }
      break;
    case KorvixOTRProtocol::OTRKindWarnDeleted:
      if (notice->Status == 0 && !m_strPendingAccount.IsEmpty() && am) {
        am->DelAutoNotifyAccount(m_cAccountKind, m_strPendingAccount);
        const CString account = m_strPendingAccount;
        m_strPendingAccount.Empty();
        RefreshList();
        ShowStatus("帳號 " + account + " 移除完成");
      }
      break;
    case KorvixOTRProtocol::OTRKindFutureCustomerExt:
      if (notice->Status == 0 && m_nInputState == eAccountEntry) {
        KorvixOTRProtocol::TFutureCustEx record;
        if (CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm())
          comm->getData(KorvixOTRProtocol::OTRKindFutureCustomerExt, &record);
        const CString account = KorvixOTRLists::Trimmed(record.Account);
        if (!account.IsEmpty() && !m_strTypedCheckCode.IsEmpty() && record.ChkCode == m_strTypedCheckCode[0])
          AddWarnAccount(account, CString());
        else
          ShowStatus("檢查碼錯誤，請重新輸入");
      }
      break;
    default:
      break;
  }
  return 0;
}

void OTRWarningDlg::OnLeave() {
  CWnd* focus = CWnd::GetFocus();
  if (focus && m_entry.GetSafeHwnd() && focus->GetSafeHwnd() == m_entry.GetSafeHwnd()) {
    m_entry.SetWindowText("");
    BackToListMode();
    return;
  }
  EndDialog(IDOK);
}

void OTRWarningDlg::OnListDblClk() {
  if (m_list.GetCurSel() >= 0) OnConfirm();
}

void OTRWarningDlg::OnOK() { OnConfirm(); }
void OTRWarningDlg::OnCancel() { OnLeave(); }

BOOL OTRWarningDlg::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN) {
    switch (pMsg->wParam) {
      case VK_RETURN: m_strSearch.Empty(); OnConfirm(); return TRUE;
      case VK_ESCAPE: m_strSearch.Empty(); OnLeave(); return TRUE;
      case VK_INSERT: m_strSearch.Empty(); OnAdd(); return TRUE;
      case VK_DELETE: m_strSearch.Empty(); OnDelete(); return TRUE;
      case VK_UP:
      case VK_DOWN:
        m_strSearch.Empty();
        m_nInputState = eListMode;
        break;
      default:
        break;
    }
  } else if (pMsg->message == WM_CHAR && m_nInputState == eListMode && pMsg->wParam >= '0' && pMsg->wParam <= '9') {
    const CString search = m_strSearch + static_cast<char>(pMsg->wParam);
    for (int i = 0; i < m_list.GetCount(); ++i) {
      CString text;
      m_list.GetText(i, text);
      if (text.Left(search.GetLength()) != search) continue;
      m_strSearch = search;
      m_list.SetCurSel(i);
      return TRUE;
    }
  } else if (pMsg->message == WM_RBUTTONDOWN || pMsg->message == WM_MOUSEWHEEL) {
    return TRUE;
  }
  return CDialog::PreTranslateMessage(pMsg);
}
