#include "run/run_messages.h"

#include "model/encoding.h"
#include "model/limits.h"
#include "model/translation.h"

namespace velmora::run::msg {
namespace {

// „text“ with the program's bytes converted (quoted as the language of the interface quotes).
std::string Quoted(std::string_view cp1252) {
  return Substituted(Tr("run", "„%1“"), {Cp1252ToUtf8(cp1252)});
}

}  // namespace

std::string CannotRun(const std::string& detail, int column) {
  return Substituted(Tr("run", "Diese Anweisung kann nicht ausgeführt werden: %1 (Spalte %2)"),
                     {detail, std::to_string(column)});
}

std::string CannotEvaluate(const std::string& detail, int column) {
  return Substituted(Tr("run", "Dieser Ausdruck kann nicht berechnet werden: %1 (Spalte %2)"),
                     {detail, std::to_string(column)});
}
std::string NotPaused() {
  return Tr("run", "Werte lassen sich nur ändern, während das Programm angehalten ist");
}
std::string ArrayChangedByElements() {
  return Tr("run", "Ein Feld wird über seine Elemente geändert");
}
std::string NothingToEvaluate() {
  return Tr("run", "Es läuft kein Programm");
}

std::string StepHeading() {
  return Tr("run", "Schritt");
}
std::string ElementHeading() {
  return Tr("run", "Element");
}

std::string NoValue(std::string_view name) {
  return Substituted(Tr("run", "Die Variable %1 hat noch keinen Wert"), {Quoted(name)});
}
std::string DivisionByZero() {
  return Tr("run", "Division durch 0");
}
std::string Overflow() {
  return Tr("run", "Überlauf");
}
std::string EndOfInput() {
  return Tr("run", "Die Eingabe ist zu Ende: es gibt keine Zeile mehr zu lesen");
}

std::string TypeExpected(const char* expected, TKind actual) {
  return Substituted(Tr("run", "Typfehler: %1 erwartet, nicht %2"),
                     {Tr("run", expected), Tr("run", KindName(actual))});
}
std::string TypeBinary(TKind left, const char* op, TKind right) {
  return Substituted(Tr("run", "Typfehler: %1 %2 %3"),
                     {Tr("run", KindName(left)), op, Tr("run", KindName(right))});
}
std::string TypeUnary(const char* op, TKind operand) {
  return Substituted(Tr("run", "Typfehler: %1 %2"), {op, Tr("run", KindName(operand))});
}
std::string StringIndexOutOfRange(long long index, size_t length) {
  return Substituted(Tr("run", "Der Index %1 liegt außerhalb der Zeichenkette (Länge %2)"),
                     {std::to_string(index), std::to_string(length)});
}
std::string CharCodeOutOfRange(long long code) {
  return Substituted(Tr("run", "Der Zeichencode %1 liegt nicht zwischen 0 und 255"),
                     {std::to_string(code)});
}
std::string NotDefinedFor(const char* function, std::string_view argument) {
  return Substituted(Tr("run", "%1 ist für %2 nicht definiert"), {function, argument});
}
std::string NotAWholeNumber(std::string_view text) {
  return Substituted(Tr("run", "%1 ist keine ganze Zahl"), {Quoted(text)});
}
std::string WidthTooLarge(long long width, long long limit) {
  return Substituted(Tr("run", "Die Breite %1 ist zu groß (höchstens %2)"),
                     {std::to_string(width), std::to_string(limit)});
}
std::string StringTooLong(size_t limit) {
  return Substituted(Tr("run", "Die Zeichenkette wird zu lang (mehr als %1 Zeichen)"),
                     {std::to_string(limit)});
}
std::string InputLineTooLong(size_t limit) {
  return Substituted(Tr("run", "Die Eingabezeile ist zu lang (mehr als %1 Zeichen)"),
                     {std::to_string(limit)});
}
std::string TooMuchMemory(size_t limitMiB) {
  return Substituted(Tr("run", "Das Programm braucht zu viel Speicher (mehr als %1 MB)"),
                     {std::to_string(limitMiB)});
}
std::string ArrayInArray() {
  return Tr("run", "Typfehler: ein Feld kann kein Element eines Felds sein");
}
std::string TooDeep() {
  return NestingTooDeepText();
}

std::string Expected(std::string_view what) {
  return Substituted(Tr("run", "„%1“ erwartet"), {what});
}
std::string ExpressionExpected() {
  return Tr("run", "Ausdruck erwartet");
}
std::string StatementExpected() {
  return Tr("run", "Anweisung erwartet");
}
std::string VariableExpected() {
  return Tr("run", "Variablenname erwartet");
}
std::string CountingVariableExpected() {
  return Tr("run", "Zählvariable erwartet");
}
std::string UnknownCharacter(unsigned char c) {
  if (c < 0x20) return Substituted(Tr("run", "Unbekanntes Zeichen #%1"), {std::to_string(c)});
  return Substituted(Tr("run", "Unbekanntes Zeichen %1"),
                     {Quoted(std::string(1, static_cast<char>(c)))});
}
std::string OpenString() {
  return Tr("run", "Die Zeichenkette ist nicht abgeschlossen");
}
std::string OpenComment() {
  return Tr("run", "Der Kommentar ist nicht abgeschlossen");
}
std::string CharCodeTooLarge() {
  return Tr("run", "Zeichencode über 255");
}
std::string UnknownFunction(std::string_view name) {
  return Substituted(Tr("run", "Unbekannte Funktion %1"), {Quoted(name)});
}
std::string ArgumentCount(std::string_view name, const char* count) {
  return Substituted(Tr("run", "%1 braucht %2"), {Quoted(name), Tr("run", count)});
}
std::string FunctionIsNoVariable(std::string_view name) {
  return Substituted(Tr("run", "%1 ist eine Funktion, keine Variable"), {Quoted(name)});
}
std::string TooManyIndices() {
  return Tr("run", "Höchstens zwei Indizes");
}
std::string ComparisonsNeedParentheses() {
  return Tr("run",
            "Zwei Vergleiche hintereinander: Vergleiche in Klammern setzen, z. B. "
            "(a > 0) and (b > 0)");
}
std::string UnexpectedText(std::string_view token) {
  return Substituted(Tr("run", "Unerwartetes %1"), {Quoted(token)});
}
std::string ConstantExpected() {
  return Tr("run", "Konstante erwartet (eine Zahl, ein Zeichen wie 'a' oder true, false)");
}
std::string OrdinalExpected(TKind actual) {
  return Substituted(Tr("run", "ganze Zahl, Zeichen oder Wahrheitswert erwartet, nicht %1"),
                     {Tr("run", KindName(actual))});
}
std::string EmptyRange() {
  return Tr("run", "Der Bereich ist leer: sein Anfang liegt hinter seinem Ende");
}
std::string LabelKindAgainstSelector(TKind label, TKind selector) {
  return Substituted(Tr("run", "%1 passt nicht zur Auswahl (%2)"),
                     {Tr("run", KindName(label)), Tr("run", KindName(selector))});
}
std::string LabelKindAgainstLabels(TKind label, TKind others) {
  return Substituted(Tr("run", "%1 passt nicht zu den anderen Fällen (%2)"),
                     {Tr("run", KindName(label)), Tr("run", KindName(others))});
}
std::string ExpressionTooDeep() {
  return Tr("run", "Der Ausdruck ist zu tief verschachtelt");
}

}  // namespace velmora::run::msg
