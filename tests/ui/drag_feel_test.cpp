// How dragging feels in a real window: the drop mark repaints only its own rows and the pixels
// come out as a full painting would give them; the window scrolls while the pointer stays near
// an edge, and the mark follows.
#include <QApplication>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include "cli/element_path.h"
#include "document/auto_scroll.h"
#include "document/element_move.h"
#include "editor_fixture.h"

namespace velmora::testing {
namespace {

// Gathers the region of every paint event of a widget.
class TPaintSpy final : public QObject {
 public:
  explicit TPaintSpy(QWidget* widget) { widget->installEventFilter(this); }
  QRegion Painted;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) Painted += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
};

class DragFeel : public TEditorTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    TEditorTest::SetUp();
    Action(GetParam() ? "Flussdiagramm1" : "Struktogramm1")->trigger();
  }

  QWidget* View() { return Whole().viewport(); }
  QPoint On(const char* path) {
    std::optional<QPoint> at = PointOn(Whole(), Path(path));
    EXPECT_TRUE(at) << path;
    return at.value_or(QPoint());
  }

  // Lets the pending repaints happen.
  static void Settle() { QTest::qWait(40); }

  // Runs the event loop until the condition holds, for at most a few seconds (a busy machine
  // may be slow to fire the scrolling timer); returns whether it came to hold.
  template <typename F>
  static bool WaitUntil(F condition) {
    for (int waited = 0; waited < 5000; waited += 10) {
      if (condition()) return true;
      QTest::qWait(10);
    }
    return condition();
  }

  // The window's pixels as its repaints left them, and as a full painting gives them, over the
  // part of the window that the main window shows.
  void ExpectShowsAFullPainting() {
    Settle();
    QWidget* view = View();
    const QRect visible = view->visibleRegion().boundingRect();
    ASSERT_FALSE(visible.isEmpty());
    const QPoint at = view->mapTo(&Editor(), visible.topLeft());
    const QImage shown =
        Editor()
            .windowHandle()
            ->screen()
            ->grabWindow(Editor().winId(), at.x(), at.y(), visible.width(), visible.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    const QImage full = view->grab(visible).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, full);
  }

  // The number of red pixels a full painting of the window gives.
  int RedPixels() {
    const QImage image = View()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) red += image.pixel(x, y) == qRgb(255, 0, 0);
    }
    return red;
  }

  // The rows of an element, in window coordinates.
  QRect Rows(const char* path) {
    const TRect r = *Whole().ElementRect(*Path(path));
    const TPoint scroll = Whole().ScrollPosition();
    return QRect(0, r.Top - scroll.Y, View()->width(), r.Bottom - r.Top);
  }
};

INSTANTIATE_TEST_SUITE_P(BothViews, DragFeel, ::testing::Bool(), [](const auto& info) {
  return info.param ? "Flowchart" : "Struktogramm";
});

TEST_P(DragFeel, TheDropMarkRepaintsOnlyItsRowsAndLooksAsAFullPainting) {
  Load(
      "B r\n  A eins\n  A zwei\n  I d\n    B Ja-Block\n      A ja\n    B Nein-Block\n"
      "  W w\n    B While-Block\n      A innen\n  A drei\n  A vier\n  A f\xFCnf\n");
  QTest::mousePress(View(), Qt::LeftButton, {}, On("/7"));
  Settle();
  const int redWithoutMark = RedPixels();
  for (const char* over : {"/1", "/3", "/4/b1/1", "/4"}) {
    TPaintSpy spy(View());
    QTest::mouseMove(View(), On(over));
    ASSERT_EQ(Whole().Options().DropTarget, Path(over));
    Settle();
    ASSERT_FALSE(spy.Painted.isEmpty()) << over;
    EXPECT_LT(spy.Painted.boundingRect().height() * 2, View()->height()) << over;
    EXPECT_TRUE(spy.Painted.intersects(Rows(over))) << over;
    ExpectShowsAFullPainting();
    EXPECT_GT(RedPixels(), redWithoutMark) << over;
  }
  // Moving on within the same element paints nothing.
  {
    TPaintSpy spy(View());
    QTest::mouseMove(View(), On("/4") + QPoint(1, 0));
    Settle();
    EXPECT_TRUE(spy.Painted.isEmpty());
  }
  TPaintSpy spy(View());
  const QPoint empty = *EmptyPoint(Whole());
  QTest::mouseRelease(View(), Qt::LeftButton, {}, empty);
  Settle();
  EXPECT_TRUE(spy.Painted.intersects(Rows("/4")));
  ExpectShowsAFullPainting();
  EXPECT_EQ(RedPixels(), redWithoutMark);
}

TEST_P(DragFeel, ANamedBlocksMarkSwitchesConnectorsAsThePointerMovesIntoItsOwnArea) {
  Load(
      "B r\n  A eins\n  A zwei\n  B Teil\n    A innen\n    A eine l\xE4ngere Anweisung\n"
      "  A drei\n");
  QTest::mousePress(View(), Qt::LeftButton, {}, On("/1"));
  for (bool inside : {false, true, false}) {
    const std::optional<QPoint> at = PointOn(Whole(), Path("/3"), inside);
    ASSERT_TRUE(at);
    QTest::mouseMove(View(), *at);
    EXPECT_EQ(Whole().Options().DropTarget, Path("/3"));
    EXPECT_EQ(Whole().Options().DropInside, inside);
    ExpectShowsAFullPainting();
  }
  QTest::mouseRelease(View(), Qt::LeftButton, {}, *PointOn(Whole(), Path("/3"), false));
  EXPECT_EQ(Path("/2/1")->Text, "eins");
}

TEST_P(DragFeel, TheWindowScrollsWhileThePointerStaysNearAnEdgeAndTheMarkFollows) {
  Doc().ReplaceDocument(LongSequence(150));
  Settle();
  ASSERT_GT(Whole().verticalScrollBar()->maximum(), 0);
  QTest::mousePress(View(), Qt::LeftButton, {}, On("/1"));
  // The edge is where the user sees it (the main window's frame may cut the diagram window off
  // above its own lower edge).
  const TRect visible = Whole().VisiblePart();
  const QPoint bottom(On("/1").x(), visible.Bottom - 3);
  QTest::mouseMove(View(), bottom);
  EXPECT_TRUE(Whole().AutoScrolling());
  ASSERT_TRUE(WaitUntil([&] { return Whole().ScrollPosition().Y > 0; }));
  // The mark is the element now under the pointer.
  const TPoint scroll = Whole().ScrollPosition();
  TElement* under = Whole().ElementAt({bottom.x() + scroll.X, bottom.y() + scroll.Y});
  EXPECT_EQ(Whole().Options().DropTarget, DropMarkFor(under, Path("/1"), false));
  EXPECT_NE(Whole().Options().DropTarget, nullptr);
  // Away from the edges it stops.
  const QPoint middle(bottom.x(), visible.Bottom / 2);
  QTest::mouseMove(View(), middle);
  EXPECT_TRUE(WaitUntil([&] { return !Whole().AutoScrolling(); }));
  const int stopped = Whole().ScrollPosition().Y;
  QTest::qWait(3 * kAutoScrollInterval);
  EXPECT_EQ(Whole().ScrollPosition().Y, stopped);
  // What scrolling moved along and what it painted anew add up to a full painting.
  ExpectShowsAFullPainting();
  // Past the top edge, outside the window, it scrolls back.
  QTest::mouseMove(View(), QPoint(bottom.x(), -40));
  EXPECT_TRUE(WaitUntil([&] { return Whole().ScrollPosition().Y < stopped; }));
  // Releasing the button ends it; the element moved to where the mark was.
  QTest::mouseMove(View(), middle);
  TElement* target = Whole().Options().DropTarget;
  TElement* dragged = Path("/1");
  QTest::mouseRelease(View(), Qt::LeftButton, {}, middle);
  EXPECT_FALSE(Whole().AutoScrolling());
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->Next.get(), dragged);
  EXPECT_EQ(Doc().UndoCount(), 1);
}

TEST_P(DragFeel, ScrollingWithoutADragNeverStartsTheTimer) {
  Doc().ReplaceDocument(LongSequence(150));
  QTest::mousePress(View(), Qt::LeftButton, {}, *EmptyPoint(Whole()));
  const QPoint edge(10, Whole().VisiblePart().Bottom - 2);
  QTest::mouseMove(View(), edge);
  EXPECT_FALSE(Whole().AutoScrolling());
  QTest::mouseRelease(View(), Qt::LeftButton, {}, edge);
  EXPECT_EQ(Whole().ScrollPosition(), (TPoint{0, 0}));
}

}  // namespace
}  // namespace velmora::testing
