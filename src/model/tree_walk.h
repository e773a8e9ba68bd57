#pragma once

#include <unordered_set>

namespace velmora {

class TBlock;
class TElement;

// Adds e and everything it owns (body, branch blocks, their contents), but not its successors.
void CollectOwned(const TElement& e, std::unordered_set<const TElement*>& out);

// Depth of nesting below e: 0 for an element that owns nothing (or an empty block), 1 for a block
// whose body holds only statements or a decision with statements in its branches, and so on
// (counted as in limits.h).
int NestingBelow(const TElement& e);

// The depth of target in the document (the root at 0, each body and branch block one deeper, as
// kMaxNesting counts it); -1 when target is not in the tree. Walks with an explicit stack, so
// neither long sequences nor deep nesting grow the call stack.
int DepthOf(const TBlock& root, const TElement* target);

// The elements of wanted that are in the tree of root (root, its successors and everything they
// own), found by a walk with an explicit stack that ends once all are found. The pointers in
// wanted are only compared, never followed: some may be of elements already freed. Costs no
// memory for the tree's elements, unlike collecting them all to look the few up.
std::unordered_set<const TElement*> PresentIn(const TBlock& root,
                                              const std::unordered_set<const TElement*>& wanted);

}  // namespace velmora
