#include "run/run_messages.h"

#include "model/encoding.h"
#include "model/limits.h"

namespace velmora::run::msg {
namespace {

// „text“ with the program's bytes converted.
std::string Quoted(std::string_view cp1252) {
  return "„" + Cp1252ToUtf8(cp1252) + "“";
}

}  // namespace

std::string CannotRun(const std::string& detail, int column) {
  return "Diese Anweisung kann nicht ausgeführt werden: " + detail + " (Spalte " +
         std::to_string(column) + ")";
}

std::string CannotEvaluate(const std::string& detail, int column) {
  return "Dieser Ausdruck kann nicht berechnet werden: " + detail + " (Spalte " +
         std::to_string(column) + ")";
}
std::string NotPaused() {
  return "Werte lassen sich nur ändern, während das Programm angehalten ist";
}
std::string ArrayChangedByElements() {
  return "Ein Feld wird über seine Elemente geändert";
}
std::string NothingToEvaluate() {
  return "Es läuft kein Programm";
}

std::string StepHeading() {
  return "Schritt";
}
std::string ElementHeading() {
  return "Element";
}

std::string NoValue(std::string_view name) {
  return "Die Variable " + Quoted(name) + " hat noch keinen Wert";
}
std::string DivisionByZero() {
  return "Division durch 0";
}
std::string Overflow() {
  return "Überlauf";
}
std::string EndOfInput() {
  return "Die Eingabe ist zu Ende: es gibt keine Zeile mehr zu lesen";
}

std::string TypeExpected(const char* expected, TKind actual) {
  return std::string("Typfehler: ") + expected + " erwartet, nicht " + KindName(actual);
}
std::string TypeBinary(TKind left, const char* op, TKind right) {
  return std::string("Typfehler: ") + KindName(left) + " " + op + " " + KindName(right);
}
std::string TypeUnary(const char* op, TKind operand) {
  return std::string("Typfehler: ") + op + " " + KindName(operand);
}
std::string StringIndexOutOfRange(long long index, size_t length) {
  return "Der Index " + std::to_string(index) + " liegt außerhalb der Zeichenkette (Länge " +
         std::to_string(length) + ")";
}
std::string CharCodeOutOfRange(long long code) {
  return "Der Zeichencode " + std::to_string(code) + " liegt nicht zwischen 0 und 255";
}
std::string NotDefinedFor(const char* function, std::string_view argument) {
  return std::string(function) + " ist für " + std::string(argument) + " nicht definiert";
}
std::string NotAWholeNumber(std::string_view text) {
  return Quoted(text) + " ist keine ganze Zahl";
}
std::string WidthTooLarge(long long width, long long limit) {
  return "Die Breite " + std::to_string(width) + " ist zu groß (höchstens " +
         std::to_string(limit) + ")";
}
std::string StringTooLong(size_t limit) {
  return "Die Zeichenkette wird zu lang (mehr als " + std::to_string(limit) + " Zeichen)";
}
std::string InputLineTooLong(size_t limit) {
  return "Die Eingabezeile ist zu lang (mehr als " + std::to_string(limit) + " Zeichen)";
}
std::string TooMuchMemory(size_t limitMiB) {
  return "Das Programm braucht zu viel Speicher (mehr als " + std::to_string(limitMiB) + " MB)";
}
std::string ArrayInArray() {
  return "Typfehler: ein Feld kann kein Element eines Felds sein";
}
std::string TooDeep() {
  return NestingTooDeepText();
}

std::string Expected(std::string_view what) {
  return "„" + std::string(what) + "“ erwartet";
}
std::string ExpressionExpected() {
  return "Ausdruck erwartet";
}
std::string StatementExpected() {
  return "Anweisung erwartet";
}
std::string VariableExpected() {
  return "Variablenname erwartet";
}
std::string CountingVariableExpected() {
  return "Zählvariable erwartet";
}
std::string UnknownCharacter(unsigned char c) {
  if (c < 0x20) return "Unbekanntes Zeichen #" + std::to_string(c);
  return "Unbekanntes Zeichen " + Quoted(std::string(1, static_cast<char>(c)));
}
std::string OpenString() {
  return "Die Zeichenkette ist nicht abgeschlossen";
}
std::string OpenComment() {
  return "Der Kommentar ist nicht abgeschlossen";
}
std::string CharCodeTooLarge() {
  return "Zeichencode über 255";
}
std::string UnknownFunction(std::string_view name) {
  return "Unbekannte Funktion " + Quoted(name);
}
std::string ArgumentCount(std::string_view name, const char* count) {
  return Quoted(name) + " braucht " + count;
}
std::string FunctionIsNoVariable(std::string_view name) {
  return Quoted(name) + " ist eine Funktion, keine Variable";
}
std::string TooManyIndices() {
  return "Höchstens zwei Indizes";
}
std::string ComparisonsNeedParentheses() {
  return "Zwei Vergleiche hintereinander: Vergleiche in Klammern setzen, z. B. (a > 0) and "
         "(b > 0)";
}
std::string UnexpectedText(std::string_view token) {
  return "Unerwartetes " + Quoted(token);
}
std::string ConstantExpected() {
  return "Konstante erwartet (eine Zahl, ein Zeichen wie 'a' oder true, false)";
}
std::string OrdinalExpected(TKind actual) {
  return std::string("ganze Zahl, Zeichen oder Wahrheitswert erwartet, nicht ") + KindName(actual);
}
std::string EmptyRange() {
  return "Der Bereich ist leer: sein Anfang liegt hinter seinem Ende";
}
std::string LabelKindAgainstSelector(TKind label, TKind selector) {
  return std::string(KindName(label)) + " passt nicht zur Auswahl (" + KindName(selector) + ")";
}
std::string LabelKindAgainstLabels(TKind label, TKind others) {
  return std::string(KindName(label)) + " passt nicht zu den anderen Fällen (" +
         KindName(others) + ")";
}
std::string ExpressionTooDeep() {
  return "Der Ausdruck ist zu tief verschachtelt";
}

}  // namespace velmora::run::msg
