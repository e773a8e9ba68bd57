// The arithmetic of a diagram window's zoom: which diagram pixel a zoomed pixel shows, which
// zoomed pixels show an element, and the steps of the zoom commands.
#include <gtest/gtest.h>

#include <vector>

#include "document/zoom.h"
#include "document_fakes.h"

namespace velmora::testing {
namespace {

// A zoomed point lies inside the zoomed rectangle of a diagram rectangle exactly when the
// diagram point under it lies inside the diagram rectangle, at every zoom, on either side of 0
// and far down a long diagram.
TEST(ZoomSteps, AZoomedRectangleHoldsExactlyThePointsThatShowItsDiagramPixels) {
  for (int zoom : {25, 33, 50, 67, 90, 100, 110, 125, 150, 175, 300, 400}) {
    for (int base : {-40, 0, 7, 40000000}) {
      const TRect diagram{base + 3, base - 2, base + 9, base + 4};
      const TRect zoomed = ToZoomedInclusive(diagram, zoom);
      const int from = static_cast<int>(static_cast<long long>(base - 20) * zoom / 100);
      for (int q = from; q < from + 60; ++q) {
        const TPoint d = ToDiagram({q, q}, zoom);
        const bool insideX = diagram.Left <= d.X && d.X <= diagram.Right;
        const bool insideY = diagram.Top <= d.Y && d.Y <= diagram.Bottom;
        EXPECT_EQ(zoomed.Left <= q && q <= zoomed.Right, insideX) << zoom << " " << q;
        EXPECT_EQ(zoomed.Top <= q && q <= zoomed.Bottom, insideY) << zoom << " " << q;
      }
    }
  }
  EXPECT_EQ(ToDiagram({-1, -3}, 200), (TPoint{-1, -2}));  // rounded down, not towards 0
}

TEST(ZoomSteps, ZoomingStepsThroughTheUsualValuesBetween25And400Percent) {
  std::vector<int> up{25};
  while (ZoomIn(up.back()) != up.back()) up.push_back(ZoomIn(up.back()));
  EXPECT_EQ(up, (std::vector<int>{25, 33, 50, 67, 75, 90, 100, 110, 125, 150, 175, 200, 250, 300,
                                  400}));
  std::vector<int> down{400};
  while (ZoomOut(down.back()) != down.back()) down.push_back(ZoomOut(down.back()));
  EXPECT_EQ(down, std::vector<int>(up.rbegin(), up.rend()));
  // From a value between the steps, to the next step either way.
  EXPECT_EQ(ZoomIn(120), 125);
  EXPECT_EQ(ZoomOut(120), 110);
  EXPECT_EQ(ZoomedSize({101, 3}, 50), (TSize{51, 2}));  // rounded up: the ranges cover it all
}

// The stand-in window at a zoom: the input handling hits, selects and follows the selection in
// zoomed pixels, and a minimized block is centred as at 100 %.
class ZoomedWindow : public TFakeEditorTest {};

TEST_F(ZoomedWindow, TheKeysFollowTheSelectionInZoomedPixels) {
  std::string dump = "B r\n";
  for (int i = 0; i < 60; ++i) dump += "  A zeile " + std::to_string(i) + "\n";
  Load(dump.c_str());
  const TSize normal = Whole().Ranges();
  Whole().SetZoom(300, {0, 0});
  EXPECT_EQ(Whole().Ranges(), ZoomedSize(normal, 300));
  Select(Whole(), Path("/1"));
  for (int i = 0; i < 30; ++i) Whole().Input().FormKeyDown(TKey::Down);
  ASSERT_EQ(Whole().Options().CurrentSelection(), Path("/31"));
  const TRect shown = Whole().WindowRect(*Whole().ElementRect(*Path("/31")));
  EXPECT_GE(shown.Top, 0);
  EXPECT_LE(shown.Bottom + 1, Whole().View().H);
  // A click where the window shows it selects it.
  Select(Whole(), nullptr);
  Whole().Input().FormMouseDown(TMouseButton::Left, false, (shown.Left + shown.Right) / 2,
                                (shown.Top + shown.Bottom) / 2);
  EXPECT_EQ(Whole().Options().CurrentSelection(), Path("/31"));
}

}  // namespace
}  // namespace velmora::testing
