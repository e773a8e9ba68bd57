// Loading and saving structure files, and the deep copy that every edit pays for its undo step.
#include <benchmark/benchmark.h>

#include "bench_fixtures.h"
#include "model/structure_file.h"

namespace velmora::bench {
namespace {

// About 10 MB of structure file.
constexpr int kTenMegabytes = 420000;

void BM_WriteStructure(benchmark::State& state) {
  auto root = MixedTree(kTenMegabytes, 12);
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
  const std::string bytes = WriteStructure(*MixedTree(kTenMegabytes, 12));
  for (auto _ : state) {
    TReadResult read = ReadStructure(bytes);
    benchmark::DoNotOptimize(read.Root.get());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
  state.counters["file_MB"] = static_cast<double>(bytes.size()) / 1e6;
}
BENCHMARK(BM_ReadStructure)->Unit(benchmark::kMillisecond);

void BM_CreateCopy(benchmark::State& state) {
  auto root = MixedTree(static_cast<int>(state.range(0)), 12);
  for (auto _ : state) {
    auto copy = root->CreateCopy();
    benchmark::DoNotOptimize(copy.get());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CreateCopy)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora::bench
