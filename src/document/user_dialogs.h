#pragma once

#include <optional>
#include <string>
#include <vector>

#include "document/document.h"

// Everything the editor asks the user, behind one interface: the real one shows Qt dialogs
// (qt_dialogs.h), tests answer from a script. (The print dialogs are printer_setup.h.)

namespace velmora {

// What the counting-loop dialog hands back: its result code (1 "Ok", -1 "Abbrechen", 2 closed by
// the window frame) and its LoopText.
struct TLoopDialogResult {
  int Code = 0;
  std::string LoopText;
};

// The answers to "Änderungen am Dokument „NAME“ speichern?".
enum class TSaveChoice { Save, Discard, Cancel };

// The answers to the question before a picture taller than common programs open is written: in
// parts, as one picture all the same, or not at all.
enum class TTallPictureChoice { Parts, Whole, Cancel };

// How "Als Bild speichern …" paints the picture: its scale (1 as on the screen, 2 twice as
// large, kPageScale for a printed page at 300 dpi) and whether the flowchart's editing aids (the
// dotted block frames, the tint) are left out.
struct TPictureChoice {
  double Scale = 1;
  bool WithoutEditingAids = false;
  bool HighContrast = false;  // asked for: thick lines, larger text (render/qt/picture_export.h)
};
// 300 dots an inch on a screen of 96.
inline constexpr double kPageScale = 300.0 / 96.0;

// What the dialog of a multiple selection shows and hands back (texts in Windows-1252): the
// selector and the cases in order, each with its label and the number (from 1) of the case it
// was, 0 for a new one; with HasOtherwise the last case is "sonst". At least kLeastCaseCount
// cases.
struct TCaseDialogCase {
  std::string Label;
  int From = 0;
  bool operator==(const TCaseDialogCase&) const = default;
};
struct TCaseDialogData {
  std::string Selector;
  std::vector<TCaseDialogCase> Cases;
  bool HasOtherwise = false;
  bool operator==(const TCaseDialogData&) const = default;
};

inline constexpr int kLoopDialogOk = 1;
inline constexpr int kLoopDialogCancelled = -1;
inline constexpr int kLoopDialogClosed = 2;

class IUserDialogs : public IMessages {
 public:
  // The input prompt (caption and prompt in UTF-8, text in Windows-1252): the edited text after
  // "OK", empty after "Abbrechen" or closing.
  virtual std::optional<std::string> InputQuery(const std::string& caption,
                                                const std::string& prompt,
                                                const std::string& text) = 0;
  // The counting-loop dialog: SetLoopText(text), shown modally.
  virtual TLoopDialogResult EditLoopText(const std::string& text) = 0;
  // The dialog of a multiple selection: its selector, its cases added, removed, reordered and
  // labelled. Empty after "Abbrechen" or closing.
  virtual std::optional<TCaseDialogData> EditCases(const TCaseDialogData& data) = 0;
  // The program's own error box: title "Fehler", error icon, "OK".
  virtual void ShowFehler(const std::string& text) = 0;
  // File dialogs; filter as "Description|pattern|Description|pattern". Empty when cancelled.
  virtual std::optional<std::string> OpenFileName(const std::string& filter) = 0;
  // The save dialog offers suggestedName (a path: its folder and name; empty: none).
  virtual std::optional<std::string> SaveFileName(const std::string& filter,
                                                  const std::string& defaultExtension,
                                                  const std::string& suggestedName) = 0;
  // The save dialog with a choice of filters, offering defaultName: the path and the filter
  // chosen (counted from 0). Empty when cancelled.
  struct TSaveAnswer {
    std::string Path;
    int Filter = 0;
  };
  virtual std::optional<TSaveAnswer> SaveFileNameAndFilter(const std::string& filter,
                                                           const std::string& defaultName) = 0;
  // Asks before unsaved changes are discarded: "Änderungen am Dokument „NAME“ speichern?" with
  // "Speichern", "Verwerfen" and "Abbrechen"; Escape and closing the box are "Abbrechen".
  virtual TSaveChoice AskSaveChanges(const std::string& documentName) = 0;
  // A question (UTF-8) with "Ja" and "Nein", the one that Enter chooses given; true for "Ja".
  // Escape and closing the box are "Nein".
  virtual bool AskYesNo(const std::string& question, bool yesByDefault) = 0;
  // The question (UTF-8) before a picture taller than common programs open is written, with "In
  // Teilen speichern" (Enter), "Als ein Bild speichern" and "Abbrechen" (Escape, closing the box).
  virtual TTallPictureChoice AskTallPicture(const std::string& question) = 0;
  // After the picture's file is chosen: its size and whether the editing aids go (the second
  // only offered for a flowchart); `last` is what is chosen at first. Empty when cancelled.
  virtual std::optional<TPictureChoice> AskPictureChoice(const TPictureChoice& last,
                                                         bool flowchart) = 0;
};

}  // namespace velmora
