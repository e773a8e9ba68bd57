// A sequence is painted with a loop, never by recursion along Next, so that any length paints.
#include <algorithm>
#include <vector>

#include "model/elements.h"
#include "render/drawing_primitives.h"
#include "render/paint_memo.h"

namespace velmora {

TSize TElement::GetSize(TCanvas& canvas, TDisplayOptions& options) const {
  const TPaintMemo* memo = TPaintMemo::For(canvas, options);
  if (!memo) return MeasureSize(canvas, options);
  if (const TLayoutEntry* entry = memo->Entry(*this)) return entry->Size;
  const TSize size = MeasureSize(canvas, options);
  TLayoutEntry* entry = memo->NewEntry(*this);
  if (!entry) return size;
  entry->Size = size;
  // The branch blocks were measured with it: they lie in its slots. (A block records its body
  // as it measures it.)
  const TElementKind kind = Kind();
  if (kind != TElementKind::Block && kind != TElementKind::Anweisung) {
    const TBedingung* c = static_cast<const TBedingung*>(this);
    for (int i = 1; i <= std::min(c->BranchCount, 2); ++i) {
      if (const TBlock* b = c->Branch(i)) memo->Place(*b, *this, i, 0);
    }
  }
  return size;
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

  for (const TElement* e = this; e;) {
    const TSize size = e->GetSize(canvas, options);
    TPoint next;
    if (memo && memo->CanSkip(size, pos, width)) {
      // Out of sight and unmarked: painting it would only leave pen and font black.
      next = {pos.X, pos.Y + size.H};
      SetBlack(canvas);
    } else {
      next = e->DrawAlone(canvas, pos, width, options);
      if (e->HasMarks(options)) marks.push_back({e, pos, next});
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
    m->Element->DrawMarks(canvas, m->Pos, m->Next, width, options);
  }
}

}  // namespace velmora
