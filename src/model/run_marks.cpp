#include "model/run_marks.h"

#include <algorithm>
#include <utility>

#include "model/elements.h"

namespace velmora {

THolderMap::THolderMap(const TBlock& root) {
  std::vector<std::pair<const TElement*, const TElement*>> pending{{&root, nullptr}};
  while (!pending.empty()) {
    auto [e, holder] = pending.back();
    pending.pop_back();
    holder_[e] = holder;
    if (e->Next) pending.emplace_back(e->Next.get(), holder);
    if (const TBlock* b = AsBlock(e)) {
      if (b->First) pending.emplace_back(b->First.get(), b);
    } else if (const TBedingung* c = AsBedingung(e)) {
      for (int i = 1; i <= c->SlotCount(); ++i) {
        if (const TBlock* branch = c->Branch(i)) pending.emplace_back(branch, c);
      }
    }
  }
}

std::vector<const TElement*> THolderMap::HoldersOf(const TElement* e) const {
  std::vector<const TElement*> holders;
  // Stops at the root, whose holder is null, or at once for an unknown element. A statement in a
  // loop under the root collects body block, loop, root, hence the reversal.
  for (auto it = holder_.find(e); it != holder_.end() && it->second;
       it = holder_.find(it->second)) {
    holders.push_back(it->second);
  }
  std::reverse(holders.begin(), holders.end());
  return holders;
}

void TRunMarks::SetNext(const TElement* next, std::vector<const TElement*> holders) {
  next_ = next;
  // Without a next element the holders are dropped, so HoldsNext finds nothing.
  holders_ = next ? std::move(holders) : std::vector<const TElement*>{};
}

bool TRunMarks::HoldsNext(const TElement* e) const {
  // As deep as the nesting, never more: a few comparisons.
  return e && std::find(holders_.begin(), holders_.end(), e) != holders_.end();
}

void TRunMarks::ToggleBreakpoint(const TElement* e) {
  if (!e) return;
  // erase returns 0 when e had no breakpoint, and only then is one inserted.
  if (!breakpoints_.erase(e)) breakpoints_.insert(e);
}

void TRunMarks::SetCounts(std::unordered_map<const TElement*, uint64_t> counts) {
  counts_ = std::move(counts);
  maxCount_ = 0;
  for (const auto& [e, count] : counts_) maxCount_ = std::max(maxCount_, count);
}

uint64_t TRunMarks::CountOf(const TElement* e) const {
  const auto it = counts_.find(e);
  return it == counts_.end() ? 0 : it->second;
}

const std::string* TRunMarks::Problem(const TElement* e) const {
  const auto it = problems_.find(e);
  // Points into problems_, so it must not be kept across SetProblems.
  return it == problems_.end() ? nullptr : &it->second;
}

}  // namespace velmora
