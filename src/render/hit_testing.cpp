// Which element lies under a point of a painted diagram. Only sizes and branch origins are used,
// the same the drawing asks for, so what is hit agrees with what is drawn. Each kind's test
// inside its own rectangle is with its drawing (render/<kind>_drawing.cpp).
#include <algorithm>

#include "model/display_options.h"
#include "model/elements.h"
#include "render/element_drawing.h"
#include "render/kind_drawing.h"
#include "render/paint_memo.h"

namespace velmora {

// The base test along the sequence: the first element whose rectangle (in the Struktogramm the
// column it is drawn in, in the flowchart its own width; all bounds inclusive) holds the point is
// searched further inside. A sequence is
// walked with a loop; the search ends at the block the window shows.
TElement* ElementAt(TElement& first, TCanvas& canvas, TPoint pos, int width,
                    TDisplayOptions& options, int px, int py) {
  const TPaintMemo* memo = TPaintMemo::For(canvas, options);
  for (TElement* e = &first; e;) {
    // Every later element lies lower down: none of them can hold a point above this one.
    if (py < pos.Y) break;
    const TSize s = GetSize(*e, canvas, options);
    // In the Struktogramm the element is drawn across the column, and hit where it is drawn.
    const int drawn = std::max(width, s.W);
    const bool inColumn = options.Flowchart ? pos.X - s.W / 2 <= px && px <= pos.X + s.W / 2
                                            : pos.X <= px && px <= pos.X + drawn;
    if (inColumn && py <= pos.Y + s.H) {
      options.DropInside = false;
      return DrawingOf(e->Kind()).ElementAtInside(*e, canvas, pos, drawn, options, px, py);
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

}  // namespace velmora
