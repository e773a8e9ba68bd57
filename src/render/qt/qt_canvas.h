#pragma once

#include <QFont>
#include <QPainter>
#include <cstdint>

#include "render/canvas.h"

namespace velmora {

// The screen font of diagram windows: "MS Sans Serif", 13 pixels high, or where it is not
// installed a free font with the same metrics (Liberation Sans).
QFont ScreenFont();
// A font by name and size in points, at 96 pixels per inch (12 points: 16 pixels), the unit
// diagrams are drawn in on every surface. "MS Sans Serif" and "Times New Roman" fall back to
// Liberation Sans and Liberation Serif where they are not installed.
QFont FontFor(const std::string& name, int pointSize);

// The colour a packed colour stands for; the system's window colour is the palette's base colour.
QColor ToQColor(TColor color);

// A canvas over a QPainter (window, image, SVG, PDF, printer). Without a painter it only
// measures: for sizes and hit tests outside a painting. Pixels follow the canvas contract exactly
// (no antialiasing; a one-pixel Rectangle(x1, y1, x2, y2) covers x1..x2-1, y1..y2-1; LineTo
// leaves out its end point). Text extents are kept per font for the life of the program.
class TQtCanvas final : public TCanvas {
 public:
  explicit TQtCanvas(QPainter* painter, const QFont& font = ScreenFont());

  // The area that will be seen, in the coordinates drawn with (empty: everything).
  void SetVisibleArea(std::optional<TRect> area) { visible_ = area; }
  std::optional<TRect> VisibleArea() const override { return visible_; }
  // The font's cache of advances, which lives as long as the program.
  const void* MetricsIdentity() const override { return extents_; }
  // The font texts are measured and written in, and how far its base line lies below a text's top.
  const QFont& Font() const { return font_; }
  int Ascent() const { return ascent_; }

  void SetFont(const std::string& name, int pointSize) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Polygon(std::span<const TPoint> points) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void TextOut(int x, int y, const std::string& text) override;
  TSize TextExtent(const std::string& text) override;

  // From this many bytes on, a text is painted only as far as it can be seen.
  static constexpr size_t kLongText = 1024;

  // The bytes of a text written at x that reach into the columns from left to right (in the
  // coordinates drawn with), with a few on either side for glyphs that reach beyond their
  // advance: bytes [First, Last), First's left edge and the right edge of Last - 1, in 1/64 pixel
  // from x. With KeptTextPlaces the search starts near the columns, so that any part of a text
  // of millions of bytes is found in a few steps.
  struct TTextPart {
    size_t First = 0;
    size_t Last = 0;
    int64_t Left64 = 0;
    int64_t Right64 = 0;
  };
  TTextPart PartReaching(int x, const std::string& text, double left, double right) const;

 private:
  // The part of the surface in the coordinates drawn with that painting can reach.
  QRectF SeenArea() const;
  void TextOutSeen(int x, int y, const std::string& text);
  void UsePen();
  void UseBrush();
  void UseFont(const QFont& font);
  // Whether the painter paints device pixels one to one (an image, a pixmap or a window, moved
  // by whole pixels at most): then lines are set pixel by pixel as the canvas contract says.
  // Elsewhere (SVG, PDF, a scaled printer page) Qt's own lines serve.
  bool PaintsPixels() const;
  // A line from a to b without b, pixel by pixel, in the pen.
  void PaintLine(TPoint a, TPoint b);

  QPainter* painter_;
  QFont font_;
  int ascent_ = 0;
  struct TExtentCache;
  TExtentCache* extents_ = nullptr;  // the font's cache, shared by every canvas with that font
  TPoint current_;
  int dotPhase_ = 0;  // where a dotted pen is in its pattern: dots run on along a figure
  std::optional<TRect> visible_;
};

}  // namespace velmora
