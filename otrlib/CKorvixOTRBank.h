// The warning-report day store: every real-time report of a warning account for the current
// trading day, kept as fixed-width items, appended to the day file "ANA_S.FIL" by a saver thread
// every 5 s and read back at the next login of the same identity on the same day; a stored trade
// plays the alert sound and puts a deal message on the main frame's status line. A singleton made
// first at start-up and destroyed first at exit. The items, counts and file are guarded by one
// lock shared by the UI thread and the saver.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "CLogCtrl.h"
#include "KorvixOTRProtocol.h"
#include "platform/CString.h"

#pragma pack(push, 1)
struct StockOT_Container {
  char RecKind;
  char BrokerId[8];
  char Account[7];
  char ChkCode;
  char OrderStatus;
  char OrderNo[8];
  char Symbol[7];
  char OrderType;
  char BSType;
  char pad35;
  int32_t Num32;
  int32_t Num39;
  char pad44[4];
  double Price;
  double Value56;
  char Text72[9];
  char Text81[9];
  char Time[13];
  char Text100[7];
  char UnitKind;
  char pad103;
  int32_t Qty;
  int32_t Work1;
  int32_t Work2;
  char OrderCond;
  char PriceType;
  char Flag134;
  char pad119;
  int32_t IsInvalid;
  char pad124[4];
};
struct FutureOT_Container {
  char BrokerId[8];
  char Account[7];
  char ChkCode;
  char RecKind;
  char OrderNo[8];
  char Flag20;
  char Symbol[8];
  char Month[7];
  char pad41[7];
  double Value34;
  char BSType;
  char Flag43;
  char pad58[6];
  double Price;
  int16_t Qty;
  char OpenClose;
  char Text59[5];
  int16_t Num63;
  int16_t Num67;
  char Text71[9];
  char OrderStatus;
  char Text80[9];
  char Time[9];
  char Text96[7];
  char ComboName[11];
  char ComboBSType;
  char Symbol2[8];
  char Month2[8];
  char pad147[5];
  double Value156;
  char BSType2;
  char pad161[7];
  double Price2;
  double Value175;
  char Flag185;
  char Text186[4];
  char Flag189;
  char pad190[2];
};
struct OptionOT_Container {
  char BrokerId[8];
  char Account[7];
  char ChkCode;
  char RecKind;
  char OrderNo[8];
  char Flag20;
  char OptSymbol[21];
  char Flag41;
  char Symbol[8];
  char Month[7];
  char CallPut;
  double Strike;
  char BSType;
  char pad73[7];
  double Price;
  char Symbol2[8];
  char Month2[7];
  char CallPut2;
  double Strike2;
  char BSType2;
  char pad113[7];
  double Price2;
  char Flag104;
  char Flag105;
  char pad130[6];
  double OrderPrice;
  int32_t Qty;
  char OpenClose;
  char Text119[5];
  char pad154[2];
  int32_t Num123;
  int32_t Num127;
  char Text131[9];
  char OrderStatus;
  char pad174[2];
  int32_t Num140;
  int32_t Num148;
  int32_t Num156;
  char Text164[9];
  char Time[9];
  char Text180[7];
  char Text198[4];
  char Flag201;
  char pad218[6];
};
struct SubBrokerageOT_Container {
  char MarketCode;
  char RecKind;
  char BrokerId[8];
  char Account[7];
  char ChkCode;
  char OrderStatus;
  char OrderNo[15];
  char Flag31;
  char Symbol[21];
  char Text52[7];
  char Flag58;
  double Price;
  char BSType;
  char OrderType;
  char Flag71;
  char pad75;
  int32_t Qty;
  int32_t Num80;
  int32_t Num88;
  double Amount;
  char Note[81];
  char Flag218;
  char Flag219;
  char Text220[3];
  char Text222[9];
  char Time[9];
  char Text238[8];
  char Text252[17];
  char Text268[17];
  char MarketName[11];
  char StockName[41];
  char pad294[2];
};
#pragma pack(pop)

static_assert(sizeof(StockOT_Container) == 128);
static_assert(sizeof(FutureOT_Container) == 192);
static_assert(sizeof(OptionOT_Container) == 224);
static_assert(sizeof(SubBrokerageOT_Container) == 296);

class CKorvixOTRBank {
 public:
#pragma pack(push, 1)
  struct OD_Item {
    uint8_t Kind;
    uint8_t pad1[3];
    int32_t Seq;
    int16_t Hour;
    int16_t Minute;
    int16_t Second;
    int16_t Millisecond;
    uint8_t Container[296];
  };
#pragma pack(pop)
  static_assert(sizeof(OD_Item) == 312);
  static constexpr int kHeaderSize = 25;

  static int CreateInstance();
  static int DestroyInstance();
  static CKorvixOTRBank* Instance();
  ~CKorvixOTRBank();

  void load();
  void save();
  int ProcessMessage(KorvixOTRProtocol::tdUPDATE_FLAG notice);
  int getItemCount() const;
  int getItem(int index, OD_Item* item) const;
  const std::vector<OD_Item>& getDataBank() const { return m_items; }
  void stopWrite();
  void clear();
  void SetSDate(long date);
  void NotifyClearDataMsg();
  void ReGetLogLevel();
  CString GetFilePath() const { return m_path; }
  int GetSavedCount() const;
  static bool IsSaveEnabled() { return s_saveEnabled.load(); }

  static void StockOT_Container_TO_TStockOT(const StockOT_Container& from, KorvixOTRProtocol::TStockOT& to);
  static void FutureOT_Container_TO_TFutureOT(const FutureOT_Container& from, KorvixOTRProtocol::TFutureOT& to);
  static void OptionOT_Container_TO_TOptionOT(const OptionOT_Container& from, KorvixOTRProtocol::TOptionOT& to);
  static void SubBrokerageOT_Container_TO_TSubBrokerageOT(const SubBrokerageOT_Container& from,
                                                          KorvixOTRProtocol::TSubBrokerageOT& to);

  static void MakePriceString(double price, char* buffer, bool plain);
  static void MakePriceStringEx(uint32_t commodityId, double price, CString& text, int trimZeros);
  static int TaimexCode2StockId(char* output, const char* productCode, const char* contractDate);

 private:
  CKorvixOTRBank();
  void InitData();
  void DeleteOTRFile(const char* reason);
  void StartSaver();
  void StopSaver();
  void SaverLoop();
  // Writes header and items [0, count) to a temporary file and renames it over the day file.
  bool WriteFreshFile(const CString& broker, const CString& account);

  static void TStockOT_TO_StockOT_Container(const KorvixOTRProtocol::TStockOT& from, StockOT_Container& to);
  static void TFutureOT_TO_FutureOT_Container(const KorvixOTRProtocol::TFutureOT& from, FutureOT_Container& to);
  static void TOptionOT_TO_OptionOT_Container(const KorvixOTRProtocol::TOptionOT& from, OptionOT_Container& to);
  static void TSubBrokerageOT_TO_SubBrokerageOT_Container(const KorvixOTRProtocol::TSubBrokerageOT& from,
                                                          SubBrokerageOT_Container& to);
  // The deal message of the latest trade of each kind on the main frame's status line.
  void fnMessageBarDealReport_STOCK(KorvixOTRProtocol::tdUPDATE_FLAG notice);
  void fnMessageBarDealReport_FUTURE(KorvixOTRProtocol::tdUPDATE_FLAG notice);
  void fnMessageBarDealReport_OPTION(KorvixOTRProtocol::tdUPDATE_FLAG notice);
  void fnMessageBarDealReport_SUB_BROKERAGE(KorvixOTRProtocol::tdUPDATE_FLAG notice);

  std::vector<OD_Item> m_items;
  int m_nItemCount = 0;
  int m_nSavedCount = 0;
  CString m_currentDate;
  CString m_todayDate;
  VeskConfig::CLogCtrl m_log;
  CString m_path;
  // The logged-in identity the day file is written for, taken on the UI thread (the saver never
  // reads the data manager).
  CString m_identityBroker;
  CString m_identityAccount;
  mutable std::mutex m_lock;
  std::thread m_saver;
  std::mutex m_saverLock;
  std::condition_variable m_saverWake;
  bool m_stopSaver = false;
  static std::atomic<bool> s_saveEnabled;
};
