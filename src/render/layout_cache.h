#pragma once

#include <memory>
#include <optional>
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
// it, whenever the windows paint. A change that names the elements it changes (Changed) costs
// only their sizes and those of what holds them up to the root: everything else keeps its
// entries, and the next painting measures again what lost them.

namespace velmora {

class TCanvas;

// Everything the sizes of a tree depend on besides the tree itself.
struct TLayoutState {
  unsigned long long TreeGeneration = 0;
  const void* Metrics = nullptr;  // the surface's font (TCanvas::MetricsIdentity)
  bool Flowchart = false;
  bool Din = false;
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
  // Which elements keep their sizes: all of them, or only those that own others. A layout that
  // serves many paintings (a window's, a picture's painted strip by strip) keeps all, so that
  // each painting finds its place in a long body by halving; one painting alone (a trace, a hit
  // test) measures a statement again when it asks, which costs its text and no memory.
  enum class TKeep { Everything, Owners };

  explicit TLayoutCache(TLayoutState state, TKeep keep = TKeep::Everything);
  friend void NoteEntryGivenUp(unsigned long long stamp);
  ~TLayoutCache();
  TLayoutCache(const TLayoutCache&) = delete;
  TLayoutCache& operator=(const TLayoutCache&) = delete;

  const TLayoutState& State() const { return state_; }
  bool KeepsStatements() const { return keep_ == TKeep::Everything; }
  unsigned long long Stamp() const { return stamp_; }
  // Whether an element gave up an entry under this stamp for another one (each keeps two):
  // then an element without an entry may still be one the layout measured, and what holds an
  // element can no longer be told from the entries alone.
  bool Damaged() const { return damaged_; }

  // The elements of the body of block in order; built on first use under this stamp, after the
  // block was measured under it.
  const std::vector<const TElement*>& Body(const TElement& block);
  // The block is measured (again): its body may have changed. The room stays for the next
  // order of the body.
  void ForgetBody(const TElement& block) {
    if (auto found = bodies_.find(&block); found != bodies_.end()) found->second.clear();
  }
  // The order of the block's body, emptied, for whoever measures the block to fill as it goes;
  // empty when statements keep no sizes, which halving over the body would need.
  std::vector<const TElement*>* BodyToFill(const TElement& block) {
    if (!KeepsStatements()) return nullptr;
    std::vector<const TElement*>& body = bodies_[&block];
    body.clear();
    return &body;
  }

  // The element changed: it and every element that holds it, up to the root, lose their
  // entries under this stamp. Going up stops at an element that has none: nothing this layout
  // keeps depends on it (it was not measured, as inside a minimized block, or lost its entry to
  // an earlier change, which took its holders' with it).
  void Forget(const TElement& element);
  // The element's entry under this stamp, if it has one.
  TElement::TLayoutEntry* EntryOf(const TElement& element) const;
  // What the surfaces of this state learn about the places of characters in long texts: no text
  // changes while the state lasts.
  TTextPlaces& TextPlaces() { return text_places_; }

 private:
  TLayoutState state_;
  TKeep keep_;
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

  // The tree is about to change: until the matching EndTreeChange nothing kept is served (a
  // painting meanwhile measures afresh). Changes may nest.
  void BeginTreeChange();
  // The element changes (its text, its body or branch blocks, or what follows it in its
  // sequence), or is about to: told while it and what holds it are still there. It and its
  // holders up to the root lose their kept sizes; the next painting measures them again, and
  // with them where the elements of the changed bodies lie.
  void Changed(const TElement& element);
  // The change is made. A change of the whole tree (one not told element by element) gives the
  // tree a new generation: nothing measured before it is served again.
  void EndTreeChange(bool wholeTree = true);
  unsigned long long Generation() const { return generation_; }
  bool Changing() const { return open_changes_ > 0; }

  // What holds the element (the block whose body holds its sequence, or the decision or loop
  // whose branch block it is) as a kept layout recorded it when it measured the holder; empty
  // when none can tell (the root, an element measured by no kept layout since it or what holds
  // it last changed, or while the tree changes). A holder recorded stays right until the
  // element is told changed or moved, which drops the record.
  const TElement* KnownHolder(const TElement& element) const;
  // The elements that hold element, innermost first, up to root, as KnownHolder tells them;
  // empty when it cannot tell all the way up. Its length is the element's depth (root at 0).
  std::optional<std::vector<const TElement*>> KnownHolders(const TElement& element,
                                                           const TElement& root) const;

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
