// A loop with the test before the body (TWhile, and TFor with its header in the condition box).
// Struktogramm: a header over the body, indented by a bar of 20 pixels. Flowchart: a diamond, the
// body below it, the exit path on the right, the return path on the left back into the diamond.
#include <algorithm>

#include "model/loops.h"
#include "render/branch_size.h"
#include "render/drawing_primitives.h"
#include "render/element_drawing.h"
#include "render/kind_drawing.h"
#include "render/run_mark_drawing.h"

namespace velmora {
namespace {

TSize MeasureSize(const TWhile& loop, TCanvas& canvas, TDisplayOptions& options) {
  const TSize c = GetConditionSize(loop, canvas, options);
  const TSize b = BranchSize(loop, 1, canvas, options);
  if (options.Flowchart) {
    TSize s{c.W + 2 * canvas.TextWidth("nein") - 4,
            c.H + b.H + 2 * options.Spacing + 14 + canvas.TextHeight("ja")};
    if (s.W < b.W) s.W = b.W + 18;
    return s;
  }
  return {std::max(c.W, b.W + 20), c.H + b.H};
}

TPoint BranchOrigin(const TWhile& loop, TCanvas& canvas, TPoint pos, TDisplayOptions& options,
                    int /*index: a loop has one branch block*/) {
  const TSize c = GetConditionSize(loop, canvas, options);
  if (options.Flowchart) {
    return {pos.X, pos.Y + c.H + options.Spacing + 1 + canvas.TextHeight("ja")};
  }
  return {pos.X + 20, pos.Y + c.H};
}

TPoint DrawAlone(const TWhile& loop, TCanvas& canvas, TPoint pos, int width,
                 TDisplayOptions& options) {
  const int x = pos.X;
  const int y = pos.Y;
  const int sp = options.Spacing;
  const bool selected = ShowsSelected(loop, options);
  const TSize c = GetConditionSize(loop, canvas, options);
  const TSize t = canvas.TextExtent(loop.Text);
  const TSize size = GetSize(loop, canvas, options);
  const TColor brush = canvas.BrushColor;

  if (selected) {
    SetRed(canvas);
    options.Scratch.SelectionRect = options.Flowchart ? TRect{x - c.W, y, x + c.W, y + c.H}
                                                      : TRect{x, y, x + width, y + size.H + 1};
  }
  canvas.BrushColor = OwnBoxFill(loop, options);

  const TBlock* body = loop.Branch(1);
  const TPoint bodyOrigin = BranchOrigin(loop, canvas, pos, options, 1);
  if (options.Flowchart) {
    const int mid = c.H / 2;
    const int hw = c.W / 2;
    const TSize ja = canvas.TextExtent("ja");
    const TSize nein = canvas.TextExtent("nein");
    DrawConditionDiamond(canvas, loop, {x, y}, c, t, options);
    canvas.BrushColor = brush;
    // From the bottom vertex down to the row above the body.
    DrawArrow(canvas, TArrowMode::ArrowDown, x, y + c.H, x, y + c.H + sp + ja.H, false, options);
    if (body) Draw(*body, canvas, bodyOrigin, width, options);
    if (selected) SetRed(canvas);
    if (options.DropTarget == &loop) canvas.PenColor = clRed;

    TSize b = BranchSize(loop, 1, canvas, options);
    b.W = std::max(b.W, c.W);
    const int lastRow = bodyOrigin.Y + b.H - 1;
    const int xr = x + 6 + b.W / 2;
    const int xl = x - 6 - b.W / 2;
    // The "nein" exit from the right vertex around the body, then down to the successor.
    canvas.MoveTo(x + hw, y + mid);
    canvas.LineTo(xr, y + mid);
    canvas.LineTo(xr, lastRow + 13);
    canvas.LineTo(x, lastRow + 13);
    DrawArrow(canvas, TArrowMode::ArrowDown, x, lastRow + 13, x, lastRow + 13 + sp,
              options.DropTarget == &loop, options);
    // The way back from the body's last row into the left vertex.
    canvas.MoveTo(x, lastRow);
    canvas.LineTo(x, lastRow + 3);
    canvas.LineTo(xl, lastRow + 3);
    canvas.LineTo(xl, y + mid);
    DrawArrow(canvas, TArrowMode::ArrowRight, xl, y + mid, x - hw, y + mid, false, options);
    canvas.TextOut(x - ja.W - 2, y + c.H, "ja");
    canvas.TextOut(x + hw - 4, y + mid - nein.H, "nein");
  } else {
    canvas.Rectangle(x, y, x + width, y + size.H + 1);
    canvas.TextOut(x + 5, y + 5, loop.Text);
    // The breakpoint's bar runs down the header and the bar beside the body.
    DrawRunMarks(canvas, loop, {.Box = {x, y, x + width, y + size.H + 1}, .Text = {x + 5, y + 5}},
                 options);
    canvas.BrushColor = brush;
    // The body block's own frame draws the header's lower edge and the bar's right edge.
    if (body) Draw(*body, canvas, bodyOrigin, width - 20, options);
  }
  SetBlack(canvas);
  return {x, y + size.H};
}

bool HasMarks(const TWhile& loop, const TDisplayOptions& options) {
  return !options.Flowchart && (ShowsSelected(loop, options) || options.DropTarget == &loop);
}

void DrawMarks(const TWhile& loop, TCanvas& canvas, TPoint pos, TPoint next, int width,
               TDisplayOptions& options) {
  if (options.Flowchart) return;
  if (ShowsSelected(loop, options)) DrawBottomSelectionMark(canvas, options.Scratch.SelectionRect);
  // The row just above the loop's bottom edge.
  if (options.DropTarget == &loop) DrawDropLine(canvas, pos.X, next.Y - 1, width, options);
}

TElement* ElementAtInside(TWhile& loop, TCanvas& canvas, TPoint pos, int width,
                          TDisplayOptions& options, int px, int py) {
  return ConditionElementAt(loop, canvas, pos, width, options, px, py);
}

}  // namespace

const TKindDrawing kLoopDrawing = KindDrawing<TWhile, MeasureSize, DrawAlone, HasMarks, DrawMarks,
                                              ElementAtInside, BranchOrigin>();

}  // namespace velmora
