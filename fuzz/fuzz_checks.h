#pragma once

#include <string>
#include <string_view>

// The checks the fuzz targets run on every input, shared with the test that replays the corpus.
// Each returns the empty string when every invariant holds, else what broke.

namespace velmora {
class TBlock;
}

namespace velmora::fuzz {

// A tree as the readers and the editing commands must leave it: no text holds 0x00 or 0x01 (where
// texts come from a file), every decision and loop has its branch blocks, untitled, with the
// flags of its kind. Empty when it is sound, else what is wrong.
std::string CheckTree(const TBlock& root, bool textsFromFile);

// The Pascal import: it builds a sound tree (or refuses only with the nesting message), the fast
// normalisation and import agree with the literal ones on small inputs, and the export of what
// was built can be read again.
std::string CheckImport(std::string_view text);

// The structure file reader: it builds a sound tree or fails with a message, and what it built
// writes and reads back unchanged and can be exported and imported.
std::string CheckStructureReader(std::string_view bytes);

// The counting-loop text: it is taken apart as the dialog's steps say, one character at a time;
// taking apart what the parts join to gives the same parts; parts without blanks come back from
// the dialog unchanged, and plain ones from the Pascal export and import.
std::string CheckCountingLoopText(std::string_view text);

}  // namespace velmora::fuzz
