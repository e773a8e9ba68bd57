// The mouse and the keys of a diagram window, driven by points computed from the window's own
// geometry: selecting, editing, the keys, dragging and dropping, and the scrolling that follows
// the selection and the pointer.
#include "cli/element_path.h"
#include "document/auto_scroll.h"
#include "document/element_move.h"
#include "document_fakes.h"
#include "model/elements.h"
#include "model/limits.h"
#include "tree_fixtures.h"

namespace velmora::testing {
namespace {

// Runs a test in both views.
class Input : public TFakeEditorTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    doc_.SetFlowchart(GetParam());
    Load(kInputTree);
  }

  TPoint On(const char* path, std::optional<bool> inside = std::nullopt) {
    return On(Whole(), Path(path), inside);
  }
  static TPoint On(TStandInWindow& window, const TElement* e,
                   std::optional<bool> inside = std::nullopt) {
    std::optional<TPoint> at = PointOn(window, e, inside);
    EXPECT_TRUE(at) << (inside ? (*inside ? "inside" : "not inside") : "");
    return at.value_or(TPoint{});
  }
  TPoint Empty() {
    std::optional<TPoint> at = EmptyPoint(Whole());
    EXPECT_TRUE(at);
    return at.value_or(TPoint{});
  }

  static void Press(TStandInWindow& w, TMouseButton button, TPoint at, bool doubleClick = false) {
    w.Input().FormMouseDown(button, doubleClick, at.X, at.Y);
  }
  static void MoveTo(TStandInWindow& w, TPoint at) { w.Input().FormMouseMove(at.X, at.Y); }
  static void Release(TStandInWindow& w, TPoint at) { w.Input().FormMouseUp(at.X, at.Y); }
  void Click(TMouseButton button, TPoint at) {
    Press(Whole(), button, at);
    Release(Whole(), at);
  }
  // A drag with the left button from one point to another, over the point between them.
  static void Drag(TStandInWindow& w, TPoint from, TPoint to) {
    Press(w, TMouseButton::Left, from);
    MoveTo(w, {(from.X + to.X) / 2, (from.Y + to.Y) / 2});
    MoveTo(w, to);
    Release(w, to);
  }
  void Drag(TPoint from, TPoint to) { Drag(Whole(), from, to); }
  bool Key(TKey key) { return Whole().Input().FormKeyDown(key); }

  TElement* Selection() { return Whole().Options().CurrentSelection(); }
  bool Dragging() { return Whole().Input().Dragging; }
  TElement* Mark() { return Whole().Options().DropTarget; }
};

INSTANTIATE_TEST_SUITE_P(BothViews, Input, ::testing::Bool(), [](const auto& info) {
  return info.param ? "Flowchart" : "Struktogramm";
});

// ---- Selecting ----

TEST_P(Input, APressSelectsTheElementUnderThePointerAndEmptySpaceNothing) {
  for (const char* path : {"/1", "/2", "/2/b1/1", "/2/b2/1", "/3", "/3/1", "/4", "/5"}) {
    Click(TMouseButton::Left, On(path));
    EXPECT_EQ(Selection(), Path(path)) << path;
  }
  Click(TMouseButton::Right, On("/2/b1"));
  EXPECT_EQ(Selection(), Path("/2/b1"));
  Click(TMouseButton::Left, Empty());
  EXPECT_EQ(Selection(), nullptr);
  EXPECT_EQ(Whole().Options().SelectionCount(), 1);
  // With nothing selected, the keys that edit do nothing.
  for (TKey key : {TKey::Enter, TKey::Delete, TKey::Insert}) EXPECT_TRUE(Key(key));
  EXPECT_EQ(Dump(), DumpOf(*TreeFromDump(kInputTree)));
  EXPECT_EQ(doc_.UndoCount(), 0);
  EXPECT_TRUE(dialogs_.Prompts.empty());
}

TEST_P(Input, OnlyAPressOnATitledElementStartsADrag) {
  struct TCase {
    const char* path;
    bool drags;
  };
  for (TCase c : {TCase{"/1", true}, TCase{"/3", true}, TCase{"/4", true}, TCase{"/2/b1/1", true},
                  TCase{"/4/b1", false}, TCase{"/", false}}) {
    Press(Whole(), TMouseButton::Left, On(c.path));
    EXPECT_EQ(Dragging(), c.drags) << c.path;
    Release(Whole(), On(c.path));
    EXPECT_FALSE(Dragging());
  }
  EXPECT_EQ(doc_.UndoCount(), 0);
}

// The middle button's press does nothing; its release, like any button's, ends a drag.
TEST_P(Input, TheMiddleButtonSelectsNothingButItsReleaseEndsADrag) {
  Click(TMouseButton::Left, On("/1"));
  Press(Whole(), TMouseButton::Middle, On("/5"));
  EXPECT_EQ(Selection(), Path("/1"));
  EXPECT_FALSE(Dragging());
  Release(Whole(), On("/5"));
  EXPECT_EQ(Dump(), DumpOf(*TreeFromDump(kInputTree)));

  Press(Whole(), TMouseButton::Left, On("/1"));
  MoveTo(Whole(), On("/5"));
  Press(Whole(), TMouseButton::Middle, On("/5"));
  EXPECT_TRUE(Dragging());
  EXPECT_EQ(Mark(), Path("/5"));
  Release(Whole(), On("/5"));  // the middle button's
  EXPECT_FALSE(Dragging());
  EXPECT_EQ(Mark(), nullptr);
  EXPECT_EQ(Path("/5")->Text, "eins");
  EXPECT_EQ(doc_.UndoCount(), 1);
  // The left button's release after it moves nothing more.
  Release(Whole(), On("/1"));
  EXPECT_EQ(Path("/5")->Text, "eins");
  EXPECT_EQ(doc_.UndoCount(), 1);
}

TEST_P(Input, ADoubleClickEditsTheElementUnderThePointer) {
  dialogs_.InputAnswers = {std::string("eins neu")};
  Press(Whole(), TMouseButton::Left, On("/1"), true);
  EXPECT_EQ(Path("/1")->Text, "eins neu");
  ASSERT_EQ(dialogs_.Prompts.size(), 1u);
  EXPECT_EQ(dialogs_.Prompts[0].Caption, "Anweisung");
  EXPECT_FALSE(Dragging());
  // A counting loop opens its own dialog.
  dialogs_.LoopAnswers = {{kLoopDialogOk, "k von 0 bis 9"}};
  Press(Whole(), TMouseButton::Left, On("/4"), true);
  EXPECT_EQ(Path("/4")->Text, "k von 0 bis 9");
  ASSERT_EQ(dialogs_.LoopTexts.size(), 1u);
  EXPECT_EQ(dialogs_.LoopTexts[0], "i von 1 bis 3");
  // A right double click only selects.
  Press(Whole(), TMouseButton::Right, On("/5"), true);
  EXPECT_EQ(Selection(), Path("/5"));
  EXPECT_EQ(dialogs_.Prompts.size(), 1u);
}

// ---- Keys ----

TEST_P(Input, EnterEditsInsertInsertsAStatementDeleteDeletes) {
  Click(TMouseButton::Left, On("/1"));
  dialogs_.InputAnswers = {std::string("eins neu")};
  EXPECT_TRUE(Key(TKey::Enter));
  EXPECT_EQ(Path("/1")->Text, "eins neu");
  dialogs_.InputAnswers = {std::string("dazu")};
  EXPECT_TRUE(Key(TKey::Insert));
  EXPECT_EQ(Path("/2")->Text, "dazu");
  EXPECT_EQ(Selection(), Path("/2"));
  EXPECT_EQ(dialogs_.Prompts.back().Text, "Anweisung");
  EXPECT_TRUE(Key(TKey::Delete));
  EXPECT_EQ(Path("/2")->Kind(), TElementKind::If);
  EXPECT_EQ(doc_.UndoCount(), 3);
  EXPECT_FALSE(Key(TKey::Other));
}

TEST_P(Input, ArrowKeysMoveTheSelection) {
  Click(TMouseButton::Left, On("/2"));
  struct TStep {
    TKey key;
    const char* to;
  };
  const TStep steps[] = {
      {TKey::Left, "/2/b1"},  {TKey::Down, "/2/b1/1"}, {TKey::Up, "/2/b1"}, {TKey::Up, "/2"},
      {TKey::Right, "/2/b2"}, {TKey::Up, "/2"},        {TKey::Down, "/3"},  {TKey::Right, "/3"},
      {TKey::Down, "/3/1"},   {TKey::Down, "/3/2"},    {TKey::Down, "/4"},  {TKey::Left, "/4/b1"},
      {TKey::Down, "/5"},     {TKey::Down, "/"},       {TKey::Down, "/1"},  {TKey::Up, "/"},
  };
  for (const TStep& s : steps) {
    EXPECT_TRUE(Key(s.key));
    EXPECT_EQ(cli::PathOfElement(Root(), Selection()), s.to);
  }
  // All of it is in sight: nothing scrolls.
  EXPECT_EQ(Whole().ScrollPosition(), (TPoint{0, 0}));
  EXPECT_EQ(Whole().Options().SelectionCount(), 1);
}

// The program in one line: a block's body in braces, a decision's branches in parentheses, a
// loop's body in braces.
std::string Shape(const TElement* first) {
  std::string out;
  for (const TElement* e = first; e; e = e->Next.get()) {
    if (!out.empty()) out += ' ';
    out += e->Text;
    if (const TBlock* b = AsBlock(e)) out += "{" + Shape(b->First.get()) + "}";
    if (const TBedingung* c = AsBedingung(e)) {
      if (c->Kind() == TElementKind::If) {
        out +=
            "(" + Shape(c->Branch(1)->First.get()) + "|" + Shape(c->Branch(2)->First.get()) + ")";
      } else {
        out += "{" + Shape(c->Branch(1)->First.get()) + "}";
      }
    }
  }
  return out;
}

TEST_P(Input, AltAndTheArrowsMoveTheSelectedElementAsADragWould) {
  const char* tree =
      "B gesamtes Programm\n  A a\n  I d\n    B Ja-Block\n      A j\n    B Nein-Block\n"
      "      A n\n  B T\n    A t1\n    A t2\n  W w\n    B While-Block\n  A z\n";
  const std::string before = "a d(j|n) T{t1 t2} w{} z";
  struct TCase {
    const char* sel;
    TKey key;
    const char* after;  // empty: nothing moves
  };
  const TCase cases[] = {
      {"/1", TKey::MoveDown, "d(j|n) a T{t1 t2} w{} z"},
      {"/2", TKey::MoveUp, "d(j|n) a T{t1 t2} w{} z"},
      {"/2", TKey::MoveDown, "a T{t1 t2} d(j|n) w{} z"},  // past a named block, not into it
      {"/4", TKey::MoveUp, "a d(j|n) w{} T{t1 t2} z"},    // past it upwards too
      {"/3", TKey::MoveDown, "a d(j|n) w{} T{t1 t2} z"},
      {"/3/2", TKey::MoveUp, "a d(j|n) T{t2 t1} w{} z"},
      {"/3/1", TKey::MoveOut, "a d(j|n) T{t2} t1 w{} z"},      // after its block
      {"/2/b1/1", TKey::MoveOut, "a d(|n) j T{t1 t2} w{} z"},  // after its decision
      {"/3", TKey::MoveIn, "a d(j T{t1 t2}|n) w{} z"},         // to the end of the yes branch
      {"/4", TKey::MoveIn, "a d(j|n) T{t1 t2 w{}} z"},         // to the end of a block's body
      {"/5", TKey::MoveIn, "a d(j|n) T{t1 t2} w{z}"},          // into an empty loop body
      {"/1", TKey::MoveUp, ""},                                // the first of its sequence
      {"/3/1", TKey::MoveUp, ""},                              // the first of a body stays in it
      {"/5", TKey::MoveDown, ""},                              // the last of its sequence
      {"/1", TKey::MoveOut, ""},      // the shown block's body is as far out as it goes
      {"/1", TKey::MoveIn, ""},       // nothing before it
      {"/3/1", TKey::MoveIn, ""},     // nothing before it in its body
      {"/2/b1", TKey::MoveDown, ""},  // a branch block stays with its decision
      {"/2/b1", TKey::MoveOut, ""},
      {"/", TKey::MoveUp, ""},  // the shown block
  };
  for (const TCase& c : cases) {
    Load(tree);
    Click(TMouseButton::Left, On(c.sel));
    TElement* moving = Selection();
    ASSERT_EQ(Shape(Root().First.get()), before);
    EXPECT_TRUE(Key(c.key));
    const std::string expected = *c.after ? c.after : before;
    EXPECT_EQ(Shape(Root().First.get()), expected) << c.sel << " key " << static_cast<int>(c.key);
    EXPECT_EQ(Selection(), moving) << c.sel;
    EXPECT_EQ(doc_.UndoCount(), *c.after ? 1 : 0) << c.sel;
    if (!*c.after) continue;
    doc_.Undo();
    EXPECT_EQ(Shape(Root().First.get()), before) << c.sel;
  }
}

TEST_P(Input, AltAndTheArrowsStayInTheWindowsBlockAndOutOfMinimizedOnes) {
  Load("B gesamtes Programm\n  B T\n    A t1\n  A z\n");
  Whole().ChangeMinimize(AsBlock(Path("/1")));
  Click(TMouseButton::Left, On("/2"));
  EXPECT_TRUE(Key(TKey::MoveIn));
  EXPECT_EQ(Shape(Root().First.get()), "T{t1} z");
  Whole().ChangeMinimize(AsBlock(Path("/1")));
  EXPECT_TRUE(Key(TKey::MoveIn));
  EXPECT_EQ(Shape(Root().First.get()), "T{t1 z}");
  // A window on the block: what stands in its body stays there.
  TStandInWindow& part = OpenWindow(Path("/1"));
  part.Commands().SelectOnly(Path("/1/1"));
  EXPECT_TRUE(part.Input().FormKeyDown(TKey::MoveOut));
  EXPECT_EQ(Shape(Root().First.get()), "T{t1 z}");
  part.Commands().SelectOnly(Path("/1/2"));
  EXPECT_TRUE(part.Input().FormKeyDown(TKey::MoveUp));
  EXPECT_EQ(Shape(Root().First.get()), "T{z t1}");
  EXPECT_EQ(part.Options().CurrentSelection()->Text, "z");
}

// Where the selection lies is asked of the renderer, so a window that paints nothing follows it
// as one in sight does.
TEST_P(Input, ArrowKeysBringASelectionOutOfSightIntoView) {
  for (const bool hidden : {false, true}) {
    SCOPED_TRACE(hidden ? "hidden window" : "window in sight");
    std::string tree = "B gesamtes Programm\n";
    for (int i = 1; i <= 80; ++i) tree += "  A zeile " + std::to_string(i) + "\n";
    Load(tree.c_str());
    Whole().Hidden = hidden;
    Click(TMouseButton::Left, On("/1"));
    const TRect seen = Whole().VisiblePart();
    auto inSight = [&] {
      const std::optional<TRect> r = Whole().ElementRect(*Selection());
      const TPoint scroll = Whole().ScrollPosition();
      return r && r->Top - scroll.Y >= seen.Top && r->Bottom + 1 - scroll.Y <= seen.Bottom;
    };
    for (int i = 2; i <= 80; ++i) {
      Key(TKey::Down);
      ASSERT_EQ(Selection(), Path(("/" + std::to_string(i)).c_str()));
      ASSERT_TRUE(inSight()) << "line " << i;
    }
    EXPECT_GT(Whole().ScrollPosition().Y, 0);
    // Back to the top: Up from the first line selects the whole program, whose top comes to the
    // top of the window.
    for (int i = 80; i >= 1; --i) Key(TKey::Up);
    EXPECT_EQ(Selection(), &Root());
    EXPECT_EQ(Whole().ElementRect(Root())->Top - Whole().ScrollPosition().Y, seen.Top);
  }
}

// The page keys scroll the window by what it shows (keeping a few rows in sight) and leave the
// selection where it is; Strg+Pos1 and Strg+Ende go to the diagram's beginning and end.
TEST_P(Input, PageKeysScrollTheWindowAndLeaveTheSelection) {
  std::string tree = "B gesamtes Programm\n";
  for (int i = 1; i <= 120; ++i) tree += "  A zeile " + std::to_string(i) + "\n";
  Load(tree.c_str());
  Click(TMouseButton::Left, On("/1"));
  const int page = Whole().VisiblePart().Bottom - Whole().VisiblePart().Top;
  EXPECT_TRUE(Key(TKey::PageDown));
  const int first = Whole().ScrollPosition().Y;
  EXPECT_GT(first, page / 2);
  EXPECT_LT(first, page);
  Key(TKey::PageDown);
  EXPECT_EQ(Whole().ScrollPosition().Y, 2 * first);
  Key(TKey::PageUp);
  EXPECT_EQ(Whole().ScrollPosition().Y, first);
  EXPECT_TRUE(Key(TKey::Bottom));
  const int bottom = Whole().ScrollPosition().Y;
  EXPECT_GT(bottom, 2 * first);
  Key(TKey::PageDown);
  EXPECT_EQ(Whole().ScrollPosition().Y, bottom) << "the end of the range";
  EXPECT_TRUE(Key(TKey::Top));
  EXPECT_EQ(Whole().ScrollPosition(), (TPoint{0, 0}));
  EXPECT_EQ(Selection(), Path("/1"));
  EXPECT_EQ(doc_.UndoCount(), 0);
}

// While the mouse moves without a button, what a click would select is outlined (the element the
// press would hit); nothing over empty space, during a drag or after the pointer left; an element
// freed is no longer outlined.
TEST_P(Input, TheElementAClickWouldSelectIsOutlined) {
  for (const char* path : {"/1", "/2", "/2/b1/1", "/3", "/3/1", "/5"}) {
    MoveTo(Whole(), On(path));
    EXPECT_EQ(Whole().Options().Hover, Path(path)) << path;
    Click(TMouseButton::Left, On(path));
    EXPECT_EQ(Selection(), Whole().Options().Hover) << "the click selects what was outlined";
  }
  MoveTo(Whole(), Empty());
  EXPECT_EQ(Whole().Options().Hover, nullptr);
  MoveTo(Whole(), On("/1"));
  Whole().Input().MouseLeft();
  EXPECT_EQ(Whole().Options().Hover, nullptr);
  Press(Whole(), TMouseButton::Left, On("/5"));
  MoveTo(Whole(), On("/1"));
  EXPECT_EQ(Whole().Options().Hover, nullptr) << "the drop mark shows where, not the outline";
  Release(Whole(), On("/5"));
  MoveTo(Whole(), On("/3/1"));
  ASSERT_EQ(Whole().Options().Hover, Path("/3/1"));
  Select(Whole(), Path("/3"));
  Whole().Commands().Loeschen();
  EXPECT_EQ(Whole().Options().Hover, nullptr);
}

// ---- Dragging ----

// The drop follows the hit rule: in the Struktogramm a point right of a short text is on the
// element drawn across the column; a named block's band along its left edge takes the element
// into it as its first element (upper half of its first element's rows) or after it (below).
// Coordinates as in tests/render/hit_test_table_test.cpp (document "hits", origin 15, 15).
TEST_F(TFakeEditorTest, TheDropFollowsTheHitRuleInTheStruktogramm) {
  constexpr const char* kHits =
      "B gesamtes Programm\n  A ab\n  B Teil\n    A x\n  I c\n    B Ja-Block\n"
      "      A y := 1234567890\n    B Nein-Block\n  B Leer\n";
  const struct {
    const char* what;
    TPoint at;
    const char* dump;
  } cases[] = {
      {"right of a short statement in a named block: after it",
       {42, 45},
       "B gesamtes Programm\n  B Teil\n    A x\n    A ab\n  I c\n    B Ja-Block\n"
       "      A y := 1234567890\n    B Nein-Block\n  B Leer\n"},
      {"a named block's band, upper half: its first element",
       {16, 45},
       "B gesamtes Programm\n  B Teil\n    A ab\n    A x\n  I c\n    B Ja-Block\n"
       "      A y := 1234567890\n    B Nein-Block\n  B Leer\n"},
      {"a named block's band, lower half: after it",
       {19, 55},
       "B gesamtes Programm\n  B Teil\n    A x\n  A ab\n  I c\n    B Ja-Block\n"
       "      A y := 1234567890\n    B Nein-Block\n  B Leer\n"},
      {"right of a short no branch: into it",
       {180, 90},
       "B gesamtes Programm\n  B Teil\n    A x\n  I c\n    B Ja-Block\n"
       "      A y := 1234567890\n    B Nein-Block\n      A ab\n  B Leer\n"},
  };
  doc_.SetFlowchart(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Load(kHits);
    TDiagramInput& input = Whole().Input();
    input.FormMouseDown(TMouseButton::Left, false, 20, 20);  // "ab"
    input.FormMouseMove(c.at.X, c.at.Y);
    input.FormMouseUp(c.at.X, c.at.Y);
    EXPECT_EQ(Dump(), c.dump);
  }
}

TEST_P(Input, TheDropMarkFollowsThePointer) {
  Press(Whole(), TMouseButton::Left, On("/5"));
  struct TOver {
    TPoint at;
    TElement* mark;
  };
  const TOver path[] = {
      {On("/1"), Path("/1")},       {On("/2/b1/1"), Path("/2/b1/1")},
      {On("/4"), nullptr},  // the element just before it
      {On("/5"), nullptr},  // itself
      {On("/3", true), Path("/3")}, {On("/3/1"), Path("/3/1")},
      {Empty(), nullptr},
  };
  for (const TOver& o : path) {
    MoveTo(Whole(), o.at);
    EXPECT_EQ(Mark(), o.mark);
  }
  Release(Whole(), Empty());
  EXPECT_EQ(Mark(), nullptr);
  EXPECT_EQ(Dump(), DumpOf(*TreeFromDump(kInputTree)));
  EXPECT_EQ(doc_.UndoCount(), 0);
}

TEST_P(Input, WithoutADragTheMouseLeavesNoMark) {
  Press(Whole(), TMouseButton::Left, On("/4/b1"));
  MoveTo(Whole(), On("/1"));
  EXPECT_EQ(Mark(), nullptr);
  Release(Whole(), On("/1"));
  EXPECT_EQ(doc_.UndoCount(), 0);
}

TEST_P(Input, AMoveIsOneUndoStepAndRepaintsEveryWindow) {
  TStandInWindow& part = OpenWindow(Path("/3"));
  ASSERT_EQ(part.ShownBlock(), Path("/3"));
  const int repaints = part.Repaints;
  // The statement goes into the block, whose window shows it at once.
  Drag(On("/1"), On("/3/1"));
  EXPECT_EQ(Dump(),
            "B gesamtes Programm\n  I bedingung\n    B Ja-Block\n      A ja\n    B Nein-Block\n"
            "      A nein1\n  B Teil\n    A innen\n    A eins\n"
            "    A eine l\xC3\xA4ngere Anweisung darunter\n  F i von 1 bis 3\n    B For-Block\n"
            "  A zwei\n");
  EXPECT_EQ(doc_.UndoCount(), 1);
  EXPECT_GT(part.Repaints, repaints);
  EXPECT_TRUE(part.ElementRect(*Path("/2/2")));
  EXPECT_EQ(Mark(), nullptr);
  doc_.Undo();
  EXPECT_EQ(Dump(), DumpOf(*TreeFromDump(kInputTree)));
}

TEST_P(Input, ADropOnANamedBlockGoesAfterItWithDropInsideAndIntoItWithout) {
  // In the Struktogramm a named block is hit without DropInside only on its top row, which it
  // shares with the element before it: that one must be narrower.
  const char* tree =
      "B gesamtes Programm\n  A eins\n  A zwei\n  B Teil\n    A innen\n"
      "    A eine l\xE4ngere Anweisung darunter\n  A drei\n";
  Load(tree);
  Drag(On("/1"), On("/3", true));
  EXPECT_EQ(Path("/2")->Text, "Teil");
  EXPECT_EQ(Path("/3")->Text, "eins");
  EXPECT_EQ(Path("/4")->Text, "drei");
  doc_.Undo();
  EXPECT_EQ(Dump(), DumpOf(*TreeFromDump(tree)));
  Drag(On("/1"), On("/3", false));
  EXPECT_EQ(Path("/2/1")->Text, "eins");
  EXPECT_EQ(Path("/2/2")->Text, "innen");
  EXPECT_EQ(doc_.UndoCount(), 1);
}

TEST_P(Input, ADropOnAnUntitledBlockMakesTheElementItsFirst) {
  // The body of the counting loop is empty: it is hit as a whole.
  Drag(On("/1"), On("/4/b1"));
  EXPECT_EQ(Path("/3/b1/1")->Text, "eins");
  // The yes block, hit beside or above its element.
  Drag(On("/4"), On("/1/b1"));
  EXPECT_EQ(Path("/1/b1/1")->Text, "zwei");
  EXPECT_EQ(Path("/1/b1/2")->Text, "ja");
  // The root, hit beside its elements.
  Drag(On("/2"), On("/"));
  EXPECT_EQ(Path("/1")->Text, "Teil");
  EXPECT_EQ(doc_.UndoCount(), 3);
}

TEST_P(Input, DropsThatWouldLeaveTheElementInPlaceOrMakeACycleAreRefused) {
  const std::string before = Dump();
  struct TCase {
    const char* sel;
    const char* t;
    std::optional<bool> inside;
  };
  const TCase cases[] = {
      {"/2", "/1", {}},       // onto the element just before it
      {"/4", "/3", true},     // after the named block it already follows
      {"/2", "/2", {}},       // onto itself
      {"/2", "/2/b1/1", {}},  // into its own branches
      {"/2", "/2/b2/1", {}}, {"/2", "/2/b2", {}}, {"/3", "/3/1", {}},
      {"/3", "/3/2", {}},    {"/3", "/3", true},  {"/4", "/4/b1", {}},
      // into the body it already stands first in
      {"/1", "/", {}},       {"/3/1", "/3", false}, {"/2/b1/1", "/2/b1", {}},
  };
  for (const TCase& c : cases) {
    Drag(On(c.sel), On(c.t, c.inside));
    EXPECT_EQ(Dump(), before) << c.sel << " onto " << c.t;
  }
  EXPECT_EQ(doc_.UndoCount(), 0);
  EXPECT_FALSE(Dragging());
  EXPECT_EQ(Mark(), nullptr);
}

TEST_P(Input, KeysAndCommandsDuringADragLeaveTheTreeWhole) {
  // The dragged element deleted while the button is held: nothing is dragged any more.
  Press(Whole(), TMouseButton::Left, On("/1"));
  Key(TKey::Delete);
  MoveTo(Whole(), On("/3"));
  EXPECT_EQ(Mark(), nullptr);
  Release(Whole(), On("/3"));
  EXPECT_EQ(doc_.UndoCount(), 1);
  // Undone while dragging: the document is replaced and the drag ends.
  Press(Whole(), TMouseButton::Left, On("/4"));
  doc_.Undo();
  EXPECT_FALSE(Dragging());
  MoveTo(Whole(), On("/1"));
  EXPECT_EQ(Mark(), nullptr);
  Release(Whole(), On("/1"));
  const std::string whole = DumpOf(*TreeFromDump(kInputTree));
  EXPECT_EQ(Dump(), whole);
  // Left selects a branch block during the drag: a branch block stays with its decision.
  Press(Whole(), TMouseButton::Left, On("/2"));
  Key(TKey::Left);
  ASSERT_EQ(Selection(), Path("/2/b1"));
  MoveTo(Whole(), On("/5"));
  Release(Whole(), On("/5"));
  EXPECT_EQ(Dump(), whole);
}

TEST_P(Input, ABlockWindowsOwnBlockTakesADropIntoItsBody) {
  TStandInWindow& part = OpenWindow(Path("/3"));
  // Below the body of the titled block the window shows: with DropInside the element would
  // leave the window, after its block.
  const std::optional<TPoint> below = PointOn(part, Path("/3"), true);
  const TPoint from = On(part, Path("/3/2"));
  Press(part, TMouseButton::Left, from);
  const TPoint to = below.value_or(On(part, Path("/3")));
  MoveTo(part, to);
  EXPECT_EQ(part.Options().DropTarget, Path("/3"));
  EXPECT_FALSE(part.Options().DropInside);
  Release(part, to);
  EXPECT_EQ(Path("/3/1")->Text, "eine l\xE4ngere Anweisung darunter");
  EXPECT_EQ(Path("/3/2")->Text, "innen");
  EXPECT_EQ(Path("/4")->Kind(), TElementKind::For);
}

TEST_P(Input, AMoveThatWouldNestTooDeepIsRefusedWithAMessage) {
  // The innermost block lies at depth kMaxNesting - 2 and holds a decision and a named block:
  // the decision's branch blocks lie at the limit, and would lie beyond it in the named block.
  std::unique_ptr<TBlock> root = NestedBlocks(kMaxNesting - 2);
  TBlock* innermost = AsBlock(root->First.get());
  while (AsBlock(innermost->First.get())) innermost = AsBlock(innermost->First.get());
  innermost->Insert(std::make_unique<TBlock>("Tief"));
  innermost->Insert(std::make_unique<TIf>("d"));
  doc_.ReplaceDocument(std::move(root));
  TStandInWindow& deep = OpenWindow(innermost);
  TElement* decision = innermost->First.get();
  TElement* named = decision->Next.get();
  TElement* statement = named->Next.get();
  auto drag = [&](TElement* sel, TElement* t) { Drag(deep, On(deep, sel), On(deep, t, false)); };
  const std::string before = Dump();
  drag(decision, named);
  EXPECT_EQ(Dump(), before);
  ASSERT_EQ(dialogs_.Fehler.size(), 1u);
  EXPECT_EQ(dialogs_.Fehler[0], MoveTooDeepText());
  EXPECT_EQ(doc_.UndoCount(), 0);
  EXPECT_FALSE(deep.Input().Dragging);
  // A statement fits.
  drag(statement, named);
  EXPECT_EQ(AsBlock(named)->First.get(), statement);
  EXPECT_EQ(dialogs_.Fehler.size(), 1u);
}

// ---- Scrolling while dragging ----

TEST(AutoScrollStep, GrowsWithTheDepthIntoAnEdgeZoneUpToItsMost) {
  const TRect window{0, 0, 400, 300};
  struct TCase {
    TPoint pointer;
    TPoint step;
  };
  const TCase cases[] = {
      {{200, 150}, {0, 0}},
      {{kAutoScrollZone, 150}, {0, 0}},
      {{kAutoScrollZone - 1, 150}, {-2, 0}},
      {{0, 150}, {-2 - kAutoScrollZone / 2, 0}},
      {{200, 300 - kAutoScrollZone - 1}, {0, 0}},
      {{200, 300 - kAutoScrollZone}, {0, 2}},
      {{200, 299}, {0, 2 + kAutoScrollZone / 2}},
      {{-1000, 5000}, {-kAutoScrollMaxStep, kAutoScrollMaxStep}},
      {{399, 0}, {2 + kAutoScrollZone / 2, -2 - kAutoScrollZone / 2}},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(AutoScrollStep(c.pointer, window), c.step) << c.pointer.X << "," << c.pointer.Y;
  }
  // Only the visible part counts: a window cut off at row 200 scrolls down near that row.
  EXPECT_EQ(AutoScrollStep({200, 199}, TRect{0, 0, 400, 200}),
            (TPoint{0, 2 + kAutoScrollZone / 2}));
  EXPECT_EQ(AutoScrollStep({200, 150}, TRect{0, 100, 400, 300}), (TPoint{0, 0}));
  // A window too small for two zones: each edge keeps its half; nothing scrolls in a window
  // of no size.
  EXPECT_EQ(AutoScrollStep({9, 9}, TRect{0, 0, 20, 20}), (TPoint{-2, -2}));
  EXPECT_EQ(AutoScrollStep({10, 10}, TRect{0, 0, 20, 20}), (TPoint{2, 2}));
  EXPECT_EQ(AutoScrollStep({0, 0}, TRect{}), (TPoint{0, 0}));
}

}  // namespace
}  // namespace velmora::testing
