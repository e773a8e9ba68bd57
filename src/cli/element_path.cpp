#include "cli/element_path.h"

#include <charconv>

#include "model/elements.h"

namespace velmora::cli {

std::optional<std::vector<TPathStep>> ParseElementPath(const std::string& text) {
  if (text.empty() || text[0] != '/') return std::nullopt;
  std::vector<TPathStep> steps;
  if (text == "/") return steps;
  size_t start = 1;
  while (start <= text.size()) {
    size_t slash = text.find('/', start);
    if (slash == std::string::npos) slash = text.size();
    std::string_view part(text.data() + start, slash - start);
    TPathStep step;
    // "/bK": a branch block, K from 1 (a multiple selection's cases go beyond 2).
    step.IsBranch = part.size() > 1 && part[0] == 'b';
    if (step.IsBranch) part.remove_prefix(1);
    int k = 0;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), k);
    if (part.empty() || ec != std::errc() || end != part.data() + part.size() || k < 1 ||
        part[0] == '+' || (step.IsBranch && part[0] == '0')) {
      return std::nullopt;
    }
    step.Number = k;
    steps.push_back(step);
    start = slash + 1;
  }
  return steps;
}

TElement* ResolveElementPath(TBlock& root, const std::string& text) {
  auto steps = ParseElementPath(text);
  if (!steps) return nullptr;
  TElement* at = &root;
  for (const TPathStep& step : *steps) {
    if (step.IsBranch) {
      TBedingung* c = AsBedingung(at);
      if (!c || step.Number > c->BranchCount) return nullptr;
      at = c->Branch(step.Number);
    } else {
      TBlock* b = AsBlock(at);
      if (!b) return nullptr;
      TElement* e = b->First.get();
      // Number 1 takes no step. Running past the end leaves e null, which the check after the
      // branches turns into a failed lookup.
      for (int k = 1; e && k < step.Number; ++k) e = e->Next.get();
      at = e;
    }
    if (!at) return nullptr;
  }
  return at;
}

namespace {

// Searches `element` below the block `block` whose path is `prefix`.
bool FindPath(const TBlock& block, const TElement* element, const std::string& prefix,
              std::string& out) {
  int k = 1;
  for (const TElement* e = block.First.get(); e; e = e->Next.get(), ++k) {
    // The root's "/" is dropped before joining, so its second element is "/2" and not "//2".
    const std::string here = (prefix == "/" ? "" : prefix) + "/" + std::to_string(k);
    if (e == element) {
      out = here;
      return true;
    }
    if (const TBlock* b = AsBlock(e)) {
      if (FindPath(*b, element, here, out)) return true;
    } else if (const TBedingung* c = AsBedingung(e)) {
      for (int i = 1; i <= c->BranchCount; ++i) {
        const TBlock* branch = c->Branch(i);
        if (!branch) continue;
        const std::string branchPath = here + "/b" + std::to_string(i);
        if (branch == element) {
          out = branchPath;
          return true;
        }
        if (FindPath(*branch, element, branchPath, out)) return true;
      }
    }
  }
  return false;
}

}  // namespace

std::string PathOfElement(TBlock& root, const TElement* element) {
  if (element == &root) return "/";
  std::string out;
  if (element && FindPath(root, element, "/", out)) return out;
  return {};
}

}  // namespace velmora::cli
