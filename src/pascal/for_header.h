#pragma once

#include <string>
#include <string_view>

// The header of an imported for loop becomes the text of a counting loop.

namespace velmora {

// The counting-loop text for the header of an imported for loop ("i:=1 to n" gives
// "i von 1 bis n"): blanks are put around the first ":=", which becomes "von", and the first
// blank followed by TO (any letter case) becomes " bis". A step whose pattern is missing (no
// ":=", a downto loop) is left out.
std::string CountingLoopTextFromHeader(std::string_view header);

}  // namespace velmora
