// A statement: a box with its text; in the flowchart view a connector below it.
#include <array>

#include "model/anweisung.h"
#include "render/din_symbols.h"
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

// After DIN 66001 a statement that only reads or only writes is a parallelogram: how far it
// leans, 0 for a box.
int Slant(const TAnweisung& statement, TCanvas& canvas, const TDisplayOptions& options) {
  if (!DrawsDinFlowchart(options) || InputOutputOf(statement.Text) == TInputOutput::Neither) {
    return 0;
  }
  return ParallelogramSlant(canvas.TextHeight(statement.Text) + 10);
}

TSize MeasureSize(const TAnweisung& statement, TCanvas& canvas, TDisplayOptions& options) {
  const TSize t = canvas.TextExtent(statement.Text);
  TSize s{t.W + 12, t.H + 10};
  if (options.Flowchart) s.H = t.H + 11 + options.Spacing;  // the box and a connector below it
  if (options.Printing) s.W += 2 * options.Spacing;
  s.W += 2 * Slant(statement, canvas, options);  // the leaning sides beside the text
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
  const int slant = Slant(statement, canvas, options);
  if (slant > 0) {
    // The parallelogram inside the rectangle (whose right and bottom edges a Rectangle leaves
    // out), leaning right.
    const std::array<TPoint, 4> sides = {{{r.Left + 2 * slant, r.Top},
                                          {r.Right - 1, r.Top},
                                          {r.Right - 1 - 2 * slant, r.Bottom - 1},
                                          {r.Left, r.Bottom - 1}}};
    canvas.Polygon(sides);
  } else {
    canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
  }
  const TPoint text{r.Left + 5 + slant, pos.Y + 5};
  canvas.TextOut(text.X, text.Y, statement.Text);
  DrawRunMarks(canvas, statement, {.Box = r, .Text = text}, options);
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
