#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "run/builtins.h"
#include "run/code.h"
#include "run/run_io.h"

// What a run records so that it can go back (run/machine.h takes the steps back) and so that the
// desk-check table can show every step (run/desk_check.h). A record costs what the steps changed,
// never a copy of the variables:
//  - a mark per step: where its entries start and which step of the tree it is (the node, an
//    index into TCode::GroupNodes);
//  - the journal: for every store into a variable what it held before (a value of 16 bytes, or
//    for an element, a string appended to or a character changed in place, only that part), and
//    what else a step changes: a counting loop's counter, an input line taken, output written,
//    the numbers random drew.
// When more is recorded than the bounds allow, the oldest steps are dropped: they can no longer
// be gone back to. What runs next replays nothing: going back and running forward again takes
// the steps anew, with the input lines and randomize seeds taken before.

namespace velmora::run {

class TInputLines;

// How much a record keeps at most: the newest steps up to both bounds.
struct TRecordBounds {
  uint64_t MaxSteps = 1000000;
  size_t MaxBytes = size_t{256} << 20;
};

// A ring of values with positions that count from the first ever pushed: the oldest go from the
// front, the newest from the back. Its room doubles as it fills.
template <class T>
class TRing {
 public:
  TRing() = default;
  TRing(const TRing&) = delete;
  TRing& operator=(const TRing&) = delete;
  ~TRing();

  uint64_t Begin() const { return begin_; }
  uint64_t End() const { return end_; }
  size_t Size() const { return static_cast<size_t>(end_ - begin_); }
  size_t Capacity() const { return static_cast<size_t>(mask_ + 1); }
  // Whether n more fit.
  [[gnu::always_inline]] bool Fits(size_t n) const { return end_ + n <= limit_; }
  T& At(uint64_t i) { return data_[i & mask_]; }
  const T& At(uint64_t i) const { return data_[i & mask_]; }
  T& Back() { return At(end_ - 1); }
  const T& Back() const { return At(end_ - 1); }
  // Without looking at the room: it must fit.
  [[gnu::always_inline]] void Push(const T& v) { data_[end_++ & mask_] = v; }
  [[gnu::always_inline]] void Push2(const T& a, const T& b) {
    data_[end_ & mask_] = a;
    data_[(end_ + 1) & mask_] = b;
    end_ += 2;
  }
  void PopBack(size_t n = 1) { end_ -= n; }
  void PopFront(size_t n = 1) {
    begin_ += n;
    limit_ += n;
  }
  // Twice the room (at least `least`), the values kept in order.
  void Grow(size_t least = 16);

 private:
  T* data_ = nullptr;
  uint64_t mask_ = uint64_t(0) - 1;  // no room: Capacity() 0
  uint64_t begin_ = 0;
  uint64_t end_ = 0;
  uint64_t limit_ = 0;  // begin_ + Capacity(): the end at which the ring is full
};

// The kinds of journal entry. The last word of an entry is its head: the kind (bits 0-6, bit 7:
// the long form), the kind of the value it keeps (bits 8-15), the register or loop (bits 16-39)
// and how many steps before its own the register was last stored into (bits 40-63). The long form
// has the register and that step in two more words before the head, when either does not fit.
// The words before them, from the first:
enum class TEntry : uint8_t {
  Write = 1,       // a variable held a value: its bits (a box: the record's reference)
  Element,         // an array's element at a whole-number index: its bits, the index (kind
                   // None: it had none)
  ElementSmall,    // the same in one word, index << 8 | bits, for bits below 256 and an index
                   // from 0 below 2^55 (read back as an Element)
  ElementGeneral,  // an array's element at any index: a TElementRecord the journal owns
  StringLength,    // a string appended to in place: its length before
  StringChar,      // a character of a string changed in place: index << 8 | the character
  LoopInit,        // a counting loop reached (register: the loop): its counter, last and kind
  Input,           // a line of input was taken
  Output,          // output was written: the length of all output before
  Random,          // random drew: the numbers drawn before
  Randomize,       // randomize: the seed and the numbers drawn before
};

inline constexpr uint64_t kLongEntry = 0x80;

// An element of an array as it was, at an index of any kind.
struct TElementRecord {
  TIndex Index;
  TValue Old;  // None: the array had no element there
};

// A step as the record keeps it.
struct TMark {
  uint32_t Pos;  // where its entries start in the journal (the low 32 bits of the position)
  int32_t Node;  // which step of the tree (an index into TCode::GroupNodes)
};

// One entry of the journal, taken apart.
struct TEntryView {
  TEntry Tag;
  TKind Kind;
  int64_t Reg;
  uint64_t ChangedAt;  // what the register's ChangedAt was before (variables only)
  uint64_t Words[3];   // the words before the head (without the long form's), in order
  size_t Length;       // of the whole entry in words
  // The entry changes a variable's value.
  bool ChangesVariable() const { return Tag <= TEntry::StringChar; }
};

class TRecorder final : public TRunOutput {
 public:
  TRecorder(const TCode& code, TRunOutput& output, TRecordBounds bounds, bool echoInput);
  ~TRecorder() override;
  TRecorder(const TRecorder&) = delete;
  TRecorder& operator=(const TRecorder&) = delete;

  // Set by the machine once it is made: what dropping old steps lets go of.
  void Attach(TInputLines& input, TRandom& random) {
    input_ = &input;
    random_ = &random;
  }

  // ---- Steps ----
  // The steps recorded end with step Steps() (the number of steps done); the ones from
  // FirstStep() + 1 on can be taken back, so the run can go back to the state after step
  // FirstStep() (0 while nothing was dropped).
  uint64_t Steps() const { return marks_.End(); }
  uint64_t FirstStep() const { return marks_.Begin(); }
  const TMark& MarkOf(uint64_t step) const { return marks_.At(step - 1); }
  // Where the journal entries of `step` start and end.
  uint64_t StepBegin(uint64_t step) const { return Absolute(marks_.At(step - 1).Pos); }
  uint64_t StepEnd(uint64_t step) const {
    return step == Steps() ? journal_.End() : Absolute(marks_.At(step).Pos);
  }
  // A step begins: the node's step (an index into GroupNodes) is counted.
  [[gnu::always_inline]] void Mark(int32_t node) {
    if (marks_.End() >= stepLimit_) MakeStepRoom();
    marks_.Push({static_cast<uint32_t>(journal_.End()), node});
  }
  // The newest step is taken back: its entries must be gone. Returns its node.
  int32_t PopMark() {
    ++epoch_;
    const int32_t node = marks_.Back().Node;
    marks_.PopBack();
    if (counted_ > marks_.End()) {
      --counts_[node];
      counted_ = marks_.End();
    }
    return node;
  }
  // How often each step of the tree (by GroupNodes index) was taken in the steps up to now, the
  // dropped ones included.
  const std::vector<uint64_t>& Counts() const {
    CountUpTo(marks_.End());
    return counts_;
  }

  // ---- Entries (each before the change it records) ----
  [[gnu::always_inline]] void SaveRegister(int reg, const TRegister& r) {
    const TKind kind = r.Value.Kind();
    const uint64_t delta = Steps() - r.ChangedAt;
    // One test for the common case: a value without a box, a register and a step that fit the
    // head, and room for it.
    if (__builtin_expect(kind >= TKind::Str || kind == TKind::None ||
                             ((static_cast<uint64_t>(reg) | delta) >> 24) != 0 || !journal_.Fits(2),
                         0)) {
      SaveOtherRegister(reg, r);
      return;
    }
    journal_.Push2(r.Value.Bits(), Head(TEntry::Write, kind, reg, delta));
  }
  // An element of a row of one kind at a whole-number index (old: None when it had none).
  [[gnu::always_inline]] void SaveElement(int reg, const TRegister& r, int64_t index, TKind kind,
                                          uint64_t bits) {
    const uint64_t delta = Steps() - r.ChangedAt;
    if (!Compact(reg, delta)) {
      SaveLongElement(reg, r, index, kind, bits);
      return;
    }
    // A truth value, a character or a small number at an index that is not huge: in one word.
    if (bits < 256 && static_cast<uint64_t>(index) < (uint64_t{1} << 55)) {
      Room(2);
      journal_.Push2((static_cast<uint64_t>(index) << 8) | bits,
                     Head(TEntry::ElementSmall, kind, reg, delta));
      return;
    }
    Room(3);
    journal_.Push(bits);
    journal_.Push(static_cast<uint64_t>(index));
    journal_.Push(Head(TEntry::Element, kind, reg, delta));
  }
  // An element at any index, as it is now (absent: present false).
  void SaveElementAt(int reg, const TRegister& r, const TIndex& index, const TValue* old);
  void SaveStringLength(int reg, const TRegister& r, size_t length) {
    SaveWord(TEntry::StringLength, reg, r, length);
  }
  void SaveStringChar(int reg, const TRegister& r, size_t index, unsigned char c) {
    SaveWord(TEntry::StringChar, reg, r, (static_cast<uint64_t>(index) << 8) | c);
  }
  void SaveLoopInit(int loop, int64_t counter, int64_t last, bool characters);
  // A line of input taken (shown in the output when the record echoes input).
  void SaveInput(const std::string& line);
  void SaveRandom(const TRandom::TPosition& before) {
    Room(2);
    journal_.Push(before.Drawn);
    journal_.Push(Head(TEntry::Random, TKind::None, 0, 0));
  }
  void SaveRandomize(const TRandom::TPosition& before);

  // ---- Reading and taking back entries ----
  const TRing<uint64_t>& Journal() const { return journal_; }
  // The entry that ends at `end` (a position in the journal); `step` is the step it belongs to.
  TEntryView EntryBefore(uint64_t end, uint64_t step) const;
  // Lets go of the newest entry, which has been taken back (and of what it holds).
  void PopEntry(const TEntryView& entry);
  // Counts the times the record was taken back: the steps recorded are those of before as long
  // as it stays.
  uint64_t Epoch() const { return epoch_; }

  // ---- What else the record keeps ----
  // The variables in the order in which each first received a value (registers).
  const std::vector<int>& ValueOrder() const { return valueOrder_; }
  void PopValueOrder(int reg) {
    if (!valueOrder_.empty() && valueOrder_.back() == reg) valueOrder_.pop_back();
  }
  // All output of the run since OutputBegin() (the part before it was dropped), as it stands.
  std::string_view Output() const { return transcript_; }
  uint64_t OutputBegin() const { return transcriptBegin_; }
  uint64_t OutputLength() const { return transcriptBegin_ + transcript_.size(); }
  void TruncateOutput(uint64_t length);
  // The bytes the record takes now.
  size_t Bytes() const;

  // ---- TRunOutput: the program's output, recorded and passed on ----
  void Write(std::string_view bytes) override;

 private:
  static bool Compact(int64_t reg, uint64_t delta) {
    return reg < (int64_t{1} << 24) && delta < (uint64_t{1} << 24);
  }
  static uint64_t Head(TEntry tag, TKind kind, int64_t reg, uint64_t delta) {
    return static_cast<uint64_t>(tag) | (static_cast<uint64_t>(kind) << 8) |
           (static_cast<uint64_t>(reg) << 16) | (delta << 40);
  }
  // Room for n more words of the journal.
  [[gnu::always_inline]] void Room(size_t n) {
    if (!journal_.Fits(n)) MakeJournalRoom(n);
  }
  uint64_t Absolute(uint32_t pos) const {
    return journal_.End() - static_cast<uint32_t>(static_cast<uint32_t>(journal_.End()) - pos);
  }
  // A register's value with a box, of None (its first value), or in the long form.
  void SaveOtherRegister(int reg, const TRegister& r);
  void SaveLongElement(int reg, const TRegister& r, int64_t index, TKind kind, uint64_t bits);
  void SaveWord(TEntry tag, int reg, const TRegister& r, uint64_t word);
  // The register and the step in the long form, then the head.
  void PushHead(TEntry tag, TKind kind, int reg, const TRegister& r);
  void MakeStepRoom();
  uint64_t StepLimit() const {
    return marks_.Begin() + std::min<uint64_t>(marks_.Capacity(), bounds_.MaxSteps);
  }
  void MakeJournalRoom(size_t n);
  // Drops the oldest steps, about an eighth of those kept, at least one, keeping `keep`.
  void DropOldest(size_t keep);
  // Drops old steps while the record takes more than its bound of bytes.
  void Trim();
  void Let(const TEntryView& entry, bool dropped);
  size_t RoomBytes() const;

  const TCode& code_;
  TRunOutput& output_;
  TRecordBounds bounds_;
  bool echo_;
  TInputLines* input_ = nullptr;
  TRandom* random_ = nullptr;
  TRing<uint64_t> journal_;
  TRing<TMark> marks_;
  uint64_t stepLimit_ = 0;  // the step at which the ring of marks must grow or drop
  // The counts are brought up to date when they are asked for or their steps are dropped, not at
  // every step: they hold the steps before counted_ (never before the oldest step kept).
  void CountUpTo(uint64_t end) const;
  mutable std::vector<uint64_t> counts_;
  mutable uint64_t counted_ = 0;
  std::vector<int> valueOrder_;
  std::string transcript_;
  uint64_t transcriptBegin_ = 0;
  // What the entries hold beyond their words (boxes kept, element records), and how many of
  // them must be looked at when they are dropped.
  size_t held_ = 0;
  size_t heeded_ = 0;
  uint64_t epoch_ = 0;
};

// Takes an entry that changes a variable back on `value`, a variable as it stands after the
// entry's change (the machine's register, or the desk-check table's copy of it).
void UndoValue(const TEntryView& entry, TValue& value);

}  // namespace velmora::run
