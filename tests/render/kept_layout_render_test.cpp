// A display state that keeps its layout (TDisplayOptions::KeepLayout) paints, scrolls and
// hit-tests as measuring afresh would, also when several states share the elements and push each
// other's sizes out, and on a million statements in a row.
#include <gtest/gtest.h>

#include <random>

#include "bench_fixtures.h"
#include "model/display_options.h"
#include "model/elements.h"
#include "render/diagram_painter.h"
#include "render/fixed_metrics_canvas.h"
#include "render/layout_cache.h"
#include "tree_fixtures.h"

namespace velmora::testing {
namespace {

// A window's surface that shows only a part of the diagram: measures with the test metrics and
// paints nothing.
class TWindowPart final : public TCanvas {
 public:
  explicit TWindowPart(TRect visible) : visible_(visible) {}
  void SetFont(const std::string&, int) override {}
  void MoveTo(int, int) override {}
  void LineTo(int, int) override {}
  void Rectangle(int, int, int, int) override {}
  void Polygon(std::span<const TPoint>) override {}
  void Ellipse(int, int, int, int) override {}
  void TextOut(int, int, const std::string&) override {}
  TSize TextExtent(const std::string& text) override { return metrics_.TextExtent(text); }
  const void* MetricsIdentity() const override { return metrics_.MetricsIdentity(); }
  std::optional<TRect> VisibleArea() const override { return visible_; }

 private:
  TFixedMetricsCanvas metrics_ = TFixedMetricsCanvas::Window();
  TRect visible_;
};

// The hit test walking every sequence with every size measured anew.
TElement* PlainElementAt(TBlock& root, TDisplayOptions options, bool flowchart, TPoint p) {
  options.KeepLayout = false;
  TFixedMetricsCanvas surface = TFixedMetricsCanvas::Window();
  const TPoint origin = GetDisplayOrigin(root, surface, options, flowchart);
  options.DisplayRoot = &root;
  return root.ElementAt(surface, origin, options, p.X, p.Y);
}

// Where a full painting that keeps nothing records the selection.
TRect FullPaintingSelection(TBlock& root, TDisplayOptions options, bool flowchart) {
  options.KeepLayout = false;
  options.SelectionRect = {};
  TFixedMetricsCanvas surface = TFixedMetricsCanvas::Window();
  DisplayStruktogramm(surface, GetDisplayOrigin(root, surface, options, flowchart), root, options,
                      flowchart);
  return options.SelectionRect;
}

TElement* LastOf(TBlock& block) {
  TElement* e = block.First.get();
  while (e && e->Next) e = e->Next.get();
  return e;
}

void Collect(TElement* head, std::vector<TElement*>& out) {
  for (TElement* e = head; e; e = e->Next.get()) {
    out.push_back(e);
    if (TBlock* b = AsBlock(e)) {
      Collect(b->First.get(), out);
    } else if (TBedingung* c = AsBedingung(e)) {
      for (int i = 1; i <= c->BranchCount; ++i) Collect(c->Branch(i), out);
    }
  }
}

TEST(KeptLayout, AMillionStatementsPaintAndHitTestWhereTheWindowLooks) {
  auto root = LongSequence(1000000);
  TFixedMetricsCanvas surface = TFixedMetricsCanvas::Window();
  for (const bool flowchart : {false, true}) {
    NoteTreeChange();
    TDisplayOptions options;
    options.KeepLayout = true;
    options.Select(LastOf(*root));
    const TPoint origin = GetDisplayOrigin(*root, surface, options, flowchart);
    const int step = flowchart ? 13 + 11 + 6 : 13 + 10;
    const int top = origin.Y + (flowchart ? 7 : 0) + step * 999999;
    for (const char* pass : {"first painting", "second painting"}) {
      SCOPED_TRACE(pass);
      // The window looks at the middle; the selection lies far below.
      options.SelectionRect = {};
      TWindowPart part({0, top / 2, 1000, top / 2 + 800});
      DisplayStruktogramm(part, origin, *root, options, flowchart);
      EXPECT_EQ(options.SelectionRect.Top, top);
      EXPECT_EQ(WindowElementAt(surface, *root, options, flowchart, {origin.X, top + 5}),
                LastOf(*root));
      EXPECT_EQ(WindowElementAt(surface, *root, options, flowchart, {origin.X, top / 2}),
                PlainElementAt(*root, options, flowchart, {origin.X, top / 2}));
    }
  }
}

// Three windows on one tree with different blocks minimized: each element keeps sizes for two
// states only, so the three push each other's out. What a state lost is measured again, and
// the selection is still found where a full painting puts it.
TEST(KeptLayout, ThreeStatesOverOneTreeStayExact) {
  auto root = bench::MixedTree(1500, 5, 7);
  std::vector<TElement*> all;
  Collect(root.get(), all);
  std::vector<TElement*> blocks;
  for (TElement* e : all) {
    if (AsBlock(e) && e != root.get()) blocks.push_back(e);
  }
  ASSERT_GE(blocks.size(), 6u);
  std::mt19937 rng(5);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };

  NoteTreeChange();
  std::array<TDisplayOptions, 3> windows;
  for (size_t w = 0; w < windows.size(); ++w) {
    windows[w].KeepLayout = true;
    for (size_t b = w; b < blocks.size(); b += 5) windows[w].ToggleMinimized(blocks[b]);
  }
  TFixedMetricsCanvas surface = TFixedMetricsCanvas::Window();
  for (int round = 0; round < 60; ++round) {
    TDisplayOptions& options = windows[pick(0, 2)];
    const bool flowchart = pick(0, 1) == 1;
    options.ClearSelection();
    options.Select(all[pick(0, static_cast<int>(all.size()) - 1)]);
    SCOPED_TRACE("round " + std::to_string(round));

    TDisplayOptions fresh = options;
    fresh.KeepLayout = false;
    const TSize ranges = GetScrollRanges(*root, surface, fresh, flowchart);
    ASSERT_EQ(GetScrollRanges(*root, surface, options, flowchart), ranges);
    const TPoint origin = GetDisplayOrigin(*root, surface, options, flowchart);
    const int y = pick(0, ranges.H);
    const int x = pick(0, ranges.W);
    options.SelectionRect = {};
    TWindowPart part({x, y, x + 300, y + 200});
    DisplayStruktogramm(part, origin, *root, options, flowchart);
    ASSERT_EQ(options.SelectionRect, FullPaintingSelection(*root, options, flowchart));
    for (int i = 0; i < 20; ++i) {
      const TPoint p{pick(0, ranges.W), pick(0, ranges.H)};
      ASSERT_EQ(WindowElementAt(surface, *root, options, flowchart, p),
                PlainElementAt(*root, options, flowchart, p));
    }
  }
}

}  // namespace
}  // namespace velmora::testing
