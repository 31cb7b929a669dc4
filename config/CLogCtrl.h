// A daily text log: one file per local calendar day, "<folder>/<prefix>_<YYYYMMDD>.<ext>",
// appended line by line, old days deleted when the log is created. One object per log, owned by
// the library that logs; not synchronised: one thread writes an object at a time. Writers are
// silent while no file is open and drop a line they cannot write.
#pragma once

#include <cstdarg>
#include <memory>

#include "platform/CString.h"

class CFile;

namespace VeskConfig {

class CLogCtrl {
 public:
  // A file reaching this size is emptied before the next WriteLog line when the cap is on.
  static constexpr unsigned kMaxFileSize = 307200;

  CLogCtrl();
  ~CLogCtrl();
  CLogCtrl(const CLogCtrl&) = delete;
  CLogCtrl& operator=(const CLogCtrl&) = delete;

  BOOL CreateLog(const char* folder, const char* prefix, const char* extension, int expireDays, int writeTime);
  void SetLogLevel(int level) { m_logLevel = level; }
  int GetLogLevel() const { return m_logLevel; }
  void SetIsWriteTime(BOOL writeTime) { m_writeTime = writeTime; }
  BOOL GetIsWriteTime() const { return m_writeTime; }
  void SetIsHaveFileMaxSize(BOOL on) { m_sizeCap = on; }

  void WriteLog(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void WriteLogInLevel(int level, const char* format, ...) __attribute__((format(printf, 3, 4)));
  void WriteLog_NoAutoChangeLine(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void WriteDataLog(const CString& text);

  // The path of the open file ("" when closed).
  CString GetFilePath() const;

 private:
  BOOL DeleteExpireFile();
  BOOL CheckFileDate();
  BOOL OpenFile();
  void Close();
  void Append(const CString& line);
  // The line with the time stamp of `stampedForm` when times are on, else the text and CR LF.
  CString TimedLine(const char* stampedForm, const CString& text) const;

  std::unique_ptr<CFile> m_file;
  CString m_folder;
  BOOL m_open = FALSE;
  BOOL m_writeTime = TRUE;
  int m_expireDays = 0;
  CString m_date;
  CString m_extension;
  CString m_prefix;
  int m_logLevel = 0;
  BOOL m_sizeCap = FALSE;
};

}  // namespace VeskConfig
