// links: VeskDataLib
// The favourites lists' stored and imported files on any bytes: the first byte picks the road,
// "Favorite.ini" read at start (with the backup, repair and default fall-backs) or a ".sel" file
// chosen for import. Beyond not crashing: every road ends with twelve groups, and a refused
// import leaves the lists as they were.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "CVeskCommodityRepository.h"
#include "FuzzScratchFile.h"
#include "FuzzStockMarket.h"
#include "platform/CommonDialogs.h"
#include "platform/MessageBox.h"
#include "services/CVeskSelfSelectRepository.h"

namespace {

std::filesystem::path FavouritesFuzzFolder() { return FuzzScratchFolder("fuzz_favorites"); }

void WriteFavouritesFuzzFile(const std::filesystem::path& path, const std::string& bytes) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  WriteFuzzScratchFile(path.c_str(), bytes.data(), bytes.size());
}

CVeskCommodityRepository& FavouritesFuzzMarket() {
  static CVeskCommodityRepository* market = MakeFuzzStockMarket({"2330", "2303", "1301", "TXF", "5.HK"});
  return *market;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const bool quiet = [] {
    Platform::SetMessageBoxHandler([](const Platform::MessageBoxRecord&) { return IDOK; });
    return true;
  }();
  (void)quiet;
  const std::filesystem::path folder = FavouritesFuzzFolder();
  std::error_code error;
  std::filesystem::remove_all(folder, error);
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::filesystem::path favorite = folder / "MSimpleSelfSel" / "Favorite.ini";
  CVeskSelfSelectRepository lists(folder.c_str(), folder.c_str(), &FavouritesFuzzMarket());
  std::vector<CString> groups;
  if (data[0] & 1) {
    const std::filesystem::path chosen = folder / "chosen.sel";
    WriteFavouritesFuzzFile(chosen, bytes);
    Platform::SetFileChooser(
        [&](const Platform::FileDialogRequest&) { return std::vector<CString>{CString(chosen.c_str())}; });
    lists.Start();
    std::vector<CString> before;
    lists.GetGroupList(before);
    if (!lists.Import(0)) {
      lists.GetGroupList(groups);
      if (groups != before) std::abort();
    }
    Platform::SetFileChooser(nullptr);
  } else {
    WriteFavouritesFuzzFile(favorite, bytes);
    if (data[0] & 2) WriteFavouritesFuzzFile(folder / "MSimpleSelfSel" / "FavoriteBak.sel", bytes);
    lists.Start();
  }
  lists.GetGroupList(groups);
  if (groups.size() != CVeskSelfSelectRepository::kGroupCount) std::abort();
  lists.Save();
  lists.Stop();
  return 0;
}
