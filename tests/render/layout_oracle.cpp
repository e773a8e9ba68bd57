#include "layout_oracle.h"

#include <algorithm>

#include "render/diagram_painter.h"
#include "render/element_drawing.h"

namespace velmora::testing {
namespace {

std::optional<TRect> Search(TCanvas& surface, TElement* head, TPoint pos, TDisplayOptions& options,
                            const TElement& target, bool wholeSequence) {
  for (TElement* e = head; e; e = wholeSequence ? e->Next.get() : nullptr) {
    const TSize size = GetSize(*e, surface, options);
    if (e == &target) {
      const int left = options.Flowchart ? pos.X - size.W / 2 : pos.X;
      return TRect{left, pos.Y, left + size.W, pos.Y + size.H};
    }
    if (TBlock* b = AsBlock(e)) {
      if (b->First && !options.IsMinimized(b)) {
        // The body's origin is asked of the block, as the drawing asks it: this search checks
        // what a window keeps, not where a body starts.
        const TPoint body = GetBodyOrigin(*b, pos, options);
        if (auto r = Search(surface, b->First.get(), body, options, target, true)) return r;
      }
    } else if (TBedingung* c = AsBedingung(e)) {
      for (int i = 1; i <= c->DrawnBranchCount(); ++i) {
        if (!c->Branch(i)) continue;
        const TPoint origin = GetBranchOrigin(*c, surface, pos, options, i);
        if (auto r = Search(surface, c->Branch(i), origin, options, target, false)) return r;
      }
    }
    pos.Y += size.H;
  }
  return std::nullopt;
}

}  // namespace

TElement* PlainElementAt(TCanvas& surface, TBlock& block, TDisplayOptions options, bool flowchart,
                         TPoint p, bool* dropInside) {
  options.Layouts = nullptr;
  const TPoint origin = GetDisplayOrigin(block, surface, options, flowchart);
  options.Scratch.DisplayRoot = &block;
  TElement* found =
      ElementAt(block, surface, origin, GetSize(block, surface, options).W, options, p.X, p.Y);
  if (dropInside) *dropInside = options.DropInside;
  return found;
}

std::optional<TRect> PlainElementRect(TCanvas& surface, TBlock& block, TDisplayOptions options,
                                      bool flowchart, const TElement& element) {
  options.Layouts = nullptr;
  const TPoint origin = GetDisplayOrigin(block, surface, options, flowchart);
  options.Scratch.DisplayRoot = &block;  // measured as the window shows it, its own block too
  return Search(surface, &block, origin, options, element, false);
}

}  // namespace velmora::testing
