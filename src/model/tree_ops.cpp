// Remove, Detach and FindOwner: all three first find the link that holds the element.
#include "model/bedingung.h"
#include "model/block.h"
#include "model/element.h"

namespace velmora {
namespace {

enum class TLinkKind { None, Next, First, Branch };

struct TLink {
  TLinkKind kind = TLinkKind::None;
  TElement* owner = nullptr;  // the element whose Next, First or branch slot holds the target
  int branch = 0;             // the slot, for TLinkKind::Branch
};

// Searches the sequence that starts at `start` and everything its elements own. An element is
// linked from exactly one place, so the first link found is the only one.
TLink FindLink(TElement* start, const TElement* target) {
  for (TElement* e = start; e; e = e->Next.get()) {
    if (e->Next.get() == target) return {TLinkKind::Next, e, 0};
    if (TBlock* b = AsBlock(e)) {
      if (b->First.get() == target) return {TLinkKind::First, e, 0};
      if (b->First) {
        TLink inner = FindLink(b->First.get(), target);
        if (inner.kind != TLinkKind::None) return inner;
      }
    } else if (TBedingung* c = AsBedingung(e)) {
      for (int i = 1; i <= c->SlotCount(); ++i) {
        TBlock* branch = c->Branch(i);
        if (!branch) continue;
        if (branch == target) return {TLinkKind::Branch, e, i};
        TLink inner = FindLink(branch, target);
        if (inner.kind != TLinkKind::None) return inner;
      }
    }
  }
  return {};
}

// Takes the element held by a Next or First link out of its sequence, alone.
std::unique_ptr<TElement> Unlink(const TLink& link) {
  std::unique_ptr<TElement>& slot =
      link.kind == TLinkKind::Next ? link.owner->Next : static_cast<TBlock*>(link.owner)->First;
  std::unique_ptr<TElement> taken = std::move(slot);
  slot = std::move(taken->Next);
  return taken;
}

}  // namespace

std::unique_ptr<TElement> TElement::Remove(TElement* x) {
  if (!x) return nullptr;
  if (x == this) {
    ReleaseOwned();
    return nullptr;
  }
  TLink link = FindLink(this, x);
  switch (link.kind) {
    case TLinkKind::None:
      return nullptr;
    case TLinkKind::Branch:
      x->ReleaseOwned();
      return nullptr;
    case TLinkKind::Next:
    case TLinkKind::First:
      x->ReleaseOwned();
      return Unlink(link);
  }
  return nullptr;
}

std::unique_ptr<TElement> TElement::Detach(TElement* x) {
  if (!x || x == this) return nullptr;
  TLink link = FindLink(this, x);
  if (link.kind == TLinkKind::Next || link.kind == TLinkKind::First) return Unlink(link);
  return nullptr;
}

TElement* TElement::FindOwner(const TElement* x) {
  if (!x || x == this) return nullptr;
  return FindLink(this, x).owner;
}

}  // namespace velmora
