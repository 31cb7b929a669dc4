// The warning-report day store: the day file's header and items, loading the same identity's
// day back, deleting a foreign or outdated file, appending without a second header, retrying a
// failed write, storing only warning accounts' reports, and the deal messages of trades.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <thread>
#include <atomic>
#include <vector>

#include "CKorvixOTRAutoNotifyAM.h"
#include "CKorvixOTRBank.h"
#include "CKorvixOTRCOMM.h"
#include "CKorvixOTRDM.h"
#include "OTRTestLines.h"
#include "CSoundMgr.h"
#include "OTRTestSupport.h"
#include "platform/CodePage.h"
#include "platform/Sound.h"

using namespace KorvixOTRProtocol;
namespace fs = std::filesystem;

namespace {

// The record a stored item holds, read back through its container.
template <class Container, class Record>
Record StoredRecord(const CKorvixOTRBank::OD_Item& item, void (*readBack)(const Container&, Record&)) {
  Container container;
  std::memcpy(&container, item.Container, sizeof container);
  Record record;
  readBack(container, record);
  return record;
}

class OTRBank : public OTRTest::OTRFixture {
 protected:
  void SetUp() override {
    OTRFixture::SetUp();
    CKorvixOTRBank::CreateInstance();
    CKorvixOTRAutoNotifyAM::CreateInstance();
    CKorvixOTRCOMM::CreateInstance();
    bank = CKorvixOTRBank::Instance();
    comm = CKorvixOTRCOMM::Instance();
    am = CKorvixOTRAutoNotifyAM::Instance();
    path = std::string(bank->GetFilePath().view());
  }
  void TearDown() override {
    CKorvixOTRBank::DestroyInstance();
    CKorvixOTRAutoNotifyAM::DestroyInstance();
    CKorvixOTRCOMM::DestroyInstance();
    OTRFixture::TearDown();
  }
  void Decode(const std::string& payload) { comm->GetDM()->FSocketTalk(CString(payload)); }
  void Login(const std::string& account = "123456") {
    std::string block(82, ' ');
    block.replace(0, 2, "1T");
    block.replace(2, 4, "9A95");
    block.replace(9, account.size(), account);
    Decode("LO0\r\nLO" + block + "\r\nLWS019A95   654321WARNPW    ");
  }
  void PushStock(char recKind, const std::string& account = "654321", const std::string& orderNo = "A0001") {
    Decode("RS0\r\nRS" + OTRTest::StockLine("9A95   ", account, recKind, orderNo));
  }
  static std::string Header(const std::string& broker, const std::string& account, const std::string& date, int count) {
    char identity[32];
    std::snprintf(identity, sizeof identity, "%7s%6s", broker.c_str(), account.c_str());
    std::string h = std::string(identity) + date;
    h += static_cast<char>(count);
    h += std::string(3, '\0');
    return h;
  }
  static std::string Item(uint8_t kind, int seq) {
    CKorvixOTRBank::OD_Item item{};
    item.Kind = kind;
    item.Seq = seq;
    return std::string(reinterpret_cast<const char*>(&item), sizeof item);
  }

  CKorvixOTRBank* bank = nullptr;
  CKorvixOTRCOMM* comm = nullptr;
  CKorvixOTRAutoNotifyAM* am = nullptr;
  std::string path;
};

TEST_F(OTRBank, SavesTheHeaderOnceAndAppendsOnlyNewItems) {
  Login();
  EXPECT_EQ(bank->getItemCount(), 0);  // no file yet
  for (int i = 0; i < 3; ++i) PushStock('O', "654321", "A000" + std::to_string(i));
  PushStock('O', "999999");  // not a warning account: not stored
  ASSERT_EQ(bank->getItemCount(), 3);
  bank->save();
  std::string file = VeskTest::ReadFile(path);
  ASSERT_EQ(file.size(), 25u + 3 * 312);
  EXPECT_EQ(file.substr(0, 25), Header("9A95", "123456", "20240105", 3));
  CKorvixOTRBank::OD_Item item;
  ASSERT_EQ(bank->getItem(2, &item), 1);
  EXPECT_EQ(item.Seq, 2);
  EXPECT_EQ(item.Kind, 0);
  EXPECT_EQ(item.Hour, 9);
  const TStockOT back = StoredRecord(item, &CKorvixOTRBank::StockOT_Container_TO_TStockOT);
  EXPECT_EQ(back.OrderNo, "A0002");
  EXPECT_EQ(back.Account, "654321");
  EXPECT_EQ(back.Value56, 0);  // amount kept only for trades

  bank->save();  // nothing new: nothing written
  EXPECT_EQ(VeskTest::ReadFile(path).size(), file.size());
  PushStock('O');
  bank->save();
  file = VeskTest::ReadFile(path);
  ASSERT_EQ(file.size(), 25u + 4 * 312);
  // Still the one header, its count following the items now in the file.
  EXPECT_EQ(file.substr(0, 25), Header("9A95", "123456", "20240105", 4));
  EXPECT_EQ(file.find("9A95123456", 10), std::string::npos);
  EXPECT_EQ(file[25 + 3 * 312 + 4], 3);  // Seq of the fourth item
}

TEST_F(OTRBank, LoadsTheSameIdentitysDayAndIgnoresACutItem) {
  VeskTest::WriteFile(path, Header("9A95", "123456", "20240105", 9) + Item(0, 0) + Item(1, 1) + Item(3, 2) +
                                Item(2, 3) + std::string(100, 'x'));
  Login();
  EXPECT_EQ(bank->getItemCount(), 3);  // kind 1 skipped, the cut item ignored
  EXPECT_EQ(bank->GetSavedCount(), 3);
  PushStock('O');
  bank->save();
  const std::string file = VeskTest::ReadFile(path);
  EXPECT_EQ(file.find("9A95123456", 10), std::string::npos);
  // The cut item went at the load, so the new one stands on an item's place.
  EXPECT_EQ(file.size(), 25u + 4 * 312 + 312);
  // And the next start reads it back whole, not as a cut item and a shifted one.
  CKorvixOTRBank::OD_Item last;
  ASSERT_EQ(bank->getItem(3, &last), 1);
  bank->load();
  ASSERT_EQ(bank->getItemCount(), 4);
  CKorvixOTRBank::OD_Item again;
  ASSERT_EQ(bank->getItem(3, &again), 1);
  EXPECT_EQ(std::memcmp(&again, &last, sizeof last), 0);
}

// The header's count bounds the load: after it only items that go on the day's sequence (what a
// save appended just before it was cut off) are read; bytes that merely fill whole items are not,
// and they are cut off so the next save lands on an item's place.
TEST_F(OTRBank, TheHeadersCountBoundsTheLoadAndOnlyTheDaysSequenceGoesPastIt) {
  auto NegativeCount = [](std::string header) { return header.replace(21, 4, "\xff\xff\xff\xff"); };
  auto garbage = [](size_t items) {
    std::string bytes;
    uint32_t x = 12345;
    for (size_t i = 0; i < items * sizeof(CKorvixOTRBank::OD_Item); ++i) {
      x = x * 1103515245u + 12345u;
      bytes += static_cast<char>(x >> 24);
    }
    return bytes;
  };
  struct Case {
    const char* what;
    std::string file;
    int loaded;
  } cases[] = {
      {"items past the count that are garbage",
       Header("9A95", "123456", "20240105", 2) + Item(0, 0) + Item(2, 1) + garbage(500), 2},
      {"a save cut off before its count", Header("9A95", "123456", "20240105", 2) + Item(0, 0) + Item(2, 1) +
                                              Item(3, 2) + Item(0, 3) + garbage(3), 4},
      {"a count of no sense", NegativeCount(Header("9A95", "123456", "20240105", 0)) + Item(0, 0) + Item(0, 5) +
                                  Item(0, 2), 1},
      // More than the file holds: the count is damaged, and garbage does not become reports.
      {"a count the file cannot hold", Header("9A95", "123456", "20240105", 200) + Item(0, 0) + Item(2, 1) +
                                           garbage(150), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VeskTest::WriteFile(path, c.file);
    Login();
    EXPECT_EQ(bank->getItemCount(), c.loaded);
    EXPECT_EQ(VeskTest::ReadFile(path).size(), 25u + static_cast<size_t>(c.loaded) * 312);
    PushStock('O');
    bank->save();
    const std::string file = VeskTest::ReadFile(path);
    ASSERT_EQ(file.size(), 25u + static_cast<size_t>(c.loaded + 1) * 312);
    int32_t count = 0;
    std::memcpy(&count, file.data() + 21, 4);
    EXPECT_EQ(count, c.loaded + 1);
    bank->load();
    EXPECT_EQ(bank->getItemCount(), c.loaded + 1);
    bank->stopWrite();
  }
}

TEST_F(OTRBank, AForeignOrOutdatedFileIsDeleted) {
  struct Case {
    std::string header;
  } cases[] = {{Header("9A96", "123456", "20240105", 1)},
               {Header("9A95", "123457", "20240105", 1)},
               {Header("9A95", "123456", "20240104", 1)}};
  for (const Case& c : cases) {
    VeskTest::WriteFile(path, c.header + Item(0, 0));
    Login();
    EXPECT_EQ(bank->getItemCount(), 0);
    EXPECT_FALSE(fs::exists(path));
    comm->GetDM()->Logout();
  }
}

TEST_F(OTRBank, AFailedWriteIsRetriedAndNeverLeavesASecondHeader) {
  Login();
  PushStock('O');
  PushStock('O');
  bank->save();
  ASSERT_EQ(bank->GetSavedCount(), 2);
  PushStock('O');
  fs::remove(path);
  fs::create_directory(path);  // the file cannot be opened for appending
  bank->save();
  EXPECT_EQ(bank->GetSavedCount(), 2);
  fs::remove(path);
  bank->save();  // file gone: written whole again, by temporary and rename
  EXPECT_EQ(bank->GetSavedCount(), 3);
  const std::string file = VeskTest::ReadFile(path);
  ASSERT_EQ(file.size(), 25u + 3 * 312);
  EXPECT_EQ(file.substr(0, 13), "   9A95123456");
  EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(OTRBank, TradesOfWarningAccountsAnnounceADeal) {
  Login();
  ASSERT_TRUE(am->isAutoNotifyAccount('S', "654321"));
  main.calls.clear();
  // The alert is the order sound as a beep of 1000 Hz for 500 ms.
  VeskUtility::CSoundMgr& sounds = VeskUtility::CSoundMgr::Instance();
  const int oldFlag = sounds.GetSoundFlag(), oldMethod = sounds.GetSoundMethod();
  sounds.SetSoundFlag(7);
  sounds.SetSoundMethod(1);
  Platform::ClearPlayedSounds();
  PushStock('O');
  EXPECT_EQ(main.Count(WM_KORVIX_STATUS_TEXT), 0);
  PushStock('T', "999999");  // a trade of another account: neither stored nor announced
  EXPECT_EQ(main.Count(WM_KORVIX_STATUS_TEXT), 0);
  EXPECT_EQ(bank->getItemCount(), 1);
  PushStock('T');
  const bool beeped = Platform::PumpUntil([] { return !Platform::GetPlayedSounds().empty(); });
  sounds.SetSoundFlag(oldFlag);
  sounds.SetSoundMethod(oldMethod);
  ASSERT_TRUE(beeped);
  const std::vector<Platform::PlayedSound> played = Platform::GetPlayedSounds();
  ASSERT_EQ(played.size(), 1u);  // the trade's alone
  EXPECT_EQ(played[0].kind, Platform::PlayedSound::Beep);
  EXPECT_EQ(played[0].frequency, 1000u);
  EXPECT_EQ(played[0].duration, 500u);
  ASSERT_EQ(main.Count(WM_KORVIX_STATUS_TEXT), 1);
  EXPECT_EQ(main.calls.back().wParam, 1u);
  EXPECT_EQ(main.calls.back().text, "帳號:654321 A0001 2330 普買 2 單位 100.50元 C09301234567");
  EXPECT_EQ(bank->getItemCount(), 2);
  EXPECT_EQ(am->GetAccountRead('S', "654321"), 'T');
}

TEST_F(OTRBank, DailyClearAndLogout) {
  Login();
  PushStock('O');
  bank->save();
  ASSERT_TRUE(fs::exists(path));
  bank->SetSDate(20240108);
  bank->NotifyClearDataMsg();
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(bank->getItemCount(), 0);
  EXPECT_TRUE(CKorvixOTRBank::IsSaveEnabled());
  PushStock('O');
  bank->stopWrite();
  EXPECT_EQ(bank->getItemCount(), 0);
  EXPECT_EQ(VeskTest::ReadFile(path).substr(13, 8), "20240108");
}

TEST(OTRPriceTexts, FixedWidthPricesAndContractLetters) {
  struct Case {
    double price;
    const char* expected;
  } cases[] = {{0, "      "}, {12.5, " 12.50"}, {123.4, "123.40"}, {1234.56, "1234.6"}, {12345.67, "12345.7"}};
  for (const Case& c : cases) {
    char buffer[16] = {};
    CKorvixOTRBank::MakePriceString(c.price, buffer, false);
    EXPECT_STREQ(buffer, c.expected) << c.price;
  }
  // The plain form: six decimals cut to nine characters, a zero as 0.00.
  const Case plain[] = {{0, "  0.00"}, {0.000001, "  0.00"}, {12.5, "12.500000"}, {-1.5, "-1.500000"},
                        {1234.5678, "1234.5678"}};
  for (const Case& c : plain) {
    char buffer[16] = {};
    CKorvixOTRBank::MakePriceString(c.price, buffer, true);
    EXPECT_STREQ(buffer, c.expected) << c.price;
  }
  char out[32];
  EXPECT_EQ(CKorvixOTRBank::TaimexCode2StockId(out, "TX ", "202403"), 1);
  EXPECT_STREQ(out, "TXC");
  EXPECT_EQ(CKorvixOTRBank::TaimexCode2StockId(out, "FIT ", "202403"), 1);
  EXPECT_STREQ(out, "FITH");
  EXPECT_EQ(CKorvixOTRBank::TaimexCode2StockId(out, "TX ", "202413"), 0);
  CString text;
  CKorvixOTRBank::MakePriceStringEx(0xFFFFFFFFu, 12.345, text, 0);
  EXPECT_EQ(text, "12.35");
}

}  // namespace

namespace {

// The saver writes while the UI thread stores reports: every item lands once, after one header.
TEST_F(OTRBank, SavingWhileReportsArriveKeepsTheFileWhole) {
  Login();
  std::atomic<bool> stop{false};
  std::thread saver([&] {
    while (!stop.load()) bank->save();
  });
  for (int i = 0; i < 40; ++i) PushStock(i % 2 ? 'O' : 'T', "654321", "C" + std::to_string(i));
  stop.store(true);
  saver.join();
  bank->save();
  const std::string file = VeskTest::ReadFile(path);
  ASSERT_EQ(file.size(), 25u + 40 * 312);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(static_cast<int>(file[25 + i * 312 + 4]), i);
}

}  // namespace

namespace {

// Reports go into their fixed slots and come back through the public conversions: texts cut to
// their slot, Big5 names, 16-bit futures quantities.
TEST_F(OTRBank, StoredReportsReadBackThroughTheirContainers) {
  Login();
  am->AddAutoNotifyAccount('F', "777777", "pw", 0, "");
  std::string rk;
  OTRTest::Put(rk, 0, "09A95   654321");
  OTRTest::Put(rk, 14, "5O1ORDER123456789X");  // order number: 14 characters, then Flag31
  OTRTest::Put(rk, 32, "00700");
  OTRTest::Put(rk, 59, "    310.20");
  OTRTest::Put(rk, 72, "00001000");
  OTRTest::Put(rk, 111, std::string(107, 'n'));
  OTRTest::Put(rk, 294, Platform::Utf8ToBig5("港晶"));
  Decode("RK0\r\nRK" + rk);
  std::string rf = OTRTest::Pieces({{0, "F001000777777"}, {13, "3TF0001 TXF    202401"}, {42, "B 17500.000"}});
  OTRTest::Put(rf, 54, "70000");  // wider than 4: read as 7000
  OTRTest::Put(rf, 189, " ");
  Decode("RF0\r\nRF" + rf);
  ASSERT_EQ(bank->getItemCount(), 2);

  CKorvixOTRBank::OD_Item item;
  ASSERT_EQ(bank->getItem(0, &item), 1);
  EXPECT_EQ(item.Kind, 4);
  const TSubBrokerageOT back = StoredRecord(item, &CKorvixOTRBank::SubBrokerageOT_Container_TO_TSubBrokerageOT);
  EXPECT_EQ(back.Account, "654321");
  EXPECT_EQ(back.OrderNo, "ORDER123456789");
  EXPECT_EQ(back.Symbol, "00700               ");
  EXPECT_DOUBLE_EQ(back.Price, 310.2);
  EXPECT_EQ(back.Qty, 1000);
  EXPECT_EQ(back.Note.GetLength(), 81);  // cut to its slot
  EXPECT_EQ(back.StockName, "港晶");

  ASSERT_EQ(bank->getItem(1, &item), 1);
  EXPECT_EQ(item.Kind, 3);
  EXPECT_EQ(item.Seq, 1);
  const TFutureOT future = StoredRecord(item, &CKorvixOTRBank::FutureOT_Container_TO_TFutureOT);
  EXPECT_EQ(future.Account, "777777");
  EXPECT_EQ(future.OrderNo, "F0001");
  EXPECT_EQ(future.Symbol, "TXF    ");
  EXPECT_DOUBLE_EQ(future.Price, 17500.0);
  EXPECT_EQ(future.Qty, 7000);
  EXPECT_EQ(offsetof(SubBrokerageOT_Container, StockName), 253u);
  EXPECT_EQ(offsetof(FutureOT_Container, ComboName), 119u);
  EXPECT_EQ(offsetof(OptionOT_Container, OrderPrice), 136u);
  EXPECT_EQ(offsetof(StockOT_Container, IsInvalid), 120u);
}

}  // namespace

namespace {

TEST_F(OTRBank, DealMessagesOfFuturesOptionsAndForeignTrades) {
  Login();
  am->AddAutoNotifyAccount('F', "777777", "pw", 0, "");
  main.calls.clear();
  // A spread: the combination's name and side.
  const std::string rf = OTRTest::Pieces({{0, "F001000777777"}, {13, "3TF0001 TXF    202401"}, {42, "B     95.5"},
                                          {54, "   2"}, {88, "10301500"}, {122, "TXF01/02            S"},
                                          {143, "TXF    202402"}, {189, " "}});
  Decode("RF0\r\nRF" + rf);
  ASSERT_EQ(main.Count(WM_KORVIX_STATUS_TEXT), 1);
  EXPECT_EQ(main.calls.back().wParam, 2u);
  EXPECT_EQ(main.calls.back().text, "帳號:777777 F0001 TXF01/02             賣 2 口  95.50點 10301500");
  // An option trade: price in hundredths.
  const std::string ro = OTRTest::Pieces({{0, "F001000777777"}, {13, "3TO0001 TXO09000A4"}, {64, "B   12.35"},
                                          {114, "   1"}, {172, "10301501"}, {201, " "}});
  Decode("RO0\r\nRO" + ro);
  ASSERT_EQ(main.Count(WM_KORVIX_STATUS_TEXT), 2);
  EXPECT_EQ(main.calls.back().wParam, 1u);
  EXPECT_EQ(main.calls.back().text, "帳號:777777 O0001 TXO09000A4           買 1 口 12.35點 10301501");
  // A foreign trade outside Hong Kong is stored without a message.
  const std::string rk = OTRTest::Pieces({{0, "29A95   654321"}, {14, "5T1"}, {219, " "}});
  EXPECT_EQ(bank->getItemCount(), 2);
  Decode("RK0\r\nRK" + rk);
  EXPECT_EQ(bank->getItemCount(), 3);
  EXPECT_EQ(main.Count(WM_KORVIX_STATUS_TEXT), 2);
  // A Hong Kong trade: shares, the price in dollars, the time and the market word.
  const std::string hk = OTRTest::Pieces({{0, "09A95   654321"}, {14, "5T1K0000000000001"}, {32, "00700"},
                                          {59, "      12.5"}, {69, "S0 00000300"}, {230, "10301502"}, {333, " "}});
  Decode("RK0\r\nRK" + hk);
  ASSERT_EQ(main.Count(WM_KORVIX_STATUS_TEXT), 3);
  EXPECT_EQ(main.calls.back().wParam, 2u);
  EXPECT_EQ(main.calls.back().text, "帳號:654321 K0000000000001 00700 賣 300股  12.50元 10301502 (港)");
  // A stock trade at the market price shows no figure.
  std::string market = OTRTest::StockLine("9A95   ", "654321", 'T', "A0002", 'S', "          ");
  market[133] = '1';
  Decode("RS0\r\nRS" + market);
  ASSERT_EQ(main.Count(WM_KORVIX_STATUS_TEXT), 4);
  EXPECT_EQ(main.calls.back().wParam, 2u);
  EXPECT_EQ(main.calls.back().text, "帳號:654321 A0002 2330 普賣 2 單位 市價元 C09301234567");
}

}  // namespace
