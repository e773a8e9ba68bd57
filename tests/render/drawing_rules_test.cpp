// Rules of the drawing that hold for whole documents rather than single calls.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/trace_canvas.h"
#include "model/display_options.h"
#include "model/elements.h"
#include "model/limits.h"
#include "render/diagram_painter.h"
#include "render/element_drawing.h"
#include "render/fixed_metrics_canvas.h"
#include "render/paint_memo.h"
#include "tree_fixtures.h"

namespace velmora::testing {
namespace {

std::string Trace(TBlock& root, TDisplayOptions& options, bool flowchart) {
  TFixedMetricsCanvas surface = TFixedMetricsCanvas::Window();
  cli::TTraceCanvas canvas(surface);
  const TPoint origin = GetDisplayOrigin(root, surface, options, flowchart);
  DisplayStruktogramm(canvas, origin, root, options, flowchart);
  return canvas.Trace();
}

TElement* LastOf(TBlock& block) {
  TElement* e = block.First.get();
  while (e && e->Next) e = e->Next.get();
  return e;
}

// Sizes kept for one painting must not serve the next: an edit between two paintings shows.
TEST(PaintMemo, AnEditBetweenTwoPaintingsIsMeasuredAfresh) {
  auto root = TreeFromDump("B gesamtes Programm\n  A x\n");
  TFixedMetricsCanvas surface = TFixedMetricsCanvas::Window();
  TDisplayOptions options;
  {
    TPaintMemo memo(surface, options);
    EXPECT_EQ(GetSize(*root, surface, options).W, 40);
  }
  root->First->Text = "a much longer statement";
  {
    TPaintMemo memo(surface, options);
    EXPECT_EQ(GetSize(*root, surface, options).W, 23 * 7 + 12);
  }
  EXPECT_EQ(options.Scratch.Memo, nullptr);
}

// A memo belongs to one surface: measuring on another surface meanwhile is not served from it.
TEST(PaintMemo, AnotherSurfaceIsNotServedFromTheMemo) {
  auto root = TreeFromDump("B gesamtes Programm\n  A abcdefghij\n");
  TFixedMetricsCanvas window = TFixedMetricsCanvas::Window();
  TFixedMetricsCanvas printer = TFixedMetricsCanvas::Printer();
  TDisplayOptions options;
  TPaintMemo memo(window, options);
  EXPECT_EQ(GetSize(*root, window, options).W, 82);
  EXPECT_EQ(GetSize(*root, printer, options).W, 112);
  EXPECT_EQ(GetSize(*root, window, options).W, 82);
}

// Painting with sizes kept per painting gives the same calls as measuring every time.
TEST(PaintMemo, ChangesNoCallOfAPainting) {
  for (const bool flowchart : {false, true}) {
    auto root = RandomTree(7, 400, 8);
    TDisplayOptions options;
    options.Flowchart = flowchart;
    options.Scratch.DisplayRoot = root.get();
    TFixedMetricsCanvas surface = TFixedMetricsCanvas::Window();
    cli::TTraceCanvas plain(surface);
    Draw(*root, plain, {15, 15}, GetSize(*root, surface, options).W, options);
    cli::TTraceCanvas memoised(surface);
    {
      TPaintMemo memo(memoised, options);
      Draw(*root, memoised, {15, 15}, GetSize(*root, memoised, options).W, options);
    }
    EXPECT_EQ(plain.Trace(), memoised.Trace()) << (flowchart ? "flowchart" : "Struktogramm");
  }
}

// A single painting keeps the sizes of the elements that own others only and measures a
// statement again when it asks; a painting in parts keeps every size. Both paint the same calls,
// in full and when only a part is seen (where long bodies are passed over by halving).
TEST(PaintMemo, KeepingOnlyTheOwnersSizesChangesNoCall) {
  struct TTree {
    const char* name;
    std::unique_ptr<TBlock> root;
  };
  TTree trees[] = {{"nested", RandomTree(7, 400, 8)}, {"long body", LongSequence(300)}};
  for (TTree& tree : trees) {
    for (const bool flowchart : {false, true}) {
      for (const std::optional<TRect> seen :
           {std::optional<TRect>(), std::optional<TRect>(TRect{0, 2000, 500, 2600})}) {
        TDisplayOptions options;
        options.Flowchart = flowchart;  // the state the outer memo below measures in
        TFixedMetricsCanvas surface = TFixedMetricsCanvas::Window();
        const TPoint origin = GetDisplayOrigin(*tree.root, surface, options, flowchart);
        cli::TTraceCanvas owners(surface);
        owners.SetVisibleArea(seen);
        DisplayStruktogramm(owners, origin, *tree.root, options, flowchart);
        cli::TTraceCanvas everything(surface);
        everything.SetVisibleArea(seen);
        {
          TPaintMemo parts(everything, options, TLayoutCache::TKeep::Everything);
          DisplayStruktogramm(everything, origin, *tree.root, options, flowchart);
        }
        EXPECT_EQ(owners.Trace(), everything.Trace())
            << tree.name << (flowchart ? ", flowchart" : ", Struktogramm")
            << (seen ? ", in part" : "");
        if (seen) {
          EXPECT_LT(owners.Trace().size(), Trace(*tree.root, options, flowchart).size());
        }
      }
    }
  }
}

// Each nested block lowers the packed brush by 1542; past depth 40 the red byte borrows from
// the green one, since the subtraction is on the packed number.
TEST(Shading, NestedFramesGetDarkerOnThePackedNumber) {
  auto root = NestedBlocks(45);
  TDisplayOptions options;
  const std::string trace = Trace(*root, options, true);
  std::istringstream lines(trace);
  std::string line;
  int depth = 0;
  while (std::getline(lines, line)) {
    if (line.find("/dot") == std::string::npos) continue;  // the dotted frames, outermost first
    ++depth;
    const TColor expected = kScreenBackground - static_cast<TColor>(depth) * 1542;
    EXPECT_NE(line.find("brush=" + cli::TraceColor(expected)), std::string::npos) << line;
  }
  EXPECT_EQ(depth, 46);
  // Depth 41: F5 - 41*6 = -1 in the red byte, which borrows from green.
  EXPECT_EQ(cli::TraceColor(kScreenBackground - 41u * 1542), "02F4FEFF");
}

TEST(LongSequence, AMillionStatementsPaintAndHitTest) {
  auto root = LongSequence(1000000);
  TFixedMetricsCanvas surface = TFixedMetricsCanvas::Window();
  for (const bool flowchart : {false, true}) {
    TDisplayOptions options;
    options.Select(LastOf(*root));
    const TPoint origin = GetDisplayOrigin(*root, surface, options, flowchart);
    DisplayStruktogramm(surface, origin, *root, options, flowchart);
    // The last statement, 23 (or 30 in the flowchart) rows below the one before it.
    const int step = flowchart ? 13 + 11 + 6 : 13 + 10;
    const int top = origin.Y + (flowchart ? 7 : 0) + step * 999999;
    EXPECT_EQ(options.Scratch.SelectionRect.Top, top);
    // Right of the whole program's band along the left edge in the Struktogramm.
    const int x = flowchart ? origin.X : origin.X + kBlockBand;
    EXPECT_EQ(WindowElementAt(surface, *root, options, flowchart, {x, top + 5}), LastOf(*root));
  }
}

TEST(DeepNesting, BlocksNestedAsDeepAsAllowedPaintAndHitTest) {
  auto root = NestedBlocks(kMaxNesting - 1);
  TFixedMetricsCanvas surface = TFixedMetricsCanvas::Window();
  for (const bool flowchart : {false, true}) {
    TDisplayOptions options;
    const TPoint origin = GetDisplayOrigin(*root, surface, options, flowchart);
    DisplayStruktogramm(surface, origin, *root, options, flowchart);
    const TElement* found = WindowElementAt(surface, *root, options, flowchart, origin);
    EXPECT_NE(found, nullptr);
  }
}

}  // namespace
}  // namespace velmora::testing
