// Facts about the machine, the operating system and the user, as texts and numbers for the
// system-information dialog, the start-up log, login texts and file names. Read from Linux
// (uname, /proc, /sys, getifaddrs, the password database) and the layer's settings store; facts
// without a meaning here report failure (0). No state; any thread.
#pragma once

#include <cstdint>

#include "platform/CString.h"
#include "platform/Collections.h"
#include "platform/WinTypes.h"

#define VER_GREATER_EQUAL 3

namespace VeskUtility {

// The layer presents itself as Windows 10.0 without a service pack: callers take their
// current-Windows paths.
int CheckWindowsVersion(WORD major, WORD minor, WORD servicePackMajor, WORD servicePackMinor, BYTE condition,
                        DWORD typeMask);
int GetOS(CString& name);
int GetOSDescription(CString& text);
int GetOS_BeforeWin7();
// The thread locale as a Windows locale identifier, from LC_ALL / LC_MESSAGES / LANG.
DWORD GetThreadLocaleId();
int IsDefaultLang_ChineseTraditional();
int GetLang(CString& text);
int GetLangDescription(CString& text);
int IsAdminRunning();
int GetAuthorityDescription(CString& text);
int GetLastUpdateTime(CString& text);
int GetLastDownloadTime(CString& text);
int GetIEVersion(CString& text);
int GetDefaultBrowser(CString& name);
int GetIEDescription(CString& text);
int GetOneDriveMode(CString& text);
int GetDPI(CString& text);
// The DPI text for a pixels-per-inch value ("一般(96 DPI)" ...).
void FormatDPIText(int dpi, CString& text);
int GetIP(CString& address);
int GetIPAddress(CString& text);
unsigned long GetNumberOfProcessors();
int GetProcessorName(CString& name);
int GetTotalRAM(CString& total, CString& available, CString& used);
int GetAPUseRAM(CString& text, int withSystemMemory);
// The working-set part of GetAPUseRAM's text for `kilobytes`.
void FormatWorkingSetText(uint64_t kilobytes, CString& text);
// Disk drives: the disk device-interface class; display adapters: the display class.
int GetPCINFO(const GUID& deviceClass, DWORD flags, DWORD property, CString& text);
int GetBootTime(CString& text);
int GetDescriptionName(CString& text);
int GetMAC(CStringArray& addresses);
int GetMAC(CString& address);
int GetScreenCoordinate(int& width, int& height);
int GetVirtualScreenCoordinate(int& width, int& height);
int GetCurrentUserName(CString& name);
int GetAPPDataPath(CString& path);
int GetFileVersionOfApplication(char* filePath, CString& version);

extern const GUID GUID_DEVINTERFACE_DISK_CLASS;
extern const GUID GUID_DISPLAY_CLASS;

}  // namespace VeskUtility
