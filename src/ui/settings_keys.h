#pragma once

// What the editor remembers between runs (QSettings), in one place: where the settings live and
// every key, each "group/name". A new setting is a key here.

namespace velmora::setting {

// The settings' home, named by the organisation and the application (the application's name is
// also its title in the task bar and the caption of the general error box).
inline constexpr char kOrganization[] = "Velmora";
inline constexpr char kApplication[] = "Struktogramme";

// The main window's size and place, and the state of its bars.
inline constexpr char kWindowGroup[] = "Fenster";
inline constexpr char kWindowGeometry[] = "Fenster/Geometrie";
inline constexpr char kWindowState[] = "Fenster/Zustand";
// Whether the whole-program window was maximized.
inline constexpr char kWholeWindowMaximized[] = "Fenster/Maximiert";

// The view: the flowchart (true) or the Struktogramm.
inline constexpr char kViewGroup[] = "Ansicht";
inline constexpr char kFlowchartView[] = "Ansicht/Flussdiagramm";
// "Hoher Kontrast" on (true) or off.
inline constexpr char kHighContrast[] = "Ansicht/HoherKontrast";
// "Sinnbilder nach DIN" on (true) or off.
inline constexpr char kDinSymbols[] = "Ansicht/SinnbilderNachDin";
// The language of the interface, "de" or "en" (language/language.h); without it the desktop's.
inline constexpr char kLanguage[] = "Ansicht/Sprache";

// The files opened or saved last, newest first, and the folder the file dialogs start in.
inline constexpr char kFilesGroup[] = "Dateien";
inline constexpr char kRecentFiles[] = "Dateien/Zuletzt";
inline constexpr char kLastFolder[] = "Dateien/Ordner";

// The size of the pictures "Als Bild speichern …" saves (1, 2, or 300 dpi as 300/96) and whether
// they leave the flowchart's editing aids out.
inline constexpr char kPictureGroup[] = "Bild";
inline constexpr char kPictureScale[] = "Bild/Groesse";
inline constexpr char kPictureWithoutAids[] = "Bild/OhneHilfslinien";
// Whether "Als Bild speichern …" draws in high contrast, as asked last time.
inline constexpr char kPictureHighContrast[] = "Bild/HoherKontrast";

// The language "Exportieren" wrote last: "pascal" (the default) or a language of the code
// export ("python", "java", ...).
inline constexpr char kExportGroup[] = "Export";
inline constexpr char kExportLanguage[] = "Export/Sprache";
// The language of the panel "Quelltext" (a code export's key: "python", ...).
inline constexpr char kSourceLanguage[] = "Export/Quelltext";

// How "Drucken" prints: "eine Seite" (the default) or "mehrere Seiten".
inline constexpr char kPrintMode[] = "Drucken/Art";

// Whether "Texte prüfen" checks every text before a run, and whether "Ausführungen zählen"
// colours the elements by how often they ran.
inline constexpr char kRunGroup[] = "Ausfuehren";
inline constexpr char kCheckTexts[] = "Ausfuehren/TextePruefen";
inline constexpr char kCountRuns[] = "Ausfuehren/Zaehlen";

}  // namespace velmora::setting
