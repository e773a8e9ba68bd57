#include "document/diagram_input.h"

#include <algorithm>
#include <limits>

#include "document/arrow_keys.h"
#include "document/element_move.h"
#include "model/elements.h"

namespace velmora {

namespace {
// The rows of a page that stay in sight when the page keys scroll.
constexpr int kPageOverlap = 20;
}  // namespace

TElement* TDiagramInput::HitAt(int x, int y) {
  TElement* hit = surface_.ElementAt(surface_.DiagramPoint({x, y}));
  if (hit == surface_.ShownBlock()) surface_.Options().DropInside = false;
  return hit;
}

void TDiagramInput::Select(TElement* e) {
  commands_.SelectOnly(e);
}

void TDiagramInput::FormMouseDown(TMouseButton button, bool doubleClick, int x, int y) {
  if (button == TMouseButton::Middle) return;
  TElement* old = surface_.Options().CurrentSelection();
  TElement* hit = HitAt(x, y);
  if (hit && hit->IsTitled()) Dragging = true;
  if (hit != old) {
    Select(hit);  // on empty space nothing stays selected
    surface_.RepaintNow();
  }
  if (button == TMouseButton::Left && doubleClick) {
    Dragging = false;
    commands_.Textbearbeiten();
  }
}

void TDiagramInput::SetHover(const TElement* e) {
  TDisplayOptions& options = surface_.Options();
  if (options.Hover == e) return;
  options.Hover = e;
  surface_.RepaintMark(nullptr);  // the old outline goes, the new one comes: anywhere
}

void TDiagramInput::MouseLeft() {
  SetHover(nullptr);
}

void TDiagramInput::FormMouseMove(int x, int y) {
  TDisplayOptions& options = surface_.Options();
  if (!Dragging) {
    // What a click would select, outlined.
    const TElement* hit = HitAt(x, y);
    options.DropInside = false;  // no drag reads it
    SetHover(hit);
    return;
  }
  SetHover(nullptr);  // while dragging the drop mark shows where
  TElement* sel = options.CurrentSelection();
  TElement* t = HitAt(x, y);
  TElement* mark = DropMarkFor(t, sel, options.DropInside);
  TElement* old = options.DropTarget;
  if (mark != old) {
    options.DropTarget = mark;
    if (old) surface_.RepaintMark(old);
    if (mark) surface_.RepaintMark(mark);
    mark_inside_ = options.DropInside;
  } else if (mark && AsBlock(mark) && options.DropInside != mark_inside_) {
    // The same block, but now the other of its connectors is the mark.
    mark_inside_ = options.DropInside;
    surface_.RepaintMark(mark);
  }
}

void TDiagramInput::FormMouseUp(int x, int y) {
  TDisplayOptions& options = surface_.Options();
  if (TElement* old = options.DropTarget) {
    options.DropTarget = nullptr;
    surface_.RepaintMark(old);
  }
  if (!Dragging) return;
  Dragging = false;  // before any message box runs its own event loop
  TElement* sel = options.CurrentSelection();
  TElement* t = HitAt(x, y);
  TBlock* shown = surface_.ShownBlock();
  CarryOut(
      PlanMove(document_.Root(), *shown, sel, t, options.DropInside, &document_.KeptLayouts()));
}

void TDiagramInput::CarryOut(const TMovePlan& plan) {
  switch (plan.Verdict) {
    case TMoveVerdict::Stay:
      break;
    case TMoveVerdict::TooDeep:
      dialogs_.ShowFehler(MoveTooDeepText());
      break;
    case TMoveVerdict::Move: {
      if (!document_.MayChangeTree()) break;
      const TDocument::TCommand command = document_.Command();
      document_.SaveUndoStep();
      {
        const TDocument::TEdit edit = document_.Edit();
        edit.Moved(*plan.Moving);
        MoveElement(*surface_.ShownBlock(), plan);
        edit.Changed(*plan.Target);  // the element now follows it, or stands first in its body
      }
      document_.RepaintAll();
      break;
    }
  }
}

bool TDiagramInput::FormKeyDown(TKey key) {
  TElement* sel = surface_.Options().CurrentSelection();
  TBlock& shown = *surface_.ShownBlock();
  std::optional<TElement*> target;
  switch (key) {
    case TKey::Enter:
      commands_.Textbearbeiten();
      return true;
    case TKey::Insert:
      commands_.Einfuegen(TInsertKind::Anweisung);
      return true;
    case TKey::Delete:
      commands_.Loeschen();
      return true;
    case TKey::Left:
      target = LeftTarget(sel);
      break;
    case TKey::Right:
      target = RightTarget(sel);
      break;
    case TKey::Up:
      target = UpTarget(shown, sel);
      break;
    case TKey::Down:
      Select(DownTarget(shown, sel));
      document_.RepaintAll();
      FollowSelection();
      return true;
    case TKey::PageUp:
    case TKey::PageDown:
    case TKey::Top:
    case TKey::Bottom: {
      // A page is what the window shows, less a little that stays in sight for orientation.
      const TRect seen = surface_.VisiblePart();
      const int page = std::max(1, seen.Bottom - seen.Top - kPageOverlap);
      TPoint position = surface_.ScrollPosition();
      if (key == TKey::PageUp) position.Y -= page;
      if (key == TKey::PageDown) position.Y += page;
      if (key == TKey::Top) position = {0, 0};
      // The window keeps the position within its range: as far down as it goes.
      if (key == TKey::Bottom) position = {0, std::numeric_limits<int>::max() / 2};
      surface_.SetScrollPosition(position);
      return true;
    }
    case TKey::MoveUp:
    case TKey::MoveDown:
    case TKey::MoveOut:
    case TKey::MoveIn: {
      const TKeyMove move = key == TKey::MoveUp     ? TKeyMove::Up
                            : key == TKey::MoveDown ? TKeyMove::Down
                            : key == TKey::MoveOut  ? TKeyMove::Out
                                                    : TKeyMove::In;
      if (const std::optional<TDrop> drop = KeyMoveDrop(shown, surface_.Options(), sel, move)) {
        CarryOut(PlanMove(document_.Root(), shown, sel, drop->Target, drop->DropInside,
                          &document_.KeptLayouts()));
        FollowSelection();
      }
      return true;
    }
    case TKey::Other:
      return false;
  }
  if (target) {
    Select(*target);
    surface_.RepaintNow();
    FollowSelection();
  }
  return true;
}

void TDiagramInput::FollowSelection() {
  const TElement* sel = surface_.Options().CurrentSelection();
  const std::optional<TRect> place = sel ? surface_.ElementRect(*sel) : std::nullopt;
  if (!place) return;
  // In window coordinates. Horizontally only the centre is followed: a column of the diagram
  // may be far wider than the window.
  TPoint scroll = surface_.ScrollPosition();
  const TPoint before = scroll;
  // The rectangle's last row, which the element shares with its successor, is painted too.
  TRect r = surface_.WindowRect(*place);
  r.Bottom += 1;
  const TRect seen = surface_.VisiblePart();
  const int height = seen.Bottom - seen.Top;
  const bool fits = r.Bottom - r.Top <= height;
  if (r.Top < seen.Top || r.Top >= seen.Bottom) {
    // Out of sight: its top comes to the top of what is seen, or, from below, its bottom to the
    // bottom.
    scroll.Y += r.Top >= seen.Bottom && fits ? r.Bottom - seen.Bottom : r.Top - seen.Top;
  } else if (r.Bottom > seen.Bottom && fits) {
    scroll.Y += r.Bottom - seen.Bottom;
  }
  const int centre = (r.Left + r.Right) / 2;
  if (centre < seen.Left || centre >= seen.Right) {
    scroll.X += centre - (seen.Left + seen.Right) / 2;
  }
  if (scroll != before) surface_.SetScrollPosition(scroll);
}

}  // namespace velmora
