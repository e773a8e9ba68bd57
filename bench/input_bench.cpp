// The mouse and keys of a diagram window on large documents: what a mouse move during a drag
// costs (the hit test, and where the old and the new drop mark lie when it changes), a drop,
// and the Down key at the end of a long sequence.
#include <benchmark/benchmark.h>

#include <map>


#include "bench_fixtures.h"
#include "model/display_options.h"
#include "render/diagram_painter.h"
#include "render/qt/qt_canvas.h"
#include "render/layout_cache.h"
#include "ui/arrow_keys.h"
#include "ui/element_move.h"

namespace velmora::bench {
namespace {

struct TDocument {
  std::unique_ptr<TBlock> Root;
  TKeptLayouts Layouts;
  TDisplayOptions Options;
  TSize Size;
  TElement* Last = nullptr;  // the last element of the root's body
};

TDocument& Document(int elements) {
  static std::map<int, TDocument> documents;
  TDocument& d = documents[elements];
  if (!d.Root) {
    d.Root = MixedTree(elements, 6, 3);
    d.Options.Layouts = &d.Layouts;  // as the editor's windows do: a drag changes nothing
    TQtCanvas surface(nullptr);
    d.Size = GetScrollRanges(*d.Root, surface, d.Options, true);
    d.Last = d.Root->Last();
  }
  return d;
}

// One mouse move that changes the mark: the hit test, then the rows of the old and the new mark.
void BM_DragMoveWithNewMark(benchmark::State& state) {
  TDocument& d = Document(static_cast<int>(state.range(0)));
  TQtCanvas surface(nullptr);
  TElement* sel = d.Root->First.get();
  TElement* old = d.Last;
  for (auto _ : state) {
    TElement* t = WindowElementAt(surface, *d.Root, d.Options, true, {d.Size.W / 3, d.Size.H / 2});
    TElement* mark = DropMarkFor(t, sel, d.Options.DropInside);
    benchmark::DoNotOptimize(ElementRect(surface, *d.Root, d.Options, true, *old));
    if (mark) benchmark::DoNotOptimize(ElementRect(surface, *d.Root, d.Options, true, *mark));
  }
}
BENCHMARK(BM_DragMoveWithNewMark)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);

// Deciding a drop of the first element after the last (the checks walk the tree; the move
// itself relinks two pointers).
void BM_PlanDrop(benchmark::State& state) {
  TDocument& d = Document(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(PlanMove(*d.Root, *d.Root, d.Root->First.get(), d.Last, false));
  }
}
BENCHMARK(BM_PlanDrop)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

// Down from the element read last (the end of the last body, however deep): one walk of the
// window's block finds every holder.
void BM_DownFromTheEnd(benchmark::State& state) {
  TDocument& d = Document(static_cast<int>(state.range(0)));
  TElement* end = d.Last;
  for (;;) {
    TBlock* body = AsBlock(end);
    if (TBedingung* c = AsBedingung(end)) body = c->Branch(c->BranchCount);
    if (!body || !body->First) break;
    end = body->Last();
  }
  for (auto _ : state) benchmark::DoNotOptimize(DownTarget(*d.Root, end));
}
BENCHMARK(BM_DownFromTheEnd)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora::bench
