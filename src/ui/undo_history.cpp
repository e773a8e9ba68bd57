#include "ui/undo_history.h"

#include "model/tree_image.h"

namespace velmora {

std::unique_ptr<TUndoStep> TUndoHistory::StepOf(const TBlock& root) {
  // About as large as the newest image: written without growing step by step, into the room of
  // an image discarded lately when there is one.
  const TUndoStep* similar = slots_[0] ? slots_[0].get() : newest_.get();
  const size_t expected = similar ? similar->Tree.size() + similar->Tree.size() / 16 : 0;
  auto step = std::make_unique<TUndoStep>();
  step->Tree = std::move(spare_);
  spare_ = std::string();
  WriteTreeImage(root, step->Tree, expected);
  return step;
}

void TUndoHistory::Discard(std::unique_ptr<TUndoStep>& step) {
  if (!step) return;
  if (step->Tree.capacity() > spare_.capacity()) spare_ = std::move(step->Tree);
  step.reset();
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
  while (index_ != 0) {
    Drop();
    --index_;
  }
  Discard(newest_);
  Discard(slots_[kSlots - 1]);
  for (int i = kSlots - 1; i >= 1; --i) slots_[i] = std::move(slots_[i - 1]);
  slots_[0] = std::move(step);
}

void TUndoHistory::Drop() {
  if (!slots_[0]) return;
  Discard(slots_[0]);
  for (int i = 0; i + 1 < kSlots; ++i) slots_[i] = std::move(slots_[i + 1]);
}

void TUndoHistory::Clear() {
  for (auto& slot : slots_) slot.reset();
  newest_.reset();
  spare_ = std::string();  // another document: its images will have other sizes
  index_ = 0;
}

const TUndoStep* TUndoHistory::Back(const TBlock& current) {
  if (index_ >= kSlots || !slots_[index_] || !slots_[index_]->Readable) return nullptr;
  if (index_ == 0) {
    Discard(newest_);
    newest_ = StepOf(current);
  }
  return slots_[index_++].get();
}

const TUndoStep* TUndoHistory::Forward() {
  if (!CanGoForward()) return nullptr;
  --index_;
  return index_ == 0 ? newest_.get() : slots_[index_ - 1].get();
}

int TUndoHistory::Count() const {
  int n = 0;
  while (n < kSlots && slots_[n]) ++n;
  return n;
}

}  // namespace velmora
