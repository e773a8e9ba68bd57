#include "ui/diagram_renderer.h"

#include <QPainter>
#include <QPrinter>
#include <QRect>

#include "model/block.h"
#include "model/display_options.h"
#include "render/diagram_painter.h"
#include "render/qt/print_diagram.h"
#include "render/qt/print_pages.h"
#include "render/qt/qt_canvas.h"
#include "render/diagram_painter.h"

namespace velmora {

namespace {
// The window's own surface: measures in the screen font, paints nothing.
TQtCanvas WindowSurface() { return TQtCanvas(nullptr); }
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

std::optional<TRect> TRenderRoutines::ElementRect(TBlock& block, TDisplayOptions& options,
                                                  bool flowchart, const TElement& element) {
  TQtCanvas surface = WindowSurface();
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
