// Windows as on a desktop: the menu "Fenster" (arranging, the next window, closing a block
// window, the list of windows), where a block window opens, the whole-program window without a
// close button, the view and the maximized window remembered, and the page keys.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>
#include <QSettings>
#include <QTest>

#include "editor_fixture.h"
#include "ui/window_arrangement.h"

namespace velmora::testing {
namespace {

class WindowsMenu : public TEditorTest {
 protected:
  QMdiSubWindow* FrameOf(TForm1& window) {
    return qobject_cast<QMdiSubWindow*>(window.parentWidget());
  }
  QMdiArea* Area() { return Editor().findChild<QMdiArea*>(); }
  TForm1& OpenBlockWindow(const char* path) {
    Select(Whole(), Path(path));
    Whole().Commands().InneuemFensteranzeigen();
    QApplication::processEvents();
    return *Editor().DiagramWindows().back();
  }
  QMenu* Menu() { return Editor().findChild<QMenu*>(QStringLiteral("Fenster")); }
};

constexpr const char* kParts =
    "B r\n  A eins\n  B Teil\n    A a\n    A b\n  B Lang\n"
    "    A eine recht lange Anweisung, die ihre Spalte breit macht, damit das Fenster breit wird\n";

TEST(WindowArrangement, SharesTheRoomAndPlacesNewWindowsWhole) {
  EXPECT_EQ(ShareRoom(QSize(900, 600), 3, true),
            (std::vector<QRect>{QRect(0, 0, 300, 600), QRect(300, 0, 300, 600),
                                QRect(600, 0, 300, 600)}));
  EXPECT_EQ(ShareRoom(QSize(900, 601), 2, false),
            (std::vector<QRect>{QRect(0, 0, 900, 300), QRect(0, 300, 900, 301)}));
  EXPECT_TRUE(ShareRoom(QSize(900, 600), 0, true).empty());
  const QSize room(800, 500);
  const struct {
    QSize wanted;
    QRect after, place;
  } cases[] = {
      {{300, 200}, QRect(), QRect(0, 0, 300, 200)},
      {{300, 200}, QRect(10, 20, 400, 300), QRect(38, 48, 300, 200)},
      {{300, 200}, QRect(700, 400, 100, 100), QRect(500, 300, 300, 200)},  // kept inside
      {{2000, 1000}, QRect(50, 50, 10, 10), QRect(0, 0, 800, 500)},        // as large as the room
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NewWindowPlace(room, c.wanted, c.after), c.place);
  }
}

TEST_F(WindowsMenu, HoldsTheArrangementsTheNextWindowClosingAndTheListOfWindows) {
  Load(kParts);
  TForm1& teil = OpenBlockWindow("/2");
  ASSERT_NE(Menu(), nullptr);
  EXPECT_EQ(Action("NaechstesFenster1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F6));
  EXPECT_TRUE(Action("NaechstesFenster1")->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Tab)));
  EXPECT_EQ(Action("Fensterschliessen1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F4));
  Menu()->popup(QPoint(0, 0));
  QAction* first = Action("FensterListe1");
  QAction* second = Action("FensterListe2");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->text(), QStringLiteral("&1 r"));
  EXPECT_EQ(second->text(), QStringLiteral("&2 Teil"));
  EXPECT_TRUE(second->isChecked());
  EXPECT_FALSE(first->isChecked());
  EXPECT_TRUE(Action("Fensterschliessen1")->isEnabled());
  first->trigger();
  Menu()->hide();
  EXPECT_EQ(Editor().ActiveDiagramWindow(), &Whole());
  Menu()->popup(QPoint(0, 0));
  EXPECT_FALSE(Action("Fensterschliessen1")->isEnabled()) << "the whole-program window stays";
  Menu()->hide();
  // Strg+F6 goes to the next window, Strg+F4 closes a block window and nothing else.
  Editor().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Editor()));
  Whole().setFocus();
  QTest::keyClick(&Whole(), Qt::Key_F6, Qt::ControlModifier);
  EXPECT_EQ(Editor().ActiveDiagramWindow(), &teil);
  QTest::keyClick(&teil, Qt::Key_F4, Qt::ControlModifier);
  EXPECT_EQ(Editor().DiagramWindows().size(), 1u);
  QTest::keyClick(&Whole(), Qt::Key_F4, Qt::ControlModifier);
  EXPECT_EQ(Editor().DiagramWindows().size(), 1u);
  EXPECT_TRUE(FrameOf(Whole())->isVisible());
}

TEST_F(WindowsMenu, SideBySideAndOneUnderAnotherShareTheFrame) {
  Load(kParts);
  TForm1& teil = OpenBlockWindow("/2");
  TForm1& lang = OpenBlockWindow("/3");
  const QSize room = Area()->viewport()->size();
  for (const bool sideBySide : {true, false}) {
    Action(sideBySide ? "Nebeneinander1" : "Untereinander1")->trigger();
    const std::vector<QRect> places = ShareRoom(room, 3, sideBySide);
    EXPECT_EQ(FrameOf(Whole())->geometry(), places[0]) << sideBySide;
    EXPECT_EQ(FrameOf(teil)->geometry(), places[1]) << sideBySide;
    EXPECT_EQ(FrameOf(lang)->geometry(), places[2]) << sideBySide;
  }
  Action("Ueberlappend1")->trigger();
  EXPECT_LT(FrameOf(Whole())->geometry().top(), FrameOf(lang)->geometry().top());
}

// A block window opens whole in the frame, at the size its diagram wants, and leaves the other
// windows as they are: a maximized whole-program window stays maximized.
TEST_F(WindowsMenu, ABlockWindowOpensWholeAtTheSizeOfItsDiagram) {
  Load(kParts);
  for (const bool maximized : {false, true}) {
    SCOPED_TRACE(maximized ? "beside a maximized window" : "beside a normal one");
    Load(kParts);
    if (maximized) FrameOf(Whole())->showMaximized();
    QApplication::processEvents();
    TForm1& teil = OpenBlockWindow("/2");
    const QRect room(QPoint(0, 0), Area()->viewport()->size());
    const QRect frame = FrameOf(teil)->geometry();
    EXPECT_TRUE(room.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width()
                                      << "x" << frame.height();
    EXPECT_FALSE(FrameOf(teil)->isMaximized());
    EXPECT_EQ(FrameOf(Whole())->isMaximized(), maximized);
    // A small block gets a small window, which still shows the whole of its diagram.
    EXPECT_LT(frame.width(), room.width() * 3 / 4);
    EXPECT_LT(frame.height(), room.height() * 3 / 4);
    EXPECT_EQ(teil.horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(teil.verticalScrollBar()->maximum(), 0);
    // A wide one is as wide as its diagram, up to the frame's width.
    TForm1& lang = OpenBlockWindow("/3");
    EXPECT_TRUE(room.contains(FrameOf(lang)->geometry()));
    EXPECT_GT(FrameOf(lang)->width(), frame.width());
    FrameOf(Whole())->showNormal();
  }
}

TEST_F(WindowsMenu, TheWholeProgramWindowHasNoCloseButton) {
  EXPECT_FALSE(FrameOf(Whole())->windowFlags() & Qt::WindowCloseButtonHint);
  // The styles draw a close button wherever the frame has its menu.
  EXPECT_FALSE(FrameOf(Whole())->windowFlags() & Qt::WindowSystemMenuHint);
  EXPECT_TRUE(FrameOf(Whole())->windowFlags() & Qt::WindowMinMaxButtonsHint);
  Load(kParts);
  TForm1& teil = OpenBlockWindow("/2");
  EXPECT_TRUE(FrameOf(teil)->windowFlags() & Qt::WindowCloseButtonHint);
}

TEST_F(WindowsMenu, TheViewAndTheMaximizedWindowAreRemembered) {
  Action("Struktogramm1")->trigger();
  FrameOf(Whole())->showMaximized();
  Start({});
  EXPECT_FALSE(Doc().Flowchart());
  EXPECT_TRUE(Action("Struktogramm1")->isChecked());
  EXPECT_TRUE(FrameOf(Whole())->isMaximized());
  Action("Flussdiagramm1")->trigger();
  FrameOf(Whole())->showNormal();
  Start({});
  EXPECT_TRUE(Doc().Flowchart());
  EXPECT_FALSE(FrameOf(Whole())->isMaximized());
}

TEST_F(WindowsMenu, PageKeysScrollTheActiveWindow) {
  std::string tree = "B r\n";
  for (int i = 1; i <= 150; ++i) tree += "  A zeile " + std::to_string(i) + "\n";
  Load(tree.c_str());
  Editor().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Editor()));
  Whole().setFocus();
  QScrollBar* bar = Whole().verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  QTest::keyClick(&Whole(), Qt::Key_PageDown);
  const int page = bar->value();
  EXPECT_GT(page, 0);
  QTest::keyClick(&Whole(), Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(bar->value(), bar->maximum());
  QTest::keyClick(&Whole(), Qt::Key_PageUp);
  EXPECT_EQ(bar->value(), bar->maximum() - page);
  QTest::keyClick(&Whole(), Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(bar->value(), 0);
}

}  // namespace
}  // namespace velmora::testing
