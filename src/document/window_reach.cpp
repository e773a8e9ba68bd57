#include "document/window_reach.h"

#include <utility>

#include "model/elements.h"

namespace velmora {

TElement* TWindowPlace::Owner() const {
  if (Predecessor) return Predecessor;
  return Holders.empty() ? nullptr : Holders.front();
}

bool TWindowPlace::IsBranchBlock() const {
  return Found && !Predecessor && !Holders.empty() && AsBedingung(Holders.front()) != nullptr;
}

namespace {

// A holder met on the way down, with the index of the holder that holds it.
struct THolderNode {
  TElement* Holder;
  int Parent;
};

std::vector<TElement*> ChainFrom(const std::vector<THolderNode>& nodes, int node) {
  std::vector<TElement*> chain;
  for (; node >= 0; node = nodes[node].Parent) chain.push_back(nodes[node].Holder);
  return chain;
}

}  // namespace

TWindowPlace PlaceInWindow(TBlock& shown, const TElement* x) {
  TWindowPlace place;
  if (!x || x == &shown || !shown.First) return place;
  std::vector<THolderNode> nodes{{&shown, -1}};
  // Sequences still to walk: their first element and the node of the holder of their body.
  std::vector<std::pair<TElement*, int>> pending{{shown.First.get(), 0}};
  while (!pending.empty()) {
    auto [head, node] = pending.back();
    pending.pop_back();
    TElement* previous = nullptr;
    for (TElement* e = head; e; previous = e, e = e->Next.get()) {
      if (e == x) {
        place.Found = true;
        place.Predecessor = previous;
        place.Holders = ChainFrom(nodes, node);
        return place;
      }
      if (TBlock* b = AsBlock(e)) {
        if (b->First) {
          nodes.push_back({b, node});
          pending.emplace_back(b->First.get(), static_cast<int>(nodes.size()) - 1);
        }
      } else if (TBedingung* c = AsBedingung(e)) {
        nodes.push_back({c, node});
        const int decisionNode = static_cast<int>(nodes.size()) - 1;
        for (int i = 1; i <= c->SlotCount(); ++i) {
          TBlock* branch = c->Branch(i);
          if (!branch) continue;
          if (branch == x) {
            place.Found = true;
            place.Holders = ChainFrom(nodes, decisionNode);
            return place;
          }
          if (branch->First) {
            nodes.push_back({branch, decisionNode});
            pending.emplace_back(branch->First.get(), static_cast<int>(nodes.size()) - 1);
          }
        }
      }
    }
  }
  return place;
}

bool LiesInside(const TElement& e, const TElement* x) {
  if (!x) return false;
  std::vector<const TElement*> pending;  // first elements of sequences and branch blocks
  auto pushOwned = [&](const TElement& owner) {
    if (const TBlock* b = AsBlock(&owner)) {
      if (b->First) pending.push_back(b->First.get());
    } else if (const TBedingung* c = AsBedingung(&owner)) {
      for (int i = 1; i <= c->SlotCount(); ++i) {
        if (const TBlock* branch = c->Branch(i)) pending.push_back(branch);
      }
    }
  };
  pushOwned(e);
  while (!pending.empty()) {
    const TElement* head = pending.back();
    pending.pop_back();
    for (const TElement* y = head; y; y = y->Next.get()) {
      if (y == x) return true;
      pushOwned(*y);
    }
  }
  return false;
}

}  // namespace velmora
