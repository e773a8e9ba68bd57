#include "document/view_place.h"

#include <algorithm>
#include <optional>

#include "document/diagram_surface.h"
#include "model/block.h"

namespace velmora {

namespace {
// How far from the top edge a place that was out of sight comes to lie.
constexpr int kMargin = 10;
}  // namespace

TViewPlace PlaceInSight(IDiagramSurface& surface) {
  const TRect seen = surface.VisiblePart();
  auto placeOf = [&](const TElement* e) -> std::optional<TViewPlace> {
    const std::optional<TRect> r = surface.ElementRect(*e);
    if (!r) return std::nullopt;
    const TRect w = surface.WindowRect(*r);
    return TViewPlace{e, {(w.Left + w.Right) / 2, w.Top}};
  };
  if (const TElement* sel = surface.Options().CurrentSelection()) {
    if (std::optional<TViewPlace> p = placeOf(sel)) {
      const bool inSight = p->At.Y < seen.Bottom && surface.WindowRect(*surface.ElementRect(*sel))
                                                            .Bottom >= seen.Top;
      if (inSight) return *p;
    }
  }
  // Row by row from the top; the hit test's DropInside is of no concern outside a drag.
  const bool dropInside = surface.Options().DropInside;
  TViewPlace found;
  for (int y = seen.Top; y < seen.Bottom && !found.Element; y += 4) {
    for (int x = seen.Left; x < seen.Right; x += 8) {
      const TElement* hit = surface.ElementAt(surface.DiagramPoint({x, y}));
      if (!hit || hit == surface.ShownBlock()) continue;
      if (std::optional<TViewPlace> p = placeOf(hit)) found = *p;
      break;
    }
  }
  surface.Options().DropInside = dropInside;
  return found;
}

void KeepPlace(IDiagramSurface& surface, const TViewPlace& place) {
  if (!place.Element) return;
  const std::optional<TRect> r = surface.ElementRect(*place.Element);
  if (!r) return;
  const TRect seen = surface.VisiblePart();
  const TRect w = surface.WindowRect(*r);
  // Where it was, as long as that is in sight.
  const int top = std::clamp(place.At.Y, seen.Top, std::max(seen.Top, seen.Bottom - kMargin));
  const int middle = std::clamp(place.At.X, seen.Left, std::max(seen.Left, seen.Right - 1));
  TPoint scroll = surface.ScrollPosition();
  scroll.Y += w.Top - top;
  scroll.X += (w.Left + w.Right) / 2 - middle;
  surface.SetScrollPosition(scroll);
}

void ShowTopOfBlock(IDiagramSurface& surface) {
  const std::optional<TRect> r = surface.ElementRect(*surface.ShownBlock());
  if (!r) return;
  const TRect seen = surface.VisiblePart();
  const TRect w = surface.WindowRect(*r);
  const TPoint scroll = surface.ScrollPosition();
  // The flowchart is drawn around a middle line, with the start mark at its top: that middle
  // comes to the window's middle. The Struktogramm starts at the left edge.
  const int middle = scroll.X + (w.Left + w.Right) / 2;
  const int x = surface.Options().Flowchart ? middle - (seen.Left + seen.Right) / 2 : 0;
  surface.SetScrollPosition({x, 0});
}

}  // namespace velmora
