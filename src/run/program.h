#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "run/parser.h"
#include "run/syntax.h"

namespace velmora {
class TBlock;
class TElement;
}  // namespace velmora

// The element tree compiled for a run: one node per step, each knowing statically which node
// follows it. The language has no procedures, so every element is active at most once at a time:
// what follows the end of a branch, a loop body or a block never depends on how the run got
// there, and the whole state of the walk is one node pointer plus the counters of the counting
// loops (kept in their nodes). Pausing after any element therefore needs no stack of frames and
// no thread; a step is one switch on the node's kind.

namespace velmora::run {

enum class TNodeKind : uint8_t {
  Statement,  // runs its statements, then Follow
  Block,      // entered: Branch1 (its first element, or what follows the block when empty)
  If,         // Branch1 (the yes block) or Branch2 (the no block)
  While,      // test before the body: Branch1 (the body block) or Follow
  ForInit,    // counting loop reached: start and end computed, Branch1 or Follow
  ForNext,    // counting loop after its body: counts on to Branch1 or leaves to Follow
  PostTest    // do-while and repeat-until after the body: Branch1 again or Follow
};

struct TNode {
  TNodeKind Kind = TNodeKind::Statement;
  bool Breakpoint = false;
  bool LoopOnYes = true;  // PostTest: repeats when the condition equals this
  const TElement* Element = nullptr;
  TNode* Follow = nullptr;  // empty: the run ends
  TNode* Branch1 = nullptr;
  TNode* Branch2 = nullptr;
  std::vector<TStmt> Statements;  // Statement
  TExprPtr Condition;             // If, While, PostTest
  TCountingLoop Loop;             // ForInit
  TNode* Partner = nullptr;       // ForNext: its ForInit, which keeps the counter
  // The counter of a counting loop while it runs (ForInit).
  int64_t Counter = 0;
  int64_t Last = 0;
  bool CountsCharacters = false;
};

// A text that cannot be run: the element, the 1-based column in its text (0 when the problem is
// not in a text: a block nested too deep) and the reason (German, UTF-8).
struct TTextProblem {
  const TElement* Element = nullptr;
  int Column = 0;
  std::string Detail;
  // The message of the run: "Diese Anweisung kann nicht ausgeführt werden: <Detail> (Spalte N)".
  std::string Message() const;
};

struct TProgram {
  std::deque<TNode> Nodes;  // a deque: nodes point at each other and never move
  TNode* Entry = nullptr;
  TSlotTable Slots;
  std::vector<TTextProblem> Problems;  // in the order of the tree
};

// Parses the text of one element as a run would (a block's title is no program text): the
// problem, or nothing when it can be run.
std::optional<TTextProblem> CheckElementText(const TElement& element);

// Parses every text of the block and links the nodes. Recursion follows nesting only (bounded by
// kMaxNesting); sequences are walked with loops.
std::unique_ptr<TProgram> CompileProgram(const TBlock& block);

}  // namespace velmora::run
