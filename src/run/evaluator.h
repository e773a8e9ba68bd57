#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "run/builtins.h"
#include "run/run_io.h"
#include "run/syntax.h"

// Computes expressions and carries out the statements of a running program, on its variables.
// Every error throws TRunFailure with the German message.

namespace velmora::run {

// Bounds that keep a runaway program from taking the machine's memory or flooding the output.
inline constexpr size_t kMaxStringLength = size_t{16} << 20;  // bytes in one string
inline constexpr size_t kMaxLiveMemoryMiB = 256;              // strings and arrays together
inline constexpr long long kMaxWriteWidth = 100000;           // e:width

class TEvaluator {
 public:
  explicit TEvaluator(const TSlotTable& slots);

  // The value of e: a reference to a variable or constant when e is one, else `scratch` filled.
  const TValue& Eval(const TExpr& e, TValue& scratch);
  // The value of a condition, which must be a truth value.
  bool Condition(const TExpr& e);

  // Stores v into the target (making an array on first use of an element), marks it changed.
  void Store(const TTarget& target, const TValue& v);
  void Assign(const TStmt& s);
  void Write(const TStmt& s, TRunOutput& output);
  void IncDec(const TStmt& s);
  // Stores a whole number or character into a variable (the counting loop).
  void StoreCounter(int slot, int64_t value, bool isChar);

  // A line of input as a value: a whole number, else a real number, else the line as it is.
  TValue ValueOfLine(const std::string& line);

  const std::vector<TValue>& Slots() const { return slots_; }
  const std::vector<uint64_t>& ChangedAt() const { return changedAt_; }
  // The step now running; stores mark their variable with it.
  void SetStep(uint64_t step) { step_ = step; }
  TRandom& Random() { return random_; }

 private:
  [[noreturn]] void NoValue(int slot) const;
  bool Whole(const TExpr& e, int64_t& result) const;
  const TValue& ElementOf(const TExpr& e, TValue& scratch);
  const TValue& ElementAt(int slot, const TIndex& key, TValue& scratch);
  TIndex IndexOf(const std::vector<TExprPtr>& index);
  void StoreElement(const TTarget& target, const TValue& v);
  void StoreElementAt(int slot, const TIndex& key, const TValue& v);
  const TValue& Chain(const TExpr& e, TValue& out);
  void Binary(const TExpr& e, const TValue& a, TValue& out);
  const TValue& Arithmetic(const TExpr& e, const TValue& a, const TValue& b, TValue& out);
  const TValue& Logic(const TExpr& e, const TValue& a, TValue& out);
  int Compare(TOp op, const TValue& a, const TValue& b) const;
  bool IsIn(const TExpr& e);
  void NoteStored(const TValue& v);
  void NoteAllocation(size_t bytes);
  size_t LiveBytes() const;

  std::vector<TValue> slots_;
  std::vector<uint64_t> changedAt_;
  const std::vector<std::string>& names_;
  uint64_t step_ = 0;
  TRandom random_;
  size_t allocatedSinceCheck_ = 0;
};

}  // namespace velmora::run
