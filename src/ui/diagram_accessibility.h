#pragma once

#include <QAccessible>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "document/element_outline.h"
#include "document/history/modified_state.h"

class QAccessibleInterface;
class QObject;
class QString;

namespace velmora {

class TElement;
class TForm1;

// What a screen reader finds in a diagram window (through Qt's accessibility, AT-SPI on Linux):
// the window is a tree, each element an item of it, as an item view exposes the items it paints.
// An item's name is the element's kind and text (document/element_outline.h: the same outline and
// names a browser editor gives its ARIA tree), its states whether it is selected, focused,
// expandable and collapsed (a minimized block), its items below it what it holds; its actions
// select it, edit its text and delete it. The selection is announced as it moves.
//
// The items have no QObject of their own: each is registered with Qt once asked for and lives
// until its element is freed, the window shows another block or the window goes.
class TDiagramAccessibility {
 public:
  explicit TDiagramAccessibility(TForm1& window);
  ~TDiagramAccessibility();
  TDiagramAccessibility(const TDiagramAccessibility&) = delete;
  TDiagramAccessibility& operator=(const TDiagramAccessibility&) = delete;

  TForm1& Window() const { return window_; }
  // The outline of what the window shows now.
  const TElementOutline& Outline();
  // The item of an element of the outline, registered with Qt; empty for anything else.
  QAccessibleInterface* ItemFor(const TElement* e);
  // The item of the window's current selection, when the outline holds it.
  QAccessibleInterface* SelectedItem();

  // The window painted anew (after a change, a new selection, a minimized block): when a screen
  // reader listens, it hears of a changed tree and of a selection that moved.
  void Changed();
  // The window got the focus: the screen reader hears which element has it.
  void FocusIn();
  // The elements are about to be freed: their items go.
  void Forget(const std::unordered_set<const TElement*>& freed);
  // The window shows another block: every item goes.
  void Reset();

 private:
  // What decides the outline: the tree's state, the block shown and its minimized blocks.
  struct TShape {
    TModifiedState::TVersion Version = 0;
    const TElement* Shown = nullptr;
    std::vector<const TElement*> Minimized;
    bool operator==(const TShape&) const = default;
  };
  TShape CurrentShape() const;
  void Announce(const TElement* selection);

  TForm1& window_;
  std::optional<TElementOutline> outline_;
  std::optional<TShape> outline_shape_;
  std::unordered_map<const TElement*, QAccessible::Id> items_;
  const TElement* announced_ = nullptr;
};

// Makes Qt ask us for the accessibility of diagram windows; once is enough.
void InstallDiagramAccessibility();

}  // namespace velmora
