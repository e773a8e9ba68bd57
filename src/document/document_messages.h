#pragma once

#include <string>
#include <string_view>

#include "model/element.h"

// The texts of the document library that a user reads or hears (UTF-8, German, translated
// through model/translation.h in the context "document").

namespace velmora::msg {

// The name of each kind of element, as the menus and the screen reader call it.
std::string KindName(TElementKind kind);
// An element called by its kind and its text: "Entscheidung: x > 0".
std::string NamedItem(std::string_view kind, std::string_view text);
// The branch blocks, by their place: a decision's two, a loop's body.
std::string YesBranchName();
std::string NoBranchName();
std::string BodyName();

}  // namespace velmora::msg
