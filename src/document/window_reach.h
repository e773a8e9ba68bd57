#pragma once

#include <vector>

namespace velmora {

class TBlock;
class TElement;

// Where an element stands inside the block a diagram window shows. The search stops at that
// block, as the window's hit test does: the block's successors in the tree are out of reach.
struct TWindowPlace {
  bool Found = false;
  // The element whose Next is the element; empty for the first of a sequence and for a branch
  // block.
  TElement* Predecessor = nullptr;
  // The elements that hold it, innermost first, ending with the shown block: the block whose
  // body holds its sequence (or, for a branch block, its decision or loop), then the element
  // that holds that one, and so on.
  std::vector<TElement*> Holders;

  // Its owner as FindOwner names it: the predecessor, else the innermost holder.
  TElement* Owner() const;
  // Whether it is a branch block of a decision or loop (held in a slot, not in a sequence).
  bool IsBranchBlock() const;
};

// The place of x strictly inside shown (shown itself is not inside). Walks with an explicit
// stack, so neither long sequences nor deep nesting grow the call stack.
TWindowPlace PlaceInWindow(TBlock& shown, const TElement* x);

// Whether x lies inside e: in its body or its branch blocks, or anywhere within them. e itself
// and its successors do not count.
bool LiesInside(const TElement& e, const TElement* x);

}  // namespace velmora
