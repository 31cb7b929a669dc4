#include "KorvixF6FavoriteFile.h"

#include "CVeskCommodity.h"
#include "CVeskSetting.h"
#include "ConfigPaths.h"
#include "VeskDataInterface.h"
#include "platform/File.h"
#include "platform/FileSystem.h"

namespace KorvixF6FavoriteFile {

namespace {

constexpr const char* kFile = "MSimpleSelfSel\\F6Favorite.ini";

CString FilePath() {
  CString path;
  VeskConfig::GetPrivateTemplateFilePath(path, kFile);
  return path;
}

}  // namespace

BOOL Save(const std::vector<UINT>& ids) {
  const CString path = FilePath();
  if (path.IsEmpty()) return FALSE;
  if (!::PathFileExists(path)) {
    VeskConfig::CreateDirectoryParentsWithoutFileSpec(path, nullptr);
    CFile created;
    if (!created.Open(path, CFile::modeCreate | CFile::modeWrite)) return FALSE;
    created.Close();
  }
  CVeskSetting settings;
  if (!settings.LoadFileA(path)) return FALSE;
  CString symbols;
  for (UINT id : ids) {
    const CVeskCommodity* c = VeskDataLib::QueryCommodity(id);
    if (!c) continue;
    if (!symbols.IsEmpty()) symbols += ",";
    symbols += c->GetSymbol();
  }
  settings.AddSection("Self");
  settings.AddString("Self", "Symbol", symbols);
  return settings.SaveFileA(path);
}

BOOL Load(std::vector<UINT>& ids) {
  const CString path = FilePath();
  if (path.IsEmpty() || !::PathFileExists(path)) return FALSE;
  CVeskSetting settings;
  if (!settings.LoadFileA(path) || !settings.IsExist("Self", "Symbol")) return FALSE;
  const CString value = settings.QueryString("Self", "Symbol", "");
  std::vector<UINT> loaded;
  int start = 0;
  while (start <= value.GetLength()) {
    int comma = value.Find(',', start);
    if (comma < 0) comma = value.GetLength();
    const CString piece = value.Mid(start, comma - start);
    if (!piece.IsEmpty()) {
      const uint32_t id = VeskDataLib::QueryCommodityIDBySymbol(piece);
      if (id != 0xFFFFFFFFu && VeskDataLib::QueryCommodity(id)) loaded.push_back(id);
    }
    start = comma + 1;
  }
  ids = loaded;
  return TRUE;
}

}  // namespace KorvixF6FavoriteFile
