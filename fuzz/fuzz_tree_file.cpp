// links: VeskDataLib
// The favourites tree file on any bytes: read at start, walked, written at stop and read back.
// Beyond not crashing: the tree read back from what was written has the same keys.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "CVeskCommodityRepository.h"
#include "FuzzScratchFile.h"
#include "FuzzStockMarket.h"
#include "services/CVeskTree.h"

namespace {

std::string TreeFuzzPath() { return FuzzScratchFolder("fuzz_tree") + "/tree.ini"; }

CVeskCommodityRepository& TreeFuzzMarket() {
  static CVeskCommodityRepository* market = MakeFuzzStockMarket({"2330", "2303", "A", "B", "1"});
  return *market;
}

std::vector<std::string> TreeFuzzKeys(CVeskTree& tree) {
  std::vector<STreeLeafData> all;
  tree.GetAllLeavesByKey("/", all);
  std::vector<std::string> keys;
  for (const STreeLeafData& entry : all) keys.emplace_back(entry.strKey);
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = TreeFuzzPath();
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
  CVeskTree tree(path.c_str(), &TreeFuzzMarket());
  tree.SetFocusNodeEnabled(1);
  tree.Start();
  const std::vector<std::string> keys = TreeFuzzKeys(tree);
  if (!tree.Stop()) return 0;
  tree.Start();
  // Names holding "," or "=" or a line break do not survive the file's form; everything else does.
  // So do names with "/" that spell another folder's key.
  bool plain = std::set<std::string>(keys.begin(), keys.end()).size() == keys.size();
  for (const std::string& key : keys) plain = plain && key.find_first_of(",=\r\n") == std::string::npos;
  if (plain && TreeFuzzKeys(tree) != keys) std::abort();
  tree.Stop();
  return 0;
}
