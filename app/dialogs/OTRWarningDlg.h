// OTRWarningDlg ("警示帳號設定"): manages the warning accounts of one kind (stock 'S' or futures
// 'F') and lets the user pick one for an order-report panel to show. The list lives in the report
// client's warning-account manager; additions and removals go to the host and only its accepted
// answer changes the list. A typed password shows as stars and goes only into the request.
// `CWarnListBox` is its list, coloured by each account's verification and notice state.
// UI thread; the panels run it modally with themselves as parent.
#pragma once

#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/FrameWnd.h"
#include "platform/Gdi.h"

class CWarnListBox : public CListBox {
 public:
  void SetAccountKind(char kind) { m_cKind = kind; }
  char GetAccountKind() const { return m_cKind; }
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

 private:
  char m_cKind = 'S';
};

class OTRWarningDlg : public CDialog {
 public:
  enum { IDD = 179 };
  enum : UINT { IDC_ADD = 1259, IDC_DELETE = 1261, IDC_LIST = 1262, IDC_CONFIRM = 1264, IDC_LEAVE = 1265,
                IDC_CONFIRM_LABEL = 1266, IDC_LEAVE_LABEL = 1267, IDC_PROMPT = 1268, IDC_ENTRY = 1269,
                IDC_ADD_LABEL = 1390, IDC_DELETE_LABEL = 1391 };
  enum EInputState : int { eListMode = 0, eAccountEntry = 1, ePasswordEntry = 2 };
  static constexpr int kStatusBarHeight = 26;

  explicit OTRWarningDlg(CWnd* parent = nullptr);

  // 'S' or 'F', in the dialog and its list.
  void SetAccountKind(char kind);
  char GetAccountKind() const { return m_cAccountKind; }
  // 0 to 4: what choosing an account asks of the host; -1: nothing.
  void SetActionType(int type) { m_nActionType = type; }
  int GetActionType() const { return m_nActionType; }
  int GetInputState() const { return m_nInputState; }
  CString GetStatusText() const;
  CWarnListBox& GetList() { return m_list; }

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnOK() override;
  void OnCancel() override;

  afx_msg void OnAdd();
  afx_msg void OnDelete();
  afx_msg void OnConfirm();
  afx_msg void OnLeave();

 protected:
  afx_msg void OnListDblClk();
  afx_msg void OnDestroy();
  afx_msg LRESULT OnOTRDataTrigger(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void ShowStatus(const CString& text);
  char ComputeCheckCode(const CString& account) const;
  CString ListText(const CString& account) const;
  void RefreshList();
  void BackToListMode();
  void ShowEntry(const char* prompt, int limit, bool masked);
  void AddWarnAccount(const CString& account, const CString& password);
  void ConfirmListChoice();
  void ConfirmAccountEntry();
  CString EntryText() const;

  char m_cAccountKind = 'S';
  int m_nActionType = -1;
  int m_nInputState = eListMode;
  CString m_strTypedAccount;
  CString m_strTypedPassword;
  CString m_strTypedCheckCode;
  CString m_strPendingAccount;
  CString m_strPendingPassword;
  CString m_strSearch;
  CWnd* m_pOwnerWnd = nullptr;
  bool m_registered = false;
  CWarnListBox m_list;
  CEdit m_entry;
  CStatic m_prompt;
  CStatusBar m_statusBar;
  CFont m_listFont;
};
