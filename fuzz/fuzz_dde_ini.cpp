// links: VeskAppendLib VeskConfig
// The DDE column list read from any "DDE.ini". Beyond not crashing: the order holds only real
// columns, and a link row has one formula per entry, joined by tabs, without a trailing tab.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ConfigPaths.h"
#include "FuzzConfigFolder.h"
#include "VeskDdeBox.h"

namespace {

// The private configuration folder, set up once; removed with the scratch folder when the
// fuzzer ends.
struct DdeFuzzSetup {
  std::string file;
  DdeFuzzSetup() {
    FuzzConfigFolder("fuzz_dde_ini");
    file = std::string(VeskConfig::GetPrivateConfigDir()) + "/DDE.ini";
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static DdeFuzzSetup setup;
  if (!WriteFuzzScratchFile(setup.file.c_str(), data, size)) return 0;
  VeskDdeBox::InitialDDEColumnOrders();
  const auto& orders = VeskDdeBox::GetDDEFunOrders();
  for (int32_t column : orders)
    if (column < 0 || column >= VeskDdeBox::kDDEColumnCount) std::abort();
  const std::string row = VeskDdeBox::GetNeededDDEFunByOrder("2330").GetString();
  const size_t tabs = size_t(std::count(row.begin(), row.end(), '\t'));
  if (orders.empty() ? !row.empty() : (tabs != orders.size() - 1 || row.back() == '\t')) std::abort();
  return 0;
}
