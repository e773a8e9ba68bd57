// A window paints only what it shows: elements wholly out of sight are left out, marked or not.
// The pixels it shows must be those of a full painting.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "model/display_options.h"
#include "model/elements.h"
#include "render/diagram_painter.h"
#include "render/qt/qt_canvas.h"
#include "tree_fixtures.h"

namespace velmora::testing {
namespace {

// The nth element met going down the tree (blocks, bodies and branches), or the last one.
TElement* NthElement(TElement* e, int& n) {
  for (; e; e = e->Next.get()) {
    if (n-- == 0) return e;
    if (TBlock* b = AsBlock(e)) {
      if (TElement* f = NthElement(b->First.get(), n)) return f;
    } else if (TBedingung* c = AsBedingung(e)) {
      for (int i = 1; i <= c->BranchCount; ++i) {
        if (TElement* f = NthElement(c->Branch(i), n)) return f;
      }
    }
  }
  return nullptr;
}

QImage PaintWindow(TBlock& root, TDisplayOptions& options, bool flowchart, QRect window,
                   bool onlyWhatIsSeen) {
  TQtCanvas surface(nullptr);
  const TSize size = GetScrollRanges(root, surface, options, flowchart);
  QImage image(size.W, size.H, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  TQtCanvas canvas(&painter);
  if (onlyWhatIsSeen) {
    painter.setClipRect(window);
    canvas.SetVisibleArea(
        TRect{window.left(), window.top(), window.right() + 1, window.bottom() + 1});
  }
  DisplayStruktogramm(canvas, GetDisplayOrigin(root, surface, options, flowchart), root, options,
                      flowchart);
  return image.copy(window);
}

struct TWindowCase {
  bool Flowchart;
  int Selected;  // index of the selected element going down the tree, -1 for none
  int Dropped;   // index of the drop target, -1 for none
};
void PrintTo(const TWindowCase& c, std::ostream* os) {
  *os << (c.Flowchart ? "flowchart" : "Struktogramm") << ", selected " << c.Selected
      << ", drop target " << c.Dropped;
}


class VisibleArea : public ::testing::TestWithParam<TWindowCase> {};

TEST_P(VisibleArea, PaintsWhatTheWindowShowsAsAFullPaintingDoes) {
  const TWindowCase c = GetParam();
  auto root = MixedTree(600, 7, 11);
  TDisplayOptions options;
  int n = c.Selected;
  if (c.Selected >= 0) options.Select(NthElement(root.get(), n));
  n = c.Dropped;
  if (c.Dropped >= 0) options.DropTarget = NthElement(root.get(), n);
  TQtCanvas surface(nullptr);
  const TSize size = GetScrollRanges(*root, surface, options, c.Flowchart);
  ASSERT_GT(size.H, 2000);

  for (const int top : {0, size.H / 3, size.H - 400}) {
    const QRect window(size.W / 4, top, 500, 400);
    const QImage full = PaintWindow(*root, options, c.Flowchart, window, false);
    const QImage part = PaintWindow(*root, options, c.Flowchart, window, true);
    EXPECT_TRUE(full == part) << "window at y " << top;
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, VisibleArea,
                         ::testing::Values(TWindowCase{false, -1, -1}, TWindowCase{true, -1, -1},
                                           TWindowCase{false, 500, 40}, TWindowCase{true, 500, 40},
                                           TWindowCase{false, 3, 590}, TWindowCase{true, 3, 590}));

}  // namespace
}  // namespace velmora::testing
