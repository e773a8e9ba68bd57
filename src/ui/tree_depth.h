#pragma once

namespace velmora {

class TBlock;
class TElement;

// The depth of target in the document (the root at 0, each body and branch block one deeper, as
// kMaxNesting counts it); -1 when target is not in the tree. Walks with an explicit stack, so
// neither long sequences nor deep nesting grow the call stack.
int DepthOf(const TBlock& root, const TElement* target);

}  // namespace velmora
