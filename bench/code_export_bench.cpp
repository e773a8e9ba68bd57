// The code exports of the million-statement document (x := 0 * 2, x := 1 * 2, ...) in every
// language: parsing and typing the program once, then writing it. Each must take under 2 s.
#include <benchmark/benchmark.h>

#include "export/code_export.h"
#include "tree_fixtures.h"

namespace velmora::bench {
namespace {

void BM_ExportMillionStatements(benchmark::State& state) {
  static const std::unique_ptr<TBlock> root = [] {
    auto r = testing::LongSequence(1000000, " * 2");
    MakeDocumentRoot(*r);
    return r;
  }();
  const code::TLanguageInfo& language = code::Languages()[static_cast<size_t>(state.range(0))];
  state.SetLabel(language.Name);
  size_t bytes = 0;
  for (auto _ : state) {
    code::TCodeExport exported = code::ExportProgram(*root, language.Language);
    if (!exported.Ok) {
      state.SkipWithError(exported.Refusal.Message.c_str());
      break;
    }
    bytes = exported.Text.size();
    benchmark::DoNotOptimize(exported.Text.data());
  }
  state.counters["text_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_ExportMillionStatements)
    ->DenseRange(0, static_cast<int>(code::Languages().size()) - 1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora::bench
