#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "export/code_types.h"
#include "run/parser.h"
#include "run/syntax.h"

namespace velmora {
class TBlock;
class TElement;
}  // namespace velmora

// The program of a diagram as the code exports see it: every text parsed once by the run's own
// parser, and one type inferred for every variable (and for the elements and indices of every
// array) from the whole program. The run gives a variable whatever kind of value is stored into
// it; a typed language needs one. Reads do not decide a type (a line becomes a whole number, a
// real or a string when it is read): a variable that only gets its values from the input takes
// the type its uses ask for (a whole number where it counts or is divided with div, a string
// where it is joined to one, a real where it meets reals, a string where it is only written).
//
// What a language cannot express, and what the run would only find out when running (a type
// error), is refused: the element and the reason, in German.

namespace velmora::code {

struct TVariable {
  std::string Name;  // as first written (Windows-1252)
  bool IsArray = false;
  TType Type = TType::None;                     // of the variable, or of each element of an array
  int IndexCount = 0;                           // arrays: 1 or 2
  TType Index[2] = {TType::None, TType::None};  // arrays: Int or Str each
  // Its value or its elements come from the input.
  bool FromInput = false;
  // It is read where no counting loop counts with it: a loop's value after its last pass (or,
  // without a pass, from before it) may be seen.
  bool ReadOutsideItsLoops = false;
  // A string whose characters are stored one by one (s[i] := c).
  bool CharactersStored = false;
};

// What the writers need of a counting loop to decide whether the language's own loop counts
// as the run does (bounds computed once when the loop is reached, the passes fixed then).
struct TLoopFacts {
  TType Over = TType::Int;      // Int or Char
  bool CounterChanged = false;  // the body stores into the counting variable
  bool EndMayChange = false;    // the body may change what the end value is computed from
};

// The parsed text of one element. A multiple selection is written as a variable of the
// translation's own given the selector's value (its one statement), and a test of that variable
// for each labelled case in order (`v in [labels]`), the first that holds choosing the case: so
// each language computes the selector once and decides as the run does.
struct TParsedText {
  std::vector<run::TStmt> Statements;  // a statement; a multiple selection's selector
  run::TExprPtr Condition;             // a decision, a loop with a test
  std::vector<run::TExprPtr> Cases;    // a multiple selection: the labelled cases' tests
  run::TCountingLoop Loop;             // a counting loop
  TLoopFacts Facts;                    // a counting loop
};

// The type of an expression's value: a scalar type, or the array of a variable; Slot names the
// variable the value is read from directly (a variable, or an element of it), else -1.
struct TValueType {
  TType Type = TType::None;
  bool IsArray = false;
  int Slot = -1;
  bool Element = false;
};

struct TRefusal {
  const TElement* Element = nullptr;
  std::string Message;  // German, UTF-8
};

struct TAnalysisOptions {
  // The language keeps whole numbers and reals apart in one variable, as the run does (Python):
  // a variable of both is no reason to refuse anything.
  bool NumbersMayMix = false;
  // The language's name, for the messages ("Java").
  const char* Language = "";
};

class TProgramAnalysis {
 public:
  // Parses and types the program of root (its body; the root's title is no program text).
  // Nothing, and the refusal, when it cannot be exported.
  static std::unique_ptr<TProgramAnalysis> Analyse(const TBlock& root,
                                                   const TAnalysisOptions& options,
                                                   TRefusal& refusal);

  const std::vector<TVariable>& Variables() const { return variables_; }
  const TVariable& Variable(int slot) const { return variables_[static_cast<size_t>(slot)]; }
  // The parsed text of an element of the program (not of a block).
  const TParsedText& Text(const TElement& e) const;
  // The type of a node's value from its operands' (in the order of expression_walk.h), with the
  // program's final types. The node must have passed the analysis.
  TValueType TypeOf(const run::TExpr& e, std::span<const TValueType> operands) const;

  TProgramAnalysis(const TProgramAnalysis&) = delete;
  TProgramAnalysis& operator=(const TProgramAnalysis&) = delete;
  ~TProgramAnalysis();

 private:
  TProgramAnalysis() = default;
  friend class TAnalyser;

  std::vector<TVariable> variables_;
  std::vector<TParsedText> texts_;
  std::unordered_map<const TElement*, size_t> textOf_;
};

}  // namespace velmora::code
