#pragma once

#include <array>
#include <memory>
#include <string>

#include "model/block.h"

// The undo history of a document: up to ten earlier states of its tree, slot 1 the newest, and
// how many of them the user has gone back over. A state is kept as the tree's image
// (model/tree_image.h), which holds everything a deep copy would at a tenth of its memory;
// undoing makes the document's tree equal to it again.
//
// Going forward again (redo) retraces the steps gone back over: after k steps back the document
// equals slot k, so one step forward leads to slot k - 1, and from slot 1 to the state the
// document had before the first step back, which that step keeps. Recording a new state drops
// everything gone back over, so a new change leaves nothing to go forward to.

namespace velmora {

// One earlier state of the document.
struct TUndoStep {
  std::string Tree;  // TreeImageOf the root
  // False for a state recorded only to be discarded (SaveDiscarded): it holds no tree.
  bool Readable = true;
};

class TUndoHistory {
 public:
  static constexpr int kSlots = 10;

  // Records root as the newest state, after dropping the states gone back over (those of the
  // steps undone, including the one equal to the document); the oldest goes when all ten slots
  // are taken. The document is then newer than every state, and nothing can be redone.
  void Save(const TBlock& root);
  // Records a state that is discarded (Drop) before anything reads it: the slots move as for
  // Save, but the tree is not written. For a command whose own steps cancel out.
  void SaveDiscarded();
  // Discards the newest state (nothing when there is none); the others move up.
  void Drop();
  // Empties every slot; nothing can be redone.
  void Clear();

  // One step further back from the document `current`: the state the document is to take, or
  // empty when there is none (ten steps gone back, or no older state). The state stays in its
  // slot; the first step back keeps current, for going forward again.
  const TUndoStep* Back(const TBlock& current);
  bool CanGoBack() const {
    return index_ < kSlots && slots_[index_] && slots_[index_]->Readable;
  }
  // One step forward again: the state the document is to take, or empty when no step back is
  // left to retrace.
  const TUndoStep* Forward();
  bool CanGoForward() const { return index_ > 1 || (index_ == 1 && newest_); }

  // How many steps the user has gone back since the last state was recorded (0 to 10).
  int Index() const { return index_; }
  // Number of occupied slots.
  int Count() const;
  // Slot i (1 = newest ... 10 = oldest); empty when not occupied.
  const TUndoStep* Slot(int i) const { return slots_[i - 1].get(); }

 private:
  // Drops the states gone back over and what could be redone, then puts step in slot 1.
  void Push(std::unique_ptr<TUndoStep> step);
  // A new state holding the image of root.
  std::unique_ptr<TUndoStep> StepOf(const TBlock& root);
  // Frees the step; its image's room is kept for the next image.
  void Discard(std::unique_ptr<TUndoStep>& step);

  std::array<std::unique_ptr<TUndoStep>, kSlots> slots_;
  int index_ = 0;
  // The document as it was before the first step back, while steps back can be retraced.
  std::unique_ptr<TUndoStep> newest_;
  // The room of an image discarded lately, written into by the next one: an edit and its undo
  // then cost no fresh pages of memory.
  std::string spare_;
};

}  // namespace velmora
