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

bool DrawsHighContrast(const TDisplayOptions& options) {
  return options.HighContrast && options.ShowSelection && !options.Printing;
}

int LinePenWidth(const TDisplayOptions& options) {
  if (options.Printing) return 3;
  return DrawsHighContrast(options) ? 2 : 1;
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
  // With large set, red has no effect on the colours here; with red false, the line and head
  // outline keep the caller's pen colour.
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
      // On screen s is 2, so a tip at (50, 80) gets its upper corners at (48, 78) and (52, 78).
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

void DrawArrow(TCanvas& canvas, TArrowMode mode, int x1, int y1, int x2, int y2, bool red,
               const TDisplayOptions& options) {
  if (!DrawsHighContrast(options)) {
    DrawArrow(canvas, mode, x1, y1, x2, y2, red, options.Printing);
    return;
  }
  const TColor brush = canvas.BrushColor;
  const int penWidth = canvas.PenWidth;
  canvas.BrushColor = red ? clRed : clBlack;
  if (red) {
    canvas.PenColor = clRed;
    canvas.PenWidth = 4;
  }
  const int s = red ? 6 : 4;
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
      canvas.LineTo(x2, y2 + 1);
      break;
  }
  if (red) canvas.PenColor = clBlack;
  canvas.PenWidth = penWidth;
  canvas.BrushColor = brush;
}

bool ShowsSelected(const TElement& element, const TDisplayOptions& options) {
  return options.ShowSelection && options.IsSelected(&element);
}

void DrawBottomSelectionMark(TCanvas& canvas, TRect r) {
  SetRed(canvas);
  // A solid brush would paint over the element inside the frame.
  canvas.BrushStyle = TBrushStyle::Clear;
  canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
  canvas.BrushStyle = TBrushStyle::Solid;
  canvas.BrushColor = clWindow;
  canvas.PenColor = clWindow;
  // With Bottom 100 and a one-pixel pen this blanks rows 98 to 100; red then goes on row 97, black
  // on row 100.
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

void DrawDropLine(TCanvas& canvas, int x, int y, int width, const TDisplayOptions& options) {
  SetRed(canvas);
  if (!DrawsHighContrast(options)) {
    Line(canvas, x, y, x + width, y);
    SetBlack(canvas);
    return;
  }
  const int penWidth = canvas.PenWidth;
  const TColor brush = canvas.BrushColor;
  const TBrushStyle brushStyle = canvas.BrushStyle;
  canvas.PenWidth = 1;
  for (int row = y - 1; row <= y + 1; ++row) Line(canvas, x, row, x + width, row);
  // Heads outlined in black: a shape of their own, whatever red looks like.
  canvas.PenColor = clBlack;
  canvas.BrushColor = clRed;
  canvas.BrushStyle = TBrushStyle::Solid;
  const int s = 6;
  const std::array<TPoint, 3> left = {{{x, y - s}, {x, y + s}, {x + s, y}}};
  const std::array<TPoint, 3> right = {
      {{x + width, y - s}, {x + width, y + s}, {x + width - s, y}}};
  canvas.Polygon(left);
  canvas.Polygon(right);
  canvas.PenWidth = penWidth;
  canvas.BrushColor = brush;
  canvas.BrushStyle = brushStyle;
  SetBlack(canvas);
}

void DrawSelectionHandles(TCanvas& canvas, const TRect& box) {
  const TColor pen = canvas.PenColor;
  const int penWidth = canvas.PenWidth;
  const TPenStyle penStyle = canvas.PenStyle;
  const TColor brush = canvas.BrushColor;
  const TBrushStyle brushStyle = canvas.BrushStyle;
  canvas.PenColor = clBlack;
  canvas.PenWidth = 1;
  canvas.PenStyle = TPenStyle::Solid;
  canvas.BrushColor = clRed;
  canvas.BrushStyle = TBrushStyle::Solid;
  constexpr int kHandle = 7;
  for (const int x : {box.Left, box.Right - kHandle}) {
    for (const int y : {box.Top, box.Bottom - kHandle})
      canvas.Rectangle(x, y, x + kHandle, y + kHandle);
  }
  canvas.PenColor = pen;
  canvas.PenWidth = penWidth;
  canvas.PenStyle = penStyle;
  canvas.BrushColor = brush;
  canvas.BrushStyle = brushStyle;
}

}  // namespace velmora
