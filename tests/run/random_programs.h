#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/block.h"

// Random terminating programs, for tests that hold the run against a real compiler (Free Pascal)
// and the exports against their languages' toolchains. Each program comes twice: as a diagram
// whose texts a user could have written (German synonyms, several statements in one text), and
// as the same tree with every text written so that Free Pascal computes exactly what the run
// computes (see TRandomProgram::FreePascal).

namespace velmora::testing {

// The kind of value a variable holds all through a program: one Pascal type per variable.
enum class TValueType : uint8_t { Whole, Real, Text, Character, Truth };

// Arrays are indexed by whole numbers from 0 to kRandomArraySize - 1, every element is given a
// value before it is read, and no index leaves the range.
inline constexpr int kRandomArraySize = 8;

struct TRandomVariable {
  std::string Name;
  TValueType Type = TValueType::Whole;
  bool IsArray = false;
};

// The Free Pascal declaration of a variable's type: int64, double, ansistring, char, boolean,
// array[0..7] of ...
std::string FreePascalType(const TRandomVariable& variable);

struct TRandomProgram {
  // The diagram. Loops are bounded by counters that only their own statements change; counting
  // loops count a few passes; every variable and array element has a value before it is read.
  std::unique_ptr<TBlock> Root;
  // The same tree with each text as Free Pascal takes it: Eingabe and Ausgabe as readln and
  // writeln, a read of several variables as one readln each (the run reads a line per
  // variable), a do-while loop as repeat-until with the negated condition (the Pascal export
  // writes it as repeat-until of the condition), and every real literal and every result of a
  // function that Free Pascal computes in extended precision (int, frac, pi, sin, cos, arctan,
  // exp, ln) passed through a double by the function D of FreePascalPrelude(), so that both
  // compute on doubles alone. Results of sin, cos, arctan, exp and ln may still differ in the
  // last bit: they are only written, with at most 5 decimals.
  std::unique_ptr<TBlock> FreePascal;
  std::vector<TRandomVariable> Variables;
  // Lines enough for every read. The first reads (straight at the start of the program) take
  // lines made for their variables' types; every later read takes a whole number.
  std::vector<std::string> Input;
};

// Programs of whole numbers: assignments, reads, writes with widths, decisions, multiple
// selections, while, repeat-until and counting loops, titled blocks; overflows and divisions by
// zero happen.
TRandomProgram RandomWholeNumberProgram(uint32_t seed);

// Programs of every kind of value: whole numbers, reals, strings, characters and truth values,
// scalars and arrays; reals mixed with whole numbers; every built-in function except random, in
// its range; writes with :w and :w:d of every kind (negative widths, widths below the text,
// halves); reals without a width; floattostr; strings, characters and #codes; ord, chr, succ and
// pred; in with sets; xor; operators without parentheses where the precedence decides; div and
// mod of negative operands; several statements in a text; Eingabe and Ausgabe; all five loop
// kinds, decisions and multiple selections.
TRandomProgram RandomProgram(uint32_t seed);

// What the Free Pascal texts need before the program's own code: the function D.
std::string FreePascalPrelude();

}  // namespace velmora::testing
