#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/elements.h"

namespace velmora::testing {

// Builds a document from its dump (the format of `velmora-cli dump`): two blanks per depth, the
// tag letter, a blank, the text. A decision or loop line is followed by its branch block lines
// ("B name") one level deeper. Flags are set as a loaded document has them: the root and branch
// blocks untitled, the root without begin/end, a repeat-until body without begin/end. Texts are
// taken as Windows-1252 bytes without unescaping, except "\n", "\r" and "\t".
std::unique_ptr<TBlock> TreeFromDump(std::string_view dump);

// The dump of a document, as `velmora-cli dump` prints it.
std::string DumpOf(const TBlock& root);

// Empty when the two sequences are equal (kinds, texts, Titled, Framed, BeginEnd, BranchCount,
// LoopOnYes, successors, everything owned); otherwise where they first differ.
std::string Difference(const TElement& a, const TElement& b);

// A random document of about `elements` elements nested at most `maxDepth` deep, with texts of
// every byte but 0x00 and 0x01 (some empty, some long). The same seed gives the same tree.
std::unique_ptr<TBlock> RandomTree(uint32_t seed, int elements, int maxDepth);

// A root whose body holds `count` statements in a row.
std::unique_ptr<TBlock> LongSequence(int count);

// A root with blocks nested `depth` deep (the innermost block holds one statement at depth + 1).
std::unique_ptr<TBlock> NestedBlocks(int depth);

// The worked example: x := 1; if x > 0 then y := 2; repeat x := x + 1 until x > 9.
std::unique_ptr<TBlock> WorkedExample();
// Its dump, as `velmora-cli dump` prints it.
inline constexpr const char* kWorkedExampleDump =
    "B gesamtes Programm\n"
    "  A x := 1\n"
    "  I x > 0\n"
    "    B Ja-Block\n"
    "      A y := 2\n"
    "    B Nein-Block\n"
    "  R x > 9\n"
    "    B RepeatUntil-Block\n"
    "      A x := x + 1\n";
// Its 125 bytes as a structure file.
std::string WorkedExampleBytes();

}  // namespace velmora::testing
