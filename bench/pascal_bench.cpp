// Pascal export and import of a document of 100,000 elements, and the import of 1, 4 and 10 times
// its text to show that reading is linear (the same bytes per second at every size).
#include <benchmark/benchmark.h>

#include "export/pascal_export.h"
#include "pascal/pascal_import.h"
#include "pascal/pascal_normalise.h"
#include "tree_fixtures.h"

namespace velmora::bench {
namespace {

constexpr int kElements = 100000;

const std::string& DocumentText() {
  static const std::string text = ExportDocument(*testing::MixedTree(kElements, 12));
  return text;
}

std::string Repeated(const std::string& text, int64_t times) {
  std::string s;
  s.reserve(text.size() * static_cast<size_t>(times));
  for (int64_t i = 0; i < times; ++i) s += text;
  return s;
}

void BM_ExportPascal(benchmark::State& state) {
  auto root = testing::MixedTree(kElements, 12);
  MakeDocumentRoot(*root);
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = ExportDocument(*root);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["text_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_ExportPascal)->Unit(benchmark::kMillisecond);

void RunImport(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    TImportResult r = ImportPascal(text);
    benchmark::DoNotOptimize(r.Root.get());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["text_MB"] = static_cast<double>(text.size()) / 1e6;
}

// The exported document, 1, 4 and 10 times in a row.
void BM_ImportPascal(benchmark::State& state) {
  RunImport(state, Repeated(DocumentText(), state.range(0)));
}
BENCHMARK(BM_ImportPascal)->Arg(1)->Arg(4)->Arg(10)->Unit(benchmark::kMillisecond);

// Decisions whose THEN never comes: every IF searches for it again.
void BM_ImportIfWithoutThen(benchmark::State& state) {
  RunImport(state, Repeated("if a := b + 1; ", state.range(0) * 100000));
}
BENCHMARK(BM_ImportIfWithoutThen)->Arg(1)->Arg(4)->Arg(10)->Unit(benchmark::kMillisecond);

// Blank runs and line ends everywhere: the normalisation's passes cascade.
void BM_NormalisePascalText(benchmark::State& state) {
  const std::string text = Repeated("  x   :=  1 ;;\r\n\t\t'a  b'\r\n", state.range(0) * 100000);
  for (auto _ : state) {
    std::string t = NormalisePascalText(text);
    benchmark::DoNotOptimize(t.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_NormalisePascalText)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora::bench
