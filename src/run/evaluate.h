#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "run/value.h"

namespace velmora::run {

class TMachine;
struct TProgram;

// Computes an expression of the program's language with the values the machine's variables hold
// now: a watch expression ("a + b", "x > 3") or a value typed for a variable. The machine is not
// touched (the expression runs on a machine of its own, with copies of the values). Sets `value`,
// or returns why there is none (UTF-8).
std::string EvaluateExpression(const TProgram& program, const TMachine& machine,
                               std::string_view text, std::optional<TValue>& value);

}  // namespace velmora::run
