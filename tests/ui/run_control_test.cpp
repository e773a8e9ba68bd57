// Running the program in the editor: the menu "Ausführen", stepping, the panels, input, the end
// of a run, an endless loop stopped, breakpoints, editing during a run, the text check, and the
// marks as the windows show them.
#include <QClipboard>
#include <QGuiApplication>
#include <QDockWidget>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolTip>
#include <QTreeWidget>
#include <map>

#include "cli_runner.h"
#include "editor_fixture.h"
#include "model/run_marks.h"
#include "model/structure_file.h"
#include "render/run_mark_drawing.h"
#include "ui/menu_access_keys.h"
#include "ui/run_control.h"
#include "ui/run_panels.h"
#include "ui/settings_keys.h"

namespace velmora::testing {
namespace {

struct TShownVariable {
  std::string Kind, Value;
  bool Changed = false;
};

class RunInEditor : public TEditorTest {
 protected:
  void SetUp() override {
    QSettings().remove(QLatin1String(setting::kRunGroup));
    TEditorTest::SetUp();
    // No message box in a test: a question nobody expected is counted and answered "Nein".
    Control().AskEndRun = [this] {
      ++unexpected_questions_;
      return false;
    };
  }
  void TearDown() override { EXPECT_EQ(unexpected_questions_, 0); }

  int unexpected_questions_ = 0;

  TRunControl& Control() { return Editor().RunControl(); }
  const TRunMarks& Marks() { return Doc().RunMarks(); }
  void Trigger(const char* name) {
    QAction* a = Action(name);
    ASSERT_NE(a, nullptr) << name;
    a->trigger();
  }
  // Until the run no longer goes on by itself (the end, an error, a breakpoint, a read).
  void WaitUntilHalted() {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Control().Running(); }, 60000));
  }
  std::string Output() { return Control().Output().Text()->toPlainText().toStdString(); }
  std::string Status() { return Control().Output().Status()->text().toStdString(); }
  run::TRunState State() { return Control().Run()->State(); }
  std::map<std::string, TShownVariable> Shown() {
    std::map<std::string, TShownVariable> shown;
    QTreeWidget* tree = Control().Variables().Tree();
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* item = tree->topLevelItem(i);
      shown[item->text(0).toStdString()] = {item->text(1).toStdString(),
                                            item->text(2).toStdString(), item->font(0).bold()};
    }
    return shown;
  }
  void EnterLine(const char* line) {
    QLineEdit* input = Control().Output().Input();
    ASSERT_TRUE(Control().Output().Asking());
    input->setText(QString::fromUtf8(line));  // typed keys are ASCII only in the test library
    QTest::keyClick(input, Qt::Key_Return);
  }
  // How many pixels of the window show a colour, and the smallest rectangle that holds them.
  struct TColorArea {
    int Pixels = 0;
    QRect Bounds;
  };
  static TColorArea Area(TForm1& window, TColor color) {
    const QImage image = window.viewport()->grab().toImage();
    const QColor wanted(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    TColorArea area;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, y) != wanted) continue;
        ++area.Pixels;
        area.Bounds |= QRect(x, y, 1, 1);
      }
    }
    return area;
  }
  static int Pixels(TForm1& window, TColor color) { return Area(window, color).Pixels; }
  // How a mark covers an element's box: filling it (in the Struktogramm across the whole
  // column, which may be wider than the element), or as a bar inside it.
  enum class TMark { Fill, Bar };
  // Whether every pixel of the colour lies on the element's box as the window shows it: a fill
  // in its rows from its left edge on, covering at least a quarter of the element (a mark, not a
  // stray spot); a bar inside the element's own rectangle.
  static ::testing::AssertionResult MarksTheElement(TForm1& window, const TElement& e, TColor color,
                                                    TMark mark) {
    const std::optional<TRect> rect = window.ElementRect(e);
    if (!rect) return ::testing::AssertionFailure() << "the window does not show the element";
    const TRect r = window.WindowRect(*rect);
    const QRect own =
        QRect(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom)) & window.viewport()->rect();
    const QRect rows =
        QRect(QPoint(own.left(), own.top()), QPoint(window.viewport()->width() - 1, own.bottom()));
    const TColorArea area = Area(window, color);
    if (area.Pixels == 0) return ::testing::AssertionFailure() << "no mark";
    const QRect& where = mark == TMark::Fill ? rows : own;
    if (!where.contains(area.Bounds) || area.Bounds.left() > own.right()) {
      return ::testing::AssertionFailure()
             << "the mark at (" << area.Bounds.left() << ", " << area.Bounds.top() << ") - ("
             << area.Bounds.right() << ", " << area.Bounds.bottom() << ") is not on the box ("
             << own.left() << ", " << own.top() << ") - (" << own.right() << ", " << own.bottom()
             << ")";
    }
    if (mark == TMark::Fill && area.Pixels * 4 < own.width() * own.height()) {
      return ::testing::AssertionFailure() << "the mark covers only " << area.Pixels << " pixels";
    }
    return ::testing::AssertionSuccess();
  }
};

TEST_F(RunInEditor, TheMenuHoldsTheCommandsWithTheirKeys) {
  const struct {
    const char* Name;
    const char* Caption;
    const char* Keys;
  } items[] = {{"Starten1", "Starten/Fortsetzen", "F9"},
               {"Einzelschritt1", "Einzelschritt", "F8"},
               {"Anhalten1", "Anhalten", ""},
               {"Beenden1", "Beenden", "Strg+F2"},
               {"Haltepunkt1", "Haltepunkt an/aus", "F5"},
               {"Textepruefen1", "Texte prüfen", ""}};
  for (const auto& item : items) {
    QAction* a = Action(item.Name);
    ASSERT_NE(a, nullptr) << item.Name;
    EXPECT_EQ(WithoutAccessKey(a->text()).toStdString(), item.Caption);
    EXPECT_EQ(a->shortcut().toString(QKeySequence::NativeText).toStdString(), item.Keys);
  }
  EXPECT_TRUE(Action("Textepruefen1")->isCheckable());
  EXPECT_FALSE(Action("Textepruefen1")->isChecked()) << "off until the user turns it on";
  EXPECT_FALSE(Action("Anhalten1")->isEnabled());
  EXPECT_FALSE(Action("Beenden1")->isEnabled());
  EXPECT_NE(Editor().findChild<QSlider*>(QStringLiteral("Geschwindigkeit")), nullptr);
  // The panels appear with the first run.
  EXPECT_FALSE(Control().VariablesDock()->isVisible());
  EXPECT_FALSE(Control().OutputDock()->isVisible());
}

TEST_F(RunInEditor, SingleStepsMarkEachElementInTurnAndShowWhatChanged) {
  Load(
      "B r\n  A x := 1; y := 'a'\n  A x := x + 1\n  I x > 1\n    B ja\n      A z := 2.5\n"
      "    B nein\n");
  const std::vector<std::pair<const char*, const char*>> steps = {
      {"/", "the root block is entered"},
      {"/1", ""},
      {"/2", ""},
      {"/3", ""},
      {"/3/b1", ""},
      {"/3/b1/1", ""}};
  Trigger("Einzelschritt1");  // starts the run: nothing has run yet, the first element is marked
  EXPECT_TRUE(Control().Active());
  EXPECT_TRUE(Control().OutputDock()->isVisible());
  EXPECT_TRUE(Control().VariablesDock()->isVisible());
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(PathOf(Marks().Next()), steps[i].first) << "before step " << i;
    if (i + 1 < steps.size()) Trigger("Einzelschritt1");
  }
  // The next element lies in the decision's yes block: its holders from the root down.
  ASSERT_EQ(Marks().NextHolders().size(), 3u);
  EXPECT_EQ(Marks().NextHolders()[0], &Root());
  EXPECT_EQ(Marks().NextHolders()[1], Path("/3"));
  EXPECT_EQ(Marks().NextHolders()[2], Path("/3/b1"));

  // After "x := x + 1" x stood out; the test of the decision changed nothing.
  std::map<std::string, TShownVariable> shown = Shown();
  EXPECT_EQ(shown["x"].Value, "2");
  EXPECT_EQ(shown["x"].Kind, "ganze Zahl");
  EXPECT_FALSE(shown["x"].Changed);
  EXPECT_EQ(shown["y"].Value, "'a'");
  EXPECT_EQ(shown.count("z"), 0u);

  Trigger("Einzelschritt1");
  shown = Shown();
  EXPECT_EQ(shown["z"].Value, "2.5");
  EXPECT_TRUE(shown["z"].Changed);
  EXPECT_FALSE(shown["x"].Changed);
  // The end: nothing marked, the commands back to a new start.
  EXPECT_FALSE(Control().Active());
  EXPECT_EQ(Marks().Next(), nullptr);
  EXPECT_EQ(State(), run::TRunState::Finished);
  EXPECT_NE(Status().find("zu Ende"), std::string::npos) << Status();
  EXPECT_FALSE(Action("Beenden1")->isEnabled());
  EXPECT_TRUE(Action("Starten1")->isEnabled());
}

TEST_F(RunInEditor, StartRunsToTheEndAndShowsTheOutput) {
  Load(
      "B r\n  A write('Summe: ')\n  F i von 1 bis 4\n    B\n      A s := s + i\n"
      "  A writeln(s)\n");
  // s has no value before the loop: the run fails, then a fixed program runs through.
  Trigger("Starten1");
  WaitUntilHalted();
  EXPECT_EQ(State(), run::TRunState::Failed);
  EXPECT_NE(Status().find("Die Variable „s“ hat noch keinen Wert"), std::string::npos) << Status();
  EXPECT_NE(Status().find("„s := s + i“"), std::string::npos) << Status();
  EXPECT_EQ(Whole().Options().CurrentSelection(), Path("/2/b1/1")) << "the failed element";
  EXPECT_EQ(Output(), "Summe: ");

  Load(
      "B r\n  A write('Summe: '); s := 0\n  F i von 1 bis 4\n    B\n      A s := s + i\n"
      "  A writeln(s)\n  A writeln('Ende')\n");
  Trigger("Starten1");
  WaitUntilHalted();
  EXPECT_EQ(State(), run::TRunState::Finished);
  EXPECT_EQ(Output(), "Summe: 10\nEnde\n");
  EXPECT_EQ(Marks().Next(), nullptr);
  EXPECT_EQ(Shown()["s"].Value, "10");

  // Started again: a fresh run, the output of the last one gone.
  Trigger("Starten1");
  WaitUntilHalted();
  EXPECT_EQ(Output(), "Summe: 10\nEnde\n");
}

TEST_F(RunInEditor, ATextThatCannotBeRunStopsTheRunBeforeItsFirstStep) {
  Load("B r\n  A writeln('vorher')\n  A x := (1 + \n");
  Trigger("Starten1");
  WaitUntilHalted();
  EXPECT_EQ(State(), run::TRunState::Failed);
  EXPECT_EQ(Output(), "") << "nothing ran";
  EXPECT_NE(Status().find("Diese Anweisung kann nicht ausgeführt werden"), std::string::npos)
      << Status();
  EXPECT_EQ(Whole().Options().CurrentSelection(), Path("/2"));
  EXPECT_EQ(Control().Run()->StepsDone(), 0u);
}

TEST_F(RunInEditor, AReadAsksForALineAndTheRunGoesOn) {
  Load("B r\n  A write('Zahl? '); readln(n)\n  A writeln(n * 2)\n  A readln(s); writeln(s)\n");
  Trigger("Starten1");
  WaitUntilHalted();
  EXPECT_EQ(State(), run::TRunState::WaitingForInput);
  EXPECT_EQ(Output(), "Zahl? ") << "the prompt shows before the program waits";
  EXPECT_TRUE(Control().Output().Asking());
  EXPECT_EQ(Control().Output().Prompt()->text().toStdString(), "Eingabe für n:");
  EXPECT_EQ(Marks().Next(), Path("/1")) << "the element that reads stays marked";
  EnterLine("21");
  WaitUntilHalted();
  EXPECT_EQ(State(), run::TRunState::WaitingForInput);
  EXPECT_EQ(Marks().Next(), Path("/3"));
  EnterLine("Grüße");  // leaves the program as Windows-1252 and comes back the same
  WaitUntilHalted();
  EXPECT_EQ(State(), run::TRunState::Finished);
  EXPECT_FALSE(Control().Output().Asking());
  EXPECT_EQ(Output(), "Zahl? 21\n42\nGrüße\nGrüße\n") << "the lines typed stay in sight";
  EXPECT_EQ(Shown()["n"].Kind, "ganze Zahl");

  // The keys typed into the panels are no commands for the diagram: Return ends the line and
  // opens no text, Delete deletes nothing.
  Select(Whole(), Path("/2"));
  const std::string tree = Dump();
  Trigger("Einzelschritt1");
  Trigger("Einzelschritt1");
  Trigger("Einzelschritt1");
  EnterLine("7");
  EXPECT_TRUE(dialogs_.Prompts.empty());
  QTest::keyClick(Control().Output().Input(), Qt::Key_Delete);
  QTest::keyClick(Control().Output().Text(), Qt::Key_Delete);
  QTest::keyClick(Control().Variables().Tree(), Qt::Key_Delete);
  QTest::keyClick(Control().Variables().Tree(), Qt::Key_Return);
  EXPECT_EQ(Dump(), tree);
  EXPECT_TRUE(dialogs_.Prompts.empty());
  EXPECT_TRUE(Control().Active());
  Trigger("Beenden1");

  // Stepping: the line entered finishes the step that read, and the run stays paused.
  Trigger("Einzelschritt1");
  Trigger("Einzelschritt1");
  Trigger("Einzelschritt1");
  EXPECT_EQ(State(), run::TRunState::WaitingForInput);
  EnterLine("5");
  EXPECT_EQ(State(), run::TRunState::Paused);
  EXPECT_EQ(Marks().Next(), Path("/2"));
  Trigger("Einzelschritt1");
  EXPECT_EQ(Output(), "Zahl? 5\n10\n");
  // "Beenden" while the program waits ends it and takes the input line away.
  Trigger("Einzelschritt1");
  EXPECT_EQ(State(), run::TRunState::WaitingForInput);
  Trigger("Beenden1");
  EXPECT_EQ(State(), run::TRunState::Stopped);
  EXPECT_FALSE(Control().Output().Asking());
  EXPECT_EQ(Marks().Next(), nullptr);
}

// Keys typed in the diagram while the program runs or waits for input go to the input line: a
// pupil who types the answer before the line shows loses nothing and edits nothing.
TEST_F(RunInEditor, TypingWhileTheProgramRunsOrWaitsGoesToTheInputLine) {
  Load(
      "B r\n  A writeln('Wie viele?')\n  A readln(n)\n  A writeln(n * 2)\n  A readln(m)\n"
      "  A writeln(m + 1)\n");
  Select(Whole(), Path("/1"));
  const std::string tree = Dump();
  Control().SetSpeed(1);  // a step a second: the keys come long before the read
  Trigger("Starten1");
  ASSERT_TRUE(Control().Running());
  Whole().setFocus();
  QTest::keyClicks(&Whole(), "21");
  QTest::keyClick(&Whole(), Qt::Key_Return);
  EXPECT_TRUE(Control().Running());
  // Not read yet: the line says that it waits.
  EXPECT_EQ(Control().Output().Prompt()->text().toStdString(), "Eingabe (1 Zeile wartet):");
  EXPECT_EQ(Output(), "");
  Control().SetSpeed(kSpeedPositions);
  WaitUntilHalted();
  // The line typed ahead was read; the second read waits, and says for which variable.
  EXPECT_EQ(State(), run::TRunState::WaitingForInput);
  EXPECT_EQ(Control().Output().Prompt()->text().toStdString(), "Eingabe für m:");
  Whole().setFocus();
  QTest::keyClicks(&Whole(), "4");
  QTest::keyClick(&Whole(), Qt::Key_Return);
  WaitUntilHalted();
  EXPECT_EQ(State(), run::TRunState::Finished);
  // A line shows in the output when the program reads it (the record keeps it there, so that
  // going back and forth shows the same); the one typed ahead waited for it.
  EXPECT_EQ(Output(), "Wie viele?\n21\n42\n4\n5\n");
  EXPECT_EQ(Dump(), tree) << "nothing was inserted or edited";
  EXPECT_TRUE(dialogs_.Prompts.empty());
  // With the run over, the keys are the diagram's again.
  dialogs_.InputAnswers = {std::string("x := 1")};
  QTest::keyClick(&Whole(), Qt::Key_Return);
  EXPECT_EQ(dialogs_.Prompts.size(), 1u);
}

// A new document (Neu, loaded, pasted) shows nothing of the last run: no output, no values, no
// error in the status line.
TEST_F(RunInEditor, ANewDocumentForgetsTheLastRun) {
  TTempDir dir;
  const std::string file = dir.Write("andere.str", WriteStructure(*TreeFromDump("B r\n  A a\n")));
  const std::vector<std::pair<const char*, std::function<void()>>> replacements = {
      {"Neu", [&] { Trigger("Neu1"); }},
      {"laden", [&] { Editor().OpenStructureFile(file); }},
      {"einfuegen",
       [&] {
         QGuiApplication::clipboard()->setText(QStringLiteral("begin x := 1 end."));
         Trigger("AusZwischenablageeinfgen1");
       }},
  };
  for (const auto& [name, replace] : replacements) {
    Load("B r\n  A n := 7; writeln('Ausgabe ', n)\n  A n := n div 0\n");
    Trigger("Starten1");
    WaitUntilHalted();
    ASSERT_EQ(State(), run::TRunState::Failed) << name;
    ASSERT_FALSE(Output().empty());
    ASSERT_FALSE(Shown().empty());
    ASSERT_NE(Status().find("Division durch 0"), std::string::npos) << Status();
    replace();
    EXPECT_EQ(Output(), "") << name;
    EXPECT_TRUE(Shown().empty()) << name;
    EXPECT_EQ(Status(), "") << name;
    EXPECT_EQ(Control().Run(), nullptr) << name;
  }
}

TEST(RunStatus, CountsStepsInGerman) {
  const struct {
    uint64_t steps;
    const char* text;
  } cases[] = {{0, "0 Schritte"},
               {1, "1 Schritt"},
               {2, "2 Schritte"},
               {1000, "1.000 Schritte"},
               {237608000, "237.608.000 Schritte"}};
  for (const auto& c : cases) EXPECT_EQ(StepCountText(c.steps).toStdString(), c.text);
}

TEST_F(RunInEditor, TheSpeedSliderSaysWhichEndIsSlow) {
  auto* slow = Editor().findChild<QLabel*>(QStringLiteral("Langsam"));
  auto* fast = Editor().findChild<QLabel*>(QStringLiteral("Schnell"));
  auto* slider = Editor().findChild<QSlider*>(QStringLiteral("Geschwindigkeit"));
  ASSERT_TRUE(slow && fast && slider);
  EXPECT_EQ(slow->text().toStdString(), "langsam");
  EXPECT_EQ(fast->text().toStdString(), "schnell");
  EXPECT_TRUE(slow->isVisible() && fast->isVisible());
  EXPECT_LT(slow->geometry().right(), slider->geometry().left());
  EXPECT_GT(fast->geometry().left(), slider->geometry().right());
  // The slow end is where the slider's value is smallest.
  EXPECT_GT(StepsPerSecond(slider->maximum()) == 0 ? 1 << 30 : StepsPerSecond(slider->maximum()),
            StepsPerSecond(slider->minimum()));
}

TEST_F(RunInEditor, AnEndlessLoopKeepsTheEditorAnsweringAndStopsAtOnce) {
  Load("B r\n  A i := 0\n  W true\n    B\n      A i := i + 1; writeln(i)\n");
  Trigger("Starten1");
  EXPECT_TRUE(Control().Running());
  // The event loop goes on while the program runs: timers, painting and the commands.
  QTest::qWait(300);
  EXPECT_TRUE(Control().Running());
  EXPECT_TRUE(Action("Anhalten1")->isEnabled());
  EXPECT_FALSE(Action("Einzelschritt1")->isEnabled());
  Trigger("Anhalten1");
  EXPECT_FALSE(Control().Running()) << "at once, not after the program";
  EXPECT_TRUE(Control().Active());
  const uint64_t steps = Control().Run()->StepsDone();
  EXPECT_GT(steps, 0u);
  QTest::qWait(50);
  EXPECT_EQ(Control().Run()->StepsDone(), steps) << "paused means paused";
  EXPECT_NE(Marks().Next(), nullptr);
  EXPECT_NE(Status().find("Angehalten"), std::string::npos) << Status();
  // The panels show the run where it stopped.
  const std::string i = Shown()["i"].Value;
  EXPECT_NE(i, "");
  EXPECT_NE(Output().find(i + "\n"), std::string::npos);
  EXPECT_LE(Control().Output().Text()->blockCount(), TOutputPanel::kMaxLines);

  Trigger("Starten1");
  QTest::qWait(100);
  Trigger("Beenden1");
  EXPECT_FALSE(Control().Running());
  EXPECT_FALSE(Control().Active());
  EXPECT_EQ(State(), run::TRunState::Stopped);
  EXPECT_EQ(Marks().Next(), nullptr);
  EXPECT_NE(Status().find("Beendet"), std::string::npos) << Status();
}

TEST_F(RunInEditor, TheKeysDriveTheRun) {
  Load("B r\n  A x := 1\n  A x := 2\n");
  Editor().activateWindow();
  Whole().setFocus();
  QTest::keyClick(&Whole(), Qt::Key_F8);
  EXPECT_EQ(Marks().Next(), &Root());
  QTest::keyClick(&Whole(), Qt::Key_F8);
  EXPECT_EQ(Marks().Next(), Path("/1"));
  Select(Whole(), Path("/2"));
  QTest::keyClick(&Whole(), Qt::Key_F5);
  EXPECT_TRUE(Marks().HasBreakpoint(Path("/2")));
  QTest::keyClick(&Whole(), Qt::Key_F2, Qt::ControlModifier);
  EXPECT_FALSE(Control().Active());
  QTest::keyClick(&Whole(), Qt::Key_F9);
  WaitUntilHalted();
  EXPECT_EQ(State(), run::TRunState::AtBreakpoint);
}

TEST_F(RunInEditor, BreakpointsStopTheRunBeforeTheirElement) {
  Load(
      "B r\n  A writeln(1)\n  F i von 1 bis 3\n    B\n      A writeln('Runde ', i)\n"
      "  A writeln(2)\n");
  Select(Whole(), Path("/2/b1/1"));
  Trigger("Haltepunkt1");
  EXPECT_TRUE(Marks().HasBreakpoint(Path("/2/b1/1")));
  Trigger("Starten1");
  for (int round = 1; round <= 3; ++round) {
    WaitUntilHalted();
    ASSERT_EQ(State(), run::TRunState::AtBreakpoint) << round;
    EXPECT_EQ(Marks().Next(), Path("/2/b1/1"));
    EXPECT_NE(Status().find("Haltepunkt"), std::string::npos);
    std::string expected = "1\n";
    for (int r = 1; r < round; ++r) expected += "Runde " + std::to_string(r) + "\n";
    EXPECT_EQ(Output(), expected);
    if (round == 2) {
      // Taken away while the run stands there: the run goes on to the end.
      Trigger("Haltepunkt1");
      EXPECT_FALSE(Marks().HasBreakpoint(Path("/2/b1/1")));
      Trigger("Starten1");
      WaitUntilHalted();
      EXPECT_EQ(State(), run::TRunState::Finished);
      EXPECT_EQ(Output(), "1\nRunde 1\nRunde 2\nRunde 3\n2\n");
      break;
    }
    Trigger("Starten1");
  }
  // A breakpoint goes with its element.
  Select(Whole(), Path("/3"));
  Trigger("Haltepunkt1");
  TElement* gone = Path("/3");
  EXPECT_TRUE(Marks().HasBreakpoint(gone));
  Select(Whole(), gone);
  Whole().Commands().Loeschen();
  EXPECT_TRUE(Marks().Breakpoints().empty());
}

TEST_F(RunInEditor, EditingDuringARunAsksAndEndsItFirst) {
  Load("B r\n  A x := 1\n  A x := 2\n  A x := 3\n");
  int asked = 0;
  bool answer = false;
  Control().AskEndRun = [&] {
    ++asked;
    return answer;
  };
  Trigger("Einzelschritt1");
  Trigger("Einzelschritt1");
  const std::string before = Dump();

  // Declined: nothing changes, the run stays where it was.
  Select(Whole(), Path("/2"));
  Whole().Commands().Loeschen();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Dump(), before);
  EXPECT_TRUE(Control().Active());
  dialogs_.InputAnswers = {std::string("y := 5")};
  Whole().Commands().Textbearbeiten();
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(dialogs_.Prompts.empty()) << "asked before the text prompt opens";
  EXPECT_EQ(Dump(), before);
  dialogs_.InputAnswers.clear();
  Whole().Commands().Einfuegen(TInsertKind::Anweisung);
  Action("Neu1")->trigger();
  EXPECT_EQ(asked, 4);
  EXPECT_EQ(Dump(), before);
  EXPECT_EQ(Marks().Next(), Path("/1"));
  // Looking and stepping ask nothing.
  Whole().Commands().ChangeDisplay();
  Trigger("Einzelschritt1");
  EXPECT_EQ(asked, 4);
  EXPECT_EQ(Marks().Next(), Path("/2"));

  // Agreed: the run ends, then the edit happens.
  answer = true;
  Select(Whole(), Path("/2"));
  Whole().Commands().Loeschen();
  EXPECT_EQ(asked, 5);
  EXPECT_FALSE(Control().Active());
  EXPECT_EQ(Marks().Next(), nullptr);
  EXPECT_EQ(Root().First->Next->Text, "x := 3");
  // With no run under way nobody is asked.
  Doc().Undo();
  EXPECT_EQ(asked, 5);
  EXPECT_EQ(Dump(), before);

  // A running program is asked about too, and waits while the user answers.
  Load("B r\n  W true\n    B\n      A i := 1\n");
  Trigger("Starten1");
  QTest::qWait(50);
  answer = false;
  Doc().Undo();  // nothing to undo after a new document: nobody asked
  Select(Whole(), Path("/1"));
  Whole().Commands().Loeschen();
  EXPECT_EQ(asked, 6);
  EXPECT_TRUE(Control().Running()) << "declined: it runs on";
  answer = true;
  Whole().Commands().Loeschen();
  EXPECT_FALSE(Control().Active());
  EXPECT_EQ(Root().First, nullptr);

  // A change that comes without asking ends the run all the same, before the tree changes.
  Load("B r\n  A x := 1\n  A x := 2\n");
  Trigger("Einzelschritt1");
  Trigger("Einzelschritt1");
  {
    const TDocument::TEdit edit = Doc().Edit();
    EXPECT_FALSE(Control().Active());
    edit.Root().First.reset();
  }
  EXPECT_NE(Status().find("geändert"), std::string::npos) << Status();
}

TEST_F(RunInEditor, CheckingTextsMarksTheTextsThatCannotBeRunAsTheUserEdits) {
  Load(
      "B r\n  A x := (1 + \n  I x >\n    B ja\n    B nein\n  A writeln(x)\n  F i := 1 bis\n"
      "    B\n");
  EXPECT_TRUE(Marks().Problems().empty()) << "off by default";
  Trigger("Textepruefen1");
  EXPECT_TRUE(Action("Textepruefen1")->isChecked());
  ASSERT_NE(Marks().Problem(Path("/1")), nullptr);
  EXPECT_NE(Marks().Problem(Path("/1"))->find("Diese Anweisung kann nicht ausgeführt werden"),
            std::string::npos);
  EXPECT_NE(Marks().Problem(Path("/2")), nullptr);
  EXPECT_EQ(Marks().Problem(Path("/3")), nullptr);
  EXPECT_NE(Marks().Problem(Path("/4")), nullptr);

  // The message as the tooltip of the element.
  const std::optional<QPoint> at = PointOn(Whole(), Path("/1"));
  ASSERT_TRUE(at);
  QHelpEvent help(QEvent::ToolTip, *at, Whole().viewport()->mapToGlobal(*at));
  QApplication::sendEvent(Whole().viewport(), &help);
  EXPECT_EQ(QToolTip::text().toStdString(), *Marks().Problem(Path("/1")));
  QToolTip::hideText();

  // Mended by the user: the mark goes; a new bad text gets one.
  Select(Whole(), Path("/1"));
  dialogs_.InputAnswers = {std::string("x := (1 + 2)")};
  Whole().Commands().Textbearbeiten();
  EXPECT_EQ(Marks().Problem(Path("/1")), nullptr);
  Select(Whole(), Path("/3"));
  dialogs_.InputAnswers = {std::string("writeln(x")};
  Whole().Commands().Textbearbeiten();
  EXPECT_NE(Marks().Problem(Path("/3")), nullptr);

  // Remembered for the next start; off again, the marks go.
  Start({});
  EXPECT_TRUE(Action("Textepruefen1")->isChecked());
  Load("B r\n  A x :=\n");
  EXPECT_NE(Marks().Problem(Path("/1")), nullptr);
  Trigger("Textepruefen1");
  EXPECT_TRUE(Marks().Problems().empty());
  Start({});
  EXPECT_FALSE(Action("Textepruefen1")->isChecked());
}

// What the user sees: the element that runs next filled in its colour and the breakpoint's bar,
// in both views and in every window that shows them; the active window scrolls to the element.
TEST_F(RunInEditor, TheWindowsShowTheMarksInBothViews) {
  std::string dump = "B r\n  A x := 0\n  B Teil\n    A x := x + 1\n    A x := x + 2\n";
  for (int i = 0; i < 40; ++i) dump += "  A x := x + " + std::to_string(i) + "\n";
  Load(dump.c_str());
  Select(Whole(), Path("/2"));
  Whole().Commands().InneuemFensteranzeigen();
  ASSERT_EQ(Editor().DiagramWindows().size(), 2u);
  TForm1& part = *Editor().DiagramWindows()[1];
  Select(part, Path("/2/2"));
  Trigger("Haltepunkt1");
  for (const bool flowchart : {true, false}) {
    if (flowchart) {
      Trigger("Flussdiagramm1");
    } else {
      Trigger("Struktogramm1");
    }
    Trigger("Starten1");
    WaitUntilHalted();
    ASSERT_EQ(Marks().Next(), Path("/2/2"));
    QApplication::processEvents();
    for (TForm1* window : Editor().DiagramWindows()) {
      EXPECT_TRUE(MarksTheElement(*window, *Path("/2/2"), kRunNextFill, TMark::Fill)) << flowchart;
      EXPECT_TRUE(MarksTheElement(*window, *Path("/2/2"), kBreakpointColor, TMark::Bar))
          << flowchart;
    }
    // Minimized in the whole-program window, the block is marked as a whole.
    Whole().ChangeMinimize(static_cast<TBlock*>(Path("/2")));
    QApplication::processEvents();
    EXPECT_FALSE(Whole().ElementRect(*Path("/2/2")));
    EXPECT_TRUE(MarksTheElement(Whole(), *Path("/2"), kRunNextFill, TMark::Fill)) << flowchart;
    Whole().ChangeMinimize(static_cast<TBlock*>(Path("/2")));
    Trigger("Beenden1");
    QApplication::processEvents();
    EXPECT_EQ(Pixels(Whole(), kRunNextFill), 0) << "a run that ended marks nothing";
  }

  // Far down in a small window: stepping there scrolls it into view in the active window.
  Editor().DiagramWindows()[1]->Close();
  QApplication::processEvents();
  Select(Whole(), Path("/2/2"));
  Trigger("Haltepunkt1");
  EXPECT_TRUE(Marks().Breakpoints().empty());
  Whole().parentWidget()->resize(300, 200);
  QApplication::processEvents();
  Select(Whole(), Path("/40"));
  Trigger("Haltepunkt1");
  Trigger("Starten1");
  WaitUntilHalted();
  ASSERT_EQ(Marks().Next(), Path("/40"));
  const std::optional<TRect> r = Whole().ElementRect(*Path("/40"));
  ASSERT_TRUE(r);
  const TPoint scroll = Whole().ScrollPosition();
  const TRect seen = Whole().VisiblePart();
  EXPECT_GE(r->Top - scroll.Y, seen.Top);
  EXPECT_LE(r->Bottom - scroll.Y, seen.Bottom);
}

}  // namespace
}  // namespace velmora::testing

namespace velmora::testing {
namespace {

// A program that writes without end, with or without line ends, cannot make the panel grow
// without bound: it keeps its last lines, and a line without end goes on in the next.
TEST(OutputPanel, KeepsItsLastLinesAndBreaksEndlessLines) {
  TOutputPanel panel;
  panel.Append(std::string(2 * TOutputPanel::kMaxLineLength + 10, 'x'));
  panel.Append("y\nab");
  QTextDocument* text = panel.Text()->document();
  ASSERT_EQ(text->blockCount(), 4);
  EXPECT_EQ(text->findBlockByNumber(0).length() - 1,
            static_cast<int>(TOutputPanel::kMaxLineLength));
  EXPECT_EQ(text->findBlockByNumber(1).length() - 1,
            static_cast<int>(TOutputPanel::kMaxLineLength));
  EXPECT_EQ(text->findBlockByNumber(2).text().toStdString(), std::string(10, 'x') + "y");
  EXPECT_EQ(text->findBlockByNumber(3).text().toStdString(), "ab");

  panel.Clear();
  std::string many;
  for (int i = 0; i < TOutputPanel::kMaxLines + 100; ++i) many += std::to_string(i) + "\n";
  panel.Append(many);
  EXPECT_LE(text->blockCount(), TOutputPanel::kMaxLines);
  EXPECT_EQ(text->lastBlock().previous().text().toStdString(),
            std::to_string(TOutputPanel::kMaxLines + 99));
  // Bytes of Windows-1252 come out as the characters they stand for.
  panel.Clear();
  panel.Append(
      "Gr\xFC\xDF"
      "e");
  EXPECT_EQ(panel.Text()->toPlainText().toStdString(), "Grüße");
}

}  // namespace
}  // namespace velmora::testing
