#include "document/arrow_keys.h"

#include "document/window_reach.h"
#include "model/elements.h"

namespace velmora {
namespace {

bool IsLoop(const TElement* e) {
  switch (e->Kind()) {
    case TElementKind::While:
    case TElementKind::For:
    case TElementKind::DoWhile:
    case TElementKind::Repeat:
      return true;
    case TElementKind::Anweisung:
    case TElementKind::Block:
    case TElementKind::If:
    case TElementKind::Case:
      return false;
  }
  return false;
}

}  // namespace

std::optional<TElement*> LeftTarget(TElement* sel) {
  if (TBedingung* c = AsBedingung(sel)) return c->Branch(1);
  return std::nullopt;
}

std::optional<TElement*> RightTarget(TElement* sel) {
  if (TCase* selection = AsCase(sel)) return selection->Branch(selection->CaseCount());
  if (TBedingung* c = AsBedingung(sel)) return c->Branch(c->BranchCount > 1 ? 2 : 1);
  return std::nullopt;
}

std::optional<TElement*> UpTarget(TBlock& shown, TElement* sel) {
  if (!sel || sel == &shown) return std::nullopt;
  return PlaceInWindow(shown, sel).Owner();
}

TElement* DownTarget(TBlock& shown, TElement* sel) {
  TElement* s = sel ? sel : &shown;
  // The holders are found in one walk of the window's block; climbing element by element
  // through predecessors would take a walk each.
  const TWindowPlace place = PlaceInWindow(shown, s);
  // A selection out of this window's reach (an element moved away in another window) starts
  // the walk afresh.
  if (s != &shown && !place.Found) return &shown;
  if (TBlock* b = AsBlock(s); b && b->First) return b->First.get();
  if (IsLoop(s)) return AsBedingung(s)->Branch(1);
  if (s == &shown) return &shown;
  if (s->Next) return s->Next.get();
  // The end of a sequence: climb through the elements that hold it, innermost first, to the
  // first one that something follows. A branch block never has a successor, so from the end of
  // a yes block the walk goes on after the decision.
  for (TElement* holder : place.Holders) {
    if (holder == &shown) break;
    if (holder->Next) return holder->Next.get();
  }
  return &shown;
}

}  // namespace velmora
