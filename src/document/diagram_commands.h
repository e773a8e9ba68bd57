#pragma once

#include <optional>
#include <string>
#include <unordered_set>

#include "document/diagram_surface.h"
#include "document/document.h"
#include "document/insert_kind.h"
#include "document/user_dialogs.h"

// The commands of a diagram window, apart from its widget: they act on the window's selection,
// change the tree through the document's edits, record undo steps and repaint through the
// interfaces below, so tests drive them with scripted answers.

namespace velmora {

class TBlock;
class TCase;
class TElement;

class TDiagramCommands {
 public:
  TDiagramCommands(IDiagramSurface& surface, TDocument& document, IWindowList& windows,
                   IUserDialogs& dialogs)
      : surface_(surface), document_(document), windows_(windows), dialogs_(dialogs) {}

  // Inserts a new element of the kind after (or, for a block, into) the selection and prompts for
  // its text; a cancelled prompt takes it out again. Empty kind: nothing happens. A completed
  // insertion records one undo step, a cancelled one none.
  void Einfuegen(std::optional<TInsertKind> kind);
  // Prompts for the selection's text; true when the prompt was cancelled. An undo step is
  // recorded only when the text changes.
  bool Textbearbeiten();
  // Removes the selection; a branch block or the shown block is emptied instead. An empty branch
  // block or shown block has nothing to remove: nothing happens.
  void Loeschen();
  // Whether Loeschen (and "Ausschneiden") would change anything.
  bool CanDelete();
  // Whether "Genauer bestimmen" can act: a statement or a block is selected.
  bool CanRefine();
  // "Genauer bestimmen": a statement becomes a named block shown in a new window; a block is
  // shown in a new window; anything else is refused with a message.
  void Genauerbestimmen();
  // Shows the selected block in a new window.
  void InneuemFensteranzeigen();
  // Minimizes or expands the selected block.
  void ChangeDisplay();
  // Toggles the block's minimized state here and scrolls the selection into view.
  void ChangeMinimize(TBlock* block);
  // The element was moved (in any window): when that took the selection out of this window's
  // block, nothing stays selected, and the commands act as with nothing selected.
  void Moved(const TElement& element);

  // Selects e alone.
  void SelectOnly(TElement* e);

 private:
  TElement* Selection() { return surface_.Options().CurrentSelection(); }
  // Textbearbeiten; for the prompt of an insertion (forInsertion) the insertion's own undo step
  // holds the state before, and the prompt records none.
  bool EditText(bool forInsertion);
  // Whether e is a case of a multiple selection.
  bool IsCaseBlock(const TElement* e);
  // Gives the multiple selection the selector and cases of the dialog's answer (kept as it is
  // when the answer leaves fewer than two cases); an undo step is recorded when something
  // changes, unless for an insertion.
  void StoreCases(TCase& selection, TCaseDialogData answer, bool forInsertion);
  // Removes sel as Loeschen does; with recordStep false the caller's own step covers it.
  void Remove(TElement* sel, bool recordStep);
  // Whether an element of the kind may go where Einfuegen would put it without nesting deeper than
  // the limit.
  bool FitsNesting(TElement& sel, const TElement& inserted) const;
  // Every window drops its references to the elements about to be freed; windows showing one of
  // them close.
  void ForgetAll(const std::unordered_set<const TElement*>& freed);

  IDiagramSurface& surface_;
  TDocument& document_;
  IWindowList& windows_;
  IUserDialogs& dialogs_;
};

// What the dialog of a multiple selection shows of it: each case numbered as it stands.
TCaseDialogData CaseDialogDataOf(const TCase& selection);

// The message shown when an insertion would nest deeper than the limit (UTF-8).
std::string InsertTooDeepText();

}  // namespace velmora
