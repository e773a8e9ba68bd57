#pragma once

namespace velmora {

// How deep elements may nest. Every operation on the tree follows a sequence with a loop and
// nesting with recursion, so the stack grows with nesting only; this bound keeps it small.
//
// Depth counts containers: the root block is at depth 0, the elements of a block's body are one
// deeper than the block, and the branch blocks of a decision or loop are one deeper than the
// decision or loop. A document whose deepest element is at depth kMaxNesting is accepted; one
// level more is refused by every reader (structure file, Pascal import) and by editing.
inline constexpr int kMaxNesting = 1000;

}  // namespace velmora

#include <string>

#include "model/translation.h"

namespace velmora {

// The message for a document nested deeper than kMaxNesting (UTF-8).
inline std::string NestingTooDeepText() {
  return Substituted(Tr("model", "Die Struktur ist zu tief verschachtelt: mehr als %1 Ebenen"),
                     {std::to_string(kMaxNesting)});
}

}  // namespace velmora
