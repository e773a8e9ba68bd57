// The zoom of a diagram window on real widgets: what the mouse hits and where the drop mark goes
// at a zoom is what it is at 100 % at the point divided by the zoom; the scroll ranges, the
// painting, the wheel and the menu follow.
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <unordered_set>

#include "document/zoom.h"
#include "editor_fixture.h"
#include "model/tree_walk.h"

namespace velmora::testing {
namespace {

// Every element kind, a named block among them, each with something inside.
constexpr const char* kEveryKind =
    "B gesamtes Programm\n"
    "  A eins\n"
    "  I bedingung\n"
    "    B Ja-Block\n"
    "      A ja\n"
    "    B Nein-Block\n"
    "  W solange\n"
    "    B While-Block\n"
    "      A innen\n"
    "  F i von 1 bis 3\n"
    "    B For-Block\n"
    "      A z\n"
    "  D danach\n"
    "    B Do-Block\n"
    "      A d\n"
    "  R bis\n"
    "    B Repeat-Block\n"
    "      A r\n"
    "  B Teil\n"
    "    A im Teil\n"
    "    A eine l\xE4ngere Anweisung\n"
    "  A zwei\n";

class Zoom : public TEditorTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    TEditorTest::SetUp();
    Action(GetParam() ? "Flussdiagramm1" : "Struktogramm1")->trigger();
    Load(kEveryKind);
  }

  QWidget* View() { return Whole().viewport(); }

  // Every element of the document but the root, in the order of their paths.
  std::vector<TElement*> Elements() {
    std::unordered_set<const TElement*> all;
    CollectOwned(Root(), all);
    std::vector<TElement*> out;
    for (const TElement* e : all) {
      if (e != &Root()) out.push_back(const_cast<TElement*>(e));
    }
    std::sort(out.begin(), out.end(),
              [&](const TElement* a, const TElement* b) { return PathOf(a) < PathOf(b); });
    return out;
  }

  // A diagram point whose hit (at 100 %) is e, with the DropInside wanted.
  std::optional<TPoint> DiagramPointOn(TElement* e, std::optional<bool> inside = std::nullopt) {
    Whole().SetZoom(kZoomNormal, {0, 0});
    ScrollTo(Whole(), e);
    const std::optional<QPoint> at = PointOn(Whole(), e, inside);
    if (!at) return std::nullopt;
    return Whole().DiagramPoint({at->x(), at->y()});
  }

  // At the zoom, scrolls so that the diagram point is in view and returns where the window
  // shows it (the top left of the zoomed pixels that show it).
  QPoint ShowAt(int zoom, TPoint diagram) {
    Whole().SetZoom(zoom, {0, 0});
    const TRect zoomed = ToZoomedInclusive({diagram.X, diagram.Y, diagram.X, diagram.Y}, zoom);
    Whole().SetScrollPosition({zoomed.Left - 40, zoomed.Top - 40});
    const TPoint scroll = Whole().ScrollPosition();
    return QPoint(zoomed.Left - scroll.X, zoomed.Top - scroll.Y);
  }

  void Click(QPoint at) {
    QTest::mouseClick(View(), Qt::LeftButton, {}, at);
  }

  // Presses on the dragged element at 100 %, then at the zoom moves to the point: the drop
  // target and DropInside the window shows there.
  std::pair<TElement*, bool> DropAt(TElement* dragged, int zoom, TPoint diagram) {
    const TPoint from = *DiagramPointOn(dragged);
    const QPoint press = ShowAt(zoom, from);
    QTest::mousePress(View(), Qt::LeftButton, {}, press);
    const QPoint over = ShowAt(zoom, diagram);
    QTest::mouseMove(View(), over);
    const std::pair<TElement*, bool> result{Whole().Options().DropTarget,
                                            Whole().Options().DropInside};
    // Released where it was pressed: nothing moves.
    QTest::mouseRelease(View(), Qt::LeftButton, {}, ShowAt(zoom, from));
    return result;
  }
};

INSTANTIATE_TEST_SUITE_P(BothViews, Zoom, ::testing::Bool(), [](const auto& info) {
  return info.param ? "Flowchart" : "Struktogramm";
});

// Every element is selected by a click at a zoom on the point that shows its 100 % hit point; a
// named block's own area (DropInside) too. The document stays as it was.
TEST_P(Zoom, AClickAtAZoomHitsWhatTheSamePointHitsAt100Percent) {
  const std::string before = Dump();
  for (TElement* e : Elements()) {
    for (std::optional<bool> inside : {std::optional<bool>(), std::optional<bool>(true)}) {
      if (inside && !(AsBlock(e) && e->IsTitled())) continue;
      const std::optional<TPoint> p = DiagramPointOn(e, inside);
      ASSERT_TRUE(p) << PathOf(e);
      for (int zoom : {50, 100, 200, 300}) {
        Select(Whole(), nullptr);
        Click(ShowAt(zoom, *p));
        EXPECT_EQ(Whole().Options().CurrentSelection(), e) << PathOf(e) << " at " << zoom;
      }
    }
  }
  EXPECT_EQ(Dump(), before);
  EXPECT_EQ(Doc().UndoCount(), 0);
}

// The drop mark at a zoom is the one at 100 % for the same diagram point, connector included.
TEST_P(Zoom, TheDropMarkAtAZoomIsTheMarkAt100Percent) {
  TElement* dragged = Path("/7/1");  // "im Teil"
  for (TElement* e : Elements()) {
    for (std::optional<bool> inside : {std::optional<bool>(), std::optional<bool>(true)}) {
      if (inside && !(AsBlock(e) && e->IsTitled())) continue;
      const std::optional<TPoint> p = DiagramPointOn(e, inside);
      ASSERT_TRUE(p) << PathOf(e);
      const auto atNormal = DropAt(dragged, kZoomNormal, *p);
      for (int zoom : {50, 200, 300}) {
        const auto atZoom = DropAt(dragged, zoom, *p);
        EXPECT_EQ(atZoom.first, atNormal.first) << PathOf(e) << " at " << zoom;
        EXPECT_EQ(atZoom.second, atNormal.second) << PathOf(e) << " at " << zoom;
      }
    }
  }
  EXPECT_EQ(Doc().UndoCount(), 0);
  EXPECT_EQ(Whole().Options().DropTarget, nullptr);
}

// A drag at 200 % moves the element where the same drag at 100 % does.
TEST_P(Zoom, ADragAtAZoomMovesTheElement) {
  const TPoint from = *DiagramPointOn(Path("/8"));  // "zwei"
  const TPoint onto = *DiagramPointOn(Path("/1"));   // "eins"
  const QPoint press = ShowAt(200, from);
  QTest::mousePress(View(), Qt::LeftButton, {}, press);
  const QPoint over = ShowAt(200, onto);
  QTest::mouseMove(View(), over);
  QTest::mouseRelease(View(), Qt::LeftButton, {}, over);
  EXPECT_EQ(Path("/2")->Text, "zwei");
  EXPECT_EQ(Doc().UndoCount(), 1);
}

// The scroll bars reach over the zoomed size of the diagram (its size plus 50, scaled).
TEST_P(Zoom, ScrollRangesCoverTheZoomedDiagram) {
  const TSize normal = renderer_.ScrollRanges(Root(), Whole().Options(), GetParam());
  for (int zoom : {25, 50, 100, 200, 300, 400}) {
    Whole().SetZoom(zoom, {0, 0});
    const TSize want = ZoomedSize(normal, zoom);
    const QScrollBar* h = Whole().horizontalScrollBar();
    const QScrollBar* v = Whole().verticalScrollBar();
    EXPECT_EQ(h->maximum(), std::max(0, want.W - View()->width())) << zoom;
    EXPECT_EQ(v->maximum(), std::max(0, want.H - View()->height())) << zoom;
  }
}

// What the window paints at a zoom is the painting at 100 % scaled: the inked area's bounds
// scale with the zoom (to within a few pixels: a small figure such as the start mark fades as it
// shrinks).
TEST_P(Zoom, ThePaintingScalesWithTheZoom) {
  Select(Whole(), nullptr);
  Whole().parentWidget()->resize(1600, 1600);  // everything in view at 100 %
  QApplication::processEvents();
  auto inkBounds = [&](int zoom) {
    Whole().SetZoom(zoom, {0, 0});
    Whole().SetScrollPosition({0, 0});
    const QImage image = View()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (qGray(image.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
      }
    }
    return ink;
  };
  const QRect normal = inkBounds(kZoomNormal);
  ASSERT_FALSE(normal.isEmpty());
  for (int zoom : {50, 75}) {  // the whole diagram stays in view
    const QRect zoomed = inkBounds(zoom);
    const double f = zoom / 100.0;
    EXPECT_NEAR(zoomed.left(), normal.left() * f, 3) << zoom;
    EXPECT_NEAR(zoomed.top(), normal.top() * f, 3) << zoom;
    EXPECT_NEAR(zoomed.right() + 1, (normal.right() + 1) * f, 3) << zoom;
    EXPECT_NEAR(zoomed.bottom() + 1, (normal.bottom() + 1) * f, 3) << zoom;
  }
}

// Strg and the wheel zoom by one step per notch around the pointer: the diagram point under it
// stays (to within a diagram pixel), and so does the element hit there. The wheel alone scrolls.
TEST_P(Zoom, TheWheelWithStrgZoomsAroundThePointer) {
  // Far from the diagram's edges both ways, so that the scroll bars can keep it in place.
  std::string dump = "B r\n";
  for (int i = 0; i < 40; ++i) dump += "  A vorher " + std::to_string(i) + "\n";
  dump += "  I d\n    B Ja-Block\n      A " + std::string(300, 'x') +
          "\n    B Nein-Block\n      A nein1\n      A hier\n      A nein3\n";
  for (int i = 0; i < 40; ++i) dump += "  A danach " + std::to_string(i) + "\n";
  Load(dump.c_str());
  TElement* here = Path("/41/b2/2");
  const TRect r = *Whole().ElementRect(*here);
  const QPoint at =
      ShowAt(kZoomNormal, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}) + QPoint(200, 150);
  Whole().SetScrollPosition({Whole().ScrollPosition().X - 200, Whole().ScrollPosition().Y - 150});
  ASSERT_EQ(Whole().ElementAt(Whole().DiagramPoint({at.x(), at.y()})), here);
  auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
    QWheelEvent event(QPointF(at), QPointF(View()->mapToGlobal(at)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(View(), &event);
  };
  const TPoint under = Whole().DiagramPoint({at.x(), at.y()});
  for (auto [delta, zoom] : {std::pair{120, 110}, std::pair{240, 150}, std::pair{-240, 110},
                             std::pair{-360, 75}, std::pair{60, 75}, std::pair{60, 90}}) {
    wheel(delta, Qt::ControlModifier);
    EXPECT_EQ(Whole().Zoom(), zoom) << delta;
    const TPoint now = Whole().DiagramPoint({at.x(), at.y()});
    EXPECT_LE(std::abs(now.X - under.X), 1) << zoom;
    EXPECT_LE(std::abs(now.Y - under.Y), 1) << zoom;
    EXPECT_EQ(Whole().ElementAt(now), here) << zoom;
  }
  EXPECT_EQ(Editor().findChild<QLabel*>(QStringLiteral("ZoomLabel"))->text(),
            QStringLiteral("90\u00A0%"));
  const int scrolled = Whole().ScrollPosition().Y;
  wheel(-120, Qt::NoModifier);
  EXPECT_EQ(Whole().Zoom(), 90);
  EXPECT_GT(Whole().ScrollPosition().Y, scrolled);
}

// The menu's commands zoom the active window in the usual steps between 25 % and 400 %; each
// window has its own zoom, and the status bar shows the active one's.
TEST_P(Zoom, TheMenuZoomsTheActiveWindowInSteps) {
  QLabel* label = Editor().findChild<QLabel*>(QStringLiteral("ZoomLabel"));
  EXPECT_EQ(label->text(), QStringLiteral("100\u00A0%"));
  Action("Vergrern1")->trigger();
  EXPECT_EQ(Whole().Zoom(), 110);
  EXPECT_EQ(label->text(), QStringLiteral("110\u00A0%"));
  for (int i = 0; i < 20; ++i) Action("Vergrern1")->trigger();
  EXPECT_EQ(Whole().Zoom(), 400);
  for (int i = 0; i < 30; ++i) Action("Verkleinern1")->trigger();
  EXPECT_EQ(Whole().Zoom(), 25);
  EXPECT_EQ(label->text(), QStringLiteral("25\u00A0%"));
  Action("Vergrern1")->trigger();
  EXPECT_EQ(Whole().Zoom(), 33);

  Select(Whole(), Path("/7"));
  Whole().Commands().InneuemFensteranzeigen();
  TForm1* block = Editor().ActiveDiagramWindow();
  ASSERT_NE(block, &Whole());
  EXPECT_EQ(block->Zoom(), 100);
  EXPECT_EQ(label->text(), QStringLiteral("100\u00A0%"));
  Action("Verkleinern1")->trigger();
  EXPECT_EQ(block->Zoom(), 90);
  EXPECT_EQ(Whole().Zoom(), 33);
  Action("Originalgre1")->trigger();
  EXPECT_EQ(block->Zoom(), 100);
  EXPECT_EQ(Whole().Zoom(), 33);
}

}  // namespace
}  // namespace velmora::testing
