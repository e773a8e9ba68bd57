#include "ui/diagram_renderer.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPrinter>
#include <QRect>

#include "document/zoom.h"
#include "model/block.h"
#include "model/display_options.h"
#include "render/diagram_painter.h"
#include "render/qt/print_diagram.h"
#include "render/qt/print_pages.h"
#include "render/qt/qt_canvas.h"
#include "render/qt/screen_colors.h"
#include "render/qt/smooth_canvas.h"

namespace velmora {

namespace {
// The window's own surface: measures in the screen font (larger in high contrast), paints
// nothing.
TQtCanvas WindowSurface(const TDisplayOptions& options) {
  return TQtCanvas(nullptr, DiagramScreenFont(options.HighContrast));
}
}  // namespace

TScreenColors ScreenColors(const TDisplayOptions& options) {
  if (options.HighContrast || !qGuiApp) return TScreenColors();
  return TScreenColors::Of(QGuiApplication::palette());
}

QColor ScreenBackground(const TDisplayOptions& options) {
  return ScreenColors(options)(options.HighContrast ? kPrintBackground & 0xFFFFFF
                                                    : kScreenBackground & 0xFFFFFF);
}

TSize TRenderRoutines::ScrollRanges(TBlock& block, TDisplayOptions& options, bool flowchart) {
  TQtCanvas surface = WindowSurface(options);
  return GetScrollRanges(block, surface, options, flowchart);
}

TPoint TRenderRoutines::DisplayOrigin(TBlock& block, TDisplayOptions& options, bool flowchart) {
  TQtCanvas surface = WindowSurface(options);
  return GetDisplayOrigin(block, surface, options, flowchart);
}

void TRenderRoutines::Paint(QPainter& painter, const QRect& visible, TPoint scroll, int zoom,
                            TBlock& block, TDisplayOptions& options, bool flowchart) {
  // Window point w shows diagram point (w + scroll) * 100 / zoom. The painter scales; the diagram
  // is drawn in coordinates that start near the window's top left corner (first the diagram
  // point there, then the fraction of a pixel left over), so that they stay small however far
  // down a long diagram the window has scrolled.
  const TPoint first = ToDiagram(scroll, zoom);
  const double scale = zoom / 100.0;
  painter.translate(first.X * scale - scroll.X, first.Y * scale - scroll.Y);
  painter.scale(scale, scale);
  TPoint origin = DisplayOrigin(block, options, flowchart);
  origin.X -= first.X;
  origin.Y -= first.Y;
  // The part to paint, in those coordinates, a pixel wider each way for the antialiased edges.
  const TPoint from = ToDiagram({visible.left() + scroll.X, visible.top() + scroll.Y}, zoom);
  const TPoint to = ToDiagram({visible.right() + scroll.X, visible.bottom() + scroll.Y}, zoom);
  TSmoothCanvas canvas(&painter, DiagramScreenFont(options.HighContrast));
  canvas.SetSnapToDevicePixels(true);
  canvas.SetScreenColors(ScreenColors(options));
  canvas.SetVisibleArea(TRect{from.X - first.X - 1, from.Y - first.Y - 1, to.X - first.X + 2,
                              to.Y - first.Y + 2});
  DisplayStruktogramm(canvas, origin, block, options, flowchart);
}

TElement* TRenderRoutines::ElementAt(TBlock& block, TDisplayOptions& options, bool flowchart,
                                     TPoint p) {
  TQtCanvas surface = WindowSurface(options);
  return WindowElementAt(surface, block, options, flowchart, p);
}

std::optional<TRect> TRenderRoutines::ElementRect(TBlock& block, TDisplayOptions& options,
                                                  bool flowchart, const TElement& element) {
  TQtCanvas surface = WindowSurface(options);
  return velmora::ElementRect(surface, block, options, flowchart, element);
}

bool TRenderRoutines::Print(QPrinter& printer, TBlock& block, const std::string& caption,
                            TDisplayOptions& options, bool flowchart, TPrintMode mode) {
  if (mode == TPrintMode::OriginalSizeOnPages) {
    return PrintDiagramOnPages(printer, block, caption, options, flowchart);
  }
  return PrintDiagram(printer, block, caption, options, flowchart);
}

}  // namespace velmora
