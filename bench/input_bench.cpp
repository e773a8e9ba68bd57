// The mouse and keys of a diagram window on large documents: what a mouse move during a drag
// costs (the hit test, and where the old and the new drop mark lie when it changes), a drop,
// and the Down key at the end of a long sequence; and what an edit costs: an insertion with its
// undo steps and its repaint, then undo, and the memory the history takes.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <map>

#include "document/arrow_keys.h"
#include "document/element_move.h"
#include "document/insert_kind.h"
#include "model/display_options.h"
#include "render/diagram_painter.h"
#include "render/layout_cache.h"
#include "render/qt/qt_canvas.h"
#include "screen_look.h"
#include "silent_user.h"
#include "stand_in_editor.h"
#include "tree_fixtures.h"

namespace velmora::bench {
namespace {

using testing::MixedTree;

// Confirms every prompt with Answer.
class TAnsweringUser final : public testing::TSilentUser {
 public:
  std::string Answer = "x := 1";

  std::optional<std::string> InputQuery(const std::string&, const std::string&,
                                        const std::string&) override {
    return Answer;
  }
  TLoopDialogResult EditLoopText(const std::string&) override { return {kLoopDialogOk, Answer}; }
};

// The editor with a document, its windows 1000 x 800 pixels on the screen.
struct TBenchEditor {
  static constexpr TSize kView{1000, 800};

  explicit TBenchEditor(std::unique_ptr<TBlock> root)
      : Editor(User, {.View = kView, .Frame = {}, .Look = [] { return ScreenLook(kView); }}) {
    Editor.Document().ReplaceDocument(std::move(root));
  }

  TAnsweringUser User;
  testing::TStandInEditor Editor;
};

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

// Deciding a drop of the first element after the last, from what the window's kept layout
// recorded of where the two lie (the move itself relinks two pointers).
void BM_PlanDrop(benchmark::State& state) {
  TDocument& d = Document(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        PlanMove(*d.Root, *d.Root, d.Root->First.get(), d.Last, false, &d.Layouts));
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

// The statement in the middle of the root's body.
TElement* Middle(const TBlock& root, int statements) {
  TElement* e = root.First.get();
  for (int i = 0; i < statements / 2 && e->Next; ++i) e = e->Next.get();
  return e;
}

// The user works in the middle of a document of N statements in a row, in a window of
// 1000 x 800: a statement there is selected and in view. One cycle inserts a statement after it
// (the prompt confirmed: its undo steps, its repaints) and undoes the insertion.
void BM_EditCycle(benchmark::State& state) {
  const int statements = static_cast<int>(state.range(0));
  TBenchEditor editor(MixedTree(statements, 0));
  testing::TStandInWindow& window = editor.Editor.Whole();
  std::chrono::steady_clock::duration insertion{}, undo{};
  for (auto _ : state) {
    state.PauseTiming();
    TElement* sel = Middle(editor.Editor.Document().Root(), statements);
    window.Commands().SelectOnly(sel);
    if (const std::optional<TRect> r = window.ElementRect(*sel)) {
      window.SetScrollPosition({0, r->Top - TBenchEditor::kView.H / 2});
    }
    window.RepaintNow();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    window.Commands().Einfuegen(TInsertKind::Anweisung);
    const auto inserted = std::chrono::steady_clock::now();
    editor.Editor.Document().Undo();
    insertion += inserted - start;
    undo += std::chrono::steady_clock::now() - inserted;
  }
  // Wall time of each half, to see which one to work on.
  const double n = static_cast<double>(state.iterations());
  state.counters["insert_ms"] = std::chrono::duration<double, std::milli>(insertion).count() / n;
  state.counters["undo_ms"] = std::chrono::duration<double, std::milli>(undo).count() / n;
}
// Two seconds each: the first cycles on a document just made pay once for what later cycles
// reuse (the history's first images in fresh memory); a handful of them would be mostly that.
BENCHMARK(BM_EditCycle)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond);

size_t AllocatedBytes() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// The memory of a full history (ten steps, each a text edit of the statement in the middle)
// against that of the document of N statements in a row.
void BM_HistoryMemory(benchmark::State& state) {
  const int statements = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const size_t before = AllocatedBytes();
    std::unique_ptr<TBlock> root = MixedTree(statements, 0);
    const size_t document = AllocatedBytes() - before;
    TBenchEditor editor(std::move(root));
    testing::TStandInWindow& window = editor.Editor.Whole();
    window.Commands().SelectOnly(Middle(editor.Editor.Document().Root(), statements));
    const size_t start = AllocatedBytes();
    for (int i = 0; i < velmora::TDocument::kUndoSlots; ++i) {
      editor.User.Answer = "x := " + std::to_string(i);
      window.Commands().Textbearbeiten();
    }
    const size_t history = AllocatedBytes() - start;
    state.counters["document_MB"] = static_cast<double>(document) / 1e6;
    state.counters["history_MB"] = static_cast<double>(history) / 1e6;
    state.counters["history_per_document"] =
        static_cast<double>(history) / static_cast<double>(document);
  }
}
BENCHMARK(BM_HistoryMemory)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora::bench
