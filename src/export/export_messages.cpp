#include "export/export_messages.h"

#include "model/encoding.h"
#include "model/translation.h"
#include "run/run_messages.h"

namespace velmora::code::msg {
namespace {

// „name“ with the program's bytes converted.
std::string Quoted(std::string_view cp1252) {
  return Substituted(Tr("run", "„%1“"), {Cp1252ToUtf8(cp1252)});
}

}  // namespace

std::string CannotTranslate(const std::string& detail, int column) {
  return Substituted(Tr("export", "Dieser Text kann nicht übersetzt werden: %1 (Spalte %2)"),
                     {detail, std::to_string(column)});
}

std::string NestedTooDeep() {
  return Tr("export", "Das Programm ist zu tief geschachtelt");
}

std::string KindsMixed(std::string_view name, const char* first, const char* second) {
  return Substituted(Tr("export", "Die Variable %1 bekommt Werte verschiedener Art: %2 und %3"),
                     {Quoted(name), Tr("run", first), Tr("run", second)});
}

std::string ArrayAndValue(std::string_view name) {
  return Substituted(
      Tr("export", "%1 ist an einer Stelle ein Feld, an einer anderen ein einzelner Wert"),
      {Quoted(name)});
}

std::string IndexCountsMixed(std::string_view name) {
  return Substituted(Tr("export", "Das Feld %1 wird mit einem und mit zwei Indizes benutzt"),
                     {Quoted(name)});
}

std::string IndexKindsMixed(std::string_view name) {
  return Substituted(
      Tr("export",
         "Der Index des Feldes %1 ist an einer Stelle eine ganze Zahl, an einer anderen eine "
         "Zeichenkette"),
      {Quoted(name)});
}

std::string NeverGetsValue(std::string_view name) {
  return Substituted(Tr("export", "Die Variable %1 bekommt nirgends einen Wert"), {Quoted(name)});
}

std::string TruthValueRead(std::string_view name) {
  return Substituted(
      Tr("export",
         "%1 ist ein Wahrheitswert, eine Eingabe liefert aber nur Zahlen und Zeichenketten"),
      {Quoted(name)});
}

std::string NumberWrittenWithoutDecimals(std::string_view name, const char* language) {
  return Substituted(
      Tr("export",
         "Die Variable %1 hält mal ganze, mal reelle Zahlen und wird ohne Nachkommastellen "
         "ausgegeben: %2 schriebe beide gleich (für eine reelle Variable z. B. 0.0 statt 0 "
         "zuweisen)"),
      {Quoted(name), language});
}

std::string NumberWhereWholeNeeded(std::string_view name, const char* language) {
  return Substituted(
      Tr("export",
         "Die Variable %1 hält mal ganze, mal reelle Zahlen, hier wird aber eine ganze Zahl "
         "verlangt: %2 kann beides nicht in einer Variablen halten"),
      {Quoted(name), language});
}

std::string ArrayAsValue(std::string_view name) {
  return Substituted(Tr("export", "Das Feld %1 wird hier als einzelner Wert benutzt"),
                     {Quoted(name)});
}

std::string CHoldsNoArrays(std::string_view name) {
  return Substituted(Tr("export",
                        "%1 ist ein Feld: das schreibt diese Version nur in den "
                        "anderen Sprachen, nicht in C"),
                     {Quoted(name)});
}

std::string LanguageNotWritten() {
  return Tr("export", "In diese Sprache übersetzt diese Version noch nicht");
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
  return Substituted(Tr("export", "Nicht nach %1 übersetzbar, %2: %3"), {language, path, reason});
}

}  // namespace velmora::code::msg
