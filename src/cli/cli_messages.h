#pragma once

#include <string>
#include <string_view>

// Every German text of velmora-cli's own, in one place (UTF-8): the usage and help texts and the
// reasons of wrong usage. A file's failure is told in the text of the library that met it.
// Arguments from the command line are shown as they were given.

namespace velmora::cli::msg {

// ---- Words of the usage text ------------------------------------------------------------------
inline constexpr std::string_view kUsage = "Aufruf: ";
inline constexpr std::string_view kCommandsHeading = "Befehle:";
inline constexpr std::string_view kOptionsHeading = "Optionen:";
inline constexpr std::string_view kStructureFile = "DATEI.str";
inline constexpr std::string_view kPascalFile = "DATEI.pas";
inline constexpr std::string_view kCommandWord = "BEFEHL";
inline constexpr std::string_view kTarget = "ZIEL";
inline constexpr std::string_view kExportTarget = "ZIEL";
inline constexpr std::string_view kLanguage = "SPRACHE";
inline constexpr std::string_view kStructureTarget = "ZIEL.str";
inline constexpr std::string_view kPictureTarget = "ZIEL.png|ZIEL.svg|ZIEL.pdf";
inline constexpr std::string_view kView = "ANSICHT";
inline constexpr std::string_view kPath = "PFAD";
inline constexpr std::string_view kPoint = "X,Y";
inline constexpr std::string_view kFactor = "F";
inline constexpr std::string_view kCount = "N";
inline constexpr std::string_view kCsvFile = "ZIEL.csv";
inline constexpr std::string_view kRows = "ZEILEN";

// What the help says below the options: the two forms of an option and `--`; what a path is.
inline constexpr std::string_view kOptionForms =
    "--OPTION=WERT gilt wie --OPTION WERT.\n"
    "-- beendet die Optionen: danach darf ein Dateiname mit - beginnen.";
inline constexpr std::string_view kPathForm =
    "PFAD: / das ganze Programm, /K das K-te Element eines Rumpfs,\n"
    "      /b1 /b2 der Zweigblock einer Entscheidung oder Schleife\n"
    "      (/2/b1/1: das erste Element im Ja-Block des zweiten Elements)";
// The last line of the help of all commands.
inline constexpr std::string_view kCommandHelp =
    "velmora-cli BEFEHL --help zeigt die Optionen eines Befehls.";
// The last line of a usage error: where the help of the command (or of all) is.
std::string MoreHelp(std::string_view command, std::string_view helpOption);

// ---- What each command does -------------------------------------------------------------------
inline constexpr std::string_view kDumpDoes =
    "gibt den Baum der Strukturdatei aus, ein Element je Zeile";
inline constexpr std::string_view kExportDoes =
    "schreibt das Programm in einer Sprache, ohne --language den Pascal-Text";
inline constexpr std::string_view kImportDoes =
    "baut das Programm aus Pascal-Text, wie „Aus Zwischenablage einfügen“";
inline constexpr std::string_view kRenderDoes =
    "zeichnet das Diagramm als Bild, wie das Fenster es zeigt, auf Weiß";
inline constexpr std::string_view kTraceDoes =
    "gibt die Zeichenbefehle einer Bemalung des Diagrammfensters aus";
inline constexpr std::string_view kHitDoes =
    "gibt das Element aus, das der Treffertest an der Stelle X,Y findet";
inline constexpr std::string_view kRunDoes =
    "führt das Programm aus, mit der Standardeingabe und -ausgabe";
inline constexpr std::string_view kHelpDoes = "zeigt diese Hilfe, mit BEFEHL die des Befehls";

// ---- What each option does --------------------------------------------------------------------
inline constexpr std::string_view kOutputDoes =
    "die Datei, die geschrieben wird (ohne -o: die Standardausgabe)";
inline constexpr std::string_view kImportOutputDoes =
    "die Strukturdatei, die geschrieben wird (ohne -o: der Baum auf die Standardausgabe)";
inline constexpr std::string_view kPictureOutputDoes =
    "das Bild; sein Format folgt der Endung, gleich ob groß oder klein geschrieben";
inline constexpr std::string_view kViewDoes =
    "struktogramm oder flussdiagramm (die Vorgabe, wie das Fenster beim Start)";
inline constexpr std::string_view kDinDoes =
    "zeichnet mit den Sinnbildern nach DIN 66001 / DIN 66261 (wie „Ansicht“ → „Sinnbilder nach "
    "DIN“)";
inline constexpr std::string_view kBlockDoes =
    "das Fenster zeigt diesen Block statt des ganzen Programms";
inline constexpr std::string_view kRunBlockDoes = "führt nur diesen Block aus";
inline constexpr std::string_view kMetricsDoes =
    "misst jeden Text mit festen Maßen (7 × 13 Pixel je Byte, beim Drucken 10 × 20)";
inline constexpr std::string_view kSelectDoes = "dieses Element ist ausgewählt";
inline constexpr std::string_view kMinimizeDoes = "dieser Block ist verkleinert; mehrmals möglich";
inline constexpr std::string_view kDropDoes = "auf dieses Element wird gerade abgelegt";
inline constexpr std::string_view kDropInsideDoes = "abgelegt wird in den Block hinein";
inline constexpr std::string_view kPrintDoes = "die Bemalung von „Drucken“ statt des Bildschirms";
inline constexpr std::string_view kAtDoes =
    "die Stelle im Diagramm: der Mauspunkt plus die Bildlaufpositionen";
inline constexpr std::string_view kScaleDoes =
    "das Bild F-mal so groß wie das Fenster (0.1 bis 64, 2 für dichte Bildschirme)";
inline constexpr std::string_view kTransparentDoes =
    "ohne weißen Hintergrund (PNG mit Alphakanal, SVG)";
inline constexpr std::string_view kTilesDoes =
    "ein PNG mit mehr Zeilen in Teilen zu höchstens ZEILEN Zeilen: ZIEL-1.png, ZIEL-2.png, …";
inline constexpr std::string_view kMaxStepsDoes =
    "hält mit „Schrittgrenze erreicht“ an, wenn N Elemente gelaufen sind";
inline constexpr std::string_view kLanguageDoes =
    "pascal (die Vorgabe: wie „Exportieren“), freepascal, python, java, c, cpp, "
    "csharp oder javascript: ein ganzes Programm in der Sprache";
inline constexpr std::string_view kTraceDoesForRun =
    "schreibt den Pfad jedes Elements, das beginnt, auf die Standardfehlerausgabe";
inline constexpr std::string_view kTableDoes =
    "schreibt den Schreibtischtest (jeder Schritt mit dem Wert jeder Variablen danach) als "
    "CSV-Datei";

// ---- Wrong usage ------------------------------------------------------------------------------
std::string NoCommand();
std::string UnknownCommand(std::string_view name);
std::string NotAnOptionOf(std::string_view option, std::string_view command);
std::string NeedsValue(std::string_view option, std::string_view value);
std::string TakesNoValue(std::string_view option);
std::string NeedsOption(std::string_view command, std::string_view option, std::string_view value);
std::string NoFile();
std::string OneTooMany(std::string_view argument);
std::string ViewValues(std::string_view option);
std::string MetricsValues(std::string_view option);
std::string PointValue(std::string_view option);
std::string ScaleValues(std::string_view option);
std::string CountValue(std::string_view option);
std::string LanguageValues(std::string_view option);
std::string NotAPath(std::string_view text);
std::string PictureExtensions(std::string_view command);
std::string TileRowsValues(std::string_view option, long long most);
std::string TilesNeedAPng(std::string_view option);
std::string TableOverTheProgram(std::string_view option, std::string_view path);
std::string NamesNoElement(std::string_view option, std::string_view path);
std::string NamesNoBlock(std::string_view option, std::string_view path);
std::string RealFontsNeedQt(std::string_view fixedOption);
std::string NeedsQt(std::string_view command);

// ---- Running ----------------------------------------------------------------------------------
// "Laufzeitfehler in PATH: MESSAGE"
std::string RuntimeError(std::string_view path, std::string_view message);
std::string StepLimitReached();

}  // namespace velmora::cli::msg
