#include "render/run_mark_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "model/elements.h"
#include "model/run_marks.h"
#include "render/drawing_primitives.h"

namespace velmora {
namespace {

// What the marks change on the canvas, given back when they are done.
class TCanvasState {
 public:
  explicit TCanvasState(TCanvas& canvas)
      : canvas_(canvas),
        pen_(canvas.PenColor),
        pen_width_(canvas.PenWidth),
        pen_style_(canvas.PenStyle),
        brush_(canvas.BrushColor),
        brush_style_(canvas.BrushStyle),
        font_(canvas.FontColor) {}
  ~TCanvasState() {
    canvas_.PenColor = pen_;
    canvas_.PenWidth = pen_width_;
    canvas_.PenStyle = pen_style_;
    canvas_.BrushColor = brush_;
    canvas_.BrushStyle = brush_style_;
    canvas_.FontColor = font_;
  }
  TCanvasState(const TCanvasState&) = delete;
  TCanvasState& operator=(const TCanvasState&) = delete;

 private:
  TCanvas& canvas_;
  TColor pen_;
  int pen_width_;
  TPenStyle pen_style_;
  TColor brush_;
  TBrushStyle brush_style_;
  TColor font_;
};

void DrawBreakpoint(TCanvas& canvas, const TMarkPlace& place) {
  const TRect& b = place.Box;
  canvas.PenColor = kBreakpointColor;
  canvas.BrushColor = kBreakpointColor;
  canvas.BrushStyle = TBrushStyle::Solid;
  canvas.PenStyle = TPenStyle::Solid;
  canvas.PenWidth = 1;
  switch (place.Shape) {
    case TMarkPlace::TShape::Box:
      // Columns Left + 1 to Left + 4: the texts start at Left + 5.
      if (b.Bottom - b.Top > 2) canvas.Rectangle(b.Left + 1, b.Top + 1, b.Left + 5, b.Bottom - 1);
      break;
    case TMarkPlace::TShape::BlockWithBody:
      // Rows Top + 1 to Top + 3, above the first text of the body.
      canvas.Rectangle(b.Left + 1, b.Top + 1, b.Right - 1, b.Top + 4);
      break;
    case TMarkPlace::TShape::Header: {
      // Rows Top + 1 to Top + 3 across, and columns Left + 1 to Left + 4 down to Bottom - 1.
      const int bottom = std::max(b.Top + 4, b.Bottom - 1);
      const std::array<TPoint, 6> band = {{{b.Left + 1, b.Top + 1},
                                           {b.Right - 2, b.Top + 1},
                                           {b.Right - 2, b.Top + 3},
                                           {b.Left + 4, b.Top + 3},
                                           {b.Left + 4, bottom - 1},
                                           {b.Left + 1, bottom - 1}}};
      canvas.Polygon(band);
      break;
    }
    case TMarkPlace::TShape::Diamond: {
      // A band six pixels wide along the two left sides; the text keeps clear of them.
      const int x = (b.Left + b.Right) / 2;
      const int h = b.Bottom - b.Top;
      const int mid = b.Top + h / 2;
      const int hw = std::max(1, x - b.Left);
      const int t = std::min(6, hw);
      const int d = std::max(1, t * (h / 2) / hw);
      const std::array<TPoint, 6> band = {{{x, b.Top},
                                           {b.Left, mid},
                                           {x, b.Bottom},
                                           {x, b.Bottom - d},
                                           {b.Left + t, mid},
                                           {x, b.Top + d}}};
      canvas.Polygon(band);
      break;
    }
  }
}

// The row a mark of high contrast points at: the middle of the element's first line of text.
int TextMiddle(TCanvas& canvas, const TMarkPlace& place) {
  return place.Text.Y + canvas.TextHeight("ja") / 2;
}

// High contrast: a dot on the left edge of the box beside the bar, the breakpoint's sign
// wherever programs are debugged.
void DrawBreakpointDot(TCanvas& canvas, const TMarkPlace& place) {
  const int y = TextMiddle(canvas, place);
  const int x = place.Shape == TMarkPlace::TShape::Diamond ? place.Box.Left + 4 : place.Box.Left;
  canvas.PenColor = clBlack;
  canvas.PenWidth = 1;
  canvas.PenStyle = TPenStyle::Solid;
  canvas.BrushColor = kBreakpointColor;
  canvas.BrushStyle = TBrushStyle::Solid;
  canvas.Ellipse(x - 5, y - 5, x + 6, y + 6);
}

// High contrast: a pointer from the left at the element that runs next.
void DrawRunNextPointer(TCanvas& canvas, const TMarkPlace& place) {
  const int y = TextMiddle(canvas, place);
  const int x = place.Shape == TMarkPlace::TShape::Diamond ? place.Box.Left + 4 : place.Box.Left;
  canvas.PenColor = clBlack;
  canvas.PenWidth = 1;
  canvas.PenStyle = TPenStyle::Solid;
  canvas.BrushColor = kRunNextFrame;
  canvas.BrushStyle = TBrushStyle::Solid;
  const std::array<TPoint, 3> pointer = {{{x - 8, y - 7}, {x - 8, y + 7}, {x + 4, y}}};
  canvas.Polygon(pointer);
}

void DrawWavyLine(TCanvas& canvas, TPoint at, TSize text) {
  canvas.PenColor = clRed;
  canvas.PenStyle = TPenStyle::Solid;
  canvas.PenWidth = 1;
  int left = at.X;
  int right = left + std::max(text.W, 12);  // an empty text gets a short line
  const int y = at.Y + text.H;
  if (const std::optional<TRect> seen = canvas.VisibleArea()) {
    // A text can be far wider than the window: only the part in sight, on the same waves.
    if (seen->Left - 4 > left) left += (seen->Left - 4 - left) / 4 * 4;
    right = std::min(right, std::max(left, seen->Right + 4));
  }
  canvas.MoveTo(left, y + 2);
  for (int x = left + 2, up = 1; x <= right; x += 2, up = 1 - up) canvas.LineTo(x, up ? y : y + 2);
}

}  // namespace

bool ShowsRunMarks(const TDisplayOptions& options) {
  return options.RunMarks && options.ShowSelection && !options.Printing &&
         !options.RunMarks->Empty();
}

bool ShowsRunNext(const TElement& e, const TDisplayOptions& options) {
  if (!ShowsRunMarks(options)) return false;
  const TRunMarks& marks = *options.RunMarks;
  if (marks.Next() == &e) return true;
  // A minimized block that holds it is painted in its place; one further out would have left
  // this one unpainted.
  return e.Kind() == TElementKind::Block && marks.HoldsNext(&e) && options.IsMinimized(&e);
}

TColor CountFill(uint64_t count, uint64_t maxCount) {
  if (count == 0) return kNeverRanFill;
  const double t = maxCount <= 1 ? 1.0
                                 : std::log1p(static_cast<double>(count)) /
                                       std::log1p(static_cast<double>(maxCount));
  auto channel = [t](int shift) {
    const int low = static_cast<int>((kRanRarelyFill >> shift) & 0xFF);
    const int high = static_cast<int>((kRanMostFill >> shift) & 0xFF);
    return static_cast<TColor>(std::lround(low + (high - low) * std::min(1.0, t))) << shift;
  };
  return channel(0) | channel(8) | channel(16);
}

bool ShowsRunCount(const TElement& e, const TDisplayOptions& options) {
  if (!ShowsRunMarks(options) || !options.RunMarks->ShowsCounts()) return false;
  const TBlock* block = AsBlock(&e);
  return !block || !block->First || options.IsMinimized(&e);
}

TColor OwnBoxFill(const TElement& e, const TDisplayOptions& options, TColor fill) {
  if (ShowsRunNext(e, options)) return kRunNextFill;
  if (ShowsRunCount(e, options)) {
    const TRunMarks& marks = *options.RunMarks;
    return CountFill(marks.CountOf(&e), marks.MaxCount());
  }
  return fill;
}

void DrawRunMarks(TCanvas& canvas, const TElement& e, const TMarkPlace& place,
                  const TDisplayOptions& options) {
  if (!ShowsRunMarks(options)) return;
  const TRunMarks& marks = *options.RunMarks;
  const bool breakpoint = marks.HasBreakpoint(&e);
  const bool problem = marks.Problem(&e) != nullptr;
  const bool pointer = DrawsHighContrast(options) && ShowsRunNext(e, options);
  const bool wavy = problem && place.ShowsText;
  if (!breakpoint && !wavy && !pointer) return;
  const TCanvasState state(canvas);
  if (breakpoint) DrawBreakpoint(canvas, place);
  if (wavy) DrawWavyLine(canvas, place.Text, canvas.TextExtent(e.Text));
  if (breakpoint && DrawsHighContrast(options)) DrawBreakpointDot(canvas, place);
  if (pointer) DrawRunNextPointer(canvas, place);
}

void DrawTextProblemMark(TCanvas& canvas, const TElement& e, TPoint text,
                         const TDisplayOptions& options) {
  if (!ShowsRunMarks(options) || !options.RunMarks->Problem(&e)) return;
  const TCanvasState state(canvas);
  DrawWavyLine(canvas, text, canvas.TextExtent(e.Text));
}

void DrawRunNextFrame(TCanvas& canvas, const TRect& box) {
  const TCanvasState state(canvas);
  canvas.PenColor = kRunNextFrame;
  canvas.PenStyle = TPenStyle::Solid;
  canvas.PenWidth = 1;
  canvas.BrushStyle = TBrushStyle::Clear;
  canvas.Rectangle(box.Left + 1, box.Top + 1, box.Right - 1, box.Bottom - 1);
  canvas.Rectangle(box.Left + 2, box.Top + 2, box.Right - 2, box.Bottom - 2);
}

}  // namespace velmora
