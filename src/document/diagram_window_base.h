#pragma once

#include <memory>
#include <string>
#include <unordered_set>

#include "document/diagram_commands.h"
#include "document/diagram_input.h"
#include "document/diagram_surface.h"
#include "document/document.h"
#include "model/display_options.h"

namespace velmora {

// What a diagram window is apart from the widget that shows it: the block it shows, its display
// state, its commands and its input handling, and what it does when the document frees or moves
// elements. The editor's window (a Qt widget) and the tests' stand-in window derive from it and
// add painting, scrolling and the window frame.
class TDiagramWindowBase : public IDiagramWindow, public IDiagramSurface {
 public:
  TDiagramWindowBase(TDocument& document, IWindowList& windows, IUserDialogs& dialogs,
                     TBlock* block);

  TDiagramCommands& Commands() { return commands_; }
  TDiagramInput& Input() { return input_; }
  void SetClosable(bool closable) { closable_ = closable; }

  // ---- IDiagramWindow ----
  bool Closable() const override { return closable_; }
  // Windows-1252, like SetCaption's argument.
  std::string GetBlockTitle() const override;
  void ChangeMinimize(TBlock* block) override { commands_.ChangeMinimize(block); }
  void Forget(const std::unordered_set<const TElement*>& freed) override;
  void Moved(const TElement& element) override { commands_.Moved(element); }

  // ---- IDiagramSurface ----
  TBlock* ShownBlock() const override { return block_; }
  TDisplayOptions& Options() override { return *options_; }
  int Zoom() const override { return zoom_; }

  // Draws with the symbols after DIN ("Ansicht → Sinnbilder nach DIN") or the classic ones, also
  // after the window shows another block.
  void UseDinSymbols(bool on) {
    din_ = on;
    options_->Din = on;
  }

  // Shows the diagram at another zoom (kept within kZoomMin..kZoomMax), keeping the diagram
  // point under the window point `anchor` where it is.
  void SetZoom(int zoom, TPoint anchor);
  // The middle of the part of the window the user sees: where the zoom commands anchor.
  TPoint VisibleCentre() const;

 protected:
  // Shows block from now on, with a fresh display state (nothing selected or minimized, no
  // drag; an empty block selected) drawn as before (high contrast, the DIN symbols); the derived
  // window then sets its scroll ranges and repaints.
  void StartShowing(TBlock* block);
  bool Flowchart() const { return document_.Flowchart(); }

 private:
  // A display state that keeps its layout in the document's kept layouts, where the document
  // announces every change of the tree; the state itself (minimized blocks, view) is compared
  // at each painting.
  std::unique_ptr<TDisplayOptions> NewOptions();
  // A window that shows an empty block (a new program) starts with it selected.
  void SelectIfEmpty();

  TDocument& document_;
  TBlock* block_;
  bool din_ = false;  // before options_, which takes it when it is made
  std::unique_ptr<TDisplayOptions> options_;
  bool closable_ = true;
  int zoom_ = 100;
  TDiagramCommands commands_;
  TDiagramInput input_;
};

}  // namespace velmora
