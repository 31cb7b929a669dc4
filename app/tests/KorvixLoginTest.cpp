// The login of the start-up in the test's own process: the login dialog worked from the keyboard
// as a user would (account, Tab, password, Tab, the remember box, Enter), its refusals of an
// empty account or password, and the saved login's protected store.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "CKorvixApp.h"
#include "VeskLoadGlobalInfo.h"
#include "CKorvixLoginDialog.h"
#include "TestSupport.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/TestUi.h"
#include "platform/WinApp.h"
#include "platform/WindowApi.h"

namespace {

class KorvixLoginTest : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    VeskTest::TempDirTest::SetUp();
    Platform::ClearMessageBoxLog();
  }
  void TearDown() override {
    Platform::SetDialogHandler(nullptr);
    VeskTest::TempDirTest::TearDown();
  }
  static void Key(UINT key) {
    Platform::SendKeyInput(key, true);
    Platform::SendKeyInput(key, false);
  }
  // The modal loop hands keys to the dialog through the application, as in the program.
  CKorvixApp app;
};

TEST_F(KorvixLoginTest, TheDialogTakesAccountPasswordAndRememberFromTheKeyboard) {
  struct Case {
    const char* account;
    const char* password;
    bool remember;
  };
  for (const Case& c : {Case{"A123456789", "pw-1", true}, Case{"  u7 ", "secret words", false}}) {
    // One step a turn: typed input goes to the focus as it stands when it is typed.
    int turn = 0;
    Platform::SetDialogHandler([&](HWND) {
      switch (turn++) {
        case 0:
          Platform::SendTextInput(c.account);
          Key(VK_TAB);
          break;
        case 1:
          Platform::SendTextInput(c.password);
          Key(VK_TAB);
          break;
        case 2:
          if (c.remember) Key(VK_SPACE);
          Key(VK_RETURN);
          break;
        default:
          break;
      }
    });
    CKorvixLoginDialog dialog;
    ASSERT_EQ(dialog.DoModal(), IDOK) << c.account;
    EXPECT_EQ(std::string(dialog.GetAccount().GetString()), CString(c.account).Trim().GetString());
    EXPECT_EQ(std::string(dialog.GetPassword().GetString()), c.password);
    EXPECT_EQ(dialog.GetRemember(), c.remember);
  }
  EXPECT_TRUE(Platform::MessageBoxLog().empty());
}

// A start whose saved login could not be read says so in the dialog, on a line of its own above
// the buttons; without one that line is empty.
TEST_F(KorvixLoginTest, TheDialogSaysWhenTheSavedLoginWasSetAside) {
  for (const char* notice : {CKorvixLoginDialog::kSavedLoginSetAsideText, ""}) {
    std::string shown = "none";
    RECT line{}, button{};
    Platform::SetDialogHandler([&](HWND dialog) {
      char text[256] = {};
      ::GetDlgItemText(dialog, CKorvixLoginDialog::IDC_LOGIN_NOTICE, text, sizeof text);
      shown = text;
      ::GetWindowRect(::GetDlgItem(dialog, CKorvixLoginDialog::IDC_LOGIN_NOTICE), &line);
      ::GetWindowRect(::GetDlgItem(dialog, IDOK), &button);
      Key(VK_ESCAPE);
    });
    CKorvixLoginDialog dialog;
    dialog.SetNotice(notice);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(shown, notice);
    EXPECT_LE(line.bottom, button.top);
    EXPECT_LT(line.top, line.bottom);
  }
}

TEST_F(KorvixLoginTest, AnEmptyAccountOrPasswordKeepsTheDialogOpenAndCancelEndsIt) {
  int turn = 0;
  HWND shown = nullptr;
  Platform::SetDialogHandler([&](HWND dialog) {
    shown = dialog;
    switch (turn++) {
      case 0:  // nothing typed
        Key(VK_RETURN);
        break;
      case 1:  // an account of blanks only
        ::SetDlgItemText(dialog, CKorvixLoginDialog::IDC_LOGIN_ACCOUNT, "   ");
        ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
        break;
      case 2:  // an account but no password
        ::SetDlgItemText(dialog, CKorvixLoginDialog::IDC_LOGIN_ACCOUNT, "u7");
        ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
        break;
      default:
        Key(VK_ESCAPE);
    }
  });
  CKorvixLoginDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(turn, 4);
  ASSERT_NE(shown, nullptr);
  const auto boxes = Platform::MessageBoxLog();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(std::string(boxes[0].text.GetString()), CKorvixLoginDialog::kNoAccountText);
  EXPECT_EQ(std::string(boxes[1].text.GetString()), CKorvixLoginDialog::kNoAccountText);
  EXPECT_EQ(std::string(boxes[2].text.GetString()), CKorvixLoginDialog::kNoPasswordText);
  EXPECT_TRUE(dialog.GetAccount().IsEmpty());
  EXPECT_TRUE(dialog.GetPassword().IsEmpty());
}

TEST_F(KorvixLoginTest, AnAccountThatWouldLeadOutOfTheUsersFolderIsRefused) {
  // The account names the user's settings folder.
  const char* const refused[] = {"..", ".", "../../tmp/x", "a/b", "a\\b", "/etc"};
  size_t turn = 0;
  Platform::SetDialogHandler([&](HWND dialog) {
    if (turn < std::size(refused)) {
      ::SetDlgItemText(dialog, CKorvixLoginDialog::IDC_LOGIN_ACCOUNT, refused[turn++]);
      ::SetDlgItemText(dialog, CKorvixLoginDialog::IDC_LOGIN_PASSWORD, "pw");
      ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
      return;
    }
    ++turn;
    Key(VK_ESCAPE);
  });
  CKorvixLoginDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(turn, std::size(refused) + 1);
  const auto boxes = Platform::MessageBoxLog();
  ASSERT_EQ(boxes.size(), std::size(refused));
  for (const auto& box : boxes) EXPECT_EQ(std::string(box.text.GetString()), CKorvixLoginDialog::kBadAccountText);
  EXPECT_TRUE(dialog.GetAccount().IsEmpty());
  for (const char* account : refused) EXPECT_FALSE(CKorvixLoginDialog::IsUsableAccount(account)) << account;
  for (const char* account : {"A123456789", "u7", "張三.tw"})
    EXPECT_TRUE(CKorvixLoginDialog::IsUsableAccount(account)) << account;
  // Nor is such an account kept as the saved login.
  EXPECT_FALSE(CKorvixApp::SaveLogin("../x", "pw"));
  EXPECT_FALSE(std::filesystem::exists(CKorvixApp::SavedLoginPath().GetString()));
}

TEST_F(KorvixLoginTest, AnOfferedAccountLeavesOnlyThePasswordToType) {
  int turn = 0;
  Platform::SetDialogHandler([&](HWND) {
    if (turn++ > 0) return;
    Platform::SendTextInput("pw");
    Key(VK_RETURN);
  });
  CKorvixLoginDialog dialog;
  dialog.SetAccount("u7");
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(std::string(dialog.GetAccount().GetString()), "u7");
  EXPECT_EQ(std::string(dialog.GetPassword().GetString()), "pw");
}

// The program keeps its saved login in "AccInfo" under the "Calvenor" keys, so the global
// information functions read, write and forget the same login.
TEST_F(KorvixLoginTest, TheSavedLoginIsTheAccInfoOfTheGlobalInformationFiles) {
  ASSERT_TRUE(CKorvixApp::SaveLogin("acct-51d0", "Pw-77c2"));
  EXPECT_EQ(std::filesystem::path(CKorvixApp::SavedLoginPath().GetString()).filename(), "AccInfo");
  CString account, password;
  ASSERT_EQ(VeskLoadGlobalInfo::LoadAPIdPwd(account, password), 1);
  EXPECT_STREQ(account.GetString(), "acct-51d0");
  EXPECT_STREQ(password.GetString(), "Pw-77c2");

  ASSERT_EQ(VeskLoadGlobalInfo::SaveAPIdPwd("acct-9e", "Pw-9e"), 1);
  CString user;
  ASSERT_TRUE(CKorvixApp::LoadSavedLogin(user, password));
  EXPECT_STREQ(user.GetString(), "acct-9e");
  EXPECT_STREQ(password.GetString(), "Pw-9e");
  EXPECT_EQ(VeskLoadGlobalInfo::DeleteAPIdPwdFile(), 1);
  EXPECT_FALSE(CKorvixApp::LoadSavedLogin(user, password));
  EXPECT_FALSE(CKorvixApp::DeleteSavedLogin());
}

TEST_F(KorvixLoginTest, TheSavedLoginIsProtectedPrivateAndReadBack) {
  CString user, password;
  EXPECT_FALSE(CKorvixApp::LoadSavedLogin(user, password));
  ASSERT_TRUE(CKorvixApp::SaveLogin("acct-7f3e91c2", "Pw-3b81e0-secret"));
  const std::string path = CKorvixApp::SavedLoginPath().GetString();
  const std::string stored = VeskTest::ReadFile(path);
  ASSERT_FALSE(stored.empty());
  EXPECT_EQ(stored.find("Pw-3b81e0-secret"), std::string::npos);
  EXPECT_EQ(stored.find("acct-7f3e91c2"), std::string::npos);
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_TRUE(CKorvixApp::LoadSavedLogin(user, password));
  EXPECT_EQ(std::string(user.GetString()), "acct-7f3e91c2");
  EXPECT_EQ(std::string(password.GetString()), "Pw-3b81e0-secret");

  // A changed byte is refused, not read as some other login.
  std::string changed = stored;
  changed[changed.size() / 2] = static_cast<char>(changed[changed.size() / 2] ^ 0x20);
  VeskTest::WriteFile(path, changed);
  CString aside;
  EXPECT_FALSE(CKorvixApp::LoadSavedLogin(user, password, &aside));
  // It is kept aside whole, out of the next start's way.
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(std::string(aside.GetString()).rfind(path + ".damaged-", 0), 0u) << aside.GetString();
  EXPECT_EQ(VeskTest::ReadFile(aside.GetString()), changed);
  ASSERT_TRUE(CKorvixApp::SaveLogin("acct-7f3e91c2", "Pw-3b81e0-secret"));
  // What cannot be stored as one login is refused and leaves nothing.
  EXPECT_TRUE(CKorvixApp::DeleteSavedLogin());
  EXPECT_FALSE(CKorvixApp::DeleteSavedLogin());
  EXPECT_FALSE(CKorvixApp::SaveLogin("", "pw"));
  EXPECT_FALSE(CKorvixApp::SaveLogin("u7\nx", "pw"));
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
