#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <set>

#include "CGlobalSetting.h"
#include "FavouritesListsSupport.h"
#include "platform/Clock.h"
#include "platform/CommonDialogs.h"

namespace {

class FavouritesListsTest : public FavouritesListsFixture {
 protected:
  // Adds `count` OTC commodities <prefix><first>, <prefix><first + 1>, ... and returns their
  // symbols joined by commas.
  std::string AddNumbered(const char* prefix, int first, int count) {
    std::string symbols;
    for (int i = 0; i < count; ++i) {
      const std::string symbol = prefix + std::to_string(first + i);
      Add(eMarketOTC, symbol.c_str());
      symbols += (i ? "," : "") + symbol;
    }
    return symbols;
  }
};

TEST_F(FavouritesListsTest, WithoutAFileTheDefaultsComeWithTheFirstGroupFilledAndNothingIsWritten) {
  VeskTest::WriteFile((root / "pub" / "FavoriteDefault.ini").string(),
                      "[自選群組]\r\n自選 1=2330,NOPE,2303,2330\r\n自選 2=1301\r\n");
  auto lists = Started();
  const std::vector<std::string> groups = Groups(*lists);
  ASSERT_EQ(groups.size(), 12u);
  EXPECT_EQ(groups.front(), "自選 1");
  EXPECT_EQ(groups.back(), "自選 12");
  EXPECT_EQ(Symbols(*lists, "自選 1"), (std::vector<std::string>{"2330", "2303", "2330"}));
  EXPECT_TRUE(Symbols(*lists, "自選 2").empty());
  EXPECT_TRUE(notices.empty());
  EXPECT_FALSE(std::filesystem::exists(FavoritePath()));
}

// What a load makes of the file it finds: (file, backup) -> groups, the recovery notice.
TEST_F(FavouritesListsTest, LoadingAcceptsRestoresRepairsOrFallsBack) {
  struct SCase {
    const char* name;
    std::string file, backup;
    std::string firstGroup;
    std::vector<std::string> firstSymbols;
    int outcome;  // 0: no notice
  };
  const std::string good = FavoriteText({{2, "2303,1301"}});
  std::string reversed = "[自選群組]\r\n";
  for (int i = 1; i <= 12; ++i) reversed += "G" + std::to_string(i) + "=" + (i == 12 ? "2002" : "") + "\r\n";
  reversed += "[群組順序]\r\nOrderNo=G12,G1,G2,G3,G4,G5,G6,G7,G8,G9,G10,G11\r\n";
  std::string repeated = FavoriteText({{1, "2330"}});
  repeated.replace(repeated.find("G1,G2,G3,"), 9, "G1,G2,G2,");
  const SCase cases[] = {
      {"accepted with its order", reversed, "", "G12", {"2002"}, 0},
      {"no order: the key order", FavoriteText({{1, "TXF,NOPE,,2330"}}, false), "", "G1", {"TXF", "2330"}, 0},
      {"all empty, no backup: defaults", FavoriteText({}), "", "自選 1", {}, 2},
      {"eleven groups: repaired", FavoriteText({{1, "2330"}}, true, 11), "", "G1", {"2330"}, 4},
      {"damaged, good backup: restored", FavoriteText({}), good, "G1", {}, 3},
      {"a name twice in the order: repaired", repeated, "", "G1", {"2330"}, 4},
  };
  for (const SCase& c : cases) {
    std::filesystem::remove_all(root / "tpl" / "MSimpleSelfSel");
    VeskTest::WriteFile(FavoritePath(), c.file);
    if (!c.backup.empty())
      VeskTest::WriteFile(Tpl("MSimpleSelfSel/FavoriteBak.sel"), CVeskSelfSelectRepository::EncodeSelText(c.backup));
    notices.clear();
    auto lists = Started();
    EXPECT_TRUE(notices.empty()) << c.name;  // a recovery is told at the first group list only
    const std::vector<std::string> groups = Groups(*lists);
    ASSERT_EQ(groups.size(), 12u) << c.name;
    EXPECT_EQ(std::set<std::string>(groups.begin(), groups.end()).size(), 12u) << c.name;
    EXPECT_EQ(groups.front(), c.firstGroup) << c.name;
    EXPECT_EQ(Symbols(*lists, c.firstGroup.c_str()), c.firstSymbols) << c.name;
    EXPECT_EQ(lists->GetLoadOutcome(), c.outcome) << c.name;
    if (c.outcome) {
      ASSERT_EQ(notices.size(), 1u) << c.name;
      EXPECT_EQ(notices[0].kind, static_cast<WPARAM>(c.outcome)) << c.name;
      Groups(*lists);
      EXPECT_EQ(notices.size(), 1u) << c.name;  // once
    } else {
      EXPECT_TRUE(notices.empty()) << c.name;
    }
  }
  // The repair added the smallest default group missing; the restore wrote the backup's text.
  std::filesystem::remove_all(root / "tpl" / "MSimpleSelfSel");
  VeskTest::WriteFile(FavoritePath(), FavoriteText({{1, "2330"}}, true, 11));
  EXPECT_EQ(Groups(*Started()).back(), "自選 1");
}

TEST_F(FavouritesListsTest, AGroupReadFromTheFileKeepsItsFirstTwoHundred) {
  const std::string symbols = AddNumbered("S", 1000, 250);
  VeskTest::WriteFile(FavoritePath(), FavoriteText({{1, symbols}}));
  auto lists = Started();
  const std::vector<std::string> kept = Symbols(*lists, "G1");
  ASSERT_EQ(kept.size(), 200u);
  EXPECT_EQ(kept.back(), "S1199");
}

TEST_F(FavouritesListsTest, CommodityOperationsCheckSaveAndNotify) {
  VeskTest::WriteFile(FavoritePath(), FavoriteText({{1, "2330,2303"}, {2, "1301"}}));
  auto lists = Started();
  EXPECT_EQ(lists->InsertCommodity("none", ids["2330"], ids["TXF"]), 0);
  EXPECT_EQ(lists->InsertCommodity("G1", ids["2330"], ids["2303"]), -2);
  EXPECT_EQ(lists->InsertCommodity("G1", ids["2330"], ids["TXF"]), 1);      // after its reference
  EXPECT_EQ(lists->InsertCommodity("G1", ids["1301"], ids["2002"]), 1);     // reference absent: appended
  EXPECT_EQ(Symbols(*lists, "G1"), (std::vector<std::string>{"2330", "TXF", "2303", "2002"}));
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[1].kind, 0u);
  EXPECT_EQ(notices[1].group, "G1");
  EXPECT_NE(VeskTest::ReadFile(FavoritePath()).find("G1=2330,TXF,2303,2002"), std::string::npos);

  // Stepping wraps round; one identifier is its own neighbour.
  EXPECT_EQ(lists->GetPrevCommodityID("G1", ids["2330"]), ids["2002"]);
  EXPECT_EQ(lists->GetNextCommodityID("G1", ids["2002"]), ids["2330"]);
  EXPECT_EQ(lists->GetNextCommodityID("G2", ids["1301"]), ids["1301"]);
  EXPECT_EQ(lists->GetNextCommodityID("G2", ids["2330"]), 0xFFFFFFFFu);

  // A failed bulk delete leaves the group whole, saves nothing and tells nobody.
  notices.clear();
  EXPECT_EQ(lists->DeleteCommodities("G1", {ids["TXF"], ids["1301"]}), 0);
  EXPECT_EQ(lists->DeleteCommodity("G1", ids["1301"]), 0);
  EXPECT_EQ(Symbols(*lists, "G1").size(), 4u);
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(lists->DeleteCommodities("G1", {ids["TXF"], ids["2330"]}), 1);
  EXPECT_EQ(Symbols(*lists, "G1"), (std::vector<std::string>{"2303", "2002"}));
  lists->InsertCommodities("G1", 0xFFFFFFFFu, {ids["1301"], ids["TXF"]});  // no reference: at the front
  EXPECT_EQ(Symbols(*lists, "G1"), (std::vector<std::string>{"1301", "TXF", "2303", "2002"}));

  // Focus.
  EXPECT_EQ(lists->SetGroupFocus("G3", 0), 0);  // empty group
  EXPECT_EQ(lists->SetGroupFocus("G1", 2), 1);
  CString group;
  int focus = -1;
  EXPECT_EQ(lists->GetGroupFocus(group, focus), 1);
  EXPECT_EQ(group, "G1");
  EXPECT_EQ(focus, 2);
  EXPECT_EQ(lists->SetGroupFocus(nullptr, 2), 1);
  EXPECT_EQ(lists->GetGroupFocus(group, focus), 0);
}

TEST_F(FavouritesListsTest, AFullGroupRefusesNewCommoditiesButReportsRepeatsFirst) {
  const std::string symbols = AddNumbered("F", 100, 200);
  VeskTest::WriteFile(FavoritePath(), FavoriteText({{1, symbols}}));
  auto lists = Started();
  const uint32_t first = repository.QueryCommodityIDBySymbol("F100");
  EXPECT_EQ(lists->InsertCommodity("G1", first, first), -2);
  EXPECT_EQ(lists->InsertCommodity("G1", first, ids["2330"]), -1);
  EXPECT_EQ(lists->AppendCommodityByIndex(0, ids["2330"]), -1);
  EXPECT_EQ(lists->AppendCommodityByIndex(1, ids["2330"]), 1);
  EXPECT_EQ(lists->AppendCommodityByIndex(12, ids["2330"]), 0);
  EXPECT_EQ(Symbols(*lists, "G2"), (std::vector<std::string>{"2330"}));
}

// Renaming onto another group's name would merge two lists into one entry and lose one.
TEST_F(FavouritesListsTest, RenamingKeepsThePlaceAndRefusesATakenName) {
  VeskTest::WriteFile(FavoritePath(), FavoriteText({{1, "2330"}, {2, "1301"}}));
  auto lists = Started();
  EXPECT_EQ(lists->RenameGroup("G1", "G2"), 0);
  EXPECT_EQ(Symbols(*lists, "G2"), (std::vector<std::string>{"1301"}));
  EXPECT_EQ(Groups(*lists)[0], "G1");
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(lists->RenameGroup("G1", "科技"), 1);
  const std::vector<std::string> groups = Groups(*lists);
  EXPECT_EQ(groups[0], "科技");
  EXPECT_EQ(groups.size(), 12u);
  EXPECT_EQ(Symbols(*lists, "科技"), (std::vector<std::string>{"2330"}));
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].kind, 1u);
  EXPECT_EQ(notices[0].group, "科技");
  EXPECT_NE(VeskTest::ReadFile(FavoritePath()).find("OrderNo=科技,G2,"), std::string::npos);
  // Group-set changes without saving.
  EXPECT_EQ(lists->InsertGroup("New", nullptr, 1), 1);
  EXPECT_EQ(lists->InsertGroup("New", nullptr, 1), 0);
  EXPECT_EQ(lists->DeleteGroup("New", 0), 1);
  EXPECT_EQ(notices.size(), 2u);
}

TEST_F(FavouritesListsTest, SavingRefreshesTheBackupsOnlyWhenSomethingIsListed) {
  VeskConfig::CGlobalSetting::Instance().SetOTRDate((2024 << 16) | (3 << 8) | 5);
  auto lists = Started();  // the defaults, all empty
  EXPECT_EQ(lists->Save(), 1);
  EXPECT_TRUE(std::filesystem::exists(FavoritePath()));
  EXPECT_FALSE(std::filesystem::exists(Tpl("MSimpleSelfSel/FavoriteBak.sel")));
  EXPECT_EQ(lists->AppendCommodity("自選 3", ids["2303"]), 1);
  const std::string favorite = VeskTest::ReadFile(FavoritePath());
  std::string text;
  for (const char* backup : {"FavoriteBak.sel", "FavoriteBak_20240305.sel"}) {
    ASSERT_TRUE(CVeskSelfSelectRepository::DecodeSelText(VeskTest::ReadFile(Tpl(std::string("MSimpleSelfSel/") + backup)),
                                                         text))
        << backup;
    std::string lines;
    for (char c : favorite)
      if (c != '\r') lines += c;
    EXPECT_EQ(text, lines) << backup;
  }
}

// A save that cannot write is a failure, not a success.
TEST_F(FavouritesListsTest, ASaveThatCannotWriteReportsIt) {
  std::filesystem::create_directories(FavoritePath());  // a folder where the file belongs
  auto lists = Started();
  EXPECT_EQ(lists->Save(), 0);
}

// A set without groups still stops, so the library can start it again.
TEST_F(FavouritesListsTest, StoppingAnEmptySetLetsItStartAgain) {
  auto lists = Started();
  lists->ClearAll();
  EXPECT_EQ(lists->Stop(), 1);
  EXPECT_EQ(lists->Start(), 1);
  EXPECT_EQ(Groups(*lists).size(), 12u);
  EXPECT_EQ(lists->Start(), 0);
}

TEST_F(FavouritesListsTest, ExpiredDatedBackupsGoAtStop) {
  const int64_t now = 1710000000000;  // a fixed moment on the layer's clock
  Platform::VirtualClock clock(now);
  VeskTest::WriteFile(FavoritePath(), FavoriteText({{1, "2330"}}));
  const auto age = [&](const char* name, int days) {
    const std::string path = Tpl(std::string("MSimpleSelfSel/") + name);
    VeskTest::WriteFile(path, "QQ==");
    const auto when = std::chrono::sys_time<std::chrono::milliseconds>(std::chrono::milliseconds(now)) -
                      std::chrono::hours(24 * days);
    std::filesystem::last_write_time(path, std::chrono::file_clock::from_sys(when));
    return path;
  };
  const std::string old = age("FavoriteBak_20240201.sel", 16);
  const std::string recent = age("FavoriteBak_20240220.sel", 14);
  const std::string rolling = age("FavoriteBak.sel", 40);
  auto lists = Started();
  EXPECT_EQ(lists->Stop(), 1);
  EXPECT_FALSE(std::filesystem::exists(old));
  EXPECT_TRUE(std::filesystem::exists(recent));
  EXPECT_TRUE(std::filesystem::exists(rolling));
}

std::string PythonBase64Lines(const std::string& bytes) {
  std::string out;
  EXPECT_EQ(VeskTest::RunTool({VeskTest::Python(), "-c",
                               "import base64,sys; sys.stdout.buffer.write(base64.encodebytes(sys.stdin.buffer.read()))"},
                              &out, bytes),
            0);
  return out;
}

// The ".sel" form against Python's base64: 76 characters a line, CR LF between lines, and a
// closing CR LF only when the text fills its last line (a multiple of 57 bytes).
TEST_F(FavouritesListsTest, SelFilesAreBase64LinesAsPythonWritesThem) {
  for (size_t size : {1u, 56u, 57u, 58u, 114u, 171u, 200u}) {
    std::string text;
    for (size_t i = 0; text.size() + 1 < size; ++i) text += static_cast<char>(i % 7 == 6 ? '\n' : "自選2330,"[i % 9]);
    text += '\n';
    ASSERT_EQ(text.size(), size);
    const std::string source = Tpl("source.ini"), sel = Tpl("out.sel"), back = Tpl("back/again.ini");
    VeskTest::WriteFile(source, text);
    ASSERT_EQ(CVeskSelfSelectRepository::EncodeFileToSel(source.c_str(), sel.c_str()), 1);
    std::string expected;
    for (char c : PythonBase64Lines(text)) expected += c == '\n' ? std::string("\r\n") : std::string(1, c);
    if (size % 57) expected.resize(expected.size() - 2);
    const std::string encoded = VeskTest::ReadFile(sel);
    EXPECT_EQ(encoded, expected) << size;
    if (size == 57) {
      EXPECT_EQ(encoded.size(), 78u);
      EXPECT_EQ(encoded.substr(76), "\r\n");
    }
    ASSERT_EQ(CVeskSelfSelectRepository::DecodeSelToFile(sel.c_str(), back.c_str()), 1) << size;
    std::string lines;
    for (char c : text) lines += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(VeskTest::ReadFile(back), lines) << size;
  }
  // CR LF line ends in the source become LF before encoding; decoding skips what is not Base64
  // and stops at a NUL.
  std::string text;
  VeskTest::WriteFile(Tpl("crlf.ini"), "a\r\nb");
  ASSERT_EQ(CVeskSelfSelectRepository::EncodeFileToSel(Tpl("crlf.ini").c_str(), Tpl("crlf.sel").c_str()), 1);
  ASSERT_TRUE(CVeskSelfSelectRepository::DecodeSelText(VeskTest::ReadFile(Tpl("crlf.sel")), text));
  EXPECT_EQ(text, "a\nb\n");
  ASSERT_TRUE(CVeskSelfSelectRepository::DecodeSelText(std::string("QUJD\r\nREVG=!", 12) + '\0' + "R0hJ", text));
  EXPECT_EQ(text, "ABCDEF");
  EXPECT_FALSE(CVeskSelfSelectRepository::DecodeSelText("\r\n==", text));
  EXPECT_EQ(CVeskSelfSelectRepository::EncodeFileToSel(Tpl("missing.ini").c_str(), Tpl("x.sel").c_str()), 0);
}

// An import is decoded and checked before it replaces anything: a damaged file leaves the lists
// and "Favorite.ini" as they were.
TEST_F(FavouritesListsTest, ImportChecksTheChosenFileBeforeReplacingTheLists) {
  VeskTest::WriteFile(FavoritePath(), FavoriteText({{1, "2330"}}));
  auto lists = Started();
  const std::string before = VeskTest::ReadFile(FavoritePath());
  std::string chosen;
  Platform::FileDialogRequest seen{};
  Platform::SetFileChooser([&](const Platform::FileDialogRequest& request) {
    seen = request;
    return chosen.empty() ? std::vector<CString>() : std::vector<CString>{CString(chosen.c_str())};
  });
  EXPECT_EQ(lists->Import(0), 0);  // cancelled
  EXPECT_TRUE(seen.open);
  EXPECT_EQ(seen.fileName, "FavoriteBak.sel");
  EXPECT_EQ(seen.defaultExt, "sel");

  const std::string damaged[] = {"@@@@", CVeskSelfSelectRepository::EncodeSelText("[自選群組]\nG1=2330\n"),
                                 CVeskSelfSelectRepository::EncodeSelText(FavoriteText({}))};
  for (const std::string& bytes : damaged) {
    chosen = Tpl("damaged.sel");
    VeskTest::WriteFile(chosen, bytes);
    EXPECT_EQ(lists->Import(0), 0);
    EXPECT_EQ(VeskTest::ReadFile(FavoritePath()), before);
    EXPECT_EQ(Symbols(*lists, "G1"), (std::vector<std::string>{"2330"}));
    EXPECT_EQ(Groups(*lists).size(), 12u);
  }
  chosen = Tpl("good.sel");
  VeskTest::WriteFile(chosen, CVeskSelfSelectRepository::EncodeSelText(FavoriteText({{5, "TXF,1301"}})));
  EXPECT_EQ(lists->Import(0), 1);
  EXPECT_TRUE(Symbols(*lists, "G1").empty());
  EXPECT_EQ(Symbols(*lists, "G5"), (std::vector<std::string>{"TXF", "1301"}));
  EXPECT_NE(VeskTest::ReadFile(FavoritePath()).find("G5=TXF,1301"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(FavoritePath() + ".import"));
}

TEST_F(FavouritesListsTest, ExportProposesTheDatedNameAndWritesTheEncodedLists) {
  VeskConfig::CGlobalSetting::Instance().SetOTRDate((2024 << 16) | (3 << 8) | 5);
  VeskTest::WriteFile(FavoritePath(), FavoriteText({{2, "2002"}}));
  auto lists = Started();
  lists->quoteTime = (9 << 16) | (5 << 8) | 7;
  const std::string target = Tpl("out/exported.sel");
  std::filesystem::create_directories(Tpl("out"));
  Platform::FileDialogRequest seen{};
  Platform::SetFileChooser([&](const Platform::FileDialogRequest& request) {
    seen = request;
    return std::vector<CString>{CString(target.c_str())};
  });
  EXPECT_EQ(lists->Export(), 1);
  EXPECT_FALSE(seen.open);
  EXPECT_EQ(seen.fileName, "Export20240305_090507.sel");
  std::string text;
  ASSERT_TRUE(CVeskSelfSelectRepository::DecodeSelText(VeskTest::ReadFile(target), text));
  EXPECT_NE(text.find("G2=2002\n"), std::string::npos);
  // A target that cannot be written fails the export, with the box.
  std::filesystem::create_directories(target + ".dir");
  Platform::SetFileChooser([&](const Platform::FileDialogRequest&) {
    return std::vector<CString>{CString((target + ".dir").c_str())};
  });
  EXPECT_EQ(lists->Export(), 0);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back(), "匯出程序失敗！");
}

// A favourites file of the older system (Big5) is read and written once in UTF-8.
TEST_F(FavouritesListsTest, AnOlderBig5FileIsConvertedOnce) {
  const std::string text = FavoriteText({{1, "2330"}});
  std::string big5 = Platform::Utf8ToBig5(text);
  VeskTest::WriteFile(FavoritePath(), big5);
  auto lists = Started();
  EXPECT_EQ(Symbols(*lists, "G1"), (std::vector<std::string>{"2330"}));
  const std::string written = VeskTest::ReadFile(FavoritePath());
  EXPECT_TRUE(Platform::IsValidUtf8(written));
  EXPECT_NE(written.find("[自選群組]"), std::string::npos);
}

}  // namespace
