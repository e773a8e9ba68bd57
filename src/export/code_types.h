#pragma once

#include <cstdint>

#include "run/value.h"

// The types the code exports give the values of a program. The run computes with values of any
// kind in any variable; a statically typed language needs one type per variable, inferred once
// for the whole program (program_analysis.h).

namespace velmora::code {

enum class TType : uint8_t {
  None,    // nothing known (yet)
  Int,     // a whole number, 64 bits
  Real,    // a double
  Number,  // whole numbers at some times and reals at others (x := 0; x := x / 2): kept as a
           // real, exact wherever the run would not show the difference
  Bool,
  Char,
  Str
};

// The type two sets of values of one variable need together, or nothing when no type holds both
// (a whole number and a string). Characters join strings: the run treats a character as a string
// of one wherever a string is used.
struct TJoin {
  bool Ok = true;
  TType Type = TType::None;
};
TJoin Join(TType a, TType b);

inline bool IsNumeric(TType t) {
  return t == TType::Int || t == TType::Real || t == TType::Number;
}
inline bool IsTextual(TType t) {
  return t == TType::Char || t == TType::Str;
}

// The kind of value the run's messages name for a type ("ganze Zahl", ...).
run::TKind KindOf(TType t);
// The German name of a type, as messages show it (UTF-8).
const char* TypeName(TType t);

}  // namespace velmora::code
