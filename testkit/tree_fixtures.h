#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "model/elements.h"

namespace velmora::testing {

// Builds a document from its dump (the format of `velmora-cli dump`): two blanks per depth, the
// tag letter, a blank, the text. A decision or loop line is followed by its branch block lines
// ("B name") one level deeper; a multiple selection ("C selector") by its cases, as many as
// follow, a last one "B sonst" being its "sonst" case. Flags are set as a loaded document has them:
// the root and branch blocks untitled, the root without begin/end, a repeat-until body without
// begin/end. Texts are taken as Windows-1252 bytes without unescaping, except "\n", "\r" and "\t".
std::unique_ptr<TBlock> TreeFromDump(std::string_view dump);

// The dump of a document, as `velmora-cli dump` prints it.
std::string DumpOf(const TBlock& root);

// Empty when the two sequences are equal (kinds, texts, Titled, Framed, BeginEnd, BranchCount,
// LoopOnYes, successors, everything owned); otherwise where they first differ.
std::string Difference(const TElement& a, const TElement& b);

// A random document of about `elements` elements nested at most `maxDepth` deep, with texts of
// every byte but 0x00 and 0x01 (some empty, some long). The same seed gives the same tree.
std::unique_ptr<TBlock> RandomTree(uint32_t seed, int elements, int maxDepth);

// A document of about `elements` elements: a mix of statements, blocks, decisions, all four
// loops and multiple selections, nested up to `maxDepth`, with short program-like texts ("summe :=
// summe + i", "i < 10"). The same seed, the same tree.
std::unique_ptr<TBlock> MixedTree(int elements, int maxDepth, uint32_t seed = 1);

// The root, its successors and every element they own, in the order of the tree.
std::vector<TElement*> AllElements(TBlock& root);

// One random change of the tree, of any kind it can take: an element of any class inserted,
// removed, moved or replaced by one of another class; a text changed (to any bytes, 0x00 and
// 0x01 too); Titled, Framed, BeginEnd or BranchCount changed; a branch slot emptied or filled; a
// successor of the root added. The root stays the root. With oddShapes, also shapes no command
// makes: a branch block followed by elements. Returns what it did.
std::string RandomEdit(TBlock& root, std::mt19937& rng, bool oddShapes = false);

// A root whose body holds `count` statements in a row: "x := 0", "x := 1", ..., each followed by
// `after` (" * 2": "x := 0 * 2").
std::unique_ptr<TBlock> LongSequence(int count, std::string_view after = "");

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
