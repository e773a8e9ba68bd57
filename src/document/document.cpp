#include "document/document.h"

#include "document/history/tree_image.h"
#include "model/structure_file.h"
#include "model/tree_walk.h"

namespace velmora {

std::string ErrorBoxText(const std::string& failure) {
  if (!failure.empty() && static_cast<unsigned char>(failure.back()) > '.') return failure + ".";
  return failure;
}

// The windows keep their sizes between paintings (render/layout_cache.h) as long as the tree
// stays as it is. Every change of the tree passes through an edit, a new document included, and
// the kept layouts hear of it there: nothing measured before a change is served after it,
// whenever the windows paint. An edit that names the elements it changes leaves the sizes of
// everything else standing.

TDocument::TDocument(IWindowList& windows, IMessages& messages)
    : windows_(windows), messages_(messages), root_(NewRoot()) {
  modified_.SetListener([this] { NotifyState(); });
}

void TDocument::NotifyState() {
  if (state_listener_) state_listener_();
}

TDocument::~TDocument() = default;

TDocument::TEdit::TEdit(TDocument& document) : document_(document) {
  // Counted only once it is open: a guard that runs out of memory leaves no edit open.
  if (document_.open_edits_ == 0) {
    if (document_.tree_guard_) document_.tree_guard_->TreeChanging();
    document_.kept_layouts_.BeginTreeChange();
  }
  ++document_.open_edits_;
}

TDocument::TEdit::~TEdit() {
  if (--document_.open_edits_ > 0) return;
  document_.kept_layouts_.EndTreeChange(!document_.edits_named_changes_);
  document_.edits_named_changes_ = false;
  std::vector<const TElement*> moved = std::move(document_.moved_);
  document_.moved_.clear();
  // The tree has changed, whatever is told now. Should memory run out while the windows, the
  // title or a run hear of it, they stay as they were: a destructor cannot pass it on.
  try {
    document_.modified_.Changed();
    for (const TElement* element : moved) {
      for (IDiagramWindow* w : document_.windows_.Windows()) w->Moved(*element);
    }
    if (document_.tree_guard_) document_.tree_guard_->TreeChanged();
  } catch (const std::bad_alloc&) {
  }
}

void TDocument::TEdit::Changed(const TElement& element) const {
  document_.edits_named_changes_ = true;
  document_.kept_layouts_.Changed(element);
}

void TDocument::TEdit::Moved(const TElement& element) const {
  // Its entries still name the holders it left: they lose their sizes with it.
  Changed(element);
  document_.moved_.push_back(&element);
}

TDocument::TCommand::TCommand(TDocument& document) : document_(document) {
  ++document_.open_commands_;
}

TDocument::TCommand::~TCommand() {
  if (--document_.open_commands_ > 0 || !document_.repaint_pending_) return;
  document_.repaint_pending_ = false;
  document_.RepaintAll();
}

std::unique_ptr<TBlock> TDocument::NewRoot() {
  return std::make_unique<TBlock>(kNewTitle);
}

void TDocument::SetStateListener(std::function<void()> listener) {
  state_listener_ = std::move(listener);
}

void TDocument::Create(const std::vector<std::string>& arguments) {
  {
    const TEdit edit = Edit();
    CreateRoot(arguments);
  }
  modified_.MarkClean();
}

void TDocument::CreateRoot(const std::vector<std::string>& arguments) {
  root_.reset();
  file_name_.clear();
  file_stamp_ = {};
  if (!arguments.empty()) {
    const std::string& path = arguments.front();
    TReadResult read = LoadStructureFile(path);
    if (read.Error.Kind == TFileErrorKind::CannotOpen) {
      messages_.ShowInformation(read.Error.Message);
    } else if (read.Error) {
      messages_.ShowError(ErrorBoxText(read.Error.Message));
    } else {
      root_ = std::move(read.Root);
      file_name_ = AbsolutePath(path);
      file_stamp_ = StampFile(path);
    }
  }
  if (!root_) root_ = NewRoot();
  MakeDocumentRoot(*root_);
  ClearHistory();
}

IDiagramWindow* TDocument::CreateWholeProgramWindow() {
  whole_program_window_ = windows_.CreateForBlock(root_.get());
  UpdateCaptions();
  return whole_program_window_;
}

void TDocument::New() {
  if (!MayChangeTree()) return;
  ReplaceTree(NewRoot());
  modified_.MarkClean();
}

bool TDocument::Load(const std::string& path) {
  if (!MayChangeTree()) return false;
  TReadResult read = LoadStructureFile(path);
  if (read.Error) {
    messages_.ShowError(ErrorBoxText(read.Error.Message));
    return false;
  }
  ReplaceTree(std::move(read.Root));
  file_name_ = AbsolutePath(path);
  file_stamp_ = StampFile(path);
  modified_.MarkClean();
  return true;
}

bool TDocument::Save(const std::string& path) {
  if (TFileError error = SaveStructureFile(*root_, path)) {
    messages_.ShowError(ErrorBoxText(error.Message));
    return false;
  }
  const std::string absolute = AbsolutePath(path);
  const bool renamed = file_name_ != absolute;
  file_name_ = absolute;
  file_stamp_ = StampFile(path);
  restored_ = false;
  if (modified_.Modified()) {
    modified_.MarkClean();
  } else if (renamed) {
    NotifyState();
  }
  return true;
}

void TDocument::Restore(std::unique_ptr<TBlock> newRoot, const std::string& fileName,
                        const TFileStamp& stamp) {
  ReplaceTree(std::move(newRoot));
  file_name_ = fileName;
  file_stamp_ = stamp;
  restored_ = !fileName.empty();
  modified_.MarkNoneClean();
  NotifyState();  // the file name
}

void TDocument::CloseBlockWindows() {
  for (IDiagramWindow* w : windows_.Windows()) {
    if (w->Closable()) w->Close();
  }
}

void TDocument::ReplaceDocument(std::unique_ptr<TBlock> newRoot) {
  if (!MayChangeTree()) return;
  ReplaceTree(std::move(newRoot));
}

void TDocument::ReplaceTree(std::unique_ptr<TBlock> newRoot) {
  CloseBlockWindows();
  {
    const TEdit edit = Edit();
    root_ = std::move(newRoot);
    MakeDocumentRoot(*root_);
    ClearHistory();
    file_name_.clear();
    file_stamp_ = {};
    restored_ = false;
  }
  if (whole_program_window_) whole_program_window_->ShowBlock(root_.get());
  // The windows name the new program (the model leaves the old caption standing).
  UpdateCaptions();
  if (tree_guard_) tree_guard_->DocumentReplaced();
}

void TDocument::ClearHistory() {
  history_.Clear();
  modified_.HistoryCleared();
  NotifyHistory();
}

void TDocument::SaveUndoStep() {
  // The states gone back over go first, then the present one is recorded.
  for (int i = history_.Index(); i > 0; --i) modified_.NewestDropped();
  history_.Save(*root_);
  modified_.CopyTaken();
  NotifyHistory();
}

void TDocument::SaveDiscardedUndoStep() {
  for (int i = history_.Index(); i > 0; --i) modified_.NewestDropped();
  history_.SaveDiscarded();
  modified_.CopyTaken();
  NotifyHistory();
}

TDocument::TTentativeStep TDocument::TakeUndoStep() {
  TTentativeStep step;
  step.step_ = history_.Take(*root_);
  step.version_ = modified_.Current();
  return step;
}

void TDocument::RecordUndoStep(TTentativeStep step) {
  if (!step.step_.Taken()) return;
  for (int i = history_.Index(); i > 0; --i) modified_.NewestDropped();
  history_.Record(std::move(step.step_));
  modified_.CopyTaken(step.version_);
  NotifyHistory();
}

void TDocument::ForgetUndoStep(TTentativeStep step) {
  history_.Forget(std::move(step.step_));
}

void TDocument::DropUndoStep() {
  if (history_.Count() == 0) return;
  history_.Drop();
  modified_.NewestDropped();
  NotifyHistory();
}

namespace {

// Undoing changes the tree where it differs from the state gone back to: the windows keep the
// sizes of the rest and, all at once, drop their references to what will be freed.
class TUndoRestore final : public ITreeRestoreObserver {
 public:
  explicit TUndoRestore(TKeptLayouts& layouts) : layouts_(layouts) {}
  void Changing(const TElement& element) override { layouts_.Changed(element); }
  void Freeing(const TElement& element) override { CollectOwned(element, freed_); }
  const std::unordered_set<const TElement*>& Freed() const { return freed_; }

 private:
  TKeptLayouts& layouts_;
  std::unordered_set<const TElement*> freed_;
};

}  // namespace

void TDocument::Undo() {
  // The present state, for going forward again, is the one the first step back leaves.
  const TModifiedState::TVersion present = modified_.Current();
  const bool first = history_.Index() == 0;
  if (!history_.CanGoBack() || !MayChangeTree()) return;
  const TUndoStep* step = history_.BackStep(*root_);
  if (!step) return;
  TakeState(*step, [&]() noexcept {
    history_.WentBack();
    if (first) newest_version_ = present;
  });
  modified_.BackTo(modified_.CopyVersion(history_.Index()));
  NotifyHistory();
}

void TDocument::Redo() {
  if (!history_.CanGoForward() || !MayChangeTree()) return;
  const TUndoStep* step = history_.ForwardStep();
  if (!step) return;
  TakeState(*step, [&]() noexcept { history_.WentForward(); });
  modified_.BackTo(history_.Index() == 0 ? newest_version_
                                         : modified_.CopyVersion(history_.Index()));
  NotifyHistory();
}

// A step back or forward happens whole or not at all. What it puts into the tree is made first,
// and the windows drop their references to what goes while the tree is as it was; should memory
// run out until then, the tree and the history are as they were. Only then do the tree and the
// history change, in steps that take no memory.
void TDocument::TakeState(const TUndoStep& step, const std::function<void()>& taken) {
  TTreeRestore restore(*root_, step.Tree);  // the root takes the flags of the state too
  CloseBlockWindows();
  {
    TUndoRestore told(kept_layouts_);
    restore.Tell(told);
    for (IDiagramWindow* w : windows_.Windows()) w->Forget(told.Freed());
  }
  {
    const TEdit edit = Edit();
    // What changes was named; when nothing does, nothing is to be measured again.
    edits_named_changes_ = true;
    restore.Apply();
    taken();
  }
  if (whole_program_window_) whole_program_window_->ShowBlock(root_.get());
  // A title taken back or forward is the whole-program window's caption again.
  UpdateCaptions();
}

void TDocument::RepaintAll() {
  if (InCommand()) {
    repaint_pending_ = true;
    return;
  }
  for (IDiagramWindow* w : windows_.Windows()) {
    w->RepaintNow();
    w->AdjustScrollBars();
  }
}

void TDocument::UpdateCaptions() {
  for (IDiagramWindow* w : windows_.Windows()) w->SetCaption(w->GetBlockTitle());
}

void TDocument::ChangeMinimizeAll(TBlock* block) {
  for (IDiagramWindow* w : windows_.Windows()) w->ChangeMinimize(block);
}

void TDocument::ForgetOwned(const TElement& element) {
  std::unordered_set<const TElement*> freed;
  CollectOwned(element, freed);
  for (IDiagramWindow* w : windows_.Windows()) w->Forget(freed);
}

}  // namespace velmora
