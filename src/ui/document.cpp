#include "ui/document.h"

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
// whenever the windows paint.

TDocument::TDocument(IWindowList& windows, IMessages& messages)
    : windows_(windows), messages_(messages), root_(NewRoot()) {
  modified_.SetListener([this] { NotifyState(); });
}

void TDocument::NotifyState() {
  if (state_listener_) state_listener_();
}

TDocument::~TDocument() = default;

TDocument::TEdit::TEdit(TDocument& document) : document_(document) {
  if (document_.open_edits_++ == 0) document_.kept_layouts_.BeginTreeChange();
}

TDocument::TEdit::~TEdit() {
  if (--document_.open_edits_ > 0) return;
  document_.kept_layouts_.EndTreeChange();
  document_.modified_.Changed();
  std::vector<const TElement*> moved = std::move(document_.moved_);
  document_.moved_.clear();
  for (const TElement* element : moved) {
    for (IDiagramWindow* w : document_.windows_.Windows()) w->Moved(*element);
  }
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
  Replace(NewRoot(), TReplaceKind::Fresh);
  modified_.MarkClean();
}

bool TDocument::Load(const std::string& path) {
  TReadResult read = LoadStructureFile(path);
  if (read.Error) {
    messages_.ShowError(ErrorBoxText(read.Error.Message));
    return false;
  }
  Replace(std::move(read.Root), TReplaceKind::Fresh);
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
  Replace(std::move(newRoot), TReplaceKind::Fresh);
  file_name_ = fileName;
  file_stamp_ = stamp;
  modified_.MarkNoneClean();
  NotifyState();  // the file name
}

void TDocument::ReplaceDocument(std::unique_ptr<TBlock> newRoot) {
  Replace(std::move(newRoot), TReplaceKind::Fresh);
}

void TDocument::Undo() {
  if (undo_index_ >= kUndoSlots || !undo_list_[undo_index_]) return;
  ++undo_index_;
  std::unique_ptr<TElement> copy = undo_list_[undo_index_ - 1]->CreateCopy();
  Replace(std::unique_ptr<TBlock>(static_cast<TBlock*>(copy.release())), TReplaceKind::FromUndo);
  modified_.BackTo(modified_.CopyVersion(undo_index_));
}

void TDocument::Replace(std::unique_ptr<TBlock> newRoot, TReplaceKind kind) {
  // The block windows show blocks of the old tree.
  for (IDiagramWindow* w : windows_.Windows()) {
    if (w->Closable()) w->Close();
  }
  {
    const TEdit edit = Edit();
    root_ = std::move(newRoot);
    if (kind == TReplaceKind::Fresh) {
      MakeDocumentRoot(*root_);
      ClearHistory();
      file_name_.clear();
      file_stamp_ = {};
    }
  }
  if (whole_program_window_) whole_program_window_->ShowBlock(root_.get());
}

void TDocument::ClearHistory() {
  for (auto& slot : undo_list_) slot.reset();
  undo_index_ = 0;
  modified_.HistoryCleared();
}

int TDocument::UndoCount() const {
  int n = 0;
  while (n < kUndoSlots && undo_list_[n]) ++n;
  return n;
}

void TDocument::SaveUndoStep() {
  // The copies of the steps gone back over go, including the one equal to the document.
  while (undo_index_ != 0) {
    DropUndoStep();
    --undo_index_;
  }
  undo_list_[kUndoSlots - 1].reset();
  for (int i = kUndoSlots - 1; i >= 1; --i) undo_list_[i] = std::move(undo_list_[i - 1]);
  std::unique_ptr<TElement> copy = root_->CreateCopy();
  undo_list_[0].reset(static_cast<TBlock*>(copy.release()));
  undo_index_ = 0;
  modified_.CopyTaken();
}

void TDocument::DropUndoStep() {
  if (!undo_list_[0]) return;
  undo_list_[0].reset();
  for (int i = 0; i + 1 < kUndoSlots; ++i) undo_list_[i] = std::move(undo_list_[i + 1]);
  modified_.NewestDropped();
}

void TDocument::RepaintAll() {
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
