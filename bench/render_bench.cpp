// Painting and hit testing a diagram window: what a repaint and a mouse move during a drag cost.
// Documents of 10,000 elements (wide: nested at most 6 deep; deep: up to 40), a window of
// 1000 x 800 pixels scrolled to several places; these measure afresh in every painting. At the
// end, documents of every size in a window that keeps its layout.
#include <benchmark/benchmark.h>

#include <map>
#include <tuple>

#include <QImage>
#include <QPainter>

#include "model/display_options.h"
#include "model/elements.h"
#include "render/diagram_painter.h"
#include "render/layout_cache.h"
#include "render/qt/qt_canvas.h"
#include "tree_fixtures.h"

namespace velmora::bench {
namespace {

constexpr int kWindowWidth = 1000;
constexpr int kWindowHeight = 800;

struct TDocument {
  std::unique_ptr<TBlock> Root;
  TDisplayOptions Options;
  TSize Size;
};

TDocument& Document(bool deep, bool flowchart, int elements = 10000) {
  static std::map<std::tuple<bool, bool, int>, TDocument> documents;
  TDocument& d = documents[{deep, flowchart, elements}];
  if (!d.Root) {
    d.Root = testing::MixedTree(elements, deep ? 40 : 6, deep ? 7 : 3);
    TQtCanvas surface(nullptr);
    d.Size = GetScrollRanges(*d.Root, surface, d.Options, flowchart);
  }
  return d;
}

// Scroll position `step` of 4: top, a third, two thirds, bottom (and centred across).
TPoint Scroll(const TDocument& d, int step) {
  const int y = std::max(0, d.Size.H - kWindowHeight) * step / 3;
  const int x = std::max(0, d.Size.W - kWindowWidth) / 2;
  return {x, y};
}

void Repaint(benchmark::State& state, TCanvas& canvas, TDocument& d, bool flowchart) {
  TQtCanvas surface(nullptr);
  const TPoint origin = GetDisplayOrigin(*d.Root, surface, d.Options, flowchart);
  const TPoint scroll = Scroll(d, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    DisplayStruktogramm(canvas, {origin.X - scroll.X, origin.Y - scroll.Y}, *d.Root, d.Options,
                        flowchart);
  }
  state.SetLabel(std::to_string(d.Size.W) + "x" + std::to_string(d.Size.H) + " scrolled to " +
                 std::to_string(scroll.Y));
}

void BM_RepaintOnImage(benchmark::State& state, bool deep, bool flowchart) {
  TDocument& d = Document(deep, flowchart);
  QImage image(kWindowWidth, kWindowHeight, QImage::Format_RGB32);
  QPainter painter(&image);
  TQtCanvas canvas(&painter);
  canvas.SetVisibleArea(TRect{0, 0, kWindowWidth, kWindowHeight});
  Repaint(state, canvas, d, flowchart);
}

// A surface that paints nothing but measures with the screen font and shows a window's area: the
// cost of the geometry alone.
void BM_RepaintGeometryOnly(benchmark::State& state, bool deep, bool flowchart) {
  TDocument& d = Document(deep, flowchart);
  TQtCanvas canvas(nullptr);
  canvas.SetVisibleArea(TRect{0, 0, kWindowWidth, kWindowHeight});
  Repaint(state, canvas, d, flowchart);
}

void BM_HitTest(benchmark::State& state, bool deep, bool flowchart) {
  TDocument& d = Document(deep, flowchart);
  TQtCanvas surface(nullptr);
  uint32_t seed = 12345;
  for (auto _ : state) {
    seed = seed * 1103515245 + 12345;
    const TPoint p{static_cast<int>((seed >> 8) % static_cast<uint32_t>(d.Size.W)),
                   static_cast<int>((seed >> 4) % static_cast<uint32_t>(d.Size.H))};
    benchmark::DoNotOptimize(WindowElementAt(surface, *d.Root, d.Options, flowchart, p));
  }
}

// The whole document measured once, as the scroll ranges need it.
void BM_ScrollRanges(benchmark::State& state, bool deep, bool flowchart) {
  TDocument& d = Document(deep, flowchart);
  TQtCanvas surface(nullptr);
  for (auto _ : state) {
    benchmark::DoNotOptimize(GetScrollRanges(*d.Root, surface, d.Options, flowchart));
  }
}

#define VELMORA_WINDOW_BENCH(fn)                                                           \
  BENCHMARK_CAPTURE(fn, wide_struktogramm, false, false)->DenseRange(0, 3)->Unit(benchmark::kMillisecond); \
  BENCHMARK_CAPTURE(fn, wide_flowchart, false, true)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);     \
  BENCHMARK_CAPTURE(fn, deep_struktogramm, true, false)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);  \
  BENCHMARK_CAPTURE(fn, deep_flowchart, true, true)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

VELMORA_WINDOW_BENCH(BM_RepaintOnImage)
VELMORA_WINDOW_BENCH(BM_RepaintGeometryOnly)

BENCHMARK_CAPTURE(BM_HitTest, wide_struktogramm, false, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HitTest, wide_flowchart, false, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HitTest, deep_struktogramm, true, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HitTest, deep_flowchart, true, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ScrollRanges, wide_flowchart, false, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ScrollRanges, deep_flowchart, true, true)->Unit(benchmark::kMicrosecond);

// How a repaint and a hit test grow with the document (1k to 1M elements, flowchart and
// Struktogramm), in a window that keeps its layout as the editor's windows do. Warm: nothing
// changed since the last painting (repaints while scrolling, mouse moves while dragging). Cold:
// the first painting after an edit, which measures the whole document again. The window is
// scrolled to the middle, and the last element of the root's body is selected, far out of sight,
// as a window usually has a selection somewhere.
enum class TCache { Warm, Cold };

// The kept layouts of the document the window shows: an edit announces itself there.
TKeptLayouts& Layouts() {
  static TKeptLayouts layouts;
  return layouts;
}

void Edited() {
  Layouts().BeginTreeChange();
  Layouts().EndTreeChange();
}

TDisplayOptions WindowOptions(TDocument& d) {
  TDisplayOptions options = d.Options;
  options.Layouts = &Layouts();
  options.Select(d.Root->Last());
  return options;
}

void BM_RepaintBySize(benchmark::State& state, TCache cache, bool flowchart) {
  TDocument& d = Document(false, flowchart, static_cast<int>(state.range(0)));
  TDisplayOptions options = WindowOptions(d);
  QImage image(kWindowWidth, kWindowHeight, QImage::Format_RGB32);
  QPainter painter(&image);
  TQtCanvas canvas(&painter);
  canvas.SetVisibleArea(TRect{0, 0, kWindowWidth, kWindowHeight});
  TQtCanvas surface(nullptr);
  const TPoint scroll{d.Size.W / 3, d.Size.H / 2};
  for (auto _ : state) {
    if (cache == TCache::Cold) Edited();
    const TPoint origin = GetDisplayOrigin(*d.Root, surface, options, flowchart);
    DisplayStruktogramm(canvas, {origin.X - scroll.X, origin.Y - scroll.Y}, *d.Root, options,
                        flowchart);
  }
}

void BM_HitTestBySize(benchmark::State& state, TCache cache, bool flowchart) {
  TDocument& d = Document(false, flowchart, static_cast<int>(state.range(0)));
  TDisplayOptions options = WindowOptions(d);
  TQtCanvas surface(nullptr);
  uint32_t seed = 12345;
  for (auto _ : state) {
    if (cache == TCache::Cold) Edited();
    // Points over the whole document, as the pointer could be anywhere.
    seed = seed * 1103515245 + 12345;
    const TPoint p{static_cast<int>((seed >> 8) % static_cast<uint32_t>(d.Size.W)),
                   static_cast<int>((seed >> 4) % static_cast<uint32_t>(d.Size.H))};
    benchmark::DoNotOptimize(WindowElementAt(surface, *d.Root, options, flowchart, p));
  }
}

#define VELMORA_SIZE_BENCH(fn, unit)                                                       \
  BENCHMARK_CAPTURE(fn, warm_flowchart, TCache::Warm, true)                                \
      ->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(unit);                      \
  BENCHMARK_CAPTURE(fn, warm_struktogramm, TCache::Warm, false)                            \
      ->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(unit);                      \
  BENCHMARK_CAPTURE(fn, cold_flowchart, TCache::Cold, true)                                \
      ->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(unit);                      \
  BENCHMARK_CAPTURE(fn, cold_struktogramm, TCache::Cold, false)                            \
      ->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(unit);

VELMORA_SIZE_BENCH(BM_RepaintBySize, benchmark::kMillisecond)
VELMORA_SIZE_BENCH(BM_HitTestBySize, benchmark::kMicrosecond)

// A single text of 50 MB (a whole file pasted into one statement) in a window that keeps its
// layout, scrolled to its start, its middle and its end. Warm: repaints while scrolling. Cold:
// the first painting after an edit, which measures the text again.
TDocument& LongTextDocument(bool flowchart) {
  static std::map<bool, TDocument> documents;
  TDocument& d = documents[flowchart];
  if (!d.Root) {
    constexpr size_t kSize = 50'000'000;
    const std::string line = "summe := summe + werte[i] * faktor; ";
    std::string text;
    text.reserve(kSize);
    while (text.size() + line.size() <= kSize) text += line;
    text.append(kSize - text.size(), 'x');
    d.Root = std::make_unique<TBlock>("gesamtes Programm");
    MakeDocumentRoot(*d.Root);
    d.Root->Insert(std::make_unique<TAnweisung>(std::move(text)));
    TQtCanvas surface(nullptr);
    d.Size = GetScrollRanges(*d.Root, surface, d.Options, flowchart);
  }
  return d;
}

void BM_RepaintLongText(benchmark::State& state, TCache cache, bool flowchart) {
  TDocument& d = LongTextDocument(flowchart);
  TDisplayOptions options = d.Options;
  options.Layouts = &Layouts();
  QImage image(kWindowWidth, kWindowHeight, QImage::Format_RGB32);
  QPainter painter(&image);
  TQtCanvas canvas(&painter);
  canvas.SetVisibleArea(TRect{0, 0, kWindowWidth, kWindowHeight});
  TQtCanvas surface(nullptr);
  const TPoint scroll{std::max(0, d.Size.W - kWindowWidth) * static_cast<int>(state.range(0)) / 2,
                      0};
  for (auto _ : state) {
    if (cache == TCache::Cold) Edited();
    const TPoint origin = GetDisplayOrigin(*d.Root, surface, options, flowchart);
    DisplayStruktogramm(canvas, {origin.X - scroll.X, origin.Y - scroll.Y}, *d.Root, options,
                        flowchart);
  }
  state.SetLabel(std::to_string(d.Size.W) + " wide, scrolled to " + std::to_string(scroll.X));
}

BENCHMARK_CAPTURE(BM_RepaintLongText, warm_struktogramm, TCache::Warm, false)
    ->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RepaintLongText, warm_flowchart, TCache::Warm, true)
    ->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RepaintLongText, cold_struktogramm, TCache::Cold, false)
    ->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora::bench
