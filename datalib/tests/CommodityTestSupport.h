// A commodity and group repository installed as the helper context for one test, with a small
// data source whose market profiles and push time the test sets.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "CVeskCommodityGroupRepository.h"
#include "CVeskCommodityRepository.h"
#include "CommodityHelperContext.h"

class CTestDataSource : public ICommodityDataSource {
 public:
  BOOL QueryMarketProfile(int32_t marketType, int32_t kind, LONG& value) override {
    auto it = profiles.find({marketType, kind});
    if (it == profiles.end()) return FALSE;
    value = it->second;
    return TRUE;
  }
  BOOL QueryINTTradeDay(const CVeskCommodity*, WORD& year, BYTE& month, BYTE& day) override {
    year = intYear;
    month = intMonth;
    day = intDay;
    return TRUE;
  }
  LONG GetPushTime() override { return pushTime; }

  std::map<std::pair<int32_t, int32_t>, LONG> profiles;
  WORD intYear = 0;
  BYTE intMonth = 0, intDay = 0;
  LONG pushTime = -1;
};

// A folder of this process's own below the temporary folder, made if it is not there.
inline std::filesystem::path ProcessFolder(const std::string& stem) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / (stem + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  return folder;
}

class CommodityFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    groups.SetCommodityRepository(&repository);
    CommodityHelper::SetRepositories(&repository, &groups);
    CommodityHelper::SetDataSource(&source);
  }
  void TearDown() override {
    CommodityHelper::SetDataSource(nullptr);
    CommodityHelper::SetRepositories(nullptr, nullptr);
  }

  // Adds a commodity with the loaders' identifier form (market type | serial << 16).
  CVeskCommodity* Add(EMarketType type, const char* symbol, const char* name = nullptr, const char* id = nullptr,
                      const char* easy = "", LONG dot = 2) {
    uint32_t commodityId = static_cast<uint32_t>(type) | (++m_serial << 16);
    CVeskCommodity* commodity = nullptr;
    bool added = repository.AddCommodity(type, commodityId, symbol, name ? name : symbol, id ? id : symbol, easy,
                                         dot, &commodity);
    EXPECT_TRUE(added) << symbol;
    return commodity;
  }
  static LONG Packed(int h, int m, int s) { return (h << 16) | (m << 8) | s; }
  static LONG PackedDate(int y, int m, int d) { return (y << 16) | (m << 8) | d; }

  CVeskCommodityRepository repository;
  CVeskCommodityGroupRepository groups;
  CTestDataSource source;

 private:
  uint32_t m_serial = 0;
};
