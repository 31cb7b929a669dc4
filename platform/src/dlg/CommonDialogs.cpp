// The file, colour and font boxes around their installed choosers.
#include "platform/CommonDialogs.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/Printing.h"
#include "platform/WinApp.h"

namespace {

struct ChooserStore {
  std::mutex mutex;
  Platform::FileChooser file;
  Platform::ColorChooser color;
  Platform::FontChooser font;
};

ChooserStore& Choosers() {
  static ChooserStore* store = new ChooserStore;
  return *store;
}

template <typename T>
T SwapChooser(T& slot, T chooser) {
  std::lock_guard lock(Choosers().mutex);
  T old = std::move(slot);
  slot = std::move(chooser);
  return old;
}

template <typename T>
T CurrentChooser(const T& slot) {
  std::lock_guard lock(Choosers().mutex);
  return slot;
}

std::string FileBoxNameOfPath(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FileBoxFolderOfPath(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The box's owner is disabled while it is up, as a modal box's owner is.
class FileBoxOwnerDisabler {
 public:
  explicit FileBoxOwnerDisabler(HWND owner) : owner_(owner ? ::GetAncestor(owner, GA_ROOT) : nullptr) {
    if (owner_ && ::IsWindowEnabled(owner_)) ::EnableWindow(owner_, FALSE), reenable_ = true;
  }
  ~FileBoxOwnerDisabler() {
    if (reenable_ && ::IsWindow(owner_)) ::EnableWindow(owner_, TRUE);
  }
  FileBoxOwnerDisabler(const FileBoxOwnerDisabler&) = delete;
  FileBoxOwnerDisabler& operator=(const FileBoxOwnerDisabler&) = delete;

 private:
  HWND owner_;
  bool reenable_ = false;
};

// Puts the answer into the caller's buffers; FALSE when it does not fit.
BOOL StoreFileAnswer(LPOPENFILENAME ofn, const std::vector<std::string>& paths) {
  std::string out;
  if (paths.size() == 1) {
    out = paths[0];
    out.push_back('\0');
  } else {
    out = FileBoxFolderOfPath(paths[0]);
    out.push_back('\0');
    for (const auto& p : paths) out += FileBoxNameOfPath(p), out.push_back('\0');
  }
  out.push_back('\0');
  if (!ofn->lpstrFile || out.size() > ofn->nMaxFile) return FALSE;
  std::memcpy(ofn->lpstrFile, out.data(), out.size());
  const std::string& first = paths[0];
  const size_t nameAt = first.size() - FileBoxNameOfPath(first).size();
  ofn->nFileOffset = static_cast<WORD>(paths.size() == 1 ? nameAt : FileBoxFolderOfPath(first).size() + 1);
  const size_t dot = first.find_last_of('.');
  ofn->nFileExtension = static_cast<WORD>(dot != std::string::npos && dot >= nameAt ? dot + 1 : first.size());
  if (ofn->lpstrFileTitle && ofn->nMaxFileTitle > 0) {
    const std::string title = FileBoxNameOfPath(first);
    const size_t n = std::min<size_t>(title.size(), ofn->nMaxFileTitle - 1);
    std::memcpy(ofn->lpstrFileTitle, title.data(), n);
    ofn->lpstrFileTitle[n] = 0;
  }
  return TRUE;
}

BOOL RunFileBox(LPOPENFILENAME ofn, bool open) {
  if (!ofn) return FALSE;
  Platform::FileDialogRequest request;
  request.owner = ofn->hwndOwner;
  request.open = open;
  request.title = ofn->lpstrTitle ? ofn->lpstrTitle : (open ? "開啟" : "另存新檔");
  request.initialDir = ofn->lpstrInitialDir ? ofn->lpstrInitialDir : "";
  request.fileName = ofn->lpstrFile ? ofn->lpstrFile : "";
  request.defaultExt = ofn->lpstrDefExt ? ofn->lpstrDefExt : "";
  for (const char* f = ofn->lpstrFilter; f && *f;) {
    const char* patterns = f + std::strlen(f) + 1;
    request.filters.emplace_back(CString(f), CString(patterns));
    f = patterns + std::strlen(patterns) + 1;
  }
  request.filterIndex = static_cast<int>(ofn->nFilterIndex ? ofn->nFilterIndex : 1);
  request.flags = ofn->Flags;
  Platform::FileChooser chooser = CurrentChooser(Choosers().file);
  if (!chooser) return FALSE;
  FileBoxOwnerDisabler disabled(ofn->hwndOwner);
  // The box stays up while an answer breaks its rules; a chooser that keeps doing so gives up.
  for (int attempt = 0; attempt < 8; ++attempt) {
    const std::vector<CString> answer = chooser(request);
    if (answer.empty()) return FALSE;
    std::vector<std::string> paths;
    for (const CString& a : answer) {
      std::string p = a.GetString();
      // A name without an extension gets the default one.
      if (!request.defaultExt.IsEmpty() && FileBoxNameOfPath(p).find('.') == std::string::npos)
        p += "." + std::string(request.defaultExt.GetString());
      paths.push_back(p);
    }
    if (!(ofn->Flags & OFN_ALLOWMULTISELECT)) paths.resize(1);
    bool again = false;
    for (const std::string& p : paths) {
      const std::string folder = FileBoxFolderOfPath(p);
      if ((ofn->Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !folder.empty() && !::PathIsDirectory(folder.c_str())) {
        ::MessageBox(ofn->hwndOwner, (p + "\n找不到路徑。\n請確認指定的路徑是否正確。").c_str(), request.title,
                     MB_OK | MB_ICONWARNING);
        again = true;
        break;
      }
      if (open && (ofn->Flags & OFN_FILEMUSTEXIST) && !::PathFileExists(p.c_str())) {
        ::MessageBox(ofn->hwndOwner, (p + "\n找不到檔案。\n請確認指定的檔名是否正確。").c_str(), request.title,
                     MB_OK | MB_ICONWARNING);
        again = true;
        break;
      }
      if (!open && (ofn->Flags & OFN_OVERWRITEPROMPT) && ::PathFileExists(p.c_str()) &&
          ::MessageBox(ofn->hwndOwner, (FileBoxNameOfPath(p) + " 已經存在。\n要取代它嗎?").c_str(), request.title,
                       MB_YESNO | MB_ICONWARNING) != IDYES) {
        again = true;
        break;
      }
    }
    if (again) continue;
    return StoreFileAnswer(ofn, paths);
  }
  return FALSE;
}

// "Text (*.txt)|*.txt||" to the '\0'-separated form.
std::vector<char> SplitFilter(LPCSTR filter) {
  std::vector<char> out;
  if (!filter) return out;
  for (const char* p = filter; *p; ++p) out.push_back(*p == '|' ? '\0' : *p);
  out.push_back('\0');
  out.push_back('\0');
  return out;
}

}  // namespace

BOOL GetOpenFileName(LPOPENFILENAME ofn) { return RunFileBox(ofn, true); }
BOOL GetSaveFileName(LPOPENFILENAME ofn) { return RunFileBox(ofn, false); }

BOOL ChooseColor(CHOOSECOLOR* cc) {
  if (!cc) return FALSE;
  Platform::ColorChooser chooser = CurrentChooser(Choosers().color);
  if (!chooser) return FALSE;
  FileBoxOwnerDisabler disabled(cc->hwndOwner);
  const auto answer = chooser(Platform::ColorDialogRequest{cc->hwndOwner, (cc->Flags & CC_RGBINIT) ? cc->rgbResult : 0,
                                                           cc->Flags});
  if (!answer) return FALSE;
  cc->rgbResult = *answer;
  return TRUE;
}

BOOL ChooseFont(CHOOSEFONT* cf) {
  if (!cf || !cf->lpLogFont) return FALSE;
  Platform::FontChooser chooser = CurrentChooser(Choosers().font);
  if (!chooser) return FALSE;
  FileBoxOwnerDisabler disabled(cf->hwndOwner);
  LOGFONT initial{};
  if (cf->Flags & CF_INITTOLOGFONTSTRUCT) initial = *cf->lpLogFont;
  const auto answer = chooser(Platform::FontDialogRequest{cf->hwndOwner, initial, cf->rgbColors, cf->Flags});
  if (!answer) return FALSE;
  LOGFONT chosen = answer->font;
  // Sizes outside the allowed range are not accepted by the box.
  const int points = chosen.lfHeight < 0 ? MulDiv(-chosen.lfHeight, 72, 96) : MulDiv(chosen.lfHeight, 72, 96);
  if ((cf->Flags & CF_LIMITSIZE) && (points < cf->nSizeMin || points > cf->nSizeMax)) return FALSE;
  *cf->lpLogFont = chosen;
  cf->iPointSize = points * 10;
  if (cf->Flags & CF_EFFECTS) cf->rgbColors = answer->color;
  return TRUE;
}

namespace Platform {
FileChooser SetFileChooser(FileChooser chooser) { return SwapChooser(Choosers().file, std::move(chooser)); }
ColorChooser SetColorChooser(ColorChooser chooser) { return SwapChooser(Choosers().color, std::move(chooser)); }
FontChooser SetFontChooser(FontChooser chooser) { return SwapChooser(Choosers().font, std::move(chooser)); }
}  // namespace Platform

// ---- the class library's boxes ----------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)
IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CColorDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CFontDialog, CCommonDialog)

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName, DWORD dwFlags, LPCSTR lpszFilter,
                         CWnd* pParentWnd, DWORD, BOOL)
    : CCommonDialog(pParentWnd), m_bOpenFileDialog(bOpenFileDialog), m_defExt(lpszDefExt ? lpszDefExt : "") {
  m_file.assign(MAX_PATH * 4, '\0');
  if (lpszFileName) std::strncpy(m_file.data(), lpszFileName, m_file.size() - 1);
  m_filter = SplitFilter(lpszFilter);
  m_ofn.lStructSize = sizeof(m_ofn);
  m_ofn.lpstrFile = m_file.data();
  m_ofn.nMaxFile = static_cast<DWORD>(m_file.size());
  m_ofn.lpstrFilter = m_filter.empty() ? nullptr : m_filter.data();
  m_ofn.nFilterIndex = 1;
  m_ofn.lpstrDefExt = m_defExt.IsEmpty() ? nullptr : m_defExt.GetString();
  m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLESIZING;
}

INT_PTR CFileDialog::DoModal() {
  HWND top = nullptr;
  CWnd* owner = CWnd::GetSafeOwner(m_pParentWnd, &top);
  m_ofn.hwndOwner = owner ? owner->GetSafeHwnd() : nullptr;
  m_chosen.clear();
  const BOOL ok = m_bOpenFileDialog ? ::GetOpenFileName(&m_ofn) : ::GetSaveFileName(&m_ofn);
  if (!ok) return IDCANCEL;
  const char* buffer = m_ofn.lpstrFile;
  const std::string first = buffer;
  const char* next = buffer + first.size() + 1;
  if (!*next) {
    m_chosen.emplace_back(first.c_str());
  } else {
    for (; *next; next += std::strlen(next) + 1) m_chosen.emplace_back((first + "/" + next).c_str());
  }
  return IDOK;
}

CString CFileDialog::GetPathName() const {
  if (!m_chosen.empty()) return m_chosen.front();
  return CString(m_ofn.lpstrFile ? m_ofn.lpstrFile : "");
}
CString CFileDialog::GetFileName() const { return CString(FileBoxNameOfPath(GetPathName().GetString()).c_str()); }
CString CFileDialog::GetFileExt() const {
  const std::string name = FileBoxNameOfPath(GetPathName().GetString());
  const size_t dot = name.find_last_of('.');
  return CString(dot == std::string::npos ? "" : name.substr(dot + 1).c_str());
}
CString CFileDialog::GetFileTitle() const {
  const std::string name = FileBoxNameOfPath(GetPathName().GetString());
  const size_t dot = name.find_last_of('.');
  return CString(name.substr(0, dot).c_str());
}
CString CFileDialog::GetFolderPath() const { return CString(FileBoxFolderOfPath(GetPathName().GetString()).c_str()); }

POSITION CFileDialog::GetStartPosition() const {
  return m_chosen.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<uintptr_t>(1));
}

CString CFileDialog::GetNextPathName(POSITION& pos) const {
  const size_t index = reinterpret_cast<uintptr_t>(pos) - 1;
  if (!pos || index >= m_chosen.size()) {
    pos = nullptr;
    return CString();
  }
  pos = index + 1 < m_chosen.size() ? reinterpret_cast<POSITION>(static_cast<uintptr_t>(index + 2)) : nullptr;
  return m_chosen[index];
}

COLORREF* CColorDialog::GetSavedCustomColors() {
  static COLORREF colors[16] = {RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)};
  return colors;
}

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd) {
  m_cc.lStructSize = sizeof(m_cc);
  m_cc.lpCustColors = GetSavedCustomColors();
  m_cc.Flags = dwFlags | CC_ANYCOLOR;
  if ((m_cc.rgbResult = clrInit) != 0) m_cc.Flags |= CC_RGBINIT;
}

INT_PTR CColorDialog::DoModal() {
  HWND top = nullptr;
  CWnd* owner = CWnd::GetSafeOwner(m_pParentWnd, &top);
  m_cc.hwndOwner = owner ? owner->GetSafeHwnd() : nullptr;
  return ::ChooseColor(&m_cc) ? IDOK : IDCANCEL;
}

CFontDialog::CFontDialog(LPLOGFONT lplfInitial, DWORD dwFlags, CDC*, CWnd* pParentWnd) : CCommonDialog(pParentWnd) {
  m_cf.lStructSize = sizeof(m_cf);
  m_cf.lpLogFont = &m_lf;
  m_cf.Flags = dwFlags;
  if (lplfInitial) {
    m_lf = *lplfInitial;
    m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
  }
}

INT_PTR CFontDialog::DoModal() {
  HWND top = nullptr;
  CWnd* owner = CWnd::GetSafeOwner(m_pParentWnd, &top);
  m_cf.hwndOwner = owner ? owner->GetSafeHwnd() : nullptr;
  m_cf.lpLogFont = &m_lf;
  return ::ChooseFont(&m_cf) ? IDOK : IDCANCEL;
}

// ---- the print box --------------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CPrintDialog, CCommonDialog)

CPrintDialog::CPrintDialog(BOOL, DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd) {
  m_pd.lStructSize = sizeof(m_pd);
  m_pd.Flags = dwFlags;
  m_pd.nMinPage = 1;
  m_pd.nMaxPage = 0xFFFF;
  m_pd.nFromPage = 1;
  m_pd.nToPage = 0xFFFF;
  m_pd.nCopies = 1;
}

INT_PTR CPrintDialog::DoModal() {
  HWND top = nullptr;
  CWnd* owner = CWnd::GetSafeOwner(m_pParentWnd, &top);
  m_pd.hwndOwner = owner ? owner->GetSafeHwnd() : nullptr;
  const Platform::PrinterChoice choice = Platform::ShowPrintDialog();
  if (!choice.confirmed) return IDCANCEL;
  m_pdfPath = choice.pdfPath.c_str();
  m_bPortrait = choice.portrait;
  // Without page numbers to choose, every page in the range prints.
  if (!(m_pd.Flags & PD_PAGENUMS)) m_pd.nFromPage = m_pd.nMinPage, m_pd.nToPage = m_pd.nMaxPage;
  return IDOK;
}

CPrintInfo::CPrintInfo() : m_pPD(new CPrintDialog(FALSE)) {}
CPrintInfo::~CPrintInfo() { delete m_pPD; }
