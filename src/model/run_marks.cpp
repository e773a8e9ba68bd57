#include "model/run_marks.h"

#include <algorithm>

namespace velmora {

void TRunMarks::SetNext(const TElement* next, std::vector<const TElement*> holders) {
  next_ = next;
  holders_ = next ? std::move(holders) : std::vector<const TElement*>{};
}

bool TRunMarks::HoldsNext(const TElement* e) const {
  // As deep as the nesting, never more: a few comparisons.
  return e && std::find(holders_.begin(), holders_.end(), e) != holders_.end();
}

void TRunMarks::ToggleBreakpoint(const TElement* e) {
  if (!e) return;
  if (!breakpoints_.erase(e)) breakpoints_.insert(e);
}

const std::string* TRunMarks::Problem(const TElement* e) const {
  const auto it = problems_.find(e);
  return it == problems_.end() ? nullptr : &it->second;
}

}  // namespace velmora
