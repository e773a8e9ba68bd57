/*
 * Manages the two owned branch slots of a condition element: filled by the constructor, emptied by
 * ReleaseOwned, replaced with deep copies by CopyBranchesFrom.
 */
#include "model/bedingung.h"

namespace velmora {

TBedingung::TBedingung(std::string text, std::unique_ptr<TBlock> branch1,
                       std::unique_ptr<TBlock> branch2, int branchCount)
    : TElement(std::move(text)), BranchCount(branchCount) {
  Branches[0] = std::move(branch1);
  Branches[1] = std::move(branch2);
}

void TBedingung::ReleaseOwned() {
  Branches[0].reset();
  Branches[1].reset();
}

// The source must be another element, since each slot is emptied before the source's slot is read.
void TBedingung::CopyBranchesFrom(const TBedingung& source) {
  BranchCount = source.BranchCount;
  for (int i = 0; i < 2; ++i) {
    Branches[i].reset();
    if (const TBlock* b = source.Branches[i].get()) {
      // The cast holds because TBlock::CopyAlone makes a TBlock.
      Branches[i].reset(static_cast<TBlock*>(b->CopyAlone().release()));
    }
  }
}

}  // namespace velmora
