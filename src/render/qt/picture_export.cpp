#include "render/qt/picture_export.h"

#include <QIODevice>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <future>
#include <limits>
#include <optional>
#include <vector>

#include "model/block.h"
#include "model/display_options.h"
#include "render/diagram_painter.h"
#include "render/paint_memo.h"
#include "render/qt/qt_canvas.h"
#include "render/qt/screen_colors.h"
#include "render/qt/smooth_canvas.h"
#include "render/svg_canvas.h"

namespace velmora {
namespace {

// A device that hands what Qt writes to a sink as it comes.
class TSinkDevice final : public QIODevice {
 public:
  explicit TSinkDevice(const TByteSink& sink) : sink_(sink) { open(QIODevice::WriteOnly); }
  bool Failed() const { return failed_; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 length) override {
    if (failed_ || !sink_(std::string_view(data, static_cast<size_t>(length)))) {
      failed_ = true;
      return -1;
    }
    return length;
  }

 private:
  const TByteSink& sink_;
  bool failed_ = false;
};

// What every part of one picture shares: the window's display state without marks, where the
// block is drawn, and its sizes, measured once while the picture is made.
class TPictureScene {
 public:
  TPictureScene(TBlock& block, const TDisplayOptions& windowOptions, bool flowchart,
                const TPictureOptions& picture)
      : block_(block),
        flowchart_(flowchart),
        options_(Unmarked(windowOptions, flowchart, picture)),
        window_(nullptr, DiagramScreenFont(picture.HighContrast)),
        sizes_(window_, options_, TLayoutCache::TKeep::Everything) {
    size_ = GetScrollRanges(block_, window_, options_, flowchart_);
    origin_ = GetDisplayOrigin(block_, window_, options_, flowchart_);
  }

  TSize Size() const { return size_; }

  // Paints the diagram on the painter, whose transformation maps diagram points to the device;
  // only what comes near `visible` (diagram coordinates) when given.
  void Paint(QPainter& painter, std::optional<TRect> visible) {
    TSmoothCanvas canvas(&painter, window_.Font());
    canvas.SetVisibleArea(visible);
    Paint(canvas);
  }
  // Paints the whole diagram on a canvas that measures in the screen font.
  void Paint(TCanvas& canvas) {
    DisplayStruktogramm(canvas, origin_, block_, options_, flowchart_);
  }

 private:
  static TDisplayOptions Unmarked(const TDisplayOptions& windowOptions, bool flowchart,
                                  const TPictureOptions& picture) {
    TDisplayOptions options = windowOptions;  // a copy: in the middle of no painting
    options.EditingAids = !picture.WithoutEditingAids;
    options.HighContrast = picture.HighContrast;  // the window's is the screen's
    options.ClearSelection();
    options.DropTarget = nullptr;
    options.DropInside = false;
    options.Hover = nullptr;
    options.EmptyPlaceHint.clear();  // the place where editing begins is no part of the drawing
    options.RunMarks = nullptr;     // no running program, no text check
    options.Flowchart = flowchart;  // the state the sizes are measured in
    return options;
  }

  TBlock& block_;
  bool flowchart_;
  TDisplayOptions options_;
  TQtCanvas window_;  // the window's own surface: measures in the screen font
  TPaintMemo sizes_;  // the sizes of every part's painting
  TSize size_;
  TPoint origin_;
};

double ValidScale(double scale) {
  return std::isfinite(scale) ? std::clamp(scale, 1.0 / kMaxPictureScale, kMaxPictureScale) : 1.0;
}

// The diagram rectangle that device rows [top, bottom) and columns [left, right) show at scale.
TRect DiagramArea(long long left, long long top, long long right, long long bottom, double scale) {
  auto down = [&](long long v) { return static_cast<int>(std::floor(v / scale)); };
  auto up = [&](long long v) { return static_cast<int>(std::ceil(v / scale)); };
  return {down(left), down(top), up(right), up(bottom)};
}

// Paints the picture's columns [left, right) and rows [top, bottom) into the painter's image,
// whose pixel (0, 0) shows the picture's (left, top): the background first, then only what comes
// near these rows and columns.
void PaintArea(TPictureScene& scene, QPainter& painter, const QRect& image, long long left,
               long long top, long long right, long long bottom, const TPictureOptions& picture) {
  painter.resetTransform();
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(image, picture.Transparent ? QColor(Qt::transparent) : QColor(Qt::white));
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.translate(static_cast<double>(-left), static_cast<double>(-top));
  painter.scale(picture.Scale, picture.Scale);
  scene.Paint(painter, DiagramArea(left, top, right, bottom, picture.Scale));
}

// The PNG of the picture's rows [from, to).
TPictureError WritePng(TPictureScene& scene, long long width, long long from, long long to,
                       const TPictureOptions& picture, const TByteSink& sink) {
  TPngEncoder png(
      static_cast<uint32_t>(width), static_cast<uint32_t>(to - from),
      picture.Transparent ? TPngEncoder::TPixels::Premultiplied : TPngEncoder::TPixels::Opaque);
  if (!sink(png.Begin())) return TPictureError::Write;
  const long long rows = PngStripRows(width);
  const QImage::Format format =
      picture.Transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
  // Two strips: while one is encoded on a second thread, the next is painted into the other.
  // Only this thread paints and writes to the sink; the encoder touches nothing but pixels.
  QImage strips[2] = {QImage(static_cast<int>(width), static_cast<int>(rows), format),
                      QImage(static_cast<int>(width), static_cast<int>(rows), format)};
  if (strips[0].isNull() || strips[1].isNull()) return TPictureError::TooLarge;
  std::future<std::string> encoded;
  auto written = [&]() { return !encoded.valid() || sink(encoded.get()); };
  int next = 0;
  for (long long top = from; top < to; top += rows, next = 1 - next) {
    const long long bottom = std::min(to, top + rows);
    QImage& strip = strips[next];
    {
      QPainter painter(&strip);
      PaintArea(scene, painter, strip.rect(), 0, top, width, bottom, picture);
    }
    if (!written()) return TPictureError::Write;
    encoded = std::async(std::launch::async, [&png, &strip, count = bottom - top]() {
      std::string out;
      png.EncodeRows(strip.constBits(), strip.bytesPerLine(), static_cast<uint32_t>(count), out);
      return out;
    });
  }
  if (!written()) return TPictureError::Write;
  return sink(png.Finish()) ? TPictureError::None : TPictureError::Write;
}

TPictureError WriteSvg(TPictureScene& scene, long long width, long long height,
                       const TPictureOptions& picture, const TByteSink& sink) {
  TQtCanvas window(nullptr, DiagramScreenFont(picture.HighContrast));
  // Written as it is drawn: SVG of any size is never held whole. Arial has the metrics of the
  // free font the screen font falls back to.
  std::string family = window.Font().family().toStdString();
  family += ", Arial, Helvetica, sans-serif";
  TSvgCanvas svg(window, {family, window.Font().pixelSize(), window.Ascent()}, sink);
  svg.Begin(width, height, scene.Size(), picture.Transparent);
  scene.Paint(svg);
  return svg.Finish() ? TPictureError::None : TPictureError::Write;
}

TPictureError WritePdf(TPictureScene& scene, long long width, long long height,
                       const TPictureOptions& picture, const TByteSink& sink, int& pages) {
  TSinkDevice device(sink);
  const long long pageWidth = std::min<long long>(width, kMaxPdfPageSide);
  const long long pageHeight = std::min<long long>(height, kMaxPdfPageSide);
  const long long columns = (width + pageWidth - 1) / pageWidth;
  const long long rows = (height + pageHeight - 1) / pageHeight;
  {
    QPdfWriter pdf(&device);
    pdf.setResolution(96);
    pdf.setPageLayout(QPageLayout(QPageSize(QSizeF(pageWidth, pageHeight) * 72.0 / 96.0,
                                            QPageSize::Point, QString(), QPageSize::ExactMatch),
                                  QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&pdf);
    pages = 0;
    // In reading order: the rows of pages from the top, each from the left.
    for (long long row = 0; row < rows; ++row) {
      for (long long column = 0; column < columns; ++column) {
        if (pages++ > 0) pdf.newPage();
        painter.resetTransform();
        // A page's size in whole points may be a little larger: nothing of the next page shows.
        painter.setClipRect(QRectF(0, 0, pageWidth, pageHeight));
        if (!picture.Transparent) painter.fillRect(QRectF(0, 0, pageWidth, pageHeight), Qt::white);
        const long long left = column * pageWidth;
        const long long top = row * pageHeight;
        painter.translate(static_cast<double>(-left), static_cast<double>(-top));
        painter.scale(picture.Scale, picture.Scale);
        scene.Paint(painter,
                    DiagramArea(left, top, left + pageWidth, top + pageHeight, picture.Scale));
      }
    }
  }
  return device.Failed() ? TPictureError::Write : TPictureError::None;
}

// The picture's size at the scale, in pixels.
TPictureResult SizeOf(const TPictureScene& scene, double scale) {
  TPictureResult result;
  result.Width = std::max(1LL, static_cast<long long>(std::ceil(scene.Size().W * scale - 1e-9)));
  result.Height = std::max(1LL, static_cast<long long>(std::ceil(scene.Size().H * scale - 1e-9)));
  return result;
}

}  // namespace

TPictureResult DiagramPictureSize(TBlock& block, const TDisplayOptions& windowOptions,
                                  bool flowchart, const TPictureOptions& picture) {
  const TPictureScene scene(block, windowOptions, flowchart, picture);
  return SizeOf(scene, ValidScale(picture.Scale));
}

TPictureResult WriteDiagramPngTiles(TBlock& block, const TDisplayOptions& windowOptions,
                                    bool flowchart, const TPictureOptions& picture,
                                    long long tileRows, const TTileSink& sink) {
  TPictureScene scene(block, windowOptions, flowchart, picture);
  TPictureOptions scaled = picture;
  scaled.Format = TPictureFormat::Png;
  scaled.Scale = ValidScale(picture.Scale);
  TPictureResult result = SizeOf(scene, scaled.Scale);
  tileRows = std::clamp(tileRows, 1LL, kMaxPngHeight);
  if (result.Width > kMaxPngWidth) {
    result.Error = TPictureError::TooLarge;
    return result;
  }
  result.Tiles = (result.Height + tileRows - 1) / tileRows;
  for (long long tile = 0; tile < result.Tiles; ++tile) {
    const long long from = tile * tileRows;
    const long long to = std::min(result.Height, from + tileRows);
    result.Error = WritePng(scene, result.Width, from, to, scaled, [&](std::string_view bytes) {
      return sink(tile, result.Tiles, bytes);
    });
    if (result.Error != TPictureError::None) break;
  }
  return result;
}

std::string TilePath(const std::string& path, long long tile, long long tiles) {
  if (tiles <= 1) return path;
  const size_t slash = path.rfind('/');
  size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = path.size();
  return path.substr(0, dot) + "-" + std::to_string(tile + 1) + path.substr(dot);
}

TPictureResult WriteDiagramPicture(TBlock& block, const TDisplayOptions& windowOptions,
                                   bool flowchart, const TPictureOptions& picture,
                                   const TByteSink& sink) {
  TPictureScene scene(block, windowOptions, flowchart, picture);
  const double scale = ValidScale(picture.Scale);
  TPictureOptions scaled = picture;
  scaled.Scale = scale;
  TPictureResult result = SizeOf(scene, scale);
  switch (picture.Format) {
    case TPictureFormat::Png:
      if (result.Width > kMaxPngWidth || result.Height > kMaxPngHeight) {
        result.Error = TPictureError::TooLarge;
        return result;
      }
      result.Error = WritePng(scene, result.Width, 0, result.Height, scaled, sink);
      break;
    case TPictureFormat::Svg:
      result.Error = WriteSvg(scene, result.Width, result.Height, scaled, sink);
      break;
    case TPictureFormat::Pdf:
      result.Error = WritePdf(scene, result.Width, result.Height, scaled, sink, result.Pages);
      break;
  }
  return result;
}

long long PngStripRows(long long width) {
  // A strip takes about 8 MB, and at most 2048 rows: each strip is one painting, which passes
  // over what lies above it, so fewer strips cost less.
  constexpr long long kStripBytes = 8 << 20;
  constexpr long long kMaxStripRows = 2048;
  return std::clamp(kStripBytes / (4 * std::max(width, 1LL)), 1LL, kMaxStripRows);
}

QImage PaintPictureArea(TBlock& block, const TDisplayOptions& windowOptions, bool flowchart,
                        const TPictureOptions& picture, const QRect& area) {
  TPictureScene scene(block, windowOptions, flowchart, picture);
  QImage image(area.size(),
               picture.Transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
  if (image.isNull()) return image;
  TPictureOptions scaled = picture;
  scaled.Scale = ValidScale(picture.Scale);
  QPainter painter(&image);
  PaintArea(scene, painter, image.rect(), area.left(), area.top(), area.left() + area.width(),
            area.top() + area.height(), scaled);
  return image;
}

std::string PictureTooLargeText(const TPictureResult& result) {
  return "Das Bild wäre zu groß (" + std::to_string(result.Width) + " × " +
         std::to_string(result.Height) + " Pixel, höchstens " + std::to_string(kMaxPngWidth) +
         " Pixel breit und " + std::to_string(kMaxPngHeight) + " Pixel hoch)";
}

}  // namespace velmora
