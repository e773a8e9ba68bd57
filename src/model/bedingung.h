#pragma once

#include <vector>

#include "model/block.h"

namespace velmora {

// An element with a condition (Text) and branch blocks: the decision, the four loops and the
// multiple selection. Slot 1 holds the yes block of a decision or the body block of a loop; slot 2
// the no block of a decision and stays empty in every loop. A multiple selection has a slot for
// each of its cases, two or more. Branch blocks are untitled and have no Next.
//
// Whatever walks what such an element owns goes over the slots 1 to SlotCount(), and whatever
// draws its branches over the slots 1 to BranchCount (at most SlotCount()).
class TBedingung : public TElement {
 public:
  // Number of slots in use counted from slot 1: 2 in a decision, 1 in every loop, the number of
  // cases in a multiple selection. What is drawn stops at SlotCount().
  int BranchCount = 0;

  // How many slots there are, used or not.
  int SlotCount() const { return static_cast<int>(Branches.size()); }
  // The slots that are drawn: BranchCount, at most SlotCount().
  int DrawnBranchCount() const { return BranchCount < SlotCount() ? BranchCount : SlotCount(); }

  // The block in slot index (1 to SlotCount()); empty for an unused slot and for an index that
  // names no slot.
  TBlock* Branch(int index) const {
    return index >= 1 && index <= SlotCount() ? Branches[index - 1].get() : nullptr;
  }
  // Slot index, 1 to SlotCount().
  std::unique_ptr<TBlock>& BranchSlot(int index) { return Branches[index - 1]; }
  // The slot (1 to SlotCount()) that holds e; 0 when e is none of the branch blocks.
  int SlotOf(const TElement* e) const {
    for (int i = 1; i <= SlotCount(); ++i) {
      if (e && Branch(i) == e) return i;
    }
    return 0;
  }

  // Frees the branch blocks with their bodies; the slots become empty.
  void ReleaseOwned() override;

  // Makes this element's BranchCount and branch blocks copies of those of source, with as many
  // slots as source has.
  void CopyBranchesFrom(const TBedingung& source);

 protected:
  // Two slots.
  TBedingung(std::string text, std::unique_ptr<TBlock> branch1, std::unique_ptr<TBlock> branch2,
             int branchCount);
  // A slot for each block given.
  TBedingung(std::string text, std::vector<std::unique_ptr<TBlock>> branches, int branchCount);

  // The slots themselves, for a kind whose number of slots changes (the multiple selection).
  std::vector<std::unique_ptr<TBlock>>& Slots() { return Branches; }

 private:
  std::vector<std::unique_ptr<TBlock>> Branches;
};

}  // namespace velmora
