#include "model/tree_walk.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "model/elements.h"

namespace velmora {
namespace {

// Hands over where each sequence that e owns starts, one level down: a block's first body
// element, a decision's or loop's branch blocks. The walks with an explicit stack push them.
template <class Push>
void ForEachOwnedStart(const TElement& e, Push&& push) {
  if (const TBlock* b = AsBlock(&e)) {
    if (b->First) push(b->First.get());
  } else if (const TBedingung* c = AsBedingung(&e)) {
    for (int i = 1; i <= c->SlotCount(); ++i) {
      if (const TBlock* branch = c->Branch(i)) push(branch);
    }
  }
}

}  // namespace

void CollectOwned(const TElement& e, std::unordered_set<const TElement*>& out) {
  out.insert(&e);
  if (const TBlock* b = AsBlock(&e)) {
    for (const TElement* x = b->First.get(); x; x = x->Next.get()) CollectOwned(*x, out);
  } else if (const TBedingung* c = AsBedingung(&e)) {
    for (int i = 1; i <= c->SlotCount(); ++i) {
      if (const TBlock* branch = c->Branch(i)) {
        for (const TElement* x = branch; x; x = x->Next.get()) CollectOwned(*x, out);
      }
    }
  }
}

int NestingBelow(const TElement& e) {
  int deepest = 0;
  if (const TBlock* b = AsBlock(&e)) {
    for (const TElement* x = b->First.get(); x; x = x->Next.get()) {
      deepest = std::max(deepest, 1 + NestingBelow(*x));
    }
  } else if (const TBedingung* c = AsBedingung(&e)) {
    for (int i = 1; i <= c->SlotCount(); ++i) {
      for (const TElement* x = c->Branch(i); x; x = x->Next.get()) {
        deepest = std::max(deepest, 1 + NestingBelow(*x));
      }
    }
  }
  return deepest;
}

int DepthOf(const TBlock& root, const TElement* target) {
  std::vector<std::pair<const TElement*, int>> pending{{&root, 0}};
  while (!pending.empty()) {
    // Not a structured binding: the lambda below captures depth, which clang 14 refuses for one.
    const TElement* e = pending.back().first;
    const int depth = pending.back().second;
    pending.pop_back();
    if (e == target) return depth;
    // A successor shares its sequence's depth; only owned starts go one deeper.
    if (e->Next) pending.emplace_back(e->Next.get(), depth);
    ForEachOwnedStart(*e, [&](const TElement* inner) { pending.emplace_back(inner, depth + 1); });
  }
  return -1;
}

std::unordered_set<const TElement*> PresentIn(const TBlock& root,
                                              const std::unordered_set<const TElement*>& wanted) {
  std::unordered_set<const TElement*> present;
  if (wanted.empty()) return present;
  std::vector<const TElement*> pending{&root};
  // Both sets hold distinct pointers and present takes only from wanted, so equal sizes mean all
  // were found. One pointer not in the tree makes the walk cover all of it.
  while (!pending.empty() && present.size() < wanted.size()) {
    const TElement* e = pending.back();
    pending.pop_back();
    if (wanted.count(e)) present.insert(e);
    if (e->Next) pending.push_back(e->Next.get());
    ForEachOwnedStart(*e, [&](const TElement* inner) { pending.push_back(inner); });
  }
  return present;
}

}  // namespace velmora
