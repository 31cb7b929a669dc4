#include "VeskSystemInfo.h"

#include <dirent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "TestSupport.h"
#include "platform/SettingsStore.h"

namespace {

// Hardware addresses as the kernel lists them, without loopback or all-zero ones.
std::set<std::string> SysfsMacs() {
  std::set<std::string> macs;
  DIR* dir = opendir("/sys/class/net");
  if (!dir) return macs;
  while (dirent* e = readdir(dir)) {
    if (e->d_name[0] == '.' || std::string(e->d_name) == "lo") continue;
    std::string text = VeskTest::ReadFile(std::string("/sys/class/net/") + e->d_name + "/address");
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ':' || c == '\n'; }), text.end());
    std::transform(text.begin(), text.end(), text.begin(), ::toupper);
    if (!text.empty() && text.find_first_not_of('0') != std::string::npos) macs.insert(text);
  }
  closedir(dir);
  return macs;
}

std::string RunText(const std::vector<std::string>& argv) {
  std::string out;
  if (VeskTest::RunTool(argv, &out) != 0) return std::string();
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

}  // namespace

TEST(VeskSystemInfo, MacAddressesMatchTheKernelsList) {
  CStringArray list;
  ASSERT_EQ(VeskUtility::GetMAC(list), 1);
  const std::set<std::string> expected = SysfsMacs();
  std::set<std::string> got;
  for (INT_PTR i = 0; i < list.GetSize(); ++i) got.insert(list[i].GetString());
  EXPECT_EQ(got, expected);
  CString first = "old";
  const int result = VeskUtility::GetMAC(first);
  if (expected.empty()) {
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(first.IsEmpty());
  } else {
    EXPECT_EQ(result, 1);
    EXPECT_EQ(first, list[0]);
    EXPECT_EQ(first.GetLength(), 12);
  }
}

TEST(VeskSystemInfo, IpIsAConfiguredAddressOrLoopback) {
  CString ip;
  ASSERT_EQ(VeskUtility::GetIP(ip), 1);
  const std::string listed = RunText({"python3", "-c",
                                  "import socket,fcntl,struct,array\n"
                                  "s=socket.socket(socket.AF_INET,socket.SOCK_DGRAM)\n"
                                  "buf=array.array('B',b'\\0'*4096)\n"
                                  "r=fcntl.ioctl(s.fileno(),0x8912,struct.pack('iL',4096,buf.buffer_info()[0]))\n"
                                  "n=struct.unpack('iL',r)[0];b=buf.tobytes()[:n]\n"
                                  "a=sorted(struct.unpack('!I',b[i+20:i+24])[0] for i in range(0,n,40))\n"
                                  "a=[x for x in a if x and x!=0x7f000001]\n"
                                  "print(socket.inet_ntoa(struct.pack('!I',a[0])) if a else '127.0.0.1')\n"});
  if (listed.empty()) GTEST_SKIP() << "python3 not available";
  EXPECT_EQ(ip, CString(listed));
  CString text;
  ASSERT_EQ(VeskUtility::GetIPAddress(text), 1);
  EXPECT_EQ(text, CString("Local IP: ") + ip);
}

TEST(VeskSystemInfo, MachineFactsAgreeWithOtherTools) {
  // All processors of the machine, as the system reports them, not only those this process may use.
  const std::string processors = RunText({"nproc", "--all"});
  if (!processors.empty()) {
    EXPECT_EQ(VeskUtility::GetNumberOfProcessors(), std::stoul(processors));
  }
  const std::string user = RunText({"id", "-un"});
  CString name;
  ASSERT_EQ(VeskUtility::GetCurrentUserName(name), 1);
  if (!user.empty()) {
    EXPECT_EQ(name, CString(user));
  }

  const std::string total = RunText({"python3", "-c",
                                 "import os;print('%.2f GBytes'%(os.sysconf('SC_PHYS_PAGES')*os.sysconf('SC_PAGE_SIZE')"
                                 "/2**30))"});
  CString all, available, used;
  ASSERT_EQ(VeskUtility::GetTotalRAM(all, available, used), 1);
  if (!total.empty()) {
    EXPECT_EQ(all, CString(total));
  }

  // Boot time: the same minute as uptime -s (both in local time).
  VeskTest::UseTaipeiTime();
  const std::string since = RunText({"uptime", "-s"});
  CString boot;
  ASSERT_EQ(VeskUtility::GetBootTime(boot), 1);
  // uptime derives its time from the uptime counter: a second either way may cross a minute.
  const bool nearMinute = since.size() >= 19 && (since.substr(17, 2) == "59" || since.substr(17, 2) == "00");
  if (since.size() >= 16 && !nearMinute) {
    CString expected;
    expected.Format("%s年%s月%s日 %s", since.substr(0, 4).c_str(), since.substr(5, 2).c_str(),
                    since.substr(8, 2).c_str(), since.substr(11, 5).c_str());
    EXPECT_EQ(boot, expected);
  }
  unsetenv("TZ");
  tzset();
}

TEST(VeskSystemInfo, TextsOfTheFixedForms) {
  struct Case {
    uint64_t kilobytes;
    const char* text;
  } cases[] = {{123456, "[AP使用記憶體]123,456K "}, {123045, "[AP使用記憶體]123,045K "}, {999, ""}, {1000, "[AP使用記憶體]1,000K "}};
  for (const Case& c : cases) {
    CString text = "x";
    VeskUtility::FormatWorkingSetText(c.kilobytes, text);
    EXPECT_EQ(text, CString(c.text)) << c.kilobytes;
  }
  struct Dpi {
    int dpi;
    const char* text;
  } dpis[] = {{96, "一般(96 DPI)"}, {120, "大(120 DPI)"}, {97, "大(97 DPI)"}, {144, "自訂(144 DPI)"}, {72, "自訂(72 DPI)"}};
  for (const Dpi& d : dpis) {
    CString text;
    VeskUtility::FormatDPIText(d.dpi, text);
    EXPECT_EQ(text, CString(d.text));
  }
  CString used;
  EXPECT_EQ(VeskUtility::GetAPUseRAM(used, 1), 1);
  EXPECT_NE(used.Find(",[系統記憶體]已用:"), -1);
}

TEST(VeskSystemInfo, LanguageFromTheLocale) {
  const char* saved = std::getenv("LC_ALL");
  const std::string keep = saved ? saved : "";
  setenv("LC_ALL", "en_US.UTF-8", 1);
  CString text;
  VeskUtility::GetLang(text);
  EXPECT_NE(text.Find("0x00000409"), -1);
  EXPECT_EQ(VeskUtility::IsDefaultLang_ChineseTraditional(), 0);
  setenv("LC_ALL", "zh_TW.UTF-8", 1);
  EXPECT_EQ(VeskUtility::IsDefaultLang_ChineseTraditional(), 1);
  VeskUtility::GetLangDescription(text);
  EXPECT_EQ(text, CString("語系Chinese(Traditional)"));
  if (saved)
    setenv("LC_ALL", keep.c_str(), 1);
  else
    unsetenv("LC_ALL");
  EXPECT_EQ(VeskUtility::GetOS_BeforeWin7(), 0);
  EXPECT_EQ(VeskUtility::CheckWindowsVersion(5, 0, 0, 0, VER_GREATER_EQUAL, 0), 1);
  EXPECT_EQ(VeskUtility::CheckWindowsVersion(11, 0, 0, 0, VER_GREATER_EQUAL, 0), 0);
  CString os;
  ASSERT_EQ(VeskUtility::GetOSDescription(os), 1);
  EXPECT_EQ(os.Find("OS為"), 0);
}

class VeskSystemInfoRegistry : public VeskTest::TempDirTest {
 protected:
  void SetProgId(const char* progId) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER,
                             "Software\\Microsoft\\Windows\\Shell\\Associations\\UrlAssociations\\http\\UserChoice", 0,
                             nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueEx(key, "ProgId", 0, REG_SZ, reinterpret_cast<const BYTE*>(progId),
                  static_cast<DWORD>(strlen(progId) + 1));
    RegCloseKey(key);
  }
};

TEST_F(VeskSystemInfoRegistry, DefaultBrowserFromTheUsersChoice) {
  CString name = "unchanged";
  EXPECT_EQ(VeskUtility::GetDefaultBrowser(name), 0);
  EXPECT_EQ(name, CString("unchanged"));
  CString text = "unchanged";
  EXPECT_EQ(VeskUtility::GetIEDescription(text), 0);

  struct Case {
    const char* progId;
    const char* browser;
  } cases[] = {{"ChromeHTML", "Google Chrome"}, {"MSEdgeHTM", "Microsoft Edge"}, {"FirefoxURL-308046B0", "Mozilla Firefox"},
               {"UnknownHTML", "UnknownHTML"}};
  for (const Case& c : cases) {
    SetProgId(c.progId);
    ASSERT_EQ(VeskUtility::GetDefaultBrowser(name), 1);
    EXPECT_EQ(name, CString(c.browser));
  }
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, "UnknownHTML", 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegSetValueEx(key, "FriendlyTypeName", 0, REG_SZ, reinterpret_cast<const BYTE*>("Other Browser"), 14);
  RegCloseKey(key);
  ASSERT_EQ(VeskUtility::GetDefaultBrowser(name), 1);
  EXPECT_EQ(name, CString("Other Browser"));
  ASSERT_EQ(VeskUtility::GetIEDescription(text), 1);
  EXPECT_EQ(text, CString("預設瀏覽器為Other Browser。"));
}
