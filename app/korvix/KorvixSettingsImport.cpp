#include "KorvixSettingsImport.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "CUserSetting.h"
#include "ConfigPaths.h"
#include "VeskLoadGlobalInfo.h"
#include "ZipFolder.h"
#include "platform/FileSystem.h"

namespace fs = std::filesystem;

namespace {

std::string ImportNameWithForwardSlashes(const CString& text) {
  std::string path = text.GetString();
  for (char& c : path) c = c == '\\' ? '/' : c;
  return path;
}

bool IsAbsoluteImportName(const std::string& path) {
  return (!path.empty() && path[0] == '/') || (path.size() >= 2 && path[1] == ':');
}

// The archive the request names: as given when absolute, else in the private folder; empty when
// a relative name climbs out of it.
std::string ImportArchivePath(const CString& archive, const fs::path& folder) {
  const std::string name = ImportNameWithForwardSlashes(archive);
  if (IsAbsoluteImportName(name)) return Platform::ResolvePath(name);
  for (const fs::path& part : fs::path(name)) {
    if (part == "..") return {};
  }
  return Platform::ResolvePath((folder / name).string());
}

// Every path below the unpacked folder, a folder before what it holds.
bool ListUnpacked(const fs::path& staging, std::vector<fs::path>& entries) {
  std::error_code error;
  for (fs::recursive_directory_iterator it(staging, error), end; !error && it != end; it.increment(error)) {
    entries.push_back(fs::relative(it->path(), staging, error));
    if (error) return false;
  }
  return !error;
}

// Moves the unpacked tree over the private folder. Checked whole first, so that a file where a
// folder comes (or the reverse) refuses the import before anything moved.
bool MoveUnpacked(const fs::path& staging, const fs::path& folder) {
  std::vector<fs::path> entries;
  if (!ListUnpacked(staging, entries)) return false;
  std::error_code error;
  std::vector<fs::path> targets;
  for (const fs::path& entry : entries) {
    const fs::path target = Platform::ResolvePath((folder / entry).string());
    const bool isFolder = fs::is_directory(staging / entry, error);
    if (fs::exists(target, error) && fs::is_directory(target, error) != isFolder) return false;
    targets.push_back(target);
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    const fs::path from = staging / entries[i];
    if (fs::is_directory(from, error)) {
      fs::create_directories(targets[i], error);
    } else {
      fs::rename(from, targets[i], error);
    }
    if (error) return false;
  }
  return true;
}

}  // namespace

CString TakeSettingsImportRequest() {
  VeskConfig::CUserSetting& settings = VeskConfig::CUserSetting::Instance();
  const CString archive = settings.GetString(kSettingsImportKey, "", kSettingsImportSection).Trim();
  if (!archive.IsEmpty()) settings.SetString("", kSettingsImportKey, kSettingsImportSection);
  return archive;
}

int ImportUserSetting(const CString& archive, CString& failure) {
  const CString privateDir = VeskConfig::GetPrivateConfigDir();
  if (!VeskLoadGlobalInfo::IsDirectory(privateDir)) {
    failure.Format("個人化路徑( %s )不存在", privateDir.GetString());
    return 0;
  }
  const fs::path folder = fs::path(Platform::ResolvePath(privateDir.GetString())).lexically_normal();
  const std::string source = ImportArchivePath(archive, folder);
  std::error_code error;
  if (source.empty()) {
    failure.Format("匯入檔路徑( %s )不在個人化路徑內", archive.GetString());
    return 0;
  }
  if (!fs::is_regular_file(source, error)) {
    failure.Format("找不到匯入檔( %s )", archive.GetString());
    return 0;
  }
  // Beside the folder, so that the moves stay on its file system and a backup never takes it in.
  fs::path staging = folder.has_filename() ? folder : folder.parent_path();
  staging += ".import";
  fs::remove_all(staging, error);
  if (!fs::create_directory(staging, error)) {
    failure.Format("無法建立暫存目錄( %s )", staging.c_str());
    return 0;
  }
  const bool unpacked = VeskUtility::ExtractZIPFromDir(CString(source.c_str()), CString(staging.c_str())) != FALSE;
  const bool moved = unpacked && MoveUnpacked(staging, folder);
  fs::remove_all(staging, error);
  if (!moved) {
    failure.Format(unpacked ? "匯入檔( %s )無法放入個人化路徑" : "匯入檔( %s )無法解壓", archive.GetString());
    return 0;
  }
  VeskConfig::CUserSetting& settings = VeskConfig::CUserSetting::Instance();
  settings.ResetAndLoadContent();
  // An archive made while an import waited would otherwise ask for itself again at the next exit.
  if (!settings.GetString(kSettingsImportKey, "", kSettingsImportSection).IsEmpty()) {
    settings.SetString("", kSettingsImportKey, kSettingsImportSection);
    settings.SaveToFile();
  }
  settings.SetIsImportMySetting(TRUE);
  return 1;
}
