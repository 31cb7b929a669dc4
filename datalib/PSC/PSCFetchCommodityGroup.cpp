#include "PSCFetchCommodityGroup.h"

#include <ctime>
#include <string>

#include "PSCCommodityProfileReader.h"
#include "PSCCommodityProfileWriter.h"
#include "PSCProfileHttp.h"
#include "PSCProfileTextParser.h"
#include "PSCTrace.h"
#include "platform/MessageBox.h"

namespace PSC {

namespace {

constexpr DWORD kGroupNoConnection = 12029;
constexpr DWORD kGroupCertRevocationFailed = 12057;

// The header's date and time read as local time, as seconds since 1970; 0 without one.
int64_t GroupFileDate(int64_t lastModifiedUtc) {
  if (lastModifiedUtc < 0) return 0;
  const std::time_t utc = static_cast<std::time_t>(lastModifiedUtc);
  std::tm fields{};
  if (!gmtime_r(&utc, &fields) || fields.tm_year + 1900 < 1900) return 0;
  fields.tm_isdst = -1;
  const std::time_t local = std::mktime(&fields);
  return local == static_cast<std::time_t>(-1) ? 0 : static_cast<int64_t>(local);
}

}  // namespace

CPSCFetchCommodityGroup::CPSCFetchCommodityGroup(const char* groupFileUrl, const char* databasePath)
    : m_strDatabasePath(databasePath ? databasePath : ""),
      m_strUrl(groupFileUrl ? groupFileUrl : ""),
      m_mapMarketCode(MakeProfileMarketCodeMap()) {}

CPSCFetchCommodityGroup::~CPSCFetchCommodityGroup() { m_mapMarketCode.clear(); }

BOOL CPSCFetchCommodityGroup::FetchGroupInfoMD5(CString& md5) {
  PSC_TRACE_METHOD(CPSCFetchCommodityGroup, FetchGroupInfoMD5);
  const CString url = m_strUrl + "?MD5=true";
  std::string body;
  const Platform::InternetResult answer = FetchProfileUrl(url, body, 0);
  if (!answer.answered) {
    if (answer.lastError == kGroupNoConnection) {
      CString text;
      text.Format(" 無法與 GroupInfo 主機建立連線， \n 請檢查您的網路或聯絡負責的工程師。謝謝 ! \n %s \n",
                  m_strUrl.GetString());
      AfxMessageBox(text, MB_OK | MB_ICONINFORMATION | MB_TOPMOST);
    } else {
      PSC_LOG(" OpenURL(%s) failed. LastErrorCode = %u (%s)%s", url.GetString(), answer.lastError,
              answer.error.GetString(), answer.lastError == kGroupCertRevocationFailed ? " *** 建議您重啟網路設備 *** " : "");
    }
    return FALSE;
  }
  if (answer.responseCode < 200 || answer.responseCode > 299) {
    PSC_LOG(" QueryInfoStatusCode = %d .(%s)", static_cast<int>(answer.responseCode), url.GetString());
    return FALSE;
  }
  // At most 127 bytes, up to the first NUL.
  body.resize(std::min<size_t>(body.size(), 127));
  md5 = CString(body.c_str());
  return TRUE;
}

BOOL CPSCFetchCommodityGroup::CheckDbSignature(BOOL recreate) {
  PSC_TRACE_METHOD(CPSCFetchCommodityGroup, CheckDbSignature);
  CString stored;
  {
    CPSCCommodityProfileConnector connector;
    if (!connector.Open(m_strDatabasePath)) {
      PSC_LOG(" OpenDB Path失敗.");
      return FALSE;
    }
    CPSCCommodityGroupReader reader;
    if (!reader.Attach(&connector)) {
      PSC_LOG(" OpenDB 失敗.");
      connector.Close();
      return FALSE;
    }
    stored = reader.GetDbSignature();
    reader.Close();
    connector.Close();
  }
  if (stored == CalcGroupDbSignature()) return TRUE;
  if (!recreate) return FALSE;
  return RecreateProfileDatabase<CPSCCommodityGroupWriter>(m_strDatabasePath);
}

BOOL CPSCFetchCommodityGroup::ProcessCommodityGroup(const char* md5, BOOL& changed, BOOL force) {
  PSC_TRACE_METHOD(CPSCFetchCommodityGroup, ProcessCommodityGroup);
  const CString given(md5 ? md5 : "");
  if (!CheckDbSignature(FALSE)) return FALSE;
  CPSCCommodityProfileConnector connector;
  if (!connector.Open(m_strDatabasePath)) return FALSE;
  CString stored;
  {
    CPSCCommodityGroupReader reader;
    if (!reader.Attach(&connector)) {
      connector.Close();
      return FALSE;
    }
    stored = reader.GetGroupProfileMD5();
    reader.Close();
  }
  if (!force && stored == given) {
    connector.Close();
    return TRUE;
  }

  std::string body;
  const Platform::InternetResult answer = FetchProfileUrl(m_strUrl, body, 0);
  if (!answer.answered) {
    PSC_LOG(" OpenURL failed(%s). LastErrorCode = %u (%s)%s", m_strUrl.GetString(), answer.lastError,
            answer.error.GetString(), answer.lastError == kGroupCertRevocationFailed ? " *** 建議您重啟網路設備 *** " : "");
    return FALSE;
  }
  if (answer.responseCode < 200 || answer.responseCode > 299) {
    PSC_LOG(" QueryInfoStatusCode = %d . (%s)", static_cast<int>(answer.responseCode), m_strUrl.GetString());
    return FALSE;
  }
  if (!answer.ok || answer.contentLength < 0 || static_cast<int64_t>(body.size()) != answer.contentLength) {
    PSC_LOG(" QueryInfo failed.");
    return FALSE;
  }
  const int64_t date = GroupFileDate(answer.lastModified);
  std::string text;
  if (!DecodeCommodityGroupFile(body, text)) {
    connector.Close();
    return FALSE;
  }
  body.clear();

  CPSCCommodityGroupWriter writer;
  if (!writer.Attach(&connector) || writer.GetHeldToken() != 0) return FALSE;
  const DWORD token = writer.GetToken();
  if (!token) {
    writer.Close();
    return FALSE;
  }
  auto rollBack = [&]() {
    writer.FinalizeInsertCommodityGroup();
    writer.EndTransaction(token, FALSE);
    writer.Close();
    connector.Close();
    return FALSE;
  };
  sqlite3_stmt* insert = nullptr;
  if (!writer.ResetDatabase() || !(insert = writer.PrepareInsertCommodityGroup()) || !writer.EnsureGroupProfileTable())
    return rollBack();
  bool inserted = true;
  WalkProfileLines(text, [&](std::string_view line) {
    SCommodityGroupRow row;
    if (!inserted || !ParseCommodityGroupLine(line, m_mapMarketCode, row)) return;
    inserted = writer.InsertCommodityGroup(row, insert) != FALSE;
  });
  if (!inserted) return rollBack();
  writer.FinalizeInsertCommodityGroup();
  if (!writer.SetGroupProfile(token, date, given) || !writer.EndTransaction(token, TRUE)) return rollBack();
  writer.Compact();
  writer.Close();
  connector.Close();
  changed = TRUE;
  return TRUE;
}

}  // namespace PSC
