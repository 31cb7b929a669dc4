// The palette's default file, the user's colour file and the indicator colour files.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "BaseLibTestFolders.h"
#include "CVeskPalette.h"
#include "CVeskSetting.h"
#include "platform/Gdi.h"

namespace {

constexpr COLORREF kNoFileColour = 0xFFFFFFFFu;

class PaletteFiles : public BaseLibFolderTest {
 protected:
  // Entry numbers of the names used here (looked up, not assumed).
  static uint32_t EntryOf(const char* name) {
    uint32_t found = 342;
    for (uint32_t i = 0; i < 342; ++i)
      if (GetColorData(i)->m_strName == name) found = i;  // the later entry of a shared name
    return found;
  }
};

TEST_F(PaletteFiles, WithoutDefaultFileTheTableDefaultsApply) {
  CVeskPalette p;
  ASSERT_EQ(p.Initialize(), 1);
  EXPECT_EQ(p.Initialize(), 0);
  EXPECT_EQ(p.GetColor(2), 0xFFFFFFu);
  EXPECT_EQ(p.GetColor(3), RGB(0xFF, 0x33, 0x33));
  EXPECT_EQ(p.GetColor(178), GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(p.GetColor(241), 0x000000u);  // a companion with a default colour
  EXPECT_EQ(p.GetDefaultColor(259), kNoFileColour);  // one without: left as constructed
  EXPECT_EQ(p.GetColor(259), 0x000000u);
  EXPECT_EQ(p.GetStyleColor(0), GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(p.GetStyleColor(1), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(p.GetStyleColor(6), kNoFileColour);
  EXPECT_EQ(p.GetLayoutColor(2, 6), 0x333333u);  // GridLine
  EXPECT_EQ(p.GetTAColor(32), 0x00FF80u);          // TAK_Falls
  EXPECT_EQ(p.GetTADefaultColor(32), 0x00FF80u);
  EXPECT_EQ(p.Finalize(), 1);
  EXPECT_EQ(p.Finalize(), 0);
}

TEST_F(PaletteFiles, DefaultFileSetsDefaultsStylesAndOneLayoutItem) {
  VeskTest::WriteFile(EtcFile("ColorDefault.ini"),
                      "[Color]\n漲停價=#0000ff\n上漲價=\nNoSuchEntry=0x123456\n"
                      "[Style]\nMenuBk=0x010203\n"
                      "[Layout2]\nGridLine=0xFF0000\n"
                      "[Layout3]\n");
  CVeskPalette p;
  ASSERT_EQ(p.Initialize(), 1);
  EXPECT_EQ(p.GetDefaultColor(2), 0xFF0000u);
  EXPECT_EQ(p.GetColor(2), 0xFF0000u);
  EXPECT_EQ(p.GetColor(4), RGB(0xFF, 0x33, 0x33));  // empty value: table default
  EXPECT_EQ(p.GetStyleColor(1), 0x010203u);
  EXPECT_EQ(p.GetStyleColor(0), GetSysColor(COLOR_WINDOWTEXT));  // missing key keeps the system colour
  EXPECT_EQ(p.GetLayoutColor(2, 6), 0xFF0000u);
  EXPECT_EQ(p.GetLayoutColor(2, 5), 0x000000u);  // Text keeps its built-in colour
  EXPECT_EQ(p.GetLayoutColor(1, 6), 0x333333u);
  EXPECT_EQ(p.GetLayoutColor(3, 6), 0x333333u);
  ASSERT_EQ(p.SetLayoutGroupIndex(2), 1);
  EXPECT_EQ(p.GetLayoutColor(6), 0xFF0000u);
}

TEST_F(PaletteFiles, UserFileSetsNamedEntriesOnly) {
  CVeskPalette p;
  p.Initialize();
  const COLORREF before4 = p.GetColor(4);
  VeskTest::WriteFile(PathIn("Color.ini"), "[Color]\n漲停價=0x0000FF\n上漲價=\n跌停價=#00ff00\nUnknown=0x00FF00\n"
                                           "固定亮綠=0x0000FF\n");
  ASSERT_EQ(p.LoadFile(PathIn("Color.ini").c_str()), 1);
  EXPECT_EQ(p.GetColor(2), 0x0000FFu);
  EXPECT_EQ(p.GetColor(4), before4);
  EXPECT_EQ(p.GetColor(10), 0x00FF00u);
  EXPECT_EQ(p.GetColor(340), 0x0000FFu);
  EXPECT_EQ(p.GetColor(312), RGB(0x50, 0xFF, 0x50));  // the earlier entry of the shared name keeps its colour
  EXPECT_EQ(p.LoadFile(PathIn("Missing.ini").c_str()), 0);
  EXPECT_EQ(p.LoadFile(nullptr), 0);
}

TEST_F(PaletteFiles, SaveThenLoadRestoresEveryEntryButTheSharedNames) {
  CVeskPalette a;
  a.Initialize();
  for (uint32_t i = 0; i < 342; ++i) a.SetColor(i, (i * 2654435761u) & 0xFFFFFF);
  ASSERT_EQ(a.SaveFile(PathIn("Color.ini").c_str()), 1);
  CVeskSetting written;
  ASSERT_TRUE(written.LoadFile(PathIn("Color.ini").c_str()));
  // Entry 2 holds (2 * 2654435761) & 0xFFFFFF = 0x6EF362, written as upper-case hex.
  EXPECT_STREQ(written.QueryString("Color", "漲停價", ""), "0x6EF362");
  CVeskPalette b;
  b.Initialize();
  const COLORREF before312 = b.GetColor(312), before313 = b.GetColor(313);
  ASSERT_EQ(b.LoadFile(PathIn("Color.ini").c_str()), 1);
  for (uint32_t i = 0; i < 342; ++i) {
    if (i == 312 || i == 313) {
      EXPECT_EQ(b.GetColor(i), i == 312 ? before312 : before313) << i;
    } else {
      EXPECT_EQ(b.GetColor(i), a.GetColor(i)) << i;
    }
  }
}

TEST_F(PaletteFiles, OlderIndicatorFileIsTakenOverOnce) {
  VeskTest::WriteFile(PrivateFile("TaConfig/TaBkcolorConfig.ini"), "[K]\ncd=255\ncu=-1\n[VOL]\n");
  CVeskPalette p;
  p.Initialize();
  const std::string path = PrivateFile("TaConfig/TaBkcolorConfigNew.ini");
  ASSERT_EQ(p.LoadTAPersonalFile(path.c_str()), 1);
  EXPECT_EQ(p.GetTAColor(32), 0x0000FFu);  // TAK_Falls from [K] cd
  EXPECT_EQ(p.GetTAColor(34), p.GetTADefaultColor(34));  // -1 leaves the default
  CVeskSetting written;
  ASSERT_TRUE(written.LoadFile(path.c_str()));
  EXPECT_EQ(written.GetKeyListCount("TAColor"), 168u);
  EXPECT_STREQ(written.QueryString("TAColor", "TAK_Falls", ""), "0x0000FF");

  // From now on the new file is read; the older one no longer matters.
  VeskTest::WriteFile(path, "[TAColor]\nTAK_Falls=0x00FF00\nNoSuchLine=0x00FF00\nTAKD_K=\n");
  CVeskPalette q;
  q.Initialize();
  ASSERT_EQ(q.LoadTAPersonalFile(path.c_str()), 1);
  EXPECT_EQ(q.GetTAColor(32), 0x00FF00u);
  EXPECT_EQ(q.GetTAColor(94), q.GetTADefaultColor(94));
}

TEST_F(PaletteFiles, ShippedDefaultFileNamesOnlyKnownEntriesAndMatchesTheTable) {
  CVeskSetting shipped;
  const std::string path = VeskTest::SourceDir() + "/resources/etc/ColorDefault.ini";
  ASSERT_TRUE(shipped.LoadFile(path.c_str()));
  const uint32_t count = shipped.GetKeyListCount("Color");
  std::vector<const char*> keys(count);
  shipped.GetKeyList("Color", keys.data(), count);
  // Every name with a default colour, the desktop's two aside; a shared name once.
  std::set<std::string> withDefault;
  for (uint32_t i = 0; i < 342; ++i)
    if (i != 178 && i != 179 && GetColorData(i)->m_clrDefault != kNoFileColour)
      withDefault.insert(GetColorData(i)->m_strName.GetString());
  EXPECT_EQ(count, withDefault.size());
  for (const char* key : keys) {
    const uint32_t entry = EntryOf(key);
    ASSERT_LT(entry, 342u) << key;
    EXPECT_EQ(CVeskPalette::ConvertColor(shipped.QueryString("Color", key, "")), GetColorData(entry)->m_clrDefault)
        << key;
  }
  EXPECT_EQ(shipped.GetKeyListCount("Layout1"), 199u);
}

}  // namespace
