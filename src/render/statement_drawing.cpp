// A statement: a box with its text; in the flowchart view a connector below it.
#include "model/anweisung.h"
#include "render/drawing_primitives.h"

namespace velmora {
namespace {

// The statement's rectangle when it is painted at pos with its own size.
TRect StatementRect(TPoint pos, int width, TSize size, const TDisplayOptions& options) {
  if (options.Flowchart) {
    const int w = options.Printing ? size.W - 2 * options.Spacing : size.W;
    const int half = w / 2;
    return {pos.X - half, pos.Y, pos.X + half, pos.Y + size.H - options.Spacing};
  }
  // Its bottom edge lies on the successor's top edge.
  return {pos.X, pos.Y, pos.X + width, pos.Y + size.H + 1};
}

}  // namespace

TSize TAnweisung::MeasureSize(TCanvas& canvas, TDisplayOptions& options) const {
  const TSize t = canvas.TextExtent(Text);
  TSize s{t.W + 12, t.H + 10};
  if (options.Flowchart) s.H = t.H + 11 + options.Spacing;  // the box and a connector below it
  if (options.Printing) s.W += 2 * options.Spacing;
  return s;
}

TPoint TAnweisung::DrawAlone(TCanvas& canvas, TPoint pos, int width,
                             TDisplayOptions& options) const {
  const TColor brush = canvas.BrushColor;
  canvas.BrushColor = clWhite;
  const TSize size = GetSize(canvas, options);
  const int sp = options.Spacing;
  const TRect r = StatementRect(pos, width, size, options);
  if (ShowsSelected(*this, options)) {
    SetRed(canvas);
    options.Scratch.SelectionRect = r;
  }
  canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
  canvas.TextOut(r.Left + 5, pos.Y + 5, Text);
  if (options.Flowchart) {
    DrawArrow(canvas, TArrowMode::ArrowDown, pos.X, pos.Y + size.H - sp - 1, pos.X,
              pos.Y + size.H - 1, options.DropTarget == this, options.Printing);
  }
  SetBlack(canvas);
  canvas.BrushColor = brush;
  return {pos.X, pos.Y + size.H};
}

bool TAnweisung::HasMarks(const TDisplayOptions& options) const {
  return !options.Flowchart && (ShowsSelected(*this, options) || options.DropTarget == this);
}

void TAnweisung::DrawMarks(TCanvas& canvas, TPoint pos, TPoint /*next*/, int width,
                           TDisplayOptions& options) const {
  if (options.Flowchart) return;
  if (ShowsSelected(*this, options)) DrawBottomSelectionMark(canvas, options.Scratch.SelectionRect);
  if (options.DropTarget == this) {
    // The row just above the statement's bottom edge.
    const TRect r = StatementRect(pos, width, GetSize(canvas, options), options);
    DrawDropLine(canvas, r.Left, r.Bottom - 2, r.Right - r.Left);
  }
}

}  // namespace velmora
