/*
 * Builds decisions with fresh or given branch blocks, and copies them together with both branches.
 */
#include "model/decision.h"

namespace velmora {
namespace {

std::unique_ptr<TBlock> BranchBlock(const char* name) {
  auto b = std::make_unique<TBlock>(name);
  // A TBlock starts out titled, but a branch block stands in no sequence.
  b->Titled = false;
  return b;
}

}  // namespace

TIf::TIf(std::string text)
    : TBedingung(std::move(text), BranchBlock("Ja-Block"), BranchBlock("Nein-Block"), 2) {}

TIf::TIf(std::string text, std::unique_ptr<TBlock> yes, std::unique_ptr<TBlock> no)
    : TBedingung(std::move(text), std::move(yes), std::move(no), 2) {}

std::unique_ptr<TElement> TIf::CopyAlone() const {
  // Starts with empty slots, as CopyBranchesFrom would discard default blocks at once.
  auto copy = std::make_unique<TIf>(Text, nullptr, nullptr);
  copy->CopyBranchesFrom(*this);
  return copy;
}

}  // namespace velmora
