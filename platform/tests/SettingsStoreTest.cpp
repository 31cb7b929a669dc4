#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "platform/SettingsStore.h"

namespace {

using Platform::SettingsStore;

std::string Dword(uint32_t value) {
  const char bytes[4] = {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
                         static_cast<char>(value >> 24)};
  return std::string(bytes, 4);
}

class SettingsStores : public VeskTest::TempDirTest {};

TEST_F(SettingsStores, ValuesSurviveFromOneStoreObjectToAnother) {
  const std::string key = "HKEY_CURRENT_USER\\Software\\Vesk\\Korvix";
  const std::string awkward = "say \"hi\"\n100% [ok] 台灣\ttab";
  const std::string binary("\x00\x01\xff\x7f", 4);
  {
    SettingsStore writer;
    EXPECT_EQ(writer.Path(), Dir() + "/.config/korvix/settings.reg");
    bool created = false;
    ASSERT_EQ(writer.CreateKey(key, &created), 0);
    EXPECT_TRUE(created);
    ASSERT_EQ(writer.SetValue(key, "Text", REG_SZ, awkward.c_str(), awkward.size() + 1), 0);
    ASSERT_EQ(writer.SetValue(key, "Count", REG_DWORD, Dword(0x01020304).data(), 4), 0);
    ASSERT_EQ(writer.SetValue(key, "Blob", REG_BINARY, binary.data(), binary.size()), 0);
    ASSERT_EQ(writer.SetValue(key, "", REG_SZ, "default", 7), 0);  // terminator added
    ASSERT_EQ(writer.SetValue(key, "Odd", 7, "a\0b\0\0", 5), 0);
  }
  SettingsStore reader(Dir() + "/.config/korvix/settings.reg");
  DWORD type = 0;
  std::string data;
  ASSERT_EQ(reader.GetValue(key, "Text", &type, &data), 0);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(data, awkward + std::string(1, '\0'));
  ASSERT_EQ(reader.GetValue(key, "count", &type, &data), 0);
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(data, Dword(0x01020304));
  ASSERT_EQ(reader.GetValue(key, "BLOB", &type, &data), 0);
  EXPECT_EQ(type, REG_BINARY);
  EXPECT_EQ(data, binary);
  ASSERT_EQ(reader.GetValue(key, "", &type, &data), 0);
  EXPECT_EQ(data, std::string("default\0", 8));
  ASSERT_EQ(reader.GetValue(key, "Odd", &type, &data), 0);
  EXPECT_EQ(type, 7u);
  EXPECT_EQ(data, std::string("a\0b\0\0", 5));

  // Names are found whatever their case or separators; the stored spelling is kept.
  EXPECT_EQ(reader.KeyExists("hkey_current_user/SOFTWARE/vesk/KORVIX"), 0);
  std::vector<std::string> children;
  ASSERT_EQ(reader.ListSubKeys("HKEY_CURRENT_USER\\software", children), 0);
  EXPECT_EQ(children, std::vector<std::string>{"Vesk"});

  ASSERT_EQ(reader.DeleteValue(key, "TEXT"), 0);
  SettingsStore writer;
  EXPECT_EQ(writer.GetValue(key, "Text", &type, &data), static_cast<LONG>(ERROR_FILE_NOT_FOUND));

  struct stat st;
  ASSERT_EQ(stat(writer.Path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 077, 0u);
}

TEST_F(SettingsStores, KeysAreKeptApartByRootAndListedInOrder) {
  SettingsStore store;
  ASSERT_EQ(store.CreateKey("HKEY_CURRENT_USER\\Software\\b"), 0);
  ASSERT_EQ(store.CreateKey("HKEY_CURRENT_USER\\Software\\A"), 0);
  ASSERT_EQ(store.CreateKey("HKEY_CURRENT_USER\\Software\\c\\deeper"), 0);
  ASSERT_EQ(store.CreateKey("HKEY_LOCAL_MACHINE\\Software\\Z"), 0);
  std::vector<std::string> children;
  ASSERT_EQ(store.ListSubKeys("HKEY_CURRENT_USER\\Software", children), 0);
  EXPECT_EQ(children, (std::vector<std::string>{"A", "b", "c"}));
  ASSERT_EQ(store.ListSubKeys("HKEY_LOCAL_MACHINE\\Software", children), 0);
  EXPECT_EQ(children, std::vector<std::string>{"Z"});
  EXPECT_EQ(store.KeyExists("HKEY_CLASSES_ROOT\\Software"), static_cast<LONG>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(store.CreateKey("HKEY_NOWHERE\\x"), static_cast<LONG>(ERROR_INVALID_PARAMETER));

  EXPECT_EQ(store.DeleteKey("HKEY_CURRENT_USER\\Software\\c"), static_cast<LONG>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(store.DeleteKey("HKEY_CURRENT_USER\\Software\\c", true), 0);
  ASSERT_EQ(store.ListSubKeys("HKEY_CURRENT_USER\\Software", children), 0);
  EXPECT_EQ(children, (std::vector<std::string>{"A", "b"}));
}

TEST_F(SettingsStores, ConcurrentWritersLoseNothing) {
  const std::string key = "HKEY_CURRENT_USER\\Software\\Race";
  ASSERT_EQ(SettingsStore().CreateKey(key), 0);
  std::vector<std::thread> writers;
  for (int w = 0; w < 4; ++w) {
    writers.emplace_back([w, key] {
      SettingsStore own;  // each writer its own object and file descriptors
      for (int i = 0; i < 25; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "w%d_%d", w, i);
        own.SetValue(key, name, REG_DWORD, Dword(static_cast<uint32_t>(i)).data(), 4);
      }
    });
  }
  for (auto& t : writers) t.join();
  std::vector<SettingsStore::NamedValue> values;
  ASSERT_EQ(SettingsStore().ListValues(key, values), 0);
  EXPECT_EQ(values.size(), 100u);
}

TEST_F(SettingsStores, AFileThatCannotBeReadIsLeftAlone) {
  SettingsStore store;
  const std::string junk = "korvix-settings 1\n[HKEY_CURRENT_USER\\X]\nthis is not a value\n";
  VeskTest::WriteFile(store.Path(), junk);
  EXPECT_EQ(store.CreateKey("HKEY_CURRENT_USER\\Y"), static_cast<LONG>(ERROR_BADDB));
  EXPECT_EQ(store.KeyExists("HKEY_CURRENT_USER\\X"), static_cast<LONG>(ERROR_BADDB));
  EXPECT_EQ(VeskTest::ReadFile(store.Path()), junk);
}

TEST_F(SettingsStores, RegistryFunctionsFollowTheWindowsContract) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Vesk\\App", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                           nullptr, &key, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  const char text[] = "Korvix";
  ASSERT_EQ(RegSetValueEx(key, "Name", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text), ERROR_SUCCESS);
  const DWORD number = 77;
  ASSERT_EQ(RegSetValueEx(key, "Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4), ERROR_SUCCESS);
  ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);

  HKEY again = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "software\\vesk\\app", 0, nullptr, 0, KEY_READ, nullptr, &again,
                           &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  RegCloseKey(again);

  HKEY opened = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\Vesk\\App", 0, KEY_READ, &opened), ERROR_SUCCESS);
  DWORD type = 0, size = 0;
  ASSERT_EQ(RegQueryValueEx(opened, "name", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(size, sizeof text);
  char small[4];
  size = sizeof small;
  EXPECT_EQ(RegQueryValueEx(opened, "Name", nullptr, nullptr, reinterpret_cast<BYTE*>(small), &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, sizeof text);
  char buffer[32];
  size = sizeof buffer;
  ASSERT_EQ(RegQueryValueEx(opened, "Name", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size), ERROR_SUCCESS);
  EXPECT_EQ(size, sizeof text);
  EXPECT_STREQ(buffer, "Korvix");
  DWORD readNumber = 0;
  size = sizeof readNumber;
  ASSERT_EQ(RegQueryValueEx(opened, "Number", nullptr, &type, reinterpret_cast<BYTE*>(&readNumber), &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(readNumber, 77u);
  EXPECT_EQ(RegQueryValueEx(opened, "Missing", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);

  // Values enumerate in the order they were first set.
  char name[16];
  DWORD nameLength = sizeof name;
  size = sizeof buffer;
  ASSERT_EQ(RegEnumValue(opened, 0, name, &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size),
            ERROR_SUCCESS);
  EXPECT_STREQ(name, "Name");
  EXPECT_EQ(nameLength, 4u);
  nameLength = sizeof name;
  ASSERT_EQ(RegEnumValue(opened, 1, name, &nameLength, nullptr, &type, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_STREQ(name, "Number");
  nameLength = 3;
  EXPECT_EQ(RegEnumValue(opened, 1, name, &nameLength, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
  nameLength = sizeof name;
  EXPECT_EQ(RegEnumValue(opened, 2, name, &nameLength, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);

  HKEY software = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Vesk", 0, KEY_READ, &software), ERROR_SUCCESS);
  nameLength = sizeof name;
  ASSERT_EQ(RegEnumKeyEx(software, 0, name, &nameLength, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_STREQ(name, "App");
  nameLength = sizeof name;
  EXPECT_EQ(RegEnumKeyEx(software, 1, name, &nameLength, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);

  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\Vesk"), ERROR_ACCESS_DENIED);  // has a sub-key
  EXPECT_EQ(RegDeleteValue(opened, "Name"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValue(opened, "Name"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteKey(software, "App"), ERROR_SUCCESS);
  EXPECT_EQ(RegQueryValueEx(opened, "Number", nullptr, nullptr, nullptr, &size), ERROR_KEY_DELETED);
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Vesk\\App", 0, KEY_READ, &again), ERROR_FILE_NOT_FOUND);
  RegCloseKey(opened);
  RegCloseKey(software);
  EXPECT_EQ(RegCloseKey(software), ERROR_INVALID_HANDLE);
}

}  // namespace
