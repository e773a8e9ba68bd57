#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "model/geometry.h"

namespace velmora {

class TElement;
class TKeptLayouts;
class TPaintMemo;
class TRunMarks;

// What differs between two diagram windows that show the same tree: the selection, the
// minimized blocks, the drop target while dragging, the view and the printing values. Entries
// are compared by identity only; the display state never follows them into the tree.
//
// Most of it is the window's lasting state. What one painting or hit test needs while it runs is
// kept apart, in Scratch: it is set when the painting starts, is meaningless after it ends, and
// a copy of the options starts without it.
class TDisplayOptions {
 public:
  // ---- The window's lasting state ----

  // While dragging: the element that would receive the dragged one, or empty.
  TElement* DropTarget = nullptr;
  // Written by every hit test: the point fell on a titled block itself, not on its elements.
  // Kept with the drop target, whose mark it chooses.
  bool DropInside = false;
  // The element a click would select, while the mouse moves over the diagram: outlined on the
  // screen only (render/diagram_painter.h), so that nobody has to guess what a click hits.
  const TElement* Hover = nullptr;
  // Paint selection marks and screen colours; false while printing.
  bool ShowSelection = true;
  // Length unit of the flowchart's connectors and of the printing widening.
  int Spacing = 6;
  bool Printing = false;
  // The screen's high-contrast drawing ("Hoher Kontrast"): black on white without shading, lines
  // two pixels wide, and every mark told apart by its shape as well as its colour (handles at
  // the selection's corners, arrow heads at the ends of a drop line, a dot on a breakpoint, a
  // pointer at the element that runs next). Printing ignores it.
  bool HighContrast = false;
  // The flowchart's aids for editing: the dotted frame of a block with a body and the tint of
  // nested blocks. A picture may leave them out ("ohne Hilfslinien"); a minimized or an empty
  // block keeps its frame, which is all there is of it.
  bool EditingAids = true;
  // Paint, size and hit-test the flowchart view instead of the Struktogramm.
  bool Flowchart = false;
  // The symbols that schools draw after DIN 66001 and DIN 66261 ("Sinnbilder nach DIN"): in the
  // flowchart, Start and Ende as terminal ovals, a statement that only reads or only writes as a
  // parallelogram, a counting loop between loop-limit symbols; in the Struktogramm, the loops
  // with the test after the body marked "wiederhole solange" or "wiederhole bis". Off: the
  // classic drawing, unchanged.
  bool Din = false;
  // The words inside the place where the first element of an empty window goes (Windows-1252),
  // painted on the screen only (render/element_drawing.h, ShowsEmptyPlace); the editor gives
  // them in the language of its interface. Empty where the place is not shown (pictures): the
  // window's empty block is then as small as any empty block.
  std::string EmptyPlaceHint = "hier einf\xFCgen";
  // Where sizes and positions are kept from one painting or hit test to the next (render/
  // layout_cache.h): the document's, for a window whose every change of the tree the document
  // announces there. Empty for everyone else, who measures afresh in each painting.
  TKeptLayouts* Layouts = nullptr;
  // What a running program and the text check mark in the windows (model/run_marks.h): the
  // document's, shared by its windows; empty for everyone else. Painted only on the screen.
  const TRunMarks* RunMarks = nullptr;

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
  // and minimized entries and the drop target.
  void Forget(const std::unordered_set<const TElement*>& freed);

  // ---- The scratch values of the painting or hit test under way ----
  struct TScratch {
    // The block the window shows, stored by the window's routine before every painting and hit
    // test; that block paints no successors and ends every search.
    TElement* DisplayRoot = nullptr;
    // Where the selected element was painted, written by its drawing for the marks painted after
    // its successors.
    TRect SelectionRect;
    // The memo of the painting or hit test (render/paint_memo.h), set only for its length: sizes
    // measured once, what lies out of sight skipped.
    TPaintMemo* Memo = nullptr;

    TScratch() = default;
    // A copy of the options is not in the middle of a painting.
    TScratch(const TScratch&) {}
    TScratch& operator=(const TScratch&) { return *this; }
  };
  TScratch Scratch;

 private:
  std::vector<TElement*> selection_;
  std::vector<TElement*> minimized_;
};

}  // namespace velmora
