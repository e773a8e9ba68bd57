#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "model/block.h"
#include "model/file_stamp.h"
#include "render/layout_cache.h"
#include "ui/modified_state.h"

// The document of the main window: the root block, the undo history of ten copies, the view
// setting, and the operations that act on all diagram windows at once. It knows no window
// system: it talks to the windows through IDiagramWindow / IWindowList and to the user through
// IMessages, so tests drive it with fakes.

namespace velmora {

// What the document needs of a diagram window.
class IDiagramWindow {
 public:
  virtual ~IDiagramWindow() = default;
  // False for the whole-program window only.
  virtual bool Closable() const = 0;
  // Drops the display state, shows block with a fresh one, sets the scroll ranges and repaints.
  virtual void ShowBlock(TBlock* block) = 0;
  virtual void RepaintNow() = 0;
  virtual void AdjustScrollBars() = 0;
  // The title (Text) of the block shown.
  virtual std::string GetBlockTitle() const = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  // Toggles the block's minimized state in this window.
  virtual void ChangeMinimize(TBlock* block) = 0;
  // Closes and destroys the window; it leaves the window list.
  virtual void Close() = 0;
  // The elements are about to be freed: drop every reference to them. A window whose block is
  // among them closes.
  virtual void Forget(const std::unordered_set<const TElement*>& freed) = 0;
  // The element was moved to another place in the tree, with everything it owns: a selection it
  // took out of the window's block is dropped.
  virtual void Moved(const TElement& element) = 0;
};

// The frame's list of diagram windows.
class IWindowList {
 public:
  virtual ~IWindowList() = default;
  // The windows in the frame's order.
  virtual std::vector<IDiagramWindow*> Windows() = 0;
  // A new closable window showing block; it becomes the active one.
  virtual IDiagramWindow* CreateForBlock(TBlock* block) = 0;
};

// The message boxes (texts in UTF-8).
class IMessages {
 public:
  virtual ~IMessages() = default;
  // The general error box: title "Struktogramme", error icon, "OK"; the text as ErrorBoxText
  // gives it.
  virtual void ShowError(const std::string& text) = 0;
  // Title "Information", information icon, "OK".
  virtual void ShowInformation(const std::string& text) = 0;
};

// The text of the general error box: the failure's text, with a full stop appended when its last
// character has a code above that of the full stop.
std::string ErrorBoxText(const std::string& failure);

class TDocument {
 public:
  static constexpr int kUndoSlots = 10;
  static constexpr const char* kNewTitle = "gesamtes Programm";

  TDocument(IWindowList& windows, IMessages& messages);
  ~TDocument();

  // ---- Start-up ----
  // Builds the first document: from the structure file named by the first command-line argument
  // when there is one and it can be read, else a new one.
  void Create(const std::vector<std::string>& arguments);
  // Opens the whole-program window on the root (when the main window is first shown).
  IDiagramWindow* CreateWholeProgramWindow();
  IDiagramWindow* WholeProgramWindow() const { return whole_program_window_; }

  // The root, to read. It is changed only through an edit.
  const TBlock& Root() const { return *root_; }
  // The structure file the document was read from or saved to last; empty for a new or pasted
  // document.
  const std::string& FileName() const { return file_name_; }
  // The file as it was when the document was read from it or saved to it last.
  const TFileStamp& FileStamp() const { return file_stamp_; }

  // ---- Modified state ----
  // Whether the document differs from what was last loaded, saved or started empty; undoing back
  // to that state makes it unmodified again.
  bool Modified() const { return modified_.Modified(); }
  // The number of the present state of the tree (modified_state.h).
  TModifiedState::TVersion StateVersion() const { return modified_.Current(); }
  // The tree is again exactly as it was in the state numbered version (a cancelled insertion).
  void BackToState(TModifiedState::TVersion version) { modified_.BackTo(version); }
  // Called whenever the modified state, the state's number or the file name changes.
  void SetStateListener(std::function<void()> listener);

  // ---- Changing the tree ----
  // Every change of the tree is made while an edit is open. When the last open edit ends, the
  // document announces the change: nothing the windows measured before is served again, and a
  // window whose selection a move took out of its block drops it. Open an edit, change the
  // tree, let the edit end, then repaint; an edit asks the user nothing. Edits may nest.
  class TEdit {
   public:
    ~TEdit();
    TEdit(const TEdit&) = delete;
    TEdit& operator=(const TEdit&) = delete;

    // The root, to change.
    TBlock& Root() const { return *document_.root_; }
    // The element leaves its place for another one in the tree, with everything it owns.
    void Moved(const TElement& element) { document_.moved_.push_back(&element); }

   private:
    friend class TDocument;
    explicit TEdit(TDocument& document);
    TDocument& document_;
  };
  [[nodiscard]] TEdit Edit() { return TEdit(*this); }

  // The sizes and positions the windows keep between paintings; a window's display state points
  // here (TDisplayOptions::Layouts).
  TKeptLayouts& KeptLayouts() { return kept_layouts_; }

  // ---- Commands that replace or store the document ----
  void New();
  // Loads a structure file chosen by the user; on failure shows the error box and changes nothing.
  bool Load(const std::string& path);
  // Saves the document; on failure shows the error box. The document then belongs to that file
  // and is unmodified; nothing else of it changes.
  bool Save(const std::string& path);
  // Replaces the document by one restored from a recovery copy: modified, belonging to the file
  // it belonged to (empty: none), as that file was when it was read or saved.
  void Restore(std::unique_ptr<TBlock> newRoot, const std::string& fileName,
               const TFileStamp& stamp);
  // One step back in the history; nothing when there is none.
  void Undo();
  // Replaces the document by a new root (paste, load, new): block windows closed, the old root
  // freed, the new root untitled without begin/end, the history cleared, the whole-program window
  // showing the new root. The new document belongs to no file and is modified (a paste).
  void ReplaceDocument(std::unique_ptr<TBlock> newRoot);

  // ---- Undo history ----
  // Records the current root; called by every editing command before it changes the tree.
  void SaveUndoStep();
  // Discards the newest copy (only when there is one).
  void DropUndoStep();
  int UndoIndex() const { return undo_index_; }
  // Number of occupied slots.
  int UndoCount() const;
  // Slot i (1 = newest ... 10 = oldest); empty when not occupied.
  const TBlock* UndoSlot(int i) const { return undo_list_[i - 1].get(); }

  // ---- The view and all windows ----
  bool Flowchart() const { return flowchart_; }
  void SetFlowchart(bool flowchart) { flowchart_ = flowchart; }
  // For every window: repaint now, then adjust its scroll bars.
  void RepaintAll();
  // For every window: caption := the title of its block.
  void UpdateCaptions();
  // For every window: toggle the block's minimized state.
  void ChangeMinimizeAll(TBlock* block);
  // The element and everything it owns are about to be freed: every window drops its references
  // to them, and a window showing one of them closes.
  void ForgetOwned(const TElement& element);

 private:
  enum class TReplaceKind { Fresh, FromUndo };
  void Replace(std::unique_ptr<TBlock> newRoot, TReplaceKind kind);
  void ClearHistory();
  void CreateRoot(const std::vector<std::string>& arguments);
  void NotifyState();
  static std::unique_ptr<TBlock> NewRoot();

  IWindowList& windows_;
  IMessages& messages_;
  TKeptLayouts kept_layouts_;
  int open_edits_ = 0;
  // The elements moved by the open edits.
  std::vector<const TElement*> moved_;
  std::unique_ptr<TBlock> root_;
  std::string file_name_;
  TFileStamp file_stamp_;
  TModifiedState modified_{kUndoSlots};
  std::function<void()> state_listener_;
  std::array<std::unique_ptr<TBlock>, kUndoSlots> undo_list_;
  int undo_index_ = 0;
  bool flowchart_ = true;
  IDiagramWindow* whole_program_window_ = nullptr;
};

}  // namespace velmora
