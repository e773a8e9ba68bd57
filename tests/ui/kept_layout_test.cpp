// Windows keep sizes and positions from one painting to the next. Whatever the user does, every
// window must still paint, scroll, hit-test and place its selection exactly as a painting that
// keeps nothing: random edits of every kind on random trees, in one or several windows, and after
// each step a comparison of every window against fresh measuring.
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <random>
#include <sstream>

#include "editor_fixture.h"
#include "layout_oracle.h"
#include "model/structure_file.h"
#include "render/diagram_painter.h"
#include "render/qt/qt_canvas.h"
#include "tree_fixtures.h"

namespace velmora::testing {
namespace {

// Every element the window showing block can paint: the block and what it owns (its successors
// are not shown).
void Collect(TElement* head, bool wholeSequence, std::vector<TElement*>& out) {
  for (TElement* e = head; e; e = wholeSequence ? e->Next.get() : nullptr) {
    out.push_back(e);
    if (TBlock* b = AsBlock(e)) {
      Collect(b->First.get(), true, out);
    } else if (TBedingung* c = AsBedingung(e)) {
      for (int i = 1; i <= c->BranchCount; ++i) Collect(c->Branch(i), false, out);
    }
  }
}

std::vector<TElement*> InReach(TForm1& window) {
  std::vector<TElement*> out;
  Collect(window.ShownBlock(), false, out);
  return out;
}

// The same display state, measured afresh every time.
TDisplayOptions Fresh(const TDisplayOptions& options) {
  TDisplayOptions fresh = options;
  fresh.Layouts = nullptr;
  return fresh;
}

TElement* PlainElementAt(TBlock& block, TDisplayOptions& options, bool flowchart, TPoint p) {
  TQtCanvas surface(nullptr);
  return testing::PlainElementAt(surface, block, options, flowchart, p, &options.DropInside);
}

std::optional<TRect> PlainElementRect(TBlock& block, TDisplayOptions& options, bool flowchart,
                                      const TElement& element) {
  TQtCanvas surface(nullptr);
  return testing::PlainElementRect(surface, block, options, flowchart, element);
}

// The part `area` (diagram coordinates) of the window's painting. Only what is seen is painted
// when onlyWhatIsSeen; else everything is, and the image keeps the area.
QImage PaintArea(TBlock& block, TDisplayOptions& options, bool flowchart, const QRect& area,
                 bool onlyWhatIsSeen) {
  TQtCanvas surface(nullptr);
  const TPoint origin = GetDisplayOrigin(block, surface, options, flowchart);
  QImage image(area.size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  TQtCanvas canvas(&painter);
  if (onlyWhatIsSeen) canvas.SetVisibleArea(TRect{0, 0, area.width(), area.height()});
  DisplayStruktogramm(canvas, {origin.X - area.left(), origin.Y - area.top()}, block, options,
                      flowchart);
  return image;
}

using KeptLayoutTest = TEditorTest;

class KeptLayout : public TEditorTest, public ::testing::WithParamInterface<uint32_t> {
 protected:
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  template <typename T>
  T* PickOf(const std::vector<T*>& v) {
    return v.empty() ? nullptr : v[Pick(0, static_cast<int>(v.size()) - 1)];
  }

  std::unique_ptr<TBlock> NewTree() {
    // Now and then long bodies, which paintings and hit tests pass over by halving.
    if (Pick(0, 2) == 0) return MixedTree(Pick(100, 500), Pick(1, 5), rng_());
    return RandomTree(rng_(), Pick(20, 200), Pick(2, 7));
  }

  TForm1& AnyWindow() { return *PickOf(Editor().DiagramWindows()); }

  // One random thing a user does; returns what it was.
  std::string Step() {
    TForm1& w = AnyWindow();
    std::vector<TElement*> reach = InReach(w);
    TElement* e = PickOf(reach);
    const int what = Pick(0, 15);
    switch (what) {
      case 0:
      case 1: {
        const auto kind = static_cast<TInsertKind>(Pick(0, 5));
        Select(w, e);
        w.Commands().Einfuegen(kind);
        return "insert";
      }
      case 2: {
        static const char* kTexts[] = {"", "x", "a much longer text than before", "i < 10",
                                       "\xE4\xF6\xFC \xDF"};
        dialogs_.InputAnswers.push_back(std::string(kTexts[Pick(0, 4)]));
        Select(w, e);
        w.Commands().Textbearbeiten();
        dialogs_.InputAnswers.clear();
        return "edit text";
      }
      case 3:
        Select(w, e);
        w.Commands().Loeschen();
        return "delete";
      case 4:
        Select(w, e);
        w.Commands().Genauerbestimmen();
        return "refine";
      case 5:
      case 6: {
        std::vector<TElement*> blocks;
        for (TElement* x : reach) {
          if (AsBlock(x)) blocks.push_back(x);
        }
        if (TElement* b = PickOf(blocks)) w.ChangeMinimize(AsBlock(b));
        return "minimize or expand";
      }
      case 7:
        return Drag(w, reach) ? "drag" : "drag (nothing to drag)";
      case 8:
        if (Pick(0, 2) == 0) {
          Action("Wiederholen1")->trigger();
          return "redo";
        }
        Doc().Undo();
        return "undo";
      case 9:
        Action(Doc().Flowchart() ? "Struktogramm1" : "Flussdiagramm1")->trigger();
        return "view";
      case 10: {
        const int how = Pick(0, 2);
        if (how == 0) {
          Doc().ReplaceDocument(NewTree());
          return "replace";
        }
        if (how == 1) {
          Doc().New();
          return "new";
        }
        const std::string path = ::testing::TempDir() + "kept_layout.str";
        if (SaveStructureFile(*NewTree(), path)) return "load (could not save)";
        dialogs_.FileAnswers.push_back(path);
        Editor().Struktogrammladen1Click();
        return "load";
      }
      case 11:
        Editor().InZwischenablage1Click();
        Editor().AusZwischenablageeinfgen1Click();
        return "copy and paste";
      case 12: {
        static const int kKeys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right};
        if (!w.Options().CurrentSelection()) Select(w, e);
        w.FormKeyDown(kKeys[Pick(0, 3)], Qt::NoModifier);
        return "arrow key";
      }
      case 13: {
        // Opens a window on a block, or closes one.
        std::vector<TForm1*> closable;
        for (TForm1* x : Editor().DiagramWindows()) {
          if (x->Closable()) closable.push_back(x);
        }
        if (closable.size() < 2 && AsBlock(e)) {
          Select(w, e);
          w.Commands().InneuemFensteranzeigen();
          return "new window";
        }
        if (TForm1* x = PickOf(closable)) x->Close();
        return "close window";
      }
      default: {
        const TPoint scroll{Pick(0, 3000), Pick(0, 20000)};
        w.SetScrollPosition(scroll);
        return "scroll";
      }
    }
  }

  // Drags an element onto another one that the window shows at the same time.
  bool Drag(TForm1& w, const std::vector<TElement*>& reach) {
    TElement* sel = PickOf(reach);
    if (!sel) return false;
    ScrollTo(w, sel);
    const std::optional<QPoint> from = PointOn(w, sel);
    if (!from) return false;
    for (int tries = 0; tries < 6; ++tries) {
      TElement* target = PickOf(reach);
      const std::optional<QPoint> to = PointOn(w, target);
      if (!to) continue;
      w.FormMouseDown(Qt::LeftButton, Qt::NoModifier, from->x(), from->y(), false);
      w.FormMouseMove(Qt::NoModifier, to->x(), to->y());
      w.FormMouseUp(Qt::LeftButton, Qt::NoModifier, to->x(), to->y());
      return true;
    }
    return false;
  }

  // Compares the window, as it measures with what it keeps, against measuring afresh.
  void Compare(TForm1& w, const std::string& step) {
    SCOPED_TRACE(step);
    TBlock& block = *w.ShownBlock();
    TDisplayOptions& kept = w.Options();
    const bool flowchart = Doc().Flowchart();
    TQtCanvas surface(nullptr);

    TDisplayOptions fresh = Fresh(kept);
    const TSize ranges = GetScrollRanges(block, surface, fresh, flowchart);
    ASSERT_EQ(GetScrollRanges(block, surface, kept, flowchart), ranges);
    ASSERT_EQ(GetDisplayOrigin(block, surface, kept, flowchart),
              GetDisplayOrigin(block, surface, fresh, flowchart));

    // A drop target now and then, as while dragging.
    std::vector<TElement*> reach = InReach(w);
    TElement* const dropTarget = kept.DropTarget;
    if (Pick(0, 2) == 0) {
      kept.DropTarget = PickOf(reach);
      kept.DropInside = Pick(0, 1) == 1;
    }
    fresh = Fresh(kept);

    // Small windows here and there, and where the window is scrolled to.
    const TPoint scroll = w.ScrollPosition();
    std::vector<QRect> areas = {QRect(scroll.X, scroll.Y, 300, 200)};
    for (int i = 0; i < 3; ++i) {
      areas.emplace_back(Pick(-50, ranges.W), Pick(-50, ranges.H), Pick(1, 160), Pick(1, 120));
    }
    for (const QRect& area : areas) {
      const QImage full = PaintArea(block, fresh, flowchart, area, false);
      const QImage part = PaintArea(block, kept, flowchart, area, true);
      ASSERT_TRUE(full == part) << "area " << area.x() << "," << area.y() << " "
                                << area.width() << "x" << area.height();
    }
    for (TElement* e : {kept.CurrentSelection(), kept.DropTarget, PickOf(reach), PickOf(reach)}) {
      if (!e) continue;
      ASSERT_EQ(ElementRect(surface, block, kept, flowchart, *e),
                PlainElementRect(block, fresh, flowchart, *e));
    }
    kept.DropTarget = dropTarget;
    fresh = Fresh(kept);

    // Points anywhere, and on the edges of elements, where two rectangles share a row.
    std::vector<TPoint> points;
    for (int i = 0; i < 40; ++i) points.push_back({Pick(-10, ranges.W), Pick(-10, ranges.H)});
    for (int i = 0; i < 8 && !reach.empty(); ++i) {
      const std::optional<TRect> r = PlainElementRect(block, fresh, flowchart, *PickOf(reach));
      if (!r) continue;
      const int x = Pick(r->Left, r->Right);
      for (const int y : {r->Top - 1, r->Top, r->Top + 1, r->Bottom - 1, r->Bottom, r->Bottom + 1}) {
        points.push_back({x, y});
      }
      points.push_back({r->Left, r->Bottom});
      points.push_back({r->Right, r->Top});
    }
    for (const TPoint p : points) {
      TElement* expected = PlainElementAt(block, fresh, flowchart, p);
      ASSERT_EQ(WindowElementAt(surface, block, kept, flowchart, p), expected)
          << "at " << p.X << "," << p.Y;
      ASSERT_EQ(kept.DropInside, fresh.DropInside) << "at " << p.X << "," << p.Y;
    }
  }

  std::mt19937 rng_{GetParam()};
};

TEST_P(KeptLayout, EveryWindowMeasuresAsIfNothingWereKept) {
  Doc().ReplaceDocument(NewTree());
  for (int i = 0; i < 120; ++i) {
    const std::string step = std::to_string(i) + ": " + Step();
    QApplication::processEvents();  // the windows paint, with what they keep
    for (TForm1* w : Editor().DiagramWindows()) {
      Compare(*w, step);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, KeptLayout, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

// In a long body the hit test goes straight to the element the point's row reaches: on the row
// that two elements share, the upper one is hit, as when walking the body.
TEST_F(KeptLayoutTest, TheRowTwoElementsOfALongBodyShareHitsTheUpperOne) {
  for (const bool flowchart : {false, true}) {
    Action(flowchart ? "Flussdiagramm1" : "Struktogramm1")->trigger();
    Doc().ReplaceDocument(LongSequence(300));
    TForm1& w = Whole();
    TQtCanvas surface(nullptr);
    TDisplayOptions fresh = Fresh(w.Options());
    for (TElement* e = Root().First.get(); e; e = e->Next.get()) {
      const std::optional<TRect> r = PlainElementRect(Root(), fresh, flowchart, *e);
      ASSERT_TRUE(r);
      for (const int y : {r->Top, r->Bottom}) {
        const TPoint p{(r->Left + r->Right) / 2, y};
        ASSERT_EQ(WindowElementAt(surface, Root(), w.Options(), flowchart, p),
                  PlainElementAt(Root(), fresh, flowchart, p))
            << "at " << p.X << "," << p.Y;
      }
    }
  }
}

}  // namespace
}  // namespace velmora::testing
