// The format settings store: setter rules and the "Format.ini" file. Expected texts come from
// the file's key table and hand calculation.
#include "FormatSetting.h"

#include "FormatDefaults.h"
#include "FormatOptions.h"
#include "NumberDisplayFormat.h"
#include "TestSupport.h"

using namespace VeskUtility;

namespace {

class FormatSettingTest : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    FormatDefaultsTest::RestoreAll();
  }
  void TearDown() override {
    FormatDefaultsTest::RestoreAll();
    TempDirTest::TearDown();
  }
  bool Load(const std::string& name, const std::string& text) {
    VeskTest::WriteFile(PathIn(name), text);
    return LoadFormatSetting(PathIn(name).c_str());
  }
  static CString Price(LONG value, DWORD status) {
    CString out;
    PriceFormatA(out, value, status, 2, 0, 1);
    return out;
  }
};

TEST_F(FormatSettingTest, SetterRules) {
  EXPECT_FALSE(PriceFormat_SetPrefixSignWidth(0));
  EXPECT_FALSE(PriceFormat_SetPlusMinusSignWidth(4));
  EXPECT_EQ(PriceFormat_GetPrefixSignWidth(), 1);
  PriceFormat_SetZeroSign(' ');
  EXPECT_EQ(PriceFormat_GetZeroSign(), ' ');
  EXPECT_EQ(Price(0, 3), "");
  PriceFormat_SetZeroSign(7);
  EXPECT_EQ(Price(0, 3), "");
  PriceFormat_SetZeroSign('*');
  EXPECT_EQ(Price(0, 3), "*");
  PriceFormat_SetNonDealSign('?');
  EXPECT_EQ(Price(1230, 0), "?");
  PriceFormat_SetPrefixSign("ABCD", "ABC", nullptr, nullptr, nullptr);
  EXPECT_STREQ(PriceFormat_GetCeilingSign(), "+");  // four columns: refused
  EXPECT_STREQ(PriceFormat_GetRisesSign(), "AB");    // three: cut to two
  PriceFormat_SetPrefixSign(nullptr, "A\xE2\x96\xB2", nullptr, nullptr, nullptr);
  EXPECT_STREQ(PriceFormat_GetRisesSign(), "A");  // never half a character
  EXPECT_TRUE(IsVolumeOver(LONG{100}));
  EXPECT_FALSE(IsVolumeOver(LONG{99}));
  EXPECT_TRUE(IsVolumeOver(int64_t{100}));
  EXPECT_TRUE(IsAlarmTickVolumn(10));
  EXPECT_FALSE(IsAlarmTickVolumn(9));
  EXPECT_TRUE(IsAlarmVolumeOver(100));
  EXPECT_FALSE(IsAlarmVolumeOver(99));
  VolumeOverAlarm_SetThreshold(250);
  EXPECT_FALSE(IsAlarmVolumeOver(249));
  EXPECT_TRUE(IsVolumeOver(LONG{100}));  // the alarm's own threshold only
  VolumeOver_SetThreshold(-5);
  EXPECT_TRUE(IsVolumeOver(int64_t{-5}));
}

// Before any of its prefix options is set, the percentage with sign has no prefix at all, although
// its start signs are empty (an empty sign, once derived, keeps its separating space).
TEST_F(FormatSettingTest, PercentWithSignStartsWithoutAnyPrefix) {
  Detail::Publish(Detail::StartOptions());
  EXPECT_STREQ(PercentFormatWithSign_GetRisesSign(), "");
  EXPECT_STREQ(PercentFormatWithSign_GetFlatSign(), " ");
  EXPECT_STREQ(PercentFormatWithSign_GetFallSign(), "");
  CString out;
  PercentFormatWithSignA(out, 123, 2, 2, 0, 0);
  EXPECT_EQ(out, "1.23%");
  PercentFormatWithSign_EnablePrefixSign(1);  // unchanged: nothing is derived
  PercentFormatWithSignA(out, 123, 4, 2, 0, 0);
  EXPECT_EQ(out, "1.23%");
  PercentFormatWithSign_SetPrefixSign(nullptr, nullptr, nullptr);  // derives from the start signs
  PercentFormatWithSignA(out, 123, 2, 2, 0, 0);
  EXPECT_EQ(out, " 1.23%");
  PercentFormatWithSignA(out, 123, 3, 2, 0, 0);
  EXPECT_EQ(out, "1.23%");  // the flat sign is a space: blank, no prefix
  PercentFormatWithSign_LoadDefault();
  EXPECT_STREQ(PercentFormatWithSign_GetFlatSign(), "");
  PercentFormatWithSignA(out, 123, 3, 2, 0, 0);
  EXPECT_EQ(out, " 1.23%");
}

TEST_F(FormatSettingTest, PriceKeysAreCheckedOnLoad) {
  ASSERT_TRUE(Load("a.ini", "[Price]\nPrefixSignWidth=5\nCeilingSign=ABCD\nZeroSign=32\n"));
  EXPECT_EQ(PriceFormat_GetPrefixSignWidth(), 1);
  EXPECT_STREQ(PriceFormat_GetCeilingSign(), "+");
  EXPECT_EQ(PriceFormat_GetZeroSign(), ' ');
  ASSERT_TRUE(Load("b.ini", "[Price]\nPrefixSignWidth=2\nCeilingSign=ABC\nZeroSign=7\n"));
  EXPECT_EQ(PriceFormat_GetPrefixSignWidth(), 2);
  EXPECT_STREQ(PriceFormat_GetCeilingSign(), "AB");
  EXPECT_EQ(Price(0, 3), "");
}

TEST_F(FormatSettingTest, UserFileResetsThePriceLook) {
  ASSERT_TRUE(Load("FormatDefault.ini", "[Price]\nCeilingSign=UP\nEnablePlusMinusSign=0\n[Volume]\nZeroSign=42\n"));
  EXPECT_STREQ(PriceFormat_GetCeilingSign(), "UP");
  ASSERT_TRUE(Load("Format.ini", "[Number]\nZeroSign=35\n"));
  EXPECT_STREQ(PriceFormat_GetCeilingSign(), "+");
  EXPECT_EQ(PriceFormat_IsShowPlusMinusSign(), 1);
  EXPECT_EQ(VolumeFormat_GetZeroSign(), '*');  // other formats keep what the first file set
  EXPECT_EQ(NumberFormat_GetZeroSign(), '#');
  // A file holding only [NumberConvert] loads and changes nothing else.
  ASSERT_TRUE(Load("nc.ini", "[NumberConvert]\nKiloSign=107\n"));
  EXPECT_EQ(VolumeFormat_GetZeroSign(), '*');
  EXPECT_EQ(NumberConvert_GetSign(NC_KILO), 'K');
  EXPECT_FALSE(LoadFormatSetting(nullptr));
  EXPECT_FALSE(LoadFormatSetting(PathIn("missing.ini").c_str()));
}

TEST_F(FormatSettingTest, TradeValueSwitchWins) {
  ASSERT_TRUE(Load("f.ini", "[Volume]\nEnableCommaSign=0\n[TradeValue]\nEnableCommaSign=1\n"));
  EXPECT_EQ(VolumeFormat_IsShowCommaSign(), 1);
  CString out;
  VolumeFormatA(out, 1234, 0);
  EXPECT_EQ(out, "1,234");
  CommaFormatWithDotA(out, 123456, 2, 0, 0);
  EXPECT_EQ(out, "1,234.56");
}

TEST_F(FormatSettingTest, SavedDefaultsHoldTheDocumentedPriceSection) {
  ASSERT_TRUE(SaveFormatSetting(PathIn("Format.ini").c_str()));
  std::string text = VeskTest::ReadFile(PathIn("Format.ini"));
  size_t start = text.find("[Price]");
  ASSERT_NE(start, std::string::npos);
  size_t end = text.find('[', start + 1);
  std::string price = text.substr(start, end - start);
  for (const char* line : {"EnablePrefixSign=1", "PrefixSignWidth=1", "CeilingSign=+", "RisesSign=", "FlatSign=",
                           "FallSign=", "FloorSign=-", "ZeroSign=45", "EnablePlusMinusSign=1", "PlusMinusSignWidth=1",
                           "PlusSign=", "MinusSign=-", "NonDealSign=32"}) {
    EXPECT_NE(price.find(std::string("\n") + line + "\r\n"), std::string::npos) << line;
  }
  EXPECT_NE(text.find("\nHundredMegaSign=\xE5\x84\x84\r\n"), std::string::npos);
  EXPECT_NE(text.find("\nNoneSign=0\r\n"), std::string::npos);
  EXPECT_FALSE(SaveFormatSetting(nullptr));
}

TEST_F(FormatSettingTest, SaveThenLoadRestoresTheOptions) {
  PriceFormat_EnablePrefixSign(0);
  ASSERT_TRUE(PriceFormat_SetPlusMinusSignWidth(3));
  PriceFormat_SetPrefixSign("\xE2\x96\xB2", "r", "f", "\xE2\x96\xBC", "v");
  PriceFormat_SetNonDealSign('N');
  VolumeFormat_SetCommaSign('\'');
  CommaFormatWithDot_SetPlusMinusSign("+", "(");
  DiffPriceFormat_SetPrefixSign("U", "", "D");
  PercentFormatWithSign_EnablePercentSign(0);
  PercentFormat_SetPercentSign('p');
  CommaFormat_EnableCommaSign(0);
  TimeFormat_SetSplitSign('.');
  DateFormat_SetSplitSign('-');
  ChangeSignFormat_SetSign('u', 'e', 'd');
  VolumeOver_SetThreshold(500);
  VolumeOverAlarm_SetTickVolume(77);
  CommodityNameFormat_EnablePending(0);
  ASSERT_TRUE(SaveFormatSetting(PathIn("Format.ini").c_str()));
  std::string saved = VeskTest::ReadFile(PathIn("Format.ini"));

  FormatDefaultsTest::RestoreAll();
  ASSERT_TRUE(LoadFormatSetting(PathIn("Format.ini").c_str()));
  ASSERT_TRUE(SaveFormatSetting(PathIn("again.ini").c_str()));
  EXPECT_EQ(VeskTest::ReadFile(PathIn("again.ini")), saved);
  EXPECT_EQ(PriceFormat_IsShowPrefixSign(), 0);
  EXPECT_STREQ(PriceFormat_GetFallSign(), "\xE2\x96\xBC");
  EXPECT_EQ(TimeFormat_GetSplitSign(), '.');
  EXPECT_EQ(VolumeOver_GetThreshold(), 500);
  CString out;
  DiffPriceFormatA(out, 5, 3, 2, 0, 0);
  EXPECT_EQ(out, " 0.05");  // an empty flat sign keeps its separating space
}

}  // namespace
