#pragma once

#include "model/geometry.h"

namespace velmora {

// While an element is dragged, the window scrolls when the pointer comes near one of its edges
// or leaves it, the faster the further it is past the edge's zone.

// Width of the zone along each edge, in pixels.
inline constexpr int kAutoScrollZone = 24;
// The most the window scrolls in one tick, each way.
inline constexpr int kAutoScrollMaxStep = 48;
// Milliseconds between ticks while the pointer stays in a zone.
inline constexpr int kAutoScrollInterval = 30;

// How far to scroll in one tick with the pointer at `pointer` (window coordinates, which may lie
// outside the window while the button is held), where `visible` is the part of the window that
// can be seen (the main window's frame may cut a diagram window off): negative towards the left
// or top edge, positive towards the right or bottom, 0 away from the edges.
TPoint AutoScrollStep(TPoint pointer, const TRect& visible);

}  // namespace velmora
