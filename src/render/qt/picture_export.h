#pragma once

#include <QImage>
#include <QRect>
#include <optional>
#include <string>

#include "model/geometry.h"
#include "render/byte_sink.h"
#include "render/picture_format.h"
#include "render/qt/png_encoder.h"

namespace velmora {

class TBlock;
class TDisplayOptions;

struct TPictureOptions {
  TPictureFormat Format = TPictureFormat::Png;
  // Pixels of the picture per pixel of the window (2: for screens of double density).
  double Scale = 1;
  // No white background: the margin and what the diagram leaves open stay transparent (PNG with
  // an alpha channel, SVG without a background; a PDF page stays paper).
  bool Transparent = false;
};

// The largest side of a PNG this program paints: PNG allows 2^31 - 1 pixels a side; a row is
// painted whole, so its width is bounded by what a strip of rows may take in memory.
inline constexpr long long kMaxPngHeight = TPngEncoder::kMaxSide;
inline constexpr long long kMaxPngWidth = 1LL << 24;
// The largest side of a PDF page, 200 inches (what common viewers accept), in 1/96 inch; a
// larger diagram goes on several pages of the same size, in reading order.
inline constexpr int kMaxPdfPageSide = 200 * 96;
// The largest scale: a larger one would only make pictures too large for any viewer.
inline constexpr double kMaxPictureScale = 64;

enum class TPictureError {
  None,
  TooLarge,  // a PNG beyond kMaxPngWidth or kMaxPngHeight
  Write,     // the sink did not take the bytes
};

struct TPictureResult {
  TPictureError Error = TPictureError::None;
  // The picture's size in pixels (1/96 inch in SVG and PDF), the scale applied.
  long long Width = 0;
  long long Height = 0;
  int Pages = 0;  // PDF: the number of pages
};

// The picture of what a diagram window showing block paints at scroll positions 0 (its screen
// font, colours and shading, its minimized blocks), without selection or drop marks, as large as
// the window's scroll ranges (the block's size plus 50) times the scale; lines and texts
// antialiased. windowOptions is the window's display state; it is not changed. The bytes go to
// sink as they are made: a PNG is painted in strips of rows and encoded as it goes, so that its
// memory stays the same at any height; a PDF goes on pages of at most kMaxPdfPageSide a side.
// The picture is measured once, whatever the number of strips or pages.
TPictureResult WriteDiagramPicture(TBlock& block, const TDisplayOptions& windowOptions,
                                   bool flowchart, const TPictureOptions& picture,
                                   const TByteSink& sink);

// How many rows of a PNG `width` pixels wide are painted at a time.
long long PngStripRows(long long width);

// The part `area` (in pixels of the picture) of the PNG that WriteDiagramPicture writes, painted
// in one go, as a 32-bit image (premultiplied alpha when transparent); a null image when it cannot
// be held.
QImage PaintPictureArea(TBlock& block, const TDisplayOptions& windowOptions, bool flowchart,
                        const TPictureOptions& picture, const QRect& area);

// The message for a PNG refused as too large (UTF-8); SVG and PDF have no such limit.
std::string PictureTooLargeText(const TPictureResult& result);

}  // namespace velmora
