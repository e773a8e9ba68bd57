#include "ui/command_states.h"

#include <QAction>
#include <QMenu>

#include "document/element_move.h"
#include "document/zoom.h"
#include "model/elements.h"
#include "ui/diagram_window.h"
#include "ui/element_clipboard.h"

namespace velmora {

bool CanAct(TCommandNeed need, TForm1* window) {
  if (!window) return false;
  const TElement* sel = window->Options().CurrentSelection();
  switch (need) {
    case TCommandNeed::Selection:
      return sel != nullptr;
    case TCommandNeed::Deletable:
      return window->Commands().CanDelete();
    case TCommandNeed::Refinable:
      return window->Commands().CanRefine();
    case TCommandNeed::BlockSelection:
      return AsBlock(sel) != nullptr;
    case TCommandNeed::PasteTarget:
      return sel != nullptr && ClipboardHoldsElements();
    case TCommandNeed::ZoomIn:
      return window->Zoom() < kZoomMax;
    case TCommandNeed::ZoomOut:
      return window->Zoom() > kZoomMin;
    case TCommandNeed::OtherZoom:
      return window->Zoom() != kZoomNormal;
    case TCommandNeed::ClosableWindow:
      return window->Closable();
    case TCommandNeed::MovableUp:
    case TCommandNeed::MovableDown:
    case TCommandNeed::MovableOut:
    case TCommandNeed::MovableIn: {
      const TKeyMove move = need == TCommandNeed::MovableUp     ? TKeyMove::Up
                            : need == TCommandNeed::MovableDown ? TKeyMove::Down
                            : need == TCommandNeed::MovableOut  ? TKeyMove::Out
                                                                : TKeyMove::In;
      return KeyMoveDrop(*window->ShownBlock(), window->Options(),
                         window->Options().CurrentSelection(), move)
          .has_value();
    }
  }
  return false;
}

void TCommandStates::Update(TForm1* window) const {
  for (const auto& [action, need] : actions_) {
    // The QPointer turns null once its action is destroyed, so such an entry is skipped.
    if (action) action->setEnabled(CanAct(need, window));
  }
}

void TCommandStates::EnableAll() const {
  for (const auto& [action, need] : actions_) {
    if (action) action->setEnabled(true);
  }
}

TCommandStates::~TCommandStates() {
  // The connected lambdas hold this, and their context is the menu, so a menu that outlives this
  // object would otherwise call into freed memory.
  for (const QMetaObject::Connection& c : followed_) QObject::disconnect(c);
}

void TCommandStates::Follow(QMenu* menu, std::function<TForm1*()> window) const {
  // The window is asked for anew at each opening; a null answer disables every item.
  followed_.push_back(
      QObject::connect(menu, &QMenu::aboutToShow, menu, [this, window] { Update(window()); }));
  followed_.push_back(QObject::connect(menu, &QMenu::aboutToHide, menu, [this] { EnableAll(); }));
}

}  // namespace velmora
