#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CVeskSetting.h"
#include "TestSupport.h"
#include "platform/LastError.h"

namespace {

class CVeskSettingTest : public VeskTest::TempDirTest {
 protected:
  // Loads `bytes` as an ANSI settings file into `setting`.
  BOOL Load(CVeskSetting& setting, const std::string& bytes, const char* name = "s.ini") {
    const std::string path = PathIn(name);
    VeskTest::WriteFile(path, bytes);
    return setting.LoadFile(path.c_str());
  }
  std::string Saved(const CVeskSetting& setting) {
    const std::string path = PathIn("out.ini");
    EXPECT_TRUE(setting.SaveFile(path.c_str()));
    return VeskTest::ReadFile(path);
  }
  static std::vector<std::string> Keys(const CVeskSetting& s, const char* section) {
    const char* names[32] = {};
    const uint32_t n = s.GetKeyList(section, names, 32);
    return std::vector<std::string>(names, names + n);
  }
  static std::vector<std::string> Sections(const CVeskSetting& s) {
    const char* names[32] = {};
    const uint32_t n = s.GetSectionList(names, 32);
    return std::vector<std::string>(names, names + n);
  }
};

TEST_F(CVeskSettingTest, ReadingRules) {
  CVeskSetting s;
  ASSERT_TRUE(Load(s,
                   "x=0\r\n"                 // before any header: skipped
                   "[A]\r\n"
                   "x=1\r\n"
                   "x=2\r\n"                 // first occurrence wins
                   "k = v\r\n"               // nothing trimmed
                   "=lead\r\n"               // leading '=': skipped
                   "a=b=c\r\n"               // the first '=' splits
                   "noequals\r\n"
                   "#c=1\r\n"
                   "/d=1\r\n"
                   "  #e=1\r\n"              // indented: an ordinary line
                   "\r\n"
                   "[ B ]\n"                 // LF alone ends a line too
                   "mid=a\rb\n"              // a lone CR stays in the value
                   "[[C]]\r\n"
                   "  [D]\r\n"               // indented header: ordinary line without '='
                   "tail=end"));             // last line without a line end
  EXPECT_TRUE(s.IsLoaded());
  EXPECT_STREQ(s.QueryString("A", "x", "?"), "1");
  EXPECT_STREQ(s.QueryString("A", "k ", "?"), " v");
  EXPECT_FALSE(s.IsExist("A", "k"));
  EXPECT_STREQ(s.QueryString("A", "a", "?"), "b=c");
  EXPECT_FALSE(s.IsExist("A", ""));
  EXPECT_FALSE(s.IsExist("A", "#c"));
  EXPECT_FALSE(s.IsExist("A", "/d"));
  EXPECT_STREQ(s.QueryString("A", "  #e", "?"), "1");
  EXPECT_EQ(s.GetKeyListCount("A"), 4u);
  EXPECT_TRUE(s.IsExist(" B "));
  EXPECT_STREQ(s.QueryString(" B ", "mid", "?"), "a\rb");
  EXPECT_TRUE(s.IsExist("C"));
  EXPECT_FALSE(s.IsExist("D"));
  EXPECT_STREQ(s.QueryString("C", "tail", "?"), "end");
  EXPECT_EQ(Sections(s), (std::vector<std::string>{"A", " B ", "C"}));
}

TEST_F(CVeskSettingTest, LoadsMergeAndKeepHeldValues) {
  CVeskSetting s;
  ASSERT_TRUE(Load(s, "[A]\r\nx=1\r\n", "one.ini"));
  ASSERT_TRUE(Load(s, "[A]\r\nx=9\r\ny=2\r\n[B]\r\nz=3\r\n", "two.ini"));
  EXPECT_STREQ(s.QueryString("A", "x", "?"), "1");
  EXPECT_STREQ(s.QueryString("A", "y", "?"), "2");
  EXPECT_STREQ(s.QueryString("B", "z", "?"), "3");
}

TEST_F(CVeskSettingTest, ByteOrderMarkHidesTheFirstHeader) {
  CVeskSetting s;
  ASSERT_TRUE(Load(s, "\xEF\xBB\xBF[A]\r\nx=1\r\n"));
  EXPECT_FALSE(s.IsExist("A"));
  EXPECT_EQ(s.GetSectionListCount(), 0u);
}

TEST_F(CVeskSettingTest, MissingOrNullPathsFail) {
  CVeskSetting s;
  EXPECT_FALSE(s.LoadFile(nullptr));
  EXPECT_FALSE(s.LoadFile(PathIn("absent.ini").c_str()));
  EXPECT_FALSE(s.LoadFileByFileOrder(PathIn("absent.ini").c_str()));
  EXPECT_FALSE(s.LoadFile(Dir().c_str()));  // a folder is not a file
  EXPECT_FALSE(s.IsLoaded());
  EXPECT_FALSE(s.SaveFile(nullptr));
  EXPECT_FALSE(s.SaveFile(PathIn("no/such/folder/x.ini").c_str()));
  EXPECT_TRUE(Load(s, ""));  // an empty file loads
  EXPECT_TRUE(s.IsLoaded());
}

TEST_F(CVeskSettingTest, WindowsPathsResolveCaseInsensitively) {
  VeskTest::WriteFile(PathIn("Basic/Push.ini"), "[Server]\r\nHost=127.0.0.1\r\n");
  CVeskSetting s;
  ASSERT_TRUE(s.LoadFile((Dir() + "\\basic\\push.INI").c_str()));
  EXPECT_STREQ(s.QueryString("Server", "Host", ""), "127.0.0.1");
}

TEST_F(CVeskSettingTest, AddersNeedAnExistingSection) {
  CVeskSetting s;
  EXPECT_FALSE(s.AddString("A", "k", "v"));
  EXPECT_FALSE(s.IsExist("A"));
  EXPECT_TRUE(s.AddSection("A"));
  EXPECT_TRUE(s.AddSection("A"));
  EXPECT_TRUE(s.AddString("A", "k", "v"));
  EXPECT_TRUE(s.AddString("A", "k", nullptr));  // a null value is the empty string
  EXPECT_STREQ(s.QueryString("A", "k", "?"), "");
  EXPECT_TRUE(s.IsExist("A", "k"));
  EXPECT_FALSE(s.AddString(nullptr, "k", "v"));
  EXPECT_FALSE(s.AddString("A", nullptr, "v"));
  EXPECT_FALSE(s.AddSection(nullptr));

  EXPECT_EQ(s.QueryString(nullptr, "k", "def"), nullptr);
  EXPECT_EQ(s.QueryString("A", nullptr, "def"), nullptr);
  EXPECT_STREQ(s.QueryString("A", "missing", "def"), "def");
  EXPECT_STREQ(s.QueryString("Z", "k", "def"), "def");

  EXPECT_FALSE(s.Delete("A", "missing"));
  EXPECT_FALSE(s.Delete("Z", "k"));
  EXPECT_TRUE(s.Delete("A", "k"));
  EXPECT_FALSE(s.IsExist("A", "k"));
  EXPECT_TRUE(s.DeleteSection("never"));
  EXPECT_FALSE(s.DeleteSection(nullptr));
  EXPECT_TRUE(s.DeleteSection("A"));
  EXPECT_FALSE(s.IsExist("A"));
}

TEST_F(CVeskSettingTest, TypedValuesAsText) {
  CVeskSetting s;
  ASSERT_TRUE(s.AddSection("T"));
  struct DoubleCase {
    double value;
    const char* text;
  };
  // The stored files' form: 12 significant digits, a kept point, a three-digit exponent.
  const DoubleCase doubles[] = {
      {3.0, "3."},           {100.0, "100."},       {0.5, "0.5"},        {-0.25, "-0.25"},
      {0.0000123, "1.23e-005"}, {1e20, "1e+020"},  {0.0, "0."},         {123456789012.0, "123456789012."},
      {1234567890123.0, "1.23456789012e+012"},     {1.0 / 3.0, "0.333333333333"},
  };
  for (const auto& c : doubles) {
    ASSERT_TRUE(s.AddDouble("T", "d", c.value));
    EXPECT_STREQ(s.QueryString("T", "d", ""), c.text) << c.value;
  }
  ASSERT_TRUE(s.AddInteger("T", "i", -5));
  EXPECT_STREQ(s.QueryString("T", "i", ""), "-5");
  ASSERT_TRUE(s.AddInteger64("T", "i64", INT64_MIN));
  EXPECT_STREQ(s.QueryString("T", "i64", ""), "-9223372036854775808");
  EXPECT_EQ(s.QueryInteger64("T", "i64", 0), INT64_MIN);

  struct ReadCase {
    const char* text;
    int32_t asInt;
    int64_t asInt64;
    double asDouble;
  };
  const ReadCase reads[] = {
      {"12abc", 12, 12, 12.0},     {"abc", 0, 0, 0.0},          {"", 0, 0, 0.0},
      {"-7", -7, -7, -7.0},        {" 42", 0, 42, 42.0},        {"+3", 0, 3, 3.0},
      {"2.5e3x", 2, 2, 2500.0},    {"99999999999", INT32_MAX, 99999999999LL, 99999999999.0},
  };
  for (const auto& r : reads) {
    ASSERT_TRUE(s.AddString("T", "r", r.text));
    EXPECT_EQ(s.QueryInteger("T", "r", 77), r.asInt) << r.text;
    EXPECT_EQ(s.QueryInteger64("T", "r", 77), r.asInt64) << r.text;
    EXPECT_DOUBLE_EQ(s.QueryDouble("T", "r", 77.0), r.asDouble) << r.text;
  }
  EXPECT_EQ(s.QueryInteger("T", "none", 77), 77);
  EXPECT_EQ(s.QueryInteger64("X", "none", 77), 77);
  EXPECT_DOUBLE_EQ(s.QueryDouble("T", "none", 7.5), 7.5);
}

TEST_F(CVeskSettingTest, BinaryValuesAndTheSizeProtocol) {
  CVeskSetting s;
  ASSERT_TRUE(s.AddSection("B"));
  const BYTE data[] = {0x0A, 0xFF, 0x00, 0x7C};
  ASSERT_TRUE(s.AddBinary("B", "bin", data, 4));
  EXPECT_STREQ(s.QueryString("B", "bin", ""), "0AFF007C");

  uint32_t size = 123;
  EXPECT_EQ(s.QueryBinary("B", "bin", nullptr, size), nullptr);  // asks for the count
  EXPECT_EQ(size, 4u);
  BYTE small[3] = {};
  size = 3;
  EXPECT_EQ(s.QueryBinary("B", "bin", small, size), nullptr);
  EXPECT_EQ(size, 4u);
  BYTE out[8] = {};
  size = 8;
  EXPECT_EQ(s.QueryBinary("B", "bin", out, size), out);
  EXPECT_EQ(size, 8u);  // left as given
  EXPECT_EQ(std::vector<BYTE>(out, out + 4), std::vector<BYTE>(data, data + 4));

  ASSERT_TRUE(s.AddString("B", "odd", "ABC"));
  size = 8;
  EXPECT_EQ(s.QueryBinary("B", "odd", out, size), nullptr);
  EXPECT_EQ(size, 0u);
  ASSERT_TRUE(s.AddString("B", "four", "abcd"));
  size = 0;
  EXPECT_EQ(s.QueryBinary("B", "four", nullptr, size), nullptr);
  EXPECT_EQ(size, 2u);
  size = 2;
  ASSERT_EQ(s.QueryBinary("B", "four", out, size), out);  // lower case is accepted
  EXPECT_EQ(out[0], 0xAB);
  EXPECT_EQ(out[1], 0xCD);
  ASSERT_TRUE(s.AddString("B", "bad", "0G"));
  size = 4;
  EXPECT_EQ(s.QueryBinary("B", "bad", out, size), nullptr);
  EXPECT_EQ(size, 0u);
  size = 4;
  EXPECT_EQ(s.QueryBinary("B", "missing", out, size), nullptr);
  EXPECT_EQ(size, 0u);

  ASSERT_TRUE(s.AddBinary("B", "empty", data, 0));
  EXPECT_STREQ(s.QueryString("B", "empty", "?"), "");
  EXPECT_FALSE(s.AddBinary("B", "null", nullptr, 2));
  EXPECT_FALSE(s.AddBinary("Nope", "k", data, 2));
}

TEST_F(CVeskSettingTest, SectionsAndKeysKeepFileAndInsertionOrder) {
  CVeskSetting s;
  ASSERT_TRUE(Load(s, "[Z]\r\nb=1\r\na=2\r\nc=3\r\n[A]\r\n[M]\r\nq=1\r\n"));
  EXPECT_EQ(Sections(s), (std::vector<std::string>{"Z", "A", "M"}));
  EXPECT_EQ(Keys(s, "Z"), (std::vector<std::string>{"b", "a", "c"}));
  ASSERT_TRUE(s.AddString("Z", "0", "new"));
  ASSERT_TRUE(s.Delete("Z", "a"));
  ASSERT_TRUE(s.AddString("Z", "a", "again"));
  ASSERT_TRUE(s.AddString("Z", "b", "changed"));  // a changed value keeps its place
  EXPECT_EQ(Keys(s, "Z"), (std::vector<std::string>{"b", "c", "0", "a"}));
  ASSERT_TRUE(s.AddSection("B"));

  const char* two[2] = {};
  EXPECT_EQ(s.GetKeyList("Z", two, 2), 2u);
  EXPECT_STREQ(two[1], "c");
  EXPECT_EQ(s.GetKeyList("Z", nullptr, 2), 0u);
  EXPECT_EQ(s.GetKeyList("Nope", two, 2), 0u);
  EXPECT_EQ(s.GetKeyListCount(nullptr), 0u);
  EXPECT_EQ(s.GetSectionList(nullptr, 9), 0u);
  EXPECT_EQ(s.GetSectionListCount(), 4u);

  EXPECT_EQ(Saved(s),
            "[Z]\r\nb=changed\r\nc=3\r\n0=new\r\na=again\r\n"
            "[A]\r\n"
            "[M]\r\nq=1\r\n"
            "[B]\r\n");
}

TEST_F(CVeskSettingTest, FileOrderLoadListsKeysAsRead) {
  CVeskSetting s;
  ASSERT_TRUE(s.AddSection("Old"));
  const std::string path = PathIn("order.ini");
  VeskTest::WriteFile(path, "[ S ]\r\nc=1\r\na=2\r\nb=3\r\nc=4\r\n[]\r\nhidden=1\r\n");
  ASSERT_TRUE(s.LoadFileByFileOrder(path.c_str()));
  EXPECT_FALSE(s.IsExist("Old"));  // discarded first
  ASSERT_TRUE(s.IsExist(" S "));   // brackets trimmed, white space kept
  EXPECT_STREQ(s.QueryString(" S ", "c", ""), "1");
  EXPECT_EQ(s.GetKeyListCount(" S "), 3u);

  const char* slots[5] = {};
  EXPECT_EQ(s.GetKeyListByFileOrder(" S ", slots, 2), 2u);
  EXPECT_STREQ(slots[0], "c");
  EXPECT_STREQ(slots[1], "a");
  EXPECT_EQ(slots[2], nullptr);
  EXPECT_EQ(s.GetKeyListByFileOrder(" S ", slots, 5), 3u);  // the count bounds the result
  EXPECT_STREQ(slots[3], "c");                               // the repeat is listed
  // Keys under "[]" are not listed: the slots stay as they were, the count is still the result.
  slots[0] = "untouched";
  EXPECT_EQ(s.GetKeyListByFileOrder("", slots, 5), 1u);
  EXPECT_STREQ(slots[0], "untouched");
  EXPECT_TRUE(s.IsExist("", "hidden"));
  EXPECT_EQ(s.GetKeyListByFileOrder("Nope", slots, 5), 0u);
}

TEST_F(CVeskSettingTest, FilesBeyondTheSizeBoundAreRefusedWhole) {
  EXPECT_EQ(CVeskSetting::GetMaxFileBytes(), 64ull * 1024 * 1024);
  struct RestoreBound {
    ~RestoreBound() { CVeskSetting::SetMaxFileBytes(CVeskSetting::kDefaultMaxFileBytes); }
  } restore;
  CVeskSetting::SetMaxFileBytes(1024);
  std::string text = "[Big]\r\n";
  while (text.size() < 1024) text += "k" + std::to_string(text.size()) + "=v\r\n";
  text.resize(1024);
  const std::string atBound = text.substr(0, text.rfind("\r\n") + 2), beyond = text + "x=1\r\n";
  for (int byFileOrder = 0; byFileOrder < 2; ++byFileOrder) {
    CVeskSetting s;
    ASSERT_TRUE(s.AddSection("Held"));
    VeskTest::WriteFile(PathIn("big.ini"), beyond);
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(byFileOrder ? s.LoadFileByFileOrder(PathIn("big.ini").c_str()) : s.LoadFile(PathIn("big.ini").c_str()));
    EXPECT_EQ(GetLastError(), ERROR_FILE_TOO_LARGE);
    EXPECT_EQ(Sections(s), std::vector<std::string>{"Held"});  // nothing held changes
    EXPECT_EQ(s.IsLoaded(), 0);
    VeskTest::WriteFile(PathIn("big.ini"), atBound);
    EXPECT_TRUE(byFileOrder ? s.LoadFileByFileOrder(PathIn("big.ini").c_str()) : s.LoadFile(PathIn("big.ini").c_str()));
    EXPECT_TRUE(s.IsExist("Big"));
  }
  CVeskSetting wide(1);
  VeskTest::WriteFile(PathIn("wide.ini"), std::string(2048, 'a'));
  EXPECT_FALSE(wide.LoadFile(PathIn("wide.ini").c_str()));
}

TEST_F(CVeskSettingTest, FileOrderOfManySectionsCostsNoContainerPerSection) {
  // 200,000 one-key sections: about 4 MB of file. Where memory is not measured (a sanitizer's
  // tree) a tenth of them loads the same way in a tenth of the time.
  const int sections = VeskTest::MeasuresMemory() ? 200000 : 20000;
  std::string text;
  for (int i = 0; i < sections; ++i) text += "[S" + std::to_string(i) + "]\r\nk=1\r\n";
  VeskTest::WriteFile(PathIn("many.ini"), text);
  CVeskSetting s;
  BOOL loaded = FALSE;
  const long grewKiB = VeskTest::PeakMemoryGrowthKiB([&] { loaded = s.LoadFileByFileOrder(PathIn("many.ini").c_str()); });
  ASSERT_TRUE(loaded);
  const char* key = nullptr;
  EXPECT_EQ(s.GetKeyListByFileOrder(("S" + std::to_string(sections - 1)).c_str(), &key, 1), 1u);
  EXPECT_STREQ(key, "k");
  EXPECT_EQ(s.GetSectionListCount(), static_cast<uint32_t>(sections));
  // With a list and a hash table per section this took about 240 MB (80 times the file).
  if (grewKiB >= 0) { EXPECT_LT(grewKiB, 120 * 1024) << "KiB for a file of " << text.size() / 1024 << " KiB"; }
}

TEST_F(CVeskSettingTest, CopySwapAndAssignment) {
  auto* source = new CVeskSetting(1);
  ASSERT_TRUE(source->AddSection("A"));
  ASSERT_TRUE(source->AddString("A", "k", "v"));
  CVeskSetting copy(*source);
  delete source;
  EXPECT_EQ(copy.IsStoreUCS2LE(), 1);
  EXPECT_STREQ(copy.QueryString("A", "k", ""), "v");

  CVeskSetting other;
  ASSERT_TRUE(Load(other, "[B]\r\nx=1\r\n"));
  other.Swap(copy);
  EXPECT_EQ(other.IsStoreUCS2LE(), 1);
  EXPECT_FALSE(other.IsLoaded());
  EXPECT_STREQ(other.QueryString("A", "k", ""), "v");
  EXPECT_TRUE(copy.IsLoaded());
  EXPECT_STREQ(copy.QueryString("B", "x", ""), "1");

  CVeskSetting assigned;
  assigned = copy;
  ASSERT_TRUE(copy.AddString("B", "x", "changed"));
  EXPECT_STREQ(assigned.QueryString("B", "x", ""), "1");
  EXPECT_TRUE(assigned.IsLoaded());
}

TEST_F(CVeskSettingTest, AnsiRoundTripIsUtf8) {
  CVeskSetting s;
  ASSERT_TRUE(s.AddSection("名稱"));
  ASSERT_TRUE(s.AddString("名稱", "股票", "台積電"));
  ASSERT_TRUE(s.AddInteger("名稱", "n", 2330));
  const std::string bytes = Saved(s);
  EXPECT_EQ(bytes, "[名稱]\r\n股票=台積電\r\nn=2330\r\n");
  CVeskSetting back;
  ASSERT_TRUE(Load(back, bytes));
  EXPECT_STREQ(back.QueryString("名稱", "股票", ""), "台積電");
  EXPECT_EQ(back.QueryInteger("名稱", "n", 0), 2330);
}

TEST_F(CVeskSettingTest, Ucs2RoundTrip) {
  CVeskSetting s(1);
  ASSERT_TRUE(s.AddSection(" 中 "));
  ASSERT_TRUE(s.AddString(" 中 ", "k", "文"));
  ASSERT_TRUE(s.AddSection("E"));
  const std::u16string expected = u"[ 中 ]\nk=文\n[E]\n";
  std::string expectedBytes;
  for (char16_t u : expected) {
    expectedBytes.push_back(static_cast<char>(u & 0xFF));
    expectedBytes.push_back(static_cast<char>(u >> 8));
  }
  EXPECT_EQ(Saved(s), expectedBytes);

  CVeskSetting back(1);
  ASSERT_TRUE(back.LoadFile(PathIn("out.ini").c_str()));
  EXPECT_STREQ(back.QueryString(" 中 ", "k", ""), "文");  // header white space kept
  EXPECT_TRUE(back.IsExist("E"));

  // "/" does not start a comment in this form; a byte-order mark is skipped.
  std::string withMark = "\xFF\xFE";
  for (char16_t u : std::u16string(u"[A]\r\n/x=1\n#y=2\n")) {
    withMark.push_back(static_cast<char>(u & 0xFF));
    withMark.push_back(static_cast<char>(u >> 8));
  }
  CVeskSetting marked(1);
  ASSERT_TRUE(Load(marked, withMark, "marked.ini"));
  EXPECT_STREQ(marked.QueryString("A", "/x", ""), "1");
  EXPECT_FALSE(marked.IsExist("A", "#y"));
}

TEST_F(CVeskSettingTest, OldBig5FilesAreConverted) {
  CVeskSetting s;
  // "中文" and "台積電" in Big5 (python3: '中文'.encode('big5')).
  ASSERT_TRUE(Load(s, "[A]\r\nname=\xA4\xA4\xA4\xE5\r\n[\xA5\x78\xBF\x6E\xB9\x71]\r\nk=1\r\n"));
  EXPECT_STREQ(s.QueryString("A", "name", ""), "中文");
  EXPECT_TRUE(s.IsExist("台積電"));
  EXPECT_EQ(Saved(s), "[A]\r\nname=中文\r\n[台積電]\r\nk=1\r\n");  // written back as UTF-8
}

TEST_F(CVeskSettingTest, LineBreaksCannotAddKeysOrSections) {
  CVeskSetting s;
  ASSERT_TRUE(s.AddSection("A"));
  // A value from outside is kept whole in memory, but the file holds only its first line.
  ASSERT_TRUE(s.AddString("A", "name", "v\r\n[Evil]\r\nadmin=1"));
  ASSERT_TRUE(s.AddString("A", "lf", "x\ny=2"));
  EXPECT_STREQ(s.QueryString("A", "name", ""), "v\r\n[Evil]\r\nadmin=1");
  // Keys and sections cannot be written as one line (or would read back as a header): refused.
  EXPECT_FALSE(s.AddString("A", "k\r\n[B]", "1"));
  EXPECT_FALSE(s.AddString("A", "k\nx", "1"));
  EXPECT_FALSE(s.AddString("A", "[B]", "1"));
  EXPECT_FALSE(s.AddSection("C]\r\n[D"));
  EXPECT_FALSE(s.IsExist("C]\r\n[D"));

  EXPECT_EQ(Saved(s), "[A]\r\nname=v\r\nlf=x\r\n");
  CVeskSetting back;
  ASSERT_TRUE(back.LoadFile(PathIn("out.ini").c_str()));
  EXPECT_EQ(back.GetSectionListCount(), 1u);
  EXPECT_EQ(back.GetKeyListCount("A"), 2u);
  EXPECT_STREQ(back.QueryString("A", "name", ""), "v");

  CVeskSetting wide(1);
  ASSERT_TRUE(wide.AddSection("A"));
  ASSERT_TRUE(wide.AddString("A", "name", "v\n[Evil]\nadmin=1"));
  ASSERT_TRUE(wide.SaveFile(PathIn("wide.ini").c_str()));
  CVeskSetting wideBack(1);
  ASSERT_TRUE(wideBack.LoadFile(PathIn("wide.ini").c_str()));
  EXPECT_FALSE(wideBack.IsExist("Evil"));
  EXPECT_STREQ(wideBack.QueryString("A", "name", ""), "v");
}

TEST_F(CVeskSettingTest, KeyWithEqualsReadsBackCut) {
  CVeskSetting s;
  ASSERT_TRUE(s.AddSection("A"));
  ASSERT_TRUE(s.AddString("A", "a=b", "c"));
  EXPECT_EQ(Saved(s), "[A]\r\na=b=c\r\n");
  CVeskSetting back;
  ASSERT_TRUE(back.LoadFile(PathIn("out.ini").c_str()));
  EXPECT_STREQ(back.QueryString("A", "a", ""), "b=c");
}

TEST_F(CVeskSettingTest, SavingReplacesTheWholeFile) {
  const std::string path = PathIn("replace.ini");
  VeskTest::WriteFile(path, std::string(5000, 'x'));
  CVeskSetting s;
  ASSERT_TRUE(s.AddSection("A"));
  ASSERT_TRUE(s.SaveFile(path.c_str()));
  EXPECT_EQ(VeskTest::ReadFile(path), "[A]\r\n");
}

}  // namespace
