#include "run/recorder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

#ifdef __linux__
#include <sys/mman.h>
#endif

#include "run/input_lines.h"

namespace velmora::run {
namespace {

// The output kept for going back: a program that writes without end keeps the newest part.
constexpr size_t kMaxTranscript = size_t{8} << 20;

// The words an entry of each kind has before its head (and the long form's two).
size_t BodyWords(TEntry tag) {
  switch (tag) {
    case TEntry::Element:
    case TEntry::Randomize:
      return 2;
    case TEntry::LoopInit:
      return 3;
    case TEntry::Input:
      return 0;
    default:
      return 1;
  }
}

size_t RecordBytes(const TElementRecord& record) {
  return sizeof(TElementRecord) + record.Index.Parts[0].Text.size() +
         record.Index.Parts[1].Text.size() + BoxBytes(record.Old);
}

// A ring of a long run takes megabytes that are written through again and again: in pages of
// 2 MB where the system has them, touching its room costs a fault per 2 MB instead of one per
// 4 KB (on a loaded machine the faults of a long record cost more than recording it).
constexpr size_t kLargePage = size_t{2} << 20;

void* AllocateRoom(size_t bytes) {
  const size_t alignment = bytes >= kLargePage ? kLargePage : 64;
  void* room = std::aligned_alloc(alignment, (bytes + alignment - 1) / alignment * alignment);
  if (!room) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
  if (bytes >= kLargePage) static_cast<void>(madvise(room, bytes, MADV_HUGEPAGE));  // advice only
#endif
  return room;
}

}  // namespace

template <class T>
TRing<T>::~TRing() {
  std::free(data_);
}

template <class T>
void TRing<T>::Grow(size_t least) {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
  size_t capacity = std::max<size_t>(16, Capacity() * 2);
  while (capacity < least) capacity *= 2;
  T* data = static_cast<T*>(AllocateRoom(capacity * sizeof(T)));
  const uint64_t mask = capacity - 1;
  // In pieces that lie in a row in both rooms.
  for (uint64_t i = begin_; i < end_;) {
    const uint64_t n = std::min({end_ - i, mask_ + 1 - (i & mask_), capacity - (i & mask)});
    std::memcpy(data + (i & mask), &At(i), static_cast<size_t>(n) * sizeof(T));
    i += n;
  }
  std::free(data_);
  data_ = data;
  mask_ = mask;
  limit_ = begin_ + capacity;
}

template class TRing<uint64_t>;
template class TRing<TMark>;

TRecorder::TRecorder(const TCode& code, TRunOutput& output, TRecordBounds bounds, bool echoInput)
    : code_(code), output_(output), bounds_(bounds), echo_(echoInput) {
  bounds_.MaxSteps = std::max<uint64_t>(bounds_.MaxSteps, 1);
  counts_.assign(code.GroupNodes.size(), 0);
  journal_.Grow(1024);
  marks_.Grow(1024);
  stepLimit_ = StepLimit();
}

TRecorder::~TRecorder() {
  // What the entries hold goes with them.
  if (heeded_ == 0) return;
  uint64_t end = journal_.End();
  while (end > journal_.Begin()) {
    const TEntryView entry = EntryBefore(end, 0);
    end -= entry.Length;
    Let(entry, false);  // the input and the random numbers are gone already
  }
}

// ---- Room ---------------------------------------------------------------------------------------

size_t TRecorder::RoomBytes() const {
  return journal_.Capacity() * sizeof(uint64_t) + marks_.Capacity() * sizeof(TMark);
}

size_t TRecorder::Bytes() const {
  return RoomBytes() + counts_.size() * sizeof(uint64_t) + valueOrder_.size() * sizeof(int) +
         held_ + transcript_.capacity() + (input_ ? input_->Bytes() : 0);
}

void TRecorder::MakeStepRoom() {
  // A step begins: every step recorded so far is whole, and all of them may go.
  stepLimit_ = StepLimit();
  while (marks_.End() >= stepLimit_) {
    if (marks_.Size() >= bounds_.MaxSteps) {
      DropOldest(0);
    } else if (Bytes() + marks_.Capacity() * sizeof(TMark) > bounds_.MaxBytes &&
               marks_.Size() > 0) {
      DropOldest(0);
    } else {
      marks_.Grow();
    }
    stepLimit_ = StepLimit();
  }
}

void TRecorder::MakeJournalRoom(size_t n) {
  while (journal_.Size() + n > journal_.Capacity()) {
    // The step under way stays, whatever it takes.
    if (Bytes() + journal_.Capacity() * sizeof(uint64_t) > bounds_.MaxBytes && marks_.Size() > 1) {
      DropOldest(1);
    } else {
      journal_.Grow(journal_.Size() + n);
    }
  }
}

void TRecorder::Trim() {
  while (Bytes() > bounds_.MaxBytes && marks_.Size() > 1) DropOldest(1);
}

void TRecorder::DropOldest(size_t keep) {
  if (marks_.Size() <= keep) return;
  const size_t count = std::min(std::max<size_t>(1, marks_.Size() / 8), marks_.Size() - keep);
  const uint64_t first = marks_.Begin() + count;  // the first step kept is first + 1
  const uint64_t end = first == marks_.End() ? journal_.End() : Absolute(marks_.At(first).Pos);
  if (heeded_ > 0) {
    for (uint64_t at = end; at > journal_.Begin();) {
      const TEntryView entry = EntryBefore(at, 0);
      at -= entry.Length;
      Let(entry, true);
    }
  }
  journal_.PopFront(static_cast<size_t>(end - journal_.Begin()));
  CountUpTo(first);
  marks_.PopFront(count);
  stepLimit_ = StepLimit();
}

void TRecorder::CountUpTo(uint64_t end) const {
  uint64_t* const counts = counts_.data();
  while (counted_ < end) {
    // The marks in a row in the ring's room, up to its end or `end`.
    const size_t room = marks_.Capacity();
    const size_t n =
        static_cast<size_t>(std::min<uint64_t>(end - counted_, room - (counted_ & (room - 1))));
    const TMark* const from = &marks_.At(counted_);
    for (const TMark* m = from; m != from + n; ++m) ++counts[m->Node];
    counted_ += n;
  }
}

// ---- Entries ------------------------------------------------------------------------------------

void TRecorder::PushHead(TEntry tag, TKind kind, int reg, const TRegister& r) {
  const uint64_t delta = Steps() - r.ChangedAt;
  if (Compact(reg, delta)) {
    journal_.Push(Head(tag, kind, reg, delta));
    return;
  }
  journal_.Push(static_cast<uint64_t>(reg));
  journal_.Push(r.ChangedAt);
  journal_.Push(Head(tag, kind, 0, 0) | kLongEntry);
}

void TRecorder::SaveOtherRegister(int reg, const TRegister& r) {
  Room(4);
  if (r.Value.IsNone()) valueOrder_.push_back(reg);
  TValue kept = r.Value;
  if (kept.IsBoxed()) {
    held_ += BoxBytes(kept);
    ++heeded_;
  }
  journal_.Push(kept.TakeBits());
  PushHead(TEntry::Write, r.Value.Kind(), reg, r);
  if (r.Value.IsBoxed()) Trim();
}

void TRecorder::SaveLongElement(int reg, const TRegister& r, int64_t index, TKind kind,
                                uint64_t bits) {
  Room(5);
  journal_.Push(bits);
  journal_.Push(static_cast<uint64_t>(index));
  PushHead(TEntry::Element, kind, reg, r);
}

void TRecorder::SaveElementAt(int reg, const TRegister& r, const TIndex& index, const TValue* old) {
  if (index.IsWhole() && (!old || !old->IsBoxed())) {
    SaveElement(reg, r, index.Parts[0].Number, old ? old->Kind() : TKind::None,
                old ? old->Bits() : 0);
    return;
  }
  Room(4);
  auto record = std::make_unique<TElementRecord>();
  record->Index = index;
  if (old) record->Old = *old;
  held_ += RecordBytes(*record);
  ++heeded_;
  const TKind kind = record->Old.Kind();
  journal_.Push(reinterpret_cast<uint64_t>(record.release()));
  PushHead(TEntry::ElementGeneral, kind, reg, r);
  Trim();
}

void TRecorder::SaveWord(TEntry tag, int reg, const TRegister& r, uint64_t word) {
  Room(4);
  journal_.Push(word);
  PushHead(tag, TKind::None, reg, r);
}

void TRecorder::SaveLoopInit(int loop, int64_t counter, int64_t last, bool characters) {
  Room(4);
  journal_.Push(static_cast<uint64_t>(counter));
  journal_.Push(static_cast<uint64_t>(last));
  journal_.Push(characters ? 1 : 0);
  journal_.Push(Head(TEntry::LoopInit, TKind::None, loop, 0));
}

void TRecorder::SaveInput(const std::string& line) {
  Room(1);
  journal_.Push(Head(TEntry::Input, TKind::None, 0, 0));
  ++heeded_;
  if (echo_) {
    // As a console shows what was typed: the line is part of what the run shows.
    Write(line);
    Write("\n");
  }
}

void TRecorder::SaveRandomize(const TRandom::TPosition& before) {
  Room(3);
  journal_.Push(before.Seed);
  journal_.Push(before.Drawn);
  journal_.Push(Head(TEntry::Randomize, TKind::None, 0, 0));
  ++heeded_;
}

// ---- Reading and letting go ---------------------------------------------------------------------

TEntryView TRecorder::EntryBefore(uint64_t end, uint64_t step) const {
  const uint64_t head = journal_.At(end - 1);
  TEntryView e{};
  e.Tag = static_cast<TEntry>(head & 0x7F);
  e.Kind = static_cast<TKind>((head >> 8) & 0xFF);
  const bool isLong = (head & kLongEntry) != 0;
  const size_t body = BodyWords(e.Tag);
  e.Length = body + 1 + (isLong ? 2 : 0);
  if (isLong) {
    e.Reg = static_cast<int64_t>(journal_.At(end - 3));
    e.ChangedAt = journal_.At(end - 2);
  } else {
    e.Reg = static_cast<int64_t>((head >> 16) & 0xFFFFFF);
    e.ChangedAt = step - (head >> 40);
  }
  const uint64_t first = end - e.Length;
  for (size_t k = 0; k < body; ++k) e.Words[k] = journal_.At(first + k);
  if (e.Tag == TEntry::ElementSmall) {
    e.Tag = TEntry::Element;
    e.Words[1] = e.Words[0] >> 8;
    e.Words[0] &= 0xFF;
  }
  return e;
}

void TRecorder::PopEntry(const TEntryView& entry) {
  ++epoch_;
  journal_.PopBack(entry.Length);
  Let(entry, false);
}

// What an entry holds goes with it; a dropped one also lets the input and the seeds go.
void TRecorder::Let(const TEntryView& entry, bool dropped) {
  switch (entry.Tag) {
    case TEntry::Write:
      if (entry.Kind >= TKind::Str) {
        const TValue kept = TValue::FromBits(entry.Kind, entry.Words[0]);
        held_ -= BoxBytes(kept);
        --heeded_;
      }
      return;
    case TEntry::ElementGeneral: {
      std::unique_ptr<TElementRecord> record(reinterpret_cast<TElementRecord*>(entry.Words[0]));
      held_ -= RecordBytes(*record);
      --heeded_;
      return;
    }
    case TEntry::Input:
      --heeded_;
      if (dropped && input_) input_->ForgetTaken(1);
      return;
    case TEntry::Randomize:
      --heeded_;
      if (dropped && random_) random_->ForgetSeeds(1);
      return;
    default:
      return;
  }
}

void UndoValue(const TEntryView& e, TValue& value) {
  size_t grown = 0;
  switch (e.Tag) {
    case TEntry::Write:
      value = TValue::CopyOfBits(e.Kind, e.Words[0]);
      return;
    case TEntry::Element:
      if (value.Kind() == TKind::Array) {
        // Elements of a row of one kind only: the bits are the value, no box.
        TIndex key;
        key.Parts[0].Number = static_cast<int64_t>(e.Words[1]);
        TArrayBox& box = value.MutableArray();
        if (e.Kind == TKind::None) {
          box.Erase(key, grown);
        } else {
          box.Put(key, TValue::FromBits(e.Kind, e.Words[0]), grown);
        }
      }
      return;
    case TEntry::ElementGeneral:
      if (value.Kind() == TKind::Array) {
        const auto& record = *reinterpret_cast<const TElementRecord*>(e.Words[0]);
        TArrayBox& box = value.MutableArray();
        if (record.Old.IsNone()) {
          box.Erase(record.Index, grown);
        } else {
          box.Put(record.Index, record.Old, grown);
        }
      }
      return;
    case TEntry::StringLength:
      if (value.Kind() == TKind::Str) value.MutableStr().resize(static_cast<size_t>(e.Words[0]));
      return;
    case TEntry::StringChar:
      if (value.Kind() == TKind::Str) {
        value.MutableStr()[static_cast<size_t>(e.Words[0] >> 8)] =
            static_cast<char>(e.Words[0] & 0xFF);
      }
      return;
    default:
      return;
  }
}

// ---- Output -------------------------------------------------------------------------------------

void TRecorder::Write(std::string_view bytes) {
  Room(2);
  journal_.Push(OutputLength());
  journal_.Push(Head(TEntry::Output, TKind::None, 0, 0));
  transcript_.append(bytes);
  if (transcript_.size() > kMaxTranscript) {
    const size_t cut = transcript_.size() - kMaxTranscript / 2;
    transcript_.erase(0, cut);
    transcriptBegin_ += cut;
  }
  output_.Write(bytes);
}

void TRecorder::TruncateOutput(uint64_t length) {
  if (length <= transcriptBegin_) {
    transcript_.clear();
    transcriptBegin_ = length;
    return;
  }
  if (length < OutputLength()) transcript_.resize(static_cast<size_t>(length - transcriptBegin_));
}

}  // namespace velmora::run
