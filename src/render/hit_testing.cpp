// Which element lies under a point of a painted diagram. Only sizes and branch origins are used,
// the same the drawing asks for, so what is hit agrees with what is drawn.
#include <algorithm>

#include "model/display_options.h"
#include "model/elements.h"
#include "render/paint_memo.h"

namespace velmora {

// The base test along the sequence: the first element whose own rectangle (its own width, not
// the column's; all bounds inclusive) holds the point is searched further inside. A sequence is
// walked with a loop; the search ends at the block the window shows.
TElement* TElement::ElementAt(TCanvas& canvas, TPoint pos, TDisplayOptions& options, int px,
                              int py) {
  const TPaintMemo* memo = TPaintMemo::For(canvas, options);
  for (TElement* e = this; e;) {
    // Every later element lies lower down: none of them can hold a point above this one.
    if (py < pos.Y) break;
    const TSize s = e->GetSize(canvas, options);
    const bool inColumn = options.Flowchart ? pos.X - s.W / 2 <= px && px <= pos.X + s.W / 2
                                            : pos.X <= px && px <= pos.X + s.W;
    if (inColumn && py <= pos.Y + s.H) {
      options.DropInside = false;
      return e->ElementAtInside(canvas, pos, options, px, py);
    }
    if (e == options.Scratch.DisplayRoot) break;
    pos.Y += s.H;
    e = e->Next.get();
    if (memo && e) {
      // Straight to the first successor that reaches down to the point's row: the ones before
      // it end above the point.
      const std::optional<TPaintMemo::TResume> reaching = memo->FirstReaching(*e, pos.Y, py);
      if (!reaching) break;
      e = const_cast<TElement*>(reaching->Element);
      pos.Y = reaching->Y;
    }
  }
  options.DropInside = false;
  return nullptr;
}

TElement* TElement::ElementAtInside(TCanvas&, TPoint, TDisplayOptions&, int, int) {
  return this;
}

TElement* TBlock::ElementAtInside(TCanvas& canvas, TPoint pos, TDisplayOptions& options, int px,
                                  int py) {
  // A minimized or empty block is hit as a whole.
  if (!First || options.IsMinimized(this)) return this;
  const TPoint body = GetBodyOrigin(pos, options);
  TElement* found = First->ElementAt(canvas, body, options, px, py);
  if (found) return found;
  // On the block itself, below its top, but on none of its elements.
  if (Titled && body.Y < py) options.DropInside = true;
  return this;
}

TElement* TBedingung::ElementAtInside(TCanvas& canvas, TPoint pos, TDisplayOptions& options,
                                      int px, int py) {
  TElement* found = this;
  const int branches = std::min(BranchCount, 2);
  for (int i = 1; i <= branches; ++i) {
    TBlock* branch = Branch(i);
    if (!branch) continue;
    // A branch search that finds nothing leaves DropInside as it was, although its own base
    // test clears it: the flag belongs to the search that produced the element returned.
    const bool dropInside = options.DropInside;
    TElement* b = branch->ElementAt(canvas, GetBranchOrigin(canvas, pos, options, i), options, px,
                                    py);
    if (b) {
      found = b;  // a hit in the no branch replaces one in the yes branch
    } else {
      options.DropInside = dropInside;
    }
  }
  if (found != this) return found;

  // The seven rows just above the bottom of the condition box pick a branch block in the
  // Struktogramm view: for a decision the yes block left of the split (the split column
  // included) and the no block right of it.
  const TSize c = GetConditionSize(canvas, options);
  if (!(pos.Y + c.H - 7 <= py && py <= pos.Y + c.H - 1)) return this;
  if (options.Flowchart) return this;
  if (branches == 2 && Branch(2) && GetBranchOrigin(canvas, pos, options, 2).X < px) {
    return Branch(2);
  }
  if (TBlock* yes = Branch(1)) return yes;
  return this;
}

}  // namespace velmora
