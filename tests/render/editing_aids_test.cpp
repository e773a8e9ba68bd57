// A flowchart without its editing aids ("ohne Hilfslinien"): the dotted frames of blocks with a
// body and their tint go; a minimized or empty block keeps its frame, which is all there is of
// it; the Struktogramm has no such aids and stays as it is.
#include <gtest/gtest.h>

#include <sstream>

#include "render/fixed_metrics_canvas.h"
#include "render_documents.h"

namespace velmora::testing {
namespace {

std::string Trace(const std::vector<std::string>& args, bool aids) {
  cli::TWindowSetup window;
  OpenTestWindow("blocks", args, window);
  window.Options.EditingAids = aids;
  TFixedMetricsCanvas surface = TFixedMetricsCanvas::Window();
  TFixedMetricsCanvas printer = TFixedMetricsCanvas::Printer();
  return cli::TraceWindowPainting(window, {.Window = surface, .Printer = printer}, false);
}

// The dotted frames the painting draws, each by its brush.
std::vector<std::string> DottedFrames(const std::string& trace) {
  std::vector<std::string> brushes;
  std::istringstream in(trace);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("Polygon", 0) != 0 || line.find("/dot") == std::string::npos) continue;
    const size_t at = line.find("brush=");
    brushes.push_back(at == std::string::npos ? "" : line.substr(at + 6, 8));
  }
  return brushes;
}

TEST(EditingAids, AFlowchartWithoutThemKeepsOnlyTheFramesThatHoldSomething) {
  const std::string with = Trace({}, true);
  const std::string without = Trace({}, false);
  // The root, "Teil", "Innen" and "Leer" have dotted frames, tinted a shade darker the deeper
  // they lie; without the aids only the empty "Leer" keeps its own, on the window's ground.
  const std::vector<std::string> frames = DottedFrames(with);
  ASSERT_EQ(frames.size(), 4u) << with;
  EXPECT_NE(frames[1], frames[2]) << "Innen lies in Teil: a shade darker";
  EXPECT_EQ(DottedFrames(without), std::vector<std::string>{"02F5F5F5"}) << without;
  // "Teil" minimized is a box with its title, aids or not.
  EXPECT_EQ(DottedFrames(Trace({"--minimize", "/2"}, false)).size(), 2u);
  // The Struktogramm has no aids to leave out.
  EXPECT_EQ(Trace({"--view", "struktogramm"}, false), Trace({"--view", "struktogramm"}, true));
}

}  // namespace
}  // namespace velmora::testing
