#pragma once

#include <array>
#include <cstddef>
#include <type_traits>

#include "model/element.h"
#include "model/geometry.h"

// The table of element kinds that render keeps: for each kind, how it is measured, drawn and hit
// tested. Each kind's rules are written together, in render/<kind>_drawing.cpp, as functions
// that take the element as its own class; KindDrawing turns them into the kind's row. Everyone
// else asks element_drawing.h, which reads the table.

namespace velmora {

class TBedingung;
class TCanvas;
class TDisplayOptions;

struct TKindDrawing {
  // Measures the element alone (with its body or branch blocks); GetSize calls it and keeps the
  // result for the painting.
  TSize (*MeasureSize)(const TElement& e, TCanvas& canvas, TDisplayOptions& options);
  // Paints the element alone and returns the point at which its successor is painted.
  TPoint (*DrawAlone)(const TElement& e, TCanvas& canvas, TPoint pos, int width,
                      TDisplayOptions& options);
  // Whether the element paints marks over its successors (DrawMarks) in this painting.
  bool (*HasMarks)(const TElement& e, const TDisplayOptions& options);
  // Paints the selection and drop marks that lie over the successors, after they were painted;
  // pos is where the element was painted and next where its successor was.
  void (*DrawMarks)(const TElement& e, TCanvas& canvas, TPoint pos, TPoint next, int width,
                    TDisplayOptions& options);
  // Called when (px, py) lies in the element's own rectangle: the innermost element there.
  // width is the column the element is drawn in.
  TElement* (*ElementAtInside)(TElement& e, TCanvas& canvas, TPoint pos, int width,
                               TDisplayOptions& options, int px, int py);
  // The point at which branch block index is painted when the element is painted at pos; empty
  // for a kind without branch blocks.
  TPoint (*BranchOrigin)(const TBedingung& c, TCanvas& canvas, TPoint pos, TDisplayOptions& options,
                         int index);
};

// The rows, one per file of drawing rules.
extern const TKindDrawing kStatementDrawing;     // statement_drawing.cpp
extern const TKindDrawing kBlockDrawing;         // block_drawing.cpp
extern const TKindDrawing kDecisionDrawing;      // decision_drawing.cpp
extern const TKindDrawing kLoopDrawing;          // loop_drawing.cpp: TWhile and TFor
extern const TKindDrawing kPostTestLoopDrawing;  // post_test_loop_drawing.cpp: TDoWhile, TRepeat
extern const TKindDrawing kMultipleSelectionDrawing;  // multiple_selection_drawing.cpp

// The row of each kind, in the order of TElementKind (kind_drawing.cpp, where each kind is named):
// measuring asks it of every element, so it is one look into an array.
extern const std::array<const TKindDrawing*, kElementKindCount> kKindDrawings;

inline const TKindDrawing& DrawingOf(TElementKind kind) {
  return *kKindDrawings[static_cast<size_t>(kind)];
}

// The size of the block the window shows, measured (or kept) as any block's: larger when it
// shows the place where an empty window's first element goes (block_drawing.cpp).
TSize WindowBlockSize(const TElement& shown, TSize measured, TCanvas& canvas,
                      TDisplayOptions& options);

// What every element with a condition and branch blocks shares (condition_box.cpp):
// The hit test inside its branch blocks: the innermost element hit there (a hit in a later branch
// block replaces one in an earlier), or c itself.
TElement* BranchElementAt(TBedingung& c, TCanvas& canvas, TPoint pos, int width,
                          TDisplayOptions& options, int px, int py);
// The hit test inside it: its branch blocks first, then the rows that pick a branch block.
TElement* ConditionElementAt(TBedingung& c, TCanvas& canvas, TPoint pos, int width,
                             TDisplayOptions& options, int px, int py);
// The flowchart's condition box: a diamond of that size with its top vertex at top, the condition
// (of that extent) in its middle, and the element's run marks.
void DrawConditionDiamond(TCanvas& canvas, const TBedingung& c, TPoint top, TSize box, TSize text,
                          const TDisplayOptions& options);

// The row of the table for elements of class Element, from the functions of its rules, each of
// which takes the element as its class. ElementAtInside and BranchOrigin may be left empty
// (nullptr): without the first the element itself is hit, without the second the kind has no
// branch blocks.
template <class Element, auto MeasureSize, auto DrawAlone, auto HasMarks, auto DrawMarks,
          auto ElementAtInside = nullptr, auto BranchOrigin = nullptr>
constexpr TKindDrawing KindDrawing() {
  TKindDrawing row{};
  row.MeasureSize = [](const TElement& e, TCanvas& canvas, TDisplayOptions& options) {
    return MeasureSize(static_cast<const Element&>(e), canvas, options);
  };
  row.DrawAlone = [](const TElement& e, TCanvas& canvas, TPoint pos, int width,
                     TDisplayOptions& options) {
    return DrawAlone(static_cast<const Element&>(e), canvas, pos, width, options);
  };
  row.HasMarks = [](const TElement& e, const TDisplayOptions& options) {
    return HasMarks(static_cast<const Element&>(e), options);
  };
  row.DrawMarks = [](const TElement& e, TCanvas& canvas, TPoint pos, TPoint next, int width,
                     TDisplayOptions& options) {
    DrawMarks(static_cast<const Element&>(e), canvas, pos, next, width, options);
  };
  if constexpr (!std::is_null_pointer_v<decltype(ElementAtInside)>) {
    row.ElementAtInside = [](TElement& e, TCanvas& canvas, TPoint pos, int width,
                             TDisplayOptions& options, int px, int py) {
      return ElementAtInside(static_cast<Element&>(e), canvas, pos, width, options, px, py);
    };
  } else {
    row.ElementAtInside = [](TElement& e, TCanvas&, TPoint, int, TDisplayOptions&, int, int) {
      return &e;
    };
  }
  if constexpr (!std::is_null_pointer_v<decltype(BranchOrigin)>) {
    row.BranchOrigin = [](const TBedingung& c, TCanvas& canvas, TPoint pos,
                          TDisplayOptions& options, int index) {
      return BranchOrigin(static_cast<const Element&>(c), canvas, pos, options, index);
    };
  }
  return row;
}

}  // namespace velmora
