#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "model/display_options.h"
#include "model/element.h"
#include "render/canvas.h"

// Sizes kept from one painting to the next. A window of the editor paints and hit-tests many
// times between two edits (every scroll step, every mouse move of a drag); measuring the whole
// document each time would make both cost as much as the document is large. So the sizes that a
// painting measures stay in the elements under a stamp (TElement::Layout) that stands for one
// layout state: everything a size depends on. The state is compared field by field, never by a
// hash, and a stamp is never given to another state: a size is only served for exactly the
// state it was measured in.

namespace velmora {

class TCanvas;

// Everything the sizes of a tree depend on besides the tree itself.
struct TLayoutState {
  unsigned long long TreeGeneration = 0;
  const void* Metrics = nullptr;  // the surface's font (TCanvas::MetricsIdentity)
  bool Flowchart = false;
  bool Printing = false;
  int Spacing = 0;
  // The minimized blocks, in the window's order (two orders of the same blocks just make two
  // states).
  std::vector<const TElement*> Minimized;

  bool operator==(const TLayoutState&) const = default;
};

// The layout of one state: its stamp, and the elements of long bodies in order, so that a
// painting or hit test can go straight to the part of a body it needs.
class TLayoutCache {
 public:
  explicit TLayoutCache(TLayoutState state);
  friend void NoteEntryGivenUp(unsigned long long stamp);
  ~TLayoutCache();
  TLayoutCache(const TLayoutCache&) = delete;
  TLayoutCache& operator=(const TLayoutCache&) = delete;

  const TLayoutState& State() const { return state_; }
  unsigned long long Stamp() const { return stamp_; }
  // Whether an element gave up an entry under this stamp for another one (each keeps two):
  // then an element without an entry may still be one the layout measured, and what holds a
  // mark can no longer be told from the entries alone.
  bool Damaged() const { return damaged_; }

  // The elements of the body of block in order; built on first use under this stamp.
  const std::vector<const TElement*>& Body(const TElement& block);
  // What the surfaces of this state learn about the places of characters in long texts: no text
  // changes while the state lasts.
  TTextPlaces& TextPlaces() { return text_places_; }

 private:
  TLayoutState state_;
  unsigned long long stamp_;
  bool damaged_ = false;
  std::unordered_map<const TElement*, std::vector<const TElement*>> bodies_;
  TTextPlaces text_places_;
};

// A stamp no one had before.
unsigned long long NewLayoutStamp();

// An element gave up its entry under this stamp: the layout of that stamp, while there is one,
// is damaged.
void NoteEntryGivenUp(unsigned long long stamp);

// The tree may have changed (an edit is about to be made or was made, the document was
// replaced): no size measured before is served again. The document calls this around every
// edit.
void NoteTreeChange();
unsigned long long TreeGeneration();

// The state in which this canvas and these options measure now.
TLayoutState LayoutStateOf(const TCanvas& canvas, const TDisplayOptions& options);

// The layout kept for the state in which this canvas and these options measure now; empty when
// they do not keep one (options.KeepLayout unset, or a surface without a metrics identity).
// Windows whose states are equal share one.
std::shared_ptr<TLayoutCache> KeptLayout(const TCanvas& canvas, const TDisplayOptions& options);

}  // namespace velmora
