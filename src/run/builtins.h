#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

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
// repeated. Where the sequence stands is its seed and the numbers drawn since (Position), so that
// a run that goes back can put it back where it was; the seeds randomize chose are kept, so that
// the run forward again draws the same numbers.
class TRandom {
 public:
  static constexpr uint64_t kFirstSeed = 20240611;

  // A whole number from 0 to n - 1 (n > 0), from n + 1 to 0 (n < 0), 0 for 0.
  int64_t Below(int64_t n);
  // A real from 0 up to, not including, 1.
  double Fraction();
  // Starts a sequence that differs from run to run (or, after going back, the one chosen before).
  void Randomize();

  struct TPosition {
    uint64_t Seed = kFirstSeed;
    uint64_t Drawn = 0;
    size_t Seeds = 0;  // how many seeds of randomize were taken
  };
  TPosition Position() const { return {seed_, drawn_, seedsTaken_}; }
  // Back to where Position was (the engine catches up when it next draws).
  void SetPosition(const TPosition& position);
  // The oldest `count` seeds will not be gone back to.
  void ForgetSeeds(size_t count);

 private:
  // The engine as the distributions use it, counting what it gives.
  struct TCounted {
    using result_type = std::mt19937_64::result_type;
    static constexpr result_type min() { return std::mt19937_64::min(); }
    static constexpr result_type max() { return std::mt19937_64::max(); }
    result_type operator()();
    TRandom* Owner;
  };
  void CatchUp();

  std::mt19937_64 engine_{kFirstSeed};
  uint64_t seed_ = kFirstSeed;
  uint64_t drawn_ = 0;
  bool behind_ = false;          // the engine is not yet where seed_ and drawn_ say
  std::vector<uint64_t> seeds_;  // chosen by randomize, the oldest first
  size_t seedsForgotten_ = 0;
  size_t seedsTaken_ = 0;  // counted from the first ever chosen
};

// Computes fn on the `count` arguments into out. Throws TRunFailure on a type error, an
// overflow or an argument outside the function's domain.
void CallBuiltin(TBuiltin fn, const TValue* const* args, int count, TRandom& random, TValue& out);

}  // namespace velmora::run
