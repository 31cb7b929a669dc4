// The file, colour and font boxes answered by the test's choosers, with the rules the boxes keep
// around the answer (default extension, replace question, existence checks).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/CommonDialogs.h"
#include "platform/MessageBox.h"
#include "platform/TestUi.h"

namespace {

class DlgCommonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("dlgcommon-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    owner_.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr);
    Platform::ClearMessageBoxLog();
  }
  void TearDown() override {
    Platform::SetFileChooser(nullptr);
    Platform::SetColorChooser(nullptr);
    Platform::SetFontChooser(nullptr);
    Platform::SetMessageBoxHandler(nullptr);
    owner_.DestroyWindow();
    std::filesystem::remove_all(dir_);
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  std::filesystem::path dir_;
  CWnd owner_;
};

}  // namespace

TEST_F(DlgCommonTest, SaveBoxProposesTheNameAndAddsTheDefaultExtension) {
  std::vector<Platform::FileDialogRequest> asked;
  BOOL ownerEnabled = TRUE;
  Platform::SetFileChooser([&](const Platform::FileDialogRequest& r) {
    asked.push_back(r);
    ownerEnabled = owner_.IsWindowEnabled();
    return std::vector<CString>{CString(Path("成交明細").c_str())};
  });
  CFileDialog dlg(FALSE, "csv", "report", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "CSV (逗號分隔) (*.csv)|*.csv||", &owner_);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_FALSE(asked[0].open);
  EXPECT_EQ(asked[0].fileName, CString("report"));
  EXPECT_EQ(asked[0].defaultExt, CString("csv"));
  ASSERT_EQ(asked[0].filters.size(), 1u);
  EXPECT_EQ(asked[0].filters[0].first, CString("CSV (逗號分隔) (*.csv)"));
  EXPECT_EQ(asked[0].filters[0].second, CString("*.csv"));
  EXPECT_EQ(asked[0].owner, owner_.GetSafeHwnd());
  EXPECT_FALSE(ownerEnabled) << "the owner is disabled while the box is up";
  EXPECT_TRUE(owner_.IsWindowEnabled());
  EXPECT_EQ(dlg.GetPathName(), CString(Path("成交明細.csv").c_str()));
  EXPECT_EQ(dlg.GetFileName(), CString("成交明細.csv"));
  EXPECT_EQ(dlg.GetFileExt(), CString("csv"));
  EXPECT_EQ(dlg.GetFileTitle(), CString("成交明細"));
  EXPECT_EQ(dlg.GetFolderPath(), CString(dir_.string().c_str()));
}

TEST_F(DlgCommonTest, AnswersTheBoxRefusesAreAskedAgain) {
  std::ofstream(Path("old.csv")) << "x";
  struct Case {
    const char* what;
    BOOL open;
    DWORD flags;
    std::vector<std::string> answers;  // in turn; past the end: cancel
    int replaceAnswer;                 // the user's answer to "replace?"
    INT_PTR result;
    std::string path;
    size_t boxes;
  } cases[] = {
      {"replacing refused, then a new name", FALSE, OFN_OVERWRITEPROMPT, {"old.csv", "new.csv"}, IDNO, IDOK, "new.csv", 1},
      {"replacing accepted", FALSE, OFN_OVERWRITEPROMPT, {"old.csv"}, IDYES, IDOK, "old.csv", 1},
      {"no replace question without the flag", FALSE, 0, {"old.csv"}, IDNO, IDOK, "old.csv", 0},
      {"opening a missing file", TRUE, OFN_FILEMUSTEXIST, {"missing.csv", "old.csv"}, IDOK, IDOK, "old.csv", 1},
      {"a missing folder", TRUE, OFN_PATHMUSTEXIST, {"nofolder/a.csv"}, IDOK, IDCANCEL, "", 1},
      {"cancelled", FALSE, OFN_OVERWRITEPROMPT, {}, IDOK, IDCANCEL, "", 0},
  };
  for (const auto& c : cases) {
    Platform::ClearMessageBoxLog();
    size_t turn = 0;
    Platform::SetFileChooser([&](const Platform::FileDialogRequest&) {
      std::vector<CString> out;
      if (turn < c.answers.size()) out.emplace_back(Path(c.answers[turn].c_str()).c_str());
      ++turn;
      return out;
    });
    Platform::SetMessageBoxHandler([&](const Platform::MessageBoxRecord&) { return c.replaceAnswer; });
    CFileDialog dlg(c.open, "csv", nullptr, c.flags, "CSV (*.csv)|*.csv||", &owner_);
    EXPECT_EQ(dlg.DoModal(), c.result) << c.what;
    if (c.result == IDOK) {
      EXPECT_EQ(dlg.GetPathName(), CString(Path(c.path.c_str()).c_str())) << c.what;
    }
    EXPECT_EQ(Platform::MessageBoxLog().size(), c.boxes) << c.what;
  }
}

TEST_F(DlgCommonTest, NoChooserCancelsEveryBox) {
  CFileDialog file(TRUE);
  EXPECT_EQ(file.DoModal(), IDCANCEL);
  CColorDialog color(RGB(1, 2, 3));
  EXPECT_EQ(color.DoModal(), IDCANCEL);
  EXPECT_EQ(color.GetColor(), RGB(1, 2, 3));
  CFontDialog font;
  EXPECT_EQ(font.DoModal(), IDCANCEL);
}

TEST_F(DlgCommonTest, MultipleSelectionGivesEveryPath) {
  Platform::SetFileChooser([&](const Platform::FileDialogRequest&) {
    return std::vector<CString>{CString(Path("a.txt").c_str()), CString(Path("b.txt").c_str())};
  });
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT, nullptr, &owner_);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  std::vector<CString> paths;
  for (POSITION pos = dlg.GetStartPosition(); pos;) paths.push_back(dlg.GetNextPathName(pos));
  EXPECT_EQ(paths, (std::vector<CString>{CString(Path("a.txt").c_str()), CString(Path("b.txt").c_str())}));
}

TEST_F(DlgCommonTest, ColourAndFontBoxesReturnTheChoice) {
  std::vector<Platform::ColorDialogRequest> colorAsked;
  Platform::SetColorChooser([&](const Platform::ColorDialogRequest& r) -> std::optional<COLORREF> {
    colorAsked.push_back(r);
    return RGB(255, 0, 0);
  });
  CColorDialog color(0, 0, &owner_);  // initial colour black, no flags, as a swatch opens it
  ASSERT_EQ(color.DoModal(), IDOK);
  EXPECT_EQ(color.GetColor(), RGB(255, 0, 0));
  ASSERT_EQ(colorAsked.size(), 1u);
  EXPECT_EQ(colorAsked[0].initial, RGB(0, 0, 0));

  LOGFONT initial{};
  initial.lfHeight = -16;
  std::strcpy(initial.lfFaceName, "新細明體");
  CString askedFace;
  Platform::SetFontChooser([&](const Platform::FontDialogRequest& r) -> std::optional<Platform::FontChoice> {
    askedFace = r.initial.lfFaceName;
    LOGFONT lf = r.initial;
    lf.lfHeight = -21;  // 16 points
    lf.lfWeight = FW_BOLD;
    return Platform::FontChoice{lf, RGB(0, 0, 255)};
  });
  CFontDialog font(&initial, CF_EFFECTS | CF_SCREENFONTS, nullptr, &owner_);
  ASSERT_EQ(font.DoModal(), IDOK);
  EXPECT_EQ(askedFace, CString("新細明體"));
  EXPECT_EQ(font.GetFaceName(), CString("新細明體"));
  EXPECT_EQ(font.GetSize(), 160);
  EXPECT_TRUE(font.IsBold());
  EXPECT_EQ(font.GetColor(), RGB(0, 0, 255));
}
