// The editor driven as a user drives it, offscreen: programs built with the keyboard alone and
// with the mouse alone, elements dragged around, the tree walked with the arrow keys, and the
// files it writes checked against velmora-cli.
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "cli/element_path.h"
#include "cli_runner.h"
#include "editor_fixture.h"
#include "model/structure_file.h"
#include "ui/menu_access_keys.h"

namespace velmora::testing {
namespace {

class EndToEnd : public TEditorTest {
 protected:
  void SetUp() override {
    TEditorTest::SetUp();
    // Keys reach the focused window of the active main window, and its shortcuts work.
    QApplication::setActiveWindow(&Editor());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Editor()));
    Whole().setFocus();
  }

  TElement* Selection() { return Whole().Options().CurrentSelection(); }

  // ---- The keyboard ----
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(&Whole(), key, modifiers);
  }
  // The menu key opens the pop-up menu; the platform turns it into a context-menu event.
  QMenu* MenuKey() {
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(), Whole().mapToGlobal(QPoint()));
    QApplication::sendEvent(&Whole(), &event);
    EXPECT_TRUE(Whole().PopupMenu()->isVisible());
    return Whole().PopupMenu();
  }
  // In the pop-up menu's submenu "Einfügen": the n-th item (from 1, separators skipped).
  void InsertFromPopUpByKeys(int item) {
    QMenu* popup = MenuKey();
    QTest::keyClick(popup, Qt::Key_Down);  // "Einfügen"
    QTest::keyClick(popup, Qt::Key_Right);
    QMenu* insert = popup->actions().front()->menu();
    ASSERT_TRUE(insert->isVisible());
    for (int i = 1; i < item; ++i) QTest::keyClick(insert, Qt::Key_Down);
    QTest::keyClick(insert, Qt::Key_Return);
    EXPECT_FALSE(popup->isVisible());
  }

  // ---- The mouse ----
  QPoint On(const TElement* e, std::optional<bool> inside = std::nullopt) {
    std::optional<QPoint> at = PointOn(Whole(), e, inside);
    EXPECT_TRUE(at) << PathOf(e);
    return at.value_or(QPoint());
  }
  void Click(const TElement* e) {
    QTest::mouseClick(Whole().viewport(), Qt::LeftButton, {}, On(e));
  }
  void DoubleClick(const TElement* e) {
    const QPoint at = On(e);
    QTest::mouseClick(Whole().viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(Whole().viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(Whole().viewport(), Qt::LeftButton, {}, at);
  }
  void Drag(const TElement* from, const TElement* to, std::optional<bool> inside = std::nullopt) {
    QWidget* view = Whole().viewport();
    const QPoint a = On(from);
    const QPoint b = On(to, inside);
    QTest::mousePress(view, Qt::LeftButton, {}, a);
    QTest::mouseMove(view, (a + b) / 2);
    QTest::mouseMove(view, b);
    QTest::mouseRelease(view, Qt::LeftButton, {}, b);
  }
  // A right click on the element, then a click on an item of the pop-up menu's "Einfügen".
  void InsertFromPopUpByMouse(const TElement* e, const char* item) {
    QTest::mouseClick(Whole().viewport(), Qt::RightButton, {}, On(e));
    QMenu* popup = Whole().PopupMenu();
    ASSERT_TRUE(popup->isVisible());
    QAction* insertItem = popup->actions().front();
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(insertItem).center());
    QMenu* insert = insertItem->menu();
    // A submenu may open a moment after the click.
    for (int waited = 0; !insert->isVisible() && waited < 2000; waited += 10) QTest::qWait(10);
    ASSERT_TRUE(insert->isVisible());
    QAction* a = insert->findChild<QAction*>(QString::fromLatin1(item));
    ASSERT_NE(a, nullptr) << item;
    QTest::mouseClick(insert, Qt::LeftButton, {}, insert->actionGeometry(a).center());
  }
  void ClickButton(const char* name) { QTest::mouseClick(Button(name), Qt::LeftButton); }
  // A click on a menu of the menu bar, then on one of its items.
  void ClickMenu(const char* menu, const char* item) {
    QMenuBar* bar = Editor().menuBar();
    QAction* title = nullptr;
    for (QAction* a : bar->actions()) {
      if (WithoutAccessKey(a->text()) == QString::fromUtf8(menu)) title = a;
    }
    ASSERT_NE(title, nullptr) << menu;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
    QMenu* opened = title->menu();
    ASSERT_TRUE(opened->isVisible()) << menu;
    QTest::mouseClick(opened, Qt::LeftButton, {}, opened->actionGeometry(Action(item)).center());
  }

  // ---- Files ----
  // The structure file saved, its dump and its export checked against velmora-cli; then loaded
  // into a fresh editor, it gives the same document.
  void ExpectFilesAgreeWithTheCommandLine(const std::string& savedPath) {
    const TCliRun dump = RunCli({"dump", savedPath});
    ASSERT_EQ(dump.ExitCode, 0) << dump.Err;
    EXPECT_EQ(dump.Out, Dump());
    const std::string exported = dir_.Path("editor.pas");
    dialogs_.SaveAnswers = {IUserDialogs::TSaveAnswer{exported, 0}};
    ClickMenu("Datei", "Exportieren1");
    const TCliRun cliExport = RunCli({"export", savedPath});
    ASSERT_EQ(cliExport.ExitCode, 0) << cliExport.Err;
    EXPECT_EQ(ReadFileBytes(exported), cliExport.Out);
    EXPECT_FALSE(cliExport.Out.empty());
    const std::string before = Dump();
    Start({savedPath});
    EXPECT_EQ(Dump(), before);
    EXPECT_TRUE(dialogs_.Errors.empty());
  }

  TTempDir dir_;
};

TEST_F(EndToEnd, BuildsAProgramWithTheKeyboardAlone) {
  Key(Qt::Key_Down);  // nothing selected: the whole program
  EXPECT_EQ(Selection(), &Root());
  dialogs_.InputAnswers = {std::string("x := 1")};
  Key(Qt::Key_Insert);
  dialogs_.InputAnswers = {std::string("x > 0")};
  InsertFromPopUpByKeys(2);  // "Entscheidung"
  Key(Qt::Key_Left);
  dialogs_.InputAnswers = {std::string("y := 2")};
  Key(Qt::Key_Insert);
  Key(Qt::Key_Up);
  Key(Qt::Key_Up);
  EXPECT_EQ(Selection(), Path("/2"));
  dialogs_.InputAnswers = {std::string("i < 10")};
  InsertFromPopUpByKeys(3);  // "Schleife (Test vorher)"
  Key(Qt::Key_Right);        // into the body
  dialogs_.InputAnswers = {std::string("i := i + 1")};
  Key(Qt::Key_Insert);
  dialogs_.InputAnswers = {std::string("wird gel\xF6scht")};
  Key(Qt::Key_Insert);
  // Down from the end of the loop's body climbs to the whole program, then starts again; it
  // goes past the decision without entering it.
  Key(Qt::Key_Down);
  EXPECT_EQ(Selection(), &Root());
  for (int i = 0; i < 6; ++i) Key(Qt::Key_Down);
  EXPECT_EQ(Selection(), Path("/3/b1/2"));
  Key(Qt::Key_Delete);
  // With nothing selected, Down starts at the first element.
  Key(Qt::Key_Down);
  EXPECT_EQ(Selection(), Path("/1"));
  dialogs_.InputAnswers = {std::string("x := 0")};
  Key(Qt::Key_Return);
  const char* built =
      "B gesamtes Programm\n"
      "  A x := 0\n"
      "  I x > 0\n"
      "    B Ja-Block\n"
      "      A y := 2\n"
      "    B Nein-Block\n"
      "  W i < 10\n"
      "    B While-Block\n"
      "      A i := i + 1\n";
  EXPECT_EQ(Dump(), built);
  // Ctrl+S saves; the history undoes the last edit with Ctrl+Z.
  const std::string saved = dir_.Path("tastatur.str");
  dialogs_.FileAnswers = {saved};
  Key(Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(ReadFileBytes(saved), WriteStructure(Root()));
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Path("/1")->Text, "x := 1");
  Key(Qt::Key_Z, Qt::ControlModifier);
  ASSERT_NE(Path("/3/b1/2"), nullptr);
  EXPECT_EQ(Path("/3/b1/2")->Text, "wird gel\xF6scht");
  dialogs_.FileAnswers = {saved};
  Key(Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(Dump(), built);
  ExpectFilesAgreeWithTheCommandLine(saved);
}

TEST_F(EndToEnd, BuildsAProgramWithTheMouseAlone) {
  Click(&Root());
  dialogs_.InputAnswers = {std::string("a := 1")};
  ClickButton("BAnweisung");
  dialogs_.InputAnswers = {std::string("a > 0")};
  ClickButton("BIfAnweisung");
  Click(AsBedingung(Path("/2"))->Branch(1));
  dialogs_.LoopAnswers = {{kLoopDialogOk, "i von 1 bis 3"}};
  ClickButton("BForSchleife");
  // The rest in the Struktogramm view, with its own buttons.
  ClickMenu("Ansicht", "Struktogramm1");
  EXPECT_FALSE(Doc().Flowchart());
  dialogs_.InputAnswers = {std::string("s := s + i")};
  InsertFromPopUpByMouse(Path("/2/b1/1/b1"), "Anweisung");
  dialogs_.InputAnswers = {std::string("a > 9")};
  Click(Path("/2"));
  ClickButton("BRepeatUntilSchleife2");
  dialogs_.InputAnswers = {std::string("a := 2")};
  DoubleClick(Path("/1"));
  dialogs_.InputAnswers = {std::string("a := a + 1")};
  InsertFromPopUpByMouse(Path("/3/b1"), "Anweisung");
  const char* built =
      "B gesamtes Programm\n"
      "  A a := 2\n"
      "  I a > 0\n"
      "    B Ja-Block\n"
      "      F i von 1 bis 3\n"
      "        B For-Block\n"
      "          A s := s + i\n"
      "    B Nein-Block\n"
      "  R a > 9\n"
      "    B RepeatUntil-Block\n"
      "      A a := a + 1\n";
  EXPECT_EQ(Dump(), built);
  const std::string saved = dir_.Path("maus.str");
  dialogs_.FileAnswers = {saved};
  ClickMenu("Datei", "Struktogrammspeichern1");
  ExpectFilesAgreeWithTheCommandLine(saved);
}

// Drags in both views, each one undo step.
class EndToEndDrags : public EndToEnd, public ::testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(BothViews, EndToEndDrags, ::testing::Bool(), [](const auto& info) {
  return info.param ? "Flowchart" : "Struktogramm";
});

TEST_P(EndToEndDrags, ElementsGoIntoAndOutOfBlocksButNeverIntoThemselves) {
  ClickMenu("Ansicht", GetParam() ? "Flussdiagramm1" : "Struktogramm1");
  Load(
      "B gesamtes Programm\n"
      "  A eins\n"
      "  B Teil\n"
      "    A innen\n"
      "    A noch eine l\xE4ngere Zeile\n"
      "  I bedingung\n"
      "    B Ja-Block\n"
      "      A ja\n"
      "    B Nein-Block\n"
      "      W solange\n"
      "        B While-Block\n"
      "          A tief\n"
      "  A zwei\n");
  std::vector<std::string> history{Dump()};
  auto moved = [&](const char* step) {
    EXPECT_NE(Dump(), history.back()) << step;
    history.push_back(Dump());
    EXPECT_EQ(Doc().UndoCount(), static_cast<int>(history.size()) - 1) << step;
  };
  auto refused = [&](const char* step) {
    EXPECT_EQ(Dump(), history.back()) << step;
    EXPECT_EQ(Doc().UndoCount(), static_cast<int>(history.size()) - 1) << step;
  };
  TElement* eins = Path("/1");
  TElement* teil = Path("/2");
  TElement* bedingung = Path("/3");
  TElement* solange = Path("/3/b2/1");
  TElement* tief = Path("/3/b2/1/b1/1");
  TElement* zwei = Path("/4");

  Drag(eins, teil, false);  // into the named block, as its first element
  EXPECT_EQ(Path("/1/1"), eins);
  moved("into the block");
  Drag(eins, zwei);  // out again, to the end
  EXPECT_EQ(Path("/4"), eins);
  moved("out of the block");
  Drag(tief, teil, true);  // out of the loop in the no branch, after the named block
  EXPECT_EQ(Path("/2"), tief);
  moved("out of the loop");
  Drag(zwei, AsBedingung(solange)->Branch(1));  // into the emptied loop body
  EXPECT_EQ(Path("/3/b2/1/b1/1"), zwei);
  moved("into the loop");

  Drag(bedingung, bedingung);
  refused("onto itself");
  Drag(bedingung, zwei);
  refused("into its own no branch");
  Drag(bedingung, Path("/3/b1/1"));
  refused("into its own yes branch");
  Drag(teil, Path("/1/2"));
  refused("into its own body");
  Drag(bedingung, tief);
  refused("onto the element just before it");
  Drag(bedingung, &Root());
  EXPECT_EQ(Path("/1"), bedingung);
  moved("to the top of the whole program");

  // One undo step per move, back to the start.
  for (size_t i = history.size() - 1; i > 0; --i) {
    ClickMenu("Bearbeiten", "Rckgngig1");
    EXPECT_EQ(Dump(), history[i - 1]);
  }
}

// The elements from e on in the order of the Down key, from the tree alone: each element, then a
// block's body or a loop's body block, then the rest of the sequence; never into a decision or a
// multiple selection.
void DownOrder(TElement* e, std::vector<TElement*>& order) {
  for (; e; e = e->Next.get()) {
    order.push_back(e);
    const bool choice = e->Kind() == TElementKind::If || e->Kind() == TElementKind::Case;
    if (TBlock* b = AsBlock(e)) {
      DownOrder(b->First.get(), order);
    } else if (TBedingung* loop = AsBedingung(e); loop && !choice) {
      DownOrder(loop->Branch(1), order);
    }
  }
}

TEST_F(EndToEnd, DownWalksTheWholeTreeAndUpWalksBackToTheRoot) {
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    Doc().ReplaceDocument(RandomTree(seed, 40, 5));
    Whole().setFocus();
    std::vector<TElement*> expected;
    DownOrder(Root().First.get(), expected);
    expected.push_back(&Root());
    std::vector<TElement*> walked;
    for (size_t i = 0; i < expected.size(); ++i) {
      Key(Qt::Key_Down);
      walked.push_back(Selection());
    }
    ASSERT_EQ(walked, expected) << "seed " << seed;
    Key(Qt::Key_Down);
    EXPECT_EQ(Selection(), Root().First ? Root().First.get() : &Root());
    // From the last element before the root, Up climbs owner by owner to the root.
    if (expected.size() < 2) continue;
    TElement* e = expected[expected.size() - 2];
    Select(Whole(), e);
    int steps = 0;
    while (e != &Root()) {
      TElement* owner = Root().FindOwner(e);
      Key(Qt::Key_Up);
      ASSERT_EQ(Selection(), owner) << "seed " << seed << " from " << PathOf(e);
      e = owner;
      ++steps;
    }
    Key(Qt::Key_Up);
    EXPECT_EQ(Selection(), &Root());
    EXPECT_GT(steps, 0);
  }
}

}  // namespace
}  // namespace velmora::testing
