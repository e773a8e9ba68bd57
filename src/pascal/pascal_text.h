#pragma once

#include <string>
#include <string_view>

// Small helpers on Pascal text (Windows-1252 bytes) shared by the import's parts.

namespace velmora {

// The apostrophe and the double quotation mark protect the text between a pair of them.
inline bool IsQuote(char c) {
  return c == '\'' || c == '"';
}

// Letters A-Z and a-z, digits and "_": the characters of a word.
inline bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Upper-casing changes only the letters a-z; every other byte stays.
inline char UpperCased(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

// Whether text, upper-cased, is exactly upper (which must be upper-case already).
bool EqualsUpperCased(std::string_view text, std::string_view upper);

// Whether text, upper-cased, begins with upper.
bool StartsWithUpperCased(std::string_view text, std::string_view upper);

// The first position at which upper stands in text upper-cased, or npos.
size_t FindUpperCased(std::string_view text, std::string_view upper);

// The text without leading and trailing blanks, tabs, CR and LF.
std::string TrimText(std::string_view text);

}  // namespace velmora
