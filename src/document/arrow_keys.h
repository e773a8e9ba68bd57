#pragma once

#include <optional>

namespace velmora {

class TBlock;
class TElement;

// Where the arrow keys move the selection of a diagram window that shows `shown`. An empty
// result leaves the selection as it is; a result holding an empty element selects nothing.

// Left: the yes block of a decision, the body block of a loop, the first case of a multiple
// selection.
std::optional<TElement*> LeftTarget(TElement* sel);
// Right: the no block of a decision, the body block of a loop, the last case of a multiple
// selection.
std::optional<TElement*> RightTarget(TElement* sel);
// Up: the owner of the selection (its predecessor, the block whose first element it is, or the
// decision or loop whose branch block it is). Nothing happens on the shown block itself.
std::optional<TElement*> UpTarget(TBlock& shown, TElement* sel);

// Down, a walk in the order the diagram reads, without entering decisions and multiple selections
// (those are entered with Left and Right):
//  - from a block with a body, its first element; from a loop, its body block;
//  - otherwise the next element of the sequence; at the end of a sequence the walk climbs to the
//    element that holds it (the block of the body, or the decision or loop of a branch block)
//    and goes on after that one;
//  - where nothing follows up to the shown block, the shown block itself; from there Down enters
//    it again.
// Nothing selected counts as the shown block. The walk never leaves the shown block.
TElement* DownTarget(TBlock& shown, TElement* sel);

}  // namespace velmora
