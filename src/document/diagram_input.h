#pragma once

#include "document/diagram_commands.h"
#include "document/element_move.h"

// The mouse and the keys of a diagram window, apart from its widget: selecting with the mouse,
// editing by double click, the window's keys, and moving an element by dragging it. The widget
// hands over button presses, moves and key presses in its own coordinates; tests drive this
// directly with points and keys.

namespace velmora {

class TElement;

enum class TMouseButton { Left, Right, Middle };
// PageUp and PageDown scroll by what the window shows, Top and Bottom (Strg+Pos1, Strg+Ende) to
// the diagram's beginning and end. The Move keys (Alt and an arrow) move the selected element
// (element_move.h, TKeyMove).
enum class TKey {
  Enter,
  Insert,
  Delete,
  Left,
  Right,
  Up,
  Down,
  PageUp,
  PageDown,
  Top,
  Bottom,
  MoveUp,
  MoveDown,
  MoveOut,
  MoveIn,
  Other
};

class TDiagramInput {
 public:
  TDiagramInput(IDiagramSurface& surface, TDiagramCommands& commands, TDocument& document,
                IUserDialogs& dialogs)
      : surface_(surface), commands_(commands), document_(document), dialogs_(dialogs) {}

  // True from a press on a titled element until a button is released.
  bool Dragging = false;

  // A left or right press selects the element under (x, y) (window coordinates) and starts a
  // drag when it is titled; a left double click then edits the element's text instead. The
  // middle button does nothing.
  void FormMouseDown(TMouseButton button, bool doubleClick, int x, int y);
  // While dragging: the drop mark follows the pointer. Else the element a click at (x, y) would
  // select is outlined (TDisplayOptions::Hover).
  void FormMouseMove(int x, int y);
  // The pointer left the window: nothing is outlined.
  void MouseLeft();
  // The release of any button ends a drag: the mark goes, and the selected element moves onto
  // the element under (x, y) when that is allowed, as one undo step.
  void FormMouseUp(int x, int y);
  // Enter edits, Insert inserts a statement, Delete deletes, the arrows move the selection, the
  // Move keys move the selected element as a drag would (one undo step; the selection stays on
  // it and in sight), the page keys scroll the window (not the selection). Returns whether the
  // key is one of these.
  bool FormKeyDown(TKey key);

 private:
  // The element under the window point (x, y); sets DropInside. On the shown block DropInside
  // is cleared: the window reaches nothing after its own block, so a drop there always goes
  // into its body.
  TElement* HitAt(int x, int y);
  // Carries out a move that PlanMove judged: refused with a message when too deep, else as one
  // undo step, after asking whether a running program may end.
  void CarryOut(const TMovePlan& plan);
  void Select(TElement* e);
  void SetHover(const TElement* e);
  // After an arrow key: scrolls as far as needed for the selection to be in sight (its top when
  // it is taller than the window).
  void FollowSelection();

  IDiagramSurface& surface_;
  TDiagramCommands& commands_;
  TDocument& document_;
  IUserDialogs& dialogs_;
  // The DropInside with which the drop mark was last repainted: on a block it decides between
  // the entry and the exit connector, so the mark repaints when it changes.
  bool mark_inside_ = false;
};

}  // namespace velmora
