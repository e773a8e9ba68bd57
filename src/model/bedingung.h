#pragma once

#include <array>

#include "model/block.h"

namespace velmora {

// An element with a condition (Text) and branch blocks: the decision and the four loops.
// Slot 1 holds the yes block of a decision or the body block of a loop; slot 2 the no block of a
// decision and stays empty in every loop. Branch blocks are untitled and have no Next.
class TBedingung : public TElement {
 public:
  // Number of slots in use counted from slot 1: 2 in a decision, 1 in every loop.
  int BranchCount = 0;

  // The block in slot index (1 or 2); empty for an unused slot.
  TBlock* Branch(int index) const { return Branches[index - 1].get(); }
  std::unique_ptr<TBlock>& BranchSlot(int index) { return Branches[index - 1]; }

  // Frees the branch blocks with their bodies; the slots become empty.
  void ReleaseOwned() override;

  // Size of the box that holds the condition text (render/).
  TSize GetConditionSize(TCanvas& canvas, TDisplayOptions& options) const;
  // The point at which branch block index is painted when this element is painted at pos.
  virtual TPoint GetBranchOrigin(TCanvas& canvas, TPoint pos, TDisplayOptions& options,
                                 int index) const = 0;

  TElement* ElementAtInside(TCanvas& canvas, TPoint pos, TDisplayOptions& options, int px,
                            int py) override;

  // Makes this element's BranchCount and branch blocks copies of those of source.
  void CopyBranchesFrom(const TBedingung& source);

 protected:
  TBedingung(std::string text, std::unique_ptr<TBlock> branch1, std::unique_ptr<TBlock> branch2,
             int branchCount);

 private:
  std::array<std::unique_ptr<TBlock>, 2> Branches;
};

}  // namespace velmora
