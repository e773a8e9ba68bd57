#pragma once

#include <string>

#include "export/code_writer.h"
#include "model/element_visitor.h"
#include "model/elements.h"

// What the languages of braces share (Java, C, C++, C#, JavaScript): a decision as if/else with
// else-if chains, loops as while, do/while and for, blocks in braces, a named block's name as a
// comment, and the precedences of their operators.

namespace velmora::code {

// The precedences of the languages of braces, from the loosest.
enum : int {
  kBraceConditional = 3,
  kBraceOrElse = 4,
  kBraceAndThen = 5,
  kBraceBitOr = 6,
  kBraceBitXor = 7,
  kBraceBitAnd = 8,
  kBraceEquality = 9,
  kBraceRelation = 10,
  kBraceSum = 12,
  kBraceProduct = 13,
  kBraceUnary = 14,
};

// left op right; an operand that is another binary operation of ||, |, ^ or & gets parentheses
// where the precedence alone would let it go without (a && b || c is written (a && b) || c), as
// a reader (and gcc -Wall) wants.
TPiece BraceInfix(TPiece&& left, std::string_view op, TPiece&& right, int prec);

class TBraceWriter : public TCodeWriter, public TElementVisitor {
 public:
  void Visit(const TAnweisung& statement) override;
  void Visit(const TBlock& block) override;
  void Visit(const TIf& decision) override;
  void Visit(const TWhile& loop) override;
  void Visit(const TFor& loop) override;
  void Visit(const TDoWhile& loop) override;
  void Visit(const TRepeat& loop) override;
  // The selector into its variable, then an if/else-if chain over the labelled cases (switch
  // would need constant labels of a type every language switches on, and no ranges), "sonst"
  // last as else.
  void Visit(const TCase& selection) override;

 protected:
  TBraceWriter(const TProgramAnalysis& analysis, const TNameRules& rules, std::string indentUnit)
      : TCodeWriter(analysis, rules, std::move(indentUnit)) {}

  // The language's text of an expression, and the negation of a truth value.
  virtual TPiece Expression(const run::TExpr& e) = 0;
  virtual std::string Negated(TPiece&& truth);
  // The lines of one statement of a statement element.
  virtual void Statement(const run::TStmt& s) = 0;
  // The header of a counting loop, when the language's own for counts as the run does: the
  // variable, and the loop's bounds computed once, are told by its facts (program_analysis.h).
  // The default writes `for (v = a; v <= b; v++)` for whole numbers when the body leaves the
  // variable and the end alone and the variable is not read after the loop, and else a loop
  // over a counter of its own whose bounds are computed once.
  virtual void CountingLoop(const TFor& loop);
  // For the default counting loop: the type of a whole-number counter ("long", "long long",
  // "let" in JavaScript), its text of the number 1 after ++ (1 is implicit) and how the value of
  // the counter becomes the variable's (a character from its code).
  virtual std::string CounterType() const = 0;
  virtual std::string CounterValue(const std::string& counter, TType over) = 0;
  virtual std::string CounterStart(TPiece&& start, TType over) = 0;
  // Whether the language's own for over the variable may count characters (the bounds are
  // characters it writes as it counts): false where characters are not numbers.
  virtual bool CountsCharacters(const TParsedText& parsed) const = 0;

  // The body of a branch block one level in.
  void Body(const TBlock* block);
};

}  // namespace velmora::code
