#include "render/qt/print_diagram.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

#include "model/block.h"
#include "model/display_options.h"
#include "render/diagram_painter.h"
#include "render/din_symbols.h"
#include "render/element_drawing.h"
#include "render/qt/qt_canvas.h"

namespace velmora {
namespace {

// The part of the page the printout covers, in 1/96 inch: from the page's top left corner to
// the right end of the caption or the diagram and the diagram's bottom, with a small margin.
// Left: how far the diagram reaches left of the page (a wide flowchart around an origin measured
// in the screen font).
struct TPrintExtent {
  double Left = 0;
  double Right = 0;
  double Bottom = 0;
};

TPrintExtent MeasurePrintout(TBlock& block, const std::string& caption, TDisplayOptions& options,
                             bool flowchart) {
  TQtCanvas printer(nullptr, FontFor("Times New Roman", 12));
  TQtCanvas windowSurface(nullptr, ScreenFont());
  const TPrintingValues printing(printer, options);
  const TPoint origin = GetDisplayOrigin(block, windowSurface, options, flowchart);
  const TSize size = GetSize(block, printer, options);
  const int left = flowchart ? origin.X - size.W / 2 : origin.X;
  const int right = flowchart ? origin.X + size.W / 2 : origin.X + size.W;
  constexpr int kMargin = 12;  // room for line widths and arrow heads
  TPrintExtent e;
  e.Left = std::min(0, left - kMargin);
  e.Right = std::max(right + kMargin, 10 + printer.TextWidth(caption) + kMargin);
  e.Bottom = 80 + size.H + TerminalRoom(printer, options) + kMargin;  // "Ende" (DIN) below
  return e;
}

}  // namespace

bool PrintDiagram(QPagedPaintDevice& device, TBlock& block, const std::string& caption,
                  TDisplayOptions& options, bool flowchart) {
  const TPrintExtent extent = MeasurePrintout(block, caption, options, flowchart);
  QPainter painter;
  if (!painter.begin(&device)) return false;
  const double dpiX = device.logicalDpiX();
  const double dpiY = device.logicalDpiY();
  const double pageWidth = device.width() * 96.0 / dpiX;
  const double pageHeight = device.height() * 96.0 / dpiY;
  const double scale =
      std::min({1.0, pageWidth / (extent.Right - extent.Left), pageHeight / extent.Bottom});
  painter.scale(dpiX / 96.0 * scale, dpiY / 96.0 * scale);
  painter.translate(-extent.Left, 0);

  TQtCanvas printer(&painter, FontFor("Times New Roman", 12));
  TQtCanvas windowSurface(nullptr, ScreenFont());
  PrintStruktogramm({.Window = windowSurface, .Printer = printer}, block, caption, options,
                    flowchart);
  return painter.end();
}

}  // namespace velmora
