#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "run/value.h"

// The parsed form of the texts: expression trees whose variables are resolved to slots, and the
// statements of a statement element. Parsed once per run; the run only walks them.

namespace velmora::run {

// A text that cannot be parsed: where (1-based byte column in the element's text) and why
// (German, UTF-8).
struct TSyntaxError : std::runtime_error {
  TSyntaxError(int column, const std::string& detail)
      : std::runtime_error(detail), Column(column) {}
  int Column;
};

enum class TBuiltin : uint8_t {
  Abs,
  Sqr,
  Sqrt,
  Round,
  Trunc,
  Frac,
  Int,
  Odd,
  Ord,
  Chr,
  Succ,
  Pred,
  Length,
  Copy,
  Pos,
  Upcase,
  Lowercase,
  Trim,
  IntToStr,
  StrToInt,
  FloatToStr,
  Random,
  Sin,
  Cos,
  Arctan,
  Exp,
  Ln,
  Pi,
  Min,
  Max
};

// The kinds of expression node. An expression is a tree in the order Pascal reads it: operators
// of one level group from the left (a - b - c is (a - b) - c, a left spine that may be as long as
// the text), parentheses leave no node of their own, and a negated number is a constant
// (-5, -2.5). What each kind uses of TExpr:
enum class TOp : uint8_t {
  // Leaves. Const: Value (a whole number, real, truth value, character or string). Var: the
  // variable in Slot. Index: the element of the variable in Slot at Args (one or two indices).
  Const,
  Var,
  Index,
  // One operand, L: -L, +L, not L.
  Neg,
  Pos,
  Not,
  // Two operands, L and R, in the order Pascal computes them (L first; and, or skip R when L
  // decides a truth value).
  Add,
  Sub,
  Mul,
  RealDiv,  // /
  Div,
  Mod,
  And,
  Or,
  Xor,
  Eq,  // Eq to Ge stay together and in this order: relations are tested as a range
  Ne,
  Lt,
  Le,
  Gt,
  Ge,
  // In: L in [Args], the members in pairs (a value and an empty pointer, or the two ends of a
  // range Low..High). Call: the built-in function Fn of Args.
  In,
  Call
};

struct TExpr;
using TExprPtr = std::unique_ptr<TExpr>;

struct TExpr {
  TExpr() = default;
  TExpr(const TExpr&) = delete;
  TExpr& operator=(const TExpr&) = delete;
  // Takes the tree apart with a loop: a left spine of 100,000 operators would overflow the stack
  // of a recursive destruction.
  ~TExpr();

  TOp Op = TOp::Const;
  int Slot = -1;  // Var, Index
  TBuiltin Fn = TBuiltin::Abs;
  TValue Value;  // Const
  TExprPtr L, R;
  std::vector<TExprPtr> Args;  // Index, In, Call
};

// Whether the kind takes two operands L and R.
inline bool IsBinary(TOp op) {
  return op >= TOp::Add && op <= TOp::Ge;
}

// Where a value is stored: a variable, or an element of it (one or two indices).
struct TTarget {
  int Slot = -1;
  std::vector<TExprPtr> Index;
};

// One argument of write: value, and optionally :width and :width:decimals.
struct TWriteArg {
  TExprPtr Value, Width, Decimals;
};

enum class TStmtOp : uint8_t { Assign, Read, Write, Inc, Dec, Randomize };

struct TStmt {
  TStmtOp Op = TStmtOp::Assign;
  TTarget Target;                // Assign, Inc, Dec
  TExprPtr Value;                // Assign: the value; Inc, Dec: the amount (empty: 1)
  std::vector<TTarget> Targets;  // Read
  std::vector<TWriteArg> Args;   // Write
  bool NewLine = false;          // writeln; readln (without targets it skips one line)
};

// The variables of one program: a slot for every name, case-insensitive; the name as first
// written.
class TSlotTable {
 public:
  // The slot of a name (its bytes folded to lower case), made on first use.
  int SlotOf(const std::string& name, const std::string& folded);
  const std::vector<std::string>& Names() const { return names_; }
  int Count() const { return static_cast<int>(names_.size()); }

 private:
  std::vector<std::string> names_;
  std::unordered_map<std::string, int> slots_;
};

}  // namespace velmora::run
