// Stand-ins for the painting entry points and the Qt canvas until the rendering code is on this
// branch. They live in a library linked after velmora_core, so the real definitions win as soon
// as they exist; this file and its library go when they do.
#include <cstdlib>

#include "render/diagram_painter.h"
#include "render/qt/qt_canvas.h"

namespace velmora {

namespace {
[[noreturn]] void Pending() { std::abort(); }
}  // namespace

TPoint GetDisplayOrigin(TBlock&, TCanvas&, TDisplayOptions&, bool) { Pending(); }
TSize GetScrollRanges(TBlock&, TCanvas&, TDisplayOptions&, bool) { Pending(); }
void DisplayStruktogramm(TCanvas&, TPoint, TBlock&, TDisplayOptions&, bool) { Pending(); }
void PrintStruktogramm(TCanvas&, TCanvas&, TBlock&, const std::string&, TDisplayOptions&, bool) {
  Pending();
}
TElement* WindowElementAt(TCanvas&, TBlock&, TDisplayOptions&, bool, TPoint) { Pending(); }

QFont ScreenFont() { return QFont(); }
QFont FontFor(const std::string&, int) { return QFont(); }
QColor ToQColor(TColor) { return QColor(); }

TQtCanvas::TQtCanvas(QPainter* painter, const QFont& font) : painter_(painter), font_(font) {}
void TQtCanvas::SetFont(const std::string&, int) { Pending(); }
void TQtCanvas::MoveTo(int, int) { Pending(); }
void TQtCanvas::LineTo(int, int) { Pending(); }
void TQtCanvas::Rectangle(int, int, int, int) { Pending(); }
void TQtCanvas::Polygon(std::span<const TPoint>) { Pending(); }
void TQtCanvas::Ellipse(int, int, int, int) { Pending(); }
void TQtCanvas::TextOut(int, int, const std::string&) { Pending(); }
TSize TQtCanvas::TextExtent(const std::string&) { Pending(); }

}  // namespace velmora
