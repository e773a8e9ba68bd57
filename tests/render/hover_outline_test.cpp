// The outline of the element under the mouse: on the screen only, two pixels inside the element's
// rectangle as the window finds it, in both views, after everything else; it changes no size.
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
    if (line.find("pen=00D77800") != std::string::npos) painted.Outline.push_back(line);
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
      // Two rectangles, one inside the other, painted after everything the window painted.
      EXPECT_EQ(hovered.Trace.rfind(hovered.Outline[1]) + hovered.Outline[1].size() + 1,
                hovered.Trace.size())
          << path;
      EXPECT_EQ(hovered.Trace.substr(0, plain.Trace.size()), plain.Trace) << path;
      EXPECT_TRUE(Paint(path, view, true).Outline.empty()) << "printing: " << path;
    }
  }
  // In the Struktogramm, "ab" at (15, 15) with its own rectangle 15..41 x 15..38.
  const TPainted ab = Paint("/1", {"--view", "struktogramm"});
  EXPECT_EQ(ab.Outline[0].substr(0, ab.Outline[0].find(" pen=")), "Rectangle 15 15 42 39");
  EXPECT_EQ(ab.Outline[1].substr(0, ab.Outline[1].find(" pen=")), "Rectangle 16 16 41 38");
}

}  // namespace
}  // namespace velmora::testing
