// The main window: start-up, menus, tool bar, view switch, file and clipboard commands,
// printing.
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPointer>
#include <QTemporaryDir>
#include <QToolBar>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "editor_fixture.h"
#include "export/code_export.h"
#include "export/pascal_export.h"
#include "model/encoding.h"
#include "model/file_io.h"
#include "model/limits.h"
#include "model/structure_file.h"
#include "pascal/pascal_import.h"
#include "ui/menu_access_keys.h"
#include "ui/qt_dialogs.h"

namespace velmora::testing {
namespace {

using MainWindow = TEditorTest;

// Binary mode keeps the bytes as they are on disk, so saved and exported files can be compared
// exactly with strings built in memory. A file that cannot be opened gives an empty string and no
// error.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// ---- Start-up ----

TEST_F(MainWindow, StartsWithOneWholeProgramWindowAndAnEmptyHistory) {
  EXPECT_EQ(Editor().windowTitle(), "Velmora");
  ASSERT_EQ(Editor().DiagramWindows().size(), 1u);
  EXPECT_EQ(Whole().windowTitle(), "gesamtes Programm");
  EXPECT_FALSE(Whole().Closable());
  // The pointers are compared, not the contents: the window has to show the document's own root
  // block, not an equal copy.
  EXPECT_EQ(Whole().ShownBlock(), &Root());
  EXPECT_FALSE(Root().Titled);
  EXPECT_FALSE(Root().BeginEnd);
  EXPECT_TRUE(Doc().Flowchart());
  EXPECT_EQ(Doc().UndoCount(), 0);
  // Undo on an empty history has to be harmless, so the count stays at 0.
  Action("Rckgngig1")->trigger();
  EXPECT_EQ(Doc().UndoCount(), 0);
}

TEST_F(MainWindow, StartsWithTheFileOfTheCommandLine) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("beispiel.str").toStdString();
  // A result that tests true is a failure, so ASSERT_FALSE demands that the file was written
  // before the editor starts with it.
  ASSERT_FALSE(SaveStructureFile(*WorkedExample(), path));
  Start({path});
  // The caption follows the text of the loaded root block and is not the default one of a new
  // document.
  EXPECT_EQ(Whole().windowTitle(), QString::fromStdString(WorkedExample()->Text));
  EXPECT_EQ(Root().First->Text, WorkedExample()->First->Text);
  EXPECT_TRUE(dialogs_.Informations.empty());
}

TEST_F(MainWindow, MissingOrDamagedCommandLineFileGivesItsMessageAndANewDocument) {
  QTemporaryDir dir;
  const std::string missing = dir.filePath("fehlt.str").toStdString();
  Start({missing});
  ASSERT_EQ(dialogs_.Informations.size(), 1u);
  // At start-up a missing file counts as information and comes with the plain text. The load
  // command reports the same case as an error, wrapped by ErrorBoxText.
  EXPECT_EQ(dialogs_.Informations[0], CannotOpenText(missing));
  EXPECT_EQ(Whole().windowTitle(), "gesamtes Programm");

  const std::string deep = dir.filePath("tief.str").toStdString();
  // The file is well formed but nested one level deeper than kMaxNesting, so only the depth can be
  // the reason for refusing it. The message is searched for one word, which leaves its wording
  // otherwise free.
  ASSERT_FALSE(WriteWholeFile(deep, WriteStructure(*NestedBlocks(kMaxNesting + 1))));
  Start({deep});
  ASSERT_EQ(dialogs_.Errors.size(), 1u);
  EXPECT_NE(dialogs_.Errors[0].find("verschachtelt"), std::string::npos);
  EXPECT_EQ(Root().First, nullptr);
  EXPECT_EQ(Whole().windowTitle(), "gesamtes Programm");
}

// ---- Menus ----

struct TItem {
  const char* caption;  // empty: a separator
  // Text as the menu shows it, with German key names; empty where the item has no shortcut.
  const char* shortcut;
};

TEST_F(MainWindow, MenusHoldEveryItemWithGermanShortcutNames) {
  const std::vector<std::pair<const char*, std::vector<TItem>>> menus = {
      {"Datei",
       {{"Neu", "Strg+N"},
        {"", ""},
        {"Flussdiagramm laden", "Strg+O"},
        {"Flussdiagramm speichern", "Strg+S"},
        {"Speichern unter …", "Strg+Umschalt+S"},
        {"Zuletzt geöffnet", ""},
        {"", ""},
        {"In Zwischenablage kopieren", "Strg+Umschalt+C"},
        {"Aus Zwischenablage einfügen", "Strg+Einfg"},
        {"", ""},
        {"Exportieren", ""},
        {"Als Bild speichern …", ""},
        {"Drucken", "Strg+P"},
        {"Druckvorschau …", ""},
        {"", ""},
        {"Programm beenden", ""}}},
      {"Bearbeiten",
       {{"Rückgängig", "Strg+Z"},
        {"Wiederholen", "Strg+Y"},
        {"", ""},
        {"Ausschneiden", "Strg+X"},
        {"Element kopieren", "Strg+C"},
        {"Einfügen", "Strg+V"},
        {"Als Bild kopieren", ""},
        {"", ""},
        {"Nach oben verschieben", "Alt+Hoch"},
        {"Nach unten verschieben", "Alt+Herunter"},
        {"Aus dem Block heraus", "Alt+Links"},
        {"In den Block davor", "Alt+Rechts"},
        {"", ""},
        {"Anweisung einfügen", "Strg+1"},
        {"Entscheidung einfügen", "Strg+2"},
        {"", ""},
        {"Schleife (Test vorher)", "Strg+3"},
        {"Zählschleife einfügen", "Strg+4"},
        {"Wiederholen solange (Test danach)", "Strg+5"},
        {"Wiederholen bis (Test danach)", "Strg+6"},
        {"", ""},
        {"Mehrfachauswahl einfügen", "Strg+7"}}},
      {"Ansicht",
       {{"Block vergrößern/verkleinern", ""},
        {"Block in neuem Fenster anzeigen", ""},
        {"", ""},
        {"Vergrößern", "Strg++"},
        {"Verkleinern", "Strg+-"},
        {"Originalgröße", "Strg+0"},
        {"", ""},
        {"Struktogramm", ""},
        {"Flussdiagramm", ""},
        {"", ""},
        {"Hoher Kontrast", ""},
        {"Sinnbilder nach DIN", ""},
        {"Sprache", ""},
        {"", ""},
        {"Quelltext", ""}}},
      {"Ausführen",
       {{"Starten/Fortsetzen", "F9"},
        {"Einzelschritt", "F8"},
        {"Anhalten", ""},
        {"Beenden", "Strg+F2"},
        {"", ""},
        {"Schritt zurück", "Umschalt+F8"},
        {"Zurück bis zum Haltepunkt", "Umschalt+F9"},
        {"", ""},
        {"Haltepunkt an/aus", "F5"},
        {"", ""},
        {"Texte prüfen", ""},
        {"Ausführungen zählen", ""},
        {"", ""},
        {"Schreibtischtest", ""}}},
      {"Fenster",
       {{"Überlappend", ""},
        {"Nebeneinander", ""},
        {"Untereinander", ""},
        {"", ""},
        {"Nächstes Fenster", "Strg+F6"},
        {"Vorheriges Fenster", "Strg+Umschalt+F6"},
        {"Fenster schließen", "Strg+F4"},
        {"", ""}}},
      {"Hilfe", {{"Anleitung", "F1"}, {"", ""}, {"Über Velmora", ""}}},
  };
  const QList<QAction*> bar = Editor().menuBar()->actions();
  ASSERT_EQ(bar.size(), static_cast<int>(menus.size()));
  for (size_t m = 0; m < menus.size(); ++m) {
    EXPECT_EQ(WithoutAccessKey(bar[m]->text()), QString::fromUtf8(menus[m].first));
    const QList<QAction*> items = bar[m]->menu()->actions();
    ASSERT_EQ(items.size(), static_cast<int>(menus[m].second.size())) << menus[m].first;
    for (int i = 0; i < items.size(); ++i) {
      const TItem& want = menus[m].second[i];
      EXPECT_EQ(items[i]->isSeparator(), *want.caption == 0) << menus[m].first << " " << i;
      EXPECT_EQ(WithoutAccessKey(items[i]->text()), QString::fromUtf8(want.caption));
      EXPECT_EQ(items[i]->shortcut().toString(QKeySequence::NativeText),
                QString::fromUtf8(want.shortcut))
          << want.caption;
      EXPECT_TRUE(items[i]->isVisible());
    }
  }
  EXPECT_TRUE(Action("Flussdiagramm1")->isChecked());
  EXPECT_FALSE(Action("Struktogramm1")->isChecked());
}

// ---- Insert commands of the menu and the tool bar ----

struct TSender {
  const char* name;
  // Decides how the name is looked up: true for a tool button that is clicked, false for an action
  // that is triggered.
  bool button;
  // The view to switch to before the command is sent.
  bool flowchartView;
  TElementKind kind;
};

TEST_F(MainWindow, EveryInsertItemAndButtonInsertsItsKindInItsView) {
  // The tool bar has a separate button for each kind in each view, so all ten appear here. The
  // menu uses the same actions in both views; two of its rows are repeated with the other view.
  const TSender senders[] = {
      {"Anweisungeinfgen1", false, true, TElementKind::Anweisung},
      {"Entscheidungeinfgen1", false, true, TElementKind::If},
      {"SchleifeTestvorher1", false, true, TElementKind::While},
      {"SchleifeTestdanach1", false, true, TElementKind::Repeat},
      {"Zhlschleifeeinfgen1", false, true, TElementKind::For},
      {"Anweisungeinfgen1", false, false, TElementKind::Anweisung},
      {"SchleifeTestdanach1", false, false, TElementKind::Repeat},
      {"BAnweisung", true, true, TElementKind::Anweisung},
      {"BIfAnweisung", true, true, TElementKind::If},
      {"BWhileSchleife", true, true, TElementKind::While},
      {"BForSchleife", true, true, TElementKind::For},
      {"BRepeatUntilSchleife", true, true, TElementKind::Repeat},
      {"BAnweisung2", true, false, TElementKind::Anweisung},
      {"BIfAnweisung2", true, false, TElementKind::If},
      {"BWhileSchleife2", true, false, TElementKind::While},
      {"BForSchleife2", true, false, TElementKind::For},
      {"BRepeatUntilSchleife2", true, false, TElementKind::Repeat},
  };
  for (const TSender& s : senders) {
    // Each pass starts from a new document, so the first element found afterwards can only come
    // from this row's command. Selecting the root block gives the command its place to insert.
    Action("Neu1")->trigger();
    Action(s.flowchartView ? "Flussdiagramm1" : "Struktogramm1")->trigger();
    Select(Whole(), &Root());
    if (s.button) {
      QToolButton* b = Button(s.name);
      ASSERT_NE(b, nullptr) << s.name;
      // Only the set of the current view is shown, so this also proves that the view switch above
      // took effect before the click.
      ASSERT_TRUE(b->isVisible()) << s.name;
      b->click();
    } else {
      Action(s.name)->trigger();
    }
    ASSERT_NE(Root().First, nullptr) << s.name;
    EXPECT_EQ(Root().First->Kind(), s.kind) << s.name;
    EXPECT_EQ(Root().First->Text, s.kind == TElementKind::Anweisung ? "Anweisung"
                                  : s.kind == TElementKind::For     ? "? von ? bis ?"
                                                                    : "???")
        << s.name;
  }
}

TEST_F(MainWindow, PopupMenuInsertsItsKinds) {
  const std::pair<const char*, TElementKind> items[] = {
      {"Anweisung", TElementKind::Anweisung},   {"IfAnweisung", TElementKind::If},
      {"WhileSchleife", TElementKind::While},   {"DoWhileSchleife", TElementKind::DoWhile},
      {"RepeatSchleife", TElementKind::Repeat},
  };
  for (auto [name, kind] : items) {
    Action("Neu1")->trigger();
    Select(Whole(), &Root());
    Whole().PopupMenu()->findChild<QAction*>(QString::fromLatin1(name));
    QAction* a = nullptr;
    for (QAction* x : Whole().findChildren<QAction*>(QString::fromLatin1(name))) a = x;
    ASSERT_NE(a, nullptr) << name;
    a->trigger();
    ASSERT_NE(Root().First, nullptr);
    EXPECT_EQ(Root().First->Kind(), kind) << name;
  }
}

// Each kind has one name: the menu, the pop-up menu, the tool bar's hints and the text prompt's
// caption call the do-while and the repeat-until loop the same, by what they repeat while or
// until.
TEST_F(MainWindow, EachLoopWithTheTestAfterHasOneName) {
  const struct {
    TInsertKind kind;
    const char* name;
    const char* menu;
    const char* popup;
    std::vector<const char*> buttons;
  } kinds[] = {
      {TInsertKind::DoWhile, kDoWhileName, "SchleifemitBlock1", "DoWhileSchleife", {}},
      {TInsertKind::Repeat,
       kRepeatName,
       "SchleifeTestdanach1",
       "RepeatSchleife",
       {"BRepeatUntilSchleife", "BRepeatUntilSchleife2"}},
  };
  EXPECT_STRNE(kDoWhileName, kRepeatName);
  for (const auto& k : kinds) {
    const QString name = QString::fromUtf8(k.name);
    EXPECT_EQ(WithoutAccessKey(Action(k.menu)->text()), name);
    QAction* popup = nullptr;
    for (QAction* x : Whole().findChildren<QAction*>(QString::fromLatin1(k.popup))) popup = x;
    ASSERT_NE(popup, nullptr) << k.popup;
    EXPECT_EQ(WithoutAccessKey(popup->text()), name);
    for (const char* button : k.buttons) EXPECT_EQ(Button(button)->toolTip(), name) << button;
    Action("Neu1")->trigger();
    Select(Whole(), &Root());
    dialogs_.Prompts.clear();
    dialogs_.InputAnswers = {std::string("x > 0")};
    Whole().Commands().Einfuegen(k.kind);
    ASSERT_EQ(dialogs_.Prompts.size(), 1u);
    EXPECT_EQ(dialogs_.Prompts[0].Caption, k.name);
  }
}

// The buttons of the tool bar as the user sees them, left to right.
std::vector<QToolButton*> ShownButtons(TForm2& editor) {
  std::vector<QToolButton*> shown;
  for (QToolButton* b :
       editor.findChild<QToolBar*>(QStringLiteral("ToolBar"))->findChildren<QToolButton*>()) {
    if (b->isVisible()) shown.push_back(b);
  }
  std::sort(shown.begin(), shown.end(),
            [](const QToolButton* a, const QToolButton* b) { return a->x() < b->x(); });
  return shown;
}

// What the user finds on the tool bar in either view: five buttons in a row, left to right for a
// statement, a decision, a loop that tests first, a counting loop and a loop that tests last;
// each inserts its kind after the selection, its hint names it as the menu does, and its picture
// is the kind as the view draws it (the last one shows the flowchart's loop in both views).
TEST_F(MainWindow, TheToolBarOffersSixKindsInEachView) {
  const TElementKind kinds[] = {TElementKind::Anweisung, TElementKind::If,     TElementKind::While,
                                TElementKind::For,       TElementKind::Repeat, TElementKind::Case};
  const char* const hints[] = {"Anweisung",    "Entscheidung", "Schleife (Test vorher)",
                               "Zählschleife", kRepeatName,    kCaseName};
  const QToolBar* bar = Editor().findChild<QToolBar*>(QStringLiteral("ToolBar"));
  std::map<bool, std::vector<QImage>> pictures;
  for (const bool flowchart : {true, false, true}) {
    Action(flowchart ? "Flussdiagramm1" : "Struktogramm1")->trigger();
    const std::vector<QToolButton*> shown = ShownButtons(Editor());
    ASSERT_EQ(shown.size(), 6u) << flowchart;
    pictures[flowchart].clear();
    for (size_t i = 0; i < shown.size(); ++i) {
      QToolButton* b = shown[i];
      EXPECT_TRUE(bar->rect().contains(b->geometry())) << flowchart << " " << i;
      if (i > 0) {
        EXPECT_LT(shown[i - 1]->geometry().right(), b->geometry().left()) << i;
      }
      EXPECT_EQ(b->toolTip(), QString::fromUtf8(hints[i])) << i;
      const QImage picture = b->icon().pixmap(b->iconSize()).toImage();
      EXPECT_FALSE(picture.isNull()) << i;
      pictures[flowchart].push_back(picture);
      Action("Neu1")->trigger();
      Select(Whole(), &Root());
      b->click();
      ASSERT_NE(Root().First, nullptr) << flowchart << " " << i;
      EXPECT_EQ(Root().First->Kind(), kinds[i]) << flowchart << " " << i;
      EXPECT_EQ(Doc().Flowchart(), flowchart);
    }
  }
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(pictures[true][i] == pictures[false][i], i == 4) << i;
  }
  EXPECT_TRUE(Action("Flussdiagramm1")->isChecked());
  EXPECT_FALSE(Action("Struktogramm1")->isChecked());
}

// The buttons of both tool bars that act on the selection: the five insertions shown in the view
// and "Haltepunkt an/aus". They follow the active window's selection at once, however it
// changes, and carry no keys: a shortcut belongs to a menu item, which is never left disabled.
TEST_F(MainWindow, TheToolBarsButtonsCanBePressedExactlyWhenTheyCanAct) {
  auto click = [](TForm1& window, std::optional<QPoint> at) {
    ASSERT_TRUE(at);
    window.FormMouseDown(Qt::LeftButton, Qt::NoModifier, at->x(), at->y(), false);
    window.FormMouseUp(Qt::LeftButton, Qt::NoModifier, at->x(), at->y());
  };
  auto clickOn = [&](const char* path) { click(Whole(), PointOn(Whole(), Path(path))); };
  auto insert = [&](std::optional<std::string> answer) {
    dialogs_.InputAnswers = {answer};
    ShownButtons(Editor()).front()->click();
  };
  QAction* const breakpoint = Action("Haltepunkt2");
  ASSERT_NE(breakpoint, nullptr);
  EXPECT_TRUE(breakpoint->shortcut().isEmpty());
  EXPECT_EQ(breakpoint->toolTip(), "Haltepunkt an/aus (F5)");
  const struct {
    const char* What;
    std::function<void()> Do;
    bool CanAct;
  } steps[] = {
      {"started with a new program, whose place for its first element is selected", [] {}, true},
      {"a document loaded", [&] { Load("B gesamtes Programm\n  A a\n  B Teil\n    A b\n  A c\n"); },
       false},
      {"a click on a statement", [&] { clickOn("/1"); }, true},
      {"a click on empty space", [&] { click(Whole(), EmptyPoint(Whole())); }, false},
      {"a click on the program's block", [&] { clickOn("/"); }, true},
      {"the selection deleted by its key",
       [&] {
         clickOn("/3");
         Whole().Input().FormKeyDown(TKey::Delete);
       },
       false},
      {"an insertion after a click, answered",
       [&] {
         clickOn("/1");
         insert("x := 1");
       },
       true},
      {"an insertion cancelled: the element it was to follow stays selected",
       [&] { insert(std::nullopt); }, true},
      {"the arrow keys move the selection", [&] { Whole().Input().FormKeyDown(TKey::Down); }, true},
      {"a block window, where nothing is selected yet",
       [&] {
         clickOn("/3");
         Action("BlockinneuemFensteranzeigen1")->trigger();
       },
       false},
      {"back in the whole-program window, whose selection stays",
       [&] { Action("VorherigesFenster1")->trigger(); }, true},
      {"the block window again", [&] { Action("NaechstesFenster1")->trigger(); }, false},
      {"the block window closed", [&] { Action("Fensterschliessen1")->trigger(); }, true},
      {"the other view", [&] { Action("Struktogramm1")->trigger(); }, true},
      {"undone: the element selected is gone",
       [&] {
         clickOn("/2");
         Action("Rckgngig1")->trigger();
       },
       false},
      {"a click in the other view", [&] { clickOn("/1"); }, true},
      {"a new program", [&] { Action("Neu1")->trigger(); }, true},
      {"a click beside it", [&] { click(Whole(), EmptyPoint(Whole())); }, false},
      {"a click on the place for its first element", [&] { clickOn("/"); }, true},
  };
  for (const auto& step : steps) {
    step.Do();
    ASSERT_NE(Editor().ActiveDiagramWindow(), nullptr) << step.What;
    const std::vector<QToolButton*> shown = ShownButtons(Editor());
    ASSERT_EQ(shown.size(), 6u) << step.What;
    for (QToolButton* b : shown) {
      EXPECT_EQ(b->isEnabled(), step.CanAct) << step.What << ": " << b->toolTip().toStdString();
    }
    EXPECT_EQ(breakpoint->isEnabled(), step.CanAct) << step.What;
    // The menu items stay enabled while their menu is closed.
    EXPECT_TRUE(Action("Anweisungeinfgen1")->isEnabled()) << step.What;
    EXPECT_TRUE(Action("Haltepunkt1")->isEnabled()) << step.What;
  }
  // Pressed when it can act, a button acts; the key of the menu item does the same.
  clickOn("/");
  insert("y := 2");
  EXPECT_EQ(Root().First->Text, "y := 2");
  breakpoint->trigger();
  EXPECT_TRUE(Doc().RunMarks().HasBreakpoint(Root().First.get()));
}

TEST_F(MainWindow, ViewSwitchKeepsSelectionsAndMinimizedBlocks) {
  // Each line of a dump is one element, indented by two spaces per level. Paths count from 1 below
  // the root: here "/1" is the block "Teil", "/1/1" is "a" and "/2" is "b".
  Load("B r\n  B Teil\n    A a\n  A b\n");
  Select(Whole(), Path("/1"));
  // The command toggles the selected block, so a block shown in full becomes minimized.
  Action("Blockvergrern1")->trigger();
  ASSERT_TRUE(Whole().Options().IsMinimized(Path("/1")));
  // Minimized blocks and the selection are kept in the window's options. Going to the other view
  // and back must not reset either of them.
  Action("Struktogramm1")->trigger();
  Action("Flussdiagramm1")->trigger();
  EXPECT_TRUE(Whole().Options().IsMinimized(Path("/1")));
  EXPECT_EQ(Whole().Options().CurrentSelection(), Path("/1"));
}

TEST_F(MainWindow, HighContrastReachesEveryWindowAndIsRemembered) {
  Load("B r\n  B Teil\n    A a\n  A b\n");
  EXPECT_FALSE(Action("HoherKontrast1")->isChecked());
  EXPECT_FALSE(Whole().Options().HighContrast);
  const QImage before = Whole().viewport()->grab().toImage();
  const auto sizes = [this] {
    return renderer_.ScrollRanges(*Whole().ShownBlock(), Whole().Options(), Doc().Flowchart());
  };
  const TSize small = sizes();
  Select(Whole(), Path("/1"));
  Action("BlockinneuemFensteranzeigen1")->trigger();
  ASSERT_EQ(Editor().Windows().size(), 2u);
  Action("HoherKontrast1")->trigger();
  for (IDiagramWindow* window : Editor().Windows()) {
    EXPECT_TRUE(static_cast<TForm1*>(window)->Options().HighContrast);
  }
  // The larger text is measured anew, and the hit test finds what the window now shows.
  const TSize large = sizes();
  EXPECT_GT(large.H, small.H);
  const std::optional<QPoint> onB = PointOn(Whole(), Path("/2"));
  ASSERT_TRUE(onB.has_value());
  EXPECT_EQ(Whole().ElementAt({onB->x(), onB->y()}), Path("/2"));
  // The window shows white behind the diagram, not the ordinary light grey.
  const QImage after = Whole().viewport()->grab().toImage();
  const QPoint corner(after.width() - 3, after.height() - 3);
  EXPECT_EQ(after.pixelColor(corner), QColor(Qt::white));
  EXPECT_NE(before.pixelColor(corner), QColor(Qt::white));
  // A window opened now draws in high contrast too, and so does the next start.
  Select(Whole(), Path("/1"));
  Action("BlockinneuemFensteranzeigen1")->trigger();
  for (IDiagramWindow* window : Editor().Windows()) {
    EXPECT_TRUE(static_cast<TForm1*>(window)->Options().HighContrast);
  }
  // A new document in the same window keeps it.
  Action("Neu1")->trigger();
  EXPECT_TRUE(Whole().Options().HighContrast);
  Start({});
  EXPECT_TRUE(Action("HoherKontrast1")->isChecked());
  EXPECT_TRUE(Whole().Options().HighContrast);
  Action("HoherKontrast1")->trigger();
  EXPECT_FALSE(Whole().Options().HighContrast);
  Start({});
  EXPECT_FALSE(Whole().Options().HighContrast);
}

TEST_F(MainWindow, TheDinSymbolsReachEveryWindowAndAreRemembered) {
  Load("B r\n  B Teil\n    A readln(n)\n  A b\n");
  EXPECT_FALSE(Action("SinnbildernachDIN1")->isChecked());
  EXPECT_FALSE(Whole().Options().Din);
  Select(Whole(), Path("/1"));
  Action("BlockinneuemFensteranzeigen1")->trigger();
  ASSERT_EQ(Editor().Windows().size(), 2u);
  const TPoint before = Whole().GetDisplayOrigin();
  Action("SinnbildernachDIN1")->trigger();
  for (IDiagramWindow* window : Editor().Windows()) {
    EXPECT_TRUE(static_cast<TForm1*>(window)->Options().Din);
  }
  // The flowchart makes room for "Start" above the diagram.
  EXPECT_GT(Whole().GetDisplayOrigin().Y, before.Y);
  // A window opened now, a new document and the next start draw with the symbols too.
  Select(Whole(), Path("/1"));
  Action("BlockinneuemFensteranzeigen1")->trigger();
  for (IDiagramWindow* window : Editor().Windows()) {
    EXPECT_TRUE(static_cast<TForm1*>(window)->Options().Din);
  }
  Action("Neu1")->trigger();
  EXPECT_TRUE(Whole().Options().Din);
  Start({});
  EXPECT_TRUE(Action("SinnbildernachDIN1")->isChecked());
  EXPECT_TRUE(Whole().Options().Din);
  Action("SinnbildernachDIN1")->trigger();
  EXPECT_FALSE(Whole().Options().Din);
  Start({});
  EXPECT_FALSE(Whole().Options().Din);
}

// On a dark desktop the diagram is drawn light on dark, in the palette's own colours; high
// contrast draws black on white whatever the desktop.
TEST_F(MainWindow, TheDiagramFollowsADarkPaletteAndHighContrastDoesNot) {
  Load("B r\n  A x := 1\n  A y := 2\n");
  const QPalette saved = QApplication::palette();
  QPalette dark = saved;
  dark.setColor(QPalette::Base, QColor(30, 30, 30));
  dark.setColor(QPalette::Text, QColor(230, 230, 230));
  dark.setColor(QPalette::Window, QColor(45, 45, 45));
  dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
  QApplication::setPalette(dark);
  QApplication::processEvents();
  const auto lightness = [this](bool darkest) {
    const QImage image = Whole().viewport()->grab().toImage();
    int found = darkest ? 255 : 0;
    for (int y = 0; y < image.height(); y += 2) {
      for (int x = 0; x < image.width(); x += 2) {
        const int l = image.pixelColor(x, y).lightness();
        found = darkest ? std::min(found, l) : std::max(found, l);
      }
    }
    return found;
  };
  const QImage shown = Whole().viewport()->grab().toImage();
  const QColor corner = shown.pixelColor(shown.width() - 3, shown.height() - 3);
  EXPECT_LT(corner.lightness(), 80) << corner.name().toStdString();
  EXPECT_GT(lightness(false), 180);  // the lines and texts, in the light text colour
  Action("HoherKontrast1")->trigger();
  const QImage contrast = Whole().viewport()->grab().toImage();
  EXPECT_EQ(contrast.pixelColor(contrast.width() - 3, contrast.height() - 3), QColor(Qt::white));
  EXPECT_LT(lightness(true), 40);  // black lines
  Action("HoherKontrast1")->trigger();
  QApplication::setPalette(saved);
  QApplication::processEvents();
  const QImage back = Whole().viewport()->grab().toImage();
  EXPECT_GT(back.pixelColor(back.width() - 3, back.height() - 3).lightness(), 200);
}

TEST_F(MainWindow, InsertCommandsGoToTheActiveWindow) {
  Load("B r\n  B Teil\n    A a\n  A b\n");
  Select(Whole(), Path("/1"));
  Action("BlockinneuemFensteranzeigen1")->trigger();
  ASSERT_EQ(Editor().DiagramWindows().size(), 2u);
  TForm1* part = Editor().DiagramWindows()[1];
  EXPECT_EQ(Editor().ActiveDiagramWindow(), part);
  Select(*part, Path("/1/1"));
  // The selection in the whole-program window is set last on purpose. The button still has to
  // follow the active window, so the new element lands behind "a" as "/1/2"; had it gone by the
  // latest selection, the outer block would have gained an element and "/3" would exist.
  Select(Whole(), Path("/2"));
  Button("BAnweisung")->click();
  EXPECT_EQ(Path("/1/2")->Text, "Anweisung");
  EXPECT_EQ(Path("/2")->Text, "b");
  EXPECT_EQ(Path("/3"), nullptr);
}

// ---- Replacing the document closes the block windows ----

TEST_F(MainWindow, NewLoadPasteAndUndoCloseEveryBlockWindow) {
  QTemporaryDir dir;
  const std::string saved = dir.filePath("s.str").toStdString();
  const char* dump = "B r\n  B Teil\n    A a\n";
  auto openBlockWindow = [&] {
    Select(Whole(), Path("/1"));
    Whole().Commands().InneuemFensteranzeigen();
    ASSERT_EQ(Editor().DiagramWindows().size(), 2u);
  };
  Load(dump);
  ASSERT_FALSE(SaveStructureFile(Root(), saved));

  openBlockWindow();
  Action("Neu1")->trigger();
  EXPECT_EQ(Editor().DiagramWindows().size(), 1u);
  EXPECT_EQ(Root().Text, "gesamtes Programm");

  Load(dump);
  openBlockWindow();
  dialogs_.FileAnswers = {saved};
  Action("Struktogrammladen1")->trigger();
  EXPECT_EQ(Editor().DiagramWindows().size(), 1u);
  EXPECT_EQ(Dump(), DumpOf(*TreeFromDump(dump)));
  EXPECT_EQ(dialogs_.Filters.back(), kStructureFilter);

  openBlockWindow();
  Doc().SaveUndoStep();
  Action("Rckgngig1")->trigger();
  EXPECT_EQ(Editor().DiagramWindows().size(), 1u);
  EXPECT_EQ(Whole().ShownBlock(), &Root());
  // The whole-program window names the program it shows.
  EXPECT_EQ(Whole().windowTitle(), "r");

  openBlockWindow();
  QGuiApplication::clipboard()->setText(QStringLiteral("begin x := 1 end."));
  Action("AusZwischenablageeinfgen1")->trigger();
  EXPECT_EQ(Editor().DiagramWindows().size(), 1u);
  EXPECT_EQ(Doc().UndoCount(), 0);
}

// "Wiederholen" goes forward again over the steps "Rückgängig" went back, by either of its keys.
TEST_F(MainWindow, RedoRetracesUndoByEitherKey) {
  QAction* redo = Action("Wiederholen1");
  EXPECT_EQ(redo->shortcuts(),
            (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y),
                                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
  Load("B r\n  A a\n");
  const std::string before = Dump();
  Select(Whole(), Path("/1"));
  dialogs_.InputAnswers = {std::string("b")};
  Whole().Commands().Einfuegen(TInsertKind::Anweisung);
  const std::string edited = Dump();
  Action("Rckgngig1")->trigger();
  EXPECT_EQ(Dump(), before);
  redo->trigger();
  EXPECT_EQ(Dump(), edited);
  redo->trigger();  // nothing more to redo
  EXPECT_EQ(Dump(), edited);
}

TEST_F(MainWindow, UndoOfAnEditThatFreedAWindowsBlockIsSafe) {
  Load("B r\n  B Teil\n    B Innen\n      A a\n");
  Select(Whole(), Path("/1/1"));
  Whole().Commands().InneuemFensteranzeigen();
  Select(Whole(), Path("/1"));
  // Deleting "Teil" also removes "Innen" inside it, the block the second window shows. That window
  // has to close with the edit, so that the undo afterwards meets no window for a block that is
  // gone.
  Whole().Commands().Loeschen();
  EXPECT_EQ(Editor().DiagramWindows().size(), 1u);
  Action("Rckgngig1")->trigger();
  EXPECT_EQ(Path("/1/1/1")->Text, "a");
}

TEST_F(MainWindow, LoadFailureChangesNothing) {
  Load("B r\n  B Teil\n");
  Select(Whole(), Path("/1"));
  // The open block window is the witness: a successful load would close it, so two windows at the
  // end show that the failed one left the document alone.
  Whole().Commands().InneuemFensteranzeigen();
  QTemporaryDir dir;
  const std::string missing = dir.filePath("fehlt.str").toStdString();
  // One answer serves two triggers. The first load uses it up and the second finds none, which
  // counts as a cancelled dialog.
  dialogs_.FileAnswers = {missing};
  Action("Struktogrammladen1")->trigger();
  ASSERT_EQ(dialogs_.Errors.size(), 1u);
  EXPECT_EQ(dialogs_.Errors[0], ErrorBoxText(CannotOpenText(missing)));
  EXPECT_EQ(Editor().DiagramWindows().size(), 2u);
  // A cancelled dialog changes nothing and shows nothing.
  Action("Struktogrammladen1")->trigger();
  EXPECT_EQ(dialogs_.Errors.size(), 1u);
}

TEST_F(MainWindow, SaveWritesTheStructureFileWithItsFilterAndExtension) {
  // This document comes from no file, so even the plain save command has to ask for a name, and
  // the dialog's filter and extension can be checked.
  Doc().ReplaceDocument(WorkedExample());
  QTemporaryDir dir;
  const std::string path = dir.filePath("b.str").toStdString();
  dialogs_.FileAnswers = {path};
  Action("Struktogrammspeichern1")->trigger();
  EXPECT_EQ(dialogs_.Filters.back(), kStructureFilter);
  EXPECT_EQ(dialogs_.DefaultExtensions.back(), "str");
  EXPECT_EQ(ReadFile(path), WriteStructure(Root()));
  // The folders of this path do not exist and saving does not create them, so the command has to
  // report the failure.
  dialogs_.FileAnswers = {dir.filePath("kein/ordner/b.str").toStdString()};
  Action("Speichernunter1")->trigger();
  EXPECT_EQ(dialogs_.Filters.back(), kStructureFilter);
  EXPECT_EQ(dialogs_.DefaultExtensions.back(), "str");
  ASSERT_EQ(dialogs_.Errors.size(), 1u);
  EXPECT_NE(dialogs_.Errors[0].find("kann nicht erstellt werden"), std::string::npos);
}

TEST_F(MainWindow, ExportWritesTheBytesOfTheCommandLineExport) {
  QTemporaryDir dir;
  const std::string str = dir.filePath("b.str").toStdString();
  const std::string pas = dir.filePath("b.pas").toStdString();
  const std::string cli = dir.filePath("cli.pas").toStdString();
  std::unique_ptr<TBlock> tree;
  for (uint32_t seed = 1; !tree || !tree->First; ++seed) tree = RandomTree(seed, 300, 6);
  ASSERT_FALSE(SaveStructureFile(*tree, str));
  dialogs_.FileAnswers = {str};
  Action("Struktogrammladen1")->trigger();
  ASSERT_TRUE(dialogs_.Errors.empty()) << dialogs_.Errors[0];
  ASSERT_NE(Root().First, nullptr);
  // Exporting from a block window still writes the whole document.
  Select(Whole(), &Root());
  Whole().Commands().InneuemFensteranzeigen();
  dialogs_.SaveAnswers = {IUserDialogs::TSaveAnswer{pas, 0}};
  Action("Exportieren1")->trigger();
  EXPECT_EQ(dialogs_.Filters.back().substr(0, 24), "Pascal (*.pas)|*.pas|Pas")
      << "the Pascal text first, as long as no other language was chosen";
  EXPECT_EQ(dialogs_.DefaultNames.back(), pas) << "the document's name, as Pascal";
  const std::string command = std::string(VELMORA_CLI) + " export '" + str + "' -o '" + cli + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  EXPECT_EQ(ReadFile(pas), ReadFile(cli));
  EXPECT_FALSE(ReadFile(pas).empty());
}

TEST_F(MainWindow, CopyThenPasteReplacesTheDocumentByTheImportOfItsExport) {
  Doc().ReplaceDocument(WorkedExample());
  Select(Whole(), &Root());
  Whole().Commands().InneuemFensteranzeigen();
  // Puts a step into the history, so that the count of 0 at the end proves that pasting clears it.
  Doc().SaveUndoStep();
  Action("InZwischenablage1")->trigger();
  const std::string exported = ExportDocument(Root());
  // The export is in code page 1252 while the clipboard holds Unicode text, so both sides are
  // brought to UTF-8 before they are compared.
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), Cp1252ToUtf8(exported));
  Action("AusZwischenablageeinfgen1")->trigger();
  TImportResult expected = ImportPascal(exported);
  ASSERT_TRUE(expected.Root);
  // Pasting makes the imported block the root of a document. The expected tree needs the same step
  // before the comparison, in which an empty string means no difference.
  MakeDocumentRoot(*expected.Root);
  EXPECT_EQ(Difference(Root(), *expected.Root), "");
  EXPECT_EQ(Doc().UndoCount(), 0);
  EXPECT_EQ(Editor().DiagramWindows().size(), 1u);
  EXPECT_TRUE(dialogs_.Informations.empty());
}

TEST_F(MainWindow, PastedUnstorableCharactersBecomeQuestionMarksAndTheUserIsTold) {
  // The Greek letter has no place in code page 1252. The import keeps going with "x := ?" and the
  // message names the character that was lost.
  QGuiApplication::clipboard()->setText(QStringLiteral("begin x := \u03c0; y := 1 end."));
  Action("AusZwischenablageeinfgen1")->trigger();
  ASSERT_EQ(dialogs_.Informations.size(), 1u);
  EXPECT_NE(dialogs_.Informations[0].find("\u03c0"), std::string::npos);
  EXPECT_NE(Dump().find("x := ?"), std::string::npos) << Dump();
}

TEST_F(MainWindow, ExportToAFolderThatDoesNotExistShowsTheCreateFailure) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("kein/ordner/x.pas").toStdString();
  dialogs_.SaveAnswers = {IUserDialogs::TSaveAnswer{path, 0}};
  Action("Exportieren1")->trigger();
  ASSERT_EQ(dialogs_.Errors.size(), 1u);
  EXPECT_EQ(dialogs_.Errors[0],
            "Datei " + path + " kann nicht erstellt werden: der Ordner existiert nicht.");
  EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
  // A cancelled dialog writes nothing and shows nothing more.
  dialogs_.SaveAnswers.clear();
  Action("Exportieren1")->trigger();
  EXPECT_EQ(dialogs_.Errors.size(), 1u);
}

TEST_F(MainWindow, ExportWritesTheLanguageOfTheFileTypeAndOffersItFirstTheNextTime) {
  Doc().ReplaceDocument(WorkedExample());
  QTemporaryDir dir;
  const std::string py = dir.filePath("zaehlen.py").toStdString();
  // The filter of Python chosen (the third: Pascal, Pascal-Programm, Python, ...).
  dialogs_.SaveAnswers = {IUserDialogs::TSaveAnswer{py, 2}};
  Action("Exportieren1")->trigger();
  ASSERT_TRUE(dialogs_.Errors.empty()) << dialogs_.Errors[0];
  EXPECT_NE(dialogs_.Filters.back().find("Pascal-Programm (*.pas)|*.pas|Python (*.py)|*.py|"),
            std::string::npos)
      << dialogs_.Filters.back();
  const code::TCodeExport python = code::ExportProgram(Root(), code::TLanguage::Python);
  EXPECT_EQ(ReadFile(py), python.Text);
  // The next export offers Python first, with the document's name as a Python file.
  dialogs_.SaveAnswers.clear();
  Action("Exportieren1")->trigger();
  EXPECT_EQ(dialogs_.Filters.back().substr(0, 21), "Python (*.py)|*.py|Pa")
      << dialogs_.Filters.back();
  // A name whose extension names another language takes that language, whatever the filter.
  const std::string java = dir.filePath("Zaehler.java").toStdString();
  dialogs_.SaveAnswers = {IUserDialogs::TSaveAnswer{java, 0}};
  Action("Exportieren1")->trigger();
  EXPECT_NE(ReadFile(java).find("public class Zaehler {"), std::string::npos) << ReadFile(java);
}

TEST_F(MainWindow, AProgramALanguageCannotExpressIsRefusedNamingTheElementAndNothingIsWritten) {
  Load("B p\n  A x := 1\n  A x := 'eins'\n");
  QTemporaryDir dir;
  const std::string cs = dir.filePath("p.cs").toStdString();
  dialogs_.SaveAnswers = {IUserDialogs::TSaveAnswer{cs, 0}};
  Action("Exportieren1")->trigger();
  ASSERT_EQ(dialogs_.Errors.size(), 1u);
  EXPECT_NE(dialogs_.Errors[0].find("nicht nach C# übersetzt"), std::string::npos)
      << dialogs_.Errors[0];
  EXPECT_NE(dialogs_.Errors[0].find("„x := 'eins'“"), std::string::npos) << dialogs_.Errors[0];
  EXPECT_NE(dialogs_.Errors[0].find("Die Variable „x“"), std::string::npos) << dialogs_.Errors[0];
  EXPECT_FALSE(QFile::exists(QString::fromStdString(cs)));
}

// ---- Printing ----

TEST_F(MainWindow, PrintingWritesAPdfOfTheActiveWindow) {
  Load("B r\n  B Teil\n    A a\n  I x > 0\n    B Ja-Block\n      A y\n    B Nein-Block\n");
  Select(Whole(), Path("/1"));
  Whole().Commands().InneuemFensteranzeigen();
  QTemporaryDir dir;
  const std::string pdf = dir.filePath("druck.pdf").toStdString();
  printer_.PrintToPdf = pdf;
  Action("Drucken2")->trigger();
  const std::string bytes = ReadFile(pdf);
  ASSERT_GT(bytes.size(), 100u);
  EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
  // The job carries the active window's caption (the PDF title, in UTF-16).
  EXPECT_NE(bytes.find(std::string("\0T\0e\0i\0l", 8)), std::string::npos);
  // The screen shows the selection as before.
  EXPECT_TRUE(Whole().Options().ShowSelection);
  // A cancelled print dialog prints nothing.
  printer_.PrintToPdf.reset();
  // The file of the first job has to go, otherwise its presence would look like output of the
  // cancelled one.
  std::remove(pdf.c_str());
  Action("Drucken2")->trigger();
  EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf)));
}

// ---- Closing ----

TEST_F(MainWindow, ClosingABlockWindowDestroysItAndTheWholeProgramWindowOnlyMinimizes) {
  Load("B r\n  B Teil\n");
  Select(Whole(), Path("/1"));
  Whole().Commands().InneuemFensteranzeigen();
  TForm1* part = Editor().DiagramWindows()[1];
  // A QPointer turns null when its widget is destroyed, which makes the destruction testable; a
  // plain pointer would just dangle.
  QPointer<QWidget> frame = part->parentWidget();
  frame->close();
  QApplication::processEvents();
  // A widget deleted with deleteLater is not destroyed by processEvents called outside a running
  // event loop, so the deferred deletions are sent explicitly.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Editor().DiagramWindows().size(), 1u);
  EXPECT_TRUE(frame.isNull());
  QWidget* wholeFrame = Whole().parentWidget();
  wholeFrame->close();
  QApplication::processEvents();
  EXPECT_EQ(Editor().DiagramWindows().size(), 1u);
  // The close request for this frame only minimizes it. The frame still exists, so a plain pointer
  // is enough here.
  EXPECT_TRUE(wholeFrame->isMinimized());
}

TEST(FileFilter, BecomesQtsForm) {
  // Qt wants the patterns in parentheses after the description and two semicolons between entries.
  EXPECT_EQ(QtFileFilter(kStructureFilter), "Struktogramme (*.str);;Alle Dateien (*)");
  EXPECT_EQ(QtFileFilter(kSourceFilter), "Quellcode (*.pas);;Alle Dateien (*)");
}

}  // namespace
}  // namespace velmora::testing
