#include "ui/window_arrangement.h"

#include <algorithm>

namespace velmora {

namespace {
// How far a new window opens right of and below the active one, as a cascade does.
constexpr int kCascadeStep = 28;
}  // namespace

std::vector<QRect> ShareRoom(QSize room, int count, bool sideBySide) {
  std::vector<QRect> places;
  if (count <= 0) return places;
  const int length = sideBySide ? room.width() : room.height();
  const int share = length / count;
  for (int i = 0; i < count; ++i) {
    const int start = i * share;
    const int size = i + 1 == count ? length - start : share;
    places.push_back(sideBySide ? QRect(start, 0, size, room.height())
                                : QRect(0, start, room.width(), size));
  }
  return places;
}

QRect NewWindowPlace(QSize room, QSize wanted, const QRect& after) {
  const QSize size(std::min(wanted.width(), room.width()),
                   std::min(wanted.height(), room.height()));
  QPoint at = after.isValid() ? after.topLeft() + QPoint(kCascadeStep, kCascadeStep) : QPoint(0, 0);
  at.setX(std::clamp(at.x(), 0, room.width() - size.width()));
  at.setY(std::clamp(at.y(), 0, room.height() - size.height()));
  return QRect(at, size);
}

}  // namespace velmora
