#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/user_dialogs.h"
#include "model/display_options.h"
#include "stand_in_editor.h"

// A scripted user for the stand-in editor (stand_in_editor.h), and the fixture of the tests that
// drive the document, the window commands and the input handling through it.

namespace velmora::testing {

// Answers every dialog from a script and records what was shown.
class TScriptedDialogs final : public IUserDialogs {
 public:
  // Answers of the input prompt, in order; an empty answer is "Abbrechen". Without a scripted
  // answer the prompt is confirmed with the text unchanged.
  std::deque<std::optional<std::string>> InputAnswers;
  // Answers of the counting-loop dialog; without one it returns "Ok" with "?" fields joined.
  std::deque<TLoopDialogResult> LoopAnswers;
  // Answers of the dialog of a multiple selection, in order; an empty answer is "Abbrechen".
  // Without one the dialog is confirmed with what it showed.
  std::deque<std::optional<TCaseDialogData>> CaseAnswers;
  std::vector<TCaseDialogData> CaseDialogs;  // what it showed
  std::deque<std::optional<std::string>> FileAnswers;
  // Answers of the save dialog with a choice of filters; without one it is cancelled.
  std::deque<std::optional<TSaveAnswer>> SaveAnswers;
  std::vector<std::string> DefaultNames;  // the names it offered
  // Answers of the picture's size and aids; without one the choice offered is taken.
  std::deque<std::optional<TPictureChoice>> PictureChoices;
  std::vector<bool> PictureChoiceFlowcharts;  // whether each asked for a flowchart
  std::vector<std::string> SuggestedNames;    // the names the plain save dialog offered
  // Answers to "Änderungen am Dokument … speichern?"; without one the changes are discarded.
  std::deque<TSaveChoice> SaveChoices;
  std::vector<std::string> SaveQuestions;  // the document names it asked about
  // Runs when that question is asked, before the answer (e.g. memory running out).
  std::function<void()> OnSaveQuestion;
  // Answers of the yes/no questions; without one the answer is "Nein".
  std::deque<bool> YesNoAnswers;
  std::vector<std::string> YesNoQuestions;
  // Answers of the question before a tall picture; without one it is cancelled.
  std::deque<TTallPictureChoice> TallPictureAnswers;
  std::vector<std::string> TallPictureQuestions;

  struct TPrompt {
    std::string Caption, Prompt, Text;
  };
  std::vector<TPrompt> Prompts;
  std::vector<std::string> LoopTexts;
  std::vector<std::string> Errors, Informations, Fehler;
  std::vector<std::string> Filters, DefaultExtensions;

  std::optional<std::string> InputQuery(const std::string& caption, const std::string& prompt,
                                        const std::string& text) override;
  TLoopDialogResult EditLoopText(const std::string& text) override;
  std::optional<TCaseDialogData> EditCases(const TCaseDialogData& data) override;
  void ShowError(const std::string& text) override { Errors.push_back(text); }
  void ShowInformation(const std::string& text) override { Informations.push_back(text); }
  void ShowFehler(const std::string& text) override { Fehler.push_back(text); }
  std::optional<std::string> OpenFileName(const std::string& filter) override;
  std::optional<std::string> SaveFileName(const std::string& filter,
                                          const std::string& defaultExtension,
                                          const std::string& suggestedName) override;
  std::optional<TSaveAnswer> SaveFileNameAndFilter(const std::string& filter,
                                                   const std::string& defaultName) override;
  TSaveChoice AskSaveChanges(const std::string& documentName) override;
  bool AskYesNo(const std::string& question, bool yesByDefault) override;
  TTallPictureChoice AskTallPicture(const std::string& question) override;
  std::optional<TPictureChoice> AskPictureChoice(const TPictureChoice& last,
                                                 bool flowchart) override;

 private:
  std::optional<std::string> FileAnswer(const std::string& filter, const std::string& extension);
};

// The document the tests of the mouse and the keys point at: a decision, a named block with a
// statement wider than the one before it, a counting loop with an empty body.
inline constexpr const char* kInputTree =
    "B gesamtes Programm\n"
    "  A eins\n"
    "  I bedingung\n"
    "    B Ja-Block\n"
    "      A ja\n"
    "    B Nein-Block\n"
    "      A nein1\n"
    "  B Teil\n"
    "    A innen\n"
    "    A eine l\xE4ngere Anweisung darunter\n"
    "  F i von 1 bis 3\n"
    "    B For-Block\n"
    "  A zwei\n";

// A document with its windows and a scripted user, started as the editor starts: one
// whole-program window on a new document.
class TFakeEditorTest : public ::testing::Test {
 protected:
  TFakeEditorTest() { StartEditor(doc_); }

  // Replaces the document by the tree of a dump.
  void Load(const char* dump);
  // The root, as the whole-program window shows it: its elements are the windows' to select.
  TBlock& Root() { return *Whole().ShownBlock(); }
  TStandInWindow& Whole() { return windows_.At(0); }
  std::string Dump();
  // The element a path names (the notation of velmora-cli: "/2/b1/1"); empty when it names none.
  TElement* Path(const char* path) { return ElementAtPath(windows_, path); }
  static void Select(TStandInWindow& window, TElement* e) { window.Commands().SelectOnly(e); }
  // Opens a window on the block (as "In neuem Fenster anzeigen" does) and returns it.
  TStandInWindow& OpenWindow(TElement* block) { return OpenBlockWindow(windows_, block); }

  // The stand-in editor's parts as members (not references: GCC's vptr check misreads a call
  // through a pointer to member function on a reference member).
  TScriptedDialogs dialogs_;
  TDocument doc_{windows_, dialogs_};
  TStandInWindows windows_{doc_, dialogs_};
};

// Where to point in a diagram window. Points are found from the window's own geometry and hit
// test, never guessed in pixels; they are window points (diagram points less the scroll
// positions).

// A point of the part of the window the user sees whose hit is e, with the DropInside wanted
// when one is given; empty when there is none.
std::optional<TPoint> PointOn(IDiagramSurface& window, const TElement* e,
                              std::optional<bool> dropInside = std::nullopt);
// A point of the part of the window the user sees whose hit is nothing.
std::optional<TPoint> EmptyPoint(IDiagramSurface& window);
// Scrolls the window so that the element's top lies in view.
void ScrollTo(IDiagramSurface& window, const TElement* e);

}  // namespace velmora::testing
