// A decision: in the Struktogramm view a header with two diagonals over the yes and no columns;
// in the flowchart view a diamond, two labelled connectors to the branches side by side and a
// join line below them.
#include <algorithm>

#include "model/decision.h"
#include "render/branch_size.h"
#include "render/drawing_primitives.h"
#include "render/element_drawing.h"
#include "render/kind_drawing.h"
#include "render/render_messages.h"
#include "render/run_mark_drawing.h"

namespace velmora {
namespace {

// Each Struktogramm column is at least three times as wide as "nein".
int LeastColumnWidth(TCanvas& canvas) {
  return 3 * canvas.TextWidth(render_msg::NoLabel());
}

TSize MeasureSize(const TIf& decision, TCanvas& canvas, TDisplayOptions& options) {
  const bool flowchart = options.Flowchart;
  const int g = flowchart ? 10 : 0;
  const TSize c = GetConditionSize(decision, canvas, options);
  TSize b1 = BranchSize(decision, 1, canvas, options);
  TSize b2 = BranchSize(decision, 2, canvas, options);
  TSize s{3 * c.W, c.H + std::max(b1.H, b2.H) + g};
  if (flowchart) {
    s.H += 2 * options.Spacing - 5;
    s.W += 6;
  } else {
    const int least = LeastColumnWidth(canvas);
    b1.W = std::max(b1.W, least);
    b2.W = std::max(b2.W, least);
  }
  s.W = std::max(s.W, b1.W + b2.W + g);
  return s;
}

TPoint BranchOrigin(const TIf& decision, TCanvas& canvas, TPoint pos, TDisplayOptions& options,
                    int index) {
  const TSize c = GetConditionSize(decision, canvas, options);
  int w1 = BranchSize(decision, 1, canvas, options).W;
  int w2 = BranchSize(decision, 2, canvas, options).W;
  if (options.Flowchart) {
    // The two branches side by side about 6 pixels apart, the pair centred on x.
    const int y = pos.Y + c.H + 4 + options.Spacing;
    const int a = (w1 + w2 + 6) / 2;
    return index == 1 ? TPoint{pos.X - a + w1 / 2, y} : TPoint{pos.X + a - w2 / 2, y};
  }
  const int least = LeastColumnWidth(canvas);
  w1 = std::max(w1, least);
  w2 = std::max(w2, least);
  // A header wider than the branches: the yes column takes half the surplus, rounded down.
  const int surplus = std::max(0, 3 * c.W - w1 - w2);
  w1 += surplus / 2;
  return index == 1 ? TPoint{pos.X, pos.Y + c.H} : TPoint{pos.X + w1, pos.Y + c.H};
}

TPoint DrawAlone(const TIf& decision, TCanvas& canvas, TPoint pos, int width,
                 TDisplayOptions& options) {
  const bool flowchart = options.Flowchart;
  const int x = pos.X;
  int y = pos.Y;
  const int sp = options.Spacing;
  const bool selected = ShowsSelected(decision, options);
  const TSize c = GetConditionSize(decision, canvas, options);
  const TSize size = GetSize(decision, canvas, options);
  const TSize t = canvas.TextExtent(decision.Text);
  const TPoint o1 = BranchOrigin(decision, canvas, pos, options, 1);
  const TPoint o2 = BranchOrigin(decision, canvas, pos, options, 2);

  const TRect r =
      flowchart ? TRect{x - c.W, y, x + c.W, y + c.H} : TRect{x, y, x + width, y + size.H + 1};
  if (selected) {
    SetRed(canvas);  // everything the decision draws itself is red
    options.Scratch.SelectionRect = r;
  }

  if (flowchart) {
    // Painted before the diamond, which covers their inner ends.
    canvas.MoveTo(o1.X, y + c.H - 5);
    canvas.LineTo(x, y + c.H / 2);
    canvas.LineTo(o2.X, y + c.H - 5);
    DrawArrow(canvas, TArrowMode::ArrowDown, o1.X, y + c.H - 5, o1.X, y + c.H + 3 + sp, false,
              options);
    DrawArrow(canvas, TArrowMode::ArrowDown, o2.X, y + c.H - 5, o2.X, y + c.H + 3 + sp, false,
              options);
    // Both labels end on the row of the heads and use the height of "ja".
    const TSize ja = canvas.TextExtent(render_msg::YesLabel());
    const int d = options.Printing ? 10 : 2;
    canvas.TextOut(o1.X - ja.W - d, y + c.H + 3 + sp - ja.H, render_msg::YesLabel());
    canvas.TextOut(o2.X + d, y + c.H + 3 + sp - ja.H, render_msg::NoLabel());
  }

  const TColor brush = canvas.BrushColor;
  canvas.BrushColor = OwnBoxFill(decision, options);
  // The two Struktogramm columns share the pixel column o2.X.
  const int leftColumn = o2.X - r.Left + 1;
  const int rightColumn = r.Right - o2.X;
  if (flowchart) {
    DrawConditionDiamond(canvas, decision, {x, y}, c, t, options);
  } else {
    canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
    // Over the split when the columns are equal, off it toward the wider one by a twelfth of
    // the difference otherwise.
    const int textCentre = (11 * leftColumn + rightColumn) / 12;
    canvas.TextOut(r.Left + textCentre - t.W / 2, y + 2, decision.Text);
    const TSize ja = canvas.TextExtent(render_msg::YesLabel());
    const TSize nein = canvas.TextExtent(render_msg::NoLabel());
    canvas.TextOut(r.Left + 2, r.Top + c.H - ja.H - 2, render_msg::YesLabel());
    canvas.TextOut(r.Right - nein.W - 2, r.Top + c.H - nein.H - 2, render_msg::NoLabel());
    canvas.MoveTo(r.Left, r.Top);
    canvas.LineTo(o2.X, r.Top + c.H);
    canvas.LineTo(r.Right, r.Top);
    // The breakpoint's bar runs along the top and down the left edge to above the "ja".
    DrawRunMarks(canvas, decision,
                 {.Shape = TMarkPlace::TShape::Header,
                  .Box = {r.Left, r.Top, r.Right, r.Top + c.H - ja.H - 2},
                  .Text = {r.Left + textCentre - t.W / 2, y + 2}},
                 options);
    y += size.H;
  }
  canvas.BrushColor = brush;

  if (const TBlock* yes = decision.Branch(1)) Draw(*yes, canvas, o1, leftColumn, options);
  if (selected && flowchart) SetRed(canvas);  // the yes block turned the pen black
  if (const TBlock* no = decision.Branch(2)) Draw(*no, canvas, o2, rightColumn, options);
  if (selected && flowchart) SetRed(canvas);

  if (flowchart) {
    // The shorter branch's column runs down to the longer one's end, where a line joins them.
    if (options.DropTarget == &decision) canvas.PenColor = clRed;
    const int e1 = o1.Y + BranchSize(decision, 1, canvas, options).H;
    const int e2 = o2.Y + BranchSize(decision, 2, canvas, options).H;
    int join;
    if (e2 < e1) {
      Line(canvas, o2.X, e2, o2.X, e1);
      canvas.LineTo(o1.X, e1);
      join = e1;
    } else {
      Line(canvas, o1.X, e1, o1.X, e2);
      canvas.LineTo(o2.X, e2);
      join = e2;
    }
    DrawArrow(canvas, TArrowMode::ArrowDown, x, join + 1, x, join + 1 + sp,
              options.DropTarget == &decision, options);
    y = join + sp + 1;
  }
  SetBlack(canvas);
  return {x, y};
}

bool HasMarks(const TIf& decision, const TDisplayOptions& options) {
  return !options.Flowchart &&
         (ShowsSelected(decision, options) || options.DropTarget == &decision);
}

void DrawMarks(const TIf& decision, TCanvas& canvas, TPoint pos, TPoint next, int width,
               TDisplayOptions& options) {
  if (options.Flowchart) return;
  if (ShowsSelected(decision, options)) {
    const TSize c = GetConditionSize(decision, canvas, options);
    DrawHeaderSelectionMark(
        canvas, {pos.X, pos.Y, pos.X + width, pos.Y + GetSize(decision, canvas, options).H + 1},
        c.H);
  }
  // The row just above the decision's bottom edge.
  if (options.DropTarget == &decision) DrawDropLine(canvas, pos.X, next.Y - 1, width, options);
}

TElement* ElementAtInside(TIf& decision, TCanvas& canvas, TPoint pos, int width,
                          TDisplayOptions& options, int px, int py) {
  return ConditionElementAt(decision, canvas, pos, width, options, px, py);
}

}  // namespace

const TKindDrawing kDecisionDrawing =
    KindDrawing<TIf, MeasureSize, DrawAlone, HasMarks, DrawMarks, ElementAtInside, BranchOrigin>();

}  // namespace velmora
