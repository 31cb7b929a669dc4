// Property sheets: a dialog holding pages (child dialogs made from their templates) behind a tab
// control, with OK, Cancel and Apply. The sheet window's own procedure does what the system's
// sheet does (PSM_ messages, PSN_ notifications to the pages), so a derived sheet can handle a
// PSM_ message and pass it on to the default. CPropertySheet / CPropertyPage are the class
// library's objects over it; a modal sheet is worked headless by the dialog handler (Dialog.h).
// UI thread.
#pragma once

#include <memory>

#include "platform/Dialog.h"

class CTabCtrl;
struct PropSheetObjectAccess;

#define PSM_SETCURSEL (WM_USER + 101)
#define PSM_REMOVEPAGE (WM_USER + 102)
#define PSM_ADDPAGE (WM_USER + 103)
#define PSM_CHANGED (WM_USER + 104)
#define PSM_CANCELTOCLOSE (WM_USER + 107)
#define PSM_UNCHANGED (WM_USER + 109)
#define PSM_APPLY (WM_USER + 110)
#define PSM_SETTITLEA (WM_USER + 111)
#define PSM_SETTITLE PSM_SETTITLEA
#define PSM_PRESSBUTTON (WM_USER + 113)
#define PSM_SETCURSELID (WM_USER + 114)
#define PSM_GETTABCONTROL (WM_USER + 116)
#define PSM_ISDIALOGMESSAGE (WM_USER + 117)
#define PSM_GETCURRENTPAGEHWND (WM_USER + 118)

#define PSN_FIRST (0U - 200U)
#define PSN_SETACTIVE (PSN_FIRST - 0)
#define PSN_KILLACTIVE (PSN_FIRST - 1)
#define PSN_APPLY (PSN_FIRST - 2)
#define PSN_RESET (PSN_FIRST - 3)
#define PSN_HELP (PSN_FIRST - 5)
#define PSN_QUERYCANCEL (PSN_FIRST - 9)
#define PSNRET_NOERROR 0
#define PSNRET_INVALID 1
#define PSNRET_INVALID_NOCHANGEPAGE 2

#define PSP_DEFAULT 0x00000000
#define PSP_DLGINDIRECT 0x00000001
#define PSP_USEHICON 0x00000002
#define PSP_USEICONID 0x00000004
#define PSP_USETITLE 0x00000008
#define PSP_HASHELP 0x00000020

#define PSH_DEFAULT 0x00000000
#define PSH_PROPTITLE 0x00000001
#define PSH_USEHICON 0x00000002
#define PSH_PROPSHEETPAGE 0x00000008
#define PSH_WIZARD 0x00000020
#define PSH_NOAPPLYNOW 0x00000080
#define PSH_HASHELP 0x00000200
#define PSH_MODELESS 0x00000400

#define PSBTN_BACK 0
#define PSBTN_NEXT 1
#define PSBTN_FINISH 2
#define PSBTN_OK 3
#define PSBTN_APPLYNOW 4
#define PSBTN_CANCEL 5
#define PSBTN_HELP 6

// The sheet's Apply button.
#define ID_APPLY_NOW 0x3021

struct PSHNOTIFY {
  NMHDR hdr;
  LPARAM lParam;  // PSN_APPLY: TRUE for OK, FALSE for Apply
};
typedef PSHNOTIFY* LPPSHNOTIFY;

struct PROPSHEETPAGEA {
  DWORD dwSize;
  DWORD dwFlags;
  HINSTANCE hInstance;
  LPCSTR pszTemplate;        // a name or MAKEINTRESOURCE(id) (unless PSP_DLGINDIRECT)
  LPCDLGTEMPLATE pResource;  // PSP_DLGINDIRECT
  HICON hIcon;               // PSP_USEHICON
  LPCSTR pszTitle;           // PSP_USETITLE; else the template's caption
  DLGPROC pfnDlgProc;
  LPARAM lParam;
};
typedef PROPSHEETPAGEA PROPSHEETPAGE;
typedef const PROPSHEETPAGEA* LPCPROPSHEETPAGE;

struct PropSheetPageRecord;
typedef PropSheetPageRecord* HPROPSHEETPAGE;

struct PROPSHEETHEADERA {
  DWORD dwSize;
  DWORD dwFlags;
  HWND hwndParent;
  HINSTANCE hInstance;
  HICON hIcon;
  LPCSTR pszCaption;
  UINT nPages;
  UINT nStartPage;
  HPROPSHEETPAGE* phpage;
};
typedef PROPSHEETHEADERA PROPSHEETHEADER;

HPROPSHEETPAGE CreatePropertySheetPage(LPCPROPSHEETPAGE page);
BOOL DestroyPropertySheetPage(HPROPSHEETPAGE page);
// Modal (the result: IDOK, IDCANCEL) or, with PSH_MODELESS, the sheet window.
INT_PTR PropertySheet(const PROPSHEETHEADER* header);

class CPropertySheet;

// One page: a child dialog made from its template when it is first shown. UI thread; owned by
// whoever made it (it outlives the sheet's window).
class CPropertyPage : public CDialog {
  DECLARE_DYNAMIC(CPropertyPage)
 public:
  CPropertyPage();
  explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
  explicit CPropertyPage(LPCSTR lpszTemplateName, UINT nIDCaption = 0);
  ~CPropertyPage() override;

  virtual BOOL OnSetActive();   // filled from the members again (not the first time)
  virtual BOOL OnKillActive();  // FALSE keeps the page (the data did not validate)
  virtual BOOL OnApply();       // OK or Apply: OnOK
  virtual void OnReset();       // Cancel: OnCancel
  virtual BOOL OnQueryCancel();
  void OnOK() override;
  void OnCancel() override;
  void SetModified(BOOL bChanged = TRUE);
  void CancelToClose();

  PROPSHEETPAGE m_psp{};
  CString m_strCaption;

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL m_bFirstSetActive = TRUE;

 private:
  friend class CPropertySheet;
  HPROPSHEETPAGE m_hPage = nullptr;
};

// The sheet object: pages are added before the window exists (or afterwards, through the
// window); DoModal runs it modally, Create makes it modeless. UI thread.
class CPropertySheet : public CWnd {
  DECLARE_DYNAMIC(CPropertySheet)
 public:
  CPropertySheet();
  explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  explicit CPropertySheet(LPCSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  ~CPropertySheet() override;

  void Construct(LPCSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  void AddPage(CPropertyPage* pPage);
  void RemovePage(CPropertyPage* pPage);
  void RemovePage(int nPage);
  int GetPageCount() const;
  CPropertyPage* GetPage(int nPage) const;
  int GetPageIndex(CPropertyPage* pPage) const;
  CPropertyPage* GetActivePage() const;
  int GetActiveIndex() const;
  BOOL SetActivePage(int nPage);
  BOOL SetActivePage(CPropertyPage* pPage);
  void SetTitle(LPCSTR lpszText, UINT nStyle = 0);
  // The sheet's tab control: its permanent object when a CTabCtrl subclassed it, else one kept by
  // the sheet (let go of its window when the sheet's window goes). Null without a tab control.
  CTabCtrl* GetTabControl() const;
  BOOL PressButton(int nButton);
  void EndDialog(int nEndID);

  virtual INT_PTR DoModal();
  virtual BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = static_cast<DWORD>(-1), DWORD dwExStyle = 0);
  using CWnd::Create;
  virtual BOOL OnInitDialog();
  BOOL PreTranslateMessage(MSG* pMsg) override;

  PROPSHEETHEADER m_psh{};
  CWnd* m_pParentWnd = nullptr;
  CString m_strCaption;

 protected:
  BOOL ContinueModal() override;
  LRESULT HandleInitDialog(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  friend struct PropSheetObjectAccess;
  BOOL CreateSheetWindow(CWnd* pParentWnd, bool modal, DWORD dwStyle, DWORD dwExStyle);
  std::vector<CPropertyPage*> m_pages;
  mutable std::unique_ptr<CTabCtrl> m_tabControl;
  int m_nIdleCalls = 0;
  bool m_bModal = false;
};
