#pragma once

#include <QMetaObject>
#include <QPointer>
#include <functional>
#include <utility>
#include <vector>

class QAction;
class QMenu;

namespace velmora {

class TForm1;

// What a command needs of the diagram window it acts on, so that its menu item is disabled when
// it could do nothing there.
enum class TCommandNeed {
  Selection,       // insert, edit, copy an element
  Deletable,       // delete, cut: a selection that is not an empty block staying in place
  Refinable,       // "Genauer bestimmen": a statement or a block
  BlockSelection,  // minimize or expand, show in a new window
  PasteTarget,     // a selection, and elements on the clipboard
  ZoomIn,          // below the largest zoom
  ZoomOut,         // above the smallest zoom
  OtherZoom,       // not at 100 %
  ClosableWindow,  // a block window (the whole-program window cannot close)
  // Alt and an arrow: the selection has somewhere to go that way (document/element_move.h)
  MovableUp,
  MovableDown,
  MovableOut,
  MovableIn,
};

// Whether the command can act on the window (none: no command can).
bool CanAct(TCommandNeed need, TForm1* window);

// The menu items whose state follows the window they act on. A menu shows them disabled while
// it is open; while it is closed they stay enabled, so that a shortcut never meets a state that
// the selection has since left behind (a command that cannot act does nothing, as ever).
class TCommandStates {
 public:
  TCommandStates() = default;
  // The menus it follows may outlive it by a moment (a window's children go after its members).
  ~TCommandStates();
  TCommandStates(const TCommandStates&) = delete;
  TCommandStates& operator=(const TCommandStates&) = delete;

  void Add(QAction* action, TCommandNeed need) { actions_.emplace_back(action, need); }
  // Enables each item that can act on the window and disables the others (a menu opens).
  void Update(TForm1* window) const;
  // Enables every item (the menu closed).
  void EnableAll() const;
  // Follows the menu: updated as it opens, all enabled as it closes.
  void Follow(QMenu* menu, std::function<TForm1*()> window) const;

 private:
  std::vector<std::pair<QPointer<QAction>, TCommandNeed>> actions_;
  mutable std::vector<QMetaObject::Connection> followed_;
};

}  // namespace velmora
