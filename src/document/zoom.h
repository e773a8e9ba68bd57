#pragma once

#include <optional>

#include "model/geometry.h"

// The zoom of a diagram window, in percent. The diagram is measured and hit-tested at 100 % as
// ever; the window shows it scaled, and its scroll positions and ranges count zoomed pixels.
// A zoomed point q (a window point plus the scroll positions) lies on the diagram point
// q * 100 / zoom, rounded down: the hit at zoom Z at q is the hit at 100 % at q / Z.

namespace velmora {

inline constexpr int kZoomNormal = 100;
inline constexpr int kZoomMin = 25;
inline constexpr int kZoomMax = 400;

// The next step up or down from zoom (which need not be one of the steps); zoom itself at the end.
int ZoomIn(int zoom);
int ZoomOut(int zoom);

// The diagram point under the zoomed point q.
TPoint ToDiagram(TPoint q, int zoom);
// The zoomed pixels that show the diagram pixels of r (bounds inclusive, as an element's
// rectangle), bounds inclusive: exactly the zoomed points whose diagram point lies in r.
TRect ToZoomedInclusive(const TRect& r, int zoom);
// A length in diagram pixels as zoomed pixels, rounded up (scroll ranges cover all of it).
int ZoomedLength(int length, int zoom);
TSize ZoomedSize(TSize size, int zoom);

// The scroll position that keeps the diagram point under the window point `anchor` in place
// when the zoom changes from `from` to `to`, before the scroll bars keep it within their ranges.
TPoint ScrollKeepingAnchor(TPoint scroll, TPoint anchor, int from, int to);

}  // namespace velmora
