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
//
// Whether the tree is still as it was is known only to whoever changes it: the document. It
// owns the kept layouts of its windows (TKeptLayouts) and changes its tree only between
// BeginTreeChange and EndTreeChange, so a size measured before a change is never served after
// it, whenever the windows paint.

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
  // then an element without an entry may still be one the layout measured, and what holds an
  // element can no longer be told from the entries alone.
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

// The layouts kept for the windows of one document, and the generation of its tree they were
// measured in. The windows' display states point at it (TDisplayOptions::Layouts); the document
// announces every change of its tree here.
class TKeptLayouts {
 public:
  TKeptLayouts() = default;
  TKeptLayouts(const TKeptLayouts&) = delete;
  TKeptLayouts& operator=(const TKeptLayouts&) = delete;

  // The tree is about to change: nothing kept is served again, and until the matching
  // EndTreeChange nothing is kept at all (a painting meanwhile measures afresh). Changes may
  // nest.
  void BeginTreeChange();
  // The change is made: the tree has a new generation.
  void EndTreeChange();
  unsigned long long Generation() const { return generation_; }
  bool Changing() const { return open_changes_ > 0; }

  // The layout for the state in which this canvas and these options measure now; empty while
  // the tree changes and on a surface without a metrics identity. Windows whose states are
  // equal share one.
  std::shared_ptr<TLayoutCache> For(const TCanvas& canvas, const TDisplayOptions& options);

 private:
  unsigned long long generation_ = 1;
  int open_changes_ = 0;
  // The layouts of the states seen lately, the one used last at the back.
  std::vector<std::shared_ptr<TLayoutCache>> kept_;
};

// The state in which this canvas and these options measure now, in the generation of the tree
// that their kept layouts know (0 without them).
TLayoutState LayoutStateOf(const TCanvas& canvas, const TDisplayOptions& options);

}  // namespace velmora
