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

}  // namespace velmora::run
