#pragma once

#include <string_view>
#include <vector>

#include "run/syntax.h"

// Parses the three kinds of text a diagram holds. Each throws TSyntaxError with the column (in
// the element's whole text) and the reason when the text cannot be parsed; names of variables
// get their slots in `slots`.

namespace velmora::run {

// The text of a statement element: statements separated by ";" (empty ones allowed; an empty
// text holds none).
std::vector<TStmt> ParseStatements(std::string_view text, TSlotTable& slots);

// The condition of a decision or loop: one expression.
TExprPtr ParseCondition(std::string_view text, TSlotTable& slots);

// The text of a counting loop, taken apart as the counting-loop dialog and the Pascal export do:
// variable " von " start " bis " end. The variable must be a name, start and end expressions.
struct TCountingLoop {
  int Slot = -1;
  TExprPtr Start, End;
};
TCountingLoop ParseCountingLoop(std::string_view text, TSlotTable& slots);

// The label of a case of a multiple selection: constants and ranges of constants separated by
// commas ("1, 3..5", "'a'..'z'", "true"), each a whole number (signed), a character or a truth
// value; a range's ends of one kind, the first not after the second. Column: where the item
// starts in the text (1-based).
struct TCaseLabelItem {
  TValue Low;
  TValue High;  // the range's end; none for a single value
  int Column = 1;
  bool IsRange() const { return !High.IsNone(); }
};
std::vector<TCaseLabelItem> ParseCaseLabel(std::string_view text);

}  // namespace velmora::run
