// A loop with the test after the body (TDoWhile, and TRepeat with its labels swapped).
// Struktogramm: the body over a footer holding the condition, indented by a bar of 20 pixels.
// Flowchart: an entry connector, the body, the diamond below it, the exit below the diamond and
// the return path on the left back into the entry connector.
#include <algorithm>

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

// The flowchart label of the way back for another pass, and of the exit.
std::string ReturnLabel(const TDoWhile& loop) {
  return loop.LoopOnYes ? render_msg::YesLabel() : render_msg::NoLabel();
}
std::string ExitLabel(const TDoWhile& loop) {
  return loop.LoopOnYes ? render_msg::NoLabel() : render_msg::YesLabel();
}

TSize MeasureSize(const TDoWhile& loop, TCanvas& canvas, TDisplayOptions& options) {
  const TSize c = GetConditionSize(loop, canvas, options);
  const TSize b = BranchSize(loop, 1, canvas, options);
  if (options.Flowchart) {
    // Room for the return label on both sides of the diamond.
    TSize s{c.W + 2 * canvas.TextWidth(ReturnLabel(loop)) - 4,
            c.H + b.H + canvas.TextHeight("ja") + 14};
    if (b.W > s.W) s.W = b.W + 18;
    return s;
  }
  return {std::max(c.W, b.W + 20), c.H + b.H};
}

TPoint BranchOrigin(const TDoWhile&, TCanvas&, TPoint pos, TDisplayOptions& options,
                    int /*index: a loop has one branch block*/) {
  if (options.Flowchart) return {pos.X, pos.Y + 12};
  return {pos.X + 20, pos.Y};
}

TPoint DrawAlone(const TDoWhile& loop, TCanvas& canvas, TPoint pos, int width,
                 TDisplayOptions& options) {
  const int x = pos.X;
  const int y = pos.Y;
  const bool selected = ShowsSelected(loop, options);
  const TSize c = GetConditionSize(loop, canvas, options);
  const TSize t = canvas.TextExtent(loop.Text);
  TSize b = BranchSize(loop, 1, canvas, options);
  const TColor brush = canvas.BrushColor;

  if (selected) {
    SetRed(canvas);
    // In the flowchart the loop's top rows, not the diamond.
    options.Scratch.SelectionRect = options.Flowchart ? TRect{x - c.W, y, x + c.W, y + c.H}
                                                      : TRect{x, y, x + width, y + c.H + b.H + 1};
  }

  const TBlock* body = loop.Branch(1);
  const TPoint bodyOrigin = BranchOrigin(loop, canvas, pos, options, 1);
  if (options.Flowchart) {
    const std::string exitLabel = ExitLabel(loop);
    const std::string returnLabel = ReturnLabel(loop);
    const int top = y + b.H + 12;  // the diamond's top
    const int mid = c.H / 2;
    const int hw = c.W / 2;
    // The entry connector is 12 pixels long whatever the spacing.
    DrawArrow(canvas, TArrowMode::ArrowDown, x, y, x, y + 12, false, options);
    if (body) Draw(*body, canvas, bodyOrigin, width, options);
    if (selected) SetRed(canvas);
    canvas.TextOut(x - canvas.TextWidth(exitLabel) - 2, top + c.H - 1, exitLabel);
    canvas.TextOut(x - hw - canvas.TextWidth(returnLabel) + 5, top + mid + 1, returnLabel);
    canvas.BrushColor = OwnBoxFill(loop, options);
    DrawConditionDiamond(canvas, loop, {x, top}, c, t, options);
    canvas.BrushColor = brush;
    // The exit is as long as "ja" is high; its head touches the row above the successor.
    const int exitTop = top + c.H + 1;
    DrawArrow(canvas, TArrowMode::ArrowDown, x, exitTop, x, exitTop + canvas.TextHeight("ja"),
              options.DropTarget == &loop, options);
    b.W = std::max(b.W, c.W);
    const int xl = x - 6 - b.W / 2;
    // From the left vertex back into the entry connector, four rows below the loop's top.
    canvas.MoveTo(x - hw, top + mid);
    canvas.LineTo(xl, top + mid);
    canvas.LineTo(xl, y + 4);
    DrawArrow(canvas, TArrowMode::ArrowRight, xl, y + 4, x - 1, y + 4, false, options);
  } else {
    canvas.BrushColor = OwnBoxFill(loop, options);
    canvas.Rectangle(x, y, x + width, y + b.H + c.H + 1);
    // The condition in the footer (after DIN 66261 marked "wiederhole solange" or "bis").
    canvas.TextOut(x + 5, y + b.H + 5, ShownPostTestText(loop, options));
    // The breakpoint's bar runs down the bar beside the body and the footer.
    DrawRunMarks(canvas, loop,
                 {.Box = {x, y, x + width, y + b.H + c.H + 1}, .Text = {x + 5, y + b.H + 5}},
                 options);
    canvas.BrushColor = brush;
    // The body's frame draws the footer's upper edge and the bar's right edge.
    if (body) Draw(*body, canvas, bodyOrigin, width - 20, options);
  }
  SetBlack(canvas);
  return {x, y + GetSize(loop, canvas, options).H};
}

// A selected loop with the test after the body gets no mark over its successors; only the drop
// mark.
bool HasMarks(const TDoWhile& loop, const TDisplayOptions& options) {
  return !options.Flowchart && options.DropTarget == &loop;
}

void DrawMarks(const TDoWhile& loop, TCanvas& canvas, TPoint pos, TPoint next, int width,
               TDisplayOptions& options) {
  if (options.Flowchart) return;
  if (options.DropTarget == &loop) DrawDropLine(canvas, pos.X, next.Y - 1, width, options);
}

TElement* ElementAtInside(TDoWhile& loop, TCanvas& canvas, TPoint pos, int width,
                          TDisplayOptions& options, int px, int py) {
  return ConditionElementAt(loop, canvas, pos, width, options, px, py);
}

}  // namespace

const TKindDrawing kPostTestLoopDrawing = KindDrawing<TDoWhile, MeasureSize, DrawAlone, HasMarks,
                                                      DrawMarks, ElementAtInside, BranchOrigin>();

}  // namespace velmora
