#include "ui/element_move.h"

#include "model/elements.h"
#include "model/limits.h"
#include "model/tree_walk.h"
#include "ui/window_reach.h"

namespace velmora {
namespace {

// Whether the drop goes after the block t rather than into it. The hit test reports dropInside
// only for a titled block; an untitled one (a branch block, the root) has no place after it.
bool AfterBlock(const TElement& t, bool dropInside) {
  return dropInside && t.Titled;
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

TMovePlan PlanMove(const TBlock& root, TBlock& shown, TElement* sel, TElement* t, bool dropInside) {
  TMovePlan plan;
  plan.Moving = sel;
  plan.Target = t;
  if (!t || !sel || sel == &shown || t == sel || LiesInside(*sel, t)) return plan;
  // Only an element linked in a sequence can leave it; a branch block stays with its decision
  // or loop, and what lies out of this window's reach is not this window's to move.
  const TWindowPlace from = PlaceInWindow(shown, sel);
  if (!from.Found || from.IsBranchBlock()) return plan;
  const bool intoBlock = AsBlock(t) && !AfterBlock(*t, dropInside);
  // Already after t: the only move left is into t's body.
  if (t->Next.get() == sel && !intoBlock) return plan;
  plan.IntoBody = intoBlock;
  const int depth = DepthOf(root, t);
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

std::string MoveTooDeepText() {
  return "Das Element kann nicht hierher verschoben werden: die Struktur wäre dann tiefer als " +
         std::to_string(kMaxNesting) + " Ebenen verschachtelt.";
}

}  // namespace velmora
