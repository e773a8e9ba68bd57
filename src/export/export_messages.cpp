#include "export/export_messages.h"

#include "model/encoding.h"
#include "run/run_messages.h"

namespace velmora::code::msg {
namespace {

// „name“ with the program's bytes converted.
std::string Quoted(std::string_view cp1252) {
  return "„" + Cp1252ToUtf8(cp1252) + "“";
}

}  // namespace

std::string CannotTranslate(const std::string& detail, int column) {
  return "Dieser Text kann nicht übersetzt werden: " + detail + " (Spalte " +
         std::to_string(column) + ")";
}

std::string NestedTooDeep() {
  return "Das Programm ist zu tief geschachtelt";
}

std::string KindsMixed(std::string_view name, const char* first, const char* second) {
  return "Die Variable " + Quoted(name) + " bekommt Werte verschiedener Art: " + first + " und " +
         second;
}

std::string ArrayAndValue(std::string_view name) {
  return Quoted(name) + " ist an einer Stelle ein Feld, an einer anderen ein einzelner Wert";
}

std::string IndexCountsMixed(std::string_view name) {
  return "Das Feld " + Quoted(name) + " wird mit einem und mit zwei Indizes benutzt";
}

std::string IndexKindsMixed(std::string_view name) {
  return "Der Index des Feldes " + Quoted(name) +
         " ist an einer Stelle eine ganze Zahl, an einer anderen eine Zeichenkette";
}

std::string NeverGetsValue(std::string_view name) {
  return "Die Variable " + Quoted(name) + " bekommt nirgends einen Wert";
}

std::string TruthValueRead(std::string_view name) {
  return Quoted(name) +
         " ist ein Wahrheitswert, eine Eingabe liefert aber nur Zahlen und Zeichenketten";
}

std::string NumberWrittenWithoutDecimals(std::string_view name, const char* language) {
  return "Die Variable " + Quoted(name) +
         " hält mal ganze, mal reelle Zahlen und wird ohne Nachkommastellen ausgegeben: " +
         language + " schriebe beide gleich (für eine reelle Variable z. B. 0.0 statt 0 zuweisen)";
}

std::string NumberWhereWholeNeeded(std::string_view name, const char* language) {
  return "Die Variable " + Quoted(name) +
         " hält mal ganze, mal reelle Zahlen, hier wird aber eine ganze Zahl verlangt: " +
         language + " kann beides nicht in einer Variablen halten";
}

std::string ArrayAsValue(std::string_view name) {
  return "Das Feld " + Quoted(name) + " wird hier als einzelner Wert benutzt";
}

std::string MultipleSelectionNotWritten(const char* language) {
  return std::string("Eine Mehrfachauswahl kann nach ") + language +
         " noch nicht übertragen werden";
}

std::string LanguageNotWritten() {
  return "In diese Sprache übersetzt diese Version noch nicht";
}

std::string EndOfInput() {
  return run::msg::EndOfInput();
}

TAroundLine NotAWholeNumber() {
  return {"„", "“ ist keine ganze Zahl"};
}

TAroundLine NotANumber() {
  return {"„", "“ ist keine Zahl"};
}

TAroundLine NotACharacter() {
  return {"„", "“ ist kein einzelnes Zeichen"};
}

TAroundLine CharCodeOutOfRange() {
  return {"Der Zeichencode ", " liegt nicht zwischen 0 und 255"};
}

std::string Overflow() {
  return run::msg::Overflow();
}

std::string Refused(const char* language, const std::string& path, const std::string& reason) {
  return std::string("Nicht nach ") + language + " übersetzbar, " + path + ": " + reason;
}

}  // namespace velmora::code::msg
