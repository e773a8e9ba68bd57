#include "model/multiple_selection.h"

namespace velmora {
namespace {

std::vector<std::unique_ptr<TBlock>> NewCases() {
  std::vector<std::unique_ptr<TBlock>> cases;
  cases.push_back(NewCaseBlock("1"));
  cases.push_back(NewCaseBlock("2"));
  cases.push_back(NewCaseBlock(kOtherwiseLabel));
  return cases;
}

}  // namespace

std::unique_ptr<TBlock> NewCaseBlock(std::string label) {
  auto b = std::make_unique<TBlock>(std::move(label));
  b->Titled = false;
  return b;
}

TCase::TCase(std::string text) : TCase(std::move(text), NewCases(), true) {}

TCase::TCase(std::string text, std::vector<std::unique_ptr<TBlock>> cases, bool hasOtherwise)
    : TBedingung(std::move(text), std::move(cases), 0), HasOtherwise(hasOtherwise) {
  BranchCount = SlotCount();
}

std::unique_ptr<TElement> TCase::CopyAlone() const {
  auto copy = std::make_unique<TCase>(Text, std::vector<std::unique_ptr<TBlock>>(), HasOtherwise);
  copy->CopyBranchesFrom(*this);
  return copy;
}

void TCase::Rearrange(std::vector<TNewCase> cases, bool hasOtherwise) {
  std::vector<std::unique_ptr<TBlock>> slots(cases.size());
  std::vector<std::unique_ptr<TBlock>>& present = Slots();
  for (size_t k = 0; k < cases.size(); ++k) {
    TNewCase& c = cases[k];
    if (c.From >= 1 && c.From <= SlotCount()) {
      slots[k] = std::move(present[static_cast<size_t>(c.From - 1)]);
    } else {
      slots[k] = std::move(c.Block);
    }
  }
  present = std::move(slots);  // the cases left out go with the old slots
  BranchCount = SlotCount();
  HasOtherwise = hasOtherwise;
}

}  // namespace velmora
