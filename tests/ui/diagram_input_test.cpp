// The mouse and the keys of a diagram window, driven by points computed from the window's own
// geometry, directly and through real Qt events.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTest>

#include "cli/element_path.h"
#include "editor_fixture.h"
#include "model/limits.h"
#include "pointer_helpers.h"
#include "ui/element_move.h"

namespace velmora::testing {
namespace {

constexpr const char* kTree =
    "B gesamtes Programm\n"
    "  A eins\n"
    "  I bedingung\n"
    "    B Ja-Block\n"
    "      A ja1\n"
    "    B Nein-Block\n"
    "      A nein1\n"
    "  B Teil\n"
    "    A innen\n"
    "    A eine l\xE4ngere Anweisung darunter\n"
    "  F i von 1 bis 3\n"
    "    B For-Block\n"
    "  A zwei\n";

// Runs a test in both views.
class Input : public TEditorTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    TEditorTest::SetUp();
    Action(GetParam() ? "Flussdiagramm1" : "Struktogramm1")->trigger();
    Load(kTree);
  }

  TElement* Path(const char* path) { return cli::ResolveElementPath(Root(), path); }
  QWidget* View() { return Whole().viewport(); }

  QPoint On(const char* path, std::optional<bool> inside = std::nullopt) {
    std::optional<QPoint> at = PointOn(Whole(), Path(path), inside);
    EXPECT_TRUE(at) << path << (inside ? (*inside ? " inside" : " not inside") : "");
    return at.value_or(QPoint());
  }

  // A drag with the left button from one element to a point, through Qt events.
  void Drag(QPoint from, QPoint to) {
    QTest::mousePress(View(), Qt::LeftButton, {}, from);
    QTest::mouseMove(View(), (from + to) / 2);
    QTest::mouseMove(View(), to);
    QTest::mouseRelease(View(), Qt::LeftButton, {}, to);
  }

  // A double click as Qt delivers it: press, release, double click, release.
  void DoubleClick(Qt::MouseButton button, QPoint at) {
    QTest::mouseClick(View(), button, {}, at);
    QTest::mouseDClick(View(), button, {}, at);
    QTest::mouseRelease(View(), button, {}, at);
  }

  TElement* Selection() { return Whole().Options().CurrentSelection(); }
};

INSTANTIATE_TEST_SUITE_P(BothViews, Input, ::testing::Bool(), [](const auto& info) {
  return info.param ? "Flowchart" : "Struktogramm";
});

// ---- Selecting ----

TEST_P(Input, APressSelectsTheElementUnderThePointerAndEmptySpaceNothing) {
  for (const char* path : {"/1", "/2", "/2/b1/1", "/2/b2/1", "/3", "/3/1", "/4", "/5"}) {
    QTest::mouseClick(View(), Qt::LeftButton, {}, On(path));
    EXPECT_EQ(Selection(), Path(path)) << path;
  }
  const std::optional<QPoint> empty = EmptyPoint(Whole());
  ASSERT_TRUE(empty);
  QTest::mouseClick(View(), Qt::LeftButton, {}, *empty);
  EXPECT_EQ(Selection(), nullptr);
  EXPECT_EQ(Whole().Options().SelectionCount(), 1);
  // With nothing selected, the keys that edit do nothing.
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Delete, Qt::Key_Insert}) {
    QTest::keyClick(&Whole(), key);
  }
  EXPECT_EQ(Dump(), DumpOf(*TreeFromDump(kTree)));
  EXPECT_EQ(Doc().UndoCount(), 0);
  EXPECT_TRUE(dialogs_.Prompts.empty());
}

TEST_P(Input, OnlyAPressOnATitledElementStartsADrag) {
  struct TCase {
    const char* path;
    bool drags;
  };
  for (TCase c : {TCase{"/1", true}, TCase{"/3", true}, TCase{"/4", true}, TCase{"/2/b1/1", true},
                  TCase{"/4/b1", false}, TCase{"/", false}}) {
    QTest::mousePress(View(), Qt::LeftButton, {}, On(c.path));
    EXPECT_EQ(Whole().Dragging(), c.drags) << c.path;
    QTest::mouseRelease(View(), Qt::LeftButton, {}, On(c.path));
    EXPECT_FALSE(Whole().Dragging());
  }
  EXPECT_EQ(Doc().UndoCount(), 0);
}

TEST_P(Input, ARightClickSelectsThenThePopUpMenuActsOnThatElement) {
  QTest::mouseClick(View(), Qt::LeftButton, {}, On("/1"));
  QTest::mouseClick(View(), Qt::RightButton, {}, On("/5"));
  EXPECT_EQ(Selection(), Path("/5"));
  QMenu* popup = Whole().PopupMenu();
  ASSERT_TRUE(popup->isVisible());
  QAction* loeschen = popup->findChild<QAction*>(QStringLiteral("Loeschen1"));
  ASSERT_NE(loeschen, nullptr);
  QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(loeschen).center());
  EXPECT_FALSE(popup->isVisible());
  EXPECT_EQ(Path("/5"), nullptr);
  EXPECT_EQ(Path("/1")->Text, "eins");
  EXPECT_EQ(Doc().UndoCount(), 1);
}

TEST_P(Input, TheMiddleButtonDoesNothing) {
  QTest::mouseClick(View(), Qt::LeftButton, {}, On("/1"));
  QTest::mouseClick(View(), Qt::MiddleButton, {}, On("/5"));
  EXPECT_EQ(Selection(), Path("/1"));
  EXPECT_FALSE(Whole().Dragging());
  // Nor does it end a drag of the left button.
  QTest::mousePress(View(), Qt::LeftButton, {}, On("/1"));
  QTest::mouseMove(View(), On("/5"));
  QTest::mouseClick(View(), Qt::MiddleButton, {}, On("/5"));
  EXPECT_TRUE(Whole().Dragging());
  EXPECT_EQ(Whole().Options().DropTarget, Path("/5"));
  QTest::mouseRelease(View(), Qt::LeftButton, {}, On("/5"));
  EXPECT_EQ(Path("/5")->Text, "eins");
}

TEST_P(Input, ADoubleClickEditsTheElementUnderThePointer) {
  dialogs_.InputAnswers = {std::string("eins neu")};
  DoubleClick(Qt::LeftButton, On("/1"));
  EXPECT_EQ(Path("/1")->Text, "eins neu");
  ASSERT_EQ(dialogs_.Prompts.size(), 1u);
  EXPECT_EQ(dialogs_.Prompts[0].Caption, "Anweisung");
  EXPECT_FALSE(Whole().Dragging());
  // A counting loop opens its own dialog.
  dialogs_.LoopAnswers = {{kLoopDialogOk, "k von 0 bis 9"}};
  DoubleClick(Qt::LeftButton, On("/4"));
  EXPECT_EQ(Path("/4")->Text, "k von 0 bis 9");
  ASSERT_EQ(dialogs_.LoopTexts.size(), 1u);
  EXPECT_EQ(dialogs_.LoopTexts[0], "i von 1 bis 3");
  // A right double click only selects.
  DoubleClick(Qt::RightButton, On("/5"));
  EXPECT_EQ(dialogs_.Prompts.size(), 1u);
  Whole().PopupMenu()->hide();
}

TEST_P(Input, TheHandlersTakeWindowPointsAndKeysDirectly) {
  // The same handlers the Qt events reach, called with points and key codes.
  const QPoint from = On("/5");
  const QPoint to = On("/1");
  Whole().FormMouseDown(Qt::LeftButton, Qt::ShiftModifier, from.x(), from.y(), false);
  EXPECT_TRUE(Whole().Dragging());
  Whole().FormMouseMove(Qt::NoModifier, to.x(), to.y());
  EXPECT_EQ(Whole().Options().DropTarget, Path("/1"));
  Whole().FormMouseUp(Qt::LeftButton, Qt::NoModifier, to.x(), to.y());
  EXPECT_EQ(Path("/2")->Text, "zwei");
  EXPECT_EQ(Selection(), Path("/2"));
  EXPECT_TRUE(Whole().FormKeyDown(Qt::Key_Up, Qt::ControlModifier));
  EXPECT_EQ(Selection(), Path("/1"));
  EXPECT_FALSE(Whole().FormKeyDown(Qt::Key_F2, Qt::NoModifier));
  EXPECT_FALSE(Whole().FormKeyDown(Qt::Key_Backspace, Qt::NoModifier));
  EXPECT_EQ(Doc().UndoCount(), 1);
}

// ---- Keys ----

TEST_P(Input, EnterEditsInsertInsertsAStatementDeleteDeletesWhateverTheShiftState) {
  QTest::mouseClick(View(), Qt::LeftButton, {}, On("/1"));
  dialogs_.InputAnswers = {std::string("eins neu")};
  QTest::keyClick(&Whole(), Qt::Key_Return);
  EXPECT_EQ(Path("/1")->Text, "eins neu");
  dialogs_.InputAnswers = {std::string("dazu")};
  QTest::keyClick(&Whole(), Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(Path("/2")->Text, "dazu");
  EXPECT_EQ(Selection(), Path("/2"));
  EXPECT_EQ(dialogs_.Prompts.back().Text, "Anweisung");
  QTest::keyClick(&Whole(), Qt::Key_Delete, Qt::AltModifier);
  EXPECT_EQ(Path("/2")->Kind(), TElementKind::If);
  EXPECT_EQ(Doc().UndoCount(), 3);
}

TEST_P(Input, ControlInsertPastesAndInsertsNothing) {
  QApplication::setActiveWindow(&Editor());
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Editor()));
  Whole().setFocus();
  QTest::mouseClick(View(), Qt::LeftButton, {}, On("/1"));
  QGuiApplication::clipboard()->setText(QStringLiteral("x := 1; y := 2"));
  QTest::keyClick(&Whole(), Qt::Key_Insert, Qt::ControlModifier);
  EXPECT_TRUE(dialogs_.Prompts.empty());
  EXPECT_EQ(Doc().UndoCount(), 0);
  EXPECT_EQ(Path("/1")->Text, "x := 1");
  EXPECT_EQ(Path("/2")->Text, "y := 2");
  EXPECT_EQ(Path("/3"), nullptr);
}

TEST_P(Input, KeysTheFrameReceivesGoToTheActiveDiagramWindow) {
  Select(Whole(), Path("/3"));
  Whole().Commands().InneuemFensteranzeigen();
  TForm1* part = Editor().DiagramWindows()[1];
  Select(*part, Path("/3/1"));
  Select(Whole(), Path("/1"));
  dialogs_.InputAnswers = {std::string("neu")};
  QWidget* frame = Editor().centralWidget();
  QTest::keyClick(frame, Qt::Key_Insert);
  EXPECT_EQ(Path("/3/2")->Text, "neu");
  EXPECT_EQ(Path("/2")->Kind(), TElementKind::If);
  // A key no window uses changes nothing.
  QTest::keyClick(frame, Qt::Key_F5);
  EXPECT_EQ(Doc().UndoCount(), 1);
}

// With the whole diagram in sight, the arrows only move the selection: the window does not scroll
// the way a scroll area would on arrow keys.
TEST_P(Input, ArrowKeysMoveTheSelectionAndDoNotScroll) {
  Editor().resize(1200, 1000);
  Whole().parentWidget()->resize(1100, 900);
  QApplication::processEvents();
  Whole().SetScrollPosition({0, 0});
  QTest::mouseClick(View(), Qt::LeftButton, {}, On("/2"));
  struct TStep {
    Qt::Key key;
    const char* to;
  };
  const TStep steps[] = {
      {Qt::Key_Left, "/2/b1"}, {Qt::Key_Down, "/2/b1/1"}, {Qt::Key_Up, "/2/b1"},
      {Qt::Key_Up, "/2"},      {Qt::Key_Right, "/2/b2"},  {Qt::Key_Up, "/2"},
      {Qt::Key_Down, "/3"},    {Qt::Key_Right, "/3"},     {Qt::Key_Down, "/3/1"},
      {Qt::Key_Down, "/3/2"},  {Qt::Key_Down, "/4"},      {Qt::Key_Left, "/4/b1"},
      {Qt::Key_Down, "/5"},    {Qt::Key_Down, "/"},       {Qt::Key_Down, "/1"},
      {Qt::Key_Up, "/"},
  };
  for (const TStep& s : steps) {
    QTest::keyClick(&Whole(), s.key);
    EXPECT_EQ(cli::PathOfElement(Root(), Selection()), s.to);
  }
  EXPECT_EQ(Whole().ScrollPosition(), (TPoint{0, 0}));
  EXPECT_EQ(Whole().Options().SelectionCount(), 1);
}

TEST_P(Input, ArrowKeysBringASelectionOutOfSightIntoView) {
  std::string tree = "B gesamtes Programm\n";
  for (int i = 1; i <= 80; ++i) tree += "  A zeile " + std::to_string(i) + "\n";
  Load(tree.c_str());
  Whole().SetScrollPosition({0, 0});
  QTest::mouseClick(View(), Qt::LeftButton, {}, On("/1"));
  const TRect seen = Whole().VisiblePart();
  for (int i = 2; i <= 80; ++i) {
    QTest::keyClick(&Whole(), Qt::Key_Down);
    ASSERT_EQ(Selection(), Path(("/" + std::to_string(i)).c_str()));
  }
  EXPECT_GT(Whole().ScrollPosition().Y, 0);
  // Painted again where the window now stands, the last line lies wholly in sight.
  Whole().repaint();
  TRect r = Whole().Options().SelectionRect;
  EXPECT_GE(r.Top, seen.Top);
  EXPECT_LE(r.Bottom, seen.Bottom);
  // Back to the top: Up from the first line selects the whole program, whose top comes in sight.
  for (int i = 80; i >= 1; --i) QTest::keyClick(&Whole(), Qt::Key_Up);
  EXPECT_EQ(Selection(), &Root());
  Whole().repaint();
  r = Whole().Options().SelectionRect;
  EXPECT_EQ(r.Top, seen.Top);
}

TEST_P(Input, TheMenuKeyOpensThePopUpMenu) {
  QTest::mouseClick(View(), Qt::LeftButton, {}, On("/1"));
  QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(0, 0), Whole().mapToGlobal(QPoint()));
  QApplication::sendEvent(&Whole(), &event);
  EXPECT_TRUE(Whole().PopupMenu()->isVisible());
  Whole().PopupMenu()->hide();
}

// ---- Dragging ----

TEST_P(Input, TheDropMarkFollowsThePointer) {
  QTest::mousePress(View(), Qt::LeftButton, {}, On("/5"));
  struct TOver {
    QPoint at;
    TElement* mark;
  };
  const TOver path[] = {
      {On("/1"), Path("/1")},
      {On("/2/b1/1"), Path("/2/b1/1")},
      {On("/4"), nullptr},  // the element just before it
      {On("/5"), nullptr},  // itself
      {On("/3", true), Path("/3")},
      {On("/3/1"), Path("/3/1")},
      {*EmptyPoint(Whole()), nullptr},
  };
  for (const TOver& o : path) {
    QTest::mouseMove(View(), o.at);
    EXPECT_EQ(Whole().Options().DropTarget, o.mark);
  }
  QTest::mouseRelease(View(), Qt::LeftButton, {}, *EmptyPoint(Whole()));
  EXPECT_EQ(Whole().Options().DropTarget, nullptr);
  EXPECT_EQ(Dump(), DumpOf(*TreeFromDump(kTree)));
  EXPECT_EQ(Doc().UndoCount(), 0);
}

TEST_P(Input, WithoutADragTheMouseLeavesNoMark) {
  QTest::mousePress(View(), Qt::LeftButton, {}, On("/4/b1"));
  QTest::mouseMove(View(), On("/1"));
  EXPECT_EQ(Whole().Options().DropTarget, nullptr);
  QTest::mouseRelease(View(), Qt::LeftButton, {}, On("/1"));
  EXPECT_EQ(Doc().UndoCount(), 0);
}

TEST_P(Input, AMoveIsOneUndoStepAndRepaintsEveryWindow) {
  Select(Whole(), Path("/3"));
  Whole().Commands().InneuemFensteranzeigen();
  TForm1* part = Editor().DiagramWindows()[1];
  ASSERT_EQ(part->ShownBlock(), Path("/3"));
  // The statement goes into the block, whose window shows it at once.
  Drag(On("/1"), On("/3/1"));
  EXPECT_EQ(Dump(),
            "B gesamtes Programm\n  I bedingung\n    B Ja-Block\n      A ja1\n    B Nein-Block\n"
            "      A nein1\n  B Teil\n    A innen\n    A eins\n"
            "    A eine l\xC3\xA4ngere Anweisung darunter\n  F i von 1 bis 3\n    B For-Block\n"
            "  A zwei\n");
  EXPECT_EQ(Doc().UndoCount(), 1);
  EXPECT_TRUE(part->ElementRect(*Path("/2/2")));
  EXPECT_EQ(Whole().Options().DropTarget, nullptr);
  Action("Rckgngig1")->trigger();
  EXPECT_EQ(Dump(), DumpOf(*TreeFromDump(kTree)));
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
  Action("Rckgngig1")->trigger();
  EXPECT_EQ(Dump(), DumpOf(*TreeFromDump(tree)));
  Drag(On("/1"), On("/3", false));
  EXPECT_EQ(Path("/2/1")->Text, "eins");
  EXPECT_EQ(Path("/2/2")->Text, "innen");
  EXPECT_EQ(Doc().UndoCount(), 1);
}

TEST_P(Input, ADropOnAnUntitledBlockMakesTheElementItsFirst) {
  // The body of the counting loop is empty: it is hit as a whole.
  Drag(On("/1"), On("/4/b1"));
  EXPECT_EQ(Path("/3/b1/1")->Text, "eins");
  // The yes block, hit beside or above its element.
  Drag(On("/4"), On("/1/b1"));
  EXPECT_EQ(Path("/1/b1/1")->Text, "zwei");
  EXPECT_EQ(Path("/1/b1/2")->Text, "ja1");
  // The root, hit beside its elements.
  Drag(On("/2"), On("/"));
  EXPECT_EQ(Path("/1")->Text, "Teil");
  EXPECT_EQ(Doc().UndoCount(), 3);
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
  };
  for (const TCase& c : cases) {
    Drag(On(c.sel), On(c.t, c.inside));
    EXPECT_EQ(Dump(), before) << c.sel << " onto " << c.t;
  }
  EXPECT_EQ(Doc().UndoCount(), 0);
  EXPECT_FALSE(Whole().Dragging());
  EXPECT_EQ(Whole().Options().DropTarget, nullptr);
}

TEST_P(Input, KeysAndCommandsDuringADragLeaveTheTreeWhole) {
  // The dragged element deleted while the button is held: nothing is dragged any more.
  QTest::mousePress(View(), Qt::LeftButton, {}, On("/1"));
  QTest::keyClick(&Whole(), Qt::Key_Delete);
  QTest::mouseMove(View(), On("/3"));
  EXPECT_EQ(Whole().Options().DropTarget, nullptr);
  QTest::mouseRelease(View(), Qt::LeftButton, {}, On("/3"));
  EXPECT_EQ(Doc().UndoCount(), 1);
  // Undone while dragging: the document is replaced and the drag ends.
  QTest::mousePress(View(), Qt::LeftButton, {}, On("/4"));
  Action("Rckgngig1")->trigger();
  EXPECT_FALSE(Whole().Dragging());
  QTest::mouseMove(View(), On("/1"));
  EXPECT_EQ(Whole().Options().DropTarget, nullptr);
  QTest::mouseRelease(View(), Qt::LeftButton, {}, On("/1"));
  const std::string whole = DumpOf(*TreeFromDump(kTree));
  EXPECT_EQ(Dump(), whole);
  // Left selects a branch block during the drag: a branch block stays with its decision.
  QTest::mousePress(View(), Qt::LeftButton, {}, On("/2"));
  QTest::keyClick(&Whole(), Qt::Key_Left);
  ASSERT_EQ(Selection(), Path("/2/b1"));
  QTest::mouseMove(View(), On("/5"));
  QTest::mouseRelease(View(), Qt::LeftButton, {}, On("/5"));
  EXPECT_EQ(Dump(), whole);
}

TEST_P(Input, ABlockWindowsOwnBlockTakesADropIntoItsBody) {
  Select(Whole(), Path("/3"));
  Whole().Commands().InneuemFensteranzeigen();
  TForm1& part = *Editor().DiagramWindows()[1];
  // Below the body of the titled block the window shows: with DropInside the element would
  // leave the window, after its block.
  const std::optional<QPoint> below = PointOn(part, Path("/3"), true);
  const QPoint from = *PointOn(part, Path("/3/2"));
  QTest::mousePress(part.viewport(), Qt::LeftButton, {}, from);
  const QPoint to = below.value_or(*PointOn(part, Path("/3")));
  QTest::mouseMove(part.viewport(), to);
  EXPECT_EQ(part.Options().DropTarget, Path("/3"));
  EXPECT_FALSE(part.Options().DropInside);
  QTest::mouseRelease(part.viewport(), Qt::LeftButton, {}, to);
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
  Doc().ReplaceDocument(std::move(root));
  Select(Whole(), innermost);
  Whole().Commands().InneuemFensteranzeigen();
  TForm1& deep = *Editor().DiagramWindows()[1];
  TElement* decision = innermost->First.get();
  TElement* named = decision->Next.get();
  TElement* statement = named->Next.get();
  auto drag = [&](TElement* sel, TElement* t) {
    const QPoint from = *PointOn(deep, sel);
    const QPoint to = *PointOn(deep, t, false);
    QTest::mousePress(deep.viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(deep.viewport(), to);
    QTest::mouseRelease(deep.viewport(), Qt::LeftButton, {}, to);
  };
  const std::string before = Dump();
  drag(decision, named);
  EXPECT_EQ(Dump(), before);
  ASSERT_EQ(dialogs_.Fehler.size(), 1u);
  EXPECT_EQ(dialogs_.Fehler[0], MoveTooDeepText());
  EXPECT_EQ(Doc().UndoCount(), 0);
  EXPECT_FALSE(deep.Dragging());
  // A statement fits.
  drag(statement, named);
  EXPECT_EQ(AsBlock(named)->First.get(), statement);
  EXPECT_EQ(dialogs_.Fehler.size(), 1u);
}

}  // namespace
}  // namespace velmora::testing
