#include "web/editor_commands.h"

#include <array>
#include <vector>

#include "document/editor_kinds.h"
#include "web/web_run.h"

namespace velmora::web {
namespace {

constexpr std::array<TEditorCommand, 48> kCommands{{
    {"Datei", "new", "&Neu", "Ctrl+N"},
    {"Datei", "load", "Flussdiagramm &laden", "Ctrl+O"},
    {"Datei", "save", "Flussdiagramm &speichern", "Ctrl+S"},
    {"Datei", "saveAs", "Speichern &unter …", "Ctrl+Shift+S"},
    {"Datei", "copyProgram", "In Zwischenablage &kopieren", "Ctrl+Shift+C", true},
    {"Datei", "pasteProgram", "Aus Zwischenablage &einfügen", "Ctrl+Insert"},
    {"Datei", "export", "E&xportieren", "", true},
    {"Datei", "picture", "Als B&ild speichern …"},
    {"Datei", "print", "&Drucken", "Ctrl+P", true},
    {"Bearbeiten", "undo", "&Rückgängig", "Ctrl+Z"},
    {"Bearbeiten", "redo", "&Wiederholen", "Ctrl+Y Ctrl+Shift+Z"},
    {"Bearbeiten", "cut", "Aus&schneiden", "Ctrl+X", true},
    {"Bearbeiten", "copy", "Element &kopieren", "Ctrl+C"},
    {"Bearbeiten", "paste", "&Einfügen", "Ctrl+V"},
    {"Bearbeiten", "moveUp", "Nach &oben verschieben", "Alt+Up", true},
    {"Bearbeiten", "moveDown", "Nach &unten verschieben", "Alt+Down"},
    {"Bearbeiten", "moveOut", "Aus dem Block &heraus", "Alt+Left"},
    {"Bearbeiten", "moveIn", "In den Block &davor", "Alt+Right"},
    {"Bearbeiten", "editText", "&Text bearbeiten", "", true},
    {"Bearbeiten", "refine", "&Genauer bestimmen"},
    {"Bearbeiten", "delete", "&Löschen"},
    {"Ansicht", "minimize", "&Block vergrößern/verkleinern"},
    {"Ansicht", "newWindow", "Block in neuem &Fenster anzeigen"},
    {"Ansicht", "zoomIn", "&Vergrößern", "Ctrl+Plus Ctrl+Equal", true},
    {"Ansicht", "zoomOut", "Ver&kleinern", "Ctrl+Minus"},
    {"Ansicht", "zoomNormal", "&Originalgröße", "Ctrl+0"},
    {"Ansicht", "struktogramm", "&Struktogramm", "", true},
    {"Ansicht", "flowchart", "F&lussdiagramm"},
    {"Ansicht", "din", "Sinnbilder nach &DIN", "", true},
    {"Ansicht", "languageDe", "&Deutsch", "", true},
    {"Ansicht", "languageEn", "&English"},
    {"Ausführen", "start", "Starten/Fortsetzen", "F9"},
    {"Ausführen", "step", "Einzelschritt", "F8"},
    {"Ausführen", "pause", "Anhalten"},
    {"Ausführen", "end", "Beenden", "Ctrl+F2"},
    {"Ausführen", "breakpoint", "Haltepunkt an/aus", "F5", true},
    {"Ausführen", "checkTexts", "Texte prüfen", "", true},
    {"Fenster", "nextWindow", "&Nächstes Fenster", "Ctrl+F6"},
    {"Fenster", "previousWindow", "&Vorheriges Fenster", "Ctrl+Shift+F6"},
    {"Fenster", "closeWindow", "Fenster &schließen", "Ctrl+F4"},
    {"Hilfe", "manual", "&Anleitung", "F1"},
    {"Hilfe", "about", "Über &Velmora"},
    // The pop-up menu's own items (the rest of it are rows above).
    {"Popup", "editText", "&Text bearbeiten"},
    {"Popup", "refine", "&Genauer bestimmen"},
    {"Popup", "delete", "&Löschen"},
    {"Popup", "minimize", "Anzeige ver&kleinern/vergrößern", "", true},
    {"Popup", "newWindow", "In neuem &Fenster anzeigen"},
    {"Popup", "paste", "Element einf&ügen", "", true},
}};

std::string Item(const char* id, const char* caption, const std::string& shortcut, bool separator) {
  return "{\"id\":" + Json(id) + ",\"caption\":" + Json(caption) +
         ",\"shortcut\":" + Json(shortcut) + ",\"separator\":" + (separator ? "true" : "false") +
         "}";
}

}  // namespace

std::span<const TEditorCommand> EditorCommands() {
  return kCommands;
}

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
  for (const TEditorCommand& c : kCommands) {
    if (current != c.Menu) {
      close(current);
      current = c.Menu;
    }
    items.push_back(Item(c.Id, c.Caption, c.Shortcut, c.SeparatorBefore));
    // The insert commands follow the moves in "Bearbeiten" and open the pop-up menu.
    const std::string id = c.Id;
    if ((current == "Bearbeiten" && id == "moveIn") || (current == "Popup" && id == "paste")) {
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
