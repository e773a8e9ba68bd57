#pragma once

#include <string>

// The header of a counting loop is one text: variable + " von " + start + " bis " + end. The
// counting-loop dialog edits it as three fields.

namespace velmora {

struct TLoopParts {
  std::string Variable;
  std::string Start;
  std::string End;
  friend bool operator==(const TLoopParts&, const TLoopParts&) = default;
};

// Splits a loop text by position: the variable up to the first blank, five characters skipped,
// the start value up to the next blank, five characters skipped, the rest is the end value.
// "???" (a new loop) gives "?" in each part. Works on Windows-1252 bytes, one byte a character.
TLoopParts SplitLoopText(const std::string& text);

// variable + " von " + start + " bis " + end, the parts taken as they stand.
std::string JoinLoopText(const TLoopParts& parts);

}  // namespace velmora
