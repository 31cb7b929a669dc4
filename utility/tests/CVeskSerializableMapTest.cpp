#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CVeskSerializableMap.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/File.h"
#include "platform/MessageBox.h"

namespace {

using namespace std::string_literals;

std::string Store(CVeskSerializableMap& map) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    map.Serialize(ar);
    ar.Close();
  }
  const auto size = static_cast<size_t>(file.GetLength());
  return std::string(reinterpret_cast<const char*>(file.GetBufferPtrForRead()), size);
}

void LoadInto(CVeskSerializableMap& map, std::string bytes) {
  CMemFile file(reinterpret_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  map.Serialize(ar);
  ar.Close();
}

std::string Utf16Bytes(const std::u16string& text) {
  std::string out;
  for (char16_t u : text) {
    out.push_back(static_cast<char>(u & 0xFF));
    out.push_back(static_cast<char>(u >> 8));
  }
  return out;
}

TEST(CVeskSerializableMap, AnsiArchiveBytes) {
  CVeskSerializableMap map;
  ASSERT_TRUE(map.AddString("b", "2"));
  ASSERT_TRUE(map.AddInteger("a", 1));
  ASSERT_TRUE(map.AddString("B", ""));  // upper case sorts first; an empty value is nothing
  EXPECT_EQ(Store(map), "VSM \x03\x00" "B\n\na\n1\nb\n2\n"s);

  CVeskSerializableMap back;
  ASSERT_TRUE(back.AddString("stale", "x"));
  LoadInto(back, Store(map));
  EXPECT_EQ(back.GetCount(), 3u);
  EXPECT_FALSE(back.IsExist("stale"));  // a load empties the map first
  EXPECT_STREQ(back.QueryString("a"), "1");
  EXPECT_STREQ(back.QueryString("B"), "");
}

TEST(CVeskSerializableMap, LargeCountUsesTheLongForm) {
  CVeskSerializableMap map;
  char key[16];
  for (int i = 0; i < 65535; ++i) {
    std::snprintf(key, sizeof key, "k%05d", i);
    map.AddString(key, "");
  }
  const std::string bytes = Store(map);
  EXPECT_EQ(bytes.substr(0, 10), "VSM \xFF\xFF\xFF\xFF\x00\x00"s);
  EXPECT_EQ(bytes.substr(10, 8), "k00000\n\n");
  CVeskSerializableMap back;
  LoadInto(back, bytes);
  EXPECT_EQ(back.GetCount(), 65535u);
}

TEST(CVeskSerializableMap, Utf16ArchiveBytes) {
  CVeskSerializableMap map(1);
  ASSERT_TRUE(map.AddString("名", "台積電"));
  ASSERT_TRUE(map.AddString("k", "v"));
  EXPECT_EQ(Store(map), "VSM \x02\x00"s + Utf16Bytes(u"k\nv\n名\n台積電\n"));
  CVeskSerializableMap back(1);
  LoadInto(back, Store(map));
  EXPECT_STREQ(back.QueryString("名"), "台積電");
  EXPECT_STREQ(back.QueryString("k"), "v");
}

TEST(CVeskSerializableMap, LoadingHandMadeArchives) {
  struct Case {
    std::string bytes;
    std::vector<std::pair<std::string, std::string>> entries;
  };
  const Case cases[] = {
      // the later of two equal keys wins
      {"VSM \x02\x00k\n1\nk\n2\n"s, {{"k", "2"}}},
      // an empty key is skipped
      {"VSM \x02\x00\nlost\na\n1\n"s, {{"a", "1"}}},
      // CR LF ends a line as well
      {"VSM \x01\x00k\r\nv\r\n"s, {{"k", "v"}}},
      // the archive ends early: what was read stays
      {"VSM \x05\x00" "a\n1\nb"s, {{"a", "1"}}},
      // a huge count with little data ends with the data
      {"VSM \xFF\xFF\xFE\xFF\xFF\xFF" "a\n1\n"s, {{"a", "1"}}},
      // no count at all
      {"VSM "s, {}},
      // a value holding a line feed puts the rest out of step
      {"VSM \x02\x00k\nv1\nv2\nb\n2\n"s, {{"k", "v1"}, {"v2", "b"}}},
  };
  for (const Case& c : cases) {
    CVeskSerializableMap map;
    map.AddString("old", "x");
    LoadInto(map, c.bytes);
    ASSERT_EQ(map.GetCount(), c.entries.size()) << c.bytes;
    for (const auto& [k, v] : c.entries) EXPECT_STREQ(map.QueryString(k.c_str()), v.c_str()) << c.bytes;
  }
}

// The empty key (a null key given to AddString) is stored as a lone line feed before its value,
// and skipped when the archive is read back.
TEST(CVeskSerializableMap, AnEmptyKeyIsWrittenButNotReadBack) {
  CVeskSerializableMap map;
  ASSERT_TRUE(map.AddString(nullptr, "v"));
  ASSERT_TRUE(map.AddString("a", "1"));
  const std::string bytes = Store(map);
  EXPECT_EQ(bytes, "VSM \x02\x00\nv\na\n1\n"s);
  CVeskSerializableMap back;
  LoadInto(back, bytes);
  EXPECT_EQ(back.GetCount(), 1u);
  EXPECT_FALSE(back.IsExist(""));
  EXPECT_STREQ(back.QueryString("a"), "1");
}

TEST(CVeskSerializableMap, ShortArchiveLeavesTheMapAlone) {
  CVeskSerializableMap map;
  map.AddString("keep", "1");
  LoadInto(map, "VSM");
  EXPECT_STREQ(map.QueryString("keep"), "1");
}

TEST(CVeskSerializableMap, WrongMagicIsReportedAndEndsTheLoad) {
  Platform::ClearMessageBoxLog();
  CVeskSerializableMap map;
  map.AddString("keep", "1");
  bool raised = false;
  try {
    LoadInto(map, "XSM \x01\x00k\nv\n"s);
  } catch (CUserException* e) {
    raised = true;
    e->Delete();
  }
  EXPECT_TRUE(raised);
  EXPECT_STREQ(map.QueryString("keep"), "1");
  const auto log = Platform::MessageBoxLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_STREQ(log[0].text, "毀損的檔案格式 - 損壞的可序列化Map標籤");
  EXPECT_TRUE(log[0].type & MB_ICONSTOP);
}

TEST(CVeskSerializableMap, LineBreaksAreCutOnStoring) {
  CVeskSerializableMap map;
  ASSERT_TRUE(map.AddString("k", "x\nevil\n1"));
  ASSERT_TRUE(map.AddString("z", "y\r\n"));
  EXPECT_EQ(Store(map), "VSM \x02\x00k\nx\nz\ny\n"s);
  CVeskSerializableMap back;
  LoadInto(back, Store(map));
  EXPECT_EQ(back.GetCount(), 2u);
  EXPECT_FALSE(back.IsExist("evil"));
}

TEST(CVeskSerializableMap, AccessorsAndNullKeys) {
  CVeskSerializableMap map;
  EXPECT_TRUE(map.IsEmpty());
  EXPECT_TRUE(map.AddString(nullptr, "empty key"));
  EXPECT_STREQ(map.QueryString(""), "empty key");
  EXPECT_EQ(map.QueryString(nullptr), nullptr);
  EXPECT_FALSE(map.IsExist(nullptr));
  EXPECT_FALSE(map.Delete(nullptr));
  EXPECT_TRUE(map.AddString("n", nullptr));
  EXPECT_STREQ(map.QueryString("n"), "");
  EXPECT_EQ(map.QueryInteger("n", 5), 0);  // present but empty: 0, not the default
  EXPECT_EQ(map.QueryInteger("missing", 5), 5);
  EXPECT_EQ(map.QueryString("missing"), nullptr);
  EXPECT_TRUE(map.AddDouble("d", 100.0));
  EXPECT_STREQ(map.QueryString("d"), "100.");
  EXPECT_TRUE(map.AddInteger64("big", 9000000000LL));
  EXPECT_EQ(map.QueryInteger64("big", 0), 9000000000LL);

  const BYTE data[] = {0xDE, 0xAD};
  EXPECT_FALSE(map.AddBinary(nullptr, data, 2));
  EXPECT_TRUE(map.AddBinary("bin", data, 2));
  EXPECT_STREQ(map.QueryString("bin"), "DEAD");
  uint32_t size = 0;
  EXPECT_EQ(map.QueryBinary("bin", nullptr, size), nullptr);
  EXPECT_EQ(size, 2u);
  BYTE out[2] = {};
  EXPECT_EQ(map.QueryBinary("bin", out, size), out);
  EXPECT_EQ(out[1], 0xAD);

  CVeskSerializableMap copy(map);
  EXPECT_TRUE(map.Delete("bin"));
  EXPECT_FALSE(map.Delete("bin"));
  EXPECT_TRUE(copy.IsExist("bin"));
  copy = map;
  EXPECT_FALSE(copy.IsExist("bin"));
  map.Clear();
  EXPECT_EQ(map.GetCount(), 0u);
}

TEST(CVeskSerializableMap, DynamicCreation) {
  CObject* object = CRuntimeClass::CreateObject("CVeskSerializableMap");
  ASSERT_NE(object, nullptr);
  auto* map = DYNAMIC_DOWNCAST(CVeskSerializableMap, object);
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->IsStoreUCS2LE(), 0);
  EXPECT_TRUE(map->IsEmpty());
  delete object;
}

}  // namespace
