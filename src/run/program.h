#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "run/code.h"
#include "run/parser.h"
#include "run/syntax.h"

namespace velmora {
class TBlock;
class TCase;
class TElement;
}  // namespace velmora

// The element tree compiled for a run: one node per step, each knowing statically which node
// follows it. The language has no procedures, so every element is active at most once at a time:
// what follows the end of a branch, a loop body or a block never depends on how the run got
// there. The nodes are then laid out as one array of instructions (run/code.h) that the machine
// runs; the whole state of a run between two steps is the place in it, the variables and the
// counters of the counting loops. Pausing after any element therefore needs no stack of frames
// and no thread.

namespace velmora::run {

enum class TNodeKind : uint8_t {
  Statement,  // runs its statements, then Follow
  Block,      // entered: Branch1 (its first element, or what follows the block when empty)
  If,         // Branch1 (the yes block) or Branch2 (the no block)
  While,      // test before the body: Branch1 (the body block) or Follow
  ForInit,    // counting loop reached: start and end computed, Branch1 or Follow
  ForNext,    // counting loop after its body: counts on to Branch1 or leaves to Follow
  PostTest,   // do-while and repeat-until after the body: Branch1 again or Follow
  Case        // multiple selection: the first of Cases whose label holds the selector's value,
              // else Branch2 (the "sonst" case, or Follow without one)
};

struct TNode {
  TNodeKind Kind = TNodeKind::Statement;
  bool Breakpoint = false;
  bool LoopOnYes = true;  // PostTest: repeats when the condition equals this
  const TElement* Element = nullptr;
  TNode* Follow = nullptr;  // empty: the run ends
  TNode* Branch1 = nullptr;
  TNode* Branch2 = nullptr;
  TNode* Partner = nullptr;  // ForNext: its ForInit
  // Where the code of the node's step begins (the group of steps it heads), once laid out.
  int32_t EntryPc = -1;
  // Laying out: the nodes that lead here, the last of them, and what has been placed.
  int Predecessors = 0;
  TNode* Predecessor = nullptr;
  bool Placed = false;
  bool BodyPlaced = false;  // While: its body comes first, its test after
  // The parsed texts, until the code is made from them.
  std::vector<TStmt> Statements;  // Statement
  TExprPtr Condition;             // If, While, PostTest
  TCountingLoop Loop;             // ForInit
  // Case: the labelled cases' blocks in order, and their labels.
  std::vector<TNode*> Cases;
  std::vector<std::vector<TCaseLabelItem>> Labels;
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
  TCode Code;                          // made when no text has a problem
};

// Parses the text of one element as a run would (a block's title is no program text): the
// problem, or nothing when it can be run. The labels of a multiple selection's cases are checked
// with it (CheckMultipleSelection): whether one can be run depends on the others.
std::optional<TTextProblem> CheckElementText(const TElement& element);

// The problems of a multiple selection's texts, in order: its selector, then each label (parsed
// alone, then held against the kind of the selector, where the text tells it, and of the labels
// before it). Appended to `out`.
void CheckMultipleSelection(const TCase& selection, std::vector<TTextProblem>& out);

// Parses every text of the block, links the nodes and, when every text could be parsed, makes the
// code (the parsed texts are dropped then). Recursion follows nesting only (bounded by
// kMaxNesting); sequences are walked with loops.
std::unique_ptr<TProgram> CompileProgram(const TBlock& block);

}  // namespace velmora::run
