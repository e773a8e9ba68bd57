#pragma once

#include <QPoint>
#include <optional>

namespace velmora {
class TElement;
class TForm1;
}  // namespace velmora

// Where to point the mouse in a diagram window. Points are found from the window's own geometry
// and hit test (whatever font it measures with), never guessed in pixels.

namespace velmora::testing {

// A point of the window (viewport coordinates) whose hit is e, with the DropInside wanted when
// one is given; empty when the part of the window the user sees has none.
std::optional<QPoint> PointOn(TForm1& window, const TElement* e,
                              std::optional<bool> dropInside = std::nullopt);

// A point of the part of the window the user sees whose hit is nothing.
std::optional<QPoint> EmptyPoint(TForm1& window);

// Scrolls the window so that the element's top lies in view.
void ScrollTo(TForm1& window, const TElement* e);

}  // namespace velmora::testing
