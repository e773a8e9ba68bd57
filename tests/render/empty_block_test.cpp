// An empty block that is selected is filled with the selection's tint on the screen, in both
// views: a thin red frame round a small box was all that showed it. Printing shows no tint.
#include <gtest/gtest.h>

#include <sstream>

#include "render/fixed_metrics_canvas.h"
#include "render_documents.h"

namespace velmora::testing {
namespace {

int TintedFills(const std::vector<std::string>& args, bool print = false) {
  cli::TWindowSetup window;
  OpenTestWindow("hits", args, window);
  TFixedMetricsCanvas surface = TFixedMetricsCanvas::Window();
  TFixedMetricsCanvas printer = TFixedMetricsCanvas::Printer();
  std::istringstream in(
      cli::TraceWindowPainting(window, {.Window = surface, .Printer = printer}, print));
  int fills = 0;
  for (std::string line; std::getline(in, line);) {
    fills += line.find("brush=00CDCDFF") != std::string::npos &&
             (line.rfind("Rectangle", 0) == 0 || line.rfind("Polygon", 0) == 0);
  }
  return fills;
}

TEST(EmptyBlock, ASelectedEmptyBlockIsFilledWithTheSelectionsTint) {
  for (const std::vector<std::string>& view :
       {std::vector<std::string>{"--view", "struktogramm"}, std::vector<std::string>{}}) {
    std::vector<std::string> selected = view;
    selected.insert(selected.end(), {"--select", "/4"});  // "Leer"
    EXPECT_EQ(TintedFills(selected), 1) << view.size();
    EXPECT_EQ(TintedFills(view), 0) << "not selected";
    std::vector<std::string> full = view;
    full.insert(full.end(), {"--select", "/2"});  // "Teil", with a body
    EXPECT_EQ(TintedFills(full), 0) << "a block with a body shows its selection as before";
    EXPECT_EQ(TintedFills(selected, true), 0) << "printing";
  }
  // An empty branch block too.
  EXPECT_EQ(TintedFills({"--view", "struktogramm", "--select", "/3/b2"}), 1);
}

}  // namespace
}  // namespace velmora::testing
