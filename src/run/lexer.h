#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The words of a text: names, numbers, strings and symbols, with their columns.

namespace velmora::run {

enum class TTokenKind : uint8_t { End, Name, Int, Real, Text, Symbol };

struct TToken {
  TTokenKind Kind = TTokenKind::End;
  int Column = 1;            // 1-based byte column of the first character
  std::string_view Spelled;  // the characters as written, in the text tokenized
  std::string Folded;        // a name in lower case
  uint64_t Whole = 0;        // Int: the value (up to 2^64 - 1)
  double Real = 0;           // Real; also an Int too large for a whole number
  std::string Bytes;         // Text: the characters of the literal
  bool IsChar = false;       // Text: a single character ('a', #65)
};

// Splits a text (Windows-1252 bytes) into tokens; the last is End, at the column after the text.
// The tokens refer to the text, which must outlive them.
// Throws TSyntaxError for a character no token can start with, an open string or comment, and a
// character code above 255. `offset` is added to every column (for a part of a longer text).
std::vector<TToken> Tokenize(std::string_view text, int offset = 0);

// A name's bytes in lower case: A-Z and the Windows-1252 capitals with accents.
std::string FoldCase(std::string_view name);

}  // namespace velmora::run
