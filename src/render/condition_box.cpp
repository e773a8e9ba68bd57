// What the decision and the loops share: the box that holds the condition (a diamond three times
// as wide as high in the flowchart view, a text box in the Struktogramm view), where their branch
// blocks lie, and the hit test inside them.
#include <array>

#include "model/bedingung.h"
#include "model/display_options.h"
#include "model/loops.h"
#include "render/canvas.h"
#include "render/din_symbols.h"
#include "render/element_drawing.h"
#include "render/kind_drawing.h"
#include "render/run_mark_drawing.h"

namespace velmora {

TSize GetConditionSize(const TBedingung& c, TCanvas& canvas, TDisplayOptions& options) {
  const bool postTest = c.Kind() == TElementKind::DoWhile || c.Kind() == TElementKind::Repeat;
  const TSize t =
      postTest && options.Din && !options.Flowchart
          ? canvas.TextExtent(ShownPostTestText(static_cast<const TDoWhile&>(c), options))
          : canvas.TextExtent(c.Text);
  if (options.Flowchart) {
    const int h = t.W / 3 + t.H + 2;
    return {3 * h + 2, h};
  }
  return {t.W + 10, t.H + 12};
}

void DrawConditionDiamond(TCanvas& canvas, const TBedingung& c, TPoint top, TSize box, TSize text,
                          const TDisplayOptions& options) {
  const int x = top.X;
  const int y = top.Y;
  const int mid = box.H / 2;
  const int hw = box.W / 2;
  const std::array<TPoint, 4> diamond = {
      {{x, y}, {x + hw, y + mid}, {x, y + box.H}, {x - hw, y + mid}}};
  canvas.Polygon(diamond);
  canvas.TextOut(x - text.W / 2, y + mid - text.H / 2, c.Text);
  DrawRunMarks(canvas, c,
               {.Shape = TMarkPlace::TShape::Diamond,
                .Box = {x - hw, y, x + hw, y + box.H},
                .Text = {x - text.W / 2, y + mid - text.H / 2}},
               options);
}

TPoint GetBranchOrigin(const TBedingung& c, TCanvas& canvas, TPoint pos, TDisplayOptions& options,
                       int index) {
  return DrawingOf(c.Kind()).BranchOrigin(c, canvas, pos, options, index);
}

TElement* BranchElementAt(TBedingung& c, TCanvas& canvas, TPoint pos, int width,
                          TDisplayOptions& options, int px, int py) {
  TElement* found = &c;
  const int branches = c.DrawnBranchCount();
  for (int i = 1; i <= branches; ++i) {
    TBlock* branch = c.Branch(i);
    if (!branch) continue;
    // A branch search that finds nothing leaves DropInside as it was, although its own base
    // test clears it: the flag belongs to the search that produced the element returned.
    const bool dropInside = options.DropInside;
    // A branch block's column reaches to the next one's origin (the split column, which both
    // are drawn on) or to the element's right edge: as the drawing passes them.
    const TPoint origin = GetBranchOrigin(c, canvas, pos, options, i);
    const int right =
        i < branches ? GetBranchOrigin(c, canvas, pos, options, i + 1).X + 1 : pos.X + width;
    TElement* b = ElementAt(*branch, canvas, origin, right - origin.X, options, px, py);
    if (b) {
      found = b;  // a hit in the no branch replaces one in the yes branch
    } else {
      options.DropInside = dropInside;
    }
  }
  return found;
}

TElement* ConditionElementAt(TBedingung& c, TCanvas& canvas, TPoint pos, int width,
                             TDisplayOptions& options, int px, int py) {
  TElement* found = BranchElementAt(c, canvas, pos, width, options, px, py);
  if (found != &c) return found;
  const int branches = c.DrawnBranchCount();

  // The seven rows just above the bottom of the condition box pick a branch block in the
  // Struktogramm view: for a decision the yes block left of the split (the split column
  // included) and the no block right of it.
  const TSize box = GetConditionSize(c, canvas, options);
  if (!(pos.Y + box.H - 7 <= py && py <= pos.Y + box.H - 1)) return &c;
  if (options.Flowchart) return &c;
  if (branches == 2 && c.Branch(2) && GetBranchOrigin(c, canvas, pos, options, 2).X < px) {
    return c.Branch(2);
  }
  if (TBlock* yes = c.Branch(1)) return yes;
  return &c;
}

}  // namespace velmora
