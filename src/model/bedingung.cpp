#include "model/bedingung.h"

namespace velmora {

TBedingung::TBedingung(std::string text, std::unique_ptr<TBlock> branch1,
                       std::unique_ptr<TBlock> branch2, int branchCount)
    : TElement(std::move(text)), BranchCount(branchCount) {
  Branches.reserve(2);
  Branches.push_back(std::move(branch1));
  Branches.push_back(std::move(branch2));
}

TBedingung::TBedingung(std::string text, std::vector<std::unique_ptr<TBlock>> branches,
                       int branchCount)
    : TElement(std::move(text)), BranchCount(branchCount), Branches(std::move(branches)) {}

void TBedingung::ReleaseOwned() {
  for (std::unique_ptr<TBlock>& b : Branches) b.reset();
}

void TBedingung::CopyBranchesFrom(const TBedingung& source) {
  BranchCount = source.BranchCount;
  std::vector<std::unique_ptr<TBlock>> copies(source.Branches.size());
  for (size_t i = 0; i < copies.size(); ++i) {
    if (const TBlock* b = source.Branches[i].get()) {
      copies[i].reset(static_cast<TBlock*>(b->CopyAlone().release()));
    }
  }
  Branches = std::move(copies);
}

}  // namespace velmora
