#include "model/tree_walk.h"

#include <algorithm>

#include "model/elements.h"

namespace velmora {

void CollectOwned(const TElement& e, std::unordered_set<const TElement*>& out) {
  out.insert(&e);
  if (const TBlock* b = AsBlock(&e)) {
    for (const TElement* x = b->First.get(); x; x = x->Next.get()) CollectOwned(*x, out);
  } else if (const TBedingung* c = AsBedingung(&e)) {
    for (int i = 1; i <= 2; ++i) {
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
    for (int i = 1; i <= 2; ++i) {
      for (const TElement* x = c->Branch(i); x; x = x->Next.get()) {
        deepest = std::max(deepest, 1 + NestingBelow(*x));
      }
    }
  }
  return deepest;
}

}  // namespace velmora
