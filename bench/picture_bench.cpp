// Pictures and printouts of large documents: a PNG painted in strips and encoded as it goes,
// SVG, PDF, and a printout cut into pages. The bytes go to a sink that only counts them (no
// file), so the figures are painting and encoding alone. For the peak memory of a whole run, time
// velmora-cli on a document written by velmora_bench_document (see README).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <QBuffer>
#include <QPdfWriter>

#include <map>
#include <tuple>

#include "model/display_options.h"
#include "model/elements.h"
#include "render/qt/picture_export.h"
#include "render/qt/print_pages.h"
#include "tree_fixtures.h"

namespace velmora::bench {
namespace {

TBlock& Document(int elements, int maxDepth) {
  static std::map<std::tuple<int, int>, std::unique_ptr<TBlock>> documents;
  std::unique_ptr<TBlock>& d = documents[{elements, maxDepth}];
  if (!d) d = testing::MixedTree(elements, maxDepth, 1);
  return *d;
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

void Picture(benchmark::State& state, TPictureFormat format, bool flowchart, int maxDepth) {
  TBlock& root = Document(static_cast<int>(state.range(0)), maxDepth);
  TDisplayOptions options;
  TPictureOptions picture;
  picture.Format = format;
  long long bytes = 0;
  TPictureResult result;
  for (auto _ : state) {
    bytes = 0;
    result = WriteDiagramPicture(root, options, flowchart, picture, [&](std::string_view b) {
      bytes += static_cast<long long>(b.size());
      return true;
    });
  }
  state.counters["megapixels"] = static_cast<double>(result.Width) * result.Height / 1e6;
  state.counters["file_MB"] = bytes / 1e6;
  state.counters["peak_RSS_MB"] = PeakMegabytes();
  state.SetLabel(std::to_string(result.Width) + "x" + std::to_string(result.Height));
}

// A PNG is encoded on a second thread while the next strip is painted: its benchmarks report
// the time on the clock and the CPU time of both threads.

// A program of mixed elements nested up to 8 deep.
void BM_ProgramPicture(benchmark::State& state, TPictureFormat format, bool flowchart) {
  Picture(state, format, flowchart, 8);
}
// Statements in a row.
void BM_StatementsPicture(benchmark::State& state, TPictureFormat format, bool flowchart) {
  Picture(state, format, flowchart, 0);
}

BENCHMARK_CAPTURE(BM_ProgramPicture, png_flowchart, TPictureFormat::Png, true)
    ->Arg(2000)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProgramPicture, png_struktogramm, TPictureFormat::Png, false)
    ->Arg(2000)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProgramPicture, svg_flowchart, TPictureFormat::Svg, true)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProgramPicture, pdf_flowchart, TPictureFormat::Pdf, true)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StatementsPicture, png_flowchart, TPictureFormat::Png, true)
    ->Arg(100000)
    ->Iterations(1)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StatementsPicture, svg_flowchart, TPictureFormat::Svg, true)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StatementsPicture, pdf_flowchart, TPictureFormat::Pdf, true)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// One statement whose text is state.range(0) bytes long: a PDF of it runs over hundreds of pages
// side by side, each of which shows a part of the text. Its time and memory must grow with the
// text alone (a text laid out whole on every page took quadratic time: 1 MB, 70 s).
void BM_LongTextPicture(benchmark::State& state, TPictureFormat format) {
  static std::map<long long, std::unique_ptr<TBlock>> documents;
  std::unique_ptr<TBlock>& root = documents[state.range(0)];
  if (!root) {
    std::string text;
    while (text.size() < static_cast<size_t>(state.range(0))) text += "summe := summe + wert; ";
    text.resize(static_cast<size_t>(state.range(0)));
    root = std::make_unique<TBlock>("gesamtes Programm");
    root->Insert(std::make_unique<TAnweisung>(std::move(text)));
  }
  TDisplayOptions options;
  TPictureOptions picture;
  picture.Format = format;
  long long bytes = 0;
  TPictureResult result;
  for (auto _ : state) {
    bytes = 0;
    result = WriteDiagramPicture(*root, options, true, picture, [&](std::string_view b) {
      bytes += static_cast<long long>(b.size());
      return true;
    });
  }
  state.counters["pages"] = result.Pages;
  state.counters["file_MB"] = bytes / 1e6;
  state.counters["peak_RSS_MB"] = PeakMegabytes();
  state.SetComplexityN(state.range(0));
}

BENCHMARK_CAPTURE(BM_LongTextPicture, pdf, TPictureFormat::Pdf)
    ->RangeMultiplier(4)
    ->Range(1 << 16, 1 << 22)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LongTextPicture, svg, TPictureFormat::Svg)
    ->RangeMultiplier(4)
    ->Range(1 << 16, 1 << 22)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// A printout in its original size on A4 pages: cutting into pages and painting each.
void BM_PrintOnPages(benchmark::State& state, bool flowchart) {
  TBlock& root = Document(static_cast<int>(state.range(0)), 8);
  TDisplayOptions options;
  int pages = 0;
  for (auto _ : state) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setResolution(300);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    PrintDiagramOnPages(pdf, root, root.Text, options, flowchart);
    pages = static_cast<int>(bytes.count("/Type /Page\n"));
  }
  state.counters["pages"] = pages;
}

BENCHMARK_CAPTURE(BM_PrintOnPages, struktogramm, false)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PrintOnPages, flowchart, true)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora::bench
