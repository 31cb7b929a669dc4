// links: UpgrexCore platform
// The updater's checked synchronisation around the transfer: staging a copy of an installation
// of 2,000 files (200 MB), checking it after a sync that changed 20 files, and renaming the
// changed files over the installed ones. Reference in the same run: a plain recursive copy of
// the same tree, which is the least any copy-then-replace scheme costs.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "StagedUpdate.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 2000;
constexpr size_t kFileBytes = 100 * 1024;  // 2,000 x 100 KiB = 200 MB
constexpr int kChangedBySync = 20;

const std::string& BenchRoot() {
  static const std::string root = [] {
    std::string pattern = (fs::temp_directory_path() / "bench-upgrex-XXXXXX").string();
    const std::string made = mkdtemp(pattern.data());
    const std::string installed = made + "/Korvix(A)";
    const std::string block(kFileBytes, 'k');
    for (int i = 0; i < kFiles; ++i) {
      const fs::path file = fs::path(installed) / ("dir" + std::to_string(i / 100)) / ("file" + std::to_string(i) + ".bin");
      fs::create_directories(file.parent_path());
      std::ofstream(file, std::ios::binary) << block;
    }
    return made;
  }();
  return root;
}

void BM_StageCheckAndReplace(benchmark::State& state) {
  const std::string installed = BenchRoot() + "/Korvix(A)";
  int round = 0;
  for (auto _ : state) {
    Upgrex::CStagedUpdate staged(installed);
    std::string error;
    if (!staged.Prepare(error)) state.SkipWithError(error.c_str());
    state.PauseTiming();  // the transfer itself is rsync's
    ++round;
    for (int i = 0; i < kChangedBySync; ++i)
      std::ofstream(staged.StagingFolder() + "/dir" + std::to_string(i) + "/file" + std::to_string(i * 100) + ".bin",
                    std::ios::binary)
          << std::string(kFileBytes, static_cast<char>('a' + round % 26)) << round;
    state.ResumeTiming();
    if (!staged.Check(error)) state.SkipWithError(error.c_str());
    if (staged.Apply(error) != kChangedBySync) state.SkipWithError(("apply: " + error).c_str());
    staged.Discard();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFiles * static_cast<int64_t>(kFileBytes));
}
BENCHMARK(BM_StageCheckAndReplace)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PlainCopyReference(benchmark::State& state) {
  const std::string installed = BenchRoot() + "/Korvix(A)";
  const std::string copy = BenchRoot() + "/plain-copy";
  for (auto _ : state) {
    fs::copy(installed, copy, fs::copy_options::recursive);
    state.PauseTiming();
    fs::remove_all(copy);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFiles * static_cast<int64_t>(kFileBytes));
}
BENCHMARK(BM_PlainCopyReference)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  BenchRoot();
  benchmark::RunSpecifiedBenchmarks();
  std::error_code ec;
  fs::remove_all(BenchRoot(), ec);
  return 0;
}
