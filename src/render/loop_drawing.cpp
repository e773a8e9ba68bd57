// A loop with the test before the body (TWhile, and TFor with its header in the condition box).
// Struktogramm: a header over the body, indented by a bar of 20 pixels. Flowchart: a diamond, the
// body below it, the exit path on the right, the return path on the left back into the diamond.
#include <algorithm>
#include <array>

#include "model/loops.h"
#include "render/branch_size.h"
#include "render/din_symbols.h"
#include "render/drawing_primitives.h"
#include "render/element_drawing.h"
#include "render/kind_drawing.h"
#include "render/render_messages.h"
#include "render/run_mark_drawing.h"

namespace velmora {
namespace {

// After DIN 66001 a counting loop stands between two loop-limit symbols: the opening one, its top
// corners cut off, holds the header; the closing one, its bottom corners cut off, ends the body.
// There is no diamond and no way around: the symbols say that the body repeats.
bool DrawsLoopLimits(const TWhile& loop, const TDisplayOptions& options) {
  return DrawsDinFlowchart(options) && loop.Kind() == TElementKind::For;
}

// A loop-limit symbol: as high as a statement's box, as wide as its text needs beside the cut
// corners.
struct TLimit {
  TSize Box;
  int Cut = 0;
};
TLimit LimitOf(const TWhile& loop, TCanvas& canvas) {
  const TSize t = canvas.TextExtent(loop.Text);
  const int h = t.H + 10;
  const int cut = h / 3;
  return {{t.W + 12 + 2 * cut, h}, cut};
}

// Each symbol with the connector below it takes the room of a statement.
int LimitRows(const TLimit& limit, const TDisplayOptions& options) {
  return limit.Box.H + 1 + options.Spacing;
}

// The two symbols of a counting loop at pos, the closing one's top row at `closing`.
void DrawLoopLimits(const TWhile& loop, TCanvas& canvas, TPoint pos, const TLimit& limit,
                    int closing, TDisplayOptions& options) {
  const int x = pos.X;
  const int y = pos.Y;
  const int c = limit.Cut;
  const int left = x - limit.Box.W / 2;
  const int right = x + limit.Box.W / 2 - 1;  // the last column, as a Rectangle leaves it
  const int h = limit.Box.H - 1;
  const std::array<TPoint, 6> opening = {{{left + c, y},
                                          {right - c, y},
                                          {right, y + c},
                                          {right, y + h},
                                          {left, y + h},
                                          {left, y + c}}};
  const std::array<TPoint, 6> closingSides = {{{left, closing},
                                               {right, closing},
                                               {right, closing + h - c},
                                               {right - c, closing + h},
                                               {left + c, closing + h},
                                               {left, closing + h - c}}};
  canvas.Polygon(opening);
  const TPoint text{left + 6 + c, y + 5};
  canvas.TextOut(text.X, text.Y, loop.Text);
  DrawRunMarks(canvas, loop, {.Box = {left, y, right + 1, y + h + 1}, .Text = text}, options);
  canvas.Polygon(closingSides);
}

TSize MeasureSize(const TWhile& loop, TCanvas& canvas, TDisplayOptions& options) {
  const TSize c = GetConditionSize(loop, canvas, options);
  const TSize b = BranchSize(loop, 1, canvas, options);
  if (DrawsLoopLimits(loop, options)) {
    const TLimit limit = LimitOf(loop, canvas);
    return {std::max(limit.Box.W, b.W), 2 * LimitRows(limit, options) + b.H};
  }
  if (options.Flowchart) {
    TSize s{c.W + 2 * canvas.TextWidth(render_msg::NoLabel()) - 4,
            c.H + b.H + 2 * options.Spacing + 14 + canvas.TextHeight(render_msg::YesLabel())};
    if (s.W < b.W) s.W = b.W + 18;
    return s;
  }
  return {std::max(c.W, b.W + 20), c.H + b.H};
}

TPoint BranchOrigin(const TWhile& loop, TCanvas& canvas, TPoint pos, TDisplayOptions& options,
                    int /*index: a loop has one branch block*/) {
  if (DrawsLoopLimits(loop, options)) {
    return {pos.X, pos.Y + LimitRows(LimitOf(loop, canvas), options)};
  }
  const TSize c = GetConditionSize(loop, canvas, options);
  if (options.Flowchart) {
    return {pos.X, pos.Y + c.H + options.Spacing + 1 + canvas.TextHeight(render_msg::YesLabel())};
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

  const TBlock* body = loop.Branch(1);
  const TPoint bodyOrigin = BranchOrigin(loop, canvas, pos, options, 1);
  if (DrawsLoopLimits(loop, options)) {
    const TLimit limit = LimitOf(loop, canvas);
    const int rows = LimitRows(limit, options);
    const int closing = bodyOrigin.Y + BranchSize(loop, 1, canvas, options).H;
    const int half = limit.Box.W / 2;
    if (selected) {
      SetRed(canvas);
      options.Scratch.SelectionRect = {x - half, y, x + half, y + limit.Box.H};
    }
    canvas.BrushColor = OwnBoxFill(loop, options);
    DrawLoopLimits(loop, canvas, pos, limit, closing, options);
    canvas.BrushColor = brush;
    DrawArrow(canvas, TArrowMode::ArrowDown, x, y + limit.Box.H, x, bodyOrigin.Y - 1, false,
              options);
    if (body) Draw(*body, canvas, bodyOrigin, width, options);
    if (selected) SetRed(canvas);
    DrawArrow(canvas, TArrowMode::ArrowDown, x, closing + limit.Box.H, x, closing + rows - 1,
              options.DropTarget == &loop, options);
    SetBlack(canvas);
    return {x, y + size.H};
  }
  if (selected) {
    SetRed(canvas);
    options.Scratch.SelectionRect = options.Flowchart ? TRect{x - c.W, y, x + c.W, y + c.H}
                                                      : TRect{x, y, x + width, y + size.H + 1};
  }
  canvas.BrushColor = OwnBoxFill(loop, options);

  if (options.Flowchart) {
    const int mid = c.H / 2;
    const int hw = c.W / 2;
    const TSize ja = canvas.TextExtent(render_msg::YesLabel());
    const TSize nein = canvas.TextExtent(render_msg::NoLabel());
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
    canvas.TextOut(x - ja.W - 2, y + c.H, render_msg::YesLabel());
    canvas.TextOut(x + hw - 4, y + mid - nein.H, render_msg::NoLabel());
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
