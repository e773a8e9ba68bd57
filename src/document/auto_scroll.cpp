#include "document/auto_scroll.h"

#include <algorithm>

namespace velmora {
namespace {

// Along one axis: position relative to the start of a visible stretch of that length.
int StepAlong(int position, int length) {
  // In a window too small for two zones each edge keeps the half nearest to it.
  const int zone = std::min(kAutoScrollZone, length / 2);
  if (zone <= 0) return 0;
  auto speed = [](long long depth) {  // depth into the zone, 1 at its inner border
    return static_cast<int>(std::min<long long>(kAutoScrollMaxStep, 2 + depth / 2));
  };
  if (position < zone) return -speed(static_cast<long long>(zone) - position);
  if (position >= length - zone)
    return speed(static_cast<long long>(position) - (length - zone) + 1);
  return 0;
}

}  // namespace

TPoint AutoScrollStep(TPoint pointer, const TRect& visible) {
  return {StepAlong(pointer.X - visible.Left, visible.Right - visible.Left),
          StepAlong(pointer.Y - visible.Top, visible.Bottom - visible.Top)};
}

}  // namespace velmora
