#pragma once

#include <string>
#include <string_view>

#include "model/translation.h"

// Every German text of velmora-cli's own, in one place (UTF-8): the usage and help texts and the
// reasons of wrong usage. A file's failure is told in the text of the library that met it.
// Arguments from the command line are shown as they were given.

namespace velmora::cli::msg {

// A text of this module in the language of the interface.
std::string Text(std::string_view german);

// ---- Words of the usage text ------------------------------------------------------------------
inline constexpr std::string_view kUsage = TrNoop("cli", "Aufruf: ");
inline constexpr std::string_view kCommandsHeading = TrNoop("cli", "Befehle:");
inline constexpr std::string_view kOptionsHeading = TrNoop("cli", "Optionen:");
inline constexpr std::string_view kStructureFile = TrNoop("cli", "DATEI.str");
inline constexpr std::string_view kPascalFile = TrNoop("cli", "DATEI.pas");
inline constexpr std::string_view kCommandWord = TrNoop("cli", "BEFEHL");
inline constexpr std::string_view kTarget = TrNoop("cli", "ZIEL");
inline constexpr std::string_view kExportTarget = TrNoop("cli", "ZIEL");
inline constexpr std::string_view kLanguage = TrNoop("cli", "SPRACHE");
inline constexpr std::string_view kStructureTarget = TrNoop("cli", "ZIEL.str");
inline constexpr std::string_view kPictureTarget = TrNoop("cli", "ZIEL.png|ZIEL.svg|ZIEL.pdf");
inline constexpr std::string_view kView = TrNoop("cli", "ANSICHT");
inline constexpr std::string_view kPath = TrNoop("cli", "PFAD");
inline constexpr std::string_view kPoint = TrNoop("cli", "X,Y");
inline constexpr std::string_view kFactor = TrNoop("cli", "F");
inline constexpr std::string_view kCount = TrNoop("cli", "N");
inline constexpr std::string_view kCsvFile = TrNoop("cli", "ZIEL.csv");
inline constexpr std::string_view kRows = TrNoop("cli", "ZEILEN");

// What the help says below the options: the two forms of an option and `--`; what a path is.
inline constexpr std::string_view kOptionForms =
    TrNoop("cli",
           "--OPTION=WERT gilt wie --OPTION WERT.\n"
           "-- beendet die Optionen: danach darf ein Dateiname mit - beginnen.");
inline constexpr std::string_view kPathForm =
    TrNoop("cli",
           "PFAD: / das ganze Programm, /K das K-te Element eines Rumpfs,\n"
           "      /b1 /b2 der Zweigblock einer Entscheidung oder Schleife\n"
           "      (/2/b1/1: das erste Element im Ja-Block des zweiten Elements)");
// The last line of the help of all commands.
inline constexpr std::string_view kCommandHelp =
    TrNoop("cli", "velmora-cli BEFEHL --help zeigt die Optionen eines Befehls.");
// The last line of a usage error: where the help of the command (or of all) is.
std::string MoreHelp(std::string_view command, std::string_view helpOption);

// ---- What each command does -------------------------------------------------------------------
inline constexpr std::string_view kDumpDoes =
    TrNoop("cli", "gibt den Baum der Strukturdatei aus, ein Element je Zeile");
inline constexpr std::string_view kExportDoes =
    TrNoop("cli", "schreibt das Programm in einer Sprache, ohne --language den Pascal-Text");
inline constexpr std::string_view kImportDoes =
    TrNoop("cli", "baut das Programm aus Pascal-Text, wie „Aus Zwischenablage einfügen“");
inline constexpr std::string_view kRenderDoes =
    TrNoop("cli", "zeichnet das Diagramm als Bild, wie das Fenster es zeigt, auf Weiß");
inline constexpr std::string_view kTraceDoes =
    TrNoop("cli", "gibt die Zeichenbefehle einer Bemalung des Diagrammfensters aus");
inline constexpr std::string_view kHitDoes =
    TrNoop("cli", "gibt das Element aus, das der Treffertest an der Stelle X,Y findet");
inline constexpr std::string_view kRunDoes =
    TrNoop("cli", "führt das Programm aus, mit der Standardeingabe und -ausgabe");
inline constexpr std::string_view kHelpDoes =
    TrNoop("cli", "zeigt diese Hilfe, mit BEFEHL die des Befehls");

// ---- What each option does --------------------------------------------------------------------
inline constexpr std::string_view kOutputDoes =
    TrNoop("cli", "die Datei, die geschrieben wird (ohne -o: die Standardausgabe)");
inline constexpr std::string_view kImportOutputDoes = TrNoop(
    "cli", "die Strukturdatei, die geschrieben wird (ohne -o: der Baum auf die Standardausgabe)");
inline constexpr std::string_view kPictureOutputDoes =
    TrNoop("cli", "das Bild; sein Format folgt der Endung, gleich ob groß oder klein geschrieben");
inline constexpr std::string_view kViewDoes =
    TrNoop("cli", "struktogramm oder flussdiagramm (die Vorgabe, wie das Fenster beim Start)");
inline constexpr std::string_view kDinDoes =
    TrNoop("cli", "zeichnet mit den Sinnbildern nach DIN 66001 / DIN 66261 (wie „Ansicht“ → "
                  "„Sinnbilder nach DIN“)");
inline constexpr std::string_view kBlockDoes =
    TrNoop("cli", "das Fenster zeigt diesen Block statt des ganzen Programms");
inline constexpr std::string_view kRunBlockDoes = TrNoop("cli", "führt nur diesen Block aus");
inline constexpr std::string_view kMetricsDoes =
    TrNoop("cli", "misst jeden Text mit festen Maßen (7 × 13 Pixel je Byte, beim Drucken 10 × 20)");
inline constexpr std::string_view kSelectDoes = TrNoop("cli", "dieses Element ist ausgewählt");
inline constexpr std::string_view kMinimizeDoes =
    TrNoop("cli", "dieser Block ist verkleinert; mehrmals möglich");
inline constexpr std::string_view kDropDoes =
    TrNoop("cli", "auf dieses Element wird gerade abgelegt");
inline constexpr std::string_view kDropInsideDoes =
    TrNoop("cli", "abgelegt wird in den Block hinein");
inline constexpr std::string_view kPrintDoes =
    TrNoop("cli", "die Bemalung von „Drucken“ statt des Bildschirms");
inline constexpr std::string_view kAtDoes =
    TrNoop("cli", "die Stelle im Diagramm: der Mauspunkt plus die Bildlaufpositionen");
inline constexpr std::string_view kScaleDoes =
    TrNoop("cli", "das Bild F-mal so groß wie das Fenster (0.1 bis 64, 2 für dichte Bildschirme)");
inline constexpr std::string_view kTransparentDoes =
    TrNoop("cli", "ohne weißen Hintergrund (PNG mit Alphakanal, SVG)");
inline constexpr std::string_view kTilesDoes = TrNoop(
    "cli",
    "ein PNG mit mehr Zeilen in Teilen zu höchstens ZEILEN Zeilen: ZIEL-1.png, ZIEL-2.png, …");
inline constexpr std::string_view kMaxStepsDoes =
    TrNoop("cli", "hält mit „Schrittgrenze erreicht“ an, wenn N Elemente gelaufen sind");
inline constexpr std::string_view kLanguageDoes =
    TrNoop("cli",
           "pascal (die Vorgabe: wie „Exportieren“), freepascal, python, java, c, cpp, "
           "csharp oder javascript: ein ganzes Programm in der Sprache");
inline constexpr std::string_view kTraceDoesForRun =
    TrNoop("cli", "schreibt den Pfad jedes Elements, das beginnt, auf die Standardfehlerausgabe");
inline constexpr std::string_view kTableDoes =
    TrNoop("cli",
           "schreibt den Schreibtischtest (jeder Schritt mit dem Wert jeder Variablen danach) als "
           "CSV-Datei");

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
std::string WritesOverTheProgram(std::string_view option, std::string_view path);
std::string NamesNoElement(std::string_view option, std::string_view path);
std::string NamesNoBlock(std::string_view option, std::string_view path);
std::string RealFontsNeedQt(std::string_view fixedOption);
std::string NeedsQt(std::string_view command);

// ---- Running ----------------------------------------------------------------------------------
// "Laufzeitfehler in PATH: MESSAGE"
std::string RuntimeError(std::string_view path, std::string_view message);
std::string StepLimitReached();

}  // namespace velmora::cli::msg
