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
#include "VeskDdeBox.h"
#include "platform/FileSystem.h"

namespace {

std::string DdeFuzzFolder() {
  static const std::string folder = std::string(::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
                                    "/fuzz_dde_ini_" + std::to_string(::getpid());
  return folder;
}

// The private configuration folder, set up once; removed when the fuzzer ends.
struct DdeFuzzSetup {
  std::string file;
  DdeFuzzSetup() {
    const std::string app = DdeFuzzFolder() + "/App";
    CreateDirectory(DdeFuzzFolder().c_str(), nullptr);
    CreateDirectory(app.c_str(), nullptr);
    CreateDirectory((app + "/etc").c_str(), nullptr);
    VeskConfig::SetPublicDir(app.c_str());
    VeskConfig::SetPrivateMAC("001122AABBCC");
    VeskConfig::SetPrivateLoginID("F1");
    VeskConfig::SetPrivateConfigType(VeskConfig::CONFIG_PATH_PUBLIC, "", FALSE);
    file = std::string(VeskConfig::GetPrivateConfigDir()) + "/DDE.ini";
  }
  ~DdeFuzzSetup() { std::remove(file.c_str()); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static DdeFuzzSetup setup;
  FILE* f = std::fopen(setup.file.c_str(), "wb");
  if (!f) return 0;
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
  VeskDdeBox::InitialDDEColumnOrders();
  const auto& orders = VeskDdeBox::GetDDEFunOrders();
  for (int32_t column : orders)
    if (column < 0 || column >= VeskDdeBox::kDDEColumnCount) std::abort();
  const std::string row = VeskDdeBox::GetNeededDDEFunByOrder("2330").GetString();
  const size_t tabs = size_t(std::count(row.begin(), row.end(), '\t'));
  if (orders.empty() ? !row.empty() : (tabs != orders.size() - 1 || row.back() == '\t')) std::abort();
  return 0;
}
