#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "run/syntax.h"

// The built-in functions: their names, how many arguments each takes, and what each computes.

namespace velmora::run {

struct TBuiltinInfo {
  TBuiltin Fn;
  const char* Name;  // lower case
  int MinArgs;
  int MaxArgs;
};

// The function of a folded name; nothing when the name is no built-in function.
std::optional<TBuiltinInfo> FindBuiltin(const std::string& folded);

// "1 Argument", "2 Argumente", "0 oder 1 Argument" (for messages).
const char* ArgumentCountText(const TBuiltinInfo& info);

// The numbers of random: the same sequence in every run until randomize, so that a run can be
// repeated.
class TRandom {
 public:
  // A whole number from 0 to n - 1 (n > 0), from n + 1 to 0 (n < 0), 0 for 0.
  int64_t Below(int64_t n);
  // A real from 0 up to, not including, 1.
  double Fraction();
  // Starts a sequence that differs from run to run.
  void Randomize();

 private:
  std::mt19937_64 engine_{20240611};
};

// Computes fn on the `count` arguments into out. Throws TRunFailure on a type error, an
// overflow or an argument outside the function's domain.
void CallBuiltin(TBuiltin fn, const TValue* const* args, int count, TRandom& random, TValue& out);

}  // namespace velmora::run
