#include "CKorvixOTRBank.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "CGlobalSetting.h"
#include "CKorvixOTRAutoNotifyAM.h"
#include "CKorvixOTRCOMM.h"
#include "CKorvixOTRDM.h"
#include "CSoundMgr.h"
#include "CVeskCommodity.h"
#include "CommodityFuturesHelper.h"
#include "ConfigPaths.h"
#include "DateTimeTextFormat.h"
#include "KorvixOTRMessages.h"
#include "KorvixOTRUtiTools.h"
#include "NumberDisplayFormat.h"
#include "VeskDataInterface.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/RegularFile.h"
#include "platform/Time.h"
#include "platform/WinApp.h"
#include "platform/WindowApi.h"

using namespace KorvixOTRProtocol;

std::atomic<bool> CKorvixOTRBank::s_saveEnabled{false};

namespace {

CKorvixOTRBank* g_otrBank = nullptr;
constexpr int kBankSaveIntervalMs = 5000;

// A text into a fixed slot of the day file (Big5, NUL-terminated when it fits).
template <size_t N>
void OTRBankPutText(char (&slot)[N], const CString& text) {
  std::memset(slot, 0, N);
  std::string bytes(text.view());
  for (char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) {
      bytes = Platform::Utf8ToBig5(text.view());
      break;
    }
  std::memcpy(slot, bytes.data(), std::min(bytes.size(), N));
}

template <size_t N>
CString OTRBankGetText(const char (&slot)[N]) {
  size_t length = 0;
  while (length < N && slot[length]) ++length;
  for (size_t i = 0; i < length; ++i)
    if (static_cast<unsigned char>(slot[i]) >= 0x80) return CString(Platform::Big5ToUtf8(std::string_view(slot, length)));
  return CString(slot, static_cast<int>(length));
}

CString OTRTrim(const CString& text) {
  CString t = text;
  t.Trim();
  return t;
}

CKorvixOTRDM* OTRBankDM() {
  CKorvixOTRCOMM* comm = CKorvixOTRCOMM::Instance();
  return comm ? comm->GetDM() : CKorvixOTRDM::Instance();
}

CString OTRBankIdentity(const CString& broker, const CString& account) {
  CString header;
  header.Format("%7s%6s", broker.Left(7).GetString(), account.Left(6).GetString());
  return header;
}

template <class C>
void OTRBankContainerDefaults(C& c) {
  std::memset(&c, 0, sizeof c);
}

}  // namespace

CKorvixOTRBank::CKorvixOTRBank() {
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  m_todayDate.Format("%04d%02d%02d", now.wYear, now.wMonth, now.wDay);
  m_log.CreateLog(VeskConfig::GetPrivateLogDir(), "OTRBank", "log", 7, TRUE);
  m_log.SetLogLevel(VeskConfig::CGlobalSetting::Instance().GetOTRLogLevel());
  VeskConfig::GetPrivateTemplateFilePath(m_path, "ANA_S.FIL");
  if (m_path.GetLength() > 260) m_path.Truncate(260);
  InitData();
}

CKorvixOTRBank::~CKorvixOTRBank() {
  s_saveEnabled.store(false);
  StopSaver();
  save();
  {
    std::lock_guard<std::mutex> guard(m_lock);
    m_items.clear();
    m_nItemCount = m_nSavedCount = 0;
  }
  if (g_otrBank == this) g_otrBank = nullptr;
}

int CKorvixOTRBank::CreateInstance() {
  return KorvixOTRUtiTools::MakeInstance(g_otrBank, [] { return new CKorvixOTRBank(); });
}

int CKorvixOTRBank::DestroyInstance() { return KorvixOTRUtiTools::DropInstance(g_otrBank); }

CKorvixOTRBank* CKorvixOTRBank::Instance() { return g_otrBank; }

void CKorvixOTRBank::InitData() {
  std::lock_guard<std::mutex> guard(m_lock);
  m_currentDate = m_todayDate;
  LONG packed = 0;
  VeskUtility::ByteToDate(packed, static_cast<WORD>(std::atoi(m_currentDate.Left(4).GetString())),
                          static_cast<BYTE>(std::atoi(m_currentDate.Mid(4, 2).GetString())),
                          static_cast<BYTE>(std::atoi(m_currentDate.Right(2).GetString())));
  VeskConfig::CGlobalSetting::Instance().SetOTRDate(packed);
  m_items.clear();
  m_nItemCount = m_nSavedCount = 0;
}

int CKorvixOTRBank::getItemCount() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_nItemCount;
}

int CKorvixOTRBank::GetSavedCount() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_nSavedCount;
}

int CKorvixOTRBank::getItem(int index, OD_Item* item) const {
  if (!item || index < 0 || index >= static_cast<int>(m_items.size())) return 0;
  *item = m_items[static_cast<size_t>(index)];
  return 1;
}

void CKorvixOTRBank::clear() {
  std::lock_guard<std::mutex> guard(m_lock);
  m_items.clear();
  m_nSavedCount = 0;
  m_nItemCount = 0;
  s_saveEnabled.store(false);
}

void CKorvixOTRBank::DeleteOTRFile(const char* reason) {
  s_saveEnabled.store(false);
  std::lock_guard<std::mutex> guard(m_lock);
  if (::DeleteFile(m_path)) m_log.WriteLogInLevel(1, "%s(%s)", reason, m_path.GetString());
  m_items.clear();
  m_nItemCount = m_nSavedCount = 0;
}

void CKorvixOTRBank::SetSDate(long date) { m_todayDate.Format("%ld", date); }

void CKorvixOTRBank::NotifyClearDataMsg() {
  s_saveEnabled.store(false);
  DeleteOTRFile("");
  InitData();
  s_saveEnabled.store(true);
}

void CKorvixOTRBank::ReGetLogLevel() {
  std::lock_guard<std::mutex> guard(m_lock);
  m_log.SetLogLevel(VeskConfig::CGlobalSetting::Instance().GetOTRLogLevel());
}

void CKorvixOTRBank::stopWrite() {
  s_saveEnabled.store(false);
  save();
  {
    std::lock_guard<std::mutex> guard(m_lock);
    m_items.clear();
    m_nItemCount = m_nSavedCount = 0;
  }
  StopSaver();
}

void CKorvixOTRBank::StartSaver() {
  if (m_saver.joinable()) return;
  {
    std::lock_guard<std::mutex> guard(m_saverLock);
    m_stopSaver = false;
  }
  m_saver = std::thread(&CKorvixOTRBank::SaverLoop, this);
}

void CKorvixOTRBank::StopSaver() {
  if (!m_saver.joinable()) return;
  {
    std::lock_guard<std::mutex> guard(m_saverLock);
    m_stopSaver = true;
  }
  m_saverWake.notify_all();
  m_saver.join();
}

void CKorvixOTRBank::SaverLoop() {
  std::unique_lock<std::mutex> wait(m_saverLock);
  for (;;) {
    if (m_saverWake.wait_for(wait, std::chrono::milliseconds(kBankSaveIntervalMs), [this] { return m_stopSaver; }))
      return;
    wait.unlock();
    if (s_saveEnabled.load()) save();
    wait.lock();
  }
}

void CKorvixOTRBank::load() {
  {
    std::lock_guard<std::mutex> guard(m_lock);
    m_items.clear();
    m_nItemCount = m_nSavedCount = 0;
  }
  CKorvixOTRDM* dm = OTRBankDM();
  if (!dm || !dm->IsLogin()) return;
  s_saveEnabled.store(false);
  StartSaver();
  const TMAcntInfo main = dm->getMAcntInfo();
  const CString broker = OTRTrim(main.StockBrokerId), account = OTRTrim(main.StockAccount);

  std::unique_lock<std::mutex> guard(m_lock);
  m_identityBroker = broker;
  m_identityAccount = account;
  if (!::PathFileExists(m_path)) {
    m_log.WriteLogInLevel(1, "%s(%s)", " 讀檔時檔案不存在!! ", m_path.GetString());
    return;
  }
  Platform::FileRead status = Platform::FileRead::kRead;
  const int fd = Platform::OpenRegularFileForReading(Platform::ResolvePath(m_path.GetString()), status);
  FILE* file = fd >= 0 ? ::fdopen(fd, "rb") : nullptr;
  if (!file) {
    if (fd >= 0) ::close(fd);
    m_log.WriteLogInLevel(1, "%s(%s)", " 讀檔時檔案開啟失敗!! ", m_path.GetString());
    return;
  }
  char identity[13] = {};
  const bool haveIdentity = std::fread(identity, 1, 13, file) == 13;
  const CString fileBroker = OTRTrim(CString(identity, 7)), fileAccount = OTRTrim(CString(identity + 7, 6));
  if (!haveIdentity || fileBroker != broker || fileAccount != account) {
    m_items.clear();
    m_nItemCount = m_nSavedCount = 0;
    std::fclose(file);
    m_log.WriteLogInLevel(1, "%s (fBID=%s BID=%s fUID=%s UID=%s) ", " 登入身份不同!!", fileBroker.GetString(),
                          broker.GetString(), fileAccount.GetString(), account.GetString());
    guard.unlock();
    DeleteOTRFile("資料身份與登入者不同, 刪除檔案!!");
    return;
  }
  char date[9] = {};
  const bool haveDate = std::fread(date, 1, 8, file) == 8;
  if (!haveDate || m_currentDate != CString(date, 8)) {
    m_log.WriteLogInLevel(1, "%s %s %s", " 資料日期不同!!", date, m_currentDate.GetString());
    std::fclose(file);
    guard.unlock();
    DeleteOTRFile(" 資料日期非當日, 刪除檔案!!");
    return;
  }
  int32_t count = 0;
  if (std::fread(&count, 1, 4, file) != 4) {
    std::fclose(file);
    return;
  }
  // A count above what the file holds is damaged and bounds nothing: then the items are read only
  // while each carries its own place in the file as its sequence number, as saved items do.
  struct stat opened {};
  const bool countDamaged = ::fstat(fileno(file), &opened) == 0 && opened.st_size >= kHeaderSize &&
                            count > (opened.st_size - kHeaderSize) / static_cast<off_t>(sizeof(OD_Item));
  m_log.WriteLogInLevel(1, "%s", " 開始載入警示回報");
  // The header's count bounds what is read. Past it only items that go on the day's sequence
  // count: those a save appended just before it was cut off, never bytes that only look like
  // items.
  long whole = 0;
  size_t rest = 0;
  for (;;) {
    OD_Item item;
    const size_t got = std::fread(&item, 1, sizeof item, file);
    if (got < sizeof item) {  // a cut item at the end is ignored
      rest = got;
      break;
    }
    if (countDamaged ? item.Seq != whole : whole >= count && (item.Kind == 1 || item.Seq != m_nItemCount)) {
      rest = sizeof item;
      break;
    }
    ++whole;
    if (item.Kind == 1) continue;
    m_items.push_back(item);
    ++m_nItemCount;
  }
  std::fclose(file);
  // The saves append at the end: whatever was left after the last item would shift every later
  // item off its place, and the next load would read them as garbage. It goes.
  const off_t end = static_cast<off_t>(25 + whole * static_cast<long>(sizeof(OD_Item)));
  const std::string real = Platform::ResolvePath(m_path.GetString());
  struct stat info {};
  if (rest > 0 || (::stat(real.c_str(), &info) == 0 && info.st_size > end)) {
    const bool trimmed = ::truncate(real.c_str(), end) == 0;
    m_log.WriteLogInLevel(1, " 第 %ld 筆之後的資料不屬當日, %s", whole, trimmed ? "已截去" : "截去失敗");
  }
  m_nSavedCount = m_nItemCount;
  m_log.WriteLogInLevel(1, " 警示回報載入: %d 筆", m_nItemCount);
}

bool CKorvixOTRBank::WriteFreshFile(const CString& broker, const CString& account) {
  const CString temporary = m_path + ".tmp";
  FILE* file = std::fopen(temporary, "wb");
  if (!file) {
    m_log.WriteLogInLevel(1, "%s", " 寫檔時檔案開啟失敗!!");
    return false;
  }
  const CString identity = OTRBankIdentity(broker, account);
  const int32_t count = m_nItemCount;
  bool ok = std::fwrite(identity.GetString(), 1, 13, file) == 13;
  if (!ok) m_log.WriteLogInLevel(1, "%s", " 檔案寫入失敗(券商代號與帳號) !");
  if (ok && !(ok = std::fwrite(m_currentDate.GetString(), 1, 8, file) == 8))
    m_log.WriteLogInLevel(1, "%s", " 檔案寫入失敗(日期) !");
  if (ok && !(ok = std::fwrite(&count, 1, 4, file) == 4)) m_log.WriteLogInLevel(1, "%s", " 檔案寫入失敗(筆數) !");
  if (ok && m_nItemCount > 0 &&
      !(ok = std::fwrite(m_items.data(), sizeof(OD_Item), static_cast<size_t>(m_nItemCount), file) ==
             static_cast<size_t>(m_nItemCount)))
    m_log.WriteLogInLevel(1, "%s:第 %d 筆", "檔案寫入失敗", 0);
  ok = (std::fclose(file) == 0) && ok;
  if (!ok || !::MoveFileEx(temporary, m_path, MOVEFILE_REPLACE_EXISTING)) {
    ::DeleteFile(temporary);
    return false;
  }
  m_nSavedCount = m_nItemCount;
  return true;
}

void CKorvixOTRBank::save() {
  std::lock_guard<std::mutex> guard(m_lock);
  if (m_nSavedCount >= m_nItemCount) return;
  const bool exists = ::PathFileExists(m_path) != 0;
  if (m_nSavedCount == 0 || !exists) {
    // Nothing of today in the file yet (or it went away): a whole new file, so it never holds a
    // second header or items without one.
    if (!exists && m_nSavedCount > 0) m_log.WriteLogInLevel(1, "%s(%s)", " 寫檔時檔案不存在!! ", m_path.GetString());
    WriteFreshFile(m_identityBroker, m_identityAccount);
    return;
  }
  FILE* file = std::fopen(m_path, "ab");
  if (!file) {
    m_log.WriteLogInLevel(1, "%s", " 寫檔時檔案開啟失敗!!");
    return;
  }
  while (m_nSavedCount < m_nItemCount) {
    const OD_Item& item = m_items[static_cast<size_t>(m_nSavedCount)];
    if (std::fwrite(&item, sizeof item, 1, file) != 1 || std::fflush(file) != 0) {
      // Counted only once written: the next save tries this item again.
      m_log.WriteLogInLevel(1, "%s:第 %d 筆", "檔案寫入失敗", m_nSavedCount);
      break;
    }
    ++m_nSavedCount;
  }
  const long end = std::ftell(file);
  std::fclose(file);
  // The header's count follows the items in the file, after them: it bounds the next load.
  if (end >= 25) {
    const int32_t count = static_cast<int32_t>((end - 25) / static_cast<long>(sizeof(OD_Item)));
    FILE* header = std::fopen(m_path, "r+b");
    const bool counted = header && std::fseek(header, 21, SEEK_SET) == 0 && std::fwrite(&count, 4, 1, header) == 1;
    if (header) std::fclose(header);
    if (!counted) m_log.WriteLogInLevel(1, "%s", " 檔案寫入失敗(筆數) !");
  }
}

int CKorvixOTRBank::ProcessMessage(tdUPDATE_FLAG notice) {
  if (notice.Type != 1) return 0;
  CKorvixOTRDM* dm = OTRBankDM();
  if (!dm || !dm->IsLogin()) {
    s_saveEnabled.store(false);
    return 0;
  }
  s_saveEnabled.store(true);
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  CKorvixOTRAutoNotifyAM* am = CKorvixOTRAutoNotifyAM::Instance();
  OD_Item item;
  std::memset(&item, 0, sizeof item);
  item.Hour = static_cast<int16_t>(now.wHour);
  item.Minute = static_cast<int16_t>(now.wMinute);
  item.Second = static_cast<int16_t>(now.wSecond);
  item.Millisecond = static_cast<int16_t>(now.wMilliseconds);
  char recKind = 0;
  // Every report kind goes the same way; only the record, the account class and the item kind differ.
  auto capture = [&](auto report, auto container, char accountClass, int itemKind, auto convert) -> bool {
    KorvixOTR::GetData(notice.Kind, &report);
    if (!am || !am->isAutoNotifyAccount(accountClass, OTRTrim(report.Account))) return false;
    convert(report, container);
    item.Kind = static_cast<decltype(item.Kind)>(itemKind);
    std::memcpy(item.Container, &container, sizeof container);
    recKind = report.RecKind;
    return true;
  };
  bool captured = false;
  switch (notice.Kind) {
    case OTRKindStockLiveReport:
      captured = capture(TStockOT{}, StockOT_Container{}, 'S', 0, &TStockOT_TO_StockOT_Container);
      break;
    case OTRKindFutureLiveReport:
      captured = capture(TFutureOT{}, FutureOT_Container{}, 'F', 3, &TFutureOT_TO_FutureOT_Container);
      break;
    case OTRKindOptionLiveReport:
      captured = capture(TOptionOT{}, OptionOT_Container{}, 'F', 2, &TOptionOT_TO_OptionOT_Container);
      break;
    case OTRKindSubBrokerLiveReport:
      captured = capture(TSubBrokerageOT{}, SubBrokerageOT_Container{}, 'B', 4,
                         &TSubBrokerageOT_TO_SubBrokerageOT_Container);
      break;
    default:
      break;
  }
  if (!captured) return 0;
  {
    const TMAcntInfo main = dm->getMAcntInfo();
    std::lock_guard<std::mutex> guard(m_lock);
    m_identityBroker = OTRTrim(main.StockBrokerId);
    m_identityAccount = OTRTrim(main.StockAccount);
    item.Seq = m_nItemCount;
    m_items.push_back(item);
    ++m_nItemCount;
  }
  if (recKind != 'T') return 0;
  VeskUtility::CSoundMgr::Instance().PlayMySound(VeskUtility::CSoundMgr::enSoundOrder, 1000, 500);
  switch (notice.Kind) {
    case OTRKindStockLiveReport: fnMessageBarDealReport_STOCK(notice); break;
    case OTRKindFutureLiveReport: fnMessageBarDealReport_FUTURE(notice); break;
    case OTRKindOptionLiveReport: fnMessageBarDealReport_OPTION(notice); break;
    case OTRKindSubBrokerLiveReport: fnMessageBarDealReport_SUB_BROKERAGE(notice); break;
    default: break;
  }
  return 1;
}

// ---- containers ----

// A stock record keeps its trade amount and Text72 only when it is a trade; its order number
// is stored without blanks.
#define OTR_BANK_FIELDS_STOCK(TEXT, PLAIN, KEY, TRADE_TEXT, TRADE_PLAIN)                                        \
  PLAIN(RecKind) TEXT(BrokerId) TEXT(Account) PLAIN(ChkCode) PLAIN(OrderStatus) KEY(OrderNo) TEXT(Symbol)        \
  PLAIN(OrderType) PLAIN(BSType) PLAIN(Num32) PLAIN(Num39) PLAIN(Price) TRADE_PLAIN(Value56) TRADE_TEXT(Text72) \
  TEXT(Text81) TEXT(Time) TEXT(Text100) PLAIN(UnitKind) PLAIN(Qty) PLAIN(Work1) PLAIN(Work2) PLAIN(OrderCond)     \
  PLAIN(PriceType) PLAIN(Flag134) PLAIN(IsInvalid)

#define OTR_BANK_FIELDS_FUTURE(TEXT, PLAIN, SHORT)                                                                 \
  TEXT(BrokerId) TEXT(Account) PLAIN(ChkCode) PLAIN(RecKind) TEXT(OrderNo) PLAIN(Flag20) TEXT(Symbol) TEXT(Month) \
  PLAIN(Value34) PLAIN(BSType) PLAIN(Flag43) PLAIN(Price) SHORT(Qty) PLAIN(OpenClose) TEXT(Text59) SHORT(Num63)   \
  SHORT(Num67) TEXT(Text71) PLAIN(OrderStatus) TEXT(Text80) TEXT(Time) TEXT(Text96) TEXT(ComboName)              \
  PLAIN(ComboBSType) TEXT(Symbol2) TEXT(Month2) PLAIN(Value156) PLAIN(BSType2) PLAIN(Price2) PLAIN(Value175)     \
  PLAIN(Flag185) TEXT(Text186) PLAIN(Flag189)

#define OTR_BANK_FIELDS_OPTION(TEXT, PLAIN)                                                                       \
  TEXT(BrokerId) TEXT(Account) PLAIN(ChkCode) PLAIN(RecKind) TEXT(OrderNo) PLAIN(Flag20) TEXT(OptSymbol)         \
  PLAIN(Flag41) TEXT(Symbol) TEXT(Month) PLAIN(CallPut) PLAIN(Strike) PLAIN(BSType) PLAIN(Price) TEXT(Symbol2)   \
  TEXT(Month2) PLAIN(CallPut2) PLAIN(Strike2) PLAIN(BSType2) PLAIN(Price2) PLAIN(Flag104) PLAIN(Flag105)         \
  PLAIN(OrderPrice) PLAIN(Qty) PLAIN(OpenClose) TEXT(Text119) PLAIN(Num123) PLAIN(Num127) TEXT(Text131)          \
  PLAIN(OrderStatus) PLAIN(Num140) PLAIN(Num148) PLAIN(Num156) TEXT(Text164) TEXT(Time) TEXT(Text180)            \
  TEXT(Text198) PLAIN(Flag201)

#define OTR_BANK_FIELDS_SUB(TEXT, PLAIN)                                                                          \
  PLAIN(MarketCode) PLAIN(RecKind) TEXT(BrokerId) TEXT(Account) PLAIN(ChkCode) PLAIN(OrderStatus) TEXT(OrderNo)  \
  PLAIN(Flag31) TEXT(Symbol) TEXT(Text52) PLAIN(Flag58) PLAIN(Price) PLAIN(BSType) PLAIN(OrderType) PLAIN(Flag71) \
  PLAIN(Qty) PLAIN(Num80) PLAIN(Num88) PLAIN(Amount) TEXT(Note) PLAIN(Flag218) PLAIN(Flag219) TEXT(Text220)      \
  TEXT(Text222) TEXT(Time) TEXT(Text238) TEXT(Text252) TEXT(Text268) TEXT(MarketName) TEXT(StockName)

#define OTR_TO_SLOT_TEXT(f) OTRBankPutText(c.f, r.f);
#define OTR_TO_SLOT_PLAIN(f) c.f = r.f;
#define OTR_TO_SLOT_SHORT(f) c.f = static_cast<int16_t>(r.f & 0xFFFF);
#define OTR_FROM_SLOT_TEXT(f) r.f = OTRBankGetText(c.f);
#define OTR_FROM_SLOT_PLAIN(f) r.f = c.f;
#define OTR_TO_SLOT_KEY(f) OTRBankPutText(c.f, OTRTrim(r.f));
#define OTR_TO_SLOT_TRADE_TEXT(f) \
  if (r.RecKind == 'T') OTRBankPutText(c.f, r.f);
#define OTR_TO_SLOT_TRADE_PLAIN(f) \
  if (r.RecKind == 'T') c.f = r.f;
#define OTR_FROM_SLOT_TRADE_TEXT(f) \
  if (c.RecKind == 'T') r.f = OTRBankGetText(c.f);
#define OTR_FROM_SLOT_TRADE_PLAIN(f) \
  if (c.RecKind == 'T') r.f = c.f;

void CKorvixOTRBank::TStockOT_TO_StockOT_Container(const TStockOT& r, StockOT_Container& c) {
  OTRBankContainerDefaults(c);
  OTR_BANK_FIELDS_STOCK(OTR_TO_SLOT_TEXT, OTR_TO_SLOT_PLAIN, OTR_TO_SLOT_KEY, OTR_TO_SLOT_TRADE_TEXT,
                        OTR_TO_SLOT_TRADE_PLAIN)
}
void CKorvixOTRBank::StockOT_Container_TO_TStockOT(const StockOT_Container& c, TStockOT& r) {
  OTR_BANK_FIELDS_STOCK(OTR_FROM_SLOT_TEXT, OTR_FROM_SLOT_PLAIN, OTR_FROM_SLOT_TEXT, OTR_FROM_SLOT_TRADE_TEXT,
                        OTR_FROM_SLOT_TRADE_PLAIN)
}

void CKorvixOTRBank::TFutureOT_TO_FutureOT_Container(const TFutureOT& r, FutureOT_Container& c) {
  OTRBankContainerDefaults(c);
  OTR_BANK_FIELDS_FUTURE(OTR_TO_SLOT_TEXT, OTR_TO_SLOT_PLAIN, OTR_TO_SLOT_SHORT)
}
void CKorvixOTRBank::FutureOT_Container_TO_TFutureOT(const FutureOT_Container& c, TFutureOT& r) {
  OTR_BANK_FIELDS_FUTURE(OTR_FROM_SLOT_TEXT, OTR_FROM_SLOT_PLAIN, OTR_FROM_SLOT_PLAIN)
}
void CKorvixOTRBank::TOptionOT_TO_OptionOT_Container(const TOptionOT& r, OptionOT_Container& c) {
  OTRBankContainerDefaults(c);
  OTR_BANK_FIELDS_OPTION(OTR_TO_SLOT_TEXT, OTR_TO_SLOT_PLAIN)
}
void CKorvixOTRBank::OptionOT_Container_TO_TOptionOT(const OptionOT_Container& c, TOptionOT& r) {
  OTR_BANK_FIELDS_OPTION(OTR_FROM_SLOT_TEXT, OTR_FROM_SLOT_PLAIN)
}
void CKorvixOTRBank::TSubBrokerageOT_TO_SubBrokerageOT_Container(const TSubBrokerageOT& r,
                                                                 SubBrokerageOT_Container& c) {
  OTRBankContainerDefaults(c);
  OTR_BANK_FIELDS_SUB(OTR_TO_SLOT_TEXT, OTR_TO_SLOT_PLAIN)
}
void CKorvixOTRBank::SubBrokerageOT_Container_TO_TSubBrokerageOT(const SubBrokerageOT_Container& c,
                                                                 TSubBrokerageOT& r) {
  OTR_BANK_FIELDS_SUB(OTR_FROM_SLOT_TEXT, OTR_FROM_SLOT_PLAIN)
}

#undef OTR_BANK_FIELDS_STOCK
#undef OTR_BANK_FIELDS_FUTURE
#undef OTR_BANK_FIELDS_OPTION
#undef OTR_BANK_FIELDS_SUB
#undef OTR_TO_SLOT_TEXT
#undef OTR_TO_SLOT_PLAIN
#undef OTR_TO_SLOT_SHORT
#undef OTR_FROM_SLOT_TEXT
#undef OTR_FROM_SLOT_PLAIN
#undef OTR_TO_SLOT_KEY
#undef OTR_TO_SLOT_TRADE_TEXT
#undef OTR_TO_SLOT_TRADE_PLAIN
#undef OTR_FROM_SLOT_TRADE_TEXT
#undef OTR_FROM_SLOT_TRADE_PLAIN

// ---- deal messages and price texts ----

void CKorvixOTRBank::MakePriceString(double price, char* buffer, bool plain) {
  char number[64];
  if (!plain) {
    if (price >= 1000)
      std::snprintf(number, sizeof number, "%.01f", price);
    else if (price >= 100)
      std::snprintf(number, sizeof number, "%03.02f", price);
    else if (price == 0)
      std::snprintf(number, sizeof number, "      ");
    else
      std::snprintf(number, sizeof number, "%01.02f", price);
    const size_t length = std::strlen(number);
    if (price == 0 || length > 9)
      std::snprintf(buffer, 10, "      ");
    else if (length > 6)
      std::snprintf(buffer, 10, "%7.7s", number);
    else
      std::snprintf(buffer, 10, "%6.6s", number);
    return;
  }
  if (std::fabs(price) < 0.00001)
    std::snprintf(number, sizeof number, "%01.02f", 0.0);
  else if (price < 0)
    std::snprintf(number, sizeof number, "%01f", price);
  else
    std::snprintf(number, sizeof number, "%f", price);
  if (std::strlen(number) > 6)
    std::snprintf(buffer, 10, "%9.9s", number);
  else
    std::snprintf(buffer, 10, "%6.6s", number);
}

void CKorvixOTRBank::MakePriceStringEx(uint32_t commodityId, double price, CString& text, int trimZeros) {
  CVeskCommodity* commodity = commodityId == 0xFFFFFFFFu ? nullptr : VeskDataLib::QueryCommodity(commodityId);
  if (!commodity) {
    text.Format("%.2f", price);
    return;
  }
  const LONG scaled = static_cast<LONG>(price * commodity->GetDivisor());
  if (scaled <= 0) {
    text.Empty();
    return;
  }
  VeskUtility::PriceFormatA(text, scaled, 3, commodity->GetDot(), commodity->GetDivisor(), 1);
  if (trimZeros) VeskUtility::TrimDecimalRightZero(text, 0);
}

int CKorvixOTRBank::TaimexCode2StockId(char* output, const char* productCode, const char* contractDate) {
  if (!output || !productCode) return 0;
  const int month = contractDate && std::strlen(contractDate) > 4 ? std::atoi(contractDate + 4) : 0;
  std::strcpy(output, productCode);
  const size_t length = std::strlen(productCode);
  if (length > 2 && productCode[2] >= '1' && productCode[2] <= '5') return 1;
  const char* letters = std::strncmp(productCode, "FI", 2) == 0 ? "FGHJKMNQUVXZ" : "ABCDEFGHIJKL";
  if (month < 1 || month > 12) return 0;
  char* blank = std::strchr(output, ' ');
  if (!blank) return 0;
  *blank = letters[month - 1];
  return 1;
}

namespace {

bool OTRDealSell(char bs) { return bs == 'S' || bs == 's'; }

// One line on the main frame's status line: wParam 1 for a buy, 2 for a sell.
void OTRSendDealMessage(const CString& text, bool sell) {
  CWnd* main = AfxGetMainWnd();
  if (main && main->GetSafeHwnd())
    ::SendMessage(main->GetSafeHwnd(), WM_KORVIX_STATUS_TEXT, static_cast<WPARAM>(sell ? 2 : 1),
                  reinterpret_cast<LPARAM>(text.GetString()));
}

}  // namespace

void CKorvixOTRBank::fnMessageBarDealReport_STOCK(tdUPDATE_FLAG) {
  TStockOT r;
  KorvixOTR::GetData(OTRKindStockLiveReport, &r);
  const CString name = KorvixOTRUtiTools::GetStockName(r.Symbol);
  const bool isSell = OTRDealSell(r.BSType);
  const CString orderType = KorvixOTRUtiTools::GetOrderType(r.OrderType, isSell ? 'S' : 'B', r.UnitKind);
  CString priceText = "市價";
  if (r.PriceType != '1') {
    char price[16] = {};
    MakePriceString(r.Price, price, false);
    priceText = price;
  }
  CString text;
  text.Format(r.UnitKind == '2' ? "帳號:%s %5.5s %s %s %ld 股 %s元 %s" : "帳號:%s %5.5s %s %s %ld 單位 %s元 %s",
              r.Account.GetString(), r.OrderNo.GetString(), name.GetString(), orderType.GetString(),
              static_cast<long>(r.Qty), priceText.GetString(), r.Time.GetString());
  OTRSendDealMessage(text, isSell);
}

void CKorvixOTRBank::fnMessageBarDealReport_FUTURE(tdUPDATE_FLAG) {
  TFutureOT r;
  KorvixOTR::GetData(OTRKindFutureLiveReport, &r);
  CString name;
  char bs = r.BSType;
  if (!OTRTrim(r.Symbol).IsEmpty() && !OTRTrim(r.Symbol2).IsEmpty()) {
    name = r.ComboName;
    bs = r.ComboBSType;
  } else {
    char buffer[64] = {};
    const std::string product(r.Symbol.Left(40).view());
    if (TaimexCode2StockId(buffer, product.c_str(), r.Month)) {
      name = KorvixOTRUtiTools::GetStockName(buffer);
    } else {
      CString code = r.Symbol, symbol;
      code.TrimRight();
      if (CommodityHelper::MakeFutureCalvenorSymbol(code, r.Month, symbol))
        name = KorvixOTRUtiTools::GetStockName(symbol);
      else
        name = KorvixOTRUtiTools::GetStockName(buffer);
    }
  }
  char price[16] = {};
  MakePriceString(r.Price, price, false);
  CString text;
  text.Format("帳號:%s %5.5s %s %s %ld 口 %s點 %s", r.Account.GetString(), r.OrderNo.GetString(), name.GetString(),
              OTRDealSell(bs) ? "賣" : "買", static_cast<long>(r.Qty), price, r.Time.GetString());
  OTRSendDealMessage(text, OTRDealSell(bs));
}

void CKorvixOTRBank::fnMessageBarDealReport_OPTION(tdUPDATE_FLAG) {
  TOptionOT r;
  KorvixOTR::GetData(OTRKindOptionLiveReport, &r);
  const double h = r.Price * 100;
  CString priceText;
  if (!OTRTrim(r.Symbol).IsEmpty() && !OTRTrim(r.Symbol2).IsEmpty())
    priceText.Format("%ld.%02ld", static_cast<long>(static_cast<int>(h) / 100), static_cast<long>(static_cast<int>(h) % 100));
  else
    priceText.Format("%ld.%02ld", static_cast<long>(static_cast<int>(h) / 100),
                     static_cast<long>(static_cast<int>(h + 0.0001) % 100));
  CString text;
  text.Format("帳號:%s %5.5s %s %s %ld 口 %s點 %s", r.Account.GetString(), r.OrderNo.GetString(),
              r.OptSymbol.GetString(), OTRDealSell(r.BSType) ? "賣" : "買", static_cast<long>(r.Qty),
              priceText.GetString(), r.Time.GetString());
  OTRSendDealMessage(text, OTRDealSell(r.BSType));
}

void CKorvixOTRBank::fnMessageBarDealReport_SUB_BROKERAGE(tdUPDATE_FLAG) {
  TSubBrokerageOT r;
  KorvixOTR::GetData(OTRKindSubBrokerLiveReport, &r);
  if (r.MarketCode != '0') return;  // only Hong Kong trades are announced
  const CString name = KorvixOTRUtiTools::GetStockName(r.Symbol);
  char price[16] = {};
  MakePriceString(r.Price, price, false);
  CString text;
  text.Format("帳號:%s %s %s %s %ld股 %s元 %s (%s)", r.Account.GetString(), r.OrderNo.GetString(), name.GetString(),
              OTRDealSell(r.BSType) ? "賣" : "買", static_cast<long>(r.Qty), price, r.Time.GetString(), "港");
  OTRSendDealMessage(text, OTRDealSell(r.BSType));
}
