// Dialog boxes: templates kept as tables in dialog units (registered by id or name, as resources
// are), dialog windows made from them with the template's font, the dialog manager's keyboard
// handling (Tab and arrow keys, Enter and Escape, mnemonics), CDialog with modal and modeless use,
// and the dialog data exchange (DDX_/DDV_) that UpdateData runs.
//
// Headless there is nobody to work a modal dialog: a test installs a handler
// (Platform::SetDialogHandler) that is called each time the dialog's modal loop runs out of
// messages and acts as the user (posting input or ending the dialog). A dialog left with nothing
// to do is cancelled as a user closing it would; without a handler that happens at once. Every
// modal dialog is logged with its result. UI thread.
#pragma once

#include <functional>
#include <vector>

#include "platform/CString.h"
#include "platform/Wnd.h"

// ---- dialog styles and messages ------------------------------------------------------------------
#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_3DLOOK 0x0004L
#define DS_FIXEDSYS 0x0008L
#define DS_NOFAILCREATE 0x0010L
#define DS_LOCALEDIT 0x20L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L
#define DS_SETFOREGROUND 0x200L
#define DS_CONTROL 0x0400L
#define DS_CENTER 0x0800L
#define DS_CENTERMOUSE 0x1000L
#define DS_CONTEXTHELP 0x2000L
#define DS_SHELLFONT (DS_SETFONT | DS_FIXEDSYS)

#define WM_NEXTDLGCTL 0x0028
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DM_REPOSITION (WM_USER + 2)
#define DC_HASDEFID 0x534B

// The dialog box's window class.
#define WC_DIALOG "#32770"

typedef INT_PTR (*DLGPROC)(HWND, UINT, WPARAM, LPARAM);

// One control of a template. Positions and sizes in dialog units; the class by its window class
// name ("Button", "Edit", "Static", "ListBox", "ComboBox", "ScrollBar", "SysListView32", ...).
struct DLGITEMTEMPLATEEX_TABLE {
  LPCSTR className;
  LPCSTR text;
  UINT id;
  short x;
  short y;
  short cx;
  short cy;
  DWORD style;    // WS_CHILD is implied
  DWORD exStyle;
};

// A dialog template. pointSize/faceName count only with DS_SETFONT; other dialogs use the system
// dialog font ("MS Shell Dlg", 8 points).
struct DLGTEMPLATE_TABLE {
  DWORD style;
  DWORD exStyle;
  short x;
  short y;
  short cx;
  short cy;
  LPCSTR caption;
  WORD pointSize;
  LPCSTR faceName;
  WORD weight;
  BYTE italic;
  BYTE charSet;
  const DLGITEMTEMPLATEEX_TABLE* items;
  int itemCount;
};
typedef DLGTEMPLATE_TABLE DLGTEMPLATE;
typedef const DLGTEMPLATE_TABLE* LPCDLGTEMPLATE;

// ---- the dialog functions -----------------------------------------------------------------------
// A modeless dialog from a template; its procedure (may be null) sees every message first
// (TRUE: handled). WM_INITDIALOG gets `param`. Null when a control's class is unknown.
HWND CreateDialogIndirectParam(HINSTANCE instance, LPCDLGTEMPLATE dialogTemplate, HWND parent, DLGPROC proc,
                               LPARAM param);
HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM param);
// Modal: runs until EndDialog; the result, -1 when the dialog could not be made.
INT_PTR DialogBoxIndirectParam(HINSTANCE instance, LPCDLGTEMPLATE dialogTemplate, HWND parent, DLGPROC proc,
                               LPARAM param);
INT_PTR DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM param);
BOOL EndDialog(HWND dialog, INT_PTR result);
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Handles the keyboard interface of `dialog` for a message of it or its controls: TRUE when the
// message was taken (and dispatched).
BOOL IsDialogMessage(HWND dialog, LPMSG msg);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
// Dialog units to pixels with the dialog's font.
BOOL MapDialogRect(HWND dialog, LPRECT rect);
// Base units of the system dialog font: LOWORD width, HIWORD height.
LONG GetDialogBaseUnits();
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
BOOL CheckRadioButton(HWND dialog, int first, int last, int check);

#ifndef BST_UNCHECKED
#define BST_UNCHECKED 0x0000
#define BST_CHECKED 0x0001
#define BST_INDETERMINATE 0x0002
#endif

// ---- class library ----------------------------------------------------------------------------------

class CDataExchange;

// A dialog box object. Modal: construct with a template and call DoModal, which makes, runs and
// destroys the window. Modeless: Create makes the window, which lives until DestroyWindow (an
// object of a modeless dialog commonly deletes itself in PostNcDestroy). UI thread.
class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)
 public:
  CDialog();
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  explicit CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  ~CDialog() override;

  // Modeless.
  virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  virtual BOOL Create(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  using CWnd::Create;
  virtual BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr, void* lpDialogInit = nullptr);
  // Modal.
  virtual INT_PTR DoModal();
  BOOL InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr, void* lpDialogInit = nullptr);
  void EndDialog(int nResult);

  virtual BOOL OnInitDialog();
  virtual void OnSetFont(CFont* pFont);
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  void MapDialogRect(LPRECT lpRect) const;
  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void GotoDlgCtrl(CWnd* pWndCtrl);
  void SetDefID(UINT nID);
  DWORD GetDefID() const;
  void SetHelpID(UINT nIDR) { m_nIDHelp = nIDR; }

  // Makes the window from the template (Create, DoModal, and the pages of a property sheet).
  BOOL CreateFromTemplate(LPCDLGTEMPLATE dialogTemplate, CWnd* pParentWnd, bool modal);

  UINT m_nIDHelp = 0;
  LPCSTR m_lpszTemplateName = nullptr;  // a name, or MAKEINTRESOURCE(id)
  LPCDLGTEMPLATE m_lpDialogTemplate = nullptr;
  CWnd* m_pParentWnd = nullptr;

 protected:
  virtual void OnOK();
  virtual void OnCancel();
  LRESULT HandleInitDialog(WPARAM, LPARAM);
  afx_msg void OnOKCommand() { OnOK(); }
  afx_msg void OnCancelCommand() { OnCancel(); }
  BOOL ContinueModal() override;

  DECLARE_MESSAGE_MAP()

 private:
  bool m_bModal = false;
  int m_nIdleCalls = 0;
};

// What DoDataExchange works with: the direction, the dialog and the control being exchanged (so
// a failed validation returns the focus to it). UI thread, one UpdateData call.
class CDataExchange {
 public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;
  HWND m_hWndLastControl = nullptr;
  BOOL m_bEditLastControl = FALSE;
  UINT m_idLastControl = 0;

  HWND PrepareCtrl(int nIDC);
  HWND PrepareEditCtrl(int nIDC);
  // The user has been told what is wrong: focus goes back to the last control, and the exchange
  // ends (throws CUserException*, caught by UpdateData).
  [[noreturn]] void Fail();
};

// ---- data exchange: controls <-> members --------------------------------------------------------------
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);  // DWORD too (the same type here)
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, short& value);
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value);
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// The radio group starting at nIDC (a WS_GROUP control): the index of the checked button, -1 for none.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);

// ---- validation (after the DDX_ of the same control) ------------------------------------------------
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);  // DDV_MinMaxDWord too
#define DDV_MinMaxDWord DDV_MinMaxUInt
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal);
void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal);
void DDV_MinMaxFloat(CDataExchange* pDX, float value, float minVal, float maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minVal, double maxVal);

namespace Platform {

// Templates by resource id or name, as a library's resources would hold them. The table must
// outlive its use (a static table); registering an id again replaces it.
void RegisterDialogTemplate(UINT id, LPCDLGTEMPLATE dialogTemplate);
void RegisterDialogTemplate(LPCSTR name, LPCDLGTEMPLATE dialogTemplate);
// A name, or MAKEINTRESOURCE(id); null when none is registered.
LPCDLGTEMPLATE FindDialogTemplate(LPCSTR nameOrId);

// `table` registered as the template of `Dialog` the first time one of its dialogs is made;
// Dialog::IDD. UI thread.
template <class Dialog>
UINT RegisterDialogTemplateOnce(const DLGTEMPLATE_TABLE& table) {
  static const bool registered = (RegisterDialogTemplate(Dialog::IDD, &table), true);
  (void)registered;
  return Dialog::IDD;
}
// The same for a template known by name: Dialog::kTemplateName.
template <class Dialog>
LPCSTR RegisterNamedDialogTemplateOnce(const DLGTEMPLATE_TABLE& table) {
  static const bool registered = (RegisterDialogTemplate(Dialog::kTemplateName, &table), true);
  (void)registered;
  return Dialog::kTemplateName;
}

struct DialogRecord {
  HWND dialog;
  CString caption;
  INT_PTR result;
};
// Called with the modal dialog each time its loop has no message left; acts as the user.
using DialogHandler = std::function<void(HWND dialog)>;
DialogHandler SetDialogHandler(DialogHandler handler);
std::vector<DialogRecord> DialogLog();
void ClearDialogLog();

}  // namespace Platform
