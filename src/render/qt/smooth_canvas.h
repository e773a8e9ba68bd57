#pragma once

#include <QFont>
#include <QPainter>

#include "render/canvas.h"
#include "render/qt/qt_canvas.h"
#include "render/qt/screen_colors.h"

namespace velmora {

// The canvas of the diagram windows, pictures and printed pages: antialiased lines and text over
// a QPainter that may scale, in the places the canvas contract gives (a one-pixel line covers the pixels from its
// start up to its end, a dotted pen every other pixel, a rectangle's outline its outermost
// columns and rows), so that a picture at scale 1 has the screen's geometry with smooth slopes
// and letters.
//
// With a visible area, only what comes near it reaches the painter, and long lines and large
// figures are cut down to it first: a part of a diagram millions of pixels high costs what it
// shows, and the painter never gets coordinates far beyond its device. The cut is made well
// outside the area, so that what is seen comes out alike whichever part is painted (the seams of
// a picture painted in strips do not show); dotted lines keep their dots in place.
//
// Texts are measured with the window's font and metrics (the same measuring as TQtCanvas, so
// that sizes are shared with the windows) and written antialiased; a long one only as far as it
// can show, so that a text of megabytes on a thousand pages of a PDF is laid out once in all, not
// once on every page.
class TSmoothCanvas final : public TCanvas {
 public:
  TSmoothCanvas(QPainter* painter, const QFont& font);

  // The area that will be seen, in the coordinates drawn with (empty: everything).
  void SetVisibleArea(std::optional<TRect> area) { visible_ = area; }
  std::optional<TRect> VisibleArea() const override { return visible_; }
  const void* MetricsIdentity() const override { return measurer_.MetricsIdentity(); }
  // Whether straight lines and filled rectangles are set on whole device pixels: at a zoom or a
  // device pixel ratio that is not whole they stay crisp (each edge rounded to the nearest device
  // pixel, nothing thinner than one) instead of blurring across two pixels. For the screen;
  // pictures keep their exact coverage.
  void SetSnapToDevicePixels(bool snap) { snap_ = snap; }
  // The colours the screen shows the diagram's colours in (a diagram window's painting): its
  // palette's, or black on white for high contrast. Without, the colours are as drawn, the
  // window colour the application palette's base.
  void SetScreenColors(const TScreenColors& colors) { screen_colors_ = colors; }

  void SetFont(const std::string& name, int pointSize) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Polygon(std::span<const TPoint> points) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void TextOut(int x, int y, const std::string& text) override;
  TSize TextExtent(const std::string& text) override {
    measurer_.KeptTextPlaces = KeptTextPlaces;
    return measurer_.TextExtent(text);
  }

 private:
  void UseFont(const QFont& font);
  // Where drawing may reach: the visible area with a wide margin, or everything.
  std::optional<QRectF> Reach() const;
  // Where drawing can show: the reach, or the device, in the coordinates drawn with; within it
  // the clip.
  QRectF ShownArea() const;
  // A line from a to b without b, in the pen; dots counted from phase.
  void PaintLine(TPoint a, TPoint b, int phase);
  void FillPixels(const QRectF& r, const QColor& colour);
  // Fills r like the painter's fillRect, straight into its image where that gives the same
  // pixels (an opaque colour on whole device pixels).
  void FillRect(const QRectF& r, const QColor& colour);
  // The painter's image when a fill in colour may be written straight into it, or null.
  QImage* DirectImage(const QColor& colour) const;
  // Sets the device pixels of r (mapped by device) to pixel when they are whole pixels; false,
  // setting nothing, when they are not.
  static bool FillDirect(QImage& image, const QTransform& device, const QRectF& r, QRgb pixel);
  // Whether the painter sets pixels (an image) rather than writing shapes (PDF, a printer).
  bool PaintsPixels() const;

  QPainter* painter_;
  TQtCanvas measurer_;
  QFont font_;  // the measuring font, antialiased
  int ascent_ = 0;
  TPoint current_;
  int dotPhase_ = 0;
  std::optional<TRect> visible_;
  std::optional<TScreenColors> screen_colors_;
  QColor Colour(TColor color) const {
    return screen_colors_ ? (*screen_colors_)(color) : ToQColor(color);
  }
  bool snap_ = false;
};

}  // namespace velmora
