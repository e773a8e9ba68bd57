// Learning while running, in the editor: "Schritt zurück" and "Zurück bis zum Haltepunkt", the
// "Schreibtischtest" panel (against velmora-cli run --table), how often each element ran,
// values changed while paused and expressions watched.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDockWidget>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTableView>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>
#include <map>

#include "cli_runner.h"
#include "editor_fixture.h"
#include "model/run_marks.h"
#include "model/structure_file.h"
#include "render/run_mark_drawing.h"
#include "ui/desk_check_panel.h"
#include "ui/menu_access_keys.h"
#include "ui/run_control.h"
#include "ui/run_panels.h"
#include "ui/settings_keys.h"

namespace velmora::testing {
namespace {

class LearningRun : public TEditorTest {
 protected:
  void SetUp() override {
    QSettings().remove(QLatin1String(setting::kRunGroup));
    TEditorTest::SetUp();
    Control().AskEndRun = [this] {
      ++unexpected_questions_;
      return false;
    };
  }
  void TearDown() override { EXPECT_EQ(unexpected_questions_, 0); }

  TRunControl& Control() { return Editor().RunControl(); }
  const TRunMarks& Marks() { return Doc().RunMarks(); }
  void Trigger(const char* name) {
    QAction* a = Action(name);
    ASSERT_NE(a, nullptr) << name;
    a->trigger();
  }
  void WaitUntilHalted() {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Control().Running(); }, 60000));
  }
  std::string Output() { return Control().Output().Text()->toPlainText().toStdString(); }
  std::string Status() { return Control().Output().Status()->text().toStdString(); }
  run::TRunState State() { return Control().Run()->State(); }
  // Name and value of each variable shown.
  std::map<std::string, std::string> Shown() {
    std::map<std::string, std::string> shown;
    QTreeWidget* tree = Control().Variables().Tree();
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
      shown[tree->topLevelItem(i)->text(0).toStdString()] =
          tree->topLevelItem(i)->text(2).toStdString();
    }
    return shown;
  }
  void EnterLine(const char* line) {
    QLineEdit* input = Control().Output().Input();
    ASSERT_TRUE(Control().Output().Asking());
    input->setText(QString::fromUtf8(line));
    QTest::keyClick(input, Qt::Key_Return);
  }
  QTableView& Table() { return *Control().DeskCheck().View(); }
  std::string Cell(int row, int column) {
    return Table().model()->index(row, column).data().toString().toStdString();
  }

  int unexpected_questions_ = 0;
};

const char* const kReading =
    "B r\n  A readln(n); writeln('n=', n)\n  A x := n * 2\n  A writeln(x)\n  A readln(m)\n"
    "  A writeln(n + m)\n";

TEST_F(LearningRun, TheMenuHoldsTheNewCommandsWithTheirKeys) {
  const struct {
    const char* Name;
    const char* Caption;
    const char* Keys;
  } items[] = {{"Schrittzurueck1", "Schritt zurück", "Shift+F8"},
               {"ZurueckHaltepunkt1", "Zurück bis zum Haltepunkt", "Shift+F9"},
               {"Ausfuehrungenzaehlen1", "Ausführungen zählen", ""},
               {"Schreibtischtest1", "Schreibtischtest", ""}};
  for (const auto& item : items) {
    QAction* a = Action(item.Name);
    ASSERT_NE(a, nullptr) << item.Name;
    EXPECT_EQ(WithoutAccessKey(a->text()).toStdString(), item.Caption);
    // The native text of a key in the test's locale (the editor's translation says Umschalt).
    EXPECT_EQ(a->shortcut().toString(QKeySequence::PortableText).toStdString(), item.Keys);
  }
  EXPECT_FALSE(Action("Schrittzurueck1")->isEnabled()) << "nothing to go back to";
  EXPECT_TRUE(Action("Ausfuehrungenzaehlen1")->isCheckable());
}

// A screen reader names the table and the watches by what they are.
TEST_F(LearningRun, TheTableAndTheWatchesHaveNames) {
  EXPECT_EQ(Table().accessibleName().toStdString(), "Schreibtischtest");
  EXPECT_EQ(Control().Variables().WatchInput()->accessibleName().toStdString(),
            "Ausdruck beobachten");
  EXPECT_EQ(Control().Variables().WatchList()->accessibleName().toStdString(),
            "Beobachtete Ausdrücke");
}

// Back at every step to the start: the mark, the output (with the lines read), the variables and
// the input are as they were; forward again reads the lines without asking.
TEST_F(LearningRun, StepBackRestoresEverythingAndForwardReadsAgainWithoutAsking) {
  Load(kReading);
  struct TSeen {
    const TElement* Next;
    std::string Output;
    std::map<std::string, std::string> Variables;
  };
  std::vector<TSeen> seen;
  Trigger("Einzelschritt1");  // the first element marked
  seen.push_back({Marks().Next(), Output(), Shown()});
  for (const char* line : {"3", "4"}) {
    while (State() != run::TRunState::WaitingForInput) {
      Trigger("Einzelschritt1");
      seen.push_back({Marks().Next(), Output(), Shown()});
    }
    EnterLine(line);  // the rest of the element that reads
    seen.back() = {Marks().Next(), Output(), Shown()};
  }
  while (State() != run::TRunState::Finished) {
    Trigger("Einzelschritt1");
    seen.push_back({Marks().Next(), Output(), Shown()});
  }
  EXPECT_EQ(Output(), "3\nn=3\n6\n4\n7\n");
  // Back, one step at a time: each step's state again.
  for (size_t k = seen.size() - 1; k-- > 0;) {
    ASSERT_TRUE(Action("Schrittzurueck1")->isEnabled()) << k;
    Trigger("Schrittzurueck1");
    EXPECT_EQ(Marks().Next(), seen[k].Next) << k;
    EXPECT_EQ(Output(), seen[k].Output) << k;
    EXPECT_EQ(Shown(), seen[k].Variables) << k;
    EXPECT_FALSE(Control().Output().Asking()) << k;
  }
  EXPECT_FALSE(Action("Schrittzurueck1")->isEnabled());
  // Forward at full speed: both lines are read again, nothing is asked.
  Trigger("Starten1");
  WaitUntilHalted();
  EXPECT_EQ(State(), run::TRunState::Finished);
  EXPECT_EQ(Output(), "3\nn=3\n6\n4\n7\n");
  EXPECT_FALSE(Control().Output().Asking());
}

TEST_F(LearningRun, BackToTheBreakpointAndBackFromAnError) {
  Load("B r\n  A i := 0\n  W i < 3\n    B While-Block\n      A i := i + 1\n  A x := 1 div 0\n");
  Trigger("Starten1");
  WaitUntilHalted();
  ASSERT_EQ(State(), run::TRunState::Failed);
  // Back from the error: the failing element comes next again.
  Trigger("Schrittzurueck1");
  EXPECT_EQ(State(), run::TRunState::Paused);
  EXPECT_EQ(Marks().Next(), Path("/3"));
  EXPECT_EQ(Status().find("Laufzeitfehler"), std::string::npos) << Status();
  Select(Whole(), Path("/2/b1/1"));
  Trigger("Haltepunkt1");
  Trigger("ZurueckHaltepunkt1");
  EXPECT_EQ(Marks().Next(), Path("/2/b1/1"));
  EXPECT_EQ(Shown()["i"], "2");  // before the last pass's statement
  Trigger("ZurueckHaltepunkt1");
  EXPECT_EQ(Shown()["i"], "1");
}

TEST_F(LearningRun, AValueChangedWhilePausedChangesWhatFollowsOrIsRefused) {
  Load("B r\n  A x := 1; s := 'a'\n  A y := x * 10; writeln(y, s)\n");
  Trigger("Einzelschritt1");
  Trigger("Einzelschritt1");
  Trigger("Einzelschritt1");  // x := 1 ran
  QTreeWidget* tree = Control().Variables().Tree();
  ASSERT_EQ(tree->topLevelItemCount(), 2);
  QTreeWidgetItem* x = tree->topLevelItem(0);
  ASSERT_EQ(x->text(0).toStdString(), "x");
  // A wrong kind: the message says why, the value stays.
  tree->setCurrentItem(x);
  QTest::keyClick(tree, Qt::Key_F2);
  QApplication::processEvents();
  QLineEdit* editor = tree->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->setText(QStringLiteral("'zehn'"));
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_TRUE(Control().Variables().Message()->isVisibleTo(&Control().Variables()));
  EXPECT_EQ(Control().Variables().Message()->text().toStdString(),
            "Typfehler: ganze Zahl erwartet, nicht Zeichenkette");
  EXPECT_EQ(Shown()["x"], "1");
  // A value of its kind: the run goes on with it.
  x = tree->topLevelItem(0);
  tree->setCurrentItem(x);
  QTest::keyClick(tree, Qt::Key_F2);
  QApplication::processEvents();
  editor = tree->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->setText(QStringLiteral("x + 4"));
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_FALSE(Control().Variables().Message()->isVisibleTo(&Control().Variables()));
  EXPECT_EQ(Shown()["x"], "5");
  Trigger("Starten1");
  WaitUntilHalted();
  EXPECT_EQ(Output(), "50a\n");
}

TEST_F(LearningRun, WatchedExpressionsAreComputedAfterEachStep) {
  Load("B r\n  A a := 2; b := 3\n  A a := a + 10\n");
  Trigger("Einzelschritt1");
  QLineEdit* input = Control().Variables().WatchInput();
  input->setText(QStringLiteral("a + b"));
  QTest::keyClick(input, Qt::Key_Return);
  input->setText(QStringLiteral("a > 3"));
  QTest::keyClick(input, Qt::Key_Return);
  QTreeWidget* list = Control().Variables().WatchList();
  ASSERT_EQ(list->topLevelItemCount(), 2);
  EXPECT_EQ(list->topLevelItem(0)->text(1).toStdString(), "Die Variable „a“ hat noch keinen Wert");
  Trigger("Einzelschritt1");  // the root block entered
  Trigger("Einzelschritt1");
  EXPECT_EQ(list->topLevelItem(0)->text(1).toStdString(), "5");
  EXPECT_EQ(list->topLevelItem(1)->text(1).toStdString(), "false");
  Trigger("Einzelschritt1");
  EXPECT_EQ(list->topLevelItem(0)->text(1).toStdString(), "15");
  EXPECT_EQ(list->topLevelItem(1)->text(1).toStdString(), "true");
  list->setCurrentItem(list->topLevelItem(0));
  QTest::keyClick(list, Qt::Key_Delete);
  EXPECT_EQ(list->topLevelItemCount(), 1);
  EXPECT_EQ(Control().Variables().Watches(), std::vector<std::string>{"a > 3"});
}

const char* const kTable =
    "B r\n  A readln(n); s := 0\n  F i von 1 bis n\n    B For-Block\n"
    "      I i mod 2 = 0\n        B Ja-Block\n          A s := s + i; a[i] := s\n"
    "        B Nein-Block\n  A t := 'fertig; \"gut\"'\n";

// The panel's table is the command line's: the same rows, saved as the same CSV bytes.
TEST_F(LearningRun, TheTableIsTheCommandLinesAndItsRowsMarkTheirElements) {
  Load(kTable);
  Trigger("Starten1");
  WaitUntilHalted();
  EnterLine("4");
  WaitUntilHalted();
  ASSERT_EQ(State(), run::TRunState::Finished);
  EXPECT_TRUE(Control().DeskCheckDock()->toggleViewAction() != nullptr);
  QAbstractItemModel& model = *Table().model();
  ASSERT_EQ(model.rowCount(), static_cast<int>(Control().Run()->StepsDone()));
  EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString().toStdString(), "Schritt");
  EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString().toStdString(), "n");
  EXPECT_EQ(model.headerData(5, Qt::Horizontal).toString().toStdString(), "a");
  EXPECT_EQ(Cell(1, 0), "2");
  EXPECT_EQ(Cell(1, 1), "readln(n); s := 0");
  EXPECT_EQ(Cell(1, 2), "4");
  // A changed cell stands out.
  EXPECT_TRUE(model.index(1, 2).data(Qt::BackgroundRole).isValid());
  EXPECT_FALSE(model.index(2, 2).data(Qt::BackgroundRole).isValid());

  TTempDir dir;
  const std::string csv = dir.Path("tabelle.csv");
  dialogs_.FileAnswers = {csv};
  Trigger("Schreibtischtest1");
  Control().SaveTableCsv();
  const std::string file = dir.Write("p.str", WriteStructure(Root()));
  const std::string cli = dir.Path("cli.csv");
  const TCliRun run = RunCli({"run", file, "--table", cli}, "4\n");
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(ReadFileBytes(csv), ReadFileBytes(cli));

  // A row selected marks its element in the window.
  Table().selectRow(6);
  EXPECT_EQ(Whole().Options().CurrentSelection(), Control().Run()->ElementOfStep(7));
  // Copied as text with tabs: the heading and the rows selected.
  Table().selectRow(1);
  Control().CopyTable();
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
            "Schritt\tElement\tn\ts\ti\ta\tt\n2\treadln(n); s := 0\t4\t0\t\t\t\n");
}

TEST_F(LearningRun, TheTablePrintsAndBecomesAPictureOrAWorksheet) {
  Load(kTable);
  Trigger("Starten1");
  WaitUntilHalted();
  EnterLine("3");
  WaitUntilHalted();
  TTempDir dir;
  printer_.PrintToPdf = dir.Path("tabelle.pdf");
  Control().PrintTable();
  EXPECT_EQ(ReadFileBytes(*printer_.PrintToPdf).substr(0, 5), "%PDF-");
  auto picture = [&](bool blank, const char* name) {
    Control().DeskCheck().Blank()->setChecked(blank);
    dialogs_.SaveAnswers.push_back(IUserDialogs::TSaveAnswer{dir.Path(name), 0});
    Control().SaveTablePicture();
    QImage image;
    EXPECT_TRUE(image.load(QString::fromStdString(dir.Path(name)))) << name;
    return image;
  };
  const QImage full = picture(false, "voll.png");
  const QImage sheet = picture(true, "blatt.png");
  ASSERT_FALSE(full.isNull());
  // A row per step under the heading; the worksheet has the same grid without the values.
  const int rows = static_cast<int>(Control().Run()->StepsDone()) + 1;
  EXPECT_EQ((full.height() - 1) % rows, 0);
  EXPECT_GE((full.height() - 1) / rows, 14);
  EXPECT_LE((full.height() - 1) / rows, 40);
  EXPECT_EQ(sheet.height(), full.height());
  // The columns' edges, in the heading row; the worksheet differs from the table in the values'
  // columns only (the step and the element stay).
  const int rowHeight = (full.height() - 1) / rows;
  std::vector<int> edges;
  for (int x = 0; x < full.width(); ++x) {
    if (full.pixelColor(x, rowHeight / 2) == QColor(160, 160, 160)) edges.push_back(x);
  }
  ASSERT_GE(edges.size(), 4u);
  int differing = 0;
  for (int y = rowHeight; y < full.height(); ++y) {
    for (int x = 0; x < full.width(); ++x) {
      if (full.pixel(x, y) == sheet.pixel(x, y)) continue;
      ++differing;
      EXPECT_GT(x, edges[2]) << "at " << x << ", " << y;
      if (x <= edges[2]) return;
    }
  }
  EXPECT_GT(differing, 100) << "the values are left out";
  dialogs_.SaveAnswers.push_back(IUserDialogs::TSaveAnswer{dir.Path("tabelle.svg"), 1});
  Control().SaveTablePicture();
  EXPECT_NE(ReadFileBytes(dir.Path("tabelle.svg")).find("<svg"), std::string::npos);
}

// "Ausführungen zählen": the counts are those of --trace; an element that never ran in its
// colour, one that ran in a green; the count in the pointer's tip.
TEST_F(LearningRun, CountsColourTheElementsAndShowInTheTip) {
  Load(
      "B r\n  F i von 1 bis 5\n    B For-Block\n      I i > 10\n        B Ja-Block\n"
      "          A writeln('nie')\n        B Nein-Block\n          A k := i\n");
  Trigger("Ausfuehrungenzaehlen1");
  Trigger("Starten1");
  WaitUntilHalted();
  ASSERT_EQ(State(), run::TRunState::Finished);
  ASSERT_TRUE(Marks().ShowsCounts());
  TTempDir dir;
  const std::string file = dir.Write("p.str", WriteStructure(Root()));
  const TCliRun run = RunCli({"run", file, "--trace"}, "");
  std::map<std::string, uint64_t> traced;
  for (const QString& path :
       QString::fromStdString(run.Err).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    ++traced[path.toStdString()];
  }
  for (const char* path : {"/", "/1", "/1/b1", "/1/b1/1", "/1/b1/1/b1", "/1/b1/1/b1/1",
                           "/1/b1/1/b2", "/1/b1/1/b2/1"}) {
    EXPECT_EQ(Marks().CountOf(Path(path)), traced[path]) << path;
  }
  EXPECT_EQ(Marks().CountOf(Path("/1/b1/1/b1/1")), 0u);
  Whole().RepaintNow();
  QApplication::processEvents();
  const QImage image = Whole().viewport()->grab().toImage();
  auto shows = [&](TColor color) {
    const QColor wanted(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, y) == wanted) return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(shows(kNeverRanFill));
  EXPECT_TRUE(shows(CountFill(5, Marks().MaxCount())));
  // The tip over the element that never ran, and over one that ran.
  auto tip = [&](const char* path) {
    const std::optional<QPoint> at = PointOn(Whole(), Path(path));
    EXPECT_TRUE(at) << path;
    if (!at) return std::string();
    QHelpEvent help(QEvent::ToolTip, *at, Whole().viewport()->mapToGlobal(*at));
    QApplication::sendEvent(Whole().viewport(), &help);
    const std::string text = QToolTip::text().toStdString();
    QToolTip::hideText();
    return text;
  };
  EXPECT_EQ(tip("/1/b1/1/b1/1"), "Nicht ausgeführt");
  EXPECT_EQ(tip("/1/b1/1/b2/1"), "5-mal ausgeführt");
  // Off: the colours go.
  Trigger("Ausfuehrungenzaehlen1");
  EXPECT_FALSE(Marks().ShowsCounts());
}

// A long run keeps its newest steps: the panel says how many were dropped, and going back stops
// there.
TEST_F(LearningRun, ALongRunDropsItsOldestStepsAndSaysSo) {
  Control().SetRecordBounds({500, size_t{256} << 20});
  Load("B r\n  A i := 0\n  W i < 1000\n    B While-Block\n      A i := i + 1\n");
  Trigger("Schreibtischtest1");
  Trigger("Starten1");
  WaitUntilHalted();
  ASSERT_EQ(State(), run::TRunState::Finished);
  const uint64_t oldest = Control().Run()->OldestStep();
  EXPECT_GT(oldest, 0u);
  EXPECT_TRUE(Control().DeskCheck().Note()->isVisibleTo(&Control().DeskCheck()));
  EXPECT_NE(Control().DeskCheck().Note()->text().toStdString().find("verworfen"),
            std::string::npos);
  EXPECT_EQ(Table().model()->rowCount(), static_cast<int>(Control().Run()->StepsDone() - oldest));
  while (Action("Schrittzurueck1")->isEnabled()) Trigger("Schrittzurueck1");
  EXPECT_EQ(Control().Run()->StepsDone(), oldest);
  EXPECT_NE(Status().find("weiter zurück ist nichts aufgezeichnet"), std::string::npos) << Status();
}

}  // namespace
}  // namespace velmora::testing
