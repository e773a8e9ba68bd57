// A multiple selection. Struktogramm (as DIN 66261 draws it): a header holding the selector over
// the cases side by side, two lines from its top corners meeting above the left edge of the
// "sonst" column (without one, a single line to the right end), the columns divided up to those
// lines, each case's label in a row of its own at the foot of the header. Flowchart: the selector
// in a diamond as a decision's, below it a line across the cases' columns with an arrow down
// into each, labelled with the case's label, the columns side by side and a join line below them.
#include <algorithm>
#include <vector>

#include "model/multiple_selection.h"
#include "render/branch_size.h"
#include "render/drawing_primitives.h"
#include "render/element_drawing.h"
#include "render/kind_drawing.h"
#include "render/run_mark_drawing.h"

namespace velmora {
namespace {

// The room between two flowchart columns.
constexpr int kColumnGap = 6;

// Where the parts of a multiple selection lie when it is painted at pos: the same for measuring,
// branch origins, drawing and hit testing.
struct TCaseLayout {
  TSize Condition;         // the selector's box (the diamond in the flowchart)
  int LabelHeight = 0;     // the labels' height
  int HeaderHeight = 0;    // Struktogramm: the selector's part and the labels' row
  std::vector<int> Left;   // Struktogramm: each column's left edge; flowchart: its centre line
  std::vector<int> Width;  // Struktogramm: each column's width with its share of the surplus
  int Top = 0;             // the columns' top
  TSize Size;              // the element's own size
};

// The label gap beside a flowchart arrow: as a decision's "nein".
int LabelGap(const TDisplayOptions& options) {
  return options.Printing ? 10 : 2;
}

std::string LabelOf(const TCase& selection, int k) {
  const TBlock* b = selection.Branch(k);
  return b ? b->Text : std::string();
}

TCaseLayout Layout(const TCase& selection, TCanvas& canvas, TPoint pos, TDisplayOptions& options) {
  TCaseLayout l;
  // A BranchCount below zero (a file of another program, an undo image) draws no case.
  const int n = std::max(0, selection.DrawnBranchCount());
  const int sp = options.Spacing;
  l.Condition = GetConditionSize(selection, canvas, options);
  l.LabelHeight = canvas.TextHeight(kOtherwiseLabel);
  std::vector<TSize> branch(static_cast<size_t>(n));
  std::vector<int> label(static_cast<size_t>(n));
  for (int k = 1; k <= n; ++k) {
    branch[k - 1] = BranchSize(selection, k, canvas, options);
    const TSize t = canvas.TextExtent(LabelOf(selection, k));
    label[k - 1] = t.W;
    l.LabelHeight = std::max(l.LabelHeight, t.H);
  }
  int maxHeight = 0;
  for (const TSize& b : branch) maxHeight = std::max(maxHeight, b.H);

  if (options.Flowchart) {
    // Each column leaves room right of its arrow for its label; the columns stand side by side,
    // the row of them centred on pos.X.
    const int gap = LabelGap(options);
    std::vector<int> column(static_cast<size_t>(n));
    int total = n > 0 ? kColumnGap * (n - 1) : 0;
    for (int k = 0; k < n; ++k) {
      column[k] = std::max(branch[k].W, 2 * (label[k] + gap + 2));
      total += column[k];
    }
    int x = pos.X - total / 2;
    for (int k = 0; k < n; ++k) {
      l.Left.push_back(x + column[k] / 2);
      l.Width.push_back(column[k]);
      x += column[k] + kColumnGap;
    }
    // The diamond, the line down to the row of arrows, the arrows beside their labels.
    l.Top = pos.Y + l.Condition.H + sp + l.LabelHeight + 4;
    l.Size = {std::max(l.Condition.W + 6, total + 4), l.Top - pos.Y + maxHeight + sp + 1};
    return l;
  }

  // Each column is as wide as its case and its label need; a header wider than them all gives
  // each column an equal share of the surplus, the first ones a pixel more while it lasts.
  std::vector<int> column(static_cast<size_t>(n));
  int total = 0;
  for (int k = 0; k < n; ++k) {
    column[k] = std::max(branch[k].W, label[k] + 10);
    total += column[k];
  }
  const int least = 3 * l.Condition.W;
  if (n > 0 && total < least) {
    const int surplus = least - total;
    for (int k = 0; k < n; ++k) column[k] += surplus / n + (k < surplus % n ? 1 : 0);
    total = least;
  }
  int x = pos.X;
  for (int k = 0; k < n; ++k) {
    l.Left.push_back(x);
    l.Width.push_back(column[k]);
    x += column[k];
  }
  l.HeaderHeight = l.Condition.H + l.LabelHeight + 4;
  l.Top = pos.Y + l.HeaderHeight;
  l.Size = {std::max(total, least), l.HeaderHeight + maxHeight};
  return l;
}

TSize MeasureSize(const TCase& selection, TCanvas& canvas, TDisplayOptions& options) {
  return Layout(selection, canvas, {0, 0}, options).Size;
}

TPoint BranchOrigin(const TCase& selection, TCanvas& canvas, TPoint pos, TDisplayOptions& options,
                    int index) {
  const TCaseLayout l = Layout(selection, canvas, pos, options);
  if (index < 1 || index > static_cast<int>(l.Left.size())) return {pos.X, l.Top};
  return {l.Left[index - 1], l.Top};
}

// The Struktogramm's x where the lines from the header's top corners meet: the left edge of the
// "sonst" column, or without one the right end.
int Vertex(const TCase& selection, const TCaseLayout& l, int right) {
  const int n = static_cast<int>(l.Left.size());
  return n > 0 && selection.IsOtherwise(n) && n == selection.CaseCount() ? l.Left[n - 1] : right;
}

void DrawStruktogrammHeader(const TCase& selection, TCanvas& canvas, TPoint pos, int width,
                            const TCaseLayout& l, const TDisplayOptions& options) {
  const int left = pos.X;
  const int top = pos.Y;
  const int right = pos.X + width;
  const int n = static_cast<int>(l.Left.size());
  const int ht = l.Condition.H;  // where the two lines meet
  const int xs = Vertex(selection, l, right);
  const TSize t = canvas.TextExtent(selection.Text);
  // Centred between the two lines in the text's lowest row, kept inside the header.
  const int depth = t.H + 2;
  const int middle = (left + right) / 2 + (xs - (left + right) / 2) * depth / std::max(ht, 1);
  const int textLeft = std::max(left + 2, std::min(middle - t.W / 2, right - 2 - t.W));
  canvas.TextOut(textLeft, top + 2, selection.Text);

  canvas.MoveTo(left, top);
  canvas.LineTo(xs, top + ht);
  if (xs < right) canvas.LineTo(right, top);
  // The columns divided from the foot of the header up to the line above them.
  for (int k = 2; k <= n; ++k) {
    const int x = l.Left[k - 1];
    const int y = xs > left ? top + ht * (x - left) / (xs - left) : top + ht;
    Line(canvas, x, std::min(y, top + ht), x, top + l.HeaderHeight);
  }
  for (int k = 1; k <= n; ++k) {
    const int columnRight = k < n ? l.Left[k] : right;
    const std::string label = LabelOf(selection, k);
    const TPoint at{l.Left[k - 1] + (columnRight - l.Left[k - 1] - canvas.TextWidth(label)) / 2,
                    top + ht + 2};
    canvas.TextOut(at.X, at.Y, label);
    if (const TBlock* b = selection.Branch(k)) DrawTextProblemMark(canvas, *b, at, options);
  }
  // The breakpoint's bar runs along the top and down the left edge to the labels' row.
  DrawRunMarks(canvas, selection,
               {.Shape = TMarkPlace::TShape::Header,
                .Box = {left, top, right, top + ht},
                .Text = {textLeft, top + 2}},
               options);
}

TPoint DrawAlone(const TCase& selection, TCanvas& canvas, TPoint pos, int width,
                 TDisplayOptions& options) {
  const bool flowchart = options.Flowchart;
  const int x = pos.X;
  const int y = pos.Y;
  const int sp = options.Spacing;
  const bool selected = ShowsSelected(selection, options);
  const TCaseLayout l = Layout(selection, canvas, pos, options);
  const int n = static_cast<int>(l.Left.size());
  const TSize c = l.Condition;

  const TRect r =
      flowchart ? TRect{x - c.W, y, x + c.W, y + c.H} : TRect{x, y, x + width, y + l.Size.H + 1};
  if (selected) {
    SetRed(canvas);  // everything the multiple selection draws itself is red
    options.Scratch.SelectionRect = r;
  }

  const int gap = LabelGap(options);
  const int bus = y + c.H + sp;  // the flowchart's line across the columns
  if (flowchart && n > 0) {
    Line(canvas, x, y + c.H, x, bus);
    Line(canvas, l.Left.front(), bus, l.Left.back() + 1, bus);
    for (int k = 1; k <= n; ++k) {
      const int cx = l.Left[k - 1];
      DrawArrow(canvas, TArrowMode::ArrowDown, cx, bus, cx, l.Top - 1, false, options);
      const TPoint at{cx + gap, bus + 2};
      canvas.TextOut(at.X, at.Y, LabelOf(selection, k));
      if (const TBlock* b = selection.Branch(k)) DrawTextProblemMark(canvas, *b, at, options);
    }
  }

  const TColor brush = canvas.BrushColor;
  canvas.BrushColor = OwnBoxFill(selection, options);
  if (flowchart) {
    DrawConditionDiamond(canvas, selection, {x, y}, c, canvas.TextExtent(selection.Text), options);
  } else {
    canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
    DrawStruktogrammHeader(selection, canvas, pos, width, l, options);
  }
  canvas.BrushColor = brush;

  for (int k = 1; k <= n; ++k) {
    const TBlock* b = selection.Branch(k);
    if (!b) continue;
    // The Struktogramm's columns share their dividing pixel column; the last one reaches to the
    // right end of the column the element is drawn in.
    const int columnWidth = flowchart ? width
                            : k < n   ? l.Left[k] - l.Left[k - 1] + 1
                                      : x + width - l.Left[k - 1];
    Draw(*b, canvas, {l.Left[k - 1], l.Top}, columnWidth, options);
    if (selected && flowchart) SetRed(canvas);  // the case's block turned the pen black
  }

  int next = y + l.Size.H;
  if (flowchart) {
    // Every shorter column runs down to the longest one's end, where a line joins them.
    if (options.DropTarget == &selection) canvas.PenColor = clRed;
    int join = l.Top;
    for (int k = 1; k <= n; ++k)
      join = std::max(join, l.Top + BranchSize(selection, k, canvas, options).H);
    for (int k = 1; k <= n; ++k) {
      const int end = l.Top + BranchSize(selection, k, canvas, options).H;
      if (end < join) Line(canvas, l.Left[k - 1], end, l.Left[k - 1], join);
    }
    if (n > 0) Line(canvas, l.Left.front(), join, l.Left.back() + 1, join);
    DrawArrow(canvas, TArrowMode::ArrowDown, x, join + 1, x, join + 1 + sp,
              options.DropTarget == &selection, options);
    next = join + sp + 1;
  }
  SetBlack(canvas);
  return {x, next};
}

bool HasMarks(const TCase& selection, const TDisplayOptions& options) {
  return !options.Flowchart &&
         (ShowsSelected(selection, options) || options.DropTarget == &selection);
}

void DrawMarks(const TCase& selection, TCanvas& canvas, TPoint pos, TPoint next, int width,
               TDisplayOptions& options) {
  if (options.Flowchart) return;
  if (ShowsSelected(selection, options)) {
    const TCaseLayout l = Layout(selection, canvas, pos, options);
    DrawHeaderSelectionMark(canvas, {pos.X, pos.Y, pos.X + width, pos.Y + l.Size.H + 1},
                            l.HeaderHeight);
  }
  // The row just above the element's bottom edge.
  if (options.DropTarget == &selection) DrawDropLine(canvas, pos.X, next.Y - 1, width, options);
}

// Inside its cases the innermost element there; in the Struktogramm the row of labels picks the
// case whose column the point lies in (a dividing column belongs to the case left of it); elsewhere
// the element itself.
TElement* ElementAtInside(TCase& selection, TCanvas& canvas, TPoint pos, int width,
                          TDisplayOptions& options, int px, int py) {
  TElement* found = BranchElementAt(selection, canvas, pos, width, options, px, py);
  if (found != &selection || options.Flowchart) return found;
  const TCaseLayout l = Layout(selection, canvas, pos, options);
  if (py < pos.Y + l.Condition.H || py >= l.Top) return &selection;
  int k = 1;
  while (k < static_cast<int>(l.Left.size()) && l.Left[k] < px) ++k;
  if (TBlock* b = selection.Branch(k)) return b;
  return &selection;
}

}  // namespace

const TKindDrawing kMultipleSelectionDrawing =
    KindDrawing<TCase, MeasureSize, DrawAlone, HasMarks, DrawMarks, ElementAtInside,
                BranchOrigin>();

}  // namespace velmora
