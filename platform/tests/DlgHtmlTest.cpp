// The HTML dialog: the browser fills the client area and opens the registered HTML text or a local
// file by its escaped file address; the resource wins over the address; an unknown resource opens
// nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/HtmlDialog.h"
#include "platform/TestUi.h"

namespace {

constexpr UINT kHtmlTestTemplate = 9801;
constexpr UINT kHtmlTestPage = 9802;
const char kHtmlTestText[] = "<html><head><title>Help</title></head><body>說明</body></html>";
const DLGTEMPLATE_TABLE kHtmlTestDialog = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 0, 200, 120,
                                           "html", 8, "MS Shell Dlg", 400, 0, 1, nullptr, 0};

struct HtmlDialogSeen {
  bool ran = false;
  bool fills = false;
  CString html;
  CString url;
};

HtmlDialogSeen RunHtmlDialog(CDHtmlDialog& dlg) {
  HtmlDialogSeen seen;
  Platform::SetDialogHandler([&](HWND hwnd) {
    seen.ran = true;
    if (CWebBrowser2* browser = dlg.GetBrowser()) {
      RECT client{}, placed{};
      ::GetClientRect(hwnd, &client);
      browser->GetClientRect(&placed);
      seen.fills = placed.right == client.right && placed.bottom == client.bottom;
      seen.html = browser->GetHTML();
      seen.url = browser->GetLocationURL();
    }
    ::EndDialog(hwnd, IDOK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  Platform::SetDialogHandler(nullptr);
  return seen;
}

}  // namespace

TEST(DlgHtmlTest, OpensTheResourceTextOrTheLocalFile) {
  Platform::RegisterDialogTemplate(kHtmlTestTemplate, &kHtmlTestDialog);
  Platform::RegisterHtmlResource(kHtmlTestPage, kHtmlTestText);

  CDHtmlDialog fromResource(kHtmlTestTemplate, kHtmlTestPage);
  fromResource.m_strCurrentUrl = "/nowhere.htm";  // a resource comes first
  const HtmlDialogSeen resource = RunHtmlDialog(fromResource);
  ASSERT_TRUE(resource.ran);
  EXPECT_TRUE(resource.fills);
  EXPECT_EQ(resource.html, kHtmlTestText);

  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "dlg html 說明";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "10301.htm") << "<html></html>";
  Platform::ClearWebNavigationLog();
  CDHtmlDialog fromFile(kHtmlTestTemplate);
  fromFile.m_dwHostFlags |= DOCHOSTUIFLAG_FLAT_SCROLLBAR;
  fromFile.m_strCurrentUrl = (folder / "10301.htm").string().c_str();
  const HtmlDialogSeen file = RunHtmlDialog(fromFile);
  const CString expected = Platform::LocalPathToUrl((folder / "10301.htm").string().c_str());
  EXPECT_EQ(expected.Left(7), "file://");
  EXPECT_NE(expected.Find("dlg%20html%20%E8%AA%AA"), -1) << expected.GetString();
  EXPECT_EQ(file.url, expected);
  ASSERT_FALSE(Platform::WebNavigationLog().empty());
  EXPECT_EQ(Platform::WebNavigationLog().back().url, expected);
  EXPECT_EQ(fromFile.GetHostFlags(), static_cast<DWORD>(DOCHOSTUIFLAG_NO3DBORDER | DOCHOSTUIFLAG_FLAT_SCROLLBAR));
  std::filesystem::remove_all(folder);

  // Addresses stay as they are; an unknown resource opens nothing.
  EXPECT_EQ(Platform::LocalPathToUrl("http://127.0.0.1/a b"), "http://127.0.0.1/a b");
  Platform::ClearWebNavigationLog();
  CDHtmlDialog unknown(kHtmlTestTemplate, kHtmlTestPage + 1);
  const HtmlDialogSeen none = RunHtmlDialog(unknown);
  EXPECT_TRUE(none.html.IsEmpty());
  EXPECT_TRUE(Platform::WebNavigationLog().empty());
}
