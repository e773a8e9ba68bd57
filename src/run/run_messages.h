#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "run/value.h"

// Every German text of the interpreter, in one place (UTF-8). Names and other pieces taken from
// the program's texts are Windows-1252 bytes and converted here.

namespace velmora::run {

// An error that stops the run; what() is the German message.
struct TRunFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace velmora::run

namespace velmora::run::msg {

// A text that cannot be run: the detail and the 1-based column in the element's text.
std::string CannotRun(const std::string& detail, int column);

// ---- Runtime errors ---------------------------------------------------------------------------
std::string NoValue(std::string_view name);  // name: Windows-1252, e.g. x or a[3]
std::string DivisionByZero();
std::string Overflow();
std::string EndOfInput();
// "Typfehler: <expected> erwartet, nicht <kind>"
std::string TypeExpected(const char* expected, TKind actual);
// "Typfehler: <kind> <op> <kind>"
std::string TypeBinary(TKind left, const char* op, TKind right);
// "Typfehler: <op> <kind>"
std::string TypeUnary(const char* op, TKind operand);
std::string StringIndexOutOfRange(long long index, size_t length);
std::string CharCodeOutOfRange(long long code);
std::string NotDefinedFor(const char* function, std::string_view argument);
std::string NotAWholeNumber(std::string_view text);
std::string WidthTooLarge(long long width, long long limit);
std::string StringTooLong(size_t limit);
std::string InputLineTooLong(size_t limit);
std::string TooMuchMemory(size_t limitMiB);
std::string ArrayInArray();
std::string TooDeep();

// ---- Values changed while paused, expressions to watch ---------------------------------------
// "Dieser Ausdruck kann nicht berechnet werden: <detail> (Spalte N)"
std::string CannotEvaluate(const std::string& detail, int column);
std::string NotPaused();
std::string ArrayChangedByElements();
std::string NothingToEvaluate();

// ---- The desk-check table ------------------------------------------------------------------
// The headings of its first two columns.
std::string StepHeading();
std::string ElementHeading();

// ---- Syntax details (shown after "Diese Anweisung kann nicht ausgeführt werden: ") -----------
std::string Expected(std::string_view what);  // „)“ erwartet
std::string ExpressionExpected();
std::string StatementExpected();
std::string VariableExpected();
std::string CountingVariableExpected();
std::string UnknownCharacter(unsigned char c);
std::string OpenString();
std::string OpenComment();
std::string CharCodeTooLarge();
std::string UnknownFunction(std::string_view name);
std::string ArgumentCount(std::string_view name, const char* count);
std::string FunctionIsNoVariable(std::string_view name);
std::string TooManyIndices();
std::string ComparisonsNeedParentheses();
std::string UnexpectedText(std::string_view token);
std::string ExpressionTooDeep();
// The labels of a multiple selection's cases.
std::string ConstantExpected();     // a label that is no constant
std::string OrdinalExpected(TKind actual);  // a constant that no case can hold
std::string EmptyRange();
std::string LabelKindAgainstSelector(TKind label, TKind selector);
std::string LabelKindAgainstLabels(TKind label, TKind others);

}  // namespace velmora::run::msg
