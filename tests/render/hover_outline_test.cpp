// The outline of the element under the mouse: on the screen only, two pixels wide on the box the
// element is drawn and hit in (in the Struktogramm across its column), in both views; it only adds
// to the painting.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/element_path.h"
#include "render/diagram_painter.h"
#include "render/fixed_metrics_canvas.h"
#include "render_documents.h"

namespace velmora::testing {
namespace {

struct TPainted {
  std::string Trace;
  std::vector<std::string> Outline;  // the lines in the hover colour
  std::string Rest;                  // the other lines
};

TPainted Paint(const char* path, std::vector<std::string> args, bool print = false) {
  cli::TWindowSetup window;
  OpenTestWindow("hits", args, window);
  window.Options.Hover = path ? cli::ResolveElementPath(*window.Root, path) : nullptr;
  TFixedMetricsCanvas surface = TFixedMetricsCanvas::Window();
  TFixedMetricsCanvas printer = TFixedMetricsCanvas::Printer();
  TPainted painted;
  painted.Trace =
      cli::TraceWindowPainting(window, {.Window = surface, .Printer = printer}, print);
  std::istringstream in(painted.Trace);
  for (std::string line; std::getline(in, line);) {
    if (line.find("pen=00D77800") != std::string::npos) {
      painted.Outline.push_back(line);
    } else {
      painted.Rest += line + "\n";
    }
  }
  return painted;
}

TEST(HoverOutline, FramesTheElementOnTheScreenOnly) {
  for (const std::vector<std::string>& view :
       {std::vector<std::string>{"--view", "struktogramm"}, std::vector<std::string>{}}) {
    const TPainted plain = Paint(nullptr, view);
    for (const char* path : {"/1", "/2", "/2/1", "/3", "/3/b1"}) {
      const TPainted hovered = Paint(path, view);
      ASSERT_EQ(hovered.Outline.size(), 2u) << path << "\n" << hovered.Trace;
      // Two rectangles, one inside the other; everything else is painted as without them.
      EXPECT_EQ(hovered.Rest, plain.Trace) << path;
      EXPECT_TRUE(Paint(path, view, true).Outline.empty()) << "printing: " << path;
    }
  }
  // In the Struktogramm, "ab" at (15, 15) is drawn and hit across the root's column, 201 wide,
  // and 23 high: the outline lies on its box.
  const TPainted ab = Paint("/1", {"--view", "struktogramm"});
  EXPECT_EQ(ab.Outline[0].substr(0, ab.Outline[0].find(" pen=")), "Rectangle 15 15 216 39");
  EXPECT_EQ(ab.Outline[1].substr(0, ab.Outline[1].find(" pen=")), "Rectangle 16 16 215 38");
}

}  // namespace
}  // namespace velmora::testing
