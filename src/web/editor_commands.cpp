#include "web/editor_commands.h"

#include <vector>

#include "document/editor_kinds.h"
#include "web/web_run.h"

namespace velmora::web {
namespace {

std::string Item(const char* id, const char* caption, const std::string& shortcut, bool separator) {
  return "{\"id\":" + Json(id) + ",\"caption\":" + Json(caption) +
         ",\"shortcut\":" + Json(shortcut) + ",\"separator\":" + (separator ? "true" : "false") +
         "}";
}

}  // namespace

std::string MenusJson() {
  std::vector<std::string> menus;
  std::vector<std::string> items;
  std::string json = "[";
  auto close = [&](const std::string& menu) {
    if (menu.empty()) return;
    if (json.size() > 1) json += ',';
    json += "{\"menu\":" + Json(menu) + ",\"items\":[";
    for (size_t i = 0; i < items.size(); ++i) json += (i ? "," : "") + items[i];
    json += "]}";
    items.clear();
  };
  std::string current;
  for (const TEditorCommand& c : EditorCommands()) {
    if (current != c.Menu) {
      close(current);
      current = c.Menu;
    }
    items.push_back(Item(c.Id, c.Caption, c.Shortcut, c.SeparatorBefore));
    // The insert commands follow the moves in "Bearbeiten" and end the pop-up menu.
    const std::string id = c.Id;
    if ((current == "Bearbeiten" && id == "moveIn") || (current == "Popup" && id == "newWindow")) {
      const bool popup = current == "Popup";
      for (const TEditorKind& k : EditorKinds()) {
        const TEditorKind::TMenuItem& m = popup ? k.Popup : k.Menu;
        if (!*m.Caption) continue;
        items.push_back(Item(("insert" + std::to_string(static_cast<int>(k.Kind))).c_str(),
                             m.Caption, "Ctrl+" + std::to_string(k.ShortcutDigit),
                             m.SeparatorBefore || &k == &EditorKinds().front()));
      }
    }
  }
  close(current);
  return json + "]";
}

std::string ToolBarJson() {
  std::string json = "[";
  for (const TEditorKind& k : EditorKinds()) {
    if (json.size() > 1) json += ',';
    const std::string id = "insert" + std::to_string(static_cast<int>(k.Kind));
    json += "{\"id\":" + Json(id) + ",\"hint\":" + Json(k.FlowchartButton.Hint) +
            ",\"strukturHint\":" + Json(k.StruktogrammButton.Hint) +
            ",\"flowchart\":" + Json(k.FlowchartButton.Picture) +
            ",\"struktogramm\":" + Json(k.StruktogrammButton.Picture) + "}";
  }
  return json + "]";
}

}  // namespace velmora::web
