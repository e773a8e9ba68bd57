#include "run/syntax.h"

namespace velmora::run {

TExpr::~TExpr() {
  if (!L && !R && Args.empty()) return;
  // Children are moved out before they die, so each dies without children of its own.
  std::vector<TExprPtr> pending;
  auto take = [&pending](TExpr& e) {
    if (e.L) pending.push_back(std::move(e.L));
    if (e.R) pending.push_back(std::move(e.R));
    for (TExprPtr& a : e.Args) {
      if (a) pending.push_back(std::move(a));
    }
    e.Args.clear();
  };
  take(*this);
  while (!pending.empty()) {
    TExprPtr e = std::move(pending.back());
    pending.pop_back();
    take(*e);
  }
}

int TSlotTable::SlotOf(const std::string& name, const std::string& folded) {
  auto [it, added] = slots_.try_emplace(folded, static_cast<int>(names_.size()));
  if (added) names_.push_back(name);
  return it->second;
}

}  // namespace velmora::run
