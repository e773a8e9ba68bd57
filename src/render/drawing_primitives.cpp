#include "render/drawing_primitives.h"

#include <array>

namespace velmora {

void SetRed(TCanvas& canvas) {
  canvas.PenColor = clRed;
  canvas.FontColor = clRed;
}

void SetBlack(TCanvas& canvas) {
  canvas.PenColor = clBlack;
  canvas.FontColor = clBlack;
}

void Line(TCanvas& canvas, int x1, int y1, int x2, int y2) {
  canvas.MoveTo(x1, y1);
  canvas.LineTo(x2, y2);
}

void DrawArrow(TCanvas& canvas, TArrowMode mode, int x1, int y1, int x2, int y2, bool red,
               bool large) {
  const TColor brush = canvas.BrushColor;
  canvas.BrushColor = clBlack;
  int s = 10;
  if (!large) {
    if (red) {
      canvas.PenColor = clRed;
      canvas.BrushColor = clRed;
    }
    s = 2;
  }
  Line(canvas, x1, y1, x2, y2);
  switch (mode) {
    case TArrowMode::ArrowDown: {
      const std::array<TPoint, 3> head = {{{x2 - s, y2 - s}, {x2 + s, y2 - s}, {x2, y2}}};
      canvas.Polygon(head);
      break;
    }
    case TArrowMode::ArrowRight: {
      const std::array<TPoint, 3> head = {{{x2 - s, y2 - s}, {x2 - s, y2 + s}, {x2, y2}}};
      canvas.Polygon(head);
      break;
    }
    case TArrowMode::ArrowNone:
      canvas.LineTo(x2, y2 + 1);  // the end point the line left out
      break;
  }
  // Printed connectors are never red, but the pen is made black all the same.
  if (red) canvas.PenColor = clBlack;
  canvas.BrushColor = brush;
}

bool ShowsSelected(const TElement& element, const TDisplayOptions& options) {
  return options.ShowSelection && options.IsSelected(&element);
}

void DrawBottomSelectionMark(TCanvas& canvas, TRect r) {
  SetRed(canvas);
  canvas.BrushStyle = TBrushStyle::Clear;
  canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
  canvas.BrushStyle = TBrushStyle::Solid;
  canvas.BrushColor = clWindow;
  canvas.PenColor = clWindow;
  canvas.Rectangle(r.Left, r.Bottom - 2, r.Right, r.Bottom + 1);
  canvas.PenColor = clRed;
  canvas.BrushColor = clWhite;
  Line(canvas, r.Left, r.Bottom - 3, r.Right, r.Bottom - 3);
  SetBlack(canvas);
  Line(canvas, r.Left, r.Bottom, r.Right, r.Bottom);
}

void DrawHeaderSelectionMark(TCanvas& canvas, TRect r, int headerHeight) {
  SetRed(canvas);
  canvas.BrushStyle = TBrushStyle::Clear;
  canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
  Line(canvas, r.Left, r.Top + headerHeight, r.Right, r.Top + headerHeight);
  canvas.BrushStyle = TBrushStyle::Solid;
  canvas.BrushColor = clWindow;
  canvas.PenColor = clWindow;
  canvas.Rectangle(r.Left, r.Bottom - 2, r.Right, r.Bottom);
  canvas.BrushColor = clRed;
  canvas.PenColor = clRed;
  Line(canvas, r.Left, r.Bottom - 3, r.Right, r.Bottom - 3);
  SetBlack(canvas);
  Line(canvas, r.Left, r.Bottom, r.Right, r.Bottom);
}

void DrawDropLine(TCanvas& canvas, int x, int y, int width) {
  SetRed(canvas);
  Line(canvas, x, y, x + width, y);
  SetBlack(canvas);
}

}  // namespace velmora
