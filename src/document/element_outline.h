#pragma once

#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace velmora {

class TBlock;
class TDisplayOptions;
class TElement;

// The diagram of a window as a tree of items, the way a screen reader reads it: the shown block
// at the top, below a block the elements of its body, below a decision or a loop its branch
// blocks (the yes and no branch, the body). A block minimized in the window shows no items
// below it, as it shows nothing of its body. The editor's accessibility and a browser editor's
// ARIA tree read the same outline and the same names.
//
// An outline is a picture of the tree at the time it was made: it is made anew after the tree
// changes or a block is minimized or expanded.
class TElementOutline {
 public:
  TElementOutline(const TBlock& shown, const TDisplayOptions& options);

  const TBlock& Top() const { return *top_; }
  bool Contains(const TElement* e) const;
  // The item above e, empty for the top (and for what the outline does not contain).
  const TElement* Parent(const TElement& e) const;
  // e's place among its parent's items, from 0; -1 for the top.
  int Index(const TElement& e) const;
  std::span<const TElement* const> Children(const TElement& e) const;
  // How deep e lies: 1 for the top.
  int Level(const TElement& e) const;

 private:
  struct TPlace {
    const TElement* Parent = nullptr;
    int Index = -1;
  };
  const TBlock* top_;
  std::unordered_map<const TElement*, TPlace> parents_;
  std::unordered_map<const TElement*, std::vector<const TElement*>> children_;
};

// What an item of the outline is called (UTF-8): the kind and the text, "Entscheidung: x > 0",
// "Zählschleife: i von 1 bis n", "Anweisung" for an empty text; a branch block by its place,
// "Ja-Zweig", "Nein-Zweig", "Rumpf" (the text a file gives it is no help to a listener). parent
// is the item above e in the outline, empty for the top.
std::string SpokenName(const TElement& e, const TElement* parent);

}  // namespace velmora
