#include "document/history/undo_history.h"

#include "document/history/tree_image.h"

namespace velmora {

std::unique_ptr<TUndoStep> TUndoHistory::StepOf(const TBlock& root) {
  // About as large as the newest whole image: written without growing step by step, into the
  // room of an image discarded lately when there is one.
  size_t similar = 0;
  for (const TUndoStep* s : {slots_[0].get(), newest_.get()}) {
    if (s && s->Tree.size() > similar) similar = s->Tree.size();
  }
  auto step = std::make_unique<TUndoStep>();
  step->Tree = std::move(spare_);
  spare_ = std::string();
  WriteTreeImage(root, step->Tree, similar + similar / 16);
  return step;
}

void TUndoHistory::Discard(std::unique_ptr<TUndoStep>& step) {
  if (!step) return;
  if (step->Tree.capacity() > spare_.capacity()) spare_ = std::move(step->Tree);
  step.reset();
}

bool TUndoHistory::IsBase(int i) const {
  for (const int n : {i - 1, i + 1}) {
    if (n < 0 || n >= kSlots || !slots_[n] || !slots_[n]->Delta) continue;
    if (BaseOf(n, *slots_[n]) == i) return true;
  }
  return false;
}

int TUndoHistory::ChainToWhole(int i, std::array<int, kSlots>& path, int& length) const {
  length = 0;
  int whole = i;
  while (slots_[whole]->Delta) {
    path[length++] = whole;
    whole = BaseOf(whole, *slots_[whole]);
  }
  return whole;
}

void TUndoHistory::MakeWhole(int i) {
  ++changes_;
  std::array<int, kSlots> path;
  int length = 0;
  int whole = ChainToWhole(i, path, length);
  // The whole image moves one neighbour at a time; after each move every state reads as before.
  while (length > 0) {
    const int next = path[--length];
    TUndoStep& base = *slots_[whole];
    TUndoStep& dependant = *slots_[next];
    dependant.Delta->Swap(base.Tree);  // may run out of memory: then nothing changed
    dependant.Tree = std::move(base.Tree);
    base.Tree = std::string();
    base.Delta = std::move(dependant.Delta);
    dependant.Delta.reset();
    base.Newer = next < whole;
    whole = next;
  }
}

std::optional<TImageDelta> TUndoHistory::DeltaBetween(int from, int to) const {
  if (to >= kSlots) return std::nullopt;
  const TUndoStep* base = slots_[from].get();
  const TUndoStep* state = slots_[to].get();
  if (!base || !state || !base->Readable || !state->Readable || base->Delta || state->Delta) {
    return std::nullopt;
  }
  TImageDelta delta = TImageDelta::Between(base->Tree, state->Tree);
  if (delta.HeldBytes() >= state->Tree.capacity()) return std::nullopt;  // unlike states
  return delta;
}

void TUndoHistory::Save(const TBlock& root) {
  Push(StepOf(root));
}

void TUndoHistory::SaveDiscarded() {
  auto step = std::make_unique<TUndoStep>();
  step->Readable = false;
  Push(std::move(step));
}

void TUndoHistory::Push(std::unique_ptr<TUndoStep> step) {
  TTentativeStep tentative;
  tentative.step_ = std::move(step);
  Prepare(tentative);
  Commit(tentative);
}

TUndoHistory::TTentativeStep TUndoHistory::Take(const TBlock& root) {
  TTentativeStep step;
  step.step_ = StepOf(root);
  try {
    Prepare(step);
  } catch (...) {
    Discard(step.step_);
    throw;
  }
  return step;
}

void TUndoHistory::Record(TTentativeStep step) {
  if (!step.step_) return;
  if (step.changes_ != changes_) {
    // Something moved the history meanwhile: its preparations may no longer hold.
    step.third_.reset();
    Prepare(step);
  }
  Commit(step);
}

void TUndoHistory::Forget(TTentativeStep step) {
  Discard(step.step_);
}

void TUndoHistory::Prepare(TTentativeStep& step) {
  // What needs memory comes first, so that running out leaves the history as it was: the
  // states gone back over and the oldest, when it goes, may hold the whole image that states
  // kept are made from; it moves to them. Every state reads as before.
  if (index_ > 0 && index_ < kSlots && slots_[index_] && slots_[index_]->Delta &&
      slots_[index_]->Newer) {
    MakeWhole(index_);
  }
  if (Count() - index_ == kSlots && IsBase(kSlots - 1)) MakeWhole(kSlots - 2);
  // The state that comes second after the new one is made a delta of the one before it. Not
  // for a state recorded to be discarded: dropping it moves that state back up, to stay whole.
  if (step.step_->Readable) step.third_ = DeltaBetween(index_, index_ + 1);
  step.changes_ = changes_;
}

void TUndoHistory::Commit(TTentativeStep& step) noexcept {
  ++changes_;
  while (index_ != 0) {
    RemoveNewest();
    --index_;
  }
  Discard(newest_);
  Discard(leaving_);
  Discard(slots_[kSlots - 1]);
  for (int i = kSlots - 1; i >= 1; --i) slots_[i] = std::move(slots_[i - 1]);
  slots_[0] = std::move(step.step_);
  if (step.third_) {
    TUndoStep& state = *slots_[2];
    state.Delta = std::move(step.third_);
    step.third_.reset();
    state.Newer = true;
    std::string freed = std::move(state.Tree);
    state.Tree = std::string();
    if (freed.capacity() > spare_.capacity()) spare_ = std::move(freed);
  }
}

void TUndoHistory::Drop() {
  if (!slots_[0]) return;
  // After a new state nothing is made from the newest; after going back and forth something
  // may be: it takes the whole image first (which may run out of memory, changing nothing).
  if (IsBase(0)) MakeWhole(1);
  RemoveNewest();
}

void TUndoHistory::RemoveNewest() {
  ++changes_;
  Discard(slots_[0]);
  for (int i = 0; i + 1 < kSlots; ++i) slots_[i] = std::move(slots_[i + 1]);
}

void TUndoHistory::Clear() {
  ++changes_;
  for (auto& slot : slots_) slot.reset();
  newest_.reset();
  leaving_.reset();
  spare_ = std::string();  // another document: its images will have other sizes
  index_ = 0;
}

const TUndoStep* TUndoHistory::Back(const TBlock& current) {
  const TUndoStep* step = BackStep(current);
  if (step) WentBack();
  return step;
}

const TUndoStep* TUndoHistory::BackStep(const TBlock& current) {
  if (!CanGoBack()) return nullptr;
  ++changes_;
  Discard(leaving_);
  std::unique_ptr<TUndoStep> present;  // the first step back keeps the document
  if (index_ == 0) {
    Discard(newest_);  // nothing to go forward to from here: it is of no use
    present = StepOf(current);
  }
  try {
    MakeWhole(index_);
  } catch (...) {
    Discard(present);
    throw;
  }
  leaving_ = std::move(present);
  return slots_[index_].get();
}

void TUndoHistory::WentBack() noexcept {
  ++changes_;
  if (index_ == 0) newest_ = std::move(leaving_);
  ++index_;
}

const TUndoStep* TUndoHistory::Forward() {
  const TUndoStep* step = ForwardStep();
  if (step) WentForward();
  return step;
}

const TUndoStep* TUndoHistory::ForwardStep() {
  if (!CanGoForward()) return nullptr;
  if (index_ >= 2) MakeWhole(index_ - 2);
  return index_ == 1 ? newest_.get() : slots_[index_ - 2].get();
}

void TUndoHistory::WentForward() noexcept {
  ++changes_;
  --index_;
}

int TUndoHistory::Count() const {
  int n = 0;
  while (n < kSlots && slots_[n]) ++n;
  return n;
}

std::string TUndoHistory::Image(int i) const {
  std::array<int, kSlots> path;
  int length = 0;
  const int whole = ChainToWhole(i - 1, path, length);
  std::string image = slots_[whole]->Tree;
  while (length > 0) slots_[path[--length]]->Delta->ApplyTo(image);
  return image;
}

}  // namespace velmora
