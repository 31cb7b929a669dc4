// links: VeskDataLib
// The commodity configuration files lie beside the program and may be edited by hand: any bytes
// in any of them must load or be skipped, never crash or read past their end.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "EMarketType.h"
#include "FuzzScratchFile.h"
#include "PSC/PSCCommodityCfg.h"

namespace {

void WriteCfgFile(const std::string& path, const std::string& bytes) {
  WriteFuzzScratchFile(path.c_str(), bytes.data(), bytes.size());
}

// One reader over the line into a fresh record of its kind.
template <class Line>
void ReadLineAs(std::string_view line, bool (*read)(std::string_view, Line&)) {
  Line record;
  read(line, record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Six disk writes per input are most of the time: the folder is in memory where it can be.
  const std::string& folder = FuzzScratchFolder("fuzz_psc_cfg");
  // Every file the loader looks for exists (empty but for the six written below), made once:
  // a missing name makes the path lookup search the folder for another spelling, which was
  // most of the time.
  static const bool prepared = [&folder] {
    for (int32_t type = 1; type <= 24; ++type) {
      const SMarketTypeInfo* info = GetMarketTypeInfo(type);
      if (!info) continue;
      for (const char* format : {"canonicalname", "index", "sector", "margin", "Profile"})
        WriteCfgFile(folder + "/" + format + info->szName + ".cfg", "");
    }
    return true;
  }();
  (void)prepared;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // Every reader on every line.
  size_t start = 0;
  while (start <= bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    const std::string_view line(bytes.data() + start, end - start);
    ReadLineAs(line, PSC::ReadIndexCfgLine);
    ReadLineAs(line, PSC::ReadSectorCfgLine);
    ReadLineAs(line, PSC::ReadCanonicalNameCfgLine);
    ReadLineAs(line, PSC::ReadMarginCfgLine);
    ReadLineAs(line, PSC::ReadProfileCfgLine);
    ReadLineAs(line, PSC::ReadMarketNoTradeCfgLine);
    start = end + 1;
  }
  // The whole loader with the input as each kind of file.
  for (const char* name : {"MarketNoTrade.cfg", "sectorTFO.cfg", "marginFUT.cfg", "canonicalnameABULA.cfg",
                           "ProfileINT.cfg", "indexTSEI.cfg"}) {
    WriteCfgFile(folder + "/" + name, bytes);
  }
  PSC::CPSCCommodityCfg cfg;
  cfg.SetFolder(folder.c_str());
  if (cfg.Load()) {
    cfg.GetSectorEntryCount(46);
    cfg.FindCanonicalName(39, "X");
    cfg.Clear();
  }
  return 0;
}
