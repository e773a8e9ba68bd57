#pragma once

#include <optional>
#include <unordered_set>

#include "model/display_options.h"
#include "model/geometry.h"
#include "ui/document.h"
#include "ui/insert_kind.h"
#include "ui/user_dialogs.h"

// The commands of a diagram window, apart from its widget: they act on the window's selection,
// record undo steps in the document and repaint through the interfaces below, so tests drive them
// with scripted answers.

namespace velmora {

class TBlock;
class TElement;

// What the commands need of their own window.
class IDiagramSurface {
 public:
  virtual ~IDiagramSurface() = default;
  virtual TBlock* ShownBlock() const = 0;
  virtual TDisplayOptions& Options() = 0;
  virtual void RepaintNow() = 0;
  virtual void AdjustScrollBars() = 0;
  virtual TPoint ScrollPosition() const = 0;
  // Keeps each position within its scroll bar's range.
  virtual void SetScrollPosition(TPoint position) = 0;
  // The outer width and height of the window.
  virtual TSize OuterSize() const = 0;
};

class TDiagramCommands {
 public:
  TDiagramCommands(IDiagramSurface& surface, TDocument& document, IWindowList& windows,
                   IUserDialogs& dialogs)
      : surface_(surface), document_(document), windows_(windows), dialogs_(dialogs) {}

  // Inserts a new element of the kind after (or, for a block, into) the selection and prompts for
  // its text; a cancelled prompt takes it out again. Empty kind: nothing happens.
  void Einfuegen(std::optional<TInsertKind> kind);
  // Prompts for the selection's text; true when the prompt was cancelled.
  bool Textbearbeiten();
  // Removes the selection; a branch block or the shown block is emptied instead.
  void Loeschen();
  // "Genauer bestimmen": a statement becomes a named block shown in a new window; a block is
  // shown in a new window; anything else is refused with a message.
  void Genauerbestimmen();
  // Shows the selected block in a new window.
  void InneuemFensteranzeigen();
  // Minimizes or expands the selected block.
  void ChangeDisplay();
  // Toggles the block's minimized state here and scrolls the selection into view.
  void ChangeMinimize(TBlock* block);

  // Selects e alone.
  void SelectOnly(TElement* e);

 private:
  TElement* Selection() { return surface_.Options().CurrentSelection(); }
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

// The message shown when an insertion would nest deeper than the limit (UTF-8).
std::string InsertTooDeepText();

}  // namespace velmora
