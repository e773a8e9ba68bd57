#pragma once

#include <memory>
#include <optional>

#include "model/display_options.h"
#include "model/element.h"
#include "model/geometry.h"
#include "render/canvas.h"
#include "render/layout_cache.h"

namespace velmora {

// What one painting or hit test may keep while the tree cannot change: the size of each element
// (measured once instead of once per enclosing level) and where it lies in what holds it, and,
// when the canvas will only show a part of the surface, which elements lie out of sight.
//
// It lives on the stack of the window routine that runs the painting and installs itself in
// options.Scratch.Memo for that long. Sizes are kept in the elements under a stamp: the stamp of
// the layout the window keeps (layout_cache.h) when it keeps one; else the stamp of the memo it
// was opened inside when that one measures in the same state (one measuring for a picture painted
// in parts); else a stamp that no other memo ever gets, so that nothing kept outlives the
// painting.
class TPaintMemo {
 public:
  // keep tells which elements keep their sizes when the memo opens a layout of its own (neither
  // the window's nor an outer memo's): paintings in parts inside this memo want Everything.
  TPaintMemo(TCanvas& canvas, TDisplayOptions& options,
             TLayoutCache::TKeep keep = TLayoutCache::TKeep::Owners);
  ~TPaintMemo();
  TPaintMemo(const TPaintMemo&) = delete;
  TPaintMemo& operator=(const TPaintMemo&) = delete;

  // The memo of the running painting when it was opened for this canvas, else empty.
  static const TPaintMemo* For(const TCanvas& canvas, const TDisplayOptions& options) {
    const TPaintMemo* memo = options.Scratch.Memo;
    return memo && memo->canvas_ == &canvas ? memo : nullptr;
  }

  unsigned long long Stamp() const { return layout_->Stamp(); }

  // ---- The entries kept in the elements ----
  // The element's entry under this stamp, or empty when it was not measured under it.
  TElement::TLayoutEntry* Entry(const TElement& e) const;
  // Measures e, which has no entry under this stamp, and keeps its size in a fresh entry, in
  // place of the one used less lately (none for a statement when this layout keeps the sizes of
  // owners only), with the places of its branch blocks: what GetSize does when it finds no entry.
  struct TMeasured {
    TSize Size;
    TElement::TLayoutEntry* Entry;  // empty when none is kept
  };
  TMeasured MeasureAndKeep(const TElement& e) const;
  // Records where e lies: in the body of holder, at index, offset below the body's first
  // element; or, for a branch block, in slot index of holder. e was measured under this stamp.
  void Place(const TElement& e, const TElement& holder, int index, int offset) const;
  // The size of e (measured under this stamp when it was not yet), placed as Place does: what a
  // block's measuring asks of each element of its body, with one look for its entry.
  TSize SizeAndPlace(const TElement& e, const TElement& holder, int index, int offset) const;
  // The block's body is measured (again): the order of its elements kept from before is dropped.
  void ForgetBody(const TElement& block) const { layout_->ForgetBody(block); }
  // The order of the block's body, to be filled by its measuring (long bodies only: a short one
  // is walked when needed); empty when it would not serve.
  std::vector<const TElement*>* BodyToFill(const TElement& block) const {
    return layout_->BodyToFill(block);
  }

  // ---- Painting only what is seen ----
  // Whether an element of that size painted at pos in a column of width may be left out: it lies
  // wholly out of sight, with the margin that its marks and connectors reach beyond its rectangle.
  bool CanSkip(TSize size, TPoint pos, int width) const;

  // Where a sequence goes on after e, whose successor's top is nextY: the next element that
  // must be painted and its top. Every element passed over may be left out (it lies above or
  // below what is seen); empty when that is true of all that follow.
  struct TResume {
    const TElement* Element;
    int Y;
  };
  std::optional<TResume> ResumeAfter(const TElement& e, int nextY) const;

  // ---- Where an element is painted ----
  // Where the painting of options.Scratch.DisplayRoot at origin puts the element: its top (left
  // corner in the Struktogramm view, line in the flowchart view) and its size, found from the
  // element up through the holders and then down through body offsets and branch origins.
  struct TPlacement {
    bool Known = false;    // false: the layout cannot tell; search the tree instead
    bool Painted = false;  // the painting does not reach it (a minimized block, another block)
    TPoint Pos;
    TSize Size;
  };
  TPlacement PlacementOf(const TElement& element, TPoint origin) const;

  // ---- Hit testing ----
  // The first element of the sequence from e (top at y) whose bottom row reaches py, with its
  // top; the ones before it cannot hold a point of row py. Empty when none does.
  std::optional<TResume> FirstReaching(const TElement& e, int y, int py) const;

 private:
  // The body index of e under this stamp: e is in the body of a block that was measured.
  const TElement::TLayoutEntry* BodyEntry(const TElement& e) const;
  // From the element `from` (its entry, top at fromY) on along its body, the first element whose
  // bottom row is at least y, or the element at stopIndex if that comes first; empty when there
  // is neither. A few steps, then halving over the body.
  std::optional<TResume> FirstBottomFrom(const TElement::TLayoutEntry& fromEntry,
                                         const TElement& from, int fromY, long long y,
                                         int stopIndex) const;
  TCanvas* canvas_;
  TDisplayOptions& options_;
  TPaintMemo* outer_;
  std::shared_ptr<TLayoutCache> layout_;
  std::optional<TRect> visible_;
  TTextPlaces* outer_text_places_;  // the canvas's before this memo
  int margin_ = 0;
};

}  // namespace velmora
