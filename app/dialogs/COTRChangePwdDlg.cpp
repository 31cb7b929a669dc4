#include "COTRChangePwdDlg.h"

#include "CKorvixOTRAutoNotifyAM.h"
#include "CKorvixOTRCOMM.h"
#include "CKorvixOTRDM.h"
#include "KorvixOTRListTools.h"
#include "KorvixOTRMessages.h"
#include "KorvixOTRProtocol.h"
#include "PanelPalette.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"

namespace {

const DLGTEMPLATE_TABLE kChangePwdTemplate = {WS_POPUP | DS_SETFONT, 0, 0, 0, 150, 90, "", 12, "新細明體", 400, 0, 1,
                                              nullptr, 0};

}  // namespace

BEGIN_MESSAGE_MAP(COTRChangePwdDlg, CDialog)
  ON_WM_CTLCOLOR()
  ON_WM_SHOWWINDOW()
  ON_BN_CLICKED(IDC_SUBMIT, OnSubmitButton)
  ON_BN_CLICKED(IDC_CANCEL, OnCancelButton)
  ON_WM_DESTROY()
  ON_MESSAGE(WM_KORVIX_OTR_DATA, OnOTRDataTrigger)
END_MESSAGE_MAP()

COTRChangePwdDlg::COTRChangePwdDlg(CWnd* parent)
    : CDialog(Platform::RegisterDialogTemplateOnce<COTRChangePwdDlg>(kChangePwdTemplate), parent) {}

void COTRChangePwdDlg::SetAccountInfo(int kind, const CString& account, const CString&) {
  m_nKind = kind;
  m_strAccount = KorvixOTRLists::Trimmed(account);
}

BOOL COTRChangePwdDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  LOGFONTA font{};
  if (CFont* dialogFont = GetFont()) dialogFont->GetLogFont(&font);
  font.lfHeight = 20;
  font.lfWeight = FW_BOLD;
  m_titleFont.CreateFontIndirect(&font);
  font.lfWeight = FW_NORMAL;
  m_fieldFont.CreateFontIndirect(&font);
  const COLORREF back = PanelPaletteColor(326);
  m_brBackground.CreateSolidBrush(back);

  CRect client;
  GetClientRect(&client);
  const int w = client.Width();
  struct LabelRow {
    UINT id;
    const char* text;
    CRect rect;
  };
  const LabelRow labels[] = {{IDC_TITLE, "密 碼 修 改", CRect(0, 0, w, 30)},
                             {IDC_OLD_LABEL, "舊 密 碼 :", CRect(15, 35, 95, 61)},
                             {IDC_NEW_LABEL, "新 密 碼 :", CRect(15, 66, 95, 92)},
                             {IDC_CONFIRM_LABEL, "密碼確認 :", CRect(15, 97, 95, 123)}};
  for (int i = 0; i < 4; ++i) {
    CVeskLabel& label = m_labels[i];
    label.Create(labels[i].text, WS_CHILD | WS_VISIBLE, labels[i].rect, this, labels[i].id);
    label.SetFontColor(PanelPaletteColor(i == 0 ? 306 : 304));
    label.SetBackGroundColor(back);
    label.SetGridLineColor(back);
    label.SetAlignType(i == 0 ? DT_CENTER : DT_LEFT);
    label.SetFont(i == 0 ? &m_titleFont : GetFont());
  }
  const UINT editIds[] = {IDC_OLD, IDC_NEW, IDC_CONFIRM_NEW};
  const int editTops[] = {40, 71, 102};
  for (int i = 0; i < 3; ++i) {
    CVeskEdit& edit = m_edits[i];
    edit.Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_PASSWORD,
                CRect(105, editTops[i], w - 15, editTops[i] + 26), this, editIds[i]);
    edit.SetLimitText(8);
    edit.SetPasswordChar('*');
    edit.SetFont(&m_fieldFont);
    edit.SetTextColor(PanelPaletteColor(304));
    edit.SetBkColor(PanelPaletteColor(298));
  }
  m_submit.Create(nullptr, "確認(Y)", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW,
                  CRect(w / 2 - 90, 138, w / 2 - 10, 163), this, IDC_SUBMIT);
  m_submit.SetBeShinyButton(TRUE);
  m_cancel.Create(nullptr, "取消(N)", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW,
                  CRect(w / 2 + 10, 138, w / 2 + 90, 163), this, IDC_CANCEL);
  for (CVeskButton* button : {&m_submit, &m_cancel}) {
    button->SetTextColor(PanelPaletteColor(304));
    button->SetBKColor(PanelPaletteColor(336));
    button->SetFont(GetFont());
  }
  KorvixOTR::RegisterOTRTrigger(m_hWnd, KorvixOTRProtocol::OTRPanelNone);
  m_registered = true;
  return TRUE;
}

void COTRChangePwdDlg::OnDestroy() {
  if (m_registered) KorvixOTR::UnRegisterOTRTrigger(m_hWnd);
  m_registered = false;
  CDialog::OnDestroy();
}

CString COTRChangePwdDlg::EditText(UINT id) const {
  CString text;
  if (CWnd* edit = GetDlgItem(static_cast<int>(id))) edit->GetWindowText(text);
  return text;
}

void COTRChangePwdDlg::FocusEdit(UINT id) {
  if (CWnd* control = GetDlgItem(static_cast<int>(id))) control->SetFocus();
}

void COTRChangePwdDlg::OnSubmit() {
  const CString oldPassword = EditText(IDC_OLD);
  const CString newPassword = EditText(IDC_NEW);
  const CString confirmation = EditText(IDC_CONFIRM_NEW);
  if (KorvixOTRLists::Trimmed(oldPassword).IsEmpty()) {
    AfxMessageBox("舊密碼不可空白,請重新輸入", MB_OK);
    FocusEdit(IDC_OLD);
    return;
  }
  if (KorvixOTRLists::Trimmed(newPassword) != KorvixOTRLists::Trimmed(confirmation)) {
    AfxMessageBox("新密碼不正確,請重新輸入", MB_OK);
    FocusEdit(IDC_NEW);
    return;
  }
  m_strNewPassword = KorvixOTRLists::Trimmed(newPassword);
  if (CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm()) comm->ChangePwd(m_nKind, m_strAccount, oldPassword, m_strNewPassword);
}

// Only the host's answer to this dialog's change ends it: another notice (a pushed order record)
// would otherwise close the box as silently as a success while the answer reached no one.
LRESULT COTRChangePwdDlg::OnOTRDataTrigger(WPARAM wParam, LPARAM) {
  const auto* notice = reinterpret_cast<const KorvixOTRProtocol::tdUPDATE_FLAG*>(wParam);
  if (!notice || notice->Kind != m_nKind) return 0;
  if (notice->Type == 1 && notice->Status != 0) {
    AfxMessageBox(notice->Status == 2 ? "舊密碼錯誤" : "密碼更新失敗", MB_OK);
  } else if (notice->Type == 1) {
    CKorvixOTRDM* dm = KorvixOTR::GetOTRDM();
    CKorvixOTRAutoNotifyAM* am = KorvixOTR::GetOTRAM();
    const char listKind = m_nKind == kStockAccount ? 'S' : 'F';
    if (dm && am) {
      const KorvixOTRProtocol::TMAcntInfo info = dm->getMAcntInfo();
      const int loggedIn = m_nKind == kStockAccount ? info.StockEnabled : info.FutureEnabled;
      if (loggedIn == 1 && am->isAutoNotifyAccount(listKind, m_strAccount)) {
        am->DelAutoNotifyAccount(listKind, m_strAccount);
        am->AddAutoNotifyAccount(listKind, m_strAccount, m_strNewPassword, 0, "");
        am->SortWAccount(listKind);
      }
    }
  }
  m_strNewPassword.Empty();
  EndDialog(IDOK);
  return 0;
}

void COTRChangePwdDlg::OnOK() {
  // The default Enter never closes the box: the confirmed flag stays 0.
  if (m_nConfirmed) EndDialog(IDOK);
}

void COTRChangePwdDlg::OnSubmitButton() { OnSubmit(); }
void COTRChangePwdDlg::OnCancelButton() { EndDialog(IDCANCEL); }

HBRUSH COTRChangePwdDlg::OnCtlColor(CDC* pDC, CWnd*, UINT) {
  pDC->SetBkColor(PanelPaletteColor(326));
  return static_cast<HBRUSH>(m_brBackground.GetSafeHandle());
}

void COTRChangePwdDlg::OnShowWindow(BOOL bShow, UINT nStatus) {
  CDialog::OnShowWindow(bShow, nStatus);
  if (bShow) FocusEdit(IDC_OLD);
}

BOOL COTRChangePwdDlg::PreTranslateMessage(MSG* pMsg) {
  CWnd* focus = CWnd::GetFocus();
  const UINT focusId = focus ? static_cast<UINT>(focus->GetDlgCtrlID()) : 0;
  if (pMsg->message == WM_KEYUP && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_DOWN)) {
    switch (focusId) {
      case IDC_OLD: FocusEdit(IDC_NEW); return TRUE;
      case IDC_NEW: FocusEdit(IDC_CONFIRM_NEW); return TRUE;
      case IDC_CONFIRM_NEW: FocusEdit(IDC_SUBMIT); return TRUE;
      case IDC_SUBMIT: OnSubmit(); return TRUE;
      case IDC_CANCEL: FocusEdit(IDC_OLD); return TRUE;
      default: break;
    }
  } else if (pMsg->message == WM_KEYUP && pMsg->wParam == VK_UP) {
    switch (focusId) {
      case IDC_OLD: FocusEdit(IDC_CONFIRM_NEW); return TRUE;
      case IDC_NEW: FocusEdit(IDC_OLD); return TRUE;
      case IDC_CONFIRM_NEW: FocusEdit(IDC_NEW); return TRUE;
      default: break;
    }
  } else if (pMsg->message == WM_CHAR) {
    if (pMsg->wParam == 'Y' || pMsg->wParam == 'y') {
      OnSubmit();
      return TRUE;
    }
    if (pMsg->wParam == 'N' || pMsg->wParam == 'n') {
      EndDialog(IDCANCEL);
      return TRUE;
    }
  }
  return CDialog::PreTranslateMessage(pMsg);
}
