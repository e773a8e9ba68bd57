#pragma once

#include <optional>
#include <unordered_set>

#include "model/display_options.h"
#include "model/element.h"
#include "model/geometry.h"
#include "render/canvas.h"

namespace velmora {

// What one painting or hit test may keep while the tree cannot change: the size of each element
// (measured once instead of once per enclosing level), and, when the canvas will only show a
// part of the surface, which elements must be painted even out of sight.
//
// It lives on the stack of the window routine that runs the painting and installs itself in
// options.Memo for that long. Sizes are kept in the elements under a stamp that no other memo
// ever gets, so nothing kept outlives the painting: an element edited or freed afterwards is
// measured afresh.
class TPaintMemo {
 public:
  TPaintMemo(TCanvas& canvas, TDisplayOptions& options);
  ~TPaintMemo();
  TPaintMemo(const TPaintMemo&) = delete;
  TPaintMemo& operator=(const TPaintMemo&) = delete;

  // The memo of the running painting when it was opened for this canvas, else empty.
  static const TPaintMemo* For(const TCanvas& canvas, const TDisplayOptions& options) {
    const TPaintMemo* memo = options.Memo;
    return memo && memo->canvas_ == &canvas ? memo : nullptr;
  }

  unsigned long long Stamp() const { return stamp_; }

  // Whether an element painted at pos in a column of width may be left out: it lies wholly out
  // of sight, and neither it nor anything inside it carries a mark (selection or drop target),
  // since marks and the selection rectangle must come out as in a full painting.
  bool CanSkip(const TElement& element, TSize size, TPoint pos, int width) const;
  // Whether everything of a sequence from the row y downwards lies below the visible area and
  // nothing in the painting carries a mark, so that the rest of it may be left out.
  bool RestOutOfSight(int y) const;

 private:
  TCanvas* canvas_;
  TDisplayOptions& options_;
  TPaintMemo* outer_;
  unsigned long long stamp_;
  std::optional<TRect> visible_;
  int margin_ = 0;
  // The marked elements (selected, drop target) and every element that holds one inside it.
  std::unordered_set<const TElement*> pinned_;
};

}  // namespace velmora
