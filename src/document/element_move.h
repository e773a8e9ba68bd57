#pragma once

#include <optional>
#include <string>

namespace velmora {

class TBlock;
class TDisplayOptions;
class TElement;
class TKeptLayouts;

// Moving an element by dragging it onto another one in a diagram window.
//
// The target t is the element under the pointer; dropInside is what the hit test said of that
// point: t is a titled block hit on its own area, not on one of its elements. A drop puts the
// dragged element directly after t when dropInside is set, else where t.Insert puts it: into
// the body of a block as its first element, after any other element.

// The drop mark while sel is dragged over t: t, or empty where dropping would leave sel where
// it is (t is sel, or sel already stands where the drop would put it) or nothing is dragged.
TElement* DropMarkFor(TElement* t, const TElement* sel, bool dropInside);

enum class TMoveVerdict {
  Stay,     // nothing moves
  TooDeep,  // refused: the element would nest deeper than kMaxNesting
  Move,
};

struct TMovePlan {
  TMoveVerdict Verdict = TMoveVerdict::Stay;
  // What moves, and where: into the body of Target as its first element, or after Target.
  TElement* Moving = nullptr;
  TElement* Target = nullptr;
  bool IntoBody = false;
};

// Whether and where sel moves when it is dropped on t in the window showing `shown` (root is
// the document's root, for the nesting depth). Nothing moves when t is empty, when sel is empty
// or the shown block, when t is sel or lies inside sel (which would make the tree a cycle), when
// sel is a branch block (it belongs to its decision or loop) or lies out of the window's reach,
// and when sel already stands where the drop would put it (after t, or first in the body of the
// block t).
//
// What holds t and sel is looked up in the layouts the windows keep, when given: a few steps up
// from each, however large the tree. Only when they cannot tell (an element not measured since
// it changed) is the tree searched.
TMovePlan PlanMove(const TBlock& root, TBlock& shown, TElement* sel, TElement* t, bool dropInside,
                   const TKeptLayouts* layouts = nullptr);

// Carries out a plan of PlanMove whose verdict is Move: the element leaves its place with
// everything it owns and is linked in again at the target.
void MoveElement(TBlock& shown, const TMovePlan& plan);

// Moving the selected element by keyboard (Alt and an arrow key), as a drop would move it: before
// its predecessor (Up), after its successor (Down), out of the block that holds its sequence to
// just after that block, or after the decision or loop it is a branch of (Out), into the element
// before it as the last of its body (In: a block's body, a decision's yes branch, a loop's body;
// not into a block minimized in the window). Each names the drop that makes the move, which
// PlanMove then judges as it judges a drag.
enum class TKeyMove { Up, Down, Out, In };
struct TDrop {
  TElement* Target = nullptr;
  bool DropInside = false;
};
// The drop, or empty where the element has nowhere to go that way (the first of a sequence
// moving up, the last moving down, an element of the shown block's own body moving out, an
// element after nothing that could take it moving in).
std::optional<TDrop> KeyMoveDrop(TBlock& shown, const TDisplayOptions& options, TElement* sel,
                                 TKeyMove move);

// The message shown when a move would nest deeper than the limit (UTF-8).
std::string MoveTooDeepText();

}  // namespace velmora
