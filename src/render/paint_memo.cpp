#include "render/paint_memo.h"

#include <algorithm>
#include <limits>

#include "model/elements.h"
#include "render/element_drawing.h"
#include "render/kind_drawing.h"

namespace velmora {
namespace {

// Walking a few elements costs less than finding the place by halving.
constexpr int kWalkBeforeHalving = 8;

}  // namespace

TPaintMemo::TPaintMemo(TCanvas& canvas, TDisplayOptions& options, TLayoutCache::TKeep keep)
    : canvas_(&canvas),
      options_(options),
      outer_(options.Scratch.Memo),
      layout_(options.Layouts ? options.Layouts->For(canvas, options) : nullptr),
      visible_(canvas.VisibleArea()),
      outer_text_places_(canvas.KeptTextPlaces) {
  if (!layout_) {
    TLayoutState state = LayoutStateOf(canvas, options);
    // A painting opened inside memos of which one measures alike (a picture painted strip by
    // strip, a printout page by page) shares its sizes: the tree cannot change while the outer
    // memos last, so the whole picture is measured once, not once per part.
    for (const TPaintMemo* m = outer_; m && state.Metrics; m = m->outer_) {
      if (m->layout_->State() == state) {
        layout_ = m->layout_;
        break;
      }
    }
    if (!layout_) layout_ = std::make_shared<TLayoutCache>(std::move(state), keep);
  }
  // No text changes while a layout lasts: the surface keeps the places of long texts with it.
  canvas.KeptTextPlaces = &layout_->TextPlaces();
  options.Scratch.Memo = this;
  if (!visible_) return;
  // Room for everything an element paints beyond its own rectangle: arrow heads, labels beside
  // connectors, the row below a Struktogramm rectangle, the selection and drop marks.
  margin_ = 64 + 4 * std::max(options.Spacing, 0);
}

TPaintMemo::~TPaintMemo() {
  options_.Scratch.Memo = outer_;
  canvas_->KeptTextPlaces = outer_text_places_;
}

TElement::TLayoutEntry* TPaintMemo::Entry(const TElement& e) const {
  TElement::TLayoutEntry* entry = layout_->EntryOf(e);
  if (entry) e.Layout->Recent = static_cast<unsigned char>(entry - e.Layout->Entry.data());
  return entry;
}

TPaintMemo::TMeasured TPaintMemo::MeasureAndKeep(const TElement& e) const {
  // The kind is asked once: it costs a call, and the first measuring asks it of every element.
  const TElementKind kind = e.Kind();
  const TSize size = DrawingOf(kind).MeasureSize(e, *canvas_, options_);
  if (!layout_->KeepsStatements() && kind == TElementKind::Anweisung) return {size, nullptr};
  if (!e.Layout) e.Layout = std::make_unique<TElement::TLayoutEntries>();
  TElement::TLayoutEntries& kept = *e.Layout;
  const unsigned char i = kept.Recent == 0 ? 1 : 0;
  TElement::TLayoutEntry& entry = kept.Entry[i];
  if (entry.Stamp != 0) NoteEntryGivenUp(entry.Stamp);
  entry = TElement::TLayoutEntry{};
  entry.Stamp = Stamp();
  entry.Size = size;
  kept.Recent = i;
  // The branch blocks were measured with it: they lie in its slots. (A block records its body
  // as it measures it.)
  if (HasBranchBlocks(kind)) {
    const TBedingung& c = static_cast<const TBedingung&>(e);
    for (int k = 1; k <= c.DrawnBranchCount(); ++k) {
      if (const TBlock* b = c.Branch(k)) Place(*b, e, k, 0);
    }
  }
  return {size, &entry};
}

void TPaintMemo::Place(const TElement& e, const TElement& holder, int index, int offset) const {
  SizeAndPlace(e, holder, index, offset);
}

TSize TPaintMemo::SizeAndPlace(const TElement& e, const TElement& holder, int index,
                               int offset) const {
  TElement::TLayoutEntry* entry = Entry(e);
  if (!entry) {
    const TMeasured measured = MeasureAndKeep(e);
    entry = measured.Entry;
    if (!entry) return measured.Size;
  }
  entry->Holder = &holder;
  entry->Index = index;
  entry->Offset = offset;
  return entry->Size;
}

bool TPaintMemo::CanSkip(TSize size, TPoint pos, int width) const {
  if (!visible_) return false;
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

const TElement::TLayoutEntry* TPaintMemo::BodyEntry(const TElement& e) const {
  const TElement::TLayoutEntry* entry = Entry(e);
  return entry && AsBlock(entry->Holder) ? entry : nullptr;
}

std::optional<TPaintMemo::TResume> TPaintMemo::FirstBottomFrom(
    const TElement::TLayoutEntry& fromEntry, const TElement& from, int fromY, long long y,
    int stopIndex) const {
  // A few steps along the sequence first: most bodies are short.
  const TElement* e = &from;
  int top = fromY;
  int index = fromEntry.Index;
  for (int step = 0; e && step < kWalkBeforeHalving; ++step, ++index) {
    const int h = GetSize(*e, *canvas_, options_).H;
    if (index >= stopIndex || top + static_cast<long long>(h) >= y) return TResume{e, top};
    top += h;
    e = e->Next.get();
  }
  if (!e) return std::nullopt;
  const TElement::TLayoutEntry* entry = Entry(*e);
  if (!entry || entry->Holder != fromEntry.Holder || entry->Index != index) {
    return TResume{e, top};  // no entry to go by: on step by step
  }
  // The bottoms grow along the body (every element is at least one row high): halve.
  const std::vector<const TElement*>& body = layout_->Body(*fromEntry.Holder);
  const long long base = static_cast<long long>(top) - entry->Offset;
  size_t lo = index;
  size_t hi = std::min(body.size(), static_cast<size_t>(stopIndex));
  while (lo < hi) {
    const size_t mid = lo + (hi - lo) / 2;
    const TElement::TLayoutEntry* m = Entry(*body[mid]);
    if (!m || m->Index != static_cast<int>(mid)) return TResume{e, top};
    if (base + m->Offset + m->Size.H >= y) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  if (lo >= body.size()) return std::nullopt;
  const TElement::TLayoutEntry* found = Entry(*body[lo]);
  return TResume{body[lo], static_cast<int>(base + found->Offset)};
}

std::optional<TPaintMemo::TResume> TPaintMemo::ResumeAfter(const TElement& e, int nextY) const {
  const TElement* next = e.Next.get();
  if (!next) return std::nullopt;
  if (!visible_) return TResume{next, nextY};
  const TRect& v = *visible_;
  const TElement::TLayoutEntry* entry = layout_->Damaged() ? nullptr : BodyEntry(e);
  const TElement::TLayoutEntry* nextEntry = entry ? Entry(*next) : nullptr;
  if (!nextEntry || nextEntry->Holder != entry->Holder || nextEntry->Index != entry->Index + 1) {
    // Without entries to go by: one element after the other, and when the rest lies below
    // what is seen, the rest is left out.
    if (static_cast<long long>(nextY) - margin_ >= v.Bottom) return std::nullopt;
    return TResume{next, nextY};
  }

  // Where the passing over must stop: at the block the window shows, which ends every
  // sequence it stands in.
  int stop = std::numeric_limits<int>::max();
  if (const TElement* root = options_.Scratch.DisplayRoot) {
    const TElement::TLayoutEntry* r = Entry(*root);
    if (r && r->Holder == entry->Holder && r->Index > entry->Index) stop = r->Index;
  }
  auto at = [&](int index) -> std::optional<TResume> {
    if (index == std::numeric_limits<int>::max()) return std::nullopt;
    const std::vector<const TElement*>& body = layout_->Body(*entry->Holder);
    if (static_cast<size_t>(index) >= body.size()) return std::nullopt;
    const TElement::TLayoutEntry* target = Entry(*body[index]);
    if (!target || target->Index != index) return TResume{next, nextY};
    return TResume{body[index], nextY + (target->Offset - nextEntry->Offset)};
  };

  if (static_cast<long long>(nextY) - margin_ >= v.Bottom) {
    return at(stop);  // everything after lies below what is seen
  }
  // Pass over what lies above what is seen: up to the first element whose bottom comes within
  // the margin of the top.
  const std::optional<TResume> reaching =
      FirstBottomFrom(*nextEntry, *next, nextY, static_cast<long long>(v.Top) - margin_, stop);
  if (reaching) return reaching;
  return at(stop);
}

TPaintMemo::TPlacement TPaintMemo::PlacementOf(const TElement& element, TPoint origin) const {
  TPlacement placement;
  const TElement* root = options_.Scratch.DisplayRoot;
  // Without every element's entry, one without an entry may still be painted: search instead.
  if (!root || layout_->Damaged() || !layout_->KeepsStatements()) return placement;
  GetSize(*root, *canvas_, options_);  // measures what the painting reaches, holders with it
  placement.Known = true;
  std::vector<const TElement*> path;  // from the element up to the root
  for (const TElement* e = &element;;) {
    path.push_back(e);
    if (e == root) break;
    const TElement::TLayoutEntry* entry = Entry(*e);
    if (!entry || !entry->Holder) return placement;  // not painted
    e = entry->Holder;
  }
  TPoint pos = origin;
  for (size_t i = path.size() - 1; i > 0; --i) {
    const TElement* holder = path[i];
    const TElement::TLayoutEntry* entry = Entry(*path[i - 1]);
    if (const TBedingung* c = AsBedingung(holder)) {
      pos = GetBranchOrigin(*c, *canvas_, pos, options_, entry->Index);
    } else {
      pos = GetBodyOrigin(*AsBlock(holder), pos, options_);
      pos.Y += entry->Offset;
    }
  }
  placement.Painted = true;
  placement.Pos = pos;
  placement.Size = GetSize(element, *canvas_, options_);
  return placement;
}

std::optional<TPaintMemo::TResume> TPaintMemo::FirstReaching(const TElement& e, int y,
                                                             int py) const {
  const TElement::TLayoutEntry* entry = layout_->Damaged() ? nullptr : BodyEntry(e);
  if (!entry) return TResume{&e, y};
  return FirstBottomFrom(*entry, e, y, py, std::numeric_limits<int>::max());
}

}  // namespace velmora
