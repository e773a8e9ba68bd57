#include "cli/cli_messages.h"

namespace velmora::cli::msg {
namespace {

std::string Joined(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) text += part;
  return text;
}

}  // namespace

std::string MoreHelp(std::string_view command, std::string_view helpOption) {
  if (command.empty()) return "Mehr dazu: velmora-cli help";
  return Joined({"Mehr dazu: velmora-cli ", command, " ", helpOption});
}

std::string NoCommand() {
  return "kein Befehl angegeben";
}
std::string UnknownCommand(std::string_view name) {
  return Joined({"unbekannter Befehl „", name, "“"});
}
std::string NotAnOptionOf(std::string_view option, std::string_view command) {
  return Joined({"die Option ", option, " gibt es bei ", command, " nicht"});
}
std::string NeedsValue(std::string_view option, std::string_view value) {
  return Joined({option, " braucht einen Wert: ", option, " ", value});
}
std::string TakesNoValue(std::string_view option) {
  return Joined({option, " nimmt keinen Wert"});
}
std::string NeedsOption(std::string_view command, std::string_view option, std::string_view value) {
  return Joined({command, " braucht ", option, " ", value});
}
std::string NoFile() {
  return "keine Datei angegeben";
}
std::string OneTooMany(std::string_view argument) {
  return Joined({"eine Angabe zu viel: ", argument});
}
std::string ViewValues(std::string_view option) {
  return Joined({option, " nimmt struktogramm oder flussdiagramm"});
}
std::string MetricsValues(std::string_view option) {
  return Joined({option, " nimmt nur fixed"});
}
std::string PointValue(std::string_view option) {
  return Joined({option, " nimmt X,Y: zwei ganze Zahlen"});
}
std::string ScaleValues(std::string_view option) {
  return Joined({option, " nimmt eine Zahl von 0.1 bis 64 (mit Punkt)"});
}
std::string CountValue(std::string_view option) {
  return Joined({option, " nimmt eine ganze Zahl ab 0"});
}
std::string LanguageValues(std::string_view option) {
  return Joined(
      {option, " nimmt pascal, freepascal, python, java, c, cpp, csharp oder javascript"});
}
std::string NotAPath(std::string_view text) {
  return Joined({"kein Pfad: „", text, "“"});
}
std::string PictureExtensions(std::string_view command) {
  return Joined({command, " schreibt .png, .svg oder .pdf"});
}
std::string TileRowsValues(std::string_view option, long long most) {
  return Joined({option, " nimmt eine ganze Zahl von 1 bis ", std::to_string(most)});
}
std::string TilesNeedAPng(std::string_view option) {
  return Joined({option, " gibt es nur für ein PNG (ZIEL.png)"});
}
std::string TableOverTheProgram(std::string_view option, std::string_view path) {
  return Joined({option, " ", path, ": das ist die Datei des Programms"});
}
std::string NamesNoElement(std::string_view option, std::string_view path) {
  return Joined({option, " ", path, ": dort ist kein Element"});
}
std::string NamesNoBlock(std::string_view option, std::string_view path) {
  return Joined({option, " ", path, ": dort ist kein Block"});
}
std::string RealFontsNeedQt(std::string_view fixedOption) {
  return Joined({"echte Schriften gibt es nur mit Qt; ohne geht ", fixedOption});
}
std::string NeedsQt(std::string_view command) {
  return Joined({command, " gibt es nur mit Qt"});
}

std::string RuntimeError(std::string_view path, std::string_view message) {
  return Joined({"Laufzeitfehler in ", path, ": ", message});
}
std::string StepLimitReached() {
  return "Schrittgrenze erreicht";
}

}  // namespace velmora::cli::msg
