#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "document/history/image_delta.h"
#include "model/block.h"

// The undo history of a document: up to ten earlier states of its tree, slot 1 the newest, and
// how many of them the user has gone back over. A state is kept as the tree's image
// (document/history/tree_image.h); undoing makes the document's tree equal to it again.
//
// Neighbouring states differ by an edit or two, so most states keep only the delta that makes
// them out of a neighbour, and following the neighbours leads to a state kept whole. A new state
// is whole, and so is the one before it: dropping the newest (as a command does that cancels its
// own step) then needs no memory. The states before those two become deltas as they move down.
// Going back or forward moves the whole image along with the user (each step a delta applied in
// place), so the state taken is always whole at hand. Ten states of a large document then cost
// about two images.
//
// Going forward again (redo) retraces the steps gone back over: after k steps back the document
// equals slot k, so one step forward leads to slot k - 1, and from slot 1 to the state the
// document had before the first step back, which that step keeps. Recording a new state drops
// everything gone back over, so a new change leaves nothing to go forward to.

namespace velmora {

// One earlier state of the document.
struct TUndoStep {
  // TreeImageOf the root when the state is whole; empty while it is kept as Delta.
  std::string Tree;
  // False for a state recorded only to be discarded (SaveDiscarded): it holds no tree.
  bool Readable = true;
  // Set when the state is kept as the delta from its neighbour: the slot before it (newer) when
  // Newer, else the slot after it (older).
  std::optional<TImageDelta> Delta;
  bool Newer = true;
};

class TUndoHistory {
 public:
  static constexpr int kSlots = 10;

  // A state taken before a change that may still be called off (an insertion while its prompt
  // is open), recorded only when the change stays. Taking it makes everything that recording
  // needs memory for, and leaves what the history holds as it was; recording it then takes no
  // memory, and a change called off (the step forgotten) leaves the history exactly as it was,
  // with all ten states and what could be redone, however full it is.
  class TTentativeStep {
   public:
    TTentativeStep() = default;
    TTentativeStep(TTentativeStep&&) = default;
    TTentativeStep& operator=(TTentativeStep&&) = default;
    bool Taken() const { return step_ != nullptr; }

   private:
    friend class TUndoHistory;
    std::unique_ptr<TUndoStep> step_;
    // The state that comes second after the new one, as the delta from the one before it.
    std::optional<TImageDelta> third_;
    // What the history had done when the step was taken: anything done since may undo the
    // preparations.
    unsigned long long changes_ = 0;
  };

  // Records root as the newest state, after dropping the states gone back over (those of the
  // steps undone, including the one equal to the document); the oldest goes when all ten slots
  // are taken. The document is then newer than every state, and nothing can be redone.
  void Save(const TBlock& root);
  // The state root is in now, to record (Record) once the change made after it stays, or to
  // forget (Forget) when it is called off. The history reads as before in the meantime.
  TTentativeStep Take(const TBlock& root);
  // Records a step taken by Take as Save would have recorded it then; takes no memory unless
  // the history changed since.
  void Record(TTentativeStep step);
  // The step is not recorded; its room serves the next image.
  void Forget(TTentativeStep step);
  // Records a state that is discarded (Drop) before anything reads it: the slots move as for
  // Save, but the tree is not written. For a command whose own steps cancel out.
  void SaveDiscarded();
  // Discards the newest state (nothing when there is none); the others move up.
  void Drop();
  // Empties every slot; nothing can be redone.
  void Clear();

  // One step further back from the document `current`: the state the document is to take (its
  // Tree whole), or empty when there is none (ten steps gone back, or no older state). The state
  // stays in its slot; the first step back keeps current, for going forward again.
  const TUndoStep* Back(const TBlock& current);
  // Back in two halves, for a document that takes the state only after the history is ready:
  // BackStep makes the state whole at hand (and keeps current, on the first step back) but
  // leaves the history where it stands, and may run out of memory with every state reading as
  // before; WentBack then moves it, and cannot fail.
  const TUndoStep* BackStep(const TBlock& current);
  void WentBack() noexcept;
  bool CanGoBack() const { return index_ < kSlots && slots_[index_] && slots_[index_]->Readable; }
  // One step forward again: the state the document is to take (its Tree whole), or empty when
  // no step back is left to retrace. In two halves as well.
  const TUndoStep* Forward();
  const TUndoStep* ForwardStep();
  void WentForward() noexcept;
  bool CanGoForward() const { return index_ > 1 || (index_ == 1 && newest_); }

  // How many steps the user has gone back since the last state was recorded (0 to 10).
  int Index() const { return index_; }
  // Number of occupied slots.
  int Count() const;
  // Slot i (1 = newest ... 10 = oldest); empty when not occupied.
  const TUndoStep* Slot(int i) const { return slots_[i - 1].get(); }
  // The image of the state in slot i, which must be occupied and readable.
  std::string Image(int i) const;

 private:
  // Drops the states gone back over and what could be redone, then puts step in slot 1.
  void Push(std::unique_ptr<TUndoStep> step);
  // What pushing the step needs memory for, made while every state reads as before.
  void Prepare(TTentativeStep& step);
  // Pushes a prepared step; takes no memory.
  void Commit(TTentativeStep& step) noexcept;
  // A new state holding the image of root.
  std::unique_ptr<TUndoStep> StepOf(const TBlock& root);
  // Frees the step; its image's room is kept for the next image.
  void Discard(std::unique_ptr<TUndoStep>& step);
  // The slot (0-based) whose delta slot i is made from.
  static int BaseOf(int i, const TUndoStep& step) { return step.Newer ? i - 1 : i + 1; }
  // The slot of the whole state that the state in slot i (0-based) is made from; path gets the
  // slots from i up to it (length of them), whose deltas lead from it back to i.
  int ChainToWhole(int i, std::array<int, kSlots>& path, int& length) const;
  // Drops the newest state, which nothing is made from; the others move up.
  void RemoveNewest();
  // Makes the state in slot i (0-based) whole, moving the whole image of its chain to it. Should
  // memory run out, every state still reads as before.
  void MakeWhole(int i);
  // Whether the state in slot i (0-based) is the base of a neighbour's delta.
  bool IsBase(int i) const;
  // The delta that makes the state in slot to out of the one in slot from, both readable and
  // whole; empty when there is none to make or it would not be smaller than the image.
  std::optional<TImageDelta> DeltaBetween(int from, int to) const;

  std::array<std::unique_ptr<TUndoStep>, kSlots> slots_;
  int index_ = 0;
  // The document as it was before the first step back, while steps back can be retraced.
  std::unique_ptr<TUndoStep> newest_;
  // The document as BackStep kept it on the first step back, until WentBack.
  std::unique_ptr<TUndoStep> leaving_;
  // The room of an image discarded lately, written into by the next one: an edit and its undo
  // then cost no fresh pages of memory.
  std::string spare_;
  // Counts what changes the slots or how they are kept, for a tentative step to tell whether
  // its preparations still hold.
  unsigned long long changes_ = 0;
};

}  // namespace velmora
