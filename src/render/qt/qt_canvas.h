#pragma once

#include <QFont>
#include <QPainter>

#include "render/canvas.h"

namespace velmora {

// The screen font of diagram windows: "MS Sans Serif", 13 pixels high, or where it is not
// installed a free font with the same metrics (Liberation Sans).
QFont ScreenFont();
// The printer font: 12-point "Times New Roman", or Liberation Serif.
QFont FontFor(const std::string& name, int pointSize);

QColor ToQColor(TColor color);

// A canvas over a QPainter (window, image, SVG, PDF, printer). Without a painter it only
// measures: for sizes and hit tests outside a painting. Pixels follow the canvas contract exactly
// (no antialiasing; a one-pixel Rectangle(x1, y1, x2, y2) covers x1..x2-1, y1..y2-1; LineTo
// leaves out its end point).
class TQtCanvas final : public TCanvas {
 public:
  explicit TQtCanvas(QPainter* painter, const QFont& font = ScreenFont());

  // The area that will be seen, in the coordinates drawn with (empty: everything).
  void SetVisibleArea(std::optional<TRect> area) { visible_ = area; }
  std::optional<TRect> VisibleArea() const override { return visible_; }

  void SetFont(const std::string& name, int pointSize) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Polygon(std::span<const TPoint> points) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void TextOut(int x, int y, const std::string& text) override;
  TSize TextExtent(const std::string& text) override;

 private:
  QPainter* painter_;
  QFont font_;
  TPoint current_;
  std::optional<TRect> visible_;
};

}  // namespace velmora
