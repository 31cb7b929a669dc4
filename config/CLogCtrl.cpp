#include "CLogCtrl.h"

#include "ConfigPaths.h"
#include "platform/Exceptions.h"
#include "platform/File.h"
#include "platform/FileSystem.h"
#include "platform/Time.h"

namespace VeskConfig {
namespace {

CString TodayText() {
  SYSTEMTIME t;
  GetLocalTime(&t);
  CString s;
  s.Format("%04u%02u%02u", t.wYear, t.wMonth, t.wDay);
  return s;
}

// `form` takes hour, minute, second, millisecond of the local time and the text.
CString StampedLine(const char* form, const CString& text) {
  SYSTEMTIME t;
  GetLocalTime(&t);
  CString line;
  line.Format(form, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds, text.GetString());
  return line;
}

CString VFormat(const char* format, va_list args) {
  CString s;
  s.FormatV(format, args);
  return s;
}

}  // namespace

CLogCtrl::CLogCtrl() : m_file(std::make_unique<CFile>()) {}

CLogCtrl::~CLogCtrl() { Close(); }

void CLogCtrl::Close() {
  if (!m_open) return;
  try {
    m_file->Flush();
    m_file->Close();
  } catch (CException* e) {
    e->Delete();
    m_file->Abort();
  }
  m_open = FALSE;
}

CString CLogCtrl::GetFilePath() const { return m_open ? m_file->GetFilePath() : CString(); }

BOOL CLogCtrl::CreateLog(const char* folder, const char* prefix, const char* extension, int expireDays, int writeTime) {
  m_date = TodayText();
  m_writeTime = writeTime;
  m_expireDays = expireDays;
  m_extension = extension ? extension : "";
  m_prefix = prefix ? prefix : "";
  Close();
  if (!folder) return FALSE;
  m_folder = folder;
  if (!PathIsDirectory(m_folder) && FAILED(CreateDirectoryParents(m_folder, nullptr))) return FALSE;
  if (m_expireDays != 0) DeleteExpireFile();
  return OpenFile();
}

BOOL CLogCtrl::OpenFile() {
  CString path;
  path.Format("%s/%s_%s.%s", m_folder.GetString(), m_prefix.GetString(), m_date.GetString(), m_extension.GetString());
  try {
    if (!m_file->Open(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite | CFile::shareDenyNone))
      return FALSE;
    m_file->SeekToEnd();
  } catch (CException* e) {
    e->Delete();
    m_file->Abort();
    return FALSE;
  }
  m_open = TRUE;
  return TRUE;
}

BOOL CLogCtrl::DeleteExpireFile() {
  CString pattern;
  pattern.Format("%s_*.%s", m_prefix.GetString(), m_extension.GetString());
  DeleteFilesOlderThan(m_folder, pattern, static_cast<int64_t>(m_expireDays) * 86400);
  return TRUE;
}

BOOL CLogCtrl::CheckFileDate() {
  const CString today = TodayText();
  if (today == m_date) return TRUE;
  m_date = today;
  Close();
  return OpenFile();
}

void CLogCtrl::Append(const CString& line) {
  if (!CheckFileDate()) return;
  try {
    m_file->SeekToEnd();
    m_file->Write(line.GetString(), static_cast<UINT>(line.GetLength()));
  } catch (CException* e) {
    e->Delete();
  }
}

void CLogCtrl::WriteLog(const char* format, ...) {
  if (!m_open || !format) return;
  try {
    if (m_sizeCap && m_file->GetLength() >= kMaxFileSize) {
      m_file->SetLength(0);
      m_file->SeekToBegin();
    }
  } catch (CException* e) {
    e->Delete();
    return;
  }
  va_list args;
  va_start(args, format);
  const CString text = VFormat(format, args);
  va_end(args);
  Append(TimedLine("(%02u:%02u:%02u %03u) %s\r\n", text));
}

void CLogCtrl::WriteLogInLevel(int level, const char* format, ...) {
  if (m_logLevel == 0 || level > m_logLevel || !m_open || !format) return;
  va_list args;
  va_start(args, format);
  const CString text = VFormat(format, args);
  va_end(args);
  Append(TimedLine("[%02u:%02u:%02u:%03u] %s\r\n", text));
}

void CLogCtrl::WriteLog_NoAutoChangeLine(const char* format, ...) {
  if (!m_open || !format) return;
  va_list args;
  va_start(args, format);
  const CString text = VFormat(format, args);
  va_end(args);
  Append(text);
}

void CLogCtrl::WriteDataLog(const CString& text) {
  if (!m_open) return;
  Append(StampedLine("[%02u:%02u:%02u:%03u] %s\n", text));
}

CString CLogCtrl::TimedLine(const char* stampedForm, const CString& text) const {
  if (m_writeTime) return StampedLine(stampedForm, text);
  CString line;
  line.Format("%s\r\n", text.GetString());
  return line;
}

}  // namespace VeskConfig
