#pragma once

#include <span>
#include <utility>
#include <vector>

#include "run/syntax.h"

// Walking the run's expression trees bottom-up without recursion: a chain of operators on one
// level may be as long as the text (a left spine of 100,000 additions), which a recursive walk
// would not survive.

namespace velmora::code {

// How many operands a node has, in the order Pascal computes them: L (and R) for the operators,
// the Args of Index and Call, L and then the members of In. A member of In may be empty (the
// second of a pair that is a single value).
inline size_t OperandCount(const run::TExpr& e) {
  switch (e.Op) {
    case run::TOp::Const:
    case run::TOp::Var:
      return 0;
    case run::TOp::Index:
    case run::TOp::Call:
      return e.Args.size();
    case run::TOp::Neg:
    case run::TOp::Pos:
    case run::TOp::Not:
      return 1;
    case run::TOp::In:
      return 1 + e.Args.size();
    default:
      return 2;
  }
}

inline const run::TExpr* OperandAt(const run::TExpr& e, size_t i) {
  switch (e.Op) {
    case run::TOp::Index:
    case run::TOp::Call:
      return e.Args[i].get();
    case run::TOp::In:
      return i == 0 ? e.L.get() : e.Args[i - 1].get();
    default:
      return i == 0 ? e.L.get() : e.R.get();
  }
}

// Computes a Result for every node after those of its operands: visit(node, operands) gets the
// operands' results in order (a default Result for an empty member of In) and returns the
// node's. Result must be default-constructible and movable.
template <class Result, class Visit>
Result WalkExpression(const run::TExpr& root, Visit&& visit) {
  struct TFrame {
    const run::TExpr* Node;
    size_t Next;
    size_t Base;
  };
  std::vector<TFrame> frames;
  std::vector<Result> results;
  frames.push_back({&root, 0, 0});
  while (!frames.empty()) {
    TFrame& top = frames.back();
    if (top.Next < OperandCount(*top.Node)) {
      const run::TExpr* operand = OperandAt(*top.Node, top.Next++);
      if (operand) {
        frames.push_back({operand, 0, results.size()});
      } else {
        results.emplace_back();
      }
      continue;
    }
    const run::TExpr& node = *top.Node;
    const size_t base = top.Base;
    frames.pop_back();
    Result r = visit(node, std::span<Result>(results.data() + base, results.size() - base));
    results.resize(base);
    results.push_back(std::move(r));
  }
  return std::move(results.back());
}

}  // namespace velmora::code
