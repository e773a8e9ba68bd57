#pragma once

#include <algorithm>
#include <map>
#include <utility>

#include "render/null_canvas.h"

namespace velmora {

// A surface that paints nothing and measures every text with fixed metrics: so many pixels wide
// per byte and a fixed height (the empty text is 0 wide). Serves as the window's or the printer's
// surface in tests and traces, where every size then follows from the drawing rules alone; with
// a visible area, as a window that shows only a part of the diagram.
class TFixedMetricsCanvas final : public TNullCanvas {
 public:
  // Every byte of a text byte.W wide, every text byte.H high.
  explicit TFixedMetricsCanvas(TSize byte) : width_(byte.W), height_(byte.H) {}

  // The test metrics of the window's surface (7 x 13 per byte) and of the printer's (10 x 20).
  static TFixedMetricsCanvas Window() { return TFixedMetricsCanvas({.W = 7, .H = 13}); }
  static TFixedMetricsCanvas Printer() { return TFixedMetricsCanvas({.W = 10, .H = 20}); }

  TSize TextExtent(const std::string& text) override {
    const long long width = static_cast<long long>(text.size()) * width_;
    return {static_cast<int>(std::min<long long>(width, kMaxTextWidth)), height_};
  }
  // One token for each pair of metrics, whatever surface object measures with it.
  const void* MetricsIdentity() const override {
    static std::map<std::pair<int, int>, char> tokens;
    return &tokens[{width_, height_}];
  }

 private:
  int width_;
  int height_;
};

}  // namespace velmora
