// The mouse and the keys of a diagram window as Qt delivers them: events reach the window's
// handlers with their buttons, modifiers and key codes, the pop-up menu opens where it should,
// and keys the frame receives go to the active window. (What the handlers then do is
// diagram_input_test.cpp, without Qt.)
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTest>

#include "editor_fixture.h"

namespace velmora::testing {
namespace {

// Runs a test in both views.
class QtEvents : public TEditorTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    TEditorTest::SetUp();
    Action(GetParam() ? "Flussdiagramm1" : "Struktogramm1")->trigger();
    Load(kInputTree);
  }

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

INSTANTIATE_TEST_SUITE_P(BothViews, QtEvents, ::testing::Bool(), [](const auto& info) {
  return info.param ? "Flowchart" : "Struktogramm";
});

// ---- Mouse ----

// A press selects, a drag moves, and a double click as Qt delivers it (press, release, double
// click, release) edits once.
TEST_P(QtEvents, PressesDragsAndDoubleClicksReachTheHandlers) {
  QTest::mouseClick(View(), Qt::LeftButton, {}, On("/3/1"));
  EXPECT_EQ(Selection(), Path("/3/1"));
  Drag(On("/5"), On("/1"));
  EXPECT_EQ(Path("/2")->Text, "zwei");
  EXPECT_EQ(Doc().UndoCount(), 1);
  dialogs_.InputAnswers = {std::string("eins neu")};
  DoubleClick(Qt::LeftButton, On("/1"));
  EXPECT_EQ(Path("/1")->Text, "eins neu");
  EXPECT_EQ(dialogs_.Prompts.size(), 1u);
  EXPECT_FALSE(Whole().Dragging());
}

// The release of the middle button ends a drag of the left one; the window stops scrolling.
TEST_P(QtEvents, TheMiddleButtonsReleaseEndsADrag) {
  QTest::mousePress(View(), Qt::LeftButton, {}, On("/1"));
  QTest::mouseMove(View(), On("/5"));
  QTest::mouseClick(View(), Qt::MiddleButton, {}, On("/5"));
  EXPECT_FALSE(Whole().Dragging());
  EXPECT_FALSE(Whole().AutoScrolling());
  EXPECT_EQ(Path("/5")->Text, "eins");
  QTest::mouseRelease(View(), Qt::LeftButton, {}, On("/1"));
  EXPECT_EQ(Path("/5")->Text, "eins");
  EXPECT_EQ(Doc().UndoCount(), 1);
}

TEST_P(QtEvents, ARightClickSelectsThenThePopUpMenuActsOnThatElement) {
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

TEST_P(QtEvents, TheHandlersTakeWindowPointsAndKeysDirectly) {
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

TEST_P(QtEvents, EnterEditsInsertInsertsAStatementDeleteDeletesWhateverTheShiftState) {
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

TEST_P(QtEvents, ControlInsertPastesAndInsertsNothing) {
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

TEST_P(QtEvents, KeysTheFrameReceivesGoToTheActiveDiagramWindow) {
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
TEST_P(QtEvents, ArrowKeysMoveTheSelectionAndDoNotScroll) {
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

TEST_P(QtEvents, TheMenuKeyOpensThePopUpMenu) {
  QTest::mouseClick(View(), Qt::LeftButton, {}, On("/1"));
  QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(0, 0), Whole().mapToGlobal(QPoint()));
  QApplication::sendEvent(&Whole(), &event);
  EXPECT_TRUE(Whole().PopupMenu()->isVisible());
  Whole().PopupMenu()->hide();
}

}  // namespace
}  // namespace velmora::testing
