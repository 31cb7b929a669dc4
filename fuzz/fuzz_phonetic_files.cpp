// links: VeskDataLib
// The commodity search's phonetic key files ("EnToPhon.chs" and "Phone.chs", from the
// installation's key-map folder) on any bytes: the input is cut in two at a point its first byte
// picks, the search starts over a small market and answers typed and phonetic texts.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "CVeskCommodityGroupRepository.h"
#include "CVeskCommodityRepository.h"
#include "FuzzScratchFile.h"
#include "services/CVeskCommoditySearch.h"

namespace {

class CPhoneticFuzzSearch : public CVeskCommoditySearch {
 public:
  using CVeskCommoditySearch::CVeskCommoditySearch;

 protected:
  int GetConfiguredInputType() const override { return 2; }
};

std::filesystem::path PhoneticFuzzFolder() { return FuzzScratchFolder("fuzz_phonetic"); }

struct SPhoneticFuzzMarket {
  CVeskCommodityRepository commodities;
  CVeskCommodityGroupRepository groups;
  SPhoneticFuzzMarket() {
    groups.SetCommodityRepository(&commodities);
    groups.AddMarketGroup(eMarketTSE, "M", "M");
    const char* rows[][3] = {{"2330", "台積電", ".TSMC"}, {"1301", "台塑", ""}, {"2002", "中鋼", ".CSC"}, {"5330", "美律", ""}};
    uint32_t serial = 0;
    for (const auto& row : rows) {
      const uint32_t id = eMarketTSE | ++serial << 16;
      commodities.AddCommodity(eMarketTSE, id, row[0], row[1], row[0], row[2], 2, nullptr);
      groups.GetMarketGroup(eMarketTSE)->Add(id);
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static SPhoneticFuzzMarket* market = new SPhoneticFuzzMarket();
  const std::filesystem::path folder = PhoneticFuzzFolder();
  std::filesystem::create_directories(folder);
  const size_t cut = size ? (size - 1) * data[0] / 255 : 0;
  const char* bytes = reinterpret_cast<const char*>(data) + (size ? 1 : 0);
  const size_t rest = size ? size - 1 : 0;
  std::ofstream(folder / "EnToPhon.chs", std::ios::binary | std::ios::trunc).write(bytes, static_cast<std::streamsize>(std::min(cut, rest)));
  std::ofstream(folder / "Phone.chs", std::ios::binary | std::ios::trunc)
      .write(bytes + std::min(cut, rest), static_cast<std::streamsize>(rest - std::min(cut, rest)));
  CPhoneticFuzzSearch search(folder.c_str(), &market->commodities, &market->groups);
  search.Start();
  const HWND window = reinterpret_cast<HWND>(0x10);
  search.RegisterWindow(window);
  for (const char* text : {"1", "Q", "ㄅ", "台", "*2*", ".T", "1QA"}) {
    int count = 0;
    search.GetMatchedSymbols(window, text, &count, 1, 0, 0);
    CString phonetic;
    search.GetPhoneticCode(text, phonetic);
  }
  search.Stop();
  return 0;
}
