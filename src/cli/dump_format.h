#pragma once

#include <string>

namespace velmora {
class TBlock;
}

namespace velmora::cli {

// The dump of a document: one line per element in tree order, two blanks per nesting depth,
// the element's tag letter, a blank and its text (escaped, UTF-8); the elements after the root
// block follow at depth 0.
std::string DumpTree(const TBlock& root);

}  // namespace velmora::cli
