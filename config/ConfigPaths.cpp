#include "ConfigPaths.h"

#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/FileFind.h"
#include "platform/FileSystem.h"
#include "platform/LastError.h"
#include "platform/Time.h"

namespace VeskConfig {
namespace {

// Longest path a builder makes; the layer has no 260-character limit, the file system does.
constexpr size_t kMaxPath = PATH_MAX - 1;

const char* const kConfigFolderName = "etc";
const char* const kImageFolderName = "Images";
const char* const kModuleFolderName = "Modules";
const char* const kTemplateFolderName = "Template";
const char* const kSoundFolderName = "Sound";
const char* const kLogFolderName = "Log";

struct Folders {
  CString productFolderName = "Vesk";
  CString publicDir, publicConfigDir, publicImageDir, publicSoundDir, publicModuleDir, publicTemplateDir;
  CString privateMAC, privateLoginID;
  EConfigPathType privateType = CONFIG_PATH_NONE;
  CString privateDir, privateConfigDir, privateTemplateDir, privateLogDir;
};

Folders& F() {
  static Folders f;
  return f;
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// The shell's append: exactly one separator between the two parts; fails when too long.
bool Append(CString& path, const char* part) {
  if (!part) return false;
  while (*part && IsSeparator(*part)) ++part;
  CString out = path;
  while (!out.IsEmpty() && IsSeparator(out[out.GetLength() - 1]) && out.GetLength() > 1) out.Truncate(out.GetLength() - 1);
  if (!out.IsEmpty() && *part && !IsSeparator(out[out.GetLength() - 1])) out += '/';
  out += part;
  if (static_cast<size_t>(out.GetLength()) > kMaxPath) return false;
  path = out;
  return true;
}

bool IsFolder(const CString& path) { return PathIsDirectory(path) != FALSE; }
bool Exists(const CString& path) { return PathFileExists(path) != FALSE; }

// Creates the folder with its parents when missing; true when a folder stands there after.
bool EnsureFolder(const CString& path) {
  if (!Exists(path)) SHCreateDirectoryEx(nullptr, path, nullptr);
  return IsFolder(path);
}

bool BuildFromParts(CString& out, const CString& base, const std::vector<const char*>& parts) {
  if (parts.empty()) return false;
  CString path = base;
  for (const char* p : parts)
    if (!Append(path, p)) {
      out = path;
      return false;
    }
  out = path;
  return true;
}

unsigned long BuildIntoBuffer(const CString& base, const char* name, char* buffer, unsigned long size) {
  if (!name || !*name || !buffer || size == 0) return 0;
  CString path = base;
  if (!Append(path, name)) return 0;
  const unsigned long n = std::min<unsigned long>(static_cast<unsigned long>(path.GetLength()), size - 1);
  std::memcpy(buffer, path.GetString(), n);
  buffer[n] = '\0';
  return n;
}

BOOL BuildName(const CString& base, CString& out, const char* name) {
  if (!name || !*name) return FALSE;
  CString path = base;
  const bool ok = Append(path, name);
  out = path;
  return ok ? TRUE : FALSE;
}

BOOL BuildArray(const CString& base, CString& out, const CStringArray& parts) {
  std::vector<const char*> list;
  for (const auto& p : parts) list.push_back(p.GetString());
  return BuildFromParts(out, base, list) ? TRUE : FALSE;
}

BOOL BuildFour(const CString& base, CString& out, const char* p1, const char* p2, const char* p3, const char* p4) {
  std::vector<const char*> list;
  for (const char* p : {p1, p2, p3, p4}) {
    if (!p) continue;
    if (!*p) return FALSE;
    list.push_back(p);
  }
  return BuildFromParts(out, base, list) ? TRUE : FALSE;
}

}  // namespace

BOOL SetPublicDir(const char* folder) {
  Folders& f = F();
  if (f.productFolderName.IsEmpty()) return FALSE;
  // The installation's folders (etc, Images, ...) are shipped in its resources folder.
  CString base = folder ? CString(folder) : CString(Platform::ResourcesDir());
  if (!folder) base.TrimRight("/\\");
  if (base.IsEmpty() || !IsFolder(base)) return FALSE;
  CString config = base, image = base, sound = base, module = base, templ;
  if (!Append(config, kConfigFolderName) || !IsFolder(config)) return FALSE;
  templ = config;
  if (!Append(image, kImageFolderName) || !Append(sound, kSoundFolderName) || !Append(module, kModuleFolderName) ||
      !Append(templ, kTemplateFolderName))
    return FALSE;
  for (const CString* p : {&image, &sound, &module, &templ})
    if (Exists(*p) && !IsFolder(*p)) return FALSE;
  f.publicDir = base;
  f.publicConfigDir = config;
  f.publicImageDir = image;
  f.publicModuleDir = module;
  f.publicTemplateDir = templ;
  f.publicSoundDir = sound;
  return TRUE;
}

BOOL SetPrivateMAC(const char* mac) {
  if (!mac || !*mac) return FALSE;
  F().privateMAC = mac;
  return TRUE;
}

BOOL SetPrivateLoginID(const char* loginId) {
  if (!loginId || !*loginId) return FALSE;
  F().privateLoginID = loginId;
  return TRUE;
}

void ResetConfigPaths() { F() = Folders(); }

BOOL SetProductFolderName(const char* name) {
  if (!name) return FALSE;
  F().productFolderName = name;
  return TRUE;
}

BOOL SetPrivateConfigType(EConfigPathType type, const CString& folder, BOOL loginIdOnly) {
  Folders& f = F();
  CString base, sub;
  switch (type) {
    case CONFIG_PATH_PUBLIC:
      if (f.publicConfigDir.IsEmpty() || f.privateMAC.IsEmpty() || f.privateLoginID.IsEmpty()) return FALSE;
      base = f.publicConfigDir;
      sub = f.privateMAC + "/" + f.privateLoginID;
      break;
    case CONFIG_PATH_DOCUMENTS: {
      if (f.productFolderName.IsEmpty()) return FALSE;
      base = Platform::SpecialFolderPath(CSIDL_PERSONAL);
      if (base.IsEmpty() || !Append(base, f.productFolderName)) return FALSE;
      if (!EnsureFolder(base) || f.privateLoginID.IsEmpty()) return FALSE;
      sub = f.privateLoginID;
      break;
    }
    case CONFIG_PATH_SPECIFIED:
      if (f.productFolderName.IsEmpty() || f.privateLoginID.IsEmpty()) return FALSE;
      if (folder.IsEmpty() || !IsSeparator(folder[0])) return FALSE;  // absolute only
      if (!EnsureFolder(folder)) return FALSE;
      base = folder;
      sub = loginIdOnly ? f.privateLoginID : f.productFolderName + "/" + f.privateLoginID;
      break;
    default:
      return FALSE;
  }
  CString config = base, templ, log;
  if (!Append(config, sub) || !EnsureFolder(config)) return FALSE;
  templ = config;
  log = config;
  if (!Append(templ, kTemplateFolderName) || !EnsureFolder(templ)) return FALSE;
  if (!Append(log, kLogFolderName) || !EnsureFolder(log)) return FALSE;
  f.privateType = type;
  f.privateDir = base;
  f.privateConfigDir = config;
  f.privateTemplateDir = templ;
  f.privateLogDir = log;
  return TRUE;
}

BOOL IsPrivateDirPathReady() {
  const Folders& f = F();
  return f.privateType != CONFIG_PATH_NONE && !f.privateDir.IsEmpty() && !f.privateConfigDir.IsEmpty() &&
         !f.privateLoginID.IsEmpty() && !f.privateMAC.IsEmpty() && !f.privateTemplateDir.IsEmpty() &&
         !f.privateLogDir.IsEmpty();
}

#define VESK_FOLDER_GETTER(Name, member)              \
  const char* Get##Name() { return F().member; }      \
  int Get##Name##Length() { return F().member.GetLength(); }
VESK_FOLDER_GETTER(PublicDir, publicDir)
VESK_FOLDER_GETTER(PublicConfigDir, publicConfigDir)
VESK_FOLDER_GETTER(PublicImageDir, publicImageDir)
VESK_FOLDER_GETTER(PublicSoundDir, publicSoundDir)
VESK_FOLDER_GETTER(PublicModuleDir, publicModuleDir)
VESK_FOLDER_GETTER(PublicTemplateDir, publicTemplateDir)
VESK_FOLDER_GETTER(PrivateDir, privateDir)
VESK_FOLDER_GETTER(PrivateConfigDir, privateConfigDir)
VESK_FOLDER_GETTER(PrivateMAC, privateMAC)
VESK_FOLDER_GETTER(PrivateLoginID, privateLoginID)
VESK_FOLDER_GETTER(PrivateTemplateDir, privateTemplateDir)
VESK_FOLDER_GETTER(PrivateLogDir, privateLogDir)
#undef VESK_FOLDER_GETTER

EConfigPathType GetPrivateConfigType() { return F().privateType; }
const char* GetPublicConfigFolderName() { return kConfigFolderName; }
const char* GetPublicModuleFolderName() { return kModuleFolderName; }
const char* GetPublicTemplateFolderName() { return kTemplateFolderName; }
const char* GetPrivateTemplateFolderName() { return kTemplateFolderName; }
const char* GetProductFolderName() { return F().productFolderName; }

#define VESK_PATH_FAMILY(Family, member)                                                                  \
  unsigned long Family(const char* name, char* buffer, unsigned long size) {                              \
    return BuildIntoBuffer(F().member, name, buffer, size);                                                \
  }                                                                                                       \
  BOOL Family(CString& out, const char* name) { return BuildName(F().member, out, name); }              \
  BOOL Family(CString& out, const CStringArray& parts) { return BuildArray(F().member, out, parts); }    \
  BOOL Family(CString& out, const char* p1, const char* p2, const char* p3, const char* p4) {            \
    return BuildFour(F().member, out, p1, p2, p3, p4);                                                    \
  }
VESK_PATH_FAMILY(GetPublicConfigFilePath, publicConfigDir)
VESK_PATH_FAMILY(GetPrivateConfigFilePath, privateConfigDir)
VESK_PATH_FAMILY(GetPublicTemplateFilePath, publicTemplateDir)
VESK_PATH_FAMILY(GetPrivateTemplateFilePath, privateTemplateDir)
#undef VESK_PATH_FAMILY

HRESULT CreateDirectoryParents(const char* path, void* securityAttributes) {
  if (!path) return HRESULT_FROM_WIN32(ERROR_BAD_ARGUMENTS);
  const int error = SHCreateDirectoryEx(nullptr, path, securityAttributes);
  return error == 0 ? S_OK : HRESULT_FROM_WIN32(static_cast<DWORD>(error));
}

HRESULT CreateDirectoryParentsWithoutFileSpec(const char* path, void* securityAttributes) {
  if (!path) return HRESULT_FROM_WIN32(ERROR_BAD_ARGUMENTS);
  CString folder(path);
  folder.TrimRight("/\\");
  int cut = -1;
  for (int i = folder.GetLength() - 1; i >= 0; --i)
    if (IsSeparator(folder[i])) {
      cut = i;
      break;
    }
  if (cut < 0) return HRESULT_FROM_WIN32(ERROR_BAD_ARGUMENTS);
  folder.Truncate(cut == 0 ? 1 : cut);
  return CreateDirectoryParents(folder, securityAttributes);
}

BOOL PathIsFixedDrive(const char* path, int length) {
  if (!path) return FALSE;
  CString p = length < 0 ? CString(path) : CString(path, length);
  if (p.IsEmpty()) return FALSE;
  if (p.GetLength() >= 2 && IsSeparator(p[0]) && IsSeparator(p[1])) return FALSE;  // a network path
  // The nearest existing folder stands for the path's drive.
  std::string real = Platform::ResolvePath(p);
  struct stat st {};
  while (stat(real.c_str(), &st) != 0) {
    const auto slash = real.find_last_of('/');
    if (slash == std::string::npos || real == "/") return FALSE;
    real = slash == 0 ? "/" : real.substr(0, slash);
  }
  struct statfs fs {};
  if (statfs(real.c_str(), &fs) != 0) return FALSE;
  switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x6969:       // NFS
    case 0x517B:       // SMB
    case 0xFF534D42:   // CIFS
    case 0xFE534D42:   // SMB2
    case 0x65735546:   // FUSE (sshfs and the like)
    case 0x564C:       // NCP
    case 0x73757245:   // Coda
    case 0x47504653:   // GPFS
      return FALSE;
    default:
      break;
  }
  // A removable device (a USB stick, a card) says so in sysfs, for the disk or its partition.
  char sys[128];
  for (const char* rel : {"removable", "../removable"}) {
    std::snprintf(sys, sizeof sys, "/sys/dev/block/%u:%u/%s", major(st.st_dev), minor(st.st_dev), rel);
    std::ifstream in(sys);
    int flag = 0;
    if (in >> flag) return flag == 1 ? FALSE : TRUE;
  }
  return TRUE;
}

BOOL UrlPathToPath(CString& path) {
  if (path.IsEmpty()) return TRUE;
  if (path.GetLength() > 1 && path[0] == '/' && path[1] != '/') path.Delete(0, 1);
  path.Replace('|', ':');
  path.Replace('/', '\\');
  return TRUE;
}

BOOL PathToUrlPath(CString& path) {
  if (path.IsEmpty()) return TRUE;
  path.Replace(':', '|');
  path.Replace('\\', '/');
  if (path[0] != '/') path.Insert(0, '/');
  return TRUE;
}

BOOL PathToAbsolutePath(CString& path, const char* baseFolder) {
  if (path.IsEmpty() || IsSeparator(path[0])) return TRUE;
  if (!baseFolder) return FALSE;
  CString joined(baseFolder);
  if (!Append(joined, path)) return FALSE;
  // Canonicalise: drop "." steps, let ".." take back the previous step (never above the root).
  std::vector<std::string> steps;
  const bool absolute = IsSeparator(joined[0]);
  std::string cur;
  const std::string s = joined.str() + "/";
  for (char c : s) {
    if (!IsSeparator(c)) {
      cur += c;
      continue;
    }
    if (cur == "..") {
      if (!steps.empty() && steps.back() != "..") steps.pop_back();
      else if (!absolute) steps.push_back(cur);
    } else if (!cur.empty() && cur != ".") {
      steps.push_back(cur);
    }
    cur.clear();
  }
  std::string out = absolute ? "/" : "";
  for (size_t i = 0; i < steps.size(); ++i) out += (i ? "/" : "") + steps[i];
  if (out.size() > kMaxPath) return FALSE;
  path = out;
  return TRUE;
}

BOOL GetInstanceModuleName(HINSTANCE instance, CString& name) {
  char buffer[PATH_MAX];
  const DWORD n = GetModuleFileName(reinterpret_cast<HMODULE>(instance), buffer, sizeof buffer);
  if (n == 0 || n >= sizeof buffer) {
    name.Empty();
    return FALSE;
  }
  CString file(buffer, static_cast<int>(n));
  const int slash = std::max(file.ReverseFind('/'), file.ReverseFind('\\'));
  file = file.Mid(slash + 1);
  const int dot = file.ReverseFind('.');
  if (dot > 0) file.Truncate(dot);
  name = file;
  return TRUE;
}

void DeleteFilesOlderThan(const char* folder, const char* pattern, int64_t maxAgeSeconds) {
  if (!folder || !pattern) return;
  const int64_t cutoffMs = Platform::NowUnixMs() - maxAgeSeconds * 1000;
  const CString base(folder);
  CFileFind finder;
  BOOL more = finder.FindFile(base + "/" + pattern);
  while (more) {
    more = finder.FindNextFile();
    FILETIME written;
    if (!finder.IsDirectory() && finder.GetLastWriteTime(&written) && Platform::FileTimeToUnixMs(written) < cutoffMs)
      DeleteFile(base + "/" + finder.GetFileName());
  }
  finder.Close();
}

}  // namespace VeskConfig
