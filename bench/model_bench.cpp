// Loading and saving structure files, and the deep copy that every edit pays for its undo step.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "document/history/tree_image.h"
#include "model/structure_file.h"
#include "tree_fixtures.h"

namespace velmora::bench {
namespace {

// About 10 MB of structure file.
constexpr int kTenMegabytes = 420000;

void BM_WriteStructure(benchmark::State& state) {
  auto root = testing::MixedTree(kTenMegabytes, 12);
  size_t bytes = 0;
  for (auto _ : state) {
    std::string out = WriteStructure(*root);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_WriteStructure)->Unit(benchmark::kMillisecond);

void BM_ReadStructure(benchmark::State& state) {
  const std::string bytes = WriteStructure(*testing::MixedTree(kTenMegabytes, 12));
  for (auto _ : state) {
    TReadResult read = ReadStructure(bytes);
    benchmark::DoNotOptimize(read.Root.get());
    state.PauseTiming();  // freeing the tree is not part of loading it
    read.Root.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
  state.counters["file_MB"] = static_cast<double>(bytes.size()) / 1e6;
}
BENCHMARK(BM_ReadStructure)->Unit(benchmark::kMillisecond);

// The editor's save and load: through a file (in /dev/shm when there is one, so that the disk's
// own speed does not hide the program's).
std::string BenchFile() {
  return std::filesystem::exists("/dev/shm") ? "/dev/shm/velmora-bench.str" : "/tmp/velmora-bench.str";
}

void BM_SaveStructureFile(benchmark::State& state) {
  auto root = testing::MixedTree(kTenMegabytes, 12);
  const std::string path = BenchFile();
  for (auto _ : state) {
    if (SaveStructureFile(*root, path)) state.SkipWithError("save failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * std::filesystem::file_size(path)));
  std::filesystem::remove(path);
}
BENCHMARK(BM_SaveStructureFile)->Unit(benchmark::kMillisecond);

void BM_LoadStructureFile(benchmark::State& state) {
  const std::string path = BenchFile();
  SaveStructureFile(*testing::MixedTree(kTenMegabytes, 12), path);
  for (auto _ : state) {
    TReadResult read = LoadStructureFile(path);
    benchmark::DoNotOptimize(read.Root.get());
    state.PauseTiming();  // freeing the tree is not part of loading it
    read.Root.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * std::filesystem::file_size(path)));
  std::filesystem::remove(path);
}
BENCHMARK(BM_LoadStructureFile)->Unit(benchmark::kMillisecond);

void BM_CreateCopy(benchmark::State& state) {
  auto root = testing::MixedTree(static_cast<int>(state.range(0)), 12);
  for (auto _ : state) {
    auto copy = root->CreateCopy();
    benchmark::DoNotOptimize(copy.get());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CreateCopy)->Arg(100000)->Unit(benchmark::kMillisecond);

// The image an undo step keeps, written into the room of the one before (as the history does).
void BM_WriteTreeImage(benchmark::State& state) {
  auto root = testing::MixedTree(static_cast<int>(state.range(0)), 0);
  std::string image;
  for (auto _ : state) {
    WriteTreeImage(*root, image, image.size() + image.size() / 16);
    benchmark::DoNotOptimize(image.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteTreeImage)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora::bench
