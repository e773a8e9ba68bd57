// A statement: a box with its text; in the flowchart view a connector below it.
#include "model/anweisung.h"
#include "render/drawing_primitives.h"
#include "render/element_drawing.h"
#include "render/kind_drawing.h"
#include "render/run_mark_drawing.h"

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

TSize MeasureSize(const TAnweisung& statement, TCanvas& canvas, TDisplayOptions& options) {
  const TSize t = canvas.TextExtent(statement.Text);
  TSize s{t.W + 12, t.H + 10};
  if (options.Flowchart) s.H = t.H + 11 + options.Spacing;  // the box and a connector below it
  if (options.Printing) s.W += 2 * options.Spacing;
  return s;
}

TPoint DrawAlone(const TAnweisung& statement, TCanvas& canvas, TPoint pos, int width,
                 TDisplayOptions& options) {
  const TColor brush = canvas.BrushColor;
  canvas.BrushColor = OwnBoxFill(statement, options);
  const TSize size = GetSize(statement, canvas, options);
  const int sp = options.Spacing;
  const TRect r = StatementRect(pos, width, size, options);
  if (ShowsSelected(statement, options)) {
    SetRed(canvas);
    options.Scratch.SelectionRect = r;
  }
  canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
  canvas.TextOut(r.Left + 5, pos.Y + 5, statement.Text);
  DrawRunMarks(canvas, statement, {.Box = r, .Text = {r.Left + 5, pos.Y + 5}}, options);
  if (options.Flowchart) {
    DrawArrow(canvas, TArrowMode::ArrowDown, pos.X, pos.Y + size.H - sp - 1, pos.X,
              pos.Y + size.H - 1, options.DropTarget == &statement, options);
  }
  SetBlack(canvas);
  canvas.BrushColor = brush;
  return {pos.X, pos.Y + size.H};
}

bool HasMarks(const TAnweisung& statement, const TDisplayOptions& options) {
  return !options.Flowchart &&
         (ShowsSelected(statement, options) || options.DropTarget == &statement);
}

void DrawMarks(const TAnweisung& statement, TCanvas& canvas, TPoint pos, TPoint /*next*/, int width,
               TDisplayOptions& options) {
  if (options.Flowchart) return;
  if (ShowsSelected(statement, options)) {
    DrawBottomSelectionMark(canvas, options.Scratch.SelectionRect);
  }
  if (options.DropTarget == &statement) {
    // The row just above the statement's bottom edge.
    const TRect r = StatementRect(pos, width, GetSize(statement, canvas, options), options);
    DrawDropLine(canvas, r.Left, r.Bottom - 2, r.Right - r.Left, options);
  }
}

}  // namespace

const TKindDrawing kStatementDrawing =
    KindDrawing<TAnweisung, MeasureSize, DrawAlone, HasMarks, DrawMarks>();

}  // namespace velmora
