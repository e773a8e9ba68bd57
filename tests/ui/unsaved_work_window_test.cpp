// Unsaved work in the main window: the title, the question before "Neu", "Flussdiagramm laden",
// "Aus Zwischenablage einfügen" and closing, the session's end, the recovery copy while editing,
// and the real message boxes.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <filesystem>
#include <functional>

#include "cli_runner.h"
#include "document/recovery/recovery_store.h"
#include "editor_fixture.h"
#include "model/structure_file.h"
#include "ui/qt_dialogs.h"
#include "ui_fakes.h"

namespace velmora::testing {
namespace {

constexpr const char* kTwo = "B r\n  A eins\n  A zwei\n";

// What the window system shows as the title ("[*]" replaced by the mark or removed).
QString ShownTitle(QWidget& window) { return window.windowHandle()->title(); }

// Lists the names of the recovery copies. A folder that does not exist yet counts as empty,
// because iterating over it would throw; files with other endings are left out.
std::vector<std::string> StrFilesIn(const std::string& folder) {
  std::vector<std::string> names;
  if (!std::filesystem::exists(folder)) return names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(".str")) names.push_back(name);
  }
  return names;
}

// The using declarations and FileOf are public because the lambdas in kDiscardCases are not
// members of the class, yet drive the editor through them.
class UnsavedWorkWindow : public TEditorTest {
 public:
  using TEditorTest::Action;
  using TEditorTest::dialogs_;
  using TEditorTest::Dump;
  using TEditorTest::Editor;

  std::string FileOf(const char* name, const char* dump) {
    return dir_.Write(name, WriteStructure(*TreeFromDump(dump)));
  }

 protected:
  void EditFirst(const std::string& text) {
    // A new document has only its root, so the root's text is edited when there is no first child.
    // Each call makes one edit and supplies exactly the one answer its prompt needs.
    Select(Whole(), Root().First ? Root().First.get() : &Root());
    dialogs_.InputAnswers = {text};
    Whole().Commands().Textbearbeiten();
  }

  TTempDir dir_;
};

// With the diagram windows maximized, the main window's title shows the active window's
// caption: it names the program shown now, and keeps the mark of unsaved changes whichever
// window becomes active.
TEST_F(UnsavedWorkWindow, AMaximizedWindowsTitleFollowsTheDocument) {
  const std::string path = FileOf("summe.str", "B Summe\n  A eins\n  B Teil\n    A a\n");
  auto* whole = qobject_cast<QMdiSubWindow*>(Whole().parentWidget());
  ASSERT_NE(whole, nullptr);
  whole->showMaximized();
  QApplication::processEvents();
  EXPECT_TRUE(ShownTitle(Editor()).contains(QStringLiteral("gesamtes Programm")))
      << ShownTitle(Editor()).toStdString();
  Editor().OpenStructureFile(path);
  QApplication::processEvents();
  EXPECT_EQ(Whole().windowTitle(), QStringLiteral("Summe"));
  EXPECT_TRUE(ShownTitle(Editor()).contains(QStringLiteral("[Summe]")))
      << ShownTitle(Editor()).toStdString();
  EXPECT_TRUE(ShownTitle(Editor()).startsWith(QStringLiteral("summe.str – Velmora")))
      << ShownTitle(Editor()).toStdString();
  EditFirst("zwei");
  EXPECT_TRUE(ShownTitle(Editor()).startsWith(QStringLiteral("summe.str* – Velmora")))
      << ShownTitle(Editor()).toStdString();
  Select(Whole(), cli::ResolveElementPath(Root(), "/2"));
  Whole().Commands().InneuemFensteranzeigen();
  QApplication::processEvents();
  ASSERT_EQ(Editor().DiagramWindows().size(), 2u);
  EXPECT_TRUE(ShownTitle(Editor()).startsWith(QStringLiteral("summe.str* – Velmora")))
      << ShownTitle(Editor()).toStdString();
  // The block window opens beside the maximized one; maximized too, it names its block.
  Editor().DiagramWindows().back()->parentWidget()->showMaximized();
  QApplication::processEvents();
  EXPECT_TRUE(ShownTitle(Editor()).startsWith(QStringLiteral("summe.str* – Velmora")))
      << ShownTitle(Editor()).toStdString();
  EXPECT_TRUE(ShownTitle(Editor()).contains(QStringLiteral("[Teil]")))
      << ShownTitle(Editor()).toStdString();
  whole->widget()->setFocus();
  Editor().findChild<QMdiArea*>()->setActiveSubWindow(whole);
  QApplication::processEvents();
  EXPECT_TRUE(ShownTitle(Editor()).startsWith(QStringLiteral("summe.str* – Velmora")))
      << ShownTitle(Editor()).toStdString();
  // A rename undone: the caption is the old title again.
  Select(Whole(), &Root());
  dialogs_.InputAnswers = {std::string("Neuer Name")};
  Whole().Commands().Textbearbeiten();
  EXPECT_EQ(Whole().windowTitle(), QStringLiteral("Neuer Name"));
  Action("Rckgngig1")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(Whole().windowTitle(), QStringLiteral("Summe"));
  EXPECT_TRUE(ShownTitle(Editor()).contains(QStringLiteral("[Summe]")))
      << ShownTitle(Editor()).toStdString();
  whole->showNormal();
  QApplication::processEvents();
  EXPECT_EQ(ShownTitle(Editor()), QStringLiteral("summe.str* – Velmora"));
  Action("Neu1")->trigger();  // the scripted user discards the changes
  EXPECT_EQ(Whole().windowTitle(), QStringLiteral("gesamtes Programm"));
}

TEST_F(UnsavedWorkWindow, TheTitleNamesTheFileAndMarksUnsavedChanges) {
  EXPECT_EQ(ShownTitle(Editor()), "Velmora");
  EditFirst("x");
  EXPECT_EQ(ShownTitle(Editor()), "Unbenannt* – Velmora");
  // Undo leads back to the state that counts as unmodified, so the name and the mark both
  // disappear.
  Action("Rckgngig1")->trigger();
  EXPECT_EQ(ShownTitle(Editor()), "Velmora");
  const std::string path = FileOf("beispiel.str", kTwo);
  Start({path});
  EXPECT_EQ(ShownTitle(Editor()), "beispiel.str – Velmora");
  // The widget's own title keeps the placeholder "[*]"; Qt turns it into the mark, or removes it,
  // only for the title handed to the window system.
  EXPECT_EQ(Editor().windowTitle(), "beispiel.str[*] – Velmora");
  EditFirst("y");
  EXPECT_EQ(ShownTitle(Editor()), "beispiel.str* – Velmora");
  EXPECT_TRUE(Editor().isWindowModified());
  Action("Struktogrammspeichern1")->trigger();
  EXPECT_EQ(ShownTitle(Editor()), "beispiel.str – Velmora");
  // A file name that itself contains the placeholder must appear literally. Qt reads a single
  // "[*]" as the place of the mark and a doubled one as plain text.
  dialogs_.FileAnswers = {dir_.Path("[*]anders.str")};
  Action("Speichernunter1")->trigger();
  EXPECT_EQ(ShownTitle(Editor()), "[*]anders.str – Velmora");
  // Pasted text belongs to no file, so the title falls back to "Unbenannt" and is marked at once,
  // although the document was just saved.
  QGuiApplication::clipboard()->setText(QStringLiteral("begin x := 1 end."));
  Action("AusZwischenablageeinfgen1")->trigger();
  EXPECT_EQ(ShownTitle(Editor()), "Unbenannt* – Velmora");
  Action("Neu1")->trigger();
  EXPECT_EQ(ShownTitle(Editor()), "Velmora");
}

// ---- The question in each case, with each answer ----

struct TDiscardCase {
  const char* name;
  // Runs the command; true when the command went on (what it does without unsaved changes).
  std::function<bool(UnsavedWorkWindow&)> run;
};

class DiscardQuestion : public UnsavedWorkWindow,
                        public ::testing::WithParamInterface<std::tuple<TDiscardCase, TSaveChoice>> {};

// Each entry triggers one way of discarding the document and judges by the visible result whether
// it went on: the new tree, or a window that is no longer shown. The last entry closes only if
// CommitData agreed, so a cancelled session end leaves the window open.
const TDiscardCase kDiscardCases[] = {
    {"Neu",
     [](UnsavedWorkWindow& t) {
       t.Action("Neu1")->trigger();
       return t.Dump() == "B gesamtes Programm\n";
     }},
    {"Laden",
     [](UnsavedWorkWindow& t) {
       t.dialogs_.FileAnswers = {t.FileOf("andere.str", "B r\n  A andere\n")};
       t.Action("Struktogrammladen1")->trigger();
       return t.Dump() == DumpOf(*TreeFromDump("B r\n  A andere\n"));
     }},
    {"Einfuegen",
     [](UnsavedWorkWindow& t) {
       QGuiApplication::clipboard()->setText(QStringLiteral("begin eingefuegt end."));
       t.Action("AusZwischenablageeinfgen1")->trigger();
       return t.Dump().find("eingefuegt") != std::string::npos;
     }},
    {"Programmbeenden",
     [](UnsavedWorkWindow& t) {
       t.Action("Programmbeenden1")->trigger();
       return !t.Editor().isVisible();
     }},
    {"Schliessfeld",
     [](UnsavedWorkWindow& t) {
       // Closes through the native window's handle, the route a click on the title bar takes, and
       // not through the menu action.
       t.Editor().windowHandle()->close();
       return !t.Editor().isVisible();
     }},
    {"Sitzungsende",
     [](UnsavedWorkWindow& t) { return t.Editor().CommitData(true) && t.Editor().close(); }},
};

// Six commands times three answers give 18 tests.
INSTANTIATE_TEST_SUITE_P(
    EachCaseAndAnswer, DiscardQuestion,
    ::testing::Combine(::testing::ValuesIn(kDiscardCases),
                       ::testing::Values(TSaveChoice::Save, TSaveChoice::Discard,
                                         TSaveChoice::Cancel)),
    [](const auto& info) {
      // Test names may hold only ASCII letters, digits and underscores, and must be unique, for
      // example "Neu_Speichern" or "Laden_Abbrechen".
      const TSaveChoice answer = std::get<1>(info.param);
      return std::string(std::get<0>(info.param).name) +
             (answer == TSaveChoice::Save      ? "_Speichern"
              : answer == TSaveChoice::Discard ? "_Verwerfen"
                                               : "_Abbrechen");
    });

TEST_P(DiscardQuestion, AsksWhileModifiedAndDoesWhatTheAnswerSays) {
  const auto& [command, answer] = GetParam();
  const std::string path = FileOf("beispiel.str", kTwo);
  // Without unsaved changes nothing is asked.
  Start({path});
  EXPECT_TRUE(command.run(*this));
  EXPECT_TRUE(dialogs_.SaveQuestions.empty());

  // The first run may have closed the editor or replaced its document, so the second one starts
  // again from the file, which is still unchanged.
  Start({path});
  EditFirst("ungespeichert");
  const std::string edited = Dump();
  dialogs_.SaveChoices = {answer};
  const bool wentOn = command.run(*this);
  // Exactly one question, also for the session's end, where both CommitData and the close that
  // follows could ask.
  EXPECT_EQ(dialogs_.SaveQuestions, std::vector<std::string>{"beispiel.str"});
  EXPECT_EQ(wentOn, answer != TSaveChoice::Cancel);
  // The file holds the changes only after "Speichern", which asks for no name.
  EXPECT_EQ(ReadFileBytes(path), WriteStructure(*TreeFromDump(
                                     answer == TSaveChoice::Save ? edited.c_str() : kTwo)));
  // Counts only "str", the extension a save dialog for structure files passes on, so entries from
  // other dialogs do not matter.
  EXPECT_EQ(std::count(dialogs_.DefaultExtensions.begin(), dialogs_.DefaultExtensions.end(), "str"),
            0);  // no save dialog
  if (answer == TSaveChoice::Cancel) {
    // Everything as it was: the document, its history, its file, the window.
    EXPECT_EQ(Dump(), edited);
    EXPECT_TRUE(Doc().Modified());
    // The one step is the edit made above; the cancelled command added none and dropped none.
    EXPECT_EQ(Doc().UndoCount(), 1);
    EXPECT_EQ(Doc().FileName(), path);
    EXPECT_TRUE(Editor().isVisible());
  }
}

TEST_F(UnsavedWorkWindow, SpeichernOnADocumentWithoutAFileAsksForANameAndACancelStopsTheClose) {
  EditFirst("neu");
  // One choice for each of the two attempts to close. The first fails because the name dialog is
  // cancelled, the second saves under the name given below.
  dialogs_.SaveChoices = {TSaveChoice::Save, TSaveChoice::Save};
  dialogs_.FileAnswers = {std::nullopt};
  EXPECT_FALSE(Editor().close());
  EXPECT_TRUE(Editor().isVisible());
  EXPECT_EQ(dialogs_.SaveQuestions, std::vector<std::string>{"Unbenannt"});
  const std::string path = dir_.Path("benannt.str");
  dialogs_.FileAnswers = {path};
  EXPECT_TRUE(Editor().close());
  EXPECT_EQ(ReadFileBytes(path), WriteStructure(Root()));
}

// ---- The recovery copy while the editor runs ----

class RecoveryInTheEditor : public UnsavedWorkWindow {
 protected:
  // Neither this folder nor its parent exists at first. dir_ is a member of the base class, so it
  // is ready when this initializer runs.
  std::string folder_ = dir_.Path("daten/recovery");
};

TEST_F(RecoveryInTheEditor, ACopyIsKeptWhileModifiedAndGoesWithASaveOrANormalEnd) {
  const std::string path = FileOf("beispiel.str", kTwo);
  Start({path});
  // With no delay the copy is due as soon as the event loop runs. It is still not written inside
  // the edit itself, which is why the checks after an edit wait.
  Editor().StartRecovery(folder_, std::chrono::milliseconds(0));
  EXPECT_TRUE(dialogs_.YesNoQuestions.empty());
  EXPECT_TRUE(StrFilesIn(folder_).empty());
  EditFirst("erste");
  ASSERT_TRUE(QTest::qWaitFor([&] { return StrFilesIn(folder_).size() == 1; }, 5000));
  const std::string copy = folder_ + "/" + StrFilesIn(folder_)[0];
  EXPECT_EQ(ReadFileBytes(copy), WriteStructure(Root()));
  EditFirst("zwei");
  // Polls the path found earlier, so this also shows that a later edit rewrites the same copy and
  // does not add a second one.
  ASSERT_TRUE(QTest::qWaitFor([&] { return ReadFileBytes(copy) == WriteStructure(Root()); }, 5000));
  Action("Struktogrammspeichern1")->trigger();
  // Checked without waiting: the copy must be gone by the time the save returns.
  EXPECT_TRUE(StrFilesIn(folder_).empty());
  EditFirst("drei");
  ASSERT_TRUE(QTest::qWaitFor([&] { return StrFilesIn(folder_).size() == 1; }, 5000));
  dialogs_.SaveChoices = {TSaveChoice::Discard};
  EXPECT_TRUE(Editor().close());
  EXPECT_TRUE(StrFilesIn(folder_).empty());
}

TEST_F(RecoveryInTheEditor, LosingTheFocusWritesTheCopyAtOnce) {
  // An hour is far longer than the test runs, so any copy after the first can only come from
  // losing the focus.
  Editor().StartRecovery(folder_, std::chrono::hours(1));
  EditFirst("eins");  // the first change after a quiet time is written at once
  ASSERT_TRUE(QTest::qWaitFor([&] { return StrFilesIn(folder_).size() == 1; }, 5000));
  const std::string copy = folder_ + "/" + StrFilesIn(folder_)[0];
  EditFirst("zwei");
  // Gives a write that is already due the chance to happen, so that the check below means
  // something.
  QApplication::processEvents();
  EXPECT_NE(ReadFileBytes(copy), WriteStructure(Root()));  // the hour has not passed
  // The signal is sent by hand, as no window system takes the focus away here. The next line reads
  // the file without running the event loop, so the copy must be written within the signal's
  // handler.
  emit qApp->applicationStateChanged(Qt::ApplicationInactive);
  EXPECT_EQ(ReadFileBytes(copy), WriteStructure(Root()));
}

TEST_F(RecoveryInTheEditor, ASessionThatEndsWithoutAskingKeepsTheWorkForTheNextStart) {
  Editor().StartRecovery(folder_, std::chrono::hours(1));
  EditFirst("eins");
  // This second edit falls within the hour's delay, so its text reaches the next start only if
  // CommitData writes the copy itself.
  EditFirst("zwei");
  const std::string work = Dump();
  EXPECT_TRUE(Editor().CommitData(false));
  EXPECT_TRUE(dialogs_.SaveQuestions.empty());
  // The document is still modified, but the session's end was already settled, so this close
  // neither asks nor deletes the copy.
  EXPECT_TRUE(Editor().close());
  EXPECT_TRUE(dialogs_.SaveQuestions.empty());
  Start({});
  // Answers the offer to restore the copy, which StartRecovery makes in the new editor.
  dialogs_.YesNoAnswers = {true};
  Editor().StartRecovery(folder_);
  ASSERT_EQ(dialogs_.YesNoQuestions.size(), 1u);
  EXPECT_EQ(Dump(), work);
  // The restored work is in no file of the user's yet, so it must count as unsaved.
  EXPECT_TRUE(Doc().Modified());
  dialogs_.SaveChoices = {TSaveChoice::Discard};
  EXPECT_TRUE(Editor().close());
  EXPECT_TRUE(StrFilesIn(folder_).empty());
}

TEST_F(RecoveryInTheEditor, ASessionEndIsDecidedOnceForTheStateTheUserSaw) {
  Editor().StartRecovery(folder_, std::chrono::hours(1));
  EditFirst("eins");
  // Makes sure a copy is on disk, so that finding none after "Verwerfen" further down shows that
  // it was deleted.
  ASSERT_TRUE(QTest::qWaitFor([&] { return StrFilesIn(folder_).size() == 1; }, 5000));
  // Ended without asking, then cancelled by another program: the work goes on, and closing the
  // window after a further change asks again.
  EXPECT_TRUE(Editor().CommitData(false));
  // This edit makes the earlier decision void: it covered only the state at that time.
  EditFirst("zwei");
  dialogs_.SaveChoices = {TSaveChoice::Cancel};
  EXPECT_FALSE(Editor().close());
  EXPECT_EQ(dialogs_.SaveQuestions.size(), 1u);
  // "Verwerfen" when the session ends: no copy is left to be offered, and the close that follows
  // asks nothing.
  dialogs_.SaveChoices = {TSaveChoice::Discard};
  EXPECT_TRUE(Editor().CommitData(true));
  EXPECT_EQ(dialogs_.SaveQuestions.size(), 2u);
  EXPECT_TRUE(StrFilesIn(folder_).empty());
  EXPECT_TRUE(Editor().close());
  // The count stays at two: one question from the cancelled close and one from CommitData. The
  // last close relies on the answer already given.
  EXPECT_EQ(dialogs_.SaveQuestions.size(), 2u);
  // "Abbrechen" stops the session's end.
  Start({});
  EditFirst("drei");
  dialogs_.SaveChoices = {TSaveChoice::Cancel};
  EXPECT_FALSE(Editor().CommitData(true));
  EXPECT_TRUE(Doc().Modified());
}

// The text must be parsed before the question is asked; otherwise the user could discard work for
// a paste that then fails.
TEST_F(UnsavedWorkWindow, AClipboardTextThatCannotBeReadAsksNothingAndChangesNothing) {
  EditFirst("ungespeichert");
  const std::string edited = Dump();
  std::string deep;
  // 1100 blocks opened inside one another and never closed.
  for (int i = 0; i < 1100; ++i) deep += "begin ";
  QGuiApplication::clipboard()->setText(QString::fromStdString(deep));
  Action("AusZwischenablageeinfgen1")->trigger();
  EXPECT_TRUE(dialogs_.SaveQuestions.empty());
  EXPECT_EQ(dialogs_.Errors.size(), 1u);
  EXPECT_EQ(Dump(), edited);
  EXPECT_TRUE(Doc().Modified());
}

// ---- The real message boxes ----

std::vector<QString> ButtonTexts(QMessageBox* box) {
  std::vector<QString> texts;
  // The ampersand marks a button's shortcut key and is not part of the visible text.
  for (QAbstractButton* b : box->buttons()) texts.push_back(b->text().remove(QLatin1Char('&')));
  // The order of buttons in a message box depends on the platform's style, so the texts are
  // compared in sorted order.
  std::sort(texts.begin(), texts.end());
  return texts;
}

TEST(QtQuestions, SaveChangesBoxSpeaksGermanAndEscapeCancels) {
  TQtDialogs dialogs;
  QString text;
  std::vector<QString> buttons;
  QString defaultButton;
  // Must be set up before the question, because AskSaveChanges does not return until the box
  // closes. The references stay valid, as the lambda runs while this test is blocked in that call.
  OnModal([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    text = box->text();
    buttons = ButtonTexts(box);
    defaultButton = box->defaultButton()->text().remove(QLatin1Char('&'));
    QTest::keyClick(box, Qt::Key_Escape);
  });
  EXPECT_EQ(dialogs.AskSaveChanges("beispiel.str"), TSaveChoice::Cancel);
  EXPECT_EQ(text, "Änderungen am Dokument „beispiel.str“ speichern?");
  EXPECT_EQ(buttons, (std::vector<QString>{"Abbrechen", "Speichern", "Verwerfen"}));
  EXPECT_EQ(defaultButton, "Speichern");
  for (const auto& [button, choice] :
       {std::pair{QMessageBox::Save, TSaveChoice::Save},
        std::pair{QMessageBox::Discard, TSaveChoice::Discard},
        std::pair{QMessageBox::Cancel, TSaveChoice::Cancel}}) {
    // Copies the structured binding into a capture of its own, so the lambda does not refer to the
    // loop's variable.
    OnModal([button = button](QWidget* modal) {
      QTest::mouseClick(qobject_cast<QMessageBox*>(modal)->button(button), Qt::LeftButton);
    });
    EXPECT_EQ(dialogs.AskSaveChanges("x"), choice);
  }
}

// Enter follows the default, so it gives true in the first round and false in the second. Escape
// gives false in both, even when "Ja" is the default.
TEST(QtQuestions, YesNoBoxTakesItsDefaultWithEnterAndNoWithEscape) {
  TQtDialogs dialogs;
  for (const bool yesByDefault : {true, false}) {
    std::vector<QString> buttons;
    OnModal([&](QWidget* modal) {
      buttons = ButtonTexts(qobject_cast<QMessageBox*>(modal));
      QTest::keyClick(modal, Qt::Key_Return);
    });
    EXPECT_EQ(dialogs.AskYesNo("Wiederherstellen?", yesByDefault), yesByDefault);
    EXPECT_EQ(buttons, (std::vector<QString>{"Ja", "Nein"}));
    OnModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    EXPECT_FALSE(dialogs.AskYesNo("Wiederherstellen?", yesByDefault));
  }
}

}  // namespace
}  // namespace velmora::testing
