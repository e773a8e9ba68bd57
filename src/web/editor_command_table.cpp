#include <array>

#include "web/editor_commands.h"

// The table alone, in plain C++: the desktop build's tests hold it to the Qt editor's menus.
namespace velmora::web {
namespace {

constexpr std::array<TEditorCommand, 52> kCommands{{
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
    {"Ansicht", "highContrast", "&Hoher Kontrast", "", true},
    {"Ansicht", "din", "Sinnbilder nach &DIN"},
    {"Ansicht", "languageDe", "&Deutsch", "", true},
    {"Ansicht", "languageEn", "&English"},
    {"Ausführen", "start", "Starten/Fortsetzen", "F9"},
    {"Ausführen", "step", "Einzelschritt", "F8"},
    {"Ausführen", "pause", "Anhalten"},
    {"Ausführen", "end", "Beenden", "Ctrl+F2"},
    {"Ausführen", "breakpoint", "Haltepunkt an/aus", "F5", true},
    {"Ausführen", "checkTexts", "Texte prüfen", "", true},
    {"Ausführen", "countRuns", "Ausführungen zählen"},
    {"Fenster", "nextWindow", "&Nächstes Fenster", "Ctrl+F6"},
    {"Fenster", "previousWindow", "&Vorheriges Fenster", "Ctrl+Shift+F6"},
    {"Fenster", "closeWindow", "Fenster &schließen", "Ctrl+F4"},
    {"Hilfe", "manual", "&Anleitung", "F1"},
    {"Hilfe", "about", "Über &Velmora"},
    // The pop-up menu's own items (the rest of it are rows above).
    {"Popup", "editText", "&Text bearbeiten"},
    {"Popup", "refine", "&Genauer bestimmen"},
    {"Popup", "delete", "&Löschen"},
    {"Popup", "cut", "Aus&schneiden", "Ctrl+X", true},
    {"Popup", "copy", "Element k&opieren", "Ctrl+C"},
    {"Popup", "paste", "Element einf&ügen", "Ctrl+V"},
    {"Popup", "minimize", "Anzeige ver&kleinern/vergrößern", "", true},
    {"Popup", "newWindow", "In neuem &Fenster anzeigen"},
}};

}  // namespace

std::span<const TEditorCommand> EditorCommands() {
  return kCommands;
}

}  // namespace velmora::web
