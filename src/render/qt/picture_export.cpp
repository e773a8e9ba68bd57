#include "render/qt/picture_export.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "model/block.h"
#include "model/display_options.h"
#include "render/diagram_painter.h"
#include "render/qt/qt_canvas.h"

namespace velmora {
namespace {

void PaintDiagram(QPainter& painter, TSize size, TPoint origin, TBlock& block,
                  TDisplayOptions& options, bool flowchart) {
  painter.fillRect(QRect(0, 0, size.W, size.H), Qt::white);
  TQtCanvas canvas(&painter, ScreenFont());
  DisplayStruktogramm(canvas, origin, block, options, flowchart);
}

}  // namespace

TPicture RenderDiagramPicture(TBlock& block, TDisplayOptions& options, bool flowchart,
                              TPictureFormat format) {
  TQtCanvas windowSurface(nullptr, ScreenFont());
  TPicture picture;
  picture.Size = GetScrollRanges(block, windowSurface, options, flowchart);
  const TSize size = picture.Size;
  if (size.W > kMaxPictureSide || size.H > kMaxPictureSide) return picture;
  const TPoint origin = GetDisplayOrigin(block, windowSurface, options, flowchart);

  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  switch (format) {
    case TPictureFormat::Png: {
      QImage image(size.W, size.H, QImage::Format_RGB32);
      if (image.isNull()) return picture;
      {
        QPainter painter(&image);
        PaintDiagram(painter, size, origin, block, options, flowchart);
      }
      image.save(&buffer, "PNG");
      break;
    }
    case TPictureFormat::Svg: {
      QSvgGenerator svg;
      svg.setOutputDevice(&buffer);
      svg.setSize(QSize(size.W, size.H));
      svg.setViewBox(QRect(0, 0, size.W, size.H));
      svg.setResolution(96);
      QPainter painter(&svg);
      PaintDiagram(painter, size, origin, block, options, flowchart);
      break;
    }
    case TPictureFormat::Pdf: {
      QPdfWriter pdf(&buffer);
      pdf.setResolution(96);
      pdf.setPageLayout(QPageLayout(QPageSize(QSizeF(size.W, size.H) * 72.0 / 96.0,
                                              QPageSize::Point, QString(),
                                              QPageSize::ExactMatch),
                                    QPageLayout::Portrait, QMarginsF()));
      QPainter painter(&pdf);
      PaintDiagram(painter, size, origin, block, options, flowchart);
      break;
    }
  }
  buffer.close();
  picture.Bytes.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
  return picture;
}

}  // namespace velmora
