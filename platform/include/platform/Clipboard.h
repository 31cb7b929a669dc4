// Global memory blocks (GlobalAlloc and kin, as the clipboard and drag and drop carry data) and
// the clipboard. The clipboard's contents live behind a backend: headless an in-process store,
// with the display backend the desktop's clipboard. CF_TEXT (UTF-8 here, as every narrow string
// of this layer) and CF_UNICODETEXT (UTF-16) are made from each other when only one was set.
// Any thread for the memory blocks; the clipboard is opened by one window at a time.
#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GMEM_SHARE 0x2000
#define GMEM_DDESHARE 0x2000
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_OEMTEXT 7
#define CF_DIB 8
#define CF_UNICODETEXT 13
#define CF_HDROP 15
#define CF_LOCALE 16

typedef WORD CLIPFORMAT;

// Null when out of memory. A block stays until GlobalFree (which returns null on success).
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
HGLOBAL GlobalReAlloc(HGLOBAL block, SIZE_T bytes, UINT flags);
HGLOBAL GlobalFree(HGLOBAL block);
LPVOID GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
SIZE_T GlobalSize(HGLOBAL block);

BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();  // the opener becomes the clipboard's owner
// The clipboard takes the block (do not free it); the handle, or null when not open.
HANDLE SetClipboardData(UINT format, HANDLE data);
// A block owned by the clipboard, valid until it changes; null when that format is not there.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
int CountClipboardFormats();
UINT EnumClipboardFormats(UINT format);  // 0 starts; 0 ends
// The same name gives the same number (0xC000..0xFFFF); names compare without case.
UINT RegisterClipboardFormat(LPCSTR name);
int GetClipboardFormatName(UINT format, LPSTR buffer, int maxCount);
HWND GetClipboardOwner();
HWND GetOpenClipboardWindow();
