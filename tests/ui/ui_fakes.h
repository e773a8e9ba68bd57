#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "model/display_options.h"
#include "ui/diagram_renderer.h"
#include "ui/user_dialogs.h"

// Stand-ins for the user and for the render routines.

namespace velmora::testing {

// Answers every dialog from a script and records what was shown.
class TScriptedDialogs final : public IUserDialogs {
 public:
  // Answers of the input prompt, in order; an empty answer is "Abbrechen". Without a scripted
  // answer the prompt is confirmed with the text unchanged.
  std::deque<std::optional<std::string>> InputAnswers;
  // Answers of the counting-loop dialog; without one it returns "Ok" with "?" fields joined.
  std::deque<TLoopDialogResult> LoopAnswers;
  std::deque<std::optional<std::string>> FileAnswers;
  // Where printing goes (a PDF file); empty: the print dialog is cancelled.
  std::optional<std::string> PrintToPdf;
  // Answers of the save dialog with a choice of filters; without one it is cancelled.
  std::deque<std::optional<TSaveAnswer>> SaveAnswers;
  std::vector<std::string> DefaultNames;  // the names it offered
  // The print preview: the way the user switches to (none: left as shown), and where the
  // preview's printout goes (a PDF file; empty: it is painted on a printer of no output).
  std::optional<TPrintMode> PreviewChoice;
  std::optional<std::string> PreviewToPdf;
  std::vector<TPrintMode> PreviewShown;  // the way each preview showed first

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
  void ShowError(const std::string& text) override { Errors.push_back(text); }
  void ShowInformation(const std::string& text) override { Informations.push_back(text); }
  void ShowFehler(const std::string& text) override { Fehler.push_back(text); }
  std::optional<std::string> OpenFileName(const std::string& filter) override;
  std::optional<std::string> SaveFileName(const std::string& filter,
                                          const std::string& defaultExtension) override;
  std::optional<TSaveAnswer> SaveFileNameAndFilter(const std::string& filter,
                                                   const std::string& defaultName) override;
  bool SetUpPrinter(QPrinter& printer) override;
  bool PrintPreview(QPrinter& printer, TPrintMode& mode, const TPrintRoutine& print) override;
};

// Measures every block as a fixed size and finds the element it is told to; painting records
// a fixed selection rectangle, as the real painting records where the selection was drawn.
class TStandInRenderer final : public IDiagramRenderer {
 public:
  TSize Ranges{400, 300};
  TRect SelectionRectAfterPaint{100, 200, 300, 240};
  TElement* Hit = nullptr;
  int Paints = 0;

  TSize ScrollRanges(TBlock&, TDisplayOptions&, bool) override { return Ranges; }
  TPoint DisplayOrigin(TBlock&, TDisplayOptions&, bool) override { return {15, 15}; }
  void Paint(QPainter&, const QRect&, TPoint, TBlock&, TDisplayOptions& options,
             bool flowchart) override;
  TElement* ElementAt(TBlock&, TDisplayOptions& options, bool, TPoint) override {
    options.DropInside = false;
    return Hit;
  }
  // Where anything lies is unknown: marks repaint the whole window.
  std::optional<TRect> ElementRect(TBlock&, TDisplayOptions&, bool, const TElement&) override {
    return std::nullopt;
  }
  bool Print(QPrinter& printer, TBlock& block, const std::string& caption, TDisplayOptions& options,
             bool flowchart, TPrintMode mode) override;
};

}  // namespace velmora::testing
