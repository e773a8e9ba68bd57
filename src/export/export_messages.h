#pragma once

#include <string>
#include <string_view>

// Every German text of the code exports, in one place (UTF-8). Names taken from the program's
// texts are Windows-1252 bytes and converted here.

namespace velmora::code::msg {

// A text the run's parser refuses: the detail and the 1-based column.
std::string CannotTranslate(const std::string& detail, int column);
// Deeper nesting than the program may have.
std::string NestedTooDeep();
// A variable given values of two kinds that no one type holds.
std::string KindsMixed(std::string_view name, const char* first, const char* second);
// A variable that is an array in one place and a single value in another.
std::string ArrayAndValue(std::string_view name);
// An array used with one index and with two.
std::string IndexCountsMixed(std::string_view name);
// An array whose index is a whole number in one place and a string in another.
std::string IndexKindsMixed(std::string_view name);
// A variable that is never given a value (and is not read from the input).
std::string NeverGetsValue(std::string_view name);
// A truth value read from the input, which gives whole numbers, reals and strings only.
std::string TruthValueRead(std::string_view name);
// A variable that holds whole numbers and reals, where the language would show or compute the
// difference: written without decimals, or where a whole number is needed.
std::string NumberWrittenWithoutDecimals(std::string_view name, const char* language);
std::string NumberWhereWholeNeeded(std::string_view name, const char* language);
// An array used as a value where the run takes none (written, compared, computed with).
std::string ArrayAsValue(std::string_view name);
// C: a program with an array, which this version writes in the other languages only.
std::string CHoldsNoArrays(std::string_view name);
// A language whose writer this version does not have yet.
std::string LanguageNotWritten();

// ---- What the exported programs say when their input does not fit (the text before and after
// the line read) -------------------------------------------------------------------------------
std::string EndOfInput();
struct TAroundLine {
  std::string Before, After;
};
TAroundLine NotAWholeNumber();
TAroundLine NotANumber();
TAroundLine NotACharacter();
// A character code outside 0 to 255 (the text before and after the code).
TAroundLine CharCodeOutOfRange();
std::string Overflow();

// The command line's line for a refusal: the language, the element's path and the reason.
std::string Refused(const char* language, const std::string& path, const std::string& reason);

}  // namespace velmora::code::msg
