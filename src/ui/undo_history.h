#pragma once

#include <array>
#include <memory>
#include <string>

#include "model/block.h"

// The undo history of a document: up to ten earlier states of its tree, slot 1 the newest, and
// how many of them the user has gone back over. A state is kept as the tree's image
// (model/tree_image.h), which holds everything a deep copy would at a tenth of its memory;
// undoing makes the document's tree equal to it again.

namespace velmora {

// One earlier state of the document.
struct TUndoStep {
  std::string Tree;  // TreeImageOf the root
};

class TUndoHistory {
 public:
  static constexpr int kSlots = 10;

  // Records root as the newest state, after dropping the states gone back over (those of the
  // steps undone, including the one equal to the document); the oldest goes when all ten slots
  // are taken. The document is then newer than every state.
  void Save(const TBlock& root);
  // Discards the newest state (nothing when there is none); the others move up.
  void Drop();
  // Empties every slot.
  void Clear();

  // One step further back: the state the document is to take, or empty when there is none
  // (ten steps gone back, or no older state). The state stays in its slot.
  const TUndoStep* Back();

  // How many steps the user has gone back since the last state was recorded (0 to 10).
  int Index() const { return index_; }
  // Number of occupied slots.
  int Count() const;
  // Slot i (1 = newest ... 10 = oldest); empty when not occupied.
  const TUndoStep* Slot(int i) const { return slots_[i - 1].get(); }

 private:
  std::array<std::unique_ptr<TUndoStep>, kSlots> slots_;
  int index_ = 0;
};

}  // namespace velmora
