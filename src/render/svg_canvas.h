#pragma once

#include <string>

#include "render/byte_sink.h"
#include "render/canvas.h"

namespace velmora {

// A canvas that writes SVG as it is drawn on: one element per drawing call, streamed to a sink,
// so that a picture of any size is written without being held whole. Coordinates are written
// exactly (whole numbers and halves), in the canvas's pixels: lines and outlines run through the
// middle of the pixels the canvas contract gives them, fills cover whole pixels. Texts are
// measured by another surface and written in the font it measures with.
class TSvgCanvas final : public TCanvas {
 public:
  // The font texts are written in: its family as SVG names it, its height in pixels and how
  // far its base line lies below a text's top.
  struct TFont {
    std::string Family;
    int PixelSize = 13;
    int Ascent = 11;
  };

  TSvgCanvas(TCanvas& measurer, TFont font, TByteSink sink);

  // Opens the document: width x height on the page (the scaled size), showing the drawing
  // coordinates (0, 0) to viewBox; with a white background unless transparent.
  void Begin(long long width, long long height, TSize viewBox, bool transparent);
  // Closes the document. False when the sink refused any of its bytes.
  bool Finish();

  // Selects a font by name and size in points (for measuring: the measurer's font).
  void SetFont(const std::string& name, int pointSize) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Polygon(std::span<const TPoint> points) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void TextOut(int x, int y, const std::string& text) override;
  TSize TextExtent(const std::string& text) override { return measurer_.TextExtent(text); }
  const void* MetricsIdentity() const override { return measurer_.MetricsIdentity(); }

 private:
  // The pen's attributes: colour, width, dots.
  std::string Stroke() const;
  std::string Fill() const;
  void Put(std::string_view text);
  void Flush();

  TCanvas& measurer_;
  TFont font_;
  TFont documentFont_;  // the font Begin gave the whole document
  TByteSink sink_;
  std::string buffer_;
  bool failed_ = false;
  TPoint current_;
};

// A packed colour as SVG writes it (#rrggbb); the window colour is white.
std::string SvgColor(TColor color);

}  // namespace velmora
