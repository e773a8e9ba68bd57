#pragma once

#include <string>

#include "document/document.h"
#include "document/user_dialogs.h"
#include "model/translation.h"

// The commands that store the document or replace it by another, with the questions that keep
// the user's work: unsaved changes are not discarded without asking, and a file that someone
// else changed since it was read or saved is not overwritten without asking.

namespace velmora {

// The structure files' filter and default extension in the file dialogs.
inline constexpr const char* kStructureFilter =
    TrNoop("velmora::FileFilters", "Struktogramme (*.str)|*.str|Alle Dateien|*.*");
inline constexpr const char* kStructureExtension = "str";

// The name of a document in questions: its file's name without the folder, or "Unbenannt".
std::string DocumentName(const std::string& fileName);
// The file a save dialog offers for the document in a format of that extension: the document's
// own file with the extension ("summe.str" → "summe.pas"), "Unbenannt.EXT" for a document that
// has none.
std::string SuggestedFileName(const std::string& documentFile, const std::string& extension);

// "Änderungen am Dokument „NAME“ speichern?"
std::string SaveChangesQuestion(const std::string& documentName);

// The question before overwriting a file someone else changed.
std::string FileChangedQuestion(const std::string& fileName);
// The question before a document restored from a recovery copy is saved into its file, which is
// no longer there.
std::string FileGoneQuestion(const std::string& fileName);

class TFileCommands {
 public:
  TFileCommands(TDocument& document, IUserDialogs& dialogs)
      : document_(document), dialogs_(dialogs) {}

  // "Flussdiagramm speichern": into the document's own file; only a document without one asks
  // for a name. True when the document was saved.
  bool Save();
  // "Speichern unter …": asks for a name, always. True when the document was saved.
  bool SaveAs();
  // Before the document is discarded: while it has unsaved changes, asks "Änderungen am Dokument
  // „NAME“ speichern?". True when the caller may go on: nothing unsaved, "Verwerfen", or
  // "Speichern" and the save succeeded. "Abbrechen" and a failed or cancelled save: false, and
  // nothing has changed.
  bool MayDiscard();
  // "Neu" and "Flussdiagramm laden", after MayDiscard.
  void New();
  void Load();

 private:
  bool SaveTo(const std::string& path);

  TDocument& document_;
  IUserDialogs& dialogs_;
};

}  // namespace velmora
