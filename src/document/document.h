#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "document/history/modified_state.h"
#include "document/history/undo_history.h"
#include "model/block.h"
#include "model/file_stamp.h"
#include "model/run_marks.h"
#include "render/layout_cache.h"

// The document of the main window: the root block, the undo history of ten states, the view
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

// Who must hear of changes of the tree before and after they happen: a running program holds on
// to the tree and must end before it changes.
class ITreeGuard {
 public:
  virtual ~ITreeGuard() = default;
  // A command is about to change the tree: true when it may (the guard may ask the user and
  // make way), false when the command must change nothing.
  virtual bool MayChangeTree() = 0;
  // The first edit opens: whatever holds on to the tree lets go now (without asking, without
  // painting).
  virtual void TreeChanging() = 0;
  // The last edit has ended.
  virtual void TreeChanged() = 0;
  // The document was replaced by another one (new, loaded, pasted, restored): what was shown of
  // the old one (a run's output, values, errors) goes. Called after TreeChanged.
  virtual void DocumentReplaced() {}
};

// The text of the general error box: the failure's text, with a full stop appended when its last
// character has a code above that of the full stop.
std::string ErrorBoxText(const std::string& failure);

class TDocument {
 public:
  static constexpr int kUndoSlots = TUndoHistory::kSlots;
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
  // The structure file the document was read from or saved to last, from the top of the file
  // system (AbsolutePath); empty for a new or pasted document.
  const std::string& FileName() const { return file_name_; }
  // Whether the document was restored from a recovery copy and has not been saved since: its
  // file is what the copy says, and may have been changed, moved or deleted meanwhile.
  bool RestoredFromRecovery() const { return restored_; }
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
  // Called whenever the history changes: a step recorded or dropped, one taken back or forward,
  // the history cleared (what "Rückgängig" and "Wiederholen" can do follows it).
  void SetHistoryListener(std::function<void()> listener) {
    history_listener_ = std::move(listener);
  }

  // ---- Changing the tree ----
  // Every change of the tree is made while an edit is open. When the last open edit ends, the
  // document announces the change: nothing the windows measured before it is served again, and
  // a window whose selection a move took out of its block drops it. Open an edit, change the
  // tree, let the edit end, then repaint; an edit asks the user nothing. Edits may nest.
  //
  // An edit that names what it changes (Changed, Moved) costs the windows only the sizes of
  // those elements and of what holds them: the rest of what they measured stays. An edit that
  // names nothing changes the whole tree, as far as the windows know.
  class TEdit {
   public:
    ~TEdit();
    TEdit(const TEdit&) = delete;
    TEdit& operator=(const TEdit&) = delete;

    // The root, to change.
    TBlock& Root() const { return *document_.root_; }
    // The element changes, or is about to: its text, its body or branch blocks, or what follows
    // it in its sequence (an element inserted after it, its successor taken away). Told while
    // the element and what holds it are still in the tree: before it is freed.
    void Changed(const TElement& element) const;
    // The element leaves its place for another one in the tree, with everything it owns; told
    // before it is linked in elsewhere or after, but the new place is told with Changed.
    void Moved(const TElement& element) const;

   private:
    friend class TDocument;
    explicit TEdit(TDocument& document);
    TDocument& document_;
  };
  [[nodiscard]] TEdit Edit() { return TEdit(*this); }

  // ---- Commands ----
  // A command of the user (an insertion with its prompt, a deletion, a move) repaints the
  // windows once, when it is done: while a command is open, RepaintAll only notes that the
  // windows are to be repainted, and the last open command to end repaints them. A command
  // holds the dialogs it asks and the edits it makes. Commands may nest.
  class TCommand {
   public:
    ~TCommand();
    TCommand(const TCommand&) = delete;
    TCommand& operator=(const TCommand&) = delete;

   private:
    friend class TDocument;
    explicit TCommand(TDocument& document);
    TDocument& document_;
  };
  [[nodiscard]] TCommand Command() { return TCommand(*this); }
  bool InCommand() const { return open_commands_ > 0; }

  // The sizes and positions the windows keep between paintings; a window's display state points
  // here (TDisplayOptions::Layouts).
  TKeptLayouts& KeptLayouts() { return kept_layouts_; }
  // What a running program and the text check mark in the windows; a window's display state
  // points here (TDisplayOptions::RunMarks).
  TRunMarks& RunMarks() { return run_marks_; }

  // ---- The guard of the tree ----
  void SetTreeGuard(ITreeGuard* guard) { tree_guard_ = guard; }
  // Asked by every command that changes the tree, before it asks the user anything else or
  // changes anything: false when it must not go on.
  bool MayChangeTree() { return !tree_guard_ || tree_guard_->MayChangeTree(); }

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
  // One step forward again, retracing a step back; nothing when there is none (no step back
  // since the last change). Like a step back it closes the block windows.
  void Redo();
  bool CanRedo() const { return history_.CanGoForward(); }
  bool CanUndo() const { return history_.CanGoBack(); }
  // Replaces the document by a new root (paste, load, new): block windows closed, the old root
  // freed, the new root untitled without begin/end, the history cleared, the whole-program window
  // showing the new root. The new document belongs to no file and is modified (a paste).
  void ReplaceDocument(std::unique_ptr<TBlock> newRoot);

  // ---- Undo history ----
  // Records the current root; called by every editing command before it changes the tree.
  void SaveUndoStep();
  // Records a state that the command discards (DropUndoStep) before anything reads it: the
  // history moves as for SaveUndoStep, without writing the tree.
  void SaveDiscardedUndoStep();
  // Discards the newest state (only when there is one).
  void DropUndoStep();
  // For a command the user may still call off (an insertion while its prompt is open): the
  // present state, taken before the change and recorded (RecordUndoStep) only when the change
  // stays. Called off, the step is forgotten and the history is exactly as it was, also when
  // all its slots are taken; in the meantime it reads as before.
  class TTentativeStep {
   public:
    TTentativeStep() = default;
    TTentativeStep(TTentativeStep&&) = default;
    TTentativeStep& operator=(TTentativeStep&&) = default;

   private:
    friend class TDocument;
    TUndoHistory::TTentativeStep step_;
    TModifiedState::TVersion version_ = 0;
  };
  TTentativeStep TakeUndoStep();
  void RecordUndoStep(TTentativeStep step);
  void ForgetUndoStep(TTentativeStep step);
  int UndoIndex() const { return history_.Index(); }
  // Number of occupied slots.
  int UndoCount() const { return history_.Count(); }
  // Slot i (1 = newest ... 10 = oldest); empty when not occupied.
  const TUndoStep* UndoSlot(int i) const { return history_.Slot(i); }
  // The tree image of the state in slot i, which must be occupied and readable.
  std::string UndoImage(int i) const { return history_.Image(i); }

  // ---- The view and all windows ----
  bool Flowchart() const { return flowchart_; }
  void SetFlowchart(bool flowchart) { flowchart_ = flowchart; }
  // For every window: repaint now, then adjust its scroll bars; inside a command, when the
  // command ends.
  void RepaintAll();
  // For every window: caption := the title of its block.
  void UpdateCaptions();
  // For every window: toggle the block's minimized state.
  void ChangeMinimizeAll(TBlock* block);
  // The element and everything it owns are about to be freed: every window drops its references
  // to them, and a window showing one of them closes.
  void ForgetOwned(const TElement& element);

 private:
  // Closes the block windows: they show blocks of the tree about to go.
  void CloseBlockWindows();
  // ReplaceDocument without asking the tree's guard: for callers that asked already.
  void ReplaceTree(std::unique_ptr<TBlock> newRoot);
  // Makes the tree equal to a state of the history (a step back or forward).
  // taken, which cannot fail, moves the history once the tree has taken the state.
  void TakeState(const TUndoStep& step, const std::function<void()>& taken);
  void ClearHistory();
  void CreateRoot(const std::vector<std::string>& arguments);
  void NotifyState();
  void NotifyHistory() const {
    if (history_listener_) history_listener_();
  }
  static std::unique_ptr<TBlock> NewRoot();

  IWindowList& windows_;
  IMessages& messages_;
  TKeptLayouts kept_layouts_;
  TRunMarks run_marks_;
  ITreeGuard* tree_guard_ = nullptr;
  int open_edits_ = 0;
  // Whether the open edits named what they change.
  bool edits_named_changes_ = false;
  // The elements moved by the open edits.
  std::vector<const TElement*> moved_;
  int open_commands_ = 0;
  bool repaint_pending_ = false;
  std::unique_ptr<TBlock> root_;
  std::string file_name_;
  TFileStamp file_stamp_;
  bool restored_ = false;
  TModifiedState modified_{kUndoSlots};
  std::function<void()> state_listener_;
  std::function<void()> history_listener_;
  TUndoHistory history_;
  // The state the document had before the first step back, while it can be gone forward to.
  TModifiedState::TVersion newest_version_ = 0;
  bool flowchart_ = true;
  IDiagramWindow* whole_program_window_ = nullptr;
};

}  // namespace velmora
