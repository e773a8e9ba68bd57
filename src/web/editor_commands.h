#pragma once

#include <span>
#include <string>

namespace velmora::web {

// The menus of the browser editor, one row per item, in the desktop editor's words and keys (a
// shortcut as "Ctrl+Shift+S", "F9", "Alt+Up"; several split by blanks). The insert commands are
// not rows here: they come from the table of kinds (document/editor_kinds.h), as the desktop's.
struct TEditorCommand {
  const char* Menu;  // "Datei", "Bearbeiten", ...; an item's place in the menu bar
  const char* Id;    // what the page calls the command by
  const char* Caption;
  const char* Shortcut = "";
  bool SeparatorBefore = false;
};

// The table itself lives in editor_command_table.cpp, plain C++ the desktop tests compile too.
std::span<const TEditorCommand> EditorCommands();

// The menu bar as JSON for the page: [{"menu": "Datei", "items": [{"id", "caption", "shortcut",
// "separator"}]}], the insert commands in "Bearbeiten" from the table of kinds.
std::string MenusJson();

// The tool bar's insert buttons, from the table of kinds: [{"id", "hint", "strukturHint",
// "flowchart", "struktogramm"}] with each view's picture (a file of src/ui/resources/toolbar; none
// when empty: that view's set has no button for the kind).
std::string ToolBarJson();

}  // namespace velmora::web
