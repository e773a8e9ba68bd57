// The machine's side of a record (run/recorder.h): what a store is recorded as, taking a step
// back, and stores made between two steps.
#include "run/machine.h"
#include "run/recorder.h"

namespace velmora::run {
void TMachine::Record(TRecorder& recorder) {
  rec_ = &recorder;
  output_ = &recorder;
  input_.KeepTaken();
  recorder.Attach(input_, random_);
}

void TMachine::SaveRegister(int reg) {
  if (reg < code_.Slots) rec_->SaveRegister(reg, regs_[reg]);
}

void TMachine::UndoStep() {
  const uint64_t step = rec_->Steps();
  const int32_t node = rec_->MarkOf(step).Node;
  const TInstr& in = code_.Instructions[code_.StepPc[node]];
  // A counting loop that counted on went to its body; at its end it left.
  if (in.Op == TOpcode::ForNext && code_.StepInGroup[node] + 1 == in.Steps &&
      pc_ == code_.Loops[in.A].Body && groupDone_ == 0) {
    --loops_[in.A].Counter;
  }
  const uint64_t begin = rec_->StepBegin(step);
  while (rec_->Journal().End() > begin) UndoEntry(step);
  rec_->PopMark();
  pc_ = code_.StepPc[node];
  groupDone_ = code_.StepInGroup[node];
  steps_ = step - 1;
}

// Each entry is taken back whole or not at all: it goes from the journal only once its change is
// undone, so that an allocation that fails leaves the run where it was.
void TMachine::UndoEntry(uint64_t step) {
  const TEntryView e = rec_->EntryBefore(rec_->Journal().End(), step);
  TRegister* r = e.ChangesVariable() ? &regs_[e.Reg] : nullptr;
  switch (e.Tag) {
    case TEntry::Write:
      UndoValue(e, r->Value);
      if (e.Kind == TKind::None) rec_->PopValueOrder(static_cast<int>(e.Reg));
      break;
    case TEntry::Element:
    case TEntry::ElementSmall:  // read back as an Element
    case TEntry::ElementGeneral:
    case TEntry::StringLength:
    case TEntry::StringChar:
      UndoValue(e, r->Value);
      break;
    case TEntry::LoopInit: {
      TLoopState& loop = loops_[static_cast<size_t>(e.Reg)];
      loop.Counter = static_cast<int64_t>(e.Words[0]);
      loop.Last = static_cast<int64_t>(e.Words[1]);
      loop.Characters = e.Words[2] != 0;
      break;
    }
    case TEntry::Input:
      input_.Untake();
      break;
    case TEntry::Output:
      rec_->TruncateOutput(e.Words[0]);
      break;
    case TEntry::Random: {
      TRandom::TPosition position = random_.Position();
      position.Drawn = e.Words[0];
      random_.SetPosition(position);
      break;
    }
    case TEntry::Randomize: {
      TRandom::TPosition position = random_.Position();
      position.Seed = e.Words[0];
      position.Drawn = e.Words[1];
      --position.Seeds;
      random_.SetPosition(position);
      break;
    }
  }
  if (r) r->ChangedAt = e.ChangedAt;
  rec_->PopEntry(e);
}

void TMachine::StoreVariable(int slot, const TValue& value) {
  if (rec_) SaveRegister(slot);
  regs_[slot].Value = value;
  regs_[slot].ChangedAt = steps_;
}

void TMachine::StoreVariableElement(int slot, const TIndex& index, const TValue& value) {
  StoreAt(slot, index, value);
  regs_[slot].ChangedAt = steps_;
}

}  // namespace velmora::run
