#pragma once

#include <memory>

#include "model/element.h"
#include "model/translation.h"

namespace velmora {

// The element kinds the insert commands create. The sender of an insert command (a menu item, a
// tool-bar button, a pop-up item) carries one of these; a sender without one inserts nothing.
enum class TInsertKind { Anweisung, If, While, DoWhile, Repeat, For, Case };

// The names of the two loops with the test after the body, by what they repeat while or until
// (UTF-8): the menus, the pop-up menu, the tool bar's hints and the text prompt's caption all use
// them, so that a pupil meets each kind under one name.
inline constexpr const char* kDoWhileName = TrNoop("document", "Wiederholen solange (Test danach)");
inline constexpr const char* kRepeatName = TrNoop("document", "Wiederholen bis (Test danach)");
// The multiple selection's name, everywhere the editor names the kind.
inline constexpr const char* kCaseName = TrNoop("document", "Mehrfachauswahl");

// The kind of element an insertion makes.
TElementKind InsertedKind(TInsertKind kind);

// The new element an insert command links in: a statement "Anweisung", every other kind "???"
// (a multiple selection with the cases "1", "2" and "sonst").
std::unique_ptr<TElement> CreateInsertedElement(TInsertKind kind);

}  // namespace velmora
