#include "VeskLoadGlobalInfo.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "CGlobalSetting.h"
#include "CVeskSetting.h"
#include "ConfigPaths.h"
#include "SettingFileStore.h"
#include "VeskBase64.h"
#include "VeskSystemInfo.h"
#include "ZipFolder.h"
#include "platform/Clock.h"
#include "platform/DataProtection.h"
#include "platform/FileSystem.h"
#include "platform/Internet.h"
#include "platform/MessageBox.h"
#include "platform/Messages.h"
#include "platform/RegularFile.h"
#include "platform/TextLines.h"

namespace fs = std::filesystem;

namespace VeskLoadGlobalInfo {

namespace {

constexpr char kLoginSection[] = "Calvenor";

bool AccInfoPath(CString& path) {
  path = GetAPIdPwdFilePath();
  return !path.IsEmpty();
}

bool ReadWholeFile(const char* path, size_t bound, std::string& bytes) {
  return Platform::ReadRegularFile(Platform::ResolvePath(path), bound, bytes) == Platform::FileRead::kRead;
}

// The keys of one section of a settings text, by the settings file's reading rules (first
// value of a key wins). False when the text has no line that reads as settings at all.
bool ParseSection(const std::string& text, const char* wanted, std::map<std::string, std::string>& keys,
                  bool& sectionFound) {
  keys.clear();
  sectionFound = false;
  bool anySection = false;
  bool inWanted = false;
  for (const std::string_view view : Platform::SplitTextLines(text)) {
    const std::string line(view);
    if (line.empty() || line[0] == '#' || line[0] == '/') continue;
    if (line[0] == '[') {
      std::string name = line;
      const auto notSpace = name.find_first_not_of(" \t");
      const auto lastNotSpace = name.find_last_not_of(" \t");
      name = notSpace == std::string::npos ? std::string() : name.substr(notSpace, lastNotSpace - notSpace + 1);
      while (!name.empty() && (name.front() == '[' || name.front() == ']')) name.erase(0, 1);
      while (!name.empty() && (name.back() == '[' || name.back() == ']')) name.pop_back();
      anySection = true;
      inWanted = name == wanted;
      if (inWanted) sectionFound = true;
      continue;
    }
    const size_t equal = line.find('=');
    if (!inWanted || equal == std::string::npos || equal == 0) continue;
    keys.emplace(line.substr(0, equal), line.substr(equal + 1));
  }
  return anySection;
}

std::string CutAtLineEnd(const CString& text) {
  std::string value = text.GetString();
  const size_t cut = value.find_first_of("\r\n");
  if (cut != std::string::npos) value.resize(cut);
  return value;
}

bool WriteProtectedLogin(const CString& account, const CString& password) {
  CString path;
  if (!AccInfoPath(path)) return false;
  const std::string text = std::string("[") + kLoginSection + "]\r\nAcc=" + CutAtLineEnd(account) + "\r\nPwd=" +
                           CutAtLineEnd(password) + "\r\n";
  std::string blob;
  if (!Platform::ProtectData(text, blob)) return false;
  const std::string encoded = VeskBase64::Encode(blob, 76, "\r\n") + "\r\n";
  const std::string parent = fs::path(Platform::ResolvePath(path.GetString())).parent_path().string();
  if (!parent.empty()) Platform::CreateFolderTree(parent.c_str());
  // Readable by its owner only, like the key that protects it.
  return Platform::WriteFileAtomically(path.GetString(), encoded.data(), encoded.size(), 0600);
}

bool IsLeftOutFile(const CString& name) {
  static const char* const kNames[] = {"Commodity.sdb", "Group.sdb", "Korvix.log", "Korvix_bk.log"};
  for (const char* left : kNames)
    if (name.CompareNoCase(left) == 0) return true;
  return false;
}

std::string Normalised(const char* path) {
  std::string text = path ? path : "";
  for (char& c : text)
    if (c == '\\') c = '/';
  return text;
}

bool CopyOneFile(const fs::path& from, const fs::path& to) {
  std::error_code error;
  return fs::copy_file(from, to, fs::copy_options::overwrite_existing, error) && !error;
}

// A trailing ":port" on the FTP host names a port other than the default.
void SplitHostPort(CString& host, int& port) {
  port = 0;
  const std::string text = host.GetString();
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon + 1 >= text.size() || text.find(':') != colon) return;
  for (size_t i = colon + 1; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return;
  const long value = std::strtol(text.c_str() + colon + 1, nullptr, 10);
  if (value <= 0 || value > 65535) return;
  port = static_cast<int>(value);
  host = CString(text.substr(0, colon).c_str());
}

void ShowBox(UINT type, const char* format, const char* argument) {
  CString text;
  text.Format(format, argument);
  AfxMessageBox(text, type);
}

CString UserName() {
  CString name;
  VeskUtility::GetCurrentUserName(name);
  return name;
}

CString LocalIp() {
  CString ip;
  if (!VeskUtility::GetIP(ip) || ip.IsEmpty()) ip = "127.0.0.1";
  return ip;
}

CString MacAddress() {
  CString mac = VeskConfig::GetPrivateMAC();
  if (mac.IsEmpty()) VeskUtility::GetMAC(mac);
  return mac;
}

// The copy goes to a new folder beside the target and takes the target's place only when it is
// whole, so the backup holds one day's files: the old one stays as it was when the copy fails.
bool ReplaceFolderWithCopy(const CString& source, const CString& target) {
  const fs::path to = Platform::ResolvePath(target.GetString());
  const fs::path fresh = to.string() + ".new";
  const fs::path previous = to.string() + ".old";
  std::error_code error;
  fs::remove_all(fresh, error);
  if (!CopyFolder(source, fresh.string().c_str())) {
    fs::remove_all(fresh, error);
    return false;
  }
  fs::remove_all(previous, error);
  const bool hadOne = fs::exists(to, error);
  if (hadOne) {
    fs::rename(to, previous, error);
    if (error) {
      fs::remove_all(fresh, error);
      return false;
    }
  }
  fs::rename(fresh, to, error);
  if (error) {
    if (hadOne) fs::rename(previous, to, error);
    fs::remove_all(fresh, error);
    return false;
  }
  fs::remove_all(previous, error);
  return true;
}

void ReadServerSection(const CVeskSetting& setting, const char* section, int random, std::map<CString, CString>& out) {
  out.clear();
  const uint32_t count = setting.GetKeyListCount(section);
  std::vector<const char*> keys(count);
  const uint32_t got = count ? setting.GetKeyList(section, keys.data(), count) : 0;
  for (uint32_t i = 0; i < got; ++i) {
    CString key = keys[i];
    if (random) {
      // Shuffles the map's order; the divisor is never 0.
      const int divisor = 1 + std::rand() % RAND_MAX;
      key.Format("%d_%s", static_cast<int>(GetTickCount() % static_cast<DWORD>(divisor)), keys[i]);
    }
    out[key] = setting.QueryString(section, keys[i], "");
  }
}

}  // namespace

CString GetAPIdPwdFilePath() {
  // The login is read before the user is known, so the file cannot lie in the folder that the
  // login names: it lies in this user's template folder beside the protection key.
  const fs::path folder = fs::path(Platform::ProtectionKeyPath()).parent_path();
  if (folder.empty()) return CString();
  return CString((folder / VeskConfig::GetPrivateTemplateFolderName() / "AccInfo").string().c_str());
}

int LoadFileDecode(const char* sourcePath, const char* targetPath) {
  if (!sourcePath || !targetPath) return 0;
  std::string text;
  if (!ReadWholeFile(sourcePath, Platform::kSettingsFileBound, text) || text.empty()) return 0;
  std::string bytes;
  if (!VeskBase64::DecodeLenient(text, bytes)) return 0;
  const size_t zero = bytes.find('\0');
  if (zero != std::string::npos) bytes.resize(zero);
  if (bytes.empty()) return 0;
  // Through a temporary and a rename: a crash while writing leaves the old file whole.
  return Platform::WriteFileAtomically(targetPath, bytes) ? 1 : 0;
}

int LoadAPIdPwd(CString& account, CString& password, CString* setAside) {
  if (setAside) setAside->Empty();
  CString path;
  if (!AccInfoPath(path) || !PathFileExists(path)) return 0;
  // A saved login that cannot be read is no login; kept aside for someone to look at, it is
  // neither read again at every start nor written over.
  auto damaged = [&path, setAside] {
    CString aside;
    VeskConfig::SetAsideFile(path, aside);
    if (setAside) *setAside = aside.IsEmpty() ? path : aside;
    return -1;
  };
  std::string raw;
  if (!ReadWholeFile(path, Platform::kSavedLoginFileBound, raw) || raw.empty()) return damaged();

  std::string text;
  bool migrate = false;
  std::map<std::string, std::string> keys;
  bool sectionFound = false;
  std::string decoded;
  if (ParseSection(raw, kLoginSection, keys, sectionFound) && sectionFound) {
    // Written in clear by an old build.
    text = raw;
    migrate = true;
  } else {
    if (!VeskBase64::DecodeLenient(raw, decoded)) return damaged();
    std::string clear;
    if (Platform::UnprotectData(decoded, clear)) {
      text = clear;
    } else {
      // Base64 only: an old build's form.
      const size_t zero = decoded.find('\0');
      text = zero == std::string::npos ? decoded : decoded.substr(0, zero);
      migrate = true;
    }
    // Neither this home's protected login (another home's, cut, or its key refused) nor an old form.
    if (!ParseSection(text, kLoginSection, keys, sectionFound)) return damaged();
  }
  if (sectionFound && !keys.empty()) {
    // Cut where a rewrite cuts it: what is read is what is kept.
    auto value = [&keys](const char* key) {
      auto it = keys.find(key);
      return it == keys.end() ? CString() : CString(CutAtLineEnd(CString(it->second.c_str())).c_str());
    };
    account = value("Acc");
    password = value("Pwd");
    if (migrate) WriteProtectedLogin(account, password);
  } else if (migrate) {
    WriteProtectedLogin(CString(), CString());
  }
  return 1;
}

int SaveAPIdPwd(const CString& account, const CString& password) {
  return WriteProtectedLogin(account, password) ? 1 : 0;
}

int DeleteAPIdPwdFile() {
  CString path;
  if (!AccInfoPath(path) || !PathFileExists(path)) return 0;
  DeleteFile(path);
  return 1;
}

int LoadSpecialPersonalDir(CString& folder, int& fromBroker) {
  CString brokerPath;
  brokerPath.Format("%s\\%s", VeskConfig::GetPublicDir(), "Broker.ini");
  CVeskSetting broker;
  if (PathFileExists(brokerPath) && broker.LoadFile(brokerPath)) {
    const CString user = broker.QueryString("Setting", "User", "");
    if (!user.IsEmpty()) VeskConfig::CGlobalSetting::Instance().SetUpgrexSource(user);
    folder = broker.QueryString("Setting", "Path", "");
    if (folder.GetLength() > 2) {
      fromBroker = 1;
      return 1;
    }
    folder.Empty();
  }
  fromBroker = 0;
  CString templatePath;
  CVeskSetting apc;
  if (VeskConfig::GetPublicTemplateFilePath(templatePath, "Vesk", "APCPath.ini", nullptr, nullptr) &&
      PathFileExists(templatePath) && apc.LoadFile(templatePath)) {
    folder = apc.QueryString("UserSetting", "Path", "");
    if (folder.GetLength() > 2) return 1;
    folder.Empty();
  }
  return 0;
}

int IsDirectory(const char* path) {
  if (!path) return 0;
  std::string text = path;
  if (!text.empty() && text.back() == '\\') text.pop_back();
  return PathIsDirectory(text.c_str()) ? 1 : 0;
}

int CopyFolder(const char* source, const char* target) {
  if (!source || !target || !IsDirectory(source)) return 0;
  std::string from = Normalised(source);
  std::string to = Normalised(target);
  if (from.back() != '/') from += '/';
  if (to.empty() || to.back() != '/') to += '/';
  if (from == to) return 1;
  if (!IsDirectory(to.c_str()) && !CreateDirectory(to.c_str(), nullptr)) return 0;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(Platform::ResolvePath(from.c_str()), error)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_directory(error)) {
      if (name == "Log") continue;
      if (!CopyFolder((from + name).c_str(), (to + name).c_str())) return 0;
    } else {
      if (IsLeftOutFile(name.c_str())) continue;
      if (!CopyOneFile(entry.path(), Platform::ResolvePath((to + name).c_str()))) return 0;
    }
  }
  return error ? 0 : 1;
}

int DirectoryOperate(CString sourcePattern, CString targetPattern, unsigned int depth) {
  sourcePattern.Replace("\\*.*", "");
  sourcePattern.Replace("/*.*", "");
  targetPattern.Replace("\\*.*", "");
  targetPattern.Replace("/*.*", "");
  const std::string sourceFolder = Normalised(sourcePattern);
  const std::string targetFolder = Normalised(targetPattern);
  int result = 0;
  std::error_code error;
  for (const fs::directory_entry& entry :
       fs::directory_iterator(Platform::ResolvePath(sourceFolder.c_str()), error)) {
    const std::string name = entry.path().filename().string();
    const std::string targetPath = targetFolder + "/" + name;
    if (entry.is_directory(error)) {
      if (CString(name.c_str()).CompareNoCase("Log") == 0) continue;
      CreateDirectory(targetPath.c_str(), nullptr);
      result = DirectoryOperate(CString((sourceFolder + "/" + name + "/*.*").c_str()),
                                CString((targetPath + "/*.*").c_str()), depth);
    } else {
      if (IsLeftOutFile(name.c_str())) continue;
      result = CopyOneFile(entry.path(), Platform::ResolvePath(targetPath.c_str())) ? 1 : 0;
    }
    if (!result) return 0;
  }
  return result;
}

BOOL MakeBackupNames(int backType, const CString& privateFolder, const CString& netFolder, const CString& user,
                     const CString& ip, const CString& mac, CString& archivePath, CString& remoteName,
                     CString& netTarget) {
  switch (backType) {
    case 0:
      archivePath.Format("%s\\%s.zip", privateFolder.GetString(), user.GetString());
      remoteName.Format("%s.zip", user.GetString());
      netTarget.Format("%s\\%s", netFolder.GetString(), user.GetString());
      return TRUE;
    case 1:
    case 2: {
      const CString& second = backType == 1 ? ip : mac;
      archivePath.Format("%s\\%s_%s.zip", privateFolder.GetString(), user.GetString(), second.GetString());
      remoteName.Format("%s_%s.zip", user.GetString(), second.GetString());
      netTarget.Format("%s\\%s_%s", netFolder.GetString(), user.GetString(), second.GetString());
      return TRUE;
    }
    case 3:
      archivePath.Format("%s\\%s_%s_%s.zip", privateFolder.GetString(), user.GetString(), ip.GetString(),
                         mac.GetString());
      remoteName.Format("%s_%s_%s.zip", user.GetString(), ip.GetString(), mac.GetString());
      netTarget.Format("%s\\%s_%s_%s", netFolder.GetString(), user.GetString(), ip.GetString(), mac.GetString());
      return TRUE;
    default:
      return FALSE;
  }
}

int UpLoadUserSetting() {
  const VeskConfig::CGlobalSetting& global = VeskConfig::CGlobalSetting::Instance();
  CString host = global.GetFtpHost();
  host.Trim();
  int port = 0;
  SplitHostPort(host, port);
  if (host.IsEmpty() || host == "127.0.0.1" || host.CompareNoCase("Localhost") == 0) return 0;
  const CString privateFolder = VeskConfig::GetPrivateConfigDir();
  if (privateFolder.IsEmpty() || !IsDirectory(privateFolder)) return 0;

  CString archivePath, remoteName, netTarget;
  if (!MakeBackupNames(global.GetBackType(), privateFolder, CString(), UserName(), LocalIp(), MacAddress(),
                       archivePath, remoteName, netTarget))
    return 0;
  if (!VeskUtility::CreateZipFromDir(privateFolder, archivePath, 0)) {
    ShowBox(MB_ICONINFORMATION, "備份檔產出失敗。 檔案路徑：\n %s", archivePath);
    return 0;
  }
  CString user = global.GetFTPUSER();
  CString password = global.GetFTPPWD();
  user.Trim();
  password.Trim();
  Platform::FtpUploadOptions options;
  options.port = port;
  const Platform::InternetResult result = Platform::FtpUploadFile(host, user, password, archivePath, remoteName, options);
  if (!result.ok) {
    CString message = result.error;
    if (message.GetLength() > 1024) message = message.Left(1024);
    ShowBox(MB_OK, "[AP自動備份功能-FTP]\nError: %s", message);
    return 0;
  }
  return 1;
}

int UpCopyUserSetting() {
  const VeskConfig::CGlobalSetting& global = VeskConfig::CGlobalSetting::Instance();
  CString backupFolder = global.GetNetPath();
  if (!backupFolder.IsEmpty() && (backupFolder.Right(1) == "\\" || backupFolder.Right(1) == "/")) {
    // The shell's remove-file-spec: a trailing separator goes.
    backupFolder = backupFolder.Left(backupFolder.GetLength() - 1);
  }
  if (!IsDirectory(backupFolder)) {
    ShowBox(MB_OK, "請檢查備份路徑( %s )是否正確!", backupFolder);
    return 0;
  }
  const CString privateFolder = VeskConfig::GetPrivateConfigDir();
  if (!IsDirectory(privateFolder)) {
    ShowBox(MB_OK, "請檢查個人化路徑( %s )是否正確!", privateFolder);
    return 0;
  }
  CString archivePath, remoteName, netTarget;
  if (!MakeBackupNames(global.GetBackType(), privateFolder, backupFolder, UserName(), LocalIp(), MacAddress(),
                       archivePath, remoteName, netTarget))
    return 0;
  if (ReplaceFolderWithCopy(privateFolder, netTarget)) return 1;
  ShowBox(MB_OK, "備份至 %s 失敗", netTarget);
  return 0;
}

int LoadBalanceInfo(std::map<CString, CString>& servers, std::map<CString, CString>& pushes) {
  CString path;
  CVeskSetting setting;
  if (!VeskConfig::GetPublicTemplateFilePath(path, "Vesk", "LoadBalance.ini", nullptr, nullptr) ||
      !PathFileExists(path) || !setting.LoadFile(path))
    return 0;
  const int random = setting.QueryInteger("Random", "Open", 0);
  ReadServerSection(setting, "APServer", random, servers);
  ReadServerSection(setting, "OCPush", random, pushes);
  return 1;
}

int LoadGroupServersInfo(std::deque<SServersInfo>& groups) {
  CString path;
  CVeskSetting setting;
  if (!VeskConfig::GetPublicTemplateFilePath(path, "Vesk", "CLoginDHtmlDialog", "Servers.ini", nullptr) ||
      !PathFileExists(path) || !setting.LoadFile(path))
    return 0;
  groups.clear();
  for (int n = 1; n <= 16; ++n) {
    CString section;
    section.Format("Group%02d", n);
    if (setting.GetKeyListCount(section) == 0) continue;
    SServersInfo info;
    CString* fields[] = {&info.strName, &info.strPSC, &info.strTAQuery, &info.strOCPush,
                         &info.strAPGW, &info.strUpdate, &info.strWeb};
    const char* keys[] = {"Name", "PSC", "TAQuery", "OCPush", "APGW", "Update", "Web"};
    bool complete = true;
    for (int i = 0; i < 7; ++i) {
      *fields[i] = setting.QueryString(section, keys[i], "");
      if (fields[i]->IsEmpty()) complete = false;
    }
    if (complete) groups.push_back(info);
  }
  return 1;
}

int LoadCopartnershipAlertCheckURL(const char* address, int& answer) {
  std::string body;
  const Platform::InternetResult result = Platform::HttpGetToMemory(address, body);
  if (!result.ok || body.empty()) {
    answer = 0;
    return 0;
  }
  const size_t zero = body.find('\0');
  if (zero != std::string::npos) body.resize(zero);
  CString text(body.c_str());
  text.Trim(' ');
  answer = text.CompareNoCase("true") == 0 ? 1 : 0;
  return 1;
}

}  // namespace VeskLoadGlobalInfo
