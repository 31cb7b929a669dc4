// links: VeskDataLib VeskConfig sqlite3
// Start-up loading of the commodity profiles: from an existing Commodity.sdb and Group.sdb of
// about 40,000 commodities (the simulated market's full set) to a ready repository with market
// and sector groups (commodities, group building, links). Goal: under 1 s on one core. The
// reference is a plain sqlite3 read of the same rows into memory.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ConfigPaths.h"
#include "CVeskCommodityGroupRepository.h"
#include "CVeskCommodityRepository.h"
#include "CommodityHelperContext.h"
#include "PSC/PSCCommodityBuilder.h"
#include "PSC/PSCCommodityCfg.h"
#include "PSC/PSCProfileRecords.h"

extern char** environ;

namespace {

// The generator in the source tree: $VESK_SOURCE_DIR, else the folder above the build folder.
std::string GeneratorPath() {
  const std::filesystem::path relative = "tests/fixtures/quote_peer/market_gen.py";
  std::vector<std::filesystem::path> roots;
  if (const char* source = getenv("VESK_SOURCE_DIR")) roots.emplace_back(source);
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) roots.push_back(exe.parent_path().parent_path().parent_path());
  for (const auto& root : roots) {
    if (std::filesystem::exists(root / relative)) return (root / relative).string();
  }
  return relative.string();
}

struct SProfileFiles {
  std::string folder;
  bool ready = false;

  SProfileFiles() {
    char pattern[] = "/tmp/bench_profile_load.XXXXXX";
    if (!mkdtemp(pattern)) return;
    folder = pattern;
    // Nothing here may touch the real user's settings.
    setenv("HOME", folder.c_str(), 1);
    setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
    const std::string generator = GeneratorPath();
    std::vector<std::string> argv = {"python3", generator, "sdb", folder, "--seed", "7", "--scale", "full"};
    std::vector<char*> raw;
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    pid_t pid = 0;
    int status = 0;
    if (posix_spawnp(&pid, "python3", nullptr, nullptr, raw.data(), environ) != 0) return;
    waitpid(pid, &status, 0);
    // The link-group settings the group building writes go to the temporary folder too.
    std::filesystem::create_directories(folder + "/App/etc");
    VeskConfig::SetPublicDir((folder + "/App").c_str());
    VeskConfig::SetPrivateMAC("001122AABBCC");
    VeskConfig::SetPrivateLoginID("BENCH");
    VeskConfig::SetPrivateConfigType(VeskConfig::CONFIG_PATH_PUBLIC, "", FALSE);
    std::filesystem::create_directories(folder + "/cfg");
    std::ofstream(folder + "/cfg/MarketNoTrade.cfg") << "40,1345,1500\n";
    ready = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  ~SProfileFiles() {
    if (!folder.empty()) std::filesystem::remove_all(folder);
  }
};

SProfileFiles& Files() {
  static SProfileFiles files;
  return files;
}

void BM_ProfileLoadToRepository(benchmark::State& state) {
  SProfileFiles& files = Files();
  if (!files.ready) {
    state.SkipWithError("the market generator did not run");
    return;
  }
  PSC::CPSCCommodityCfg cfg;
  cfg.SetFolder((files.folder + "/cfg").c_str());
  cfg.Load();
  const std::string commodityDb = files.folder + "/Commodity.sdb";
  const std::string groupDb = files.folder + "/Group.sdb";
  size_t commodities = 0, sectors = 0;
  std::unique_ptr<CVeskCommodityRepository> repository;
  std::unique_ptr<CVeskCommodityGroupRepository> groups;
  std::unique_ptr<PSC::CPSCCommodityBuilder> builder;
  for (auto _ : state) {
    // The previous run's teardown and the empty repositories are not part of the load.
    state.PauseTiming();
    builder.reset();
    groups.reset();
    repository.reset();
    repository = std::make_unique<CVeskCommodityRepository>();
    groups = std::make_unique<CVeskCommodityGroupRepository>(repository.get());
    CommodityHelper::SetRepositories(repository.get(), groups.get());
    builder = std::make_unique<PSC::CPSCCommodityBuilder>(*repository, *groups);
    builder->SetCommodityCfg(&cfg);
    builder->SetMarketProfile(eMarketTSE, 20240305, 90000, 133000);
    state.ResumeTiming();
    builder->LoadAllMarkets(commodityDb.c_str());
    builder->InitializeCommodityGroup(groupDb.c_str());
  }
  commodities = repository ? repository->GetCount() : 0;
  for (int type = 1; type <= 24 && groups; ++type) sectors += groups->GetSectorGroupCount(type);
  CommodityHelper::SetRepositories(nullptr, nullptr);
  state.counters["commodities"] = static_cast<double>(commodities);
  state.counters["sectorGroups"] = static_cast<double>(sectors);
}

// The same rows read with sqlite3 into plain structures: the floor any loader stands on.
void BM_PlainSqliteReadReference(benchmark::State& state) {
  SProfileFiles& files = Files();
  if (!files.ready) {
    state.SkipWithError("the market generator did not run");
    return;
  }
  struct SRow {
    int numbers[26];
    std::string texts[8];
  };
  size_t rows = 0;
  for (auto _ : state) {
    std::vector<SRow> all;
    all.reserve(41000);
    sqlite3* db = nullptr;
    sqlite3_open_v2((files.folder + "/Commodity.sdb").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    for (uint16_t market : PSC::kProfileMarketList) {
      const std::string sql = "SELECT * FROM " + std::string(PSC::GetProfileTableName(market).GetString()) +
                              " ORDER BY OrderNo";
      sqlite3_stmt* statement = nullptr;
      sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
      while (sqlite3_step(statement) == SQLITE_ROW) {
        SRow row;
        int number = 0, text = 0;
        for (int column = 0; column < 34; ++column) {
          if (sqlite3_column_type(statement, column) == SQLITE_TEXT) {
            const unsigned char* value = sqlite3_column_text(statement, column);
            if (text < 8) row.texts[text++] = value ? reinterpret_cast<const char*>(value) : "";
          } else if (number < 26) {
            row.numbers[number++] = sqlite3_column_int(statement, column);
          }
        }
        all.push_back(std::move(row));
      }
      sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    sqlite3* groupDb = nullptr;
    sqlite3_open_v2((files.folder + "/Group.sdb").c_str(), &groupDb, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(groupDb, "SELECT * FROM CommodityGroup ORDER BY OrderNo", -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_text(statement, 6));
    sqlite3_finalize(statement);
    sqlite3_close(groupDb);
    rows = all.size();
    benchmark::DoNotOptimize(all.data());
  }
  state.counters["rows"] = static_cast<double>(rows);
}

BENCHMARK(BM_ProfileLoadToRepository)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PlainSqliteReadReference)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
