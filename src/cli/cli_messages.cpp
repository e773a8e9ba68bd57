#include "cli/cli_messages.h"

#include "model/translation.h"

namespace velmora::cli::msg {
std::string MoreHelp(std::string_view command, std::string_view helpOption) {
  if (command.empty()) return Tr("cli", "Mehr dazu: velmora-cli help");
  return Substituted(Tr("cli", "Mehr dazu: velmora-cli %1 %2"), {command, helpOption});
}

std::string NoCommand() {
  return Tr("cli", "kein Befehl angegeben");
}
std::string UnknownCommand(std::string_view name) {
  return Substituted(Tr("cli", "unbekannter Befehl „%1“"), {name});
}
std::string NotAnOptionOf(std::string_view option, std::string_view command) {
  return Substituted(Tr("cli", "die Option %1 gibt es bei %2 nicht"), {option, command});
}
std::string NeedsValue(std::string_view option, std::string_view value) {
  return Substituted(Tr("cli", "%1 braucht einen Wert: %1 %2"), {option, Text(value)});
}
std::string TakesNoValue(std::string_view option) {
  return Substituted(Tr("cli", "%1 nimmt keinen Wert"), {option});
}
std::string NeedsOption(std::string_view command, std::string_view option, std::string_view value) {
  return Substituted(Tr("cli", "%1 braucht %2 %3"), {command, option, Text(value)});
}
std::string NoFile() {
  return Tr("cli", "keine Datei angegeben");
}
std::string OneTooMany(std::string_view argument) {
  return Substituted(Tr("cli", "eine Angabe zu viel: %1"), {argument});
}
std::string ViewValues(std::string_view option) {
  return Substituted(Tr("cli", "%1 nimmt struktogramm oder flussdiagramm"), {option});
}
std::string MetricsValues(std::string_view option) {
  return Substituted(Tr("cli", "%1 nimmt nur fixed"), {option});
}
std::string PointValue(std::string_view option) {
  return Substituted(Tr("cli", "%1 nimmt X,Y: zwei ganze Zahlen"), {option});
}
std::string ScaleValues(std::string_view option) {
  return Substituted(Tr("cli", "%1 nimmt eine Zahl von 0.1 bis 64 (mit Punkt)"), {option});
}
std::string CountValue(std::string_view option) {
  return Substituted(Tr("cli", "%1 nimmt eine ganze Zahl ab 0"), {option});
}
std::string LanguageValues(std::string_view option) {
  return Substituted(
      Tr("cli", "%1 nimmt pascal, freepascal, python, java, c, cpp, csharp oder javascript"),
      {option});
}
std::string NotAPath(std::string_view text) {
  return Substituted(Tr("cli", "kein Pfad: „%1“"), {text});
}
std::string PictureExtensions(std::string_view command) {
  return Substituted(Tr("cli", "%1 schreibt .png, .svg oder .pdf"), {command});
}
std::string TileRowsValues(std::string_view option, long long most) {
  return Substituted(Tr("cli", "%1 nimmt eine ganze Zahl von 1 bis %2"),
                     {option, std::to_string(most)});
}
std::string TilesNeedAPng(std::string_view option) {
  return Substituted(Tr("cli", "%1 gibt es nur für ein PNG (ZIEL.png)"), {option});
}
std::string WritesOverTheProgram(std::string_view option, std::string_view path) {
  return Substituted(Tr("cli", "%1 %2: das ist die Datei des Programms"), {option, path});
}
std::string NamesNoElement(std::string_view option, std::string_view path) {
  return Substituted(Tr("cli", "%1 %2: dort ist kein Element"), {option, path});
}
std::string NamesNoBlock(std::string_view option, std::string_view path) {
  return Substituted(Tr("cli", "%1 %2: dort ist kein Block"), {option, path});
}
std::string RealFontsNeedQt(std::string_view fixedOption) {
  return Substituted(Tr("cli", "echte Schriften gibt es nur mit Qt; ohne geht %1"), {fixedOption});
}
std::string NeedsQt(std::string_view command) {
  return Substituted(Tr("cli", "%1 gibt es nur mit Qt"), {command});
}

std::string RuntimeError(std::string_view path, std::string_view message) {
  return Substituted(Tr("cli", "Laufzeitfehler in %1: %2"), {path, message});
}
std::string StepLimitReached() {
  return Tr("cli", "Schrittgrenze erreicht");
}

std::string Text(std::string_view german) {
  return Tr("cli", std::string(german).c_str());
}

}  // namespace velmora::cli::msg
