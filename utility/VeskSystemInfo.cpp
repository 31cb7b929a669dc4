#include "VeskSystemInfo.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <grp.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>
#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Gdi.h"
#include "platform/Monitors.h"
#include "platform/SettingsStore.h"

namespace VeskUtility {

const GUID GUID_DEVINTERFACE_DISK_CLASS = {0x53F56307, 0xB6BF, 0x11D0, {0x94, 0xF2, 0x00, 0xA0, 0xC9, 0x1E, 0xFB, 0x8B}};
const GUID GUID_DISPLAY_CLASS = {0x4D36E968, 0xE325, 0x11CE, {0xBF, 0xC1, 0x08, 0x00, 0x2B, 0xE1, 0x03, 0x18}};

namespace {

const char kLoopback[] = "127.0.0.1";

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Trimmed(std::string s) {
  const auto begin = s.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return std::string();
  return s.substr(begin, s.find_last_not_of(" \t\r\n") - begin + 1);
}

// A plain or expandable string value that ends within 200 characters.
bool ReadRegistryString(HKEY root, const char* path, const char* name, CString& out) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(root, path, 0, KEY_READ | KEY_WOW64_64KEY, &key) != ERROR_SUCCESS) return false;
  char buffer[201] = {};
  DWORD type = 0, size = 200;
  const LSTATUS status = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return false;
  if (std::memchr(buffer, '\0', size) == nullptr) return false;
  out = buffer;
  return true;
}

bool ReadRegistryDword(HKEY key, const char* name, DWORD& value) {
  DWORD type = 0, size = sizeof value;
  return RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) == ERROR_SUCCESS &&
         type == REG_DWORD;
}

uint64_t MemInfoBytes(const std::string& meminfo, const char* field) {
  const auto at = meminfo.find(std::string(field) + ":");
  if (at == std::string::npos) return 0;
  return std::strtoull(meminfo.c_str() + at + std::strlen(field) + 1, nullptr, 10) * 1024;
}

struct Adapter {
  std::string name;
  std::vector<unsigned char> address;
  bool loopback;
};

bool ReadAdapters(std::vector<Adapter>& adapters) {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    if (!a->ifa_addr || a->ifa_addr->sa_family != AF_PACKET) continue;
    const auto* link = reinterpret_cast<const sockaddr_ll*>(a->ifa_addr);
    adapters.push_back({a->ifa_name, std::vector<unsigned char>(link->sll_addr, link->sll_addr + link->sll_halen),
                        (a->ifa_flags & IFF_LOOPBACK) != 0});
  }
  freeifaddrs(list);
  return true;
}

// The description: `label` and then what get() finds; 0, the text untouched, when it finds nothing.
int Described(CString& text, const char* label, int (*get)(CString&)) {
  CString value;
  if (!get(value)) return 0;
  text = label;
  text += value;
  return 1;
}

}  // namespace

int CheckWindowsVersion(WORD major, WORD minor, WORD servicePackMajor, WORD servicePackMinor, BYTE condition,
                        DWORD) {
  const unsigned long long ours = 10ull << 48, asked = (static_cast<unsigned long long>(major) << 48) |
                                                      (static_cast<unsigned long long>(minor) << 32) |
                                                      (static_cast<unsigned long long>(servicePackMajor) << 16) |
                                                      servicePackMinor;
  switch (condition) {
    case 1: return ours == asked;
    case 2: return ours > asked;
    case 3: return ours >= asked;
    case 4: return ours < asked;
    case 5: return ours <= asked;
    default: return 0;
  }
}

int GetOS(CString& name) {
  // The distribution's own name, with the architecture label as the system gives it.
  std::string pretty;
  std::istringstream release(ReadWhole("/etc/os-release"));
  for (std::string line; std::getline(release, line);) {
    if (line.rfind("PRETTY_NAME=", 0) == 0) {
      pretty = line.substr(12);
      if (pretty.size() >= 2 && pretty.front() == '"') pretty = pretty.substr(1, pretty.size() - 2);
    }
  }
  utsname u{};
  if (uname(&u) != 0) return 0;
  CString text = pretty.empty() ? CString(u.sysname) : CString(pretty);
  text.AppendFormat(" %s %s", u.sysname, u.release);
  const std::string machine = u.machine;
  const char* label = machine == "x86_64" || machine == "aarch64" ? "64-bit"
                      : (machine.size() == 4 && machine[0] == 'i' && machine.substr(2) == "86") ? "32-bit"
                                                                                                : nullptr;
  if (label) text.AppendFormat(" (%s)", label);
  name = text;
  return 1;
}

int GetOSDescription(CString& text) { return Described(text, "OS為", GetOS); }

int GetOS_BeforeWin7() { return 0; }

DWORD GetThreadLocaleId() {
  const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::string locale;
  for (const char* n : names) {
    const char* v = std::getenv(n);
    if (v && *v) {
      locale = v;
      break;
    }
  }
  locale = locale.substr(0, locale.find_first_of(".@"));
  static const struct {
    const char* name;
    DWORD id;
  } table[] = {{"zh_TW", 0x0404}, {"zh_HK", 0x0C04}, {"zh_MO", 0x1404}, {"zh_CN", 0x0804}, {"zh_SG", 0x1004},
               {"ja_JP", 0x0411}, {"ko_KR", 0x0412}, {"en_GB", 0x0809}, {"en_US", 0x0409}, {"de_DE", 0x0407},
               {"fr_FR", 0x040C}};
  for (const auto& row : table)
    if (locale == row.name) return row.id;
  return 0x0409;  // C, POSIX and anything unlisted: the neutral English of the system
}

int IsDefaultLang_ChineseTraditional() { return GetThreadLocaleId() == 0x0404; }

int GetLang(CString& text) {
  const DWORD id = GetThreadLocaleId();
  if (id == 0x0404)
    text = "Chinese(Traditional)";
  else
    text.Format("非 Chinese(Traditional)， 0x%08x。", id);
  return 1;
}

int GetLangDescription(CString& text) {
  CString lang;
  GetLang(lang);
  text.Format("語系%s", lang.GetString());
  return 1;
}

// Administrators here: members of the groups that may use sudo.
int IsAdminRunning() {
  if (geteuid() == 0) return 1;
  int count = 0;
  getgroups(0, nullptr);
  count = getgroups(0, nullptr);
  if (count < 0) return 0;
  std::vector<gid_t> groups(static_cast<size_t>(count) + 1);
  count = getgroups(count, groups.data());
  if (count < 0) return 0;
  groups.resize(static_cast<size_t>(count));
  groups.push_back(getegid());
  for (gid_t g : groups) {
    const group* entry = getgrgid(g);
    if (!entry) continue;
    const std::string name = entry->gr_name;
    if (name == "sudo" || name == "wheel" || name == "admin") return 1;
  }
  return 0;
}

int GetAuthorityDescription(CString& text) {
  if (geteuid() == 0)
    text = "使用者有Admin權限。";
  else if (IsAdminRunning())
    text = "非以管理者身份執行，但有Admin權限。";
  else
    text = "使用者非Admin，權限可能不足。";
  return 1;
}

int GetLastUpdateTime(CString& text) {
  return ReadRegistryString(HKEY_LOCAL_MACHINE,
                            "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\WindowsUpdate\\Auto Update\\Results\\Install",
                            "LastSuccessTime", text);
}

int GetLastDownloadTime(CString& text) {
  return ReadRegistryString(HKEY_LOCAL_MACHINE,
                            "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\WindowsUpdate\\Auto Update\\Results\\Download",
                            "LastSuccessTime", text);
}

int GetIEVersion(CString& text) {
  return ReadRegistryString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Internet Explorer", "svcVersion", text) ||
         ReadRegistryString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Internet Explorer", "Version", text);
}

int GetDefaultBrowser(CString& name) {
  CString progId;
  if (ReadRegistryString(HKEY_CURRENT_USER,
                         "Software\\Microsoft\\Windows\\Shell\\Associations\\UrlAssociations\\http\\UserChoice",
                         "ProgId", progId) &&
      !progId.IsEmpty()) {
    static const struct {
      const char* part;
      const char* browser;
    } known[] = {{"Internet Explorer", "Internet Explorer"}, {"IE.HTTP", "Internet Explorer"},
                 {"MSEdge", "Microsoft Edge"},                {"Firefox", "Mozilla Firefox"},
                 {"Chrome", "Google Chrome"}};
    for (const auto& row : known) {
      if (progId.Find(row.part) >= 0) {
        name = row.browser;
        return 1;
      }
    }
    name = progId;
    CString friendly;
    if (ReadRegistryString(HKEY_CLASSES_ROOT, progId, "FriendlyTypeName", friendly)) {
      if (friendly.Find("MicrosoftEdge") >= 0)
        name = "Microsoft Edge";
      else if (!friendly.IsEmpty())
        name = friendly;
    }
    return 1;
  }
  CString command;
  if (!ReadRegistryString(HKEY_CLASSES_ROOT, "http\\shell\\open\\command", "", command)) return 0;
  if (command.Find("Internet Explorer") >= 0) {
    name = "Internet Explorer";
  } else if (command.Find("Firefox") >= 0) {
    name = "Mozilla Firefox";
  } else if (command.Find("Chrome") >= 0) {
    name = "Google Chrome";
  } else {
    return 0;
  }
  return 1;
}

int GetIEDescription(CString& text) {
  CString browser, version;
  const int haveBrowser = GetDefaultBrowser(browser);
  const int haveVersion = GetIEVersion(version);
  if (haveBrowser) text.Format("預設瀏覽器為%s。", browser.GetString());
  if (haveVersion) text.AppendFormat("IE版本：%s", version.GetString());
  return haveBrowser || haveVersion;
}

int GetOneDriveMode(CString& text) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Microsoft\\OneDrive", 0, KEY_READ | KEY_WOW64_64KEY, &key) !=
      ERROR_SUCCESS)
    return 0;
  DWORD firstRun = 0;
  text = ReadRegistryDword(key, "FirstRun", firstRun) && firstRun == 1 ? "曾使用 " : "未使用 ";
  RegCloseKey(key);
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Policies\\Microsoft\\Windows\\OneDrive", 0,
                   KEY_READ | KEY_WOW64_64KEY, &key) == ERROR_SUCCESS) {
    DWORD disabled = 0;
    text += ReadRegistryDword(key, "DisableFileSyncNGSC", disabled) && disabled == 1 ? "(已關閉同步)" : "(開啟同步)";
    RegCloseKey(key);
  }
  return 1;
}

void FormatDPIText(int dpi, CString& text) {
  const char* word = dpi == 96 ? "一般" : (dpi >= 97 && dpi <= 120 ? "大" : "自訂");
  text.Format("%s(%d DPI)", word, dpi);
}

int GetDPI(CString& text) {
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  if (!screen) return 0;
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  DeleteDC(screen);
  FormatDPIText(dpi, text);
  return 1;
}

int GetIP(CString& address) {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return 0;
  std::vector<uint32_t> table;
  for (ifaddrs* a = list; a; a = a->ifa_next)
    if (a->ifa_addr && a->ifa_addr->sa_family == AF_INET)
      table.push_back(ntohl(reinterpret_cast<const sockaddr_in*>(a->ifa_addr)->sin_addr.s_addr));
  freeifaddrs(list);
  if (table.empty() || table.size() > 33) return 0;
  std::sort(table.begin(), table.end());
  for (uint32_t host : table) {
    if (host == 0) continue;
    in_addr in{htonl(host)};
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &in, text, sizeof text);
    if (std::strcmp(text, kLoopback) != 0) {
      address = text;
      return 1;
    }
  }
  address = kLoopback;
  return 1;
}

int GetIPAddress(CString& text) { return Described(text, "Local IP: ", GetIP); }

unsigned long GetNumberOfProcessors() {
  const long n = sysconf(_SC_NPROCESSORS_ONLN);
  return n > 0 ? static_cast<unsigned long>(n) : 1;
}

int GetProcessorName(CString& name) {
  char brand[49] = {};
#if defined(__x86_64__) || defined(__i386__)
  unsigned leaves = __get_cpuid_max(0x80000000u, nullptr);
  if (leaves >= 0x80000004u) {
    unsigned* words = reinterpret_cast<unsigned*>(brand);
    for (unsigned leaf = 0; leaf < 3; ++leaf)
      __get_cpuid(0x80000002u + leaf, &words[leaf * 4], &words[leaf * 4 + 1], &words[leaf * 4 + 2],
                  &words[leaf * 4 + 3]);
    brand[48] = '\0';
    name = brand;
    return 1;
  }
#endif
  // Elsewhere the kernel's description of the first processor.
  std::istringstream info(ReadWhole("/proc/cpuinfo"));
  for (std::string line; std::getline(info, line);) {
    if (line.rfind("model name", 0) == 0 && line.find(':') != std::string::npos) {
      name = Trimmed(line.substr(line.find(':') + 1)).c_str();
      return 1;
    }
  }
  name.Empty();
  return 1;
}

int GetTotalRAM(CString& total, CString& available, CString& used) {
  const std::string meminfo = ReadWhole("/proc/meminfo");
  const uint64_t all = MemInfoBytes(meminfo, "MemTotal"), free = MemInfoBytes(meminfo, "MemAvailable");
  const double gib = 1024.0 * 1024.0 * 1024.0;
  total.Format("%.2f GBytes", all / gib);
  available.Format("%.2f GBytes", free / gib);
  used.Format("%.2f GBytes", (all - std::min(all, free)) / gib);
  return 1;
}

void FormatWorkingSetText(uint64_t kilobytes, CString& text) {
  text.Empty();
  if (kilobytes / 1000 > 0)
    text.Format("[AP使用記憶體]%llu,%03llu", static_cast<unsigned long long>(kilobytes / 1000),
                static_cast<unsigned long long>(kilobytes % 1000)),
        text += "K ";
}

int GetAPUseRAM(CString& text, int withSystemMemory) {
  const std::string status = ReadWhole("/proc/self/status");
  const auto at = status.find("VmRSS:");
  if (at == std::string::npos) return 0;
  const uint64_t kilobytes = std::strtoull(status.c_str() + at + 6, nullptr, 10);
  CString result;
  FormatWorkingSetText(kilobytes, result);
  if (withSystemMemory) {
    CString total, available, used;
    GetTotalRAM(total, available, used);
    result.AppendFormat(",[系統記憶體]已用:%s可用:%s", used.GetString(), available.GetString());
  }
  text = result;
  return 1;
}

int GetPCINFO(const GUID& deviceClass, DWORD, DWORD, CString& text) {
  std::vector<std::string> names;
  if (std::memcmp(&deviceClass, &GUID_DEVINTERFACE_DISK_CLASS, sizeof(GUID)) == 0) {
    DIR* dir = opendir("/sys/block");
    if (!dir) return 0;
    std::vector<std::string> disks;
    while (dirent* e = readdir(dir)) {
      const std::string d = e->d_name;
      if (d[0] == '.' || d.rfind("loop", 0) == 0 || d.rfind("ram", 0) == 0 || d.rfind("zram", 0) == 0) continue;
      disks.push_back(d);
    }
    closedir(dir);
    std::sort(disks.begin(), disks.end());
    for (const auto& d : disks) {
      std::string model = Trimmed(ReadWhole("/sys/block/" + d + "/device/model"));
      names.push_back(model.empty() ? d : model);
    }
  } else if (std::memcmp(&deviceClass, &GUID_DISPLAY_CLASS, sizeof(GUID)) == 0) {
    DIR* dir = opendir("/sys/bus/pci/devices");
    if (!dir) return 0;
    std::vector<std::string> devices;
    while (dirent* e = readdir(dir))
      if (e->d_name[0] != '.') devices.push_back(e->d_name);
    closedir(dir);
    std::sort(devices.begin(), devices.end());
    for (const auto& d : devices) {
      const std::string base = "/sys/bus/pci/devices/" + d + "/";
      if (Trimmed(ReadWhole(base + "class")).rfind("0x03", 0) != 0) continue;
      names.push_back("PCI " + Trimmed(ReadWhole(base + "vendor")) + ":" + Trimmed(ReadWhole(base + "device")));
    }
  } else {
    return 0;
  }
  CString collected;
  for (const auto& n : names) {
    CString trimmed = collected;
    if (trimmed.Trim().IsEmpty())
      collected = n.c_str();
    else
      collected += CString("\r\n") + n.c_str();
  }
  text = collected;
  return 1;
}

int GetBootTime(CString& text) {
  text.Empty();
  const std::string stat = ReadWhole("/proc/stat");
  const auto at = stat.find("\nbtime ");
  if (at == std::string::npos) return 0;
  const time_t boot = static_cast<time_t>(std::strtoll(stat.c_str() + at + 7, nullptr, 10));
  tm local{};
  if (!localtime_r(&boot, &local)) return 0;
  text.Format("%04d年%02d月%02d日 %02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
              local.tm_min);
  return 1;
}

int GetDescriptionName(CString& text) {
  std::vector<Adapter> adapters;
  if (!ReadAdapters(adapters)) return 1;
  for (const auto& a : adapters) {
    // Ethernet (ARPHRD_ETHER 1); the interface name is the only description Linux keeps.
    if (!a.loopback && Trimmed(ReadWhole("/sys/class/net/" + a.name + "/type")) == "1") text = a.name.c_str();
  }
  return 1;
}

int GetMAC(CStringArray& addresses) {
  addresses.RemoveAll();
  std::vector<Adapter> adapters;
  if (!ReadAdapters(adapters)) return 0;
  for (const auto& a : adapters) {
    // The loopback device has no hardware of its own (its address is all zero).
    if (a.loopback || a.address.empty()) continue;
    if (std::all_of(a.address.begin(), a.address.end(), [](unsigned char b) { return b == 0; })) continue;
    CString text;
    for (unsigned char b : a.address) text.AppendFormat("%02X", b);
    addresses.Add(text);
  }
  return 1;
}

int GetMAC(CString& address) {
  address.Empty();
  CStringArray list;
  if (!GetMAC(list) || list.GetSize() == 0) return 0;
  address = list[0];
  return 1;
}

int GetScreenCoordinate(int& width, int& height) {
  width = GetSystemMetrics(SM_CXSCREEN);
  height = GetSystemMetrics(SM_CYSCREEN);
  return 1;
}

int GetVirtualScreenCoordinate(int& width, int& height) {
  const RECT r = Platform::GetVirtualScreenRect();
  width = r.right - r.left;
  height = r.bottom - r.top;
  return 1;
}

int GetCurrentUserName(CString& name) {
  const passwd* entry = getpwuid(geteuid());
  if (entry && entry->pw_name) {
    name = CString(entry->pw_name).Left(256);
    return 1;
  }
  const char* user = std::getenv("USER");
  if (!user || !*user) return 0;
  name = CString(user).Left(256);
  return 1;
}

int GetAPPDataPath(CString& path) {
  const std::string folder = Platform::SpecialFolderPath(CSIDL_LOCAL_APPDATA);
  if (folder.empty()) return 0;
  path = folder.c_str();
  struct stat st {};
  return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? 1 : 0;
}

// Programs here carry no version resource.
int GetFileVersionOfApplication(char*, CString&) { return 0; }

}  // namespace VeskUtility
