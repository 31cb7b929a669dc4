#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "VeskErrorMessage.h"
#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/Process.h"

namespace {

using namespace VeskUtility;

TEST(ErrorMessages, ExceptionTexts) {
  EXPECT_EQ(GetExceptionErrorMessage(nullptr), "");
  CString untouched = "keep";
  EXPECT_FALSE(GetExceptionErrorMessage(nullptr, untouched));
  EXPECT_EQ(untouched, "keep");

  CFileException file(CFileException::fileNotFound, 2, "/x/Core.ini");
  char expected[1024] = {};
  ASSERT_TRUE(file.GetErrorMessage(expected, sizeof expected));
  CString text;
  EXPECT_TRUE(GetExceptionErrorMessage(&file, text));
  EXPECT_EQ(text, expected);
  EXPECT_FALSE(text.IsEmpty());
}

TEST(ErrorMessages, UnknownCodesFormatAsHresult) {
  CString text;
  EXPECT_TRUE(FormatSystemErrorMessage(static_cast<HRESULT>(0x8004ABCD), text));
  EXPECT_EQ(text, "HRESULT 0x8004abcd");
  EXPECT_EQ(FormatSystemErrorMessage(static_cast<DWORD>(0x8004ABCD)), "HRESULT 0x8004abcd");  // negative: as is
  EXPECT_EQ(FormatSystemErrorMessage(static_cast<DWORD>(9999)), "HRESULT 0x8007270f");
  // Past the network range: the system text of 0x80072F8F, which the system does not know.
  EXPECT_EQ(FormatErrorMessage(static_cast<DWORD>(12175)), "HRESULT 0x80072f8f");
}

TEST(ErrorMessages, SystemCodesGiveTheSystemsText) {
  struct SCase {
    DWORD code;
    const char* text;
  } cases[] = {
      {0, "作業順利完成。"},  // 0 stays 0
      {5, "存取被拒。"},       // looked up as 0x80070005
      {2, "系統找不到指定的檔案。"},
      {10061, "無法連線，因為目標電腦拒絕連線。"},
      {0x80004005u, "未指定的錯誤。"},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(FormatSystemErrorMessage(c.code), c.text) << c.code;
    CString text;
    EXPECT_TRUE(FormatErrorMessage(c.code, text)) << c.code;
    EXPECT_EQ(text, c.text) << c.code;
  }
  EXPECT_EQ(FormatSystemErrorMessage(static_cast<HRESULT>(0x80070005)), "存取被拒。");
  // A socket code given as a plain number, as the sessions log their send failures.
  EXPECT_EQ(FormatErrorMessage(static_cast<HRESULT>(10060)), FormatSystemErrorMessage(static_cast<DWORD>(10060)));
  EXPECT_NE(FormatErrorMessage(static_cast<HRESULT>(10060)).Find("連線"), -1);
  // The network texts are not the system's: the text form of an HRESULT looks up the system only.
  CString text;
  EXPECT_TRUE(FormatSystemErrorMessage(static_cast<HRESULT>(0x80072EE2), text));
  EXPECT_EQ(text, "HRESULT 0x80072ee2");
}

TEST(ErrorMessages, WininetRangeTakesTheWininetPath) {
  CString text = "keep";
  EXPECT_FALSE(FormatWininetErrorMessage(11999, text));
  EXPECT_FALSE(FormatWininetErrorMessage(12175, text));
  EXPECT_FALSE(FormatWininetErrorMessage(12035, text));  // in range, no text
  EXPECT_EQ(text, "keep");
  EXPECT_EQ(FormatWininetErrorMessage(12035), "");
  EXPECT_EQ(FormatErrorMessage(static_cast<DWORD>(12035)), "");
  EXPECT_FALSE(FormatErrorMessage(static_cast<DWORD>(12035), text));
  EXPECT_EQ(text, "keep");

  EXPECT_TRUE(FormatWininetErrorMessage(12002, text));
  EXPECT_EQ(text, "作業逾時。");
  EXPECT_EQ(FormatWininetErrorMessage(12029), "無法與伺服器建立連線。");
  EXPECT_EQ(FormatErrorMessage(static_cast<DWORD>(12002)), "作業逾時。");
  EXPECT_EQ(FormatErrorMessage(static_cast<HRESULT>(0x80072EE2)), "作業逾時。");  // its low word
  EXPECT_EQ(FormatSystemErrorMessage(static_cast<HRESULT>(0x80072EE2)), "作業逾時。");
  EXPECT_EQ(FormatSystemErrorMessage(static_cast<DWORD>(12002)), "作業逾時。");
  text.Empty();
  EXPECT_TRUE(FormatErrorMessage(static_cast<HRESULT>(0x80072EE2), text));
  EXPECT_EQ(text, "作業逾時。");
}

class OpenURLTest : public VeskTest::TempDirTest {};

TEST_F(OpenURLTest, WebAddressesAndDocumentsReachTheDesktop) {
  std::vector<std::string> opened;
  Platform::SetDesktopOpener([&](const std::string& target) {
    opened.push_back(target);
    return true;
  });
  const std::string manual = PathIn("Docs/manual.pdf");
  VeskTest::WriteFile(manual, "%PDF");
  CString windowsForm = manual.c_str();
  windowsForm.Replace('/', '\\');
  EXPECT_TRUE(OpenURL("https://example.com/a?b=c", 1));
  EXPECT_TRUE(OpenURL("HTTP://example.com", 1));
  EXPECT_TRUE(OpenURL(manual.c_str(), 1));
  EXPECT_TRUE(OpenURL(windowsForm, 1));
  EXPECT_FALSE(OpenURL(PathIn("Docs/missing.pdf").c_str(), 1));
  EXPECT_FALSE(OpenURL("file:///etc/passwd", 1));
  EXPECT_FALSE(OpenURL("javascript:alert(1)", 1));
  EXPECT_FALSE(OpenURL("http://a\nb", 1));
  EXPECT_FALSE(OpenURL(nullptr, 1));
  EXPECT_FALSE(OpenURL("", 1));
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/a?b=c", "HTTP://example.com", manual, manual}));
  Platform::SetDesktopOpener([](const std::string&) { return false; });
  EXPECT_FALSE(OpenURL("http://example.com", 1));  // the shell's result is 32 or less
  EXPECT_FALSE(OpenURL(manual.c_str(), 1));
  Platform::SetDesktopOpener(nullptr);
}

class DeleteFolderTest : public VeskTest::TempDirTest {};

TEST_F(DeleteFolderTest, RemovesTheTreeWithOrWithoutTrailingSeparator) {
  for (const char* suffix : {"", "\\"}) {
    const std::string root = PathIn("tree");
    VeskTest::WriteFile(root + "/a.txt", "a");
    VeskTest::WriteFile(root + "/sub/b.txt", "b");
    VeskTest::WriteFile(root + "/sub/deeper/c.txt", "c");
    DeleteFolder(CString(root + suffix));
    EXPECT_FALSE(PathFileExists(root.c_str())) << suffix;
  }
}

TEST_F(DeleteFolderTest, ReadOnlyFilesStayAndLinksAreNotFollowed) {
  const std::string outside = PathIn("outside");
  VeskTest::WriteFile(outside + "/precious.txt", "keep");
  const std::string root = PathIn("tree");
  VeskTest::WriteFile(root + "/gone.txt", "x");
  VeskTest::WriteFile(root + "/sub/ro.txt", "x");
  VeskTest::WriteFile(root + "/other/gone.txt", "x");
  ASSERT_TRUE(SetFileAttributes((root + "/sub/ro.txt").c_str(), FILE_ATTRIBUTE_READONLY));
  ASSERT_EQ(::symlink(outside.c_str(), (root + "/link").c_str()), 0);
  DeleteFolder(CString(root));
  EXPECT_TRUE(PathFileExists((root + "/sub/ro.txt").c_str()));
  EXPECT_TRUE(PathFileExists((root + "/sub").c_str()));
  EXPECT_TRUE(PathFileExists(root.c_str()));
  EXPECT_FALSE(PathFileExists((root + "/gone.txt").c_str()));
  EXPECT_FALSE(PathFileExists((root + "/other").c_str()));
  EXPECT_FALSE(PathFileExists((root + "/link").c_str()));
  EXPECT_EQ(VeskTest::ReadFile(outside + "/precious.txt"), "keep");
}

}  // namespace
