// Measuring an element and painting a sequence, whatever their kinds: each kind's own rules are
// reached through the table of kinds. A sequence is painted with a loop, never by recursion
// along Next, so that any length paints.
#include <algorithm>
#include <optional>
#include <vector>

#include "model/display_options.h"
#include "model/elements.h"
#include "render/diagram_painter.h"
#include "render/drawing_primitives.h"
#include "render/element_drawing.h"
#include "render/kind_drawing.h"
#include "render/paint_memo.h"

namespace velmora {

namespace {

// The hover outline of an element painted at pos across width (TDisplayOptions::Hover): two
// pixels wide, on the box the element is drawn in and hit in (in the Struktogramm its column, in
// the flowchart its own width around its line). Leaves the canvas as it found it.
// The box an element painted at pos across width is drawn and hit in (in the Struktogramm its
// column, in the flowchart its own width around its line), in Rectangle terms.
TRect ElementBox(TPoint pos, TSize size, int width, const TDisplayOptions& options) {
  const int left = options.Flowchart ? pos.X - size.W / 2 : pos.X;
  const int right = options.Flowchart ? left + size.W + 1 : pos.X + std::max(width, size.W);
  return {left, pos.Y, right, pos.Y + size.H + 1};
}

void DrawHoverOutline(TCanvas& canvas, TPoint pos, TSize size, int width,
                      const TDisplayOptions& options) {
  const TRect box = ElementBox(pos, size, width, options);
  const int left = box.Left;
  const int right = box.Right;
  const TColor pen = canvas.PenColor;
  const int penWidth = canvas.PenWidth;
  const TPenStyle style = canvas.PenStyle;
  const TBrushStyle brush = canvas.BrushStyle;
  canvas.PenColor = kHoverColor;
  canvas.PenWidth = 1;
  canvas.PenStyle = TPenStyle::Solid;
  canvas.BrushStyle = TBrushStyle::Clear;
  for (int in = 0; in < 2; ++in) {
    canvas.Rectangle(left + in, pos.Y + in, right - in, pos.Y + size.H + 1 - in);
  }
  canvas.PenColor = pen;
  canvas.PenWidth = penWidth;
  canvas.PenStyle = style;
  canvas.BrushStyle = brush;
}

}  // namespace

TSize GetSize(const TElement& e, TCanvas& canvas, TDisplayOptions& options) {
  const TPaintMemo* memo = TPaintMemo::For(canvas, options);
  TSize size;
  if (!memo) {
    size = DrawingOf(e.Kind()).MeasureSize(e, canvas, options);
  } else if (const TElement::TLayoutEntry* entry = memo->Entry(e)) {
    size = entry->Size;
  } else {
    size = memo->MeasureAndKeep(e).Size;
  }
  // The window's own block may be larger in this window than anywhere else, and that is not
  // kept: windows that share a layout may show the block inside their own.
  if (&e == options.Scratch.DisplayRoot) [[unlikely]] {
    return WindowBlockSize(e, size, canvas, options);
  }
  return size;
}

void Draw(const TElement& first, TCanvas& canvas, TPoint pos, int width, TDisplayOptions& options) {
  // Each element paints its marks after all of its successors, so that they lie on top of them:
  // the marks of a sequence come out last to first.
  struct TPendingMarks {
    const TElement* Element;
    TPoint Pos;
    TPoint Next;
  };
  std::vector<TPendingMarks> marks;
  const TPaintMemo* memo = TPaintMemo::For(canvas, options);
  // The element under the mouse, outlined over everything of this sequence (screen only).
  std::optional<TPendingMarks> hover;
  TSize hoverSize;
  // In high contrast the selected elements' handles, over everything of this sequence.
  std::vector<TRect> handles;
  const bool highContrast = DrawsHighContrast(options);

  for (const TElement* e = &first; e;) {
    const TKindDrawing& drawing = DrawingOf(e->Kind());
    const TSize size = GetSize(*e, canvas, options);
    TPoint next;
    if (memo && memo->CanSkip(size, pos, width)) {
      // Out of sight and unmarked: painting it would only leave pen and font black.
      next = {pos.X, pos.Y + size.H};
      SetBlack(canvas);
    } else {
      next = drawing.DrawAlone(*e, canvas, pos, width, options);
      if (drawing.HasMarks(*e, options)) marks.push_back({e, pos, next});
      if (highContrast && ShowsSelected(*e, options)) {
        handles.push_back(ElementBox(pos, size, width, options));
      }
      if (e == options.Hover && options.ShowSelection && !options.Printing) {
        hover = TPendingMarks{e, pos, next};
        hoverSize = size;
      }
    }
    // The block that the window shows paints no successors.
    if (e == options.Scratch.DisplayRoot) break;
    if (!memo) {
      pos = next;
      e = e->Next.get();
      continue;
    }
    // Successors out of sight and unmarked are passed over; each would only have left pen and
    // font black.
    const std::optional<TPaintMemo::TResume> resume = memo->ResumeAfter(*e, next.Y);
    if (!resume) {
      if (e->Next) SetBlack(canvas);
      break;
    }
    if (resume->Element != e->Next.get()) SetBlack(canvas);
    e = resume->Element;
    pos = {next.X, resume->Y};
  }
  for (auto m = marks.rbegin(); m != marks.rend(); ++m) {
    DrawingOf(m->Element->Kind()).DrawMarks(*m->Element, canvas, m->Pos, m->Next, width, options);
  }
  for (const TRect& box : handles) DrawSelectionHandles(canvas, box);
  if (hover) DrawHoverOutline(canvas, hover->Pos, hoverSize, width, options);
}

}  // namespace velmora
