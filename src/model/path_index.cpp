#include "model/path_index.h"

#include <vector>

#include "model/elements.h"

namespace velmora {

TPathIndex::TPathIndex(const TBlock& root) : root_(root) {
  // An explicit stack of blocks, so that neither long bodies nor deep nesting grow the call stack.
  std::vector<const TBlock*> blocks = {&root};
  while (!blocks.empty()) {
    const TBlock* block = blocks.back();
    blocks.pop_back();
    int k = 1;
    for (const TElement* e = block->First.get(); e; e = e->Next.get(), ++k) {
      links_[e] = {block, false, k};
      if (const TBlock* b = AsBlock(e)) {
        blocks.push_back(b);
      } else if (const TBedingung* c = AsBedingung(e)) {
        for (int i = 1; i <= c->BranchCount; ++i) {
          if (const TBlock* branch = c->Branch(i)) {
            links_[branch] = {e, true, i};
            blocks.push_back(branch);
          }
        }
      }
    }
  }
}

const std::string& TPathIndex::PathOf(const TElement* element) {
  if (auto it = paths_.find(element); it != paths_.end()) return it->second;
  std::string path;
  if (element == &root_) {
    path = "/";
  } else if (links_.count(element)) {
    std::vector<const TLink*> steps;
    for (const TElement* e = element; e != &root_; e = links_.at(e).Owner) {
      steps.push_back(&links_.at(e));
    }
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
      path += (*step)->IsBranch ? "/b" : "/";
      path += std::to_string((*step)->Number);
    }
  }
  return paths_.emplace(element, std::move(path)).first->second;
}

}  // namespace velmora
