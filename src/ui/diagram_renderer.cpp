#include "ui/diagram_renderer.h"

#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QRect>
#include <algorithm>

#include "model/block.h"
#include "model/display_options.h"
#include "render/diagram_painter.h"
#include "render/qt/qt_canvas.h"
#if __has_include("render/qt/print_diagram.h")
#include "render/qt/print_diagram.h"
#endif

namespace velmora {

namespace {
// The window's own surface: measures in the screen font, paints nothing.
TQtCanvas WindowSurface() { return TQtCanvas(nullptr); }

// Screen pixels are taken as 1/96 inch when a page is printed.
constexpr double kScreenDpi = 96.0;
// Room around the diagram on the page: the caption line above it, a margin beside it.
constexpr int kPrintTop = 80;
constexpr int kPrintMargin = 15;
}  // namespace

TSize TRenderRoutines::ScrollRanges(TBlock& block, TDisplayOptions& options, bool flowchart) {
  TQtCanvas surface = WindowSurface();
  return GetScrollRanges(block, surface, options, flowchart);
}

TPoint TRenderRoutines::DisplayOrigin(TBlock& block, TDisplayOptions& options, bool flowchart) {
  TQtCanvas surface = WindowSurface();
  return GetDisplayOrigin(block, surface, options, flowchart);
}

void TRenderRoutines::Paint(QPainter& painter, const QRect& visible, TPoint origin, TBlock& block,
                            TDisplayOptions& options, bool flowchart) {
  TQtCanvas canvas(&painter);
  canvas.SetVisibleArea(
      TRect{visible.left(), visible.top(), visible.right() + 1, visible.bottom() + 1});
  DisplayStruktogramm(canvas, origin, block, options, flowchart);
}

TElement* TRenderRoutines::ElementAt(TBlock& block, TDisplayOptions& options, bool flowchart,
                                     TPoint p) {
  TQtCanvas surface = WindowSurface();
  return WindowElementAt(surface, block, options, flowchart, p);
}

bool TRenderRoutines::Print(QPrinter& printer, TBlock& block, const std::string& caption,
                            TDisplayOptions& options, bool flowchart) {
#if __has_include("render/qt/print_diagram.h")
  return PrintDiagram(printer, block, caption, options, flowchart);
#else
  // The page is first recorded in screen pixels, then played back on the printer scaled to its
  // resolution, or smaller when the diagram would not fit the page.
  QPicture page;
  {
    QPainter recorder(&page);
    TQtCanvas canvas(&recorder);
    TQtCanvas surface = WindowSurface();
    PrintStruktogramm(canvas, surface, block, caption, options, flowchart);
  }
  TSize size = ScrollRanges(block, options, flowchart);
  QPainter painter(&printer);
  if (!painter.isActive()) return false;
  const QRect paper = printer.pageLayout().paintRectPixels(printer.resolution());
  const double wanted = printer.resolution() / kScreenDpi;
  const double fitW = paper.width() / double(size.W + 2 * kPrintMargin);
  const double fitH = paper.height() / double(size.H + kPrintTop);
  const double scale = std::min({wanted, fitW, fitH});
  painter.scale(scale, scale);
  painter.drawPicture(0, 0, page);
  return true;
#endif
}

}  // namespace velmora
