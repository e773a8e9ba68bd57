#include "pointer_helpers.h"

#include <QAbstractScrollArea>
#include <utility>

#include "model/display_options.h"
#include "ui/diagram_window.h"

namespace velmora::testing {
namespace {

// The part of the window the user sees.
QRect VisibleRect(TForm1& window) {
  const TRect v = window.VisiblePart();
  return QRect(v.Left, v.Top, v.Right - v.Left, v.Bottom - v.Top);
}

}  // namespace

std::optional<QPoint> PointOn(TForm1& window, const TElement* e, std::optional<bool> dropInside) {
  if (!e) return std::nullopt;
  const std::optional<TRect> rect = window.ElementRect(*e);
  if (!rect) return std::nullopt;
  const TPoint scroll = window.ScrollPosition();
  const QRect view = VisibleRect(window);
  auto fits = [&](int x, int y) {
    if (!view.contains(x - scroll.X, y - scroll.Y)) return false;
    if (window.ElementAt({x, y}) != e) return false;
    return !dropInside || window.Options().DropInside == *dropInside;
  };
  // A coarse grid first, then every point. The element's own rectangle first; a decision's or
  // loop's branch block is also hit in the bottom rows of its header, just above it.
  for (int step : {4, 1}) {
    for (auto [top, bottom] :
         {std::pair{rect->Top, rect->Bottom}, std::pair{rect->Top - 8, rect->Top - 1}}) {
      for (int y = top; y <= bottom; y += step) {
        for (int x = rect->Left; x <= rect->Right; x += step) {
          if (fits(x, y)) return QPoint(x - scroll.X, y - scroll.Y);
        }
      }
    }
  }
  return std::nullopt;
}

std::optional<QPoint> EmptyPoint(TForm1& window) {
  const TPoint scroll = window.ScrollPosition();
  const QRect view = VisibleRect(window);
  for (int y = view.bottom() - 2; y >= 0; y -= 7) {
    for (int x = view.right() - 2; x >= 0; x -= 7) {
      if (!window.ElementAt({x + scroll.X, y + scroll.Y})) return QPoint(x, y);
    }
  }
  return std::nullopt;
}

void ScrollTo(TForm1& window, const TElement* e) {
  const std::optional<TRect> rect = window.ElementRect(*e);
  if (!rect) return;
  window.SetScrollPosition({std::max(0, rect->Left - 20), std::max(0, rect->Top - 20)});
}

}  // namespace velmora::testing
