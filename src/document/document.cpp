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
  if (document_.open_edits_++ > 0) return;
  if (document_.tree_guard_) document_.tree_guard_->TreeChanging();
  document_.kept_layouts_.BeginTreeChange();
}

TDocument::TEdit::~TEdit() {
  if (--document_.open_edits_ > 0) return;
  document_.kept_layouts_.EndTreeChange(!document_.edits_named_changes_);
  document_.edits_named_changes_ = false;
  document_.modified_.Changed();
  std::vector<const TElement*> moved = std::move(document_.moved_);
  document_.moved_.clear();
  for (const TElement* element : moved) {
    for (IDiagramWindow* w : document_.windows_.Windows()) w->Moved(*element);
  }
  if (document_.tree_guard_) document_.tree_guard_->TreeChanged();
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
      file_name_ = path;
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
  file_name_ = path;
  file_stamp_ = StampFile(path);
  modified_.MarkClean();
  return true;
}

bool TDocument::Save(const std::string& path) {
  if (TFileError error = SaveStructureFile(*root_, path)) {
    messages_.ShowError(ErrorBoxText(error.Message));
    return false;
  }
  const bool renamed = file_name_ != path;
  file_name_ = path;
  file_stamp_ = StampFile(path);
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

void TDocument::DropUndoStep() {
  if (history_.Count() == 0) return;
  history_.Drop();
  modified_.NewestDropped();
  NotifyHistory();
}

namespace {

// Undoing changes the tree where it differs from the state gone back to: the windows keep the
// sizes of the rest, and drop their references to what is freed.
class TUndoRestore final : public ITreeRestoreObserver {
 public:
  TUndoRestore(TDocument& document, const TDocument::TEdit& edit)
      : document_(document), edit_(edit) {}
  void Changing(const TElement& element) override { edit_.Changed(element); }
  void Freeing(const TElement& element) override { document_.ForgetOwned(element); }

 private:
  TDocument& document_;
  const TDocument::TEdit& edit_;
};

}  // namespace

void TDocument::Undo() {
  // The present state, for going forward again, is the one the first step back leaves.
  const TModifiedState::TVersion present = modified_.Current();
  const bool first = history_.Index() == 0;
  if (!history_.CanGoBack() || !MayChangeTree()) return;
  const TUndoStep* step = history_.Back(*root_);
  if (!step) return;
  if (first) newest_version_ = present;
  TakeState(*step);
  modified_.BackTo(modified_.CopyVersion(history_.Index()));
  NotifyHistory();
}

void TDocument::Redo() {
  if (!history_.CanGoForward() || !MayChangeTree()) return;
  const TUndoStep* step = history_.Forward();
  if (!step) return;
  TakeState(*step);
  modified_.BackTo(history_.Index() == 0 ? newest_version_
                                         : modified_.CopyVersion(history_.Index()));
  NotifyHistory();
}

void TDocument::TakeState(const TUndoStep& step) {
  CloseBlockWindows();
  {
    const TEdit edit = Edit();
    // What changes is named as it changes; when nothing does, nothing is to be measured again.
    edits_named_changes_ = true;
    TUndoRestore restore(*this, edit);
    // The root takes the flags of the state too.
    RestoreTreeImage(*root_, step.Tree, restore);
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
