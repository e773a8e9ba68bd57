#pragma once

#include <unordered_set>
#include <vector>

#include "model/geometry.h"

namespace velmora {

class TElement;
class TPaintMemo;

// What differs between two diagram windows that show the same tree: the selection, the
// minimized blocks, the drop target while dragging, the view and the printing values. Entries
// are compared by identity only; the display state never follows them into the tree.
class TDisplayOptions {
 public:
  // The block the window shows, stored by the window before every painting; that block paints
  // no successors.
  TElement* DisplayRoot = nullptr;
  // Where the selected element was last painted (written by its Draw while ShowSelection is set).
  TRect SelectionRect;
  // While dragging: the element that would receive the dragged one, or empty.
  TElement* DropTarget = nullptr;
  // Written by every hit test: the point fell on a titled block itself, not on its elements.
  bool DropInside = false;
  // Paint selection marks and screen colours; false while printing.
  bool ShowSelection = true;
  // Length unit of the flowchart's connectors and of the printing widening.
  int Spacing = 6;
  bool Printing = false;
  // Paint, size and hit-test the flowchart view instead of the Struktogramm.
  bool Flowchart = false;
  // The memo of the painting or hit test under way (render/paint_memo.h), set only for its
  // length: sizes measured once, what lies out of sight skipped. Empty otherwise.
  TPaintMemo* Memo = nullptr;
  // Sizes and positions are kept from one painting or hit test to the next (render/
  // layout_cache.h). Only for a window whose every change of the tree is announced by its
  // document (NoteTreeChange); everyone else measures afresh in each painting.
  bool KeepLayout = false;

  int SelectionCount() const { return static_cast<int>(selection_.size()); }
  int MinimizedCount() const { return static_cast<int>(minimized_.size()); }
  // Slot i (1-based) of the selection or of the minimized list.
  TElement* SelectionSlot(int i) const { return selection_[i - 1]; }
  TElement* MinimizedSlot(int i) const { return minimized_[i - 1]; }

  bool IsSelected(const TElement* e) const;
  // The entry selected last; empty when nothing (or an empty entry) is selected.
  TElement* CurrentSelection() const;
  // Adds e after the last entry unless it is one already. e may be empty: a click on empty space
  // stores an empty entry.
  void Select(TElement* e);
  void ClearSelection();

  bool IsMinimized(const TElement* block) const;
  // Removes the block from the minimized list when it is there, else adds it at the end.
  void ToggleMinimized(TElement* block);

  // Drops every reference to the given elements, which are about to be freed: their selection
  // and minimized entries, the drop target and the display root.
  void Forget(const std::unordered_set<const TElement*>& freed);

 private:
  std::vector<TElement*> selection_;
  std::vector<TElement*> minimized_;
};

}  // namespace velmora
