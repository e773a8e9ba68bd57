#pragma once

#include <string>
#include <string_view>

// The text of a counting loop: variable + " von " + start + " bis " + end ("???" when new).

namespace velmora {

struct TCountingLoopParts {
  std::string Variable;
  std::string Start;
  std::string End;
};

// Takes a counting-loop text apart for the export: the variable runs up to the first blank, the
// start value begins five characters later (after " von ") and runs up to the next blank, the end
// value begins five characters after that (after " bis ") and takes the rest, blanks included.
// A part that would begin beyond the text is empty; "???" gives "?" three times.
TCountingLoopParts SplitCountingLoopText(std::string_view text);

// The counting-loop text for the header of an imported for loop ("i:=1 to n" gives
// "i von 1 bis n"): blanks are put around the first ":=", which becomes "von", and the first
// blank followed by TO (any letter case) becomes " bis". A step whose pattern is missing (no
// ":=", a downto loop) is left out.
std::string CountingLoopTextFromHeader(std::string_view header);

}  // namespace velmora
