#include "render/qt/print_pages.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "model/block.h"
#include "model/display_options.h"
#include "render/page_layout.h"
#include "render/qt/qt_canvas.h"
#include "render/qt/smooth_canvas.h"

namespace velmora {
namespace {

QFont PrintFont() {
  return FontFor("Times New Roman", 12);
}

}  // namespace

bool PrintDiagramOnPages(QPagedPaintDevice& device, TBlock& block, const std::string& caption,
                         TDisplayOptions& options, bool flowchart) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  const double dpiX = device.logicalDpiX();
  const double dpiY = device.logicalDpiY();
  // The printed area in 1/96 inch, the unit the printout is drawn in.
  const int pageWidth = static_cast<int>(std::floor(device.width() * 96.0 / dpiX));
  const int pageHeight = static_cast<int>(std::floor(device.height() * 96.0 / dpiY));

  TQtCanvas printer(nullptr, PrintFont());
  TQtCanvas windowSurface(nullptr, ScreenFont());
  TPrintout printout(block, {.Window = windowSurface, .Printer = printer}, options, flowchart);
  const std::vector<TRect> parts = printout.CutIntoPages(
      {std::max(pageWidth, 1), std::max(pageHeight - kPageDiagramTop - kPageFooterHeight, 1)});

  const int pages = static_cast<int>(parts.size());
  for (int k = 0; k < pages; ++k) {
    if (k > 0 && !device.newPage()) break;
    const TRect& part = parts[k];
    painter.resetTransform();
    painter.scale(dpiX / 96.0, dpiY / 96.0);
    {
      TSmoothCanvas frame(&painter, PrintFont());
      PaintPageFrame(frame, caption, k + 1, pages, {pageWidth, pageHeight});
    }
    painter.save();
    painter.setClipRect(QRectF(0, kPageDiagramTop, part.Right - part.Left, part.Bottom - part.Top));
    painter.translate(-part.Left, kPageDiagramTop - part.Top);
    TSmoothCanvas canvas(&painter, PrintFont());
    canvas.SetVisibleArea(part);
    printout.PaintPart(canvas);
    painter.restore();
  }
  return painter.end();
}

}  // namespace velmora
