#pragma once

#include <QImage>
#include <QRect>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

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
  // Without the flowchart's editing aids: no dotted block frames, no tint ("ohne Hilfslinien").
  bool WithoutEditingAids = false;
  // Drawn as the screen's "Hoher Kontrast" draws (thick lines, larger text, no shading) when
  // asked; otherwise a picture is drawn as ever, whatever the window shows.
  bool HighContrast = false;
};

// The largest side of a PNG this program paints: PNG allows 2^31 - 1 pixels a side; a row is
// painted whole, so its width is bounded by what a strip of rows may take in memory.
inline constexpr long long kMaxPngHeight = TPngEncoder::kMaxSide;
inline constexpr long long kMaxPngWidth = 1LL << 24;
// The most rows of a PNG that common programs open: libpng's tools and the viewers built on it
// refuse a taller one. A taller picture is better written in tiles.
inline constexpr long long kCommonPngRows = 1'000'000;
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
  int Pages = 0;        // PDF: the number of pages
  long long Tiles = 0;  // PNG in tiles: the number of tiles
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

// The size WriteDiagramPicture gives the picture, without painting it (Error stays None).
TPictureResult DiagramPictureSize(TBlock& block, const TDisplayOptions& windowOptions,
                                  bool flowchart, const TPictureOptions& picture);

// The PNG of WriteDiagramPicture cut into tiles of at most tileRows rows each, from the top, each
// tile a PNG of its own as wide as the picture: tile k (from 0) shows the picture's rows from
// k * tileRows on. The bytes of each tile go to sink(k, tiles, bytes), tile after tile, with the
// number of tiles. Only the width is limited (kMaxPngWidth); tileRows is at most kMaxPngHeight.
// The picture is measured once for all tiles.
using TTileSink = std::function<bool(long long tile, long long tiles, std::string_view bytes)>;
TPictureResult WriteDiagramPngTiles(TBlock& block, const TDisplayOptions& windowOptions,
                                    bool flowchart, const TPictureOptions& picture,
                                    long long tileRows, const TTileSink& sink);

// The file of tile k (from 0) of `tiles` for a picture to be written at path: path itself for a
// single tile, else "-K" (K from 1) before the extension: "bild.png" -> "bild-1.png", …
std::string TilePath(const std::string& path, long long tile, long long tiles);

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
