// The one-time take-over of the older product's favourites lists by CVeskSelfSelectRepository.
#include <cstring>
#include <filesystem>

#include "CVeskCommodity.h"
#include "CVeskCommodityRepository.h"
#include "CVeskSetting.h"
#include "ConfigPaths.h"
#include "IVeskDataHandler.h"
#include "PSC/IPSCSession.h"
#include "VeskDataInterface.h"
#include "VeskDataLibLog.h"
#include "VeskErrorMessage.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/RegularFile.h"
#include "services/CVeskSelfSelectRepository.h"

namespace {

constexpr int kPravexListCount = 11;
constexpr int kPravexGroupLimit = 200;
constexpr const char* kPravexHeader = "※ 匯入自選股設定( PRAVEX )\n";
constexpr const char* kPravexMarkerSection = "Pravex";

// List k's name: the first list has a fixed one, the others are numbered.
CString PravexListName(int k, const char* first, const char* numbered) {
  CString name;
  if (k == 0)
    name = first;
  else
    name.Format(numbered, k);
  return name;
}

CString PravexListFile(int k) { return PravexListName(k, "001", "SELSTOCK.%03d"); }
CString PravexDisplayName(int k) { return PravexListName(k, "自選股     ", "自選股%02d"); }

void AddPravexWarning(std::string& warnings, const char* market, const char* display, const char* message, int count,
                      int limit) {
  CString line;
  line.Format("%s[ %s%s ] %s ( %d > %d )\n", warnings.empty() ? kPravexHeader : "", market, display, message, count,
              limit);
  warnings += static_cast<const char*>(line);
}

// Size and last write of the parameter file: what identifies the one already taken over.
bool PravexFileStamp(const char* path, int64_t& size, int64_t& written) {
  std::error_code error;
  const std::filesystem::path file(Platform::ResolvePath(path));
  const auto bytes = std::filesystem::file_size(file, error);
  if (error) return false;
  const auto time = std::filesystem::last_write_time(file, error);
  if (error) return false;
  size = static_cast<int64_t>(bytes);
  written = static_cast<int64_t>(time.time_since_epoch().count());
  return true;
}

CString PravexMarkerPath(const CString& favorite) {
  return favorite.Left(favorite.ReverseFind('/') + 1) + "PravexConverted.ini";
}

#define PRAVEX_TRACE(function, ...) MDLIB_TRACE("CVeskSelfSelectRepository::" function, __VA_ARGS__)

}  // namespace

uint32_t CVeskSelfSelectRepository::CommodityIDByServerKey(uint32_t serverKey) const {
  auto* session = dynamic_cast<PSC::IPSCSession*>(VeskDataLib::GetMDLibDataHandler());
  uint32_t commodityId = 0xFFFFFFFFu;
  if (!session || !session->FindCommodityByServerKey(serverKey, &commodityId)) return 0xFFFFFFFFu;
  return commodityId;
}

int CVeskSelfSelectRepository::ReadPravexList(const char* path, int already, std::string& listText,
                                              int& declared) const {
  declared = 0;
  // The count at 1022 and at most 65535 entries of 4 bytes after it: nothing beyond is read.
  std::string bytes;
  if (Platform::ReadRegularFileHead(Platform::ResolvePath(path), 1024 + 4 * 65535, bytes) != Platform::FileRead::kRead ||
      bytes.size() < 1024)
    return 0;
  const auto* count = reinterpret_cast<const unsigned char*>(bytes.data()) + 1022;
  declared = count[0] | count[1] << 8;
  const int room = kPravexGroupLimit - already;
  const int wanted = declared < room ? declared : (room > 0 ? room : 0);
  const CVeskCommodityRepository* commodities = Commodities();
  int read = 0;
  for (; read < wanted; ++read) {
    const size_t at = 1024 + 4 * static_cast<size_t>(read);
    if (at + 4 > bytes.size()) break;
    const auto* entry = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
    const uint32_t w1 = entry[0] | entry[1] << 8, w2 = entry[2] | entry[3] << 8;
    const uint32_t id = CommodityIDByServerKey(w1 << 16 | w2);
    const CVeskCommodity* commodity = commodities && id != 0xFFFFFFFFu ? commodities->FindCommodity(id) : nullptr;
    if (!commodity) continue;
    if (!listText.empty()) listText += ',';
    listText += commodity->GetSymbol();
  }
  return read;
}

std::vector<std::string> CVeskSelfSelectRepository::ReadPravexGroupNames() const {
  std::vector<std::string> names;
  CVeskSetting setting(0);
  const bool loaded = setting.LoadFile(TemplateFile("Param.ini")) != FALSE;
  for (int i = 1; i <= static_cast<int>(kGroupCount); ++i) {
    CString key;
    key.Format("SEL_DEFINE_NAME_%d", i - 1);
    BYTE buffer[40] = {};
    uint32_t size = sizeof buffer;
    std::string name;
    if (loaded && setting.QueryBinary("Global", key, buffer, size)) {
      // The older product kept the name's Big5 bytes; a name that fills the buffer has no NUL.
      const size_t length = strnlen(reinterpret_cast<const char*>(buffer), sizeof buffer);
      name = Platform::Big5ToUtf8(std::string_view(reinterpret_cast<const char*>(buffer), length));
    }
    if (name.empty()) {
      CString fallback;
      fallback.Format("自選 %d", i);
      name = static_cast<const char*>(fallback);
    }
    names.push_back(name);
  }
  return names;
}

// With no favourites file yet, the converted set is the file. With one, its groups stay as they
// are and each converted list goes into the next group that holds nothing; what finds no free
// group is reported.
bool CVeskSelfSelectRepository::WritePravexGroups(const std::vector<std::string>& lists, std::string& warnings) {
  const CString favorite = FavoriteFilePath();
  if (favorite.IsEmpty()) return false;
  const std::vector<std::string> names = ReadPravexGroupNames();
  std::vector<std::pair<std::string, std::string>> groups;  // name, symbols text
  CVeskSetting existing(0);
  if (::PathFileExists(favorite) && existing.LoadFile(favorite)) {
    std::vector<std::string> order;
    std::string current;
    for (const char* p = existing.QueryString("群組順序", "OrderNo", ""); *p; ++p) {
      if (*p != ',') {
        current += *p;
        continue;
      }
      order.push_back(current);
      current.clear();
    }
    if (!current.empty()) order.push_back(current);
    if (order.empty()) {
      std::vector<const char*> keys(existing.GetKeyListCount("自選群組"));
      keys.resize(existing.GetKeyList("自選群組", keys.data(), static_cast<uint32_t>(keys.size())));
      order.assign(keys.begin(), keys.end());
    }
    for (const std::string& name : order) groups.emplace_back(name, existing.QueryString("自選群組", name.c_str(), ""));
  }
  if (groups.empty()) {
    for (size_t i = 0; i < kGroupCount; ++i) groups.emplace_back(names[i], i < lists.size() ? lists[i] : std::string());
  } else {
    size_t next = 0;
    for (size_t k = 0; k < lists.size(); ++k) {
      if (lists[k].empty()) continue;
      while (next < groups.size() && !groups[next].second.empty()) ++next;
      if (next == groups.size()) {
        CString line;
        line.Format("%s[ %s ] %s\n", warnings.empty() ? kPravexHeader : "",
                    static_cast<const char*>(PravexDisplayName(static_cast<int>(k))), "沒有空的自選群組可轉入");
        warnings += static_cast<const char*>(line);
        continue;
      }
      bool nameTaken = false;
      for (const auto& group : groups) nameTaken = nameTaken || group.first == names[k];
      if (!nameTaken) groups[next].first = names[k];
      groups[next].second = lists[k];
    }
  }
  CVeskSetting setting(0);
  setting.AddSection("自選群組");
  std::string order;
  for (size_t i = 0; i < groups.size(); ++i) {
    setting.AddString("自選群組", groups[i].first.c_str(), groups[i].second.c_str());
    if (i) order += ',';
    order += groups[i].first;
  }
  setting.AddSection("群組順序");
  setting.AddString("群組順序", "OrderNo", order.c_str());
  VeskConfig::CreateDirectoryParentsWithoutFileSpec(favorite, nullptr);
  return setting.SaveFile(favorite) != FALSE;
}

BOOL CVeskSelfSelectRepository::DeletePravexParamFile(const char* path) const { return ::DeleteFile(path); }

void CVeskSelfSelectRepository::DetetePravexDirFile() {
  VeskUtility::DeleteFolder(TemplateFile("SELSTOCK"));
  VeskUtility::DeleteFolder(TemplateFile("SELHKS"));
  const CString param = TemplateFile("Param.ini");
  DeletePravexParamFile(param);
  PRAVEX_TRACE("DetetePravexDirFile", "成功刪除來自 PRAVEX 的自選股擋案.");
  if (!::PathFileExists(param)) return;
  CString text;
  text.Format("請手動刪除檔案 : \n%s ", static_cast<const char*>(param));
  ::AfxMessageBox(text, MB_OK);
  PRAVEX_TRACE("DetetePravexDirFile", "刪除來自 PRAVEX 的自選股擋案(%s)失敗! 請使用者手動刪除. ",
               static_cast<const char*>(param));
  RememberPravexConverted();
}

// A parameter file that could not be deleted is remembered by its stamp, so its lists are not
// taken over again at every start.
void CVeskSelfSelectRepository::RememberPravexConverted() const {
  int64_t size = 0, written = 0;
  if (!PravexFileStamp(TemplateFile("Param.ini"), size, written)) return;
  CVeskSetting marker(0);
  marker.AddSection(kPravexMarkerSection);
  marker.AddInteger64(kPravexMarkerSection, "Size", size);
  marker.AddInteger64(kPravexMarkerSection, "Written", written);
  marker.SaveFile(PravexMarkerPath(FavoriteFilePath()));
}

bool CVeskSelfSelectRepository::PravexAlreadyConverted() const {
  int64_t size = 0, written = 0;
  CVeskSetting marker(0);
  if (!PravexFileStamp(TemplateFile("Param.ini"), size, written) ||
      !marker.LoadFile(PravexMarkerPath(FavoriteFilePath())))
    return false;
  return marker.QueryInteger64(kPravexMarkerSection, "Size", -1) == size &&
         marker.QueryInteger64(kPravexMarkerSection, "Written", -1) == written;
}

void CVeskSelfSelectRepository::ConvertSelfPravexToKorvix() {
  const CString param = TemplateFile("Param.ini");
  if (param.IsEmpty() || !::PathFileExists(param) || FavoriteFilePath().IsEmpty()) return;
  if (PravexAlreadyConverted()) {
    PRAVEX_TRACE("ConvertSelfPravexToKorvix", "PRAVEX 的自選股已轉置過, 請手動刪除檔案 : %s",
                 static_cast<const char*>(param));
    return;
  }
  PRAVEX_TRACE("ConvertSelfPravexToKorvix", "開始轉置 PRAVEX 的自選股.");
  std::vector<std::string> lists;
  std::string warnings;
  bool taiwan = false, hongKong = false;
  for (int k = 0; k < kPravexListCount; ++k) {
    const CString file = PravexListFile(k);
    const CString display = PravexDisplayName(k);
    std::string taiwanText, hongKongText;
    int c1 = 0, c2 = 0;
    const int r1 = ReadPravexList(TemplateFile("SELSTOCK/" + file), 0, taiwanText, c1);
    if (c1 > kPravexGroupLimit) AddPravexWarning(warnings, "台股", display, "已超過自選股上限", c1, kPravexGroupLimit);
    ReadPravexList(TemplateFile("SELHKS/" + file), r1, hongKongText, c2);
    if (r1 != 0 && c2 > kPravexGroupLimit - r1)
      AddPravexWarning(warnings, "港股", display, "已超過加完台股之剩餘空間", c2, kPravexGroupLimit - r1);
    else if (c2 > kPravexGroupLimit)
      AddPravexWarning(warnings, "港股", display, "已超過自選股上限", c2, kPravexGroupLimit);
    taiwan = taiwan || c1 != 0;
    hongKong = hongKong || c2 != 0;
    std::string text = taiwanText;
    if (!hongKongText.empty()) text += (text.empty() ? "" : ",") + hongKongText;
    lists.push_back(text);
  }
  if (!WritePravexGroups(lists, warnings)) {
    // The old files stay: the next start tries again.
    PRAVEX_TRACE("ConvertSelfPravexToKorvix", "Save Favorite failed");
    return;
  }
  DetetePravexDirFile();
  std::string message = warnings;
  if (message.empty()) {
    message = kPravexHeader;
    if (taiwan) message += "           [台股]轉入成功!!";
    if (hongKong) message += "           [港股]轉入成功!!";
  }
  ::AfxMessageBox(message.c_str(), MB_OK);
  PRAVEX_TRACE("ConvertSelfPravexToKorvix", "%s", message.c_str());
}

#undef PRAVEX_TRACE
