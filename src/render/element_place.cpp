// Where a diagram window paints an element: from the element up through the layout it keeps,
// or, where the layout cannot tell, by a search down the tree.
#include <algorithm>

#include "model/display_options.h"
#include "model/elements.h"
#include "render/diagram_painter.h"
#include "render/element_drawing.h"
#include "render/paint_memo.h"

namespace velmora {
namespace {

// The element's top (left corner or line) and size, searched from head painted at pos. Walks a
// sequence with a loop and nesting by recursion, stopping after `last`.
struct TFound {
  TPoint Pos;
  TSize Size;
};

std::optional<TFound> Search(TCanvas& canvas, TElement* head, TPoint pos, TDisplayOptions& options,
                             const TElement& target, const TElement* last) {
  for (TElement* e = head; e; e = e->Next.get()) {
    const TSize size = GetSize(*e, canvas, options);
    if (e == &target) return TFound{pos, size};
    if (TBlock* b = AsBlock(e)) {
      if (b->First && !options.IsMinimized(b)) {
        const TPoint body = GetBodyOrigin(*b, pos, options);
        if (auto found = Search(canvas, b->First.get(), body, options, target, nullptr)) {
          return found;
        }
      }
    } else if (TBedingung* c = AsBedingung(e)) {
      for (int i = 1; i <= c->DrawnBranchCount(); ++i) {
        TBlock* branch = c->Branch(i);
        if (!branch) continue;
        const TPoint origin = GetBranchOrigin(*c, canvas, pos, options, i);
        if (auto found = Search(canvas, branch, origin, options, target, branch)) return found;
      }
    }
    if (e == last) break;
    pos.Y += size.H;
  }
  return std::nullopt;
}

}  // namespace

std::optional<TRect> ElementRect(TCanvas& windowSurface, TBlock& block, TDisplayOptions& options,
                                 bool flowchart, const TElement& element) {
  options.Flowchart = flowchart;
  options.Scratch.DisplayRoot = &block;
  TPaintMemo memo(windowSurface, options);
  const TPoint origin = GetDisplayOrigin(block, windowSurface, options, flowchart);
  std::optional<TFound> found;
  // The layout finds it from the element up; a damaged one cannot, and the tree is searched.
  const TPaintMemo::TPlacement placement = memo.PlacementOf(element, origin);
  if (placement.Known) {
    if (placement.Painted) found = TFound{placement.Pos, placement.Size};
  } else {
    found = Search(windowSurface, &block, origin, options, element, &block);
  }
  if (!found) return std::nullopt;
  const int left = flowchart ? found->Pos.X - found->Size.W / 2 : found->Pos.X;
  return TRect{left, found->Pos.Y, left + found->Size.W, found->Pos.Y + found->Size.H};
}

std::vector<TRect> DropMarkRows(const TRect& element, bool blockWithBody, int spacing) {
  // Arrow heads and the red line above a Struktogramm block reach a few rows past the rectangle.
  const int margin = 4 + std::max(spacing, 0);
  if (!blockWithBody || element.Bottom - element.Top <= 4 * margin) {
    return {{element.Left, element.Top - margin, element.Right, element.Bottom + margin}};
  }
  return {{element.Left, element.Top - margin, element.Right, element.Top + margin},
          {element.Left, element.Bottom - margin, element.Right, element.Bottom + margin}};
}

}  // namespace velmora
