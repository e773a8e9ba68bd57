#pragma once

#include <memory>

#include "model/element.h"

namespace velmora {

// The element kinds the insert commands create. The sender of an insert command (a menu item, a
// tool-bar button, a pop-up item) carries one of these; a sender without one inserts nothing.
enum class TInsertKind { Anweisung, If, While, DoWhile, Repeat, For };

// The new element an insert command links in: a statement "Anweisung", every other kind "???".
std::unique_ptr<TElement> CreateInsertedElement(TInsertKind kind);

}  // namespace velmora
