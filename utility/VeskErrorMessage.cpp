#include "VeskErrorMessage.h"

#include <sys/stat.h>

#include <string>

#include "platform/ErrorTexts.h"
#include "platform/Exceptions.h"
#include "platform/FileFind.h"
#include "platform/FileSystem.h"
#include "platform/Process.h"

namespace VeskUtility {
namespace {

constexpr DWORD kWininetFirst = 12000;
constexpr DWORD kWininetLast = 12174;

bool IsWininetCode(DWORD code) { return code >= kWininetFirst && code <= kWininetLast; }

HRESULT HresultFromWin32(DWORD code) {
  const auto value = static_cast<int32_t>(code);
  if (value <= 0) return value;
  return static_cast<HRESULT>(0x80070000u | (code & 0xFFFFu));
}

void TrimLineEnds(std::string& text) {
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
}

bool LookUpSystemText(HRESULT code, std::string& text) { return Platform::LookUpSystemErrorText(code, text); }
bool LookUpWininetText(DWORD code, std::string& text) { return Platform::LookUpInternetErrorText(code, text); }

}  // namespace

BOOL GetExceptionErrorMessage(CException* exception, CString& text) {
  if (!exception) return FALSE;
  char buffer[1024] = {};
  if (exception->GetErrorMessage(buffer, sizeof buffer)) {
    text = buffer;
    return TRUE;
  }
  text.Empty();
  return FALSE;
}

CString GetExceptionErrorMessage(CException* exception) {
  CString text;
  GetExceptionErrorMessage(exception, text);
  return text;
}

BOOL FormatSystemErrorMessage(HRESULT hr, CString& text) {
  std::string found;
  if (LookUpSystemText(hr, found)) {
    TrimLineEnds(found);
    text = CString(std::move(found));
  } else {
    text.Format("HRESULT 0x%8.8x", static_cast<unsigned>(hr));
  }
  return TRUE;
}

CString FormatSystemErrorMessage(HRESULT hr) {
  CString text;
  if (IsWininetCode(static_cast<DWORD>(hr) & 0xFFFFu)) return FormatWininetErrorMessage(static_cast<DWORD>(hr) & 0xFFFFu);
  FormatSystemErrorMessage(hr, text);
  return text;
}

BOOL FormatSystemErrorMessage(DWORD win32Code, CString& text) {
  return FormatSystemErrorMessage(HresultFromWin32(win32Code), text);
}

CString FormatSystemErrorMessage(DWORD win32Code) {
  if (IsWininetCode(win32Code)) return FormatWininetErrorMessage(win32Code);
  CString text;
  FormatSystemErrorMessage(HresultFromWin32(win32Code), text);
  return text;
}

BOOL FormatErrorMessage(HRESULT hr, CString& text) {
  const DWORD low = static_cast<DWORD>(hr) & 0xFFFFu;
  if (IsWininetCode(low)) return FormatWininetErrorMessage(low, text);
  return FormatSystemErrorMessage(hr, text);
}

CString FormatErrorMessage(HRESULT hr) {
  CString text;
  const DWORD low = static_cast<DWORD>(hr) & 0xFFFFu;
  if (IsWininetCode(low)) return FormatWininetErrorMessage(low);
  FormatSystemErrorMessage(hr, text);
  return text;
}

BOOL FormatErrorMessage(DWORD win32Code, CString& text) {
  if (IsWininetCode(win32Code)) return FormatWininetErrorMessage(win32Code, text);
  return FormatSystemErrorMessage(HresultFromWin32(win32Code), text);
}

// A win32 code reads the same either way: a network code is looked up among the network texts.
CString FormatErrorMessage(DWORD win32Code) { return FormatSystemErrorMessage(win32Code); }

BOOL FormatWininetErrorMessage(DWORD code, CString& text) {
  if (!IsWininetCode(code)) return FALSE;
  std::string found;
  if (!LookUpWininetText(code, found)) return FALSE;
  TrimLineEnds(found);
  if (found.size() > 255) found.resize(255);
  text = CString(std::move(found));
  return TRUE;
}

CString FormatWininetErrorMessage(DWORD code) {
  CString text;
  if (!FormatWininetErrorMessage(code, text)) text.Empty();
  return text;
}

BOOL OpenURL(const char* url, int showCommand) {
  if (!url || CString(url).FindOneOf("\r\n") >= 0) return FALSE;
  const HINSTANCE result = ::ShellExecute(nullptr, "open", url, nullptr, nullptr, showCommand);
  return reinterpret_cast<intptr_t>(result) > 32 ? TRUE : FALSE;
}

void DeleteFolder(CString path) {
  if (path.IsEmpty()) return;
  CString pattern = path;
  if (pattern.Right(1) != "\\" && pattern.Right(1) != "/") pattern += "\\";
  pattern += "*.*";
  {
    CFileFind finder;
    BOOL more = finder.FindFile(pattern);
    while (more) {
      more = finder.FindNextFile();
      if (finder.IsDots()) continue;
      const CString entry = finder.GetFilePath();
      struct stat st;
      const bool isLink = ::lstat(entry, &st) == 0 && S_ISLNK(st.st_mode);
      if (finder.IsDirectory() && !isLink) {
        DeleteFolder(entry);
      } else if (isLink || !finder.IsReadOnly()) {
        // A read-only file stays, as the system's file deletion refuses it.
        ::DeleteFile(entry);
      }
    }
  }
  ::RemoveDirectory(path);
}

}  // namespace VeskUtility
