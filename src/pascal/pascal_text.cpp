/*
 * Compares, searches and trims bytes without using the locale. Only the text is upper-cased, one
 * character at a time and without a copy, so a pattern holding lower-case letters never matches.
 */
#include "pascal/pascal_text.h"

namespace velmora {
namespace {

bool IsTrimmed(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

bool EqualsUpperCased(std::string_view text, std::string_view upper) {
  return text.size() == upper.size() && StartsWithUpperCased(text, upper);
}

bool StartsWithUpperCased(std::string_view text, std::string_view upper) {
  if (text.size() < upper.size()) return false;
  for (size_t i = 0; i < upper.size(); ++i) {
    if (UpperCased(text[i]) != upper[i]) return false;
  }
  return true;
}

size_t FindUpperCased(std::string_view text, std::string_view upper) {
  if (upper.empty()) return 0;
  // Adding on the left avoids an unsigned subtraction, which would wrap for a pattern longer than
  // the text.
  for (size_t i = 0; i + upper.size() <= text.size(); ++i) {
    if (UpperCased(text[i]) == upper[0] && StartsWithUpperCased(text.substr(i), upper)) return i;
  }
  return std::string_view::npos;
}

std::string TrimText(std::string_view text) {
  size_t end = text.size();
  while (end > 0 && IsTrimmed(text[end - 1])) --end;
  // The end is cut first and bounds this scan, so a text of blanks alone gives an empty string.
  size_t start = 0;
  while (start < end && IsTrimmed(text[start])) ++start;
  return std::string(text.substr(start, end - start));
}

}  // namespace velmora
