#include "render/paint_memo.h"

#include <algorithm>

#include "model/elements.h"

namespace velmora {
namespace {

unsigned long long NextStamp() {
  static unsigned long long last = 0;
  return ++last;
}

bool IsMarked(const TElement& e, const TDisplayOptions& options) {
  return &e == options.DropTarget || (options.ShowSelection && options.IsSelected(&e));
}

// Adds to pinned every element of the sequence from head that is marked or holds a marked
// element; true when there was one. Follows the sequence with a loop and nesting by recursion.
bool CollectPinned(const TElement* head, const TDisplayOptions& options, bool wholeSequence,
                   std::unordered_set<const TElement*>& pinned) {
  bool any = false;
  for (const TElement* e = head; e; e = wholeSequence ? e->Next.get() : nullptr) {
    bool inside = IsMarked(*e, options);
    if (const TBlock* b = AsBlock(e)) {
      inside = CollectPinned(b->First.get(), options, true, pinned) || inside;
    } else if (const TBedingung* c = AsBedingung(e)) {
      for (int i = 1; i <= std::min(c->BranchCount, 2); ++i) {
        inside = CollectPinned(c->Branch(i), options, false, pinned) || inside;
      }
    }
    if (inside) {
      pinned.insert(e);
      any = true;
    }
  }
  return any;
}

}  // namespace

TPaintMemo::TPaintMemo(TCanvas& canvas, TDisplayOptions& options)
    : canvas_(&canvas), options_(options), outer_(options.Memo), stamp_(NextStamp()),
      visible_(canvas.VisibleArea()) {
  options.Memo = this;
  if (!visible_) return;
  // Room for everything an element paints beyond its own rectangle: arrow heads, labels beside
  // connectors, the row below a Struktogramm rectangle.
  margin_ = 64 + 4 * std::max(options.Spacing, 0);
  if (options.DisplayRoot) CollectPinned(options.DisplayRoot, options, false, pinned_);
}

TPaintMemo::~TPaintMemo() { options_.Memo = outer_; }

bool TPaintMemo::CanSkip(const TElement& element, TSize size, TPoint pos, int width) const {
  if (!visible_ || pinned_.count(&element)) return false;
  long long left, right;
  if (options_.Flowchart) {
    left = static_cast<long long>(pos.X) - size.W / 2;
    right = static_cast<long long>(pos.X) + size.W / 2;
  } else {
    left = pos.X;
    right = static_cast<long long>(pos.X) + std::max(width, size.W);
  }
  const long long top = pos.Y;
  const long long bottom = static_cast<long long>(pos.Y) + size.H;
  const TRect& v = *visible_;
  return bottom + margin_ < v.Top || top - margin_ >= v.Bottom || right + margin_ < v.Left ||
         left - margin_ >= v.Right;
}

bool TPaintMemo::RestOutOfSight(int y) const {
  return visible_ && pinned_.empty() && static_cast<long long>(y) - margin_ >= visible_->Bottom;
}

}  // namespace velmora
