#include "PSCFetchCommodityProfile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "CGlobalSetting.h"
#include "Compression.h"
#include "EMarketType.h"
#include "PSCCommodityProfileReader.h"
#include "PSCCommodityProfileWriter.h"
#include "PSCProfileHttp.h"
#include "PSCProfileTextParser.h"
#include "PSCTrace.h"
#include "VeskChecksum.h"
#include "VeskDataInterface.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"

namespace PSC {

namespace {

constexpr const char* kRestartNetworkHint = " *** 建議您重啟網路設備 *** ";
constexpr DWORD kInternetCertRevocationFailed = 12057;
// The most a profile file can be once inflated: a whole market of tens of thousands of lines is
// a few megabytes.
constexpr size_t kMaxInflatedProfileBytes = 64u << 20;

// What a gzip stream says its content is (its last four bytes: the length modulo 2^32); false
// for a body that is no gzip stream.
bool GzipStatedLength(const std::string& body, uint64_t& length) {
  if (body.size() < 18 || static_cast<unsigned char>(body[0]) != 0x1f || static_cast<unsigned char>(body[1]) != 0x8b)
    return false;
  const auto* tail = reinterpret_cast<const unsigned char*>(body.data() + body.size() - 4);
  length = uint64_t(tail[0]) | uint64_t(tail[1]) << 8 | uint64_t(tail[2]) << 16 | uint64_t(tail[3]) << 24;
  return true;
}

struct SProfileDisplayName {
  uint16_t marketId;
  const char* name;
};

constexpr SProfileDisplayName kProfileDisplayNames[] = {
    {16, "TW集中盤中零股"}, {17, "TW店頭盤中零股"}, {22, "SZ指數"},       {23, "SH指數"},
    {28, "店頭新編指數"},   {29, "集中新編指數"},   {30, "TW店頭指數"},   {31, "TW集中指數"},
    {32, "TW集中市場"},     {33, "TW店頭市場"},     {39, "國際資訊"},     {40, "TW期貨"},
    {44, "TW興櫃市場"},     {46, "TW選擇權"},       {48, "國際指數"},     {50, "HK股票"},
    {51, "TW價差"},         {55, "TW期貨盤後"},     {56, "TW選擇權盤後"}, {57, "TW價差盤後"},
    {60, "SH股票"},         {61, "SZ股票"},         {63, "國際期貨"},     {256, "HK指數"},
};

// A 32-digit hexadecimal text: the form of the market list's MD5 signatures.
bool IsMD5Text(const CString& text) {
  if (text.GetLength() != 32) return false;
  for (int i = 0; i < 32; ++i) {
    if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

}  // namespace

const char* GetProfileMarketDisplayName(uint16_t marketId) {
  for (const SProfileDisplayName& entry : kProfileDisplayNames) {
    if (entry.marketId == marketId) return entry.name;
  }
  return "";
}

bool InflateProfileBody(const std::string& body, std::string& text) {
  text.clear();
  if (body.empty()) return false;
  // Start from a guess and grow: a very compressible file must still load, a bomb must not.
  size_t capacity = std::max<size_t>(body.size() * 16, 64 * 1024);
  uint64_t stated = 0;
  const bool knowsLength = GzipStatedLength(body, stated);
  if (knowsLength) {
    // Refused before any inflating when it says it is larger than a profile can be; otherwise one
    // pass into that room and a byte (a stream that lies about its length overflows it and fails).
    if (stated > kMaxInflatedProfileBytes) return false;
    capacity = static_cast<size_t>(stated) + 1;
  }
  for (;;) {
    capacity = std::min(capacity, kMaxInflatedProfileBytes);
    std::string out(capacity + 1, '\0');
    DWORD length = static_cast<DWORD>(capacity);
    const VeskUtility::EReturnCode rc =
        VeskUtility::gzUncompress(reinterpret_cast<const BYTE*>(body.data()), static_cast<DWORD>(body.size()),
                                  reinterpret_cast<BYTE*>(out.data()), &length);
    if (rc == VeskUtility::RC_OK) {
      out.resize(std::strlen(out.c_str()));
      text.swap(out);
      return true;
    }
    if (knowsLength || rc != VeskUtility::RC_BUF_ERROR || capacity >= kMaxInflatedProfileBytes) return false;
    capacity *= 2;
  }
}

CPSCFetchCommodityProfile::CPSCFetchCommodityProfile(const char* databasePath)
    : m_strDatabasePath(databasePath ? databasePath : "") {}

CPSCFetchCommodityProfile::~CPSCFetchCommodityProfile() {
  m_mapMarketInfo.clear();
  m_mapChanged.clear();
}

CString CPSCFetchCommodityProfile::MakeUrl(const char* file) const {
  const VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  CString url;
  url.Format("http://%s:%d/%s", settings.GetPSCServerAddress(),
             static_cast<int>(settings.GetPSCServerPort()), file);
  return url;
}

void CPSCFetchCommodityProfile::DeleteDatabaseFile() {
  std::remove(Platform::ResolvePath(m_strDatabasePath.GetString()).c_str());
}

BOOL CPSCFetchCommodityProfile::IsMarketChanged(uint16_t marketId) const {
  auto it = m_mapChanged.find(marketId);
  return it != m_mapChanged.end() && it->second ? TRUE : FALSE;
}

BOOL CPSCFetchCommodityProfile::ProcessDownloadMarketProfile() {
  PSC_TRACE_METHOD(CPSCFetchCommodityProfile, ProcessDownloadMarketProfile);
  m_mapMarketInfo.clear();
  const CString url = MakeUrl("marketInfo.gz");
  std::string body;
  const Platform::InternetResult answer = FetchProfileUrl(url, body, 0);
  if (!answer.answered) {
    PSC_LOG(" OpenURL(%s) failed. LastErrorCode = %u (%s)%s", url.GetString(), answer.lastError,
            answer.error.GetString(), answer.lastError == kInternetCertRevocationFailed ? kRestartNetworkHint : "");
    return FALSE;
  }
  if (answer.responseCode < 200 || answer.responseCode > 299) {
    PSC_LOG(" QueryInfoStatusCode = %d .(%s)", static_cast<int>(answer.responseCode), url.GetString());
    return FALSE;
  }
  if (!answer.ok || answer.contentLength < 0) {
    PSC_LOG(" QueryInfo failed.");
    return FALSE;
  }
  std::string text;
  if (!InflateProfileBody(body, text)) {
    PSC_LOG("Uncompress failed");
    return FALSE;
  }
  WalkProfileLines(text, [&](std::string_view line) {
    uint16_t marketId = 0;
    std::string entry;
    if (!ParseMarketInfoLine(line, marketId, entry)) {
      PSC_LOG("Parse MarketInfo.gz failed");
      return;
    }
    // The first line of a market wins.
    m_mapMarketInfo.emplace(marketId, CString(entry.c_str()));
  });
  return TRUE;
}

BOOL CPSCFetchCommodityProfile::GetMarketProfileInfo(uint16_t marketId, CString& signature, LONG& date, LONG& openTime,
                                                     LONG& closeTime, LONG& extTime) {
  PSC_TRACE_METHOD(CPSCFetchCommodityProfile, GetMarketProfileInfo);
  auto it = m_mapMarketInfo.find(marketId);
  if (it == m_mapMarketInfo.end()) {
    PSC_LOG(" get MarketInfo[%d] failed", marketId);
    return FALSE;
  }
  switch (ParseMarketInfoEntry(it->second.GetString(), signature, date, openTime, closeTime, extTime)) {
    case EMarketEntryError::None:
      return TRUE;
    case EMarketEntryError::Date:
      PSC_LOG("Parse Market Date failed");
      return FALSE;
    case EMarketEntryError::OpenTime:
      PSC_LOG("Parse Open Time failed");
      return FALSE;
    case EMarketEntryError::CloseTime:
      PSC_LOG("Parse Close Time failed");
      return FALSE;
    case EMarketEntryError::ExtTime:
      PSC_LOG("Parse Ext Time failed");
      return FALSE;
  }
  return FALSE;
}

BOOL CPSCFetchCommodityProfile::GetMarketSignature(uint16_t marketId, CString& signature) const {
  auto it = m_mapMarketInfo.find(marketId);
  if (it == m_mapMarketInfo.end()) return FALSE;
  const int comma = it->second.Find(',');
  signature = comma < 0 ? it->second : it->second.Left(comma);
  return TRUE;
}

BOOL CPSCFetchCommodityProfile::SyncPSCDataProfile() {
  PSC_TRACE_METHOD(CPSCFetchCommodityProfile, SyncPSCDataProfile);
  if (!ProcessDownloadMarketProfile()) PSC_LOG("下載基本資料失敗.");
  m_mapChanged.clear();
  // One connection serves every market's stored signature; it is opened at the first market
  // that has a downloaded one, as each market's check opened its own before.
  CPSCCommodityProfileConnector connector;
  CPSCCommodityProfileReader reader;
  bool open = false;
  auto closeAll = [&]() {
    if (!open) return;
    reader.Close();
    connector.Close();
    open = false;
  };
  for (uint16_t marketId : kProfileMarketList) {
    if (VeskDataLib::IsMarketTypeDeny(MarketIdToMarketType(marketId))) continue;
    CString signature;
    if (!GetMarketSignature(marketId, signature)) {
      PSC_LOG("get MarketInfo failed - Market[%d]", marketId);
      continue;
    }
    if (!open) {
      if (!connector.Open(m_strDatabasePath)) {
        DeleteDatabaseFile();
        PSC_LOG(" 刪除舊Commodity.sdb [%s]", m_strDatabasePath.GetString());
        return FALSE;
      }
      if (!reader.Attach(&connector)) {
        connector.Close();
        DeleteDatabaseFile();
        PSC_LOG(" Read db 發生失敗，刪除舊Commodity.sdb [%s]", m_strDatabasePath.GetString());
        return FALSE;
      }
      open = true;
    }
    CString stored;
    if (!reader.GetMarketProfile(marketId, nullptr, nullptr, nullptr, nullptr, &stored)) {
      closeAll();
      DeleteDatabaseFile();
      PSC_LOG(" GetMarketProfile[%d] , Read db 發生失敗，刪除舊Commodity.sdb ", marketId);
      return FALSE;
    }
    int32_t flag = 0;
    if (signature != stored) {
      if (marketId == 39 || marketId == 48) {
        if (!m_bIgnoreSpecialMarketMD5) {
          PSC_LOG("Market [%d] MD5 is different [%s] with DB [%s]", marketId, signature.GetString(), stored.GetString());
          flag = 1;
        }
      } else {
        flag = 1;
        if (!(signature.CompareNoCase("null") == 0 && stored.IsEmpty())) {
          PSC_LOG("Market [%d] MD5 is different [%s] with DB [%s]", marketId, signature.GetString(), stored.GetString());
        }
      }
    }
    m_mapChanged[marketId] = flag;
  }
  closeAll();
  return TRUE;
}

BOOL CPSCFetchCommodityProfile::CheckDbSignature(BOOL recreate) {
  PSC_TRACE_METHOD(CPSCFetchCommodityProfile, CheckDbSignature);
  CString stored;
  {
    CPSCCommodityProfileConnector connector;
    if (!connector.Open(m_strDatabasePath)) return FALSE;
    CPSCCommodityProfileReader reader;
    if (!reader.Attach(&connector)) {
      connector.Close();
      return FALSE;
    }
    stored = reader.GetDbSignature();
    reader.Close();
    connector.Close();
  }
  if (stored == CalcCommodityDbSignature()) return TRUE;
  if (!recreate) return FALSE;
  return RecreateProfileDatabase<CPSCCommodityProfileWriter>(m_strDatabasePath);
}

BOOL CPSCFetchCommodityProfile::PSCProfileUpdateOnlyDate(const std::vector<uint16_t>& markets) {
  PSC_TRACE_METHOD(CPSCFetchCommodityProfile, PSCProfileUpdateOnlyDate);
  CPSCCommodityProfileWriter writer;
  if (!writer.Open(m_strDatabasePath)) {
    DeleteDatabaseFile();
    PSC_LOG(" 當 Open db 發生失敗時，刪除舊Commodity.sdb [%s]", m_strDatabasePath.GetString());
    return FALSE;
  }
  for (uint16_t marketId : markets) {
    const DWORD token = writer.GetHeldToken() == 0 ? writer.GetToken() : 0;
    if (!token) {
      writer.Close();
      return FALSE;
    }
    CString signature;
    LONG date = 0, openTime = 0, closeTime = 0, extTime = 0;
    if (!GetMarketProfileInfo(marketId, signature, date, openTime, closeTime, extTime)) {
      writer.EndTransaction(token, FALSE);
      continue;
    }
    if (!writer.SetMarketProfileDate(token, date, marketId) || !writer.EndTransaction(token, TRUE)) {
      if (writer.GetHeldToken() == token) writer.EndTransaction(token, FALSE);
      writer.Close();
      return FALSE;
    }
  }
  writer.Compact();
  writer.Close();
  return TRUE;
}

BOOL CPSCFetchCommodityProfile::PSCProfileUpdate(CString& errorText, const std::vector<uint16_t>& markets,
                                                 BOOL& changed) {
  PSC_TRACE_METHOD(CPSCFetchCommodityProfile, PSCProfileUpdate);
  CPSCCommodityProfileWriter writer;
  if (!writer.Open(m_strDatabasePath)) {
    DeleteDatabaseFile();
    PSC_LOG(" 當 Open db 發生失敗時，刪除舊Commodity.sdb [%s]", m_strDatabasePath.GetString());
    return FALSE;
  }
  const CString server(VeskConfig::CGlobalSetting::Instance().GetPSCServerAddress());
  for (uint16_t marketId : markets) {
    const char* name = GetProfileMarketDisplayName(marketId);
    CString progress;
    progress.Format("下載%s商品基本資料", name);
    if (VeskDataLib::ReportExecutingProgress(progress) == 0) {
      errorText = "主動取消";
      writer.Close();
      return FALSE;
    }
    DWORD lastError = 0;
    DWORD status = 0;
    if (ProcessCommodityIdCSV(marketId, writer, lastError, status)) {
      changed = TRUE;
      continue;
    }
    if (lastError == kInternetCertRevocationFailed) {
      const char* text = "無法取得行情基本資料，\n建議重啟您的網路設備。謝謝!\n";
      PSC_LOG("%s", text);
      AfxMessageBox(text, MB_OK | MB_ICONERROR);
    }
    bool declined = false;
    if (status == 404) {
      if (marketId == 16 || marketId == 17 || marketId == 55 || marketId == 56 || marketId == 57) {
        PSC_LOG(" %s商品基本資料有誤，AP放行讓客戶可用。\n", name);
        continue;
      }
      CString question;
      question.Format(
          "無法取得「 %s商品基本資料」，\n是否要忽略此錯誤訊息 ? \n\n( 若每次登入都遇到此問題，\n 請向工程人員反應，謝謝您! )\n",
          name);
      if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES) {
        PSC_LOG(" %s商品基本資料有誤，但使用者忽略此錯誤繼續使用AP。\n", name);
        continue;
      }
      declined = true;
    }
    errorText.Format("儲存%s商品基本資料失敗", name);
    writer.Close();
    DeleteDatabaseFile();
    CString box;
    if (status == 200) {
      box.Format(
          "主機( %s )或您的網路環境目前有異狀，\n導致取得的「 %s商品基本資料」有誤，\n請聯絡負責的工程師或稍待片刻。\n謝謝您的配合! \n",
          server.GetString(), name);
      PSC_LOG("%s", box.GetString());
      if (AfxMessageBox(box, MB_OK | MB_ICONERROR) == IDOK) {
        PSC_LOG(" 因 %s商品基本無法取得，使用者離開AP。\n", name);
        VeskConfig::CGlobalSetting::Instance().SetExitAP(TRUE);
      }
    } else if (!declined) {
      box.Format("[StatusCode: %d]\n\n尚未完全更新商品基本資料，\n建議稍後再重新啟動程式。\n謝謝您的配合! \n",
                 static_cast<int>(status));
      PSC_LOG("%s", box.GetString());
      if (AfxMessageBox(box, MB_OK | MB_ICONERROR) == IDOK) {
        PSC_LOG(" [StatusCode: %d]因 %s商品基本資料有誤，使用者離開AP。\n", static_cast<int>(status), name);
        VeskConfig::CGlobalSetting::Instance().SetExitAP(TRUE);
      }
    }
    return FALSE;
  }
  writer.Compact();
  writer.Close();
  return TRUE;
}

BOOL CPSCFetchCommodityProfile::StoreCommodityLines(CPSCCommodityProfileWriter& writer, DWORD token,
                                                    uint16_t marketId, const std::string& text, SUnreadLines* unread) {
  int32_t orderNo = 0;
  BOOL ok = TRUE;
  CString lastSymbol;
  WalkProfileLines(text, [&](std::string_view line) {
    if (!ok) return;
    SCommodityProfile record;
    const bool parsed = ParseCommodityProfileLine(line, orderNo++, record);
    if (!parsed) {
      if (!unread || line.find_first_not_of(" \t\r") == std::string_view::npos) return;
      if (unread->count++ == 0) {
        // The symbol is the fourth field: known when the cut came after its comma.
        size_t at = 0;
        for (int comma = 0; comma < 3 && at != std::string_view::npos; ++comma) {
          at = line.find(',', at);
          if (at != std::string_view::npos) ++at;
        }
        const size_t end = at == std::string_view::npos ? at : line.find(',', at);
        if (end != std::string_view::npos) unread->firstSymbol = CString(std::string(line.substr(at, end - at)).c_str());
        unread->symbolBefore = lastSymbol;
      }
      return;
    }
    if (record.MarketId != marketId) return;
    if (!writer.SetCommodityProfile(token, record)) ok = FALSE;
    lastSymbol = record.Symbol;
    if (unread) ++unread->stored;
  });
  return ok;
}

BOOL CPSCFetchCommodityProfile::ProcessCommodityIdCSV(uint16_t marketId, CPSCCommodityProfileWriter& writer,
                                                      DWORD& lastInternetError, DWORD& httpStatus) {
  PSC_TRACE_METHOD(CPSCFetchCommodityProfile, ProcessCommodityIdCSV);
  if (!CheckDbSignature(FALSE)) {
    PSC_LOG(" CheckDbSignature failed");
    return FALSE;
  }
  CString signature;
  LONG date = 0, openTime = 0, closeTime = 0, extTime = 0;
  if (!GetMarketProfileInfo(marketId, signature, date, openTime, closeTime, extTime)) {
    PSC_LOG(" GetMarketProfileInfo failed");
    return FALSE;
  }
  if (marketId == 46 || marketId == 56) {
    // The option markets come over the quote-server link; only their market row is kept here.
    const DWORD token = writer.GetHandle() && writer.GetHeldToken() == 0 ? writer.GetToken() : 0;
    if (!token) {
      writer.Close();
      PSC_LOG(" db GetToken[1] failed");
      return FALSE;
    }
    if (writer.SetMarketProfile(token, "", marketId, date, openTime, closeTime, extTime) &&
        writer.EndTransaction(token, TRUE)) {
      auto it = m_mapChanged.find(marketId);
      if (it != m_mapChanged.end()) it->second = 0;
      return TRUE;
    }
    writer.EndTransaction(token, FALSE);
    PSC_LOG(" SetMarketProfile[1] failed");
    return FALSE;
  }

  CString file;
  file.Format("marketId%d.gz", marketId);
  const CString url = MakeUrl(file);
  std::string body;
  // The market list names each file by its MD5 text: a file that does not match it (cut short on
  // the server's side, say) is fetched once more, and never stored.
  const bool checkable = IsMD5Text(signature);
  for (int attempt = 0;; ++attempt) {
    const Platform::InternetResult answer = FetchProfileUrl(url, body, 3);
    if (!answer.answered) {
      lastInternetError = answer.lastError;
      PSC_LOG("OpenURL failed. LastErrorCode = %u (%s)%s", answer.lastError, answer.error.GetString(),
              answer.lastError == kInternetCertRevocationFailed ? kRestartNetworkHint : "");
      return FALSE;
    }
    httpStatus = static_cast<DWORD>(answer.responseCode);
    if (answer.responseCode < 200 || answer.responseCode > 299) {
      PSC_LOG("Http Web StatusCode(%d) Error.", static_cast<int>(answer.responseCode));
      return FALSE;
    }
    if (!answer.ok) {
      lastInternetError = answer.lastError;
      PSC_LOG(" Read failed. Market[%d] HTTP_QUERY_CONTENT_LENGTH = %d ; LastErrorCode = %u ; %s. *** "
              "建議檢查主機端的服務是否正常! *** \n",
              marketId, static_cast<int>(answer.contentLength), answer.lastError, answer.error.GetString());
      return FALSE;
    }
    if (answer.contentLength < 0) {
      PSC_LOG(" Http QueryInfo failed.");
      return FALSE;
    }
    if (static_cast<int64_t>(body.size()) != answer.contentLength) {
      PSC_LOG(" Http ReadLengthInByte Error.");
      return FALSE;
    }
    if (!checkable) break;
    const CString digest =
        VeskUtility::CalcMD5(reinterpret_cast<const BYTE*>(body.data()), static_cast<uint32_t>(body.size()));
    if (digest.CompareNoCase(signature) == 0) break;
    CString line;
    line.Format("下載 %s 與市場清單不符(MD5 %s, 應為 %s)%s", file.GetString(), digest.GetString(), signature.GetString(),
                attempt == 0 ? ", 重新下載" : ", 未更新此市場");
    VeskDataLib::ReportDownloadProgress(line);
    PSC_LOG(" %s", line.GetString());
    if (attempt > 0) return FALSE;
  }
  std::string text;
  if (!InflateProfileBody(body, text)) {
    PSC_LOG(" [ERR]Uncompress failed");
    return FALSE;
  }
  body.clear();
  if (!writer.PrepareInsertCommodityProfile(GetProfileMarketCode(marketId))) return FALSE;
  const DWORD token = writer.GetHandle() && writer.GetHeldToken() == 0 ? writer.GetToken() : 0;
  if (!token) {
    writer.Close();
    PSC_LOG(" db GetToken[2] failed");
    return FALSE;
  }
  if (!writer.ResetCommodityProfile(marketId)) {
    writer.FinalizeInsertCommodityProfile();
    writer.EndTransaction(token, FALSE);
    PSC_LOG(" ResetCommodityProfile failed.");
    return FALSE;
  }
  // The table was dropped and made again: the insert must be prepared on the new one.
  SUnreadLines unread;
  if (!writer.PrepareInsertCommodityProfile(GetProfileMarketCode(marketId)) ||
      !StoreCommodityLines(writer, token, marketId, text, &unread)) {
    writer.FinalizeInsertCommodityProfile();
    writer.EndTransaction(token, FALSE);
    PSC_LOG(" SetCommodityProfile failed.");
    return FALSE;
  }
  if (unread.count > 0) {
    // A file whose records stop part-way (the server's own file cut, its MD5 matching): what
    // could be read is kept, and what could not is said.
    CString where;
    if (!unread.firstSymbol.IsEmpty())
      where.Format("第一筆 %s", unread.firstSymbol.GetString());
    else if (!unread.symbolBefore.IsEmpty())
      where.Format("接在 %s 之後", unread.symbolBefore.GetString());
    else
      where = "檔案開頭";
    CString line;
    line.Format("下載 %s 有 %d 筆商品資料無法讀取(%s), 其餘 %d 筆已更新", file.GetString(), unread.count,
                where.GetString(), unread.stored);
    VeskDataLib::ReportDownloadProgress(line);
    PSC_LOG(" %s", line.GetString());
  }
  writer.FinalizeInsertCommodityProfile();
  if (writer.SetMarketProfile(token, signature, marketId, date, openTime, closeTime, extTime) &&
      writer.EndTransaction(token, TRUE)) {
    return TRUE;
  }
  writer.EndTransaction(token, FALSE);
  PSC_LOG(" SetMarketProfile[2] failed.");
  return FALSE;
}

BOOL CPSCFetchCommodityProfile::ProcessCommodityIdData(uint16_t marketId, const char* utf8Text,
                                                       const char* signature) {
  PSC_TRACE_METHOD(CPSCFetchCommodityProfile, ProcessCommodityIdData);
  CPSCCommodityProfileWriter writer;
  if (!writer.Open(m_strDatabasePath)) return FALSE;
  auto fail = [&]() {
    writer.FinalizeInsertCommodityProfile();
    if (writer.GetHeldToken()) writer.EndTransaction(writer.GetHeldToken(), FALSE);
    writer.Close();
    DeleteDatabaseFile();
    return FALSE;
  };
  if (!CheckDbSignature(FALSE)) {
    PSC_LOG(" CheckDbSignature failed");
    return fail();
  }
  const char* code = GetProfileMarketCode(marketId);
  const DWORD token = code && writer.GetHeldToken() == 0 ? writer.GetToken() : 0;
  if (!token) {
    PSC_LOG(" Transaction db 發生失敗，EndTransaction.");
    return fail();
  }
  if (!writer.ResetCommodityProfile(marketId)) {
    PSC_LOG(" ReSet db 發生失敗，EndTransaction.");
    return fail();
  }
  const std::string text = utf8Text ? utf8Text : "";
  if (!writer.PrepareInsertCommodityProfile(code) || !StoreCommodityLines(writer, token, marketId, text)) return fail();
  writer.SetMarketProfileSignature(token, marketId, signature ? signature : "");
  writer.FinalizeInsertCommodityProfile();
  if (!writer.EndTransaction(token, TRUE)) return fail();
  writer.Compact();
  writer.Close();
  return TRUE;
}

}  // namespace PSC
