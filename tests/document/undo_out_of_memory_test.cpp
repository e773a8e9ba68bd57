// Undo and redo when memory runs out: every step back and forward happens whole or not at all.
// After edits of every kind a user makes, on random trees whose windows hold selections,
// minimized blocks and block windows, each step back and then each step forward is tried with
// its n-th allocation failing, for every n (failing_allocation.cpp). After each try the document
// reads exactly as before the step or as after it, the history stands where that state belongs
// and still goes both ways, and no window holds an element that was freed: their references are
// checked against the tree, and they are painted (which AddressSanitizer watches).
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <unordered_set>

#include "document/document.h"
#include "document/element_paste.h"
#include "document/history/tree_image.h"
#include "document_fakes.h"
#include "failing_allocation.h"
#include "model/elements.h"
#include "model/tree_walk.h"
#include "tree_fixtures.h"

namespace velmora {
namespace {

using testing::AllocationFailed;
using testing::FailAllocationAfter;
using testing::StopFailingAllocations;

enum class TEditKind {
  Insert,
  Delete,
  MoveUp,
  MoveDown,
  MoveBetweenBlocks,
  Refine,
  Text,
  Paste,
  CountingLoopText,
};

std::string NameOf(TEditKind kind) {
  switch (kind) {
    case TEditKind::Insert:
      return "Insert";
    case TEditKind::Delete:
      return "Delete";
    case TEditKind::MoveUp:
      return "MoveUp";
    case TEditKind::MoveDown:
      return "MoveDown";
    case TEditKind::MoveBetweenBlocks:
      return "MoveBetweenBlocks";
    case TEditKind::Refine:
      return "Refine";
    case TEditKind::Text:
      return "Text";
    case TEditKind::Paste:
      return "Paste";
    case TEditKind::CountingLoopText:
      return "CountingLoopText";
  }
  return "?";
}

// How many random trees each kind of edit is tried on; VELMORA_UNDO_OOM_TREES raises it for a
// long run.
int TreesPerKind() {
  const char* wanted = std::getenv("VELMORA_UNDO_OOM_TREES");
  return wanted ? std::max(1, std::atoi(wanted)) : 8;
}

class UndoOutOfMemory : public testing::TFakeEditorTest,
                        public ::testing::WithParamInterface<TEditKind> {
 protected:
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  template <class T>
  T* PickOf(const std::vector<T*>& from) {
    return from.empty() ? nullptr : from[static_cast<size_t>(Pick(0, int(from.size()) - 1))];
  }

  // The elements the whole-program window reaches: the root and everything it owns.
  std::vector<TElement*> Reachable() {
    std::unordered_set<const TElement*> owned;
    CollectOwned(Root(), owned);
    std::vector<TElement*> all;
    for (TElement* e : testing::AllElements(Root())) {
      if (owned.count(e)) all.push_back(e);
    }
    return all;
  }
  std::vector<TElement*> Reachable(TElementKind kind) {
    std::vector<TElement*> of;
    for (TElement* e : Reachable()) {
      if (e->Kind() == kind) of.push_back(e);
    }
    return of;
  }
  // The elements of the body that holds e, e's place among them (-1: it stands in no body).
  std::pair<std::vector<TElement*>, int> BodyOf(TElement* e) {
    for (TElement* b : Reachable(TElementKind::Block)) {
      std::vector<TElement*> body;
      int at = -1;
      for (TElement* x = static_cast<TBlock*>(b)->First.get(); x; x = x->Next.get()) {
        if (x == e) at = static_cast<int>(body.size());
        body.push_back(x);
      }
      if (at >= 0) return {body, at};
    }
    return {{}, -1};
  }

  // A random tree, with windows that hold on to parts of it: the whole-program window with some
  // blocks minimized and an element selected, and a window on a block with a selection too.
  void Start(uint32_t seed) {
    rng_.seed(seed);
    doc_.ReplaceDocument(testing::RandomTree(seed, Pick(15, 45), 4));
    for (int i = Pick(0, 2); i > 0; --i) {
      if (TElement* block = PickOf(Reachable(TElementKind::Block)); block && block != &Root()) {
        Whole().Commands().ChangeMinimize(static_cast<TBlock*>(block));
      }
    }
    std::vector<TElement*> blocks = Reachable(TElementKind::Block);
    blocks.erase(blocks.begin());  // the root
    if (TElement* block = PickOf(blocks)) {
      testing::TStandInWindow& window = OpenWindow(block);
      if (TElement* first = static_cast<TBlock*>(block)->First.get()) Select(window, first);
    }
    Select(Whole(), PickOf(Reachable()));
  }

  // Drags sel onto t in the whole-program window, scrolling each into view.
  void Drag(TElement* sel, TElement* t, bool inside) {
    testing::ScrollTo(Whole(), sel);
    const std::optional<TPoint> from = testing::PointOn(Whole(), sel);
    if (!from) return;
    Whole().Input().FormMouseDown(TMouseButton::Left, false, from->X, from->Y);
    testing::ScrollTo(Whole(), t);
    const std::optional<TPoint> to = testing::PointOn(Whole(), t, inside);
    if (to) {
      Whole().Input().FormMouseMove(to->X, to->Y);
      Whole().Input().FormMouseUp(to->X, to->Y);
    } else {
      Whole().Input().FormMouseUp(from->X, from->Y);
    }
  }

  // One try at an edit of the kind on random elements, as the user makes it.
  void TryEdit(TEditKind kind) {
    TElement* sel = PickOf(Reachable());
    Select(Whole(), sel);
    switch (kind) {
      case TEditKind::Insert:
        dialogs_.InputAnswers.push_back("neu " + std::to_string(Pick(0, 99)));
        Whole().Commands().Einfuegen(static_cast<TInsertKind>(Pick(0, 5)));
        break;
      case TEditKind::Delete:
        if (sel != &Root()) Whole().Commands().Loeschen();
        break;
      case TEditKind::MoveUp:
      case TEditKind::MoveDown: {
        auto [body, at] = BodyOf(sel);
        if (at < 0) break;
        const int last = static_cast<int>(body.size()) - 1;
        // Up: after an element before it; down: after one below it, as far as the end.
        const int to = kind == TEditKind::MoveUp ? (at >= 2 ? Pick(0, at - 2) : -1)
                                                 : (at < last ? Pick(at + 1, last) : -1);
        if (to >= 0) Drag(sel, body[static_cast<size_t>(to)], false);
        break;
      }
      case TEditKind::MoveBetweenBlocks: {
        TElement* block = PickOf(Reachable(TElementKind::Block));
        if (block && BodyOf(sel).first != BodyOf(static_cast<TBlock*>(block)->First.get()).first) {
          Drag(sel, block, true);
        }
        break;
      }
      case TEditKind::Refine:
        if (TElement* statement = PickOf(Reachable(TElementKind::Anweisung))) {
          Select(Whole(), statement);
          Whole().Commands().Genauerbestimmen();
        }
        break;
      case TEditKind::Text:
        dialogs_.InputAnswers.push_back("anders " + std::to_string(Pick(0, 99)));
        Whole().Commands().Textbearbeiten();
        break;
      case TEditKind::Paste:
        if (TElement* copied = PickOf(Reachable())) {
          PasteAfterSelection(Whole(), Whole().Commands(), doc_, dialogs_, CopiedElements(*copied));
        }
        break;
      case TEditKind::CountingLoopText:
        if (TElement* loop = PickOf(Reachable(TElementKind::For))) {
          Select(Whole(), loop);
          dialogs_.LoopAnswers.push_back(
              {kLoopDialogOk, "k von " + std::to_string(Pick(0, 9)) + " bis n"});
          Whole().Commands().Textbearbeiten();
        }
        break;
    }
    dialogs_.InputAnswers.clear();
    dialogs_.LoopAnswers.clear();
  }

  // An edit of the kind that changes the tree; false when none could be made.
  bool Edit(TEditKind kind) {
    for (int attempt = 0; attempt < 200; ++attempt) {
      const std::string before = Image();
      const int steps = doc_.UndoCount();
      TryEdit(kind);
      if (Image() != before && doc_.UndoCount() > steps) return true;
    }
    return false;
  }

  // The document exactly: every field a copy keeps.
  std::string Image() { return TreeImageOf(doc_.Root()); }

  // What every open window holds lies in the tree; each paints its block.
  void ExpectWindowsHoldOnlyLiveElements(const std::string& when) {
    std::unordered_set<const TElement*> live;
    for (const TElement* e = &doc_.Root(); e; e = e->Next.get()) CollectOwned(*e, live);
    for (size_t i = 0; i < windows_.Count(); ++i) {
      testing::TStandInWindow& w = windows_.At(i);
      EXPECT_TRUE(live.count(w.ShownBlock())) << when << ": window " << i << " shows a freed block";
      const TDisplayOptions& o = w.Options();
      for (int k = 1; k <= o.SelectionCount(); ++k) {
        const TElement* e = o.SelectionSlot(k);
        EXPECT_TRUE(!e || live.count(e)) << when << ": window " << i << " selects a freed element";
      }
      for (int k = 1; k <= o.MinimizedCount(); ++k) {
        EXPECT_TRUE(live.count(o.MinimizedSlot(k)))
            << when << ": window " << i << " keeps a freed block minimized";
      }
      EXPECT_TRUE(!o.DropTarget || live.count(o.DropTarget)) << when;
      if (::testing::Test::HasFailure()) return;
      w.RepaintNow();
    }
  }

  // The whole-program window holds on to every element of the tree: each is selected (the last
  // one chosen at random) and every block is minimized, so that whatever a step frees is held.
  void HoldOnToEveryElement() {
    TDisplayOptions& o = Whole().Options();
    o.ClearSelection();
    for (TElement* e : Reachable()) {
      o.Select(e);
      if (TBlock* b = AsBlock(e); b && b != &Root() && !o.IsMinimized(b)) o.ToggleMinimized(b);
    }
    o.Select(PickOf(Reachable()));
  }

  // The step (Undo or Redo) from the state `from` (at history index fromIndex) to `to`, tried
  // with its n-th allocation failing for n = 0, 1, ... until it runs through.
  void EveryFailingStep(void (TDocument::*step)(), void (TDocument::*inverse)(),
                        const std::string& from, int fromIndex, const std::string& to,
                        int toIndex) {
    for (long n = 0;; ++n) {
      ASSERT_LT(n, 100000) << "never ran through";
      HoldOnToEveryElement();
      FailAllocationAfter(n);
      try {
        (doc_.*step)();
      } catch (const std::bad_alloc&) {
      }
      const bool failed = AllocationFailed();
      StopFailingAllocations();
      const std::string when = "allocation " + std::to_string(n) + (failed ? " failed" : "");
      const std::string now = Image();
      // Where the history stands says which state the document must read.
      if (doc_.UndoIndex() == fromIndex) {
        ASSERT_TRUE(failed) << when << ": the step did nothing";
        ASSERT_EQ(now, from) << when;
      } else {
        ASSERT_EQ(doc_.UndoIndex(), toIndex) << when;
        ASSERT_EQ(testing::DumpOf(doc_.Root()), testing::DumpOf(*TreeFromImage(to))) << when;
        ASSERT_EQ(now, to) << when;
      }
      ExpectWindowsHoldOnlyLiveElements(when);
      if (::testing::Test::HasFailure() || !failed) return;
      // Back to where the step starts, for the next try: the history goes the other way too.
      if (doc_.UndoIndex() == toIndex) {
        (doc_.*inverse)();
        ASSERT_EQ(doc_.UndoIndex(), fromIndex) << when << ": the step cannot be taken back";
        ASSERT_EQ(Image(), from) << when << ": the step cannot be taken back";
      }
    }
  }

  std::mt19937 rng_;
};

TEST_P(UndoOutOfMemory, EveryStepBackAndForwardIsWholeOrNothing) {
  const TEditKind kind = GetParam();
  int tried = 0;
  for (uint32_t seed = 1; tried < TreesPerKind() && seed < 200; ++seed) {
    SCOPED_TRACE("tree " + std::to_string(seed));
    Start(seed);
    // An edit of any kind, then one of this kind: the step back may meet both.
    const TEditKind before = static_cast<TEditKind>(Pick(0, 8));
    if (!Edit(before) || !Edit(kind)) continue;
    ++tried;
    // The states the steps back lead to, found without a failure, and the way forward again.
    std::vector<std::string> states = {Image()};
    const int steps = std::min(doc_.UndoCount(), 4);
    for (int i = 0; i < steps; ++i) {
      doc_.Undo();
      states.push_back(Image());
    }
    for (int i = 0; i < steps; ++i) doc_.Redo();
    ASSERT_EQ(testing::DumpOf(doc_.Root()), testing::DumpOf(*TreeFromImage(states.front())))
        << steps << " steps, index " << doc_.UndoIndex();
    ASSERT_EQ(Image(), states.front());
    for (int i = 0; i < steps; ++i) {
      SCOPED_TRACE("step back " + std::to_string(i + 1));
      EveryFailingStep(&TDocument::Undo, &TDocument::Redo, states[i], i, states[i + 1], i + 1);
      if (HasFailure()) return;
    }
    for (int i = steps; i > 0; --i) {
      SCOPED_TRACE("step forward to " + std::to_string(i - 1));
      EveryFailingStep(&TDocument::Redo, &TDocument::Undo, states[i], i, states[i - 1], i - 1);
      if (HasFailure()) return;
    }
  }
  EXPECT_EQ(tried, TreesPerKind()) << "too few trees took an edit of the kind";
}

INSTANTIATE_TEST_SUITE_P(EveryKind, UndoOutOfMemory,
                         ::testing::Values(TEditKind::Insert, TEditKind::Delete, TEditKind::MoveUp,
                                           TEditKind::MoveDown, TEditKind::MoveBetweenBlocks,
                                           TEditKind::Refine, TEditKind::Text, TEditKind::Paste,
                                           TEditKind::CountingLoopText),
                         [](const auto& info) { return NameOf(info.param); });

}  // namespace
}  // namespace velmora
