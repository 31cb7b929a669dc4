#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CVeskAccountMgr.h"
#include "CVeskSerializableMap.h"
#include "TestSupport.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/File.h"
#include "platform/MessageBox.h"

namespace {

// A store made the way the framework makes serialisable objects; CObject's destructor is public.
std::unique_ptr<CObject> NewStore() { return std::unique_ptr<CObject>(CVeskAccountMgr::CreateObject()); }

CVeskAccountMgr& AsStore(const std::unique_ptr<CObject>& object) { return *static_cast<CVeskAccountMgr*>(object.get()); }

std::string Store(CObject& object) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    object.Serialize(ar);
    ar.Close();
  }
  return std::string(reinterpret_cast<const char*>(file.GetBufferPtrForRead()), static_cast<size_t>(file.GetLength()));
}

void Load(CObject& object, const std::string& bytes) {
  std::string copy = bytes;
  CMemFile file(reinterpret_cast<BYTE*>(copy.data()), static_cast<UINT>(copy.size()));
  CArchive ar(&file, CArchive::load);
  object.Serialize(ar);
}

// The key/value map's own archive form, made by the map itself.
std::string MapBytes(const char* key, const char* value) {
  CVeskSerializableMap map(0);
  if (key) map.AddString(key, value);
  return Store(map);
}

std::string Entry(const std::string& id, const std::string& passwordLine, const char* key, const char* value) {
  return "VACT" + id + "\n" + passwordLine + "\n" + MapBytes(key, value) + "VACS" + MapBytes(nullptr, nullptr);
}

class AccountStoreTest : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    VeskTest::TempDirTest::SetUp();
    Platform::ClearMessageBoxLog();
  }
};

TEST_F(AccountStoreTest, EmptyStoreWritesTagAndZeroCount) {
  auto store = NewStore();
  EXPECT_EQ(Store(*store), std::string("VAM \0\0", 6));
}

TEST_F(AccountStoreTest, ClearPasswordsAreReadAndWrittenBackProtected) {
  // Two entries with one identifier, the second one must not win; one account without password.
  const std::string archive = std::string("VAM \x03\x00", 6) + Entry("A1", "", "k", "v") +
                              Entry("TRADER", "plain-secret", "Branch", "9A95") + Entry("A1", "other", nullptr, nullptr);
  auto store = NewStore();
  Load(*store, archive);
  CVeskAccountMgr& mgr = AsStore(store);
  ASSERT_EQ(mgr.GetAccountCount(), 2u);
  const CVeskAccount* a1 = mgr.FindAccount("A1");
  ASSERT_NE(a1, nullptr);
  EXPECT_EQ(a1->GetPasswd(), nullptr);
  EXPECT_STREQ(a1->QueryString("k"), "v");
  const CVeskAccount* trader = mgr.FindAccount("TRADER");
  ASSERT_NE(trader, nullptr);
  EXPECT_STREQ(trader->GetPasswd(), "plain-secret");
  EXPECT_STREQ(trader->QueryString("Branch"), "9A95");
  EXPECT_EQ(mgr.FindAccount("trader"), nullptr);  // identifiers compare with case

  const std::string written = Store(*store);
  EXPECT_EQ(written.find("plain-secret"), std::string::npos);
  // An account without password: tag, "A1" LF, empty password line.
  EXPECT_NE(written.find(std::string("VACTA1\n\n", 8)), std::string::npos);

  auto again = NewStore();
  Load(*again, written);
  ASSERT_NE(AsStore(again).FindAccount("TRADER"), nullptr);
  EXPECT_STREQ(AsStore(again).FindAccount("TRADER")->GetPasswd(), "plain-secret");
  EXPECT_EQ(AsStore(again).FindAccount("A1")->GetPasswd(), nullptr);
}

TEST_F(AccountStoreTest, BadTagsShowTheirBoxAndStopTheRead) {
  const struct {
    std::string bytes;
    const char* box;
    unsigned accountsLeft;
  } cases[] = {
      {"XAM \x01", "毀損的帳號檔案 - 損壞的帳號檔案標籤", 0},
      {std::string("VAM \x02\x00", 6) + Entry("A1", "", nullptr, nullptr) + "VACX", "毀損的帳號檔案 - 損壞的帳號標籤", 1},
      {std::string("VAM \x01\x00", 6) + "VACTB2\n\n" + MapBytes(nullptr, nullptr) + "VAXS", "毀損的帳號檔案 - 損壞的帳號設定標籤",
       0},
  };
  for (const auto& c : cases) {
    Platform::ClearMessageBoxLog();
    auto store = NewStore();
    bool userException = false;
    try {
      Load(*store, c.bytes);
    } catch (CUserException* e) {
      e->Delete();
      userException = true;
    }
    EXPECT_TRUE(userException) << c.box;
    const auto boxes = Platform::MessageBoxLog();
    ASSERT_EQ(boxes.size(), 1u) << c.box;
    EXPECT_STREQ(boxes[0].text.GetString(), c.box);
    EXPECT_EQ(AsStore(store).GetAccountCount(), c.accountsLeft) << c.box;
  }
}

TEST_F(AccountStoreTest, LongIdentifierIsCutAndItsRestReadAsThePassword) {
  // 300 characters of identifier and no password line of its own: the identifier keeps 256, the
  // remaining 44 are read as the password line (not protected, so taken as written).
  const std::string archive =
      std::string("VAM \x01\x00", 6) + "VACT" + std::string(300, 'A') + "\n" + MapBytes("k", "v") + "VACS" + MapBytes(nullptr, nullptr);
  auto store = NewStore();
  Load(*store, archive);
  CVeskAccountMgr& mgr = AsStore(store);
  ASSERT_EQ(mgr.GetAccountCount(), 1u);
  const CVeskAccount* account = mgr.FindAccount(std::string(256, 'A').c_str());
  ASSERT_NE(account, nullptr);
  EXPECT_STREQ(account->GetPasswd(), std::string(44, 'A').c_str());
  EXPECT_STREQ(account->QueryString("k"), "v");

  // Reading again first drops what the store held.
  Load(*store, std::string("VAM \0\0", 6));
  EXPECT_EQ(mgr.GetAccountCount(), 0u);
}

TEST_F(AccountStoreTest, SetPasswdOfNullEmptiesIt) {
  CVeskAccount account;
  account.SetPasswd("secret");
  EXPECT_STREQ(account.GetPasswd(), "secret");
  account.SetPasswd(nullptr);
  EXPECT_EQ(account.GetPasswd(), nullptr);
}

}  // namespace
