// The place where the first element of an empty window goes: on the screen the window's empty
// block is larger than any empty block and shows a dotted box with a hint. It is one size, asked
// by the painting, the hit test, the placement of elements, the scroll ranges and the display
// origin alike; pictures and printouts show the small box, and the same block shown inside
// another window keeps its small size there, also where the two windows share their kept sizes.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/element_path.h"
#include "model/elements.h"
#include "render/diagram_painter.h"
#include "render/element_drawing.h"
#include "render/fixed_metrics_canvas.h"
#include "render/layout_cache.h"
#include "render_documents.h"
#include "tree_fixtures.h"

namespace velmora::testing {
namespace {

struct TView {
  const char* Name;
  std::vector<std::string> Args;
  bool Flowchart;
};
const TView kViews[] = {{"struktogramm", {"--view", "struktogramm"}, false},
                        {"flussdiagramm", {}, true}};

// The first line of the trace that paints the block's frame: a Rectangle in the Struktogramm, a
// Polygon in the flowchart (the start mark comes before it).
std::string FrameLine(const std::string& trace, bool flowchart) {
  std::istringstream in(trace);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(flowchart ? "Polygon " : "Rectangle ", 0) == 0) return line;
  }
  return "";
}

std::string Coordinates(const std::string& line) {
  return line.substr(0, line.find(" pen="));
}

TEST(EmptyPlace, SizeDrawingHitTestAndPlacementAgree) {
  for (const TView& view : kViews) {
    for (const std::vector<std::string>& where :
         {std::vector<std::string>{}, std::vector<std::string>{"--block", "/4"}}) {
      std::vector<std::string> args = view.Args;
      args.insert(args.end(), where.begin(), where.end());
      cli::TWindowSetup window;
      OpenTestWindow(where.empty() ? "empty" : "hits", args, window);
      const std::string what = std::string(view.Name) + (where.empty() ? "" : " block window");
      TFixedMetricsCanvas surface = TFixedMetricsCanvas::Window();
      TFixedMetricsCanvas printer = TFixedMetricsCanvas::Printer();
      TBlock& block = *window.Block;
      const std::optional<TRect> rect =
          ElementRect(surface, block, window.Options, view.Flowchart, block);
      ASSERT_TRUE(rect) << what;
      // At least the size of the place, far more than an empty block's 40 x 23.
      EXPECT_GE(rect->Right - rect->Left, 200) << what;
      EXPECT_GE(rect->Bottom - rect->Top, 80) << what;
      const TSize ranges = GetScrollRanges(block, surface, window.Options, view.Flowchart);
      EXPECT_EQ(ranges.W, rect->Right - rect->Left + 50) << what;
      EXPECT_EQ(ranges.H, rect->Bottom - rect->Top + 50) << what;
      const TPoint origin = GetDisplayOrigin(block, surface, window.Options, view.Flowchart);
      EXPECT_EQ(view.Flowchart ? (rect->Left + rect->Right) / 2 : rect->Left, origin.X) << what;
      EXPECT_EQ(rect->Top, origin.Y) << what;

      // The frame is painted where the rectangle lies: in the Struktogramm down to the row
      // below (shared with a successor), in the flowchart down to the exit connector.
      const std::string trace =
          cli::TraceWindowPainting(window, {.Window = surface, .Printer = printer}, false);
      const int sp = window.Options.Spacing;
      std::ostringstream frame;
      if (view.Flowchart) {
        frame << "Polygon " << rect->Left << " " << rect->Top << " " << rect->Right << " "
              << rect->Top << " " << rect->Right << " " << rect->Bottom - sp - 1 << " "
              << rect->Left << " " << rect->Bottom - sp - 1;
      } else {
        frame << "Rectangle " << rect->Left << " " << rect->Top << " " << rect->Right << " "
              << rect->Bottom + 1;
      }
      EXPECT_EQ(Coordinates(FrameLine(trace, view.Flowchart)), frame.str()) << what;
      EXPECT_NE(trace.find("\"hier einfügen\" font=00808080"), std::string::npos) << trace;

      // Hit at its corners, not beyond them.
      const std::string name = cli::PathOfElement(*window.Root, &block) + " inside=0\n";
      for (const TPoint p : {TPoint{rect->Left, rect->Top}, TPoint{rect->Right, rect->Bottom},
                             TPoint{rect->Left, rect->Bottom}, TPoint{rect->Right, rect->Top}}) {
        EXPECT_EQ(cli::HitLine(window, surface, p), name) << what << " " << p.X << "," << p.Y;
      }
      for (const TPoint p :
           {TPoint{rect->Right + 1, rect->Top + 10}, TPoint{rect->Left + 10, rect->Bottom + 1}}) {
        EXPECT_EQ(cli::HitLine(window, surface, p), "none inside=0\n")
            << what << " " << p.X << "," << p.Y;
      }
    }
  }
}

// Only the window's own empty block shows the place, and only on the screen: printed, in a
// picture (whose display state has no hint) and with a body it is sized as any block.
TEST(EmptyPlace, ShownOnlyForTheWindowsOwnEmptyBlockOnTheScreen) {
  for (const TView& view : kViews) {
    TFixedMetricsCanvas surface = TFixedMetricsCanvas::Window();
    auto root = TreeFromDump("B gesamtes Programm\n");
    TDisplayOptions options;
    const TSize screen = GetScrollRanges(*root, surface, options, view.Flowchart);
    EXPECT_GE(screen.W, 250) << view.Name;
    options.EmptyPlaceHint.clear();  // as a picture has it
    const TSize pictured = GetScrollRanges(*root, surface, options, view.Flowchart);
    EXPECT_EQ(pictured.W, (view.Flowchart ? 46 : 40) + 50) << view.Name;
    EXPECT_EQ(pictured.H, (view.Flowchart ? 38 : 23) + 50) << view.Name;
    options = TDisplayOptions();
    options.ToggleMinimized(root.get());
    // Minimized, it is a box with its title, 17 letters of 7 pixels.
    EXPECT_EQ(GetScrollRanges(*root, surface, options, view.Flowchart).W, 17 * 7 + 12 + 50)
        << view.Name;
    options = TDisplayOptions();
    options.ShowSelection = false;  // printing
    EXPECT_EQ(GetScrollRanges(*root, surface, options, view.Flowchart).W, pictured.W) << view.Name;
    // With an element in it, the block measures its body.
    root->Insert(std::make_unique<TAnweisung>("x"));
    options = TDisplayOptions();
    EXPECT_EQ(GetScrollRanges(*root, surface, options, view.Flowchart).W, pictured.W) << view.Name;
  }
}

// The whole-program window and a window on one of its empty blocks share the kept sizes of the
// document: the block is the small box inside the one and the place in the other, whichever
// window measures first and however often they take turns.
TEST(EmptyPlace, AnEmptyBlockShownInsideAnotherWindowKeepsItsSmallSizeThere) {
  for (const TView& view : kViews) {
    auto root = TreeFromDump("B gesamtes Programm\n  A a\n  B Leer\n  A b\n");
    TBlock& leer = *AsBlock(root->First->Next.get());
    TKeptLayouts kept;
    TDisplayOptions whole;
    TDisplayOptions part;
    whole.Layouts = &kept;
    part.Layouts = &kept;
    TFixedMetricsCanvas surface = TFixedMetricsCanvas::Window();
    for (int turn = 0; turn < 3; ++turn) {
      const std::optional<TRect> inside = ElementRect(surface, *root, whole, view.Flowchart, leer);
      ASSERT_TRUE(inside) << view.Name;
      EXPECT_EQ(inside->Right - inside->Left, view.Flowchart ? 46 : 40) << view.Name << turn;
      const std::optional<TRect> own = ElementRect(surface, leer, part, view.Flowchart, leer);
      ASSERT_TRUE(own) << view.Name;
      EXPECT_GE(own->Right - own->Left, 200) << view.Name << turn;
      EXPECT_EQ(GetScrollRanges(leer, surface, part, view.Flowchart).W, own->Right - own->Left + 50)
          << view.Name << turn;
    }
    EXPECT_EQ(kept.For(surface, whole), kept.For(surface, part)) << "one layout for both";
  }
}

}  // namespace
}  // namespace velmora::testing
