// A sequence is painted with a loop, never by recursion along Next, so that any length paints.
#include <vector>

#include "model/elements.h"
#include "render/drawing_primitives.h"
#include "render/paint_memo.h"

namespace velmora {

TSize TElement::GetSize(TCanvas& canvas, TDisplayOptions& options) const {
  const TPaintMemo* memo = TPaintMemo::For(canvas, options);
  if (!memo) return MeasureSize(canvas, options);
  if (SizeMemo.Stamp != memo->Stamp()) {
    SizeMemo.Size = MeasureSize(canvas, options);
    SizeMemo.Stamp = memo->Stamp();
  }
  return SizeMemo.Size;
}

void TElement::Draw(TCanvas& canvas, TPoint pos, int width, TDisplayOptions& options) const {
  // Each element paints its marks after all of its successors, so that they lie on top of them:
  // the marks of a sequence come out last to first.
  struct TPendingMarks {
    const TElement* Element;
    TPoint Pos;
    TPoint Next;
  };
  std::vector<TPendingMarks> marks;
  const TPaintMemo* memo = TPaintMemo::For(canvas, options);

  for (const TElement* e = this; e; e = e->Next.get()) {
    TPoint next;
    if (memo && memo->CanSkip(*e, e->GetSize(canvas, options), pos, width)) {
      // Out of sight and unmarked: painting it would only leave pen and font black.
      next = {pos.X, pos.Y + e->GetSize(canvas, options).H};
      SetBlack(canvas);
    } else {
      next = e->DrawAlone(canvas, pos, width, options);
      if (e->HasMarks(options)) marks.push_back({e, pos, next});
    }
    // The block that the window shows paints no successors.
    if (e == options.DisplayRoot) break;
    if (memo && memo->RestOutOfSight(next.Y)) {
      SetBlack(canvas);
      break;
    }
    pos = next;
  }
  for (auto m = marks.rbegin(); m != marks.rend(); ++m) {
    m->Element->DrawMarks(canvas, m->Pos, m->Next, width, options);
  }
}

}  // namespace velmora
