#pragma once

#include <string>

// The texts the drawing itself shows (Windows-1252, as the canvas writes them), in the language
// of the interface: the labels of a decision's and a loop's two ways. What the elements hold is
// their own and drawn as it is.

namespace velmora::render_msg {

// "ja" and "nein".
std::string YesLabel();
std::string NoLabel();

}  // namespace velmora::render_msg
