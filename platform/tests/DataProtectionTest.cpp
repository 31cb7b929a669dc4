#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "platform/DataProtection.h"
#include "platform/LastError.h"

namespace {

class DataProtection : public VeskTest::TempDirTest {};

TEST_F(DataProtection, RoundTripWithAFreshKeyFile) {
  const char raw[] = "pass word 密碼 \x01\x00 end";  // binary-safe: the NUL is part of it
  const std::string clear(raw, sizeof raw - 1);
  std::string blob;
  ASSERT_TRUE(Platform::ProtectData(clear, blob));
  EXPECT_EQ(blob.find("pass word"), std::string::npos);
  EXPECT_GT(blob.size(), clear.size());

  const std::string keyPath = Dir() + "/.config/korvix/protect.key";
  EXPECT_EQ(Platform::ProtectionKeyPath(), keyPath);
  struct stat st;
  ASSERT_EQ(stat(keyPath.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(st.st_size, 32);

  std::string back;
  ASSERT_TRUE(Platform::UnprotectData(blob, back));
  EXPECT_EQ(back, clear);

  std::string again;
  ASSERT_TRUE(Platform::ProtectData(clear, again));
  EXPECT_NE(again, blob);  // a new nonce every time

  std::string empty;
  ASSERT_TRUE(Platform::ProtectData(std::string(), empty));
  ASSERT_TRUE(Platform::UnprotectData(empty, back));
  EXPECT_EQ(back, "");
}

TEST_F(DataProtection, ChangedOrCutBlobsAreRefused) {
  std::string blob;
  ASSERT_TRUE(Platform::ProtectData(std::string("account secret"), blob));
  std::string out;
  for (size_t i = 0; i < blob.size(); ++i) {
    std::string changed = blob;
    changed[i] = static_cast<char>(changed[i] ^ 0x01);
    EXPECT_FALSE(Platform::UnprotectData(changed, out)) << "byte " << i;
    EXPECT_EQ(GetLastError(), ERROR_INVALID_DATA);
    EXPECT_TRUE(out.empty());
  }
  for (size_t length = 0; length < blob.size(); ++length)
    EXPECT_FALSE(Platform::UnprotectData(blob.substr(0, length), out)) << "length " << length;
  EXPECT_FALSE(Platform::UnprotectData(blob + "x", out));
  // Plain text that older files hold is not mistaken for a protected value.
  EXPECT_FALSE(Platform::UnprotectData(std::string("plain password"), out));
}

TEST_F(DataProtection, AnotherKeyCannotOpenTheBlob) {
  std::string blob;
  ASSERT_TRUE(Platform::ProtectData(std::string("secret"), blob));
  ASSERT_EQ(std::remove(Platform::ProtectionKeyPath().c_str()), 0);
  std::string out;
  EXPECT_FALSE(Platform::UnprotectData(blob, out));  // no key: nothing made, nothing opened
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  std::string other;
  ASSERT_TRUE(Platform::ProtectData(std::string("x"), other));  // makes a new key
  EXPECT_FALSE(Platform::UnprotectData(blob, out));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_DATA);
}

TEST_F(DataProtection, AKeyOthersCanReadIsRefused) {
  std::string blob;
  ASSERT_TRUE(Platform::ProtectData(std::string("secret"), blob));
  const std::string keyPath = Platform::ProtectionKeyPath();
  for (mode_t loose : {0644, 0640, 0604, 0660}) {
    ASSERT_EQ(chmod(keyPath.c_str(), loose), 0);
    std::string out;
    EXPECT_FALSE(Platform::UnprotectData(blob, out)) << std::oct << loose;
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(Platform::ProtectData(std::string("y"), out));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  }
  ASSERT_EQ(chmod(keyPath.c_str(), 0600), 0);
  std::string out;
  EXPECT_TRUE(Platform::UnprotectData(blob, out));
}

TEST_F(DataProtection, AKeyOfTheWrongSizeIsRefused) {
  VeskTest::WriteFile(Platform::ProtectionKeyPath(), "short");
  chmod(Platform::ProtectionKeyPath().c_str(), 0600);
  std::string out;
  EXPECT_FALSE(Platform::ProtectData(std::string("x"), out));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_DATA);
}

TEST_F(DataProtection, RacingFirstUsesEndWithOneKey) {
  std::vector<std::string> blobs(8);
  std::vector<std::thread> threads;
  for (auto& blob : blobs) threads.emplace_back([&blob] { Platform::ProtectData(std::string("same"), blob); });
  for (auto& t : threads) t.join();
  for (const auto& blob : blobs) {
    std::string out;
    ASSERT_FALSE(blob.empty());
    EXPECT_TRUE(Platform::UnprotectData(blob, out));
    EXPECT_EQ(out, "same");
  }
}

}  // namespace
