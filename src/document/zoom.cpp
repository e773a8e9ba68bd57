#include "document/zoom.h"

#include "document/diagram_surface.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace velmora {

namespace {
// The usual steps of a document viewer.
constexpr std::array<int, 15> kSteps{25, 33, 50, 67, 75, 90, 100, 110, 125, 150, 175, 200, 250,
                                     300, 400};

// a * b / c rounded down, in 64 bits (a diagram may be millions of pixels high).
int FloorMulDiv(int a, int b, int c) {
  const std::int64_t n = static_cast<std::int64_t>(a) * b;
  std::int64_t q = n / c;
  if ((n % c != 0) && ((n < 0) != (c < 0))) --q;
  return static_cast<int>(q);
}

int CeilMulDiv(int a, int b, int c) { return -FloorMulDiv(-a, b, c); }
}  // namespace

int ZoomIn(int zoom) {
  for (int step : kSteps) {
    if (step > zoom) return step;
  }
  return zoom < kZoomMax ? kZoomMax : zoom;
}

int ZoomOut(int zoom) {
  for (auto it = kSteps.rbegin(); it != kSteps.rend(); ++it) {
    if (*it < zoom) return *it;
  }
  return zoom > kZoomMin ? kZoomMin : zoom;
}

TPoint ToDiagram(TPoint q, int zoom) {
  return {FloorMulDiv(q.X, kZoomNormal, zoom), FloorMulDiv(q.Y, kZoomNormal, zoom)};
}

TRect ToZoomedInclusive(const TRect& r, int zoom) {
  // Zoomed point q shows diagram pixel d = floor(q * 100 / Z): d >= L exactly when
  // q >= ceil(L * Z / 100), and d <= R exactly when q < ceil((R + 1) * Z / 100).
  return {CeilMulDiv(r.Left, zoom, kZoomNormal), CeilMulDiv(r.Top, zoom, kZoomNormal),
          CeilMulDiv(r.Right + 1, zoom, kZoomNormal) - 1,
          CeilMulDiv(r.Bottom + 1, zoom, kZoomNormal) - 1};
}

int ZoomedLength(int length, int zoom) { return CeilMulDiv(length, zoom, kZoomNormal); }

TSize ZoomedSize(TSize size, int zoom) {
  return {ZoomedLength(size.W, zoom), ZoomedLength(size.H, zoom)};
}

TPoint ScrollKeepingAnchor(TPoint scroll, TPoint anchor, int from, int to) {
  // The diagram point under the middle of the anchor's pixel comes back under it.
  auto keep = [&](int s, int a) {
    const double diagram = (static_cast<double>(s) + a + 0.5) * kZoomNormal / from;
    return static_cast<int>(std::lround(diagram * to / kZoomNormal - a - 0.5));
  };
  return {keep(scroll.X, anchor.X), keep(scroll.Y, anchor.Y)};
}

TPoint IDiagramSurface::DiagramPoint(TPoint windowPoint) const {
  const TPoint scroll = ScrollPosition();
  return ToDiagram({windowPoint.X + scroll.X, windowPoint.Y + scroll.Y}, Zoom());
}

TRect IDiagramSurface::WindowRect(const TRect& diagramRect) const {
  const TRect zoomed = ToZoomedInclusive(diagramRect, Zoom());
  const TPoint scroll = ScrollPosition();
  return {zoomed.Left - scroll.X, zoomed.Top - scroll.Y, zoomed.Right - scroll.X,
          zoomed.Bottom - scroll.Y};
}

}  // namespace velmora
