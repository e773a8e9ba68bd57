// Finding one's place: the view switch keeps the element the user looks at where it was, a
// document opens at the top of the program, windows use the room there is, and the main
// window's place and the recent files are remembered between runs.
#include <QMdiArea>
#include <QScrollBar>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTemporaryDir>

#include "document/view_place.h"
#include "editor_fixture.h"
#include "model/structure_file.h"
#include "ui/recent_files.h"

namespace velmora::testing {
namespace {

using FindPlace = TEditorTest;

std::string LongProgram() {
  std::string dump = "B r\n";
  for (int i = 0; i < 30; ++i) dump += "  A vorher " + std::to_string(i) + "\n";
  dump += "  I eine Bedingung\n    B Ja-Block\n      A ja\n    B Nein-Block\n      A nein\n";
  for (int i = 0; i < 30; ++i) dump += "  A danach " + std::to_string(i) + "\n";
  return dump;
}

// Whether the window shows the element's top.
bool TopInSight(TForm1& window, const TElement* e) {
  const TRect r = window.WindowRect(*window.ElementRect(*e));
  const TRect seen = window.VisiblePart();
  const int middle = (r.Left + r.Right) / 2;
  return seen.Top <= r.Top && r.Top < seen.Bottom && seen.Left <= middle && middle < seen.Right;
}

// The selection, far down the program, stays where it was through each switch, at 100 % and at
// a zoom; without a selection the element at the top of the window stays in sight.
TEST_F(FindPlace, TheViewSwitchKeepsTheSelectionOrTheTopElementInSight) {
  for (int zoom : {100, 200}) {
    Load(LongProgram().c_str());
    Whole().SetZoom(zoom, {0, 0});
    TElement* sel = Path("/45");
    Select(Whole(), sel);
    const TRect r = Whole().WindowRect(*Whole().ElementRect(*sel));
    Whole().SetScrollPosition({Whole().ScrollPosition().X, Whole().ScrollPosition().Y + r.Top - 100});
    ASSERT_TRUE(TopInSight(Whole(), sel));
    for (const char* view : {"Struktogramm1", "Flussdiagramm1", "Struktogramm1"}) {
      Action(view)->trigger();
      EXPECT_TRUE(TopInSight(Whole(), sel)) << view << " " << zoom;
      EXPECT_EQ(Whole().WindowRect(*Whole().ElementRect(*sel)).Top, 100) << view << " " << zoom;
    }

    Select(Whole(), nullptr);
    Action("Flussdiagramm1")->trigger();
    const TViewPlace top = PlaceInSight(Whole());
    ASSERT_NE(top.Element, nullptr);
    for (const char* view : {"Struktogramm1", "Flussdiagramm1"}) {
      Action(view)->trigger();
      EXPECT_TRUE(TopInSight(Whole(), top.Element)) << view << " " << zoom;
    }
  }
}

// A flowchart far wider than the window opens with its start (the top of its middle line) in
// sight; a Struktogramm at its top left corner. A block window opens the same way.
TEST_F(FindPlace, ADocumentOpensAtTheTopOfTheProgramInBothViews) {
  const std::string wide = "B r\n  I d\n    B Ja-Block\n      A " + std::string(120, 'j') +
                           "\n    B Nein-Block\n      A " + std::string(120, 'n') +
                           "\n  B Teil\n    A " + std::string(150, 't') + "\n";
  for (bool flowchart : {true, false}) {
    Action(flowchart ? "Flussdiagramm1" : "Struktogramm1")->trigger();
    Whole().SetScrollPosition({100000, 100000});
    Load(wide.c_str());
    EXPECT_EQ(Whole().ScrollPosition().Y, 0);
    if (flowchart) {
      EXPECT_TRUE(TopInSight(Whole(), Path("/1")));
    } else {
      EXPECT_EQ(Whole().ScrollPosition().X, 0);
    }
    Select(Whole(), Path("/2"));
    Whole().Commands().InneuemFensteranzeigen();
    TForm1* block = Editor().ActiveDiagramWindow();
    ASSERT_NE(block, &Whole());
    EXPECT_TRUE(TopInSight(*block, Path("/2/1")));
    block->Close();
  }
}

// The whole-program window fills the frame; a block window opens whole inside it, showing all
// of its diagram (windows_menu_test.cpp has the sizes).
TEST_F(FindPlace, WindowsUseTheRoomThereIs) {
  auto* frame = Editor().findChild<QMdiArea*>(QStringLiteral("Frame"));
  const QSize room = frame->viewport()->size();
  EXPECT_EQ(Whole().parentWidget()->size(), room);
  Load(kInputTree);
  Select(Whole(), Path("/3"));
  Whole().Commands().InneuemFensteranzeigen();
  TForm1* block = Editor().ActiveDiagramWindow();
  EXPECT_TRUE(QRect(QPoint(0, 0), room).contains(block->parentWidget()->geometry()));
  EXPECT_EQ(block->verticalScrollBar()->maximum(), 0);
  EXPECT_EQ(block->horizontalScrollBar()->maximum(), 0);
}

// After a restart the main window has its size and place, and "Zuletzt geöffnet" lists the
// files loaded and saved, newest first, at most eight; choosing one loads it.
TEST_F(FindPlace, SettingsSurviveARestart) {
  QTemporaryDir dir;
  std::vector<std::string> files;
  for (int i = 0; i < 10; ++i) {
    files.push_back(dir.filePath(QStringLiteral("datei%1.str").arg(i)).toStdString());
    auto root = TreeFromDump(("B r\n  A nummer " + std::to_string(i) + "\n").c_str());
    ASSERT_FALSE(SaveStructureFile(*root, files.back()));
  }
  Editor().resize(900, 600);
  Editor().move(40, 30);
  for (int i = 0; i < 9; ++i) Editor().OpenStructureFile(files[i]);
  dialogs_.FileAnswers = {files[9]};
  Action("Speichernunter1")->trigger();  // a save under a new name counts as well
  const QRect place = Editor().geometry();

  Start({});
  EXPECT_EQ(Editor().geometry().size(), place.size());
  QMenu* recent = Editor().findChild<QMenu*>(QStringLiteral("Zuletztgeoeffnet1"));
  ASSERT_NE(recent, nullptr);
  QStringList shown;
  for (QAction* a : recent->actions()) shown << a->toolTip();
  ASSERT_EQ(shown.size(), kMaxRecentFiles);
  EXPECT_EQ(shown.front(), QString::fromStdString(files[9]));
  EXPECT_EQ(shown.back(), QString::fromStdString(files[2]));
  EXPECT_TRUE(recent->actions().front()->text().startsWith(QStringLiteral("&1 datei9.str")));
  recent->actions()[3]->trigger();  // datei6
  EXPECT_EQ(Path("/1")->Text, "nummer 6");
  EXPECT_EQ(RecentFiles().front(), QString::fromStdString(files[6]));
}

}  // namespace
}  // namespace velmora::testing
