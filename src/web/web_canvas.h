#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "render/canvas.h"

namespace velmora::web {

// The surface of the browser editor: each drawing call goes, as it comes, to the page's canvas
// back end (page/canvas_back_end.js), which draws it on an HTML canvas; texts are measured by
// the browser in the font the page maps the surface's font to (kept per text, since the browser
// measures slowly). With the fixed test metrics (7 x 13 a byte, as the command line's
// --metrics fixed) every size follows from the drawing rules alone, so that the page's painting
// can be compared with `velmora-cli trace`.
class TWebCanvas final : public TCanvas {
 public:
  // target: the page's canvas to draw on; kMeasureOnly draws nothing.
  static constexpr int kMeasureOnly = -1;
  explicit TWebCanvas(int target, bool highContrast = false);

  // Whether every surface measures with the fixed test metrics (the page's test switch).
  static void SetFixedMetrics(bool fixed);
  static bool FixedMetrics();

  void SetFont(const std::string& name, int pointSize) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Polygon(std::span<const TPoint> points) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void TextOut(int x, int y, const std::string& text) override;
  TSize TextExtent(const std::string& text) override;

  // The screen font of a diagram window, larger in high contrast (as the desktop's).
  void UseScreenFont(bool highContrast);
  void SetVisibleArea(std::optional<TRect> area) { visible_ = area; }
  std::optional<TRect> VisibleArea() const override { return visible_; }
  const void* MetricsIdentity() const override;

 private:
  int target_;
  std::string font_;  // as the page names it: "Name/size in pixels"
  std::optional<TRect> visible_;
};

}  // namespace velmora::web
