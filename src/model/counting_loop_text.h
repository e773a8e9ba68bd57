#pragma once

#include <string>
#include <string_view>

// The text of a counting loop is one string: variable + " von " + start + " bis " + end; a new
// counting loop has "???". The counting-loop dialog edits it as three fields and the Pascal
// export writes its parts; both take it apart the same way.

namespace velmora {

struct TCountingLoopParts {
  std::string Variable;
  std::string Start;
  std::string End;
  friend bool operator==(const TCountingLoopParts&, const TCountingLoopParts&) = default;
};

// Takes a counting-loop text apart by position: the variable runs up to the first blank, the
// start value begins five characters later (after " von ", which is not examined) and runs up to
// the next blank, the end value begins five characters after that (after " bis ") and takes the
// rest, blanks included. A part that would begin beyond the text is empty; "???" gives "?" three
// times.
TCountingLoopParts SplitCountingLoopText(std::string_view text);

// variable + " von " + start + " bis " + end, the parts taken as they stand.
std::string JoinCountingLoopText(const TCountingLoopParts& parts);

}  // namespace velmora
