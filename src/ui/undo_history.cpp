#include "ui/undo_history.h"

#include "model/tree_image.h"

namespace velmora {

void TUndoHistory::Save(const TBlock& root) {
  while (index_ != 0) {
    Drop();
    --index_;
  }
  // The image is about as large as the newest one: written without growing step by step.
  const size_t expected = slots_[0] ? slots_[0]->Tree.size() + slots_[0]->Tree.size() / 16 : 0;
  auto step = std::make_unique<TUndoStep>();
  step->Tree = TreeImageOf(root, expected);
  slots_[kSlots - 1].reset();
  for (int i = kSlots - 1; i >= 1; --i) slots_[i] = std::move(slots_[i - 1]);
  slots_[0] = std::move(step);
  index_ = 0;
}

void TUndoHistory::Drop() {
  if (!slots_[0]) return;
  slots_[0].reset();
  for (int i = 0; i + 1 < kSlots; ++i) slots_[i] = std::move(slots_[i + 1]);
}

void TUndoHistory::Clear() {
  for (auto& slot : slots_) slot.reset();
  index_ = 0;
}

const TUndoStep* TUndoHistory::Back() {
  if (index_ >= kSlots || !slots_[index_]) return nullptr;
  return slots_[index_++].get();
}

int TUndoHistory::Count() const {
  int n = 0;
  while (n < kSlots && slots_[n]) ++n;
  return n;
}

}  // namespace velmora
