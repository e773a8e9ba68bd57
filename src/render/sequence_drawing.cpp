// Measuring an element and painting a sequence, whatever their kinds: each kind's own rules are
// reached through the table of kinds. A sequence is painted with a loop, never by recursion
// along Next, so that any length paints.
#include <vector>

#include "model/elements.h"
#include "render/drawing_primitives.h"
#include "render/element_drawing.h"
#include "render/kind_drawing.h"
#include "render/paint_memo.h"

namespace velmora {

TSize GetSize(const TElement& e, TCanvas& canvas, TDisplayOptions& options) {
  const TPaintMemo* memo = TPaintMemo::For(canvas, options);
  if (!memo) return DrawingOf(e.Kind()).MeasureSize(e, canvas, options);
  if (const TElement::TLayoutEntry* entry = memo->Entry(e)) return entry->Size;
  const TSize size = DrawingOf(e.Kind()).MeasureSize(e, canvas, options);
  TElement::TLayoutEntry* entry = memo->NewEntry(e);
  if (!entry) return size;
  entry->Size = size;
  // The branch blocks were measured with it: they lie in its slots. (A block records its body
  // as it measures it.)
  if (const TBedingung* c = AsBedingung(&e)) {
    for (int i = 1; i <= c->DrawnBranchCount(); ++i) {
      if (const TBlock* b = c->Branch(i)) memo->Place(*b, e, i, 0);
    }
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
}

}  // namespace velmora
