#include "document/element_outline.h"

#include "document/document_messages.h"
#include "model/display_options.h"
#include "model/elements.h"
#include "model/encoding.h"

namespace velmora {

namespace {
const std::vector<const TElement*> kNoChildren;
}  // namespace

TElementOutline::TElementOutline(const TBlock& shown, const TDisplayOptions& options)
    : top_(&shown) {
  // Breadth first with a list of elements still to open: nesting is bounded, but sequences are
  // not, and neither is recursion here.
  std::vector<const TElement*> open{&shown};
  while (!open.empty()) {
    const TElement* e = open.back();
    open.pop_back();
    std::vector<const TElement*> below;
    if (const TBlock* b = AsBlock(e)) {
      if (!options.IsMinimized(b)) {
        for (const TElement* x = b->First.get(); x; x = x->Next.get()) below.push_back(x);
      }
    } else if (const TBedingung* c = AsBedingung(e)) {
      for (int i = 1; i <= c->DrawnBranchCount(); ++i) {
        if (c->Branch(i)) below.push_back(c->Branch(i));
      }
    }
    if (below.empty()) continue;
    for (size_t i = 0; i < below.size(); ++i) {
      parents_[below[i]] = {e, static_cast<int>(i)};
      open.push_back(below[i]);
    }
    children_[e] = std::move(below);
  }
}

bool TElementOutline::Contains(const TElement* e) const {
  return e && (e == static_cast<const TElement*>(top_) || parents_.contains(e));
}

const TElement* TElementOutline::Parent(const TElement& e) const {
  const auto it = parents_.find(&e);
  return it == parents_.end() ? nullptr : it->second.Parent;
}

int TElementOutline::Index(const TElement& e) const {
  const auto it = parents_.find(&e);
  return it == parents_.end() ? -1 : it->second.Index;
}

std::span<const TElement* const> TElementOutline::Children(const TElement& e) const {
  const auto it = children_.find(&e);
  return it == children_.end() ? kNoChildren : it->second;
}

int TElementOutline::Level(const TElement& e) const {
  int level = 1;
  for (const TElement* p = Parent(e); p; p = Parent(*p)) ++level;
  return level;
}

std::string SpokenName(const TElement& e, const TElement* parent) {
  if (const TBedingung* holder = AsBedingung(parent)) {
    // A branch block: named by its place.
    if (holder->Kind() != TElementKind::If) return msg::BodyName();
    return holder->Branch(1) == &e ? msg::YesBranchName() : msg::NoBranchName();
  }
  const std::string kind = msg::KindName(e.Kind());
  if (e.Text.empty()) return kind;
  return msg::NamedItem(kind, Cp1252ToUtf8(e.Text));
}

}  // namespace velmora
