// Error texts for caught exceptions, HRESULTs, Win32 and WinINet codes; opening a web address
// with the desktop; deleting a folder tree. Stateless; any thread.
#pragma once

#include <cstdint>

#include "platform/CString.h"
#include "platform/WinTypes.h"

class CException;

namespace VeskUtility {

// The exception's own text (at most 1023 bytes). FALSE for a null exception (text untouched)
// or one without a text (text emptied).
BOOL GetExceptionErrorMessage(CException* exception, CString& text);
CString GetExceptionErrorMessage(CException* exception);

// The system's text of a code, trailing CR/LF removed; "HRESULT 0x%8.8x" when it has none.
// A Win32 code c > 0 is looked up as 0x80070000 | (c & 0xFFFF).
BOOL FormatSystemErrorMessage(HRESULT hr, CString& text);
CString FormatSystemErrorMessage(HRESULT hr);
BOOL FormatSystemErrorMessage(DWORD win32Code, CString& text);
CString FormatSystemErrorMessage(DWORD win32Code);
// As above, but codes whose low word (HRESULT) or value (Win32) lies in 12000-12174 take the
// WinINet text: FALSE (text untouched) or an empty string when there is none.
BOOL FormatErrorMessage(HRESULT hr, CString& text);
CString FormatErrorMessage(HRESULT hr);
BOOL FormatErrorMessage(DWORD win32Code, CString& text);
CString FormatErrorMessage(DWORD win32Code);
// FALSE for a code outside 12000-12174 or one without a text.
BOOL FormatWininetErrorMessage(DWORD code, CString& text);
CString FormatWininetErrorMessage(DWORD code);

// Opens a web address (http or https) or an existing document with the desktop's preferred
// program, as the shell's default action (an argument vector, never a shell line). FALSE when
// the shell refuses it or cannot open it; a text with a line break is refused.
BOOL OpenURL(const char* url, int showCommand);

// Deletes the folder's files and sub-folders, then the folder. Failures are ignored: what cannot
// be deleted stays, and so does its folder; read-only files stay. Links are removed, never
// followed.
void DeleteFolder(CString path);

}  // namespace VeskUtility
