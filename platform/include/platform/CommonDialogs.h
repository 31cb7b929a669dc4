// The file, colour and font boxes (GetOpenFileName / GetSaveFileName / ChooseColor / ChooseFont
// and CFileDialog, CColorDialog, CFontDialog). The box itself is a chooser installed in the layer:
// headless a test installs one that answers (Platform::SetFileChooser, ...); without one every box
// is cancelled. The display backend installs choosers that show real boxes. The layer keeps the
// rules of the box around the chooser: the default extension, the replace question of
// OFN_OVERWRITEPROMPT and the existence checks of OFN_FILEMUSTEXIST / OFN_PATHMUSTEXIST, asking
// again as the box would. UI thread.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/Dialog.h"
#include "platform/Gdi.h"

#ifndef AFX_POSITION_DEFINED
#define AFX_POSITION_DEFINED
struct AfxPositionTag;
typedef AfxPositionTag* POSITION;  // an iteration cursor
#endif

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_SHOWHELP 0x00000010
#define OFN_ENABLEHOOK 0x00000020
#define OFN_NOVALIDATE 0x00000100
#define OFN_ALLOWMULTISELECT 0x00000200
#define OFN_EXTENSIONDIFFERENT 0x00000400
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_CREATEPROMPT 0x00002000
#define OFN_NOREADONLYRETURN 0x00008000
#define OFN_EXPLORER 0x00080000
#define OFN_NODEREFERENCELINKS 0x00100000
#define OFN_ENABLESIZING 0x00800000

#define CC_RGBINIT 0x00000001
#define CC_FULLOPEN 0x00000002
#define CC_PREVENTFULLOPEN 0x00000004
#define CC_ANYCOLOR 0x00000100
#define CC_SOLIDCOLOR 0x00000080

#define CF_SCREENFONTS 0x00000001
#define CF_PRINTERFONTS 0x00000002
#define CF_BOTH (CF_SCREENFONTS | CF_PRINTERFONTS)
#define CF_INITTOLOGFONTSTRUCT 0x00000040
#define CF_EFFECTS 0x00000100
#define CF_LIMITSIZE 0x00002000
#define CF_NOVERTFONTS 0x01000000
#define CF_FORCEFONTEXIST 0x00010000
#define CF_TTONLY 0x00040000

struct OPENFILENAMEA {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  LPCSTR lpstrFilter;  // pairs of '\0'-ended texts, ended by an empty one
  LPSTR lpstrCustomFilter;
  DWORD nMaxCustFilter;
  DWORD nFilterIndex;  // 1-based
  LPSTR lpstrFile;     // in: the proposed name; out: the path (multi-select: folder '\0' names '\0' '\0')
  DWORD nMaxFile;
  LPSTR lpstrFileTitle;
  DWORD nMaxFileTitle;
  LPCSTR lpstrInitialDir;
  LPCSTR lpstrTitle;
  DWORD Flags;
  WORD nFileOffset;
  WORD nFileExtension;
  LPCSTR lpstrDefExt;
  LPARAM lCustData;
  void* lpfnHook;
  LPCSTR lpTemplateName;
};
typedef OPENFILENAMEA OPENFILENAME;
typedef OPENFILENAMEA* LPOPENFILENAME;

struct CHOOSECOLORA {
  DWORD lStructSize;
  HWND hwndOwner;
  HWND hInstance;
  COLORREF rgbResult;
  COLORREF* lpCustColors;  // 16 colours
  DWORD Flags;
  LPARAM lCustData;
  void* lpfnHook;
  LPCSTR lpTemplateName;
};
typedef CHOOSECOLORA CHOOSECOLOR;

struct CHOOSEFONTA {
  DWORD lStructSize;
  HWND hwndOwner;
  HDC hDC;
  LOGFONTA* lpLogFont;
  INT iPointSize;  // tenths of a point
  DWORD Flags;
  COLORREF rgbColors;
  LPARAM lCustData;
  void* lpfnHook;
  LPCSTR lpTemplateName;
  HINSTANCE hInstance;
  LPSTR lpszStyle;
  WORD nFontType;
  INT nSizeMin;
  INT nSizeMax;
};
typedef CHOOSEFONTA CHOOSEFONT;

// FALSE when cancelled.
BOOL GetOpenFileName(LPOPENFILENAME ofn);
BOOL GetSaveFileName(LPOPENFILENAME ofn);
BOOL ChooseColor(CHOOSECOLOR* cc);
BOOL ChooseFont(CHOOSEFONT* cf);

// A common box as a dialog object; DoModal returns IDOK or IDCANCEL.
class CCommonDialog : public CDialog {
  DECLARE_DYNAMIC(CCommonDialog)
 public:
  explicit CCommonDialog(CWnd* pParentWnd) : CDialog(static_cast<UINT>(0), pParentWnd) {}
};

// The file box: bOpenFileDialog TRUE for "open", FALSE for "save as". The filter is written as
// "Text (*.txt)|*.txt|All (*.*)|*.*||".
class CFileDialog : public CCommonDialog {
  DECLARE_DYNAMIC(CFileDialog)
 public:
  explicit CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt = nullptr, LPCSTR lpszFileName = nullptr,
                       DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR lpszFilter = nullptr,
                       CWnd* pParentWnd = nullptr, DWORD dwSize = 0, BOOL bVistaStyle = TRUE);
  INT_PTR DoModal() override;

  CString GetPathName() const;   // the full path chosen
  CString GetFileName() const;   // its last part
  CString GetFileExt() const;    // without the dot
  CString GetFileTitle() const;  // the name without its extension
  CString GetFolderPath() const;
  BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }
  // Multi-select: iterate the chosen paths.
  POSITION GetStartPosition() const;
  CString GetNextPathName(POSITION& pos) const;

  OPENFILENAME m_ofn{};
  BOOL m_bOpenFileDialog;

 private:
  std::vector<char> m_file;    // the lpstrFile buffer
  std::vector<char> m_filter;  // '\0'-separated form of the filter
  std::vector<char> m_title;
  CString m_defExt;
  std::vector<CString> m_chosen;
};

// The colour box; GetColor gives the choice after IDOK. UI thread, a caller's local object.
class CColorDialog : public CCommonDialog {
  DECLARE_DYNAMIC(CColorDialog)
 public:
  explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
  INT_PTR DoModal() override;
  COLORREF GetColor() const { return m_cc.rgbResult; }
  void SetCurrentColor(COLORREF clr) { m_cc.rgbResult = clr; }
  static COLORREF* GetSavedCustomColors();

  CHOOSECOLOR m_cc{};
};

// The font box; the chosen font (m_lf), size and colour after IDOK. UI thread, a caller's local object.
class CFontDialog : public CCommonDialog {
  DECLARE_DYNAMIC(CFontDialog)
 public:
  explicit CFontDialog(LPLOGFONT lplfInitial = nullptr, DWORD dwFlags = CF_EFFECTS | CF_SCREENFONTS,
                       CDC* pdcPrinter = nullptr, CWnd* pParentWnd = nullptr);
  INT_PTR DoModal() override;
  void GetCurrentFont(LPLOGFONT lplf) const { *lplf = m_lf; }
  CString GetFaceName() const { return CString(m_lf.lfFaceName); }
  int GetSize() const { return m_cf.iPointSize; }  // tenths of a point
  COLORREF GetColor() const { return m_cf.rgbColors; }
  int GetWeight() const { return m_lf.lfWeight; }
  BOOL IsBold() const { return m_lf.lfWeight >= FW_SEMIBOLD; }
  BOOL IsItalic() const { return m_lf.lfItalic != 0; }
  BOOL IsUnderline() const { return m_lf.lfUnderline != 0; }
  BOOL IsStrikeOut() const { return m_lf.lfStrikeOut != 0; }

  CHOOSEFONT m_cf{};
  LOGFONT m_lf{};
};

namespace Platform {

struct FileDialogRequest {
  HWND owner;
  bool open;  // false: save
  CString title;
  CString initialDir;
  CString fileName;  // proposed
  CString defaultExt;
  std::vector<std::pair<CString, CString>> filters;  // (description, patterns)
  int filterIndex;  // 1-based
  DWORD flags;
};
// The chosen paths (several only with OFN_ALLOWMULTISELECT); none cancels.
using FileChooser = std::function<std::vector<CString>(const FileDialogRequest& request)>;
FileChooser SetFileChooser(FileChooser chooser);

struct ColorDialogRequest {
  HWND owner;
  COLORREF initial;
  DWORD flags;
};
using ColorChooser = std::function<std::optional<COLORREF>(const ColorDialogRequest& request)>;
ColorChooser SetColorChooser(ColorChooser chooser);

struct FontDialogRequest {
  HWND owner;
  LOGFONT initial;
  COLORREF color;
  DWORD flags;
};
struct FontChoice {
  LOGFONT font;
  COLORREF color;
};
using FontChooser = std::function<std::optional<FontChoice>(const FontDialogRequest& request)>;
FontChooser SetFontChooser(FontChooser chooser);

}  // namespace Platform

// ---- printing --------------------------------------------------------------------------------------------

#define PD_ALLPAGES 0x00000000
#define PD_SELECTION 0x00000001
#define PD_PAGENUMS 0x00000002
#define PD_NOSELECTION 0x00000004
#define PD_NOPAGENUMS 0x00000008
#define PD_RETURNDC 0x00000100
#define PD_RETURNDEFAULT 0x00000400
#define PD_USEDEVMODECOPIES 0x00040000
#define PD_HIDEPRINTTOFILE 0x00100000

struct PRINTDLGA {
  DWORD lStructSize;
  HWND hwndOwner;
  HGLOBAL hDevMode;
  HGLOBAL hDevNames;
  HDC hDC;
  DWORD Flags;
  WORD nFromPage;
  WORD nToPage;
  WORD nMinPage;
  WORD nMaxPage;
  WORD nCopies;
  HINSTANCE hInstance;
  LPARAM lCustData;
};
typedef PRINTDLGA PRINTDLG;

// The print box: its answer comes from the layer's print chooser (Printing.h); the chosen PDF
// file is where the job goes.
class CPrintDialog : public CCommonDialog {
  DECLARE_DYNAMIC(CPrintDialog)
 public:
  explicit CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS |
                                                                PD_HIDEPRINTTOFILE | PD_NOSELECTION,
                        CWnd* pParentWnd = nullptr);
  INT_PTR DoModal() override;
  CString GetPdfPath() const { return m_pdfPath; }
  BOOL IsPortrait() const { return m_bPortrait; }
  int GetFromPage() const { return m_pd.nFromPage; }
  int GetToPage() const { return m_pd.nToPage; }

  PRINTDLG m_pd{};

 private:
  CString m_pdfPath;
  BOOL m_bPortrait = TRUE;
};

// What a view's print run carries from page to page.
class CPrintInfo {
 public:
  CPrintInfo();
  ~CPrintInfo();
  CPrintInfo(const CPrintInfo&) = delete;
  CPrintInfo& operator=(const CPrintInfo&) = delete;

  void SetMinPage(UINT nMinPage) { m_pPD->m_pd.nMinPage = static_cast<WORD>(nMinPage); }
  void SetMaxPage(UINT nMaxPage) { m_pPD->m_pd.nMaxPage = static_cast<WORD>(nMaxPage); }
  UINT GetMinPage() const { return m_pPD->m_pd.nMinPage; }
  UINT GetMaxPage() const { return m_pPD->m_pd.nMaxPage; }
  UINT GetFromPage() const { return m_pPD->m_pd.nFromPage; }
  UINT GetToPage() const { return m_pPD->m_pd.nToPage; }

  CPrintDialog* m_pPD;
  BOOL m_bDirect = FALSE;  // print without asking
  BOOL m_bPreview = FALSE;
  BOOL m_bContinuePrinting = TRUE;
  UINT m_nCurPage = 1;
  UINT m_nNumPreviewPages = 1;
  LPVOID m_lpUserData = nullptr;
  CRect m_rectDraw;
  CString m_strPageDesc;
};
