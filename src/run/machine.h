#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "run/builtins.h"
#include "run/code.h"
#include "run/input_lines.h"
#include "run/run_io.h"

namespace velmora {
class TElement;
}  // namespace velmora

// Runs a program's code (run/code.h) on its registers: the variables, constants and
// temporaries. Every error throws TRunFailure with the German message; the instruction that
// failed names the element (NodeAt).

namespace velmora::run {

struct TNode;
class TRecorder;
class TSlotTable;

// Bounds that keep a runaway program from taking the machine's memory or flooding the output.
inline constexpr size_t kMaxStringLength = size_t{16} << 20;  // bytes in one string
inline constexpr size_t kMaxLiveMemoryMiB = 256;              // strings and arrays together
inline constexpr long long kMaxWriteWidth = 100000;           // e:width

class TMachine {
 public:
  TMachine(const TCode& code, const TSlotTable& slots, TRunOutput& output);
  TMachine(const TMachine&) = delete;
  TMachine& operator=(const TMachine&) = delete;

  enum class TStop {
    Ended,       // the program has ended
    Steps,       // the next step would pass the limit
    Breakpoint,  // the next step's element has a breakpoint
    Input        // a read waits for a line
  };
  // Runs on from where it stands until one of TStop. The steps counted so far stay at most
  // `limit`; when `passBreakpoint`, the first step runs even when its element has a breakpoint.
  // `slow` must be set while a trace or a breakpoint is (each step is then looked at);
  // `trace` is called with each element as its step starts.
  TStop Run(uint64_t limit, bool passBreakpoint, bool slow,
            const std::function<void(const TElement&)>& trace);

  uint64_t Steps() const { return steps_; }
  // The node whose step comes next; while a read waits, the node that reads. Also the node whose
  // code failed, after an error.
  const TNode* NextNode() const;
  // While a read waits: the variable it reads into.
  int ReadingSlot() const;
  // After an error: the node whose code failed.
  const TNode* FailedNode() const { return code_.NodeOf[pc_]; }

  // Input lines, in order; once ended, a read that needs a line fails.
  void SupplyInput(std::string line) { input_.Supply(std::move(line)); }
  void SupplyEndOfInput() { input_.End(); }
  uint64_t LinesRead() const { return input_.Read(); }
  size_t LinesWaiting() const { return input_.Waiting(); }

  const TValue& Variable(int slot) const { return regs_[slot].Value; }
  uint64_t ChangedAt(int slot) const { return regs_[slot].ChangedAt; }
  int VariableCount() const { return code_.Slots; }
  TRandom& Random() { return random_; }
  const TCode& Code() const { return code_; }

  // ---- Recording (run/recorder.h) ----
  // From now on every step is recorded, before the first step only; the output goes through the
  // record. The recorder must live as long as the machine.
  void Record(TRecorder& recorder);
  const TRecorder* Recorder() const { return rec_; }
  // Takes the newest recorded step back: the machine stands where it stood before it, with the
  // values, counters, input, output and random numbers it had. Only while the record holds it
  // (Recorder()->Steps() > Recorder()->FirstStep()).
  void UndoStep();
  // Between two steps (or while a read waits): the variable, or its element at `index`, takes
  // `value` as a store of the current step would (the record keeps what it held).
  void StoreVariable(int slot, const TValue& value);
  void StoreVariableElement(int slot, const TIndex& index, const TValue& value);
  // A variable's value, for a program that runs with this machine's values (watch expressions).
  void SetVariable(int slot, const TValue& value) { regs_[slot].Value = value; }

 private:
  // The operations in their general form (machine_operations.cpp): every kind of operand, every
  // error in its message. The run loop does the common cases itself and calls these for the rest.
  [[noreturn]] void NoValue(int reg) const;
  void Arithmetic(TOpcode op, int a, int b, TValue& out);
  int Order(int a, int b, uint8_t relation);
  void Unary(TOpcode op, int b, TValue& out);
  void Check(TCheck what, int r);
  TIndex IndexOf(int first, int second) const;
  void ElementOf(int whole, int first, int second, TValue& out);
  void ElementAt(int whole, const TIndex& key, TValue& out);
  // The element whole[index] as a condition: a truth value.
  bool ElementTruth(int whole, int index);
  void StoreElement(int value, int whole, int first, int second);
  void StoreAt(int whole, const TIndex& key, const TValue& v);
  void IncDec(bool inc, int amount, int slot, int first, int second);
  void Call(TBuiltin fn, int a, int b, int c, TValue& out);
  void Write(int value, int width, int decimals);
  TValue ValueOfLine(const std::string& line);
  bool ForInit(const TInstr& in);
  void InCheck(int x) const;
  bool InValue(int x, int value) const;
  bool InRange(int x, int low, int high) const;
  void AppendCheck(int target, int list, int count);
  void AppendAll(int target, int list, int count);
  // Counts bytes that strings and arrays hold more; now and then measures what they hold.
  void NoteAllocation(size_t bytes) {
    allocatedSinceCheck_ += bytes;
    if (allocatedSinceCheck_ >= nextCheck_) MeasureMemory();
  }
  void MeasureMemory();
  size_t LiveBytes() const;
  template <bool kLimited, bool kRecord>
  TStop Loop(uint64_t limit, bool passBreakpoint, bool slow,
             const std::function<void(const TElement&)>& trace);
  // What a store into a register is recorded as (before the store; variables only).
  void SaveRegister(int reg);
  void UndoEntry(uint64_t step);
  // Takes the steps of the group at pc one by one (breakpoints, the trace, the limit); false
  // when the run stops before one of them.
  bool TakeSteps(const TInstr& in, uint64_t limit, bool& passBreakpoint,
                 const std::function<void(const TElement&)>& trace, TStop& stop);

  // A counting loop while it runs, with its fixed parts at hand.
  struct TLoopState {
    int64_t Counter = 0;
    int64_t Last = 0;
    bool Characters = false;
    int32_t SlotOffset = -1;
    const TInstr* Body = nullptr;
    const TInstr* Exit = nullptr;
  };

  const TCode& code_;
  const std::vector<std::string>& names_;
  TRunOutput* output_;
  TRecorder* rec_ = nullptr;
  std::vector<TRegister> regs_;
  std::vector<TLoopState> loops_;
  int32_t pc_ = 0;
  uint16_t groupDone_ = 0;  // steps of the group at pc_ already taken
  uint64_t steps_ = 0;
  TInputLines input_;
  TRandom random_;
  // An append in place: the length so far and the pieces checked.
  size_t appendLength_ = 0;
  int appendChecked_ = 0;
  size_t allocatedSinceCheck_ = 0;
  size_t nextCheck_ = size_t{1} << 20;
};

}  // namespace velmora::run
