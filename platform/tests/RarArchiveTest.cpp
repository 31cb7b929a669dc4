#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/RarArchive.h"

namespace {

class RarArchiveTest : public VeskTest::TempDirTest {
 protected:
  // Archives come from the fixtures' RAR 4 store writer.
  std::string MakeRar(const std::string& name, const std::string& specJson) {
    const std::string spec = PathIn(name + ".json");
    VeskTest::WriteFile(spec, specJson);
    const std::string out = PathIn(name);
    EXPECT_EQ(VeskTest::RunTool({VeskTest::Python(), VeskTest::FixturePath("rar/rar4_store.py"), out, spec}), 0);
    return out;
  }
};

TEST_F(RarArchiveTest, ReadsStoredEntriesWithTheirKindsAndData) {
  const std::string rar = MakeRar("good.rar",
                                   R"([{"name":"pkg","kind":"dir"},{"name":"pkg/a.txt","data":"hello"},)"
                                   R"({"name":"pkg/sub/b.txt","data":"b"},{"name":"pkg/l","kind":"link","target":"../x"}])");
  Platform::RarArchiveReader reader;
  ASSERT_TRUE(reader.Open(rar)) << reader.Error();
  std::vector<Platform::RarEntry> entries;
  std::vector<std::string> data;
  Platform::RarEntry entry;
  int result;
  while ((result = reader.Next(entry)) == 1) {
    std::string bytes;
    ASSERT_TRUE(reader.ReadData([&](const void* p, size_t n) {
      bytes.append(static_cast<const char*>(p), n);
      return true;
    })) << reader.Error();
    entries.push_back(entry);
    data.push_back(bytes);
  }
  ASSERT_EQ(result, 0) << reader.Error();
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].path, "pkg");
  EXPECT_EQ(entries[0].kind, Platform::RarEntry::Folder);
  EXPECT_EQ(entries[1].path, "pkg/a.txt");
  EXPECT_EQ(entries[1].kind, Platform::RarEntry::File);
  EXPECT_EQ(data[1], "hello");
  EXPECT_EQ(entries[2].path, "pkg/sub/b.txt");
  EXPECT_EQ(entries[3].kind, Platform::RarEntry::SymbolicLink);
  EXPECT_EQ(entries[3].linkTarget, "../x");
}

TEST_F(RarArchiveTest, ACrcMismatchFailsTheEntryAndOtherFilesAreRefused) {
  const std::string rar =
      MakeRar("bad.rar", R"([{"name":"a.txt","data":"fine"},{"name":"b.txt","data":"tampered","bad_crc":true}])");
  Platform::RarArchiveReader reader;
  ASSERT_TRUE(reader.Open(rar));
  Platform::RarEntry entry;
  auto ignore = [](const void*, size_t) { return true; };
  ASSERT_EQ(reader.Next(entry), 1);
  EXPECT_TRUE(reader.ReadData(ignore));
  ASSERT_EQ(reader.Next(entry), 1);
  EXPECT_FALSE(reader.ReadData(ignore));
  EXPECT_FALSE(reader.Error().empty());

  VeskTest::WriteFile(PathIn("plain.rar"), "not an archive at all");
  EXPECT_FALSE(reader.Open(PathIn("plain.rar")));
  EXPECT_FALSE(reader.Open(PathIn("missing.rar")));
}

}  // namespace
