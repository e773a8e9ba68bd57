#pragma once

#include <array>

#include "model/block.h"

namespace velmora {

// An element with a condition (Text) and branch blocks: the decision and the four loops.
// Slot 1 holds the yes block of a decision or the body block of a loop; slot 2 the no block of a
// decision and stays empty in every loop. Branch blocks are untitled and have no Next.
//
// Whatever walks what such an element owns goes over the slots 1 to SlotCount(), and whatever
// draws its branches over the slots 1 to BranchCount (at most SlotCount()): a kind with another
// number of branch blocks changes these two and the slots' storage.
class TBedingung : public TElement {
 public:
  // Number of slots in use counted from slot 1: 2 in a decision, 1 in every loop. A file may
  // give any number; what is drawn stops at SlotCount().
  int BranchCount = 0;

  // How many slots there are, used or not.
  int SlotCount() const { return static_cast<int>(Branches.size()); }
  // The slots that are drawn: BranchCount, at most SlotCount().
  int DrawnBranchCount() const { return BranchCount < SlotCount() ? BranchCount : SlotCount(); }

  // The block in slot index (1 to SlotCount()); empty for an unused slot.
  TBlock* Branch(int index) const { return Branches[index - 1].get(); }
  std::unique_ptr<TBlock>& BranchSlot(int index) { return Branches[index - 1]; }

  // Frees the branch blocks with their bodies; the slots become empty.
  void ReleaseOwned() override;

  // Makes this element's BranchCount and branch blocks copies of those of source.
  void CopyBranchesFrom(const TBedingung& source);

 protected:
  TBedingung(std::string text, std::unique_ptr<TBlock> branch1, std::unique_ptr<TBlock> branch2,
             int branchCount);

 private:
  std::array<std::unique_ptr<TBlock>, 2> Branches;
};

}  // namespace velmora
