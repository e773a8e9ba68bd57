#include "render/layout_cache.h"

#include <algorithm>

#include "model/block.h"
#include "model/limits.h"
#include "render/canvas.h"

namespace velmora {
namespace {

// A few windows with a few states each; the oldest go when there are more.
constexpr size_t kKeptStates = 8;

// Every layout alive (kept, or held by a painting under way): few at any time. Never taken
// down, so that the kept layouts may still leave it when they go at the program's end.
std::vector<TLayoutCache*>& Alive() {
  static auto* alive = new std::vector<TLayoutCache*>;
  return *alive;
}

}  // namespace

unsigned long long NewLayoutStamp() {
  static unsigned long long last = 0;
  return ++last;
}

TLayoutCache::TLayoutCache(TLayoutState state, TKeep keep)
    : state_(std::move(state)), keep_(keep), stamp_(NewLayoutStamp()) {
  Alive().push_back(this);
}

TLayoutCache::~TLayoutCache() {
  std::erase(Alive(), this);
}

void NoteEntryGivenUp(unsigned long long stamp) {
  for (TLayoutCache* layout : Alive()) {
    if (layout->stamp_ == stamp) layout->damaged_ = true;
  }
}

const std::vector<const TElement*>& TLayoutCache::Body(const TElement& block) {
  std::vector<const TElement*>& body = bodies_[&block];
  if (body.empty()) {
    if (const TBlock* b = AsBlock(&block)) {
      for (const TElement* e = b->First.get(); e; e = e->Next.get()) body.push_back(e);
    }
  }
  return body;
}

TElement::TLayoutEntry* TLayoutCache::EntryOf(const TElement& element) const {
  if (!element.Layout) return nullptr;
  for (TElement::TLayoutEntry& entry : element.Layout->Entry) {
    if (entry.Stamp == stamp_) return &entry;
  }
  return nullptr;
}

void TLayoutCache::Forget(const TElement& element) {
  // The places of characters are keyed by where texts lie in memory, which an edit may reuse.
  text_places_.Entries.clear();
  for (const TElement* e = &element; e;) {
    TElement::TLayoutEntry* entry = EntryOf(*e);
    if (!entry) return;
    const TElement* holder = entry->Holder;
    *entry = TElement::TLayoutEntry{};
    ForgetBody(*e);
    e = holder;
  }
}

void TKeptLayouts::BeginTreeChange() {
  ++open_changes_;
}

void TKeptLayouts::Changed(const TElement& element) {
  for (const auto& layout : kept_) {
    if (!layout->Damaged()) layout->Forget(element);
  }
}

const TElement* TKeptLayouts::KnownHolder(const TElement& element) const {
  if (Changing()) return nullptr;
  for (const auto& layout : kept_) {
    if (layout->Damaged()) continue;  // it may have missed a change
    if (const TElement::TLayoutEntry* entry = layout->EntryOf(element); entry && entry->Holder) {
      return entry->Holder;
    }
  }
  return nullptr;
}

std::optional<std::vector<const TElement*>> TKeptLayouts::KnownHolders(const TElement& element,
                                                                       const TElement& root) const {
  std::vector<const TElement*> holders;
  for (const TElement* e = &element; e != &root;) {
    e = KnownHolder(*e);
    // No tree nests deeper than the limit: a longer climb is no climb to trust.
    if (!e || holders.size() > static_cast<size_t>(kMaxNesting)) return std::nullopt;
    holders.push_back(e);
  }
  return holders;
}

void TKeptLayouts::EndTreeChange(bool wholeTree) {
  if (open_changes_ > 0) --open_changes_;
  if (!wholeTree) return;
  ++generation_;
  // Nothing kept can serve again; what a painting under way holds stays with it.
  kept_.clear();
}

TLayoutState LayoutStateOf(const TCanvas& canvas, const TDisplayOptions& options) {
  TLayoutState state;
  state.Metrics = canvas.MetricsIdentity();
  state.TreeGeneration = options.Layouts ? options.Layouts->Generation() : 0;
  state.Flowchart = options.Flowchart;
  state.Din = options.Din;
  state.Printing = options.Printing;
  state.Spacing = options.Spacing;
  state.Minimized.reserve(options.MinimizedCount());
  for (int i = 1; i <= options.MinimizedCount(); ++i) {
    state.Minimized.push_back(options.MinimizedSlot(i));
  }
  return state;
}

std::shared_ptr<TLayoutCache> TKeptLayouts::For(const TCanvas& canvas,
                                                const TDisplayOptions& options) {
  if (Changing() || !canvas.MetricsIdentity()) return nullptr;
  TLayoutState state = LayoutStateOf(canvas, options);
  state.TreeGeneration = generation_;
  // A damaged layout is dropped: its state starts again under a new stamp.
  std::erase_if(kept_, [](const auto& layout) { return layout->Damaged(); });
  auto found = std::find_if(kept_.begin(), kept_.end(),
                            [&](const auto& layout) { return layout->State() == state; });
  std::shared_ptr<TLayoutCache> layout;
  if (found != kept_.end()) {
    layout = *found;
    kept_.erase(found);
  } else {
    layout = std::make_shared<TLayoutCache>(std::move(state));
    if (kept_.size() >= kKeptStates) kept_.erase(kept_.begin());
  }
  kept_.push_back(layout);
  return layout;
}

}  // namespace velmora
