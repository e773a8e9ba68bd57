#include "document/element_move.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "document/window_reach.h"
#include "model/display_options.h"
#include "model/elements.h"
#include "model/limits.h"
#include "model/translation.h"
#include "model/tree_walk.h"
#include "render/layout_cache.h"

namespace velmora {
namespace {

// Whether the drop goes after the block t rather than into it. The hit test reports dropInside
// only for a titled block; an untitled one (a branch block, the root) has no place after it.
bool AfterBlock(const TElement& t, bool dropInside) {
  return dropInside && t.IsTitled();
}

// What the plan needs to know of the drop target and the dragged element.
struct TDropPlaces {
  bool TargetInsideDragged = false;
  bool DraggedInReach = false;  // inside the shown block
  bool DraggedIsBranchBlock = false;
  int TargetDepth = -1;  // as DepthOf counts it; -1: not in the tree
};

TDropPlaces LookedUp(const TBlock& root, TBlock& shown, const TElement& sel, const TElement& t,
                     const TKeptLayouts* layouts) {
  TDropPlaces places;
  if (layouts) {
    const auto target = layouts->KnownHolders(t, root);
    const auto dragged = target ? layouts->KnownHolders(sel, root) : std::nullopt;
    if (target && dragged) {
      places.TargetInsideDragged = std::find(target->begin(), target->end(), &sel) != target->end();
      places.DraggedInReach = std::find(dragged->begin(), dragged->end(), &shown) != dragged->end();
      places.DraggedIsBranchBlock = !dragged->empty() && AsBedingung(dragged->front());
      places.TargetDepth = static_cast<int>(target->size());
      return places;
    }
  }
  // Searched in the tree.
  places.TargetInsideDragged = LiesInside(sel, &t);
  const TWindowPlace from = PlaceInWindow(shown, &sel);
  places.DraggedInReach = from.Found;
  places.DraggedIsBranchBlock = from.IsBranchBlock();
  if (!places.TargetInsideDragged && places.DraggedInReach && !places.DraggedIsBranchBlock) {
    places.TargetDepth = DepthOf(root, &t);
  }
  return places;
}

}  // namespace

TElement* DropMarkFor(TElement* t, const TElement* sel, bool dropInside) {
  // With nothing selected (deleted during the drag) nothing is dragged.
  if (!t || !sel || t == sel) return nullptr;
  if (const TBlock* b = AsBlock(t)) {
    if (AfterBlock(*t, dropInside) ? b->Next.get() == sel : b->First.get() == sel) return nullptr;
  } else if (t->Next.get() == sel) {
    return nullptr;
  }
  return t;
}

TMovePlan PlanMove(const TBlock& root, TBlock& shown, TElement* sel, TElement* t, bool dropInside,
                   const TKeptLayouts* layouts) {
  TMovePlan plan;
  plan.Moving = sel;
  plan.Target = t;
  if (!t || !sel || sel == &shown || t == sel) return plan;
  const TDropPlaces places = LookedUp(root, shown, *sel, *t, layouts);
  if (places.TargetInsideDragged) return plan;
  // Only an element linked in a sequence can leave it; a branch block stays with its decision
  // or loop, and what lies out of this window's reach is not this window's to move.
  if (!places.DraggedInReach || places.DraggedIsBranchBlock) return plan;
  const bool intoBlock = AsBlock(t) && !AfterBlock(*t, dropInside);
  // Already after t: the only move left is into t's body; already first in it: none at all.
  if (t->Next.get() == sel && !intoBlock) return plan;
  plan.IntoBody = intoBlock;
  if (intoBlock && AsBlock(t)->First.get() == sel) return plan;
  const int depth = places.TargetDepth;
  if (depth < 0) return plan;
  plan.Verdict = depth + (intoBlock ? 1 : 0) + NestingBelow(*sel) <= kMaxNesting
                     ? TMoveVerdict::Move
                     : TMoveVerdict::TooDeep;
  return plan;
}

void MoveElement(TBlock& shown, const TMovePlan& plan) {
  if (plan.Verdict != TMoveVerdict::Move) return;
  std::unique_ptr<TElement> moving = shown.Detach(plan.Moving);
  if (!moving) return;
  TElement* t = plan.Target;
  if (plan.IntoBody) {
    t->Insert(std::move(moving));
  } else {
    moving->Next = std::move(t->Next);
    t->Next = std::move(moving);
  }
}

namespace {

// The drop that puts an element at the end of block's body.
TDrop AtTheEnd(TBlock& block) {
  TElement* last = block.Last();
  if (!last) return {&block, false};
  // After a named block, not into it.
  return {last, AsBlock(last) != nullptr};
}

// The drop that puts an element just after e in its sequence.
TDrop After(TElement& e) {
  return {&e, AsBlock(&e) != nullptr};
}

}  // namespace

std::optional<TDrop> KeyMoveDrop(TBlock& shown, const TDisplayOptions& options, TElement* sel,
                                 TKeyMove move) {
  if (!sel || sel == &shown) return std::nullopt;
  const TWindowPlace place = PlaceInWindow(shown, sel);
  if (!place.Found || place.IsBranchBlock()) return std::nullopt;
  switch (move) {
    case TKeyMove::Up: {
      TElement* before = place.Predecessor;
      if (!before) return std::nullopt;
      const TWindowPlace above = PlaceInWindow(shown, before);
      if (above.Predecessor) return After(*above.Predecessor);
      // The predecessor begins its body: sel takes its place there.
      return TDrop{above.Holders.empty() ? &shown : above.Holders.front(), false};
    }
    case TKeyMove::Down:
      if (!sel->Next) return std::nullopt;
      return After(*sel->Next);
    case TKeyMove::Out: {
      TElement* holder = place.Holders.empty() ? nullptr : place.Holders.front();
      if (!holder || holder == &shown) return std::nullopt;
      if (holder->IsTitled()) return TDrop{holder, true};
      // A branch block: its decision or loop holds it.
      if (place.Holders.size() < 2) return std::nullopt;
      return After(*place.Holders[1]);
    }
    case TKeyMove::In: {
      TElement* before = place.Predecessor;
      if (!before) return std::nullopt;
      TBlock* into = AsBlock(before);
      if (TBedingung* c = AsBedingung(before)) into = c->Branch(1);
      if (!into || options.IsMinimized(into)) return std::nullopt;
      return AtTheEnd(*into);
    }
  }
  return std::nullopt;
}

std::string MoveTooDeepText() {
  return Substituted(Tr("document",
                        "Das Element kann nicht hierher verschoben werden: die "
                        "Struktur wäre dann tiefer als %1 Ebenen verschachtelt."),
                     {std::to_string(kMaxNesting)});
}

}  // namespace velmora
