// The data library's own log file and the relays of panel and quote-server log lines to the
// main window. The host configures and starts the log before InitializeMDLib and stops it after
// FinalizeMDLib. Any thread may write: the file is guarded by a lock of its own; the relays
// send to the message handler's notification window and so wait for the UI thread.
#pragma once

#include <cstdarg>

#include "platform/WinTypes.h"

namespace VeskDataLib {
extern "C" {

int EnableMDLibLog(int enable);
int SetMDLibLogLongFormat(int longFormat);
int IsMDLibLogEnabled();
int SetMDLibLogPath(const char* path);
int SetMDLibLogExpireTime(int days);
int IsMDLibLogExpired();
// 1 when the path is empty, the file cannot be read, or the log it holds was started (its first
// line's time) in the future or more than `days` days ago.
int IsLogFileExpired(const char* path, int days);
int StartMDLibLog();
int StopMDLibLog();
// The UTC time of the last StartMDLibLog (all zero before); returns out.
SYSTEMTIME* GetStartMDLibTime(SYSTEMTIME* out);

void WriteMDLibLog(const char* text);
void WriteMDLibLogForOrderLOog(const char* format, ...);
void OutputDSFunction(const char* format, ...);
void WritePanelLog(const char* text);
void WritePanelLogAll(const char* format, ...);
void WritePSClLog(const char* text, int channel);
void WritePSClLogWithName(const char* text, int channel, int messageType);

}  // extern "C"

// Trace and error lines of the library's own code (source file, line, function).
void WriteMDLibLogEx(const char* function, const char* file, int line, const char* format, ...);
void WriteMDLibLogExV(const char* function, const char* file, int line, const char* format, va_list args);
void WriteMDLibErrorLog(const char* function, const char* file, int line);

}  // namespace VeskDataLib

#define MDLIB_TRACE(function, ...) ::VeskDataLib::WriteMDLibLogEx(function, __FILE__, __LINE__, __VA_ARGS__)
#define MDLIB_ERROR(function) ::VeskDataLib::WriteMDLibErrorLog(function, __FILE__, __LINE__)
