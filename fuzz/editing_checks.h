#pragma once

#include <string>
#include <string_view>

// The check of the editing fuzz target, shared with the test that replays its corpus: the bytes
// are read as a script of editing commands on a document in windows without a widget (insert,
// edit, delete, refine, minimize, new window, move, undo, close, new), and after each command
// the tree, the undo history and the windows must be sound. Returns what broke, or empty.

namespace velmora::fuzz {

std::string CheckEditing(std::string_view script);

}  // namespace velmora::fuzz
