// A display state that keeps its layout (TDisplayOptions::Layouts) paints, scrolls and hit-tests
// as measuring afresh would, also when several states share the elements and push each other's
// sizes out, and on a million statements in a row; and nothing kept serves across a change of
// the tree.
#include <gtest/gtest.h>

#include <random>

#include "layout_oracle.h"
#include "model/display_options.h"
#include "model/elements.h"
#include "render/diagram_painter.h"
#include "render/element_drawing.h"
#include "render/fixed_metrics_canvas.h"
#include "render/layout_cache.h"
#include "tree_fixtures.h"

namespace velmora::testing {
namespace {

// A window's surface that shows only a part of the diagram.
TFixedMetricsCanvas WindowPart(TRect visible) {
  TFixedMetricsCanvas part = TFixedMetricsCanvas::Window();
  part.SetVisibleArea(visible);
  return part;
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
    TKeptLayouts layouts;
    TDisplayOptions options;
    options.Layouts = &layouts;
    options.Select(LastOf(*root));
    const TPoint origin = GetDisplayOrigin(*root, surface, options, flowchart);
    const int step = flowchart ? 13 + 11 + 6 : 13 + 10;
    const int top = origin.Y + (flowchart ? 7 : 0) + step * 999999;
    for (const char* pass : {"first painting", "second painting"}) {
      SCOPED_TRACE(pass);
      // The window looks at the middle; the selection lies far below.
      TFixedMetricsCanvas part = WindowPart({0, top / 2, 1000, top / 2 + 800});
      DisplayStruktogramm(part, origin, *root, options, flowchart);
      const std::optional<TRect> selection =
          ElementRect(surface, *root, options, flowchart, *LastOf(*root));
      ASSERT_TRUE(selection);
      EXPECT_EQ(selection->Top, top);
      // Right of the whole program's band along the left edge in the Struktogramm.
      const int x = flowchart ? origin.X : origin.X + kBlockBand;
      EXPECT_EQ(WindowElementAt(surface, *root, options, flowchart, {x, top + 5}), LastOf(*root));
      EXPECT_EQ(WindowElementAt(surface, *root, options, flowchart, {x, top / 2}),
                PlainElementAt(surface, *root, options, flowchart, {x, top / 2}));
    }
  }
}

// Three windows on one tree with different blocks minimized: each element keeps sizes for two
// states only, so the three push each other's out. What a state lost is measured again, and
// the selection is still found where measuring afresh puts it.
TEST(KeptLayout, ThreeStatesOverOneTreeStayExact) {
  auto root = MixedTree(1500, 5, 7);
  std::vector<TElement*> all;
  Collect(root.get(), all);
  std::vector<TElement*> blocks;
  for (TElement* e : all) {
    if (AsBlock(e) && e != root.get()) blocks.push_back(e);
  }
  ASSERT_GE(blocks.size(), 6u);
  std::mt19937 rng(5);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };

  TKeptLayouts layouts;
  std::array<TDisplayOptions, 3> windows;
  for (size_t w = 0; w < windows.size(); ++w) {
    windows[w].Layouts = &layouts;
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
    fresh.Layouts = nullptr;
    const TSize ranges = GetScrollRanges(*root, surface, fresh, flowchart);
    ASSERT_EQ(GetScrollRanges(*root, surface, options, flowchart), ranges);
    const TPoint origin = GetDisplayOrigin(*root, surface, options, flowchart);
    const int y = pick(0, ranges.H);
    const int x = pick(0, ranges.W);
    TFixedMetricsCanvas part = WindowPart({x, y, x + 300, y + 200});
    DisplayStruktogramm(part, origin, *root, options, flowchart);
    TElement* sel = options.CurrentSelection();
    ASSERT_EQ(ElementRect(surface, *root, options, flowchart, *sel),
              PlainElementRect(surface, *root, options, flowchart, *sel));
    for (int i = 0; i < 20; ++i) {
      const TPoint p{pick(0, ranges.W), pick(0, ranges.H)};
      ASSERT_EQ(WindowElementAt(surface, *root, options, flowchart, p),
                PlainElementAt(surface, *root, options, flowchart, p));
    }
  }
}

// The tree changes only between BeginTreeChange and EndTreeChange. While a change is open nothing
// kept is served, and nothing measured before it is served after it, whenever the windows paint.
TEST(KeptLayouts, NothingKeptServesAcrossAChangeOfTheTree) {
  auto root = TreeFromDump("B gesamtes Programm\n  A x\n");
  TFixedMetricsCanvas surface = TFixedMetricsCanvas::Window();
  TKeptLayouts layouts;
  TDisplayOptions options;
  options.Layouts = &layouts;
  const auto width = [&] { return GetScrollRanges(*root, surface, options, false).W - 50; };
  ASSERT_EQ(width(), 40);
  const unsigned long long before = layouts.Generation();

  layouts.BeginTreeChange();
  root->First->Text = "a much longer statement";
  EXPECT_EQ(width(), 23 * 7 + 12);  // measured afresh while the change is open
  EXPECT_EQ(layouts.For(surface, options), nullptr);
  root->First->Text = "a longer statement";
  layouts.EndTreeChange();
  EXPECT_NE(layouts.Generation(), before);
  EXPECT_EQ(width(), 18 * 7 + 12);
  // Kept again: a change the layouts do not hear of shows the size kept.
  root->First->Text = "x";
  EXPECT_EQ(width(), 18 * 7 + 12);
}

}  // namespace
}  // namespace velmora::testing
