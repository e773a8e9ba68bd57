#include "ui/undo_history.h"

#include "model/tree_image.h"

namespace velmora {

namespace {

// The image of root; about as large as the one given, so written without growing step by step.
std::unique_ptr<TUndoStep> StepOf(const TBlock& root, const TUndoStep* similar) {
  const size_t expected = similar ? similar->Tree.size() + similar->Tree.size() / 16 : 0;
  auto step = std::make_unique<TUndoStep>();
  step->Tree = TreeImageOf(root, expected);
  return step;
}

}  // namespace

void TUndoHistory::Save(const TBlock& root) {
  Push(StepOf(root, slots_[0] ? slots_[0].get() : newest_.get()));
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
  newest_.reset();
  slots_[kSlots - 1].reset();
  for (int i = kSlots - 1; i >= 1; --i) slots_[i] = std::move(slots_[i - 1]);
  slots_[0] = std::move(step);
}

void TUndoHistory::Drop() {
  if (!slots_[0]) return;
  slots_[0].reset();
  for (int i = 0; i + 1 < kSlots; ++i) slots_[i] = std::move(slots_[i + 1]);
}

void TUndoHistory::Clear() {
  for (auto& slot : slots_) slot.reset();
  newest_.reset();
  index_ = 0;
}

const TUndoStep* TUndoHistory::Back(const TBlock& current) {
  if (index_ >= kSlots || !slots_[index_] || !slots_[index_]->Readable) return nullptr;
  if (index_ == 0) newest_ = StepOf(current, slots_[0].get());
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
