#include "run/machine.h"

#include <cmath>
#include <iterator>
#include <limits>

#include "model/translation.h"
#include "run/program.h"
#include "run/recorder.h"
#include "run/run_messages.h"

namespace velmora::run {
namespace {

[[noreturn]] void Fail(const std::string& message) {
  throw TRunFailure(message);
}

// A whole number or a real, in one test of the kind.
bool IsNumber(const TValue& v) {
  return ((1u << static_cast<unsigned>(v.Kind())) & ((1u << static_cast<unsigned>(TKind::Int)) |
                                                     (1u << static_cast<unsigned>(TKind::Real)))) !=
         0;
}

}  // namespace

TMachine::TMachine(const TCode& code, const TSlotTable& slots, TRunOutput& output)
    : code_(code),
      names_(slots.Names()),
      output_(&output),
      regs_(code.Registers),
      loops_(code.Loops.size()),
      pc_(code.Entry) {
  for (size_t k = 0; k < code.Constants.size(); ++k) {
    regs_[code.Slots + k].Value = code.Constants[k];
  }
  for (size_t k = 0; k < code.Loops.size(); ++k) {
    const TLoop& loop = code.Loops[k];
    loops_[k].SlotOffset = loop.SlotOffset;
    loops_[k].Body = code.Instructions.data() + loop.Body;
    loops_[k].Exit = code.Instructions.data() + loop.Exit;
  }
}

const TNode* TMachine::NextNode() const {
  const TInstr& in = code_.Instructions[pc_];
  if (in.Steps > groupDone_ && code_.GroupOf[pc_] >= 0) {
    return code_.GroupNodes[code_.Groups[code_.GroupOf[pc_]] + groupDone_];
  }
  return code_.NodeOf[pc_];
}

int TMachine::ReadingSlot() const {
  const TInstr& in = code_.Instructions[pc_];
  return in.Op == TOpcode::Read ? in.B / static_cast<int>(sizeof(TRegister)) : -1;
}

bool TMachine::TakeSteps(const TInstr& in, uint64_t limit, bool& passBreakpoint,
                         const std::function<void(const TElement&)>& trace, TStop& stop) {
  const int32_t first = code_.Groups[code_.GroupOf[pc_]];
  for (int j = groupDone_; j < in.Steps; ++j) {
    const TNode* node = code_.GroupNodes[first + j];
    if (node->Breakpoint && !passBreakpoint) {
      groupDone_ = static_cast<uint16_t>(j);
      stop = TStop::Breakpoint;
      return false;
    }
    passBreakpoint = false;
    if (steps_ >= limit) {
      groupDone_ = static_cast<uint16_t>(j);
      stop = TStop::Steps;
      return false;
    }
    ++steps_;
    if (rec_) rec_->Mark(first + j);
    if (trace) trace(*node->Element);
  }
  groupDone_ = 0;
  return true;
}

// The loop of the run: one instruction after the other, each jumping to the next one's code
// itself (threaded: one indirect jump per instruction kind, which the processor predicts far
// better than one shared jump). The common cases (whole numbers and reals, array elements in the
// row, jumps) are done here; everything else, every error among it, by the operations in their
// general form. The step counter lives in a register while the loop runs.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"  // labels as values (GCC and clang have them)
template <bool kLimited, bool kRecord>
TMachine::TStop TMachine::Loop(uint64_t limit, bool passBreakpoint, bool slow,
                               const std::function<void(const TElement&)>& trace) {
  // In the order of TOpcode.
  static const void* const kHandlers[] = {
      &&L_End,
      &&L_Step,
      &&L_Jump,
      &&L_JumpIf,
      &&L_JumpEq,
      &&L_JumpNe,
      &&L_JumpLt,
      &&L_JumpLe,
      &&L_JumpGt,
      &&L_JumpGe,
      &&L_JumpElement,
      &&L_ForInit,
      &&L_ForNext,
      &&L_Move,
      &&L_Check,
      &&L_Add,
      &&L_Sub,
      &&L_Mul,
      &&L_RealDiv,
      &&L_Div,
      &&L_Mod,
      &&L_And,
      &&L_Or,
      &&L_Xor,
      &&L_Neg,
      &&L_Pos,
      &&L_Not,
      &&L_Rel,
      &&L_AndThen,
      &&L_InCheck,
      &&L_InValue,
      &&L_InLow,
      &&L_InRange,
      &&L_Index,
      &&L_Call,
      &&L_Store,
      &&L_IncDec,
      &&L_Write,
      &&L_WriteLine,
      &&L_Read,
      &&L_SkipLine,
      &&L_Randomize,
      &&L_AppendIfString,
      &&L_AppendPiece,
      &&L_AppendAll,
      &&L_AddTo,
      &&L_AddToJumpEq,
      &&L_AddToJumpNe,
      &&L_AddToJumpLt,
      &&L_AddToJumpLe,
      &&L_AddToJumpGt,
      &&L_AddToJumpGe,
  };
  static_assert(std::size(kHandlers) == static_cast<size_t>(TOpcode::AddToJumpGe) + 1);
  // A run that records looks at every step: it never takes the shortcuts of full speed.
  static_assert(kLimited || !kRecord);
  const TInstr* const code = code_.Instructions.data();
  char* const regs = reinterpret_cast<char*>(regs_.data());
  TLoopState* const loops = loops_.data();
  TRecorder* const rec = rec_;
  const int32_t varBytes = code_.Slots * static_cast<int32_t>(sizeof(TRegister));
  // The first step's node of an instruction lies at its byte offset in this table.
  const char* const firstStep = reinterpret_cast<const char*>(code_.FirstStepNode.data());
  static_cast<void>(rec);
  static_cast<void>(varBytes);
  static_cast<void>(firstStep);
// The register at an operand's offset, its value; and its mark of the step that stored into it.
#define V(offset) (reinterpret_cast<TRegister*>(regs + (offset))->Value)
#define AT(offset) reinterpret_cast<const TInstr*>(reinterpret_cast<const char*>(code) + (offset))
#define MARK(offset) (reinterpret_cast<TRegister*>(regs + (offset))->ChangedAt = steps)
// The machine stands at the instruction with the steps counted so far: set before anything that
// may throw, so that an error names the instruction's element and its step. (The loop has no
// catch for it: in the browser every call inside a `try` goes through JavaScript.)
#define HERE()                             \
  do {                                     \
    pc_ = static_cast<int32_t>(ip - code); \
    steps_ = steps;                        \
  } while (false)
// The error of the instruction at ip.
#define FAIL(message) \
  do {                \
    HERE();           \
    Fail(message);    \
  } while (false)
// A real number's result, stored unless it overflowed.
#define SET_FINITE(out, real)                          \
  do {                                                 \
    const double finite = (real);                      \
    if (!std::isfinite(finite)) FAIL(msg::Overflow()); \
    (out).SetReal(finite);                             \
  } while (false)
// A recording run keeps what a variable held before it is stored into.
#define SAVE(offset)                                                                  \
  do {                                                                                \
    if constexpr (kRecord) {                                                          \
      if ((offset) < varBytes) {                                                      \
        HERE();                                                                       \
        rec->SaveRegister(I(offset), *reinterpret_cast<TRegister*>(regs + (offset))); \
      }                                                                               \
    }                                                                                 \
  } while (false)
// The jump of a conditional jump taken; without a limit, a target that is only a step is counted
// and passed (D: where it goes on).
#define TAKE()                             \
  do {                                     \
    const TInstr* to = code + ip->A;       \
    if constexpr (!kLimited) {             \
      if ((ip->Sub & kThroughStep) != 0) { \
        steps += to->Steps;                \
        to = AT(ip->D);                    \
      }                                    \
    }                                      \
    ip = to;                               \
  } while (false)
// The number of the register at an offset, for the operations in their general form.
#define I(offset) ((offset) < 0 ? -1 : (offset) / static_cast<int32_t>(sizeof(TRegister)))
  // Steps within `fast` are taken at once; the next one past it is looked at (the limit, a
  // breakpoint, the trace, a group begun before).
  uint64_t fast = slow || passBreakpoint || groupDone_ > 0 ? steps_ : limit;
  uint64_t steps = steps_;
  const TInstr* ip = code + pc_;
  TStop stop = TStop::Ended;

#define FIRST_STEP(ip)                \
  (*reinterpret_cast<const int32_t*>( \
      firstStep + (reinterpret_cast<const char*>(ip) - reinterpret_cast<const char*>(code))))
// The steps that begin at the instruction, then its code. Without a limit (a trace, a
// breakpoint), the steps are only counted.
#define DISPATCH()                                      \
  do {                                                  \
    if constexpr (kLimited) {                           \
      if (ip->Steps != 0) {                             \
        if (steps + ip->Steps > fast) goto lookAtSteps; \
        if constexpr (kRecord) {                        \
          HERE(); /* the record may need room */        \
          const int32_t node = FIRST_STEP(ip);          \
          rec->Mark(node);                              \
          for (int j = 1; j < ip->Steps; ++j) {         \
            rec->Mark(node + j);                        \
          }                                             \
        }                                               \
        steps += ip->Steps;                             \
      }                                                 \
    } else {                                            \
      steps += ip->Steps;                               \
    }                                                   \
    goto* kHandlers[static_cast<uint8_t>(ip->Op)];      \
  } while (false)

  {
    DISPATCH();
    static_cast<void>(&&lookAtSteps);
  lookAtSteps:
    pc_ = static_cast<int32_t>(ip - code);
    steps_ = steps;
    if (!TakeSteps(*ip, limit, passBreakpoint, trace, stop)) return stop;
    steps = steps_;
    fast = slow ? steps : limit;
    goto* kHandlers[static_cast<uint8_t>(ip->Op)];

  L_End:
    pc_ = static_cast<int32_t>(ip - code);
    steps_ = steps;
    return TStop::Ended;
  L_Step:
    ip = ip->A >= 0 ? code + ip->A : ip + 1;
    DISPATCH();
  L_Jump:
    ip = code + ip->A;
    DISPATCH();
  L_JumpIf : {
    const TValue& v = V(ip->B);
    if (v.Kind() != TKind::Bool) {
      HERE();
      if (v.IsNone()) NoValue(I(ip->B));
      Fail(msg::TypeExpected(TrNoop("run", "Wahrheitswert"), v.Kind()));
    }
    if (v.AsBool() == (ip->C != 0)) {
      TAKE();
    } else {
      ++ip;
    }
    DISPATCH();
  }
// A jump on a relation: whole numbers at once, everything else compared in the general form
// (Sub: the relation as written, for its message).
#define JUMP_ON(name, test)                                                                     \
  L_##name : {                                                                                  \
    const TValue& x = V(ip->B);                                                                 \
    const TValue& y = V(ip->C);                                                                 \
    if (x.Kind() == TKind::Int && y.Kind() == TKind::Int) [[likely]] {                          \
      if (x.AsInt() test y.AsInt()) {                                                           \
        TAKE();                                                                                 \
      } else {                                                                                  \
        ++ip;                                                                                   \
      }                                                                                         \
      DISPATCH();                                                                               \
    }                                                                                           \
    HERE();                                                                                     \
    const int order = Order(I(ip->B), I(ip->C), static_cast<uint8_t>(ip->Sub & ~kThroughStep)); \
    if (order test 0) {                                                                         \
      TAKE();                                                                                   \
    } else {                                                                                    \
      ++ip;                                                                                     \
    }                                                                                           \
    DISPATCH();                                                                                 \
  }
    JUMP_ON(JumpEq, ==)
    JUMP_ON(JumpNe, !=)
    JUMP_ON(JumpLt, <)
    JUMP_ON(JumpLe, <=)
    JUMP_ON(JumpGt, >)
    JUMP_ON(JumpGe, >=)
#undef JUMP_ON
  L_JumpElement : {
    const TValue& whole = V(ip->B);
    const TValue& index = V(ip->C);
    bool truth;
    if (whole.Kind() == TKind::Array && index.Kind() == TKind::Int) [[likely]] {
      const TArrayBox& box = whole.ArrayRef();
      const uint64_t at = static_cast<uint64_t>(index.AsInt()) - static_cast<uint64_t>(box.Base);
      if (box.Row.Form() == TRow::TForm::Bytes && box.Row.ElementKind() == TKind::Bool &&
          at < box.Row.Size()) [[likely]] {
        truth = box.Row.BytesData()[at] != 0;
      } else {
        HERE();
        truth = ElementTruth(I(ip->B), I(ip->C));
      }
    } else {
      HERE();
      truth = ElementTruth(I(ip->B), I(ip->C));
    }
    if (truth == ((ip->Sub & 1) != 0)) {
      TAKE();
    } else {
      ++ip;
    }
    DISPATCH();
  }
  L_ForInit : {
    const TLoop& loop = code_.Loops[ip->A];
    HERE();  // also the step its variable is marked with
    ip = code + (ForInit(*ip) ? loop.Body : loop.Exit);
    DISPATCH();
  }
  L_ForNext : {
    // The passes were fixed when the loop was reached: what the body stores into the
    // variable changes nothing, and after the last pass it holds the end value.
    TLoopState& loop = loops[ip->A];
    const int64_t counter = loop.Counter;
    if (counter == loop.Last) {
      ip = AT(ip->C);
      DISPATCH();
    }
    const int32_t variable = loop.SlotOffset;
    // The record does not keep the count: the step taken back counted on when the run stood at
    // the body after it (TMachine::UndoStep).
    SAVE(variable);
    loop.Counter = counter + 1;
    if (loop.Characters) {
      V(variable).SetChar(static_cast<unsigned char>(counter + 1));
    } else {
      V(variable).SetInt(counter + 1);
    }
    MARK(variable);
    ip = AT(ip->B);
    DISPATCH();
  }
  L_Move:
    if (V(ip->B).IsNone()) {
      HERE();
      NoValue(I(ip->B));
    }
    SAVE(ip->A);
    V(ip->A) = V(ip->B);
    MARK(ip->A);
    ++ip;
    DISPATCH();
  L_Check:
    // A variable read before a later operand is computed: it has a value, as a rule.
    if (static_cast<TCheck>(ip->Sub) == TCheck::Value && !V(ip->B).IsNone()) [[likely]] {
      ++ip;
      DISPATCH();
    }
    HERE();
    Check(static_cast<TCheck>(ip->Sub), I(ip->B));
    ++ip;
    DISPATCH();
  L_Add : {
    const TValue& x = V(ip->B);
    const TValue& y = V(ip->C);
    SAVE(ip->A);
    if (x.Kind() == TKind::Int && y.Kind() == TKind::Int) {
      int64_t r;
      if (__builtin_add_overflow(x.AsInt(), y.AsInt(), &r)) FAIL(msg::Overflow());
      V(ip->A).SetInt(r);
    } else if (IsNumber(x) && IsNumber(y)) {
      SET_FINITE(V(ip->A), x.NumberAsReal() + y.NumberAsReal());
    } else {
      HERE();
      Arithmetic(ip->Op, I(ip->B), I(ip->C), V(ip->A));
    }
    MARK(ip->A);
    ++ip;
    DISPATCH();
  }
  L_Sub : {
    const TValue& x = V(ip->B);
    const TValue& y = V(ip->C);
    SAVE(ip->A);
    if (x.Kind() == TKind::Int && y.Kind() == TKind::Int) {
      int64_t r;
      if (__builtin_sub_overflow(x.AsInt(), y.AsInt(), &r)) FAIL(msg::Overflow());
      V(ip->A).SetInt(r);
    } else if (IsNumber(x) && IsNumber(y)) {
      SET_FINITE(V(ip->A), x.NumberAsReal() - y.NumberAsReal());
    } else {
      HERE();
      Arithmetic(ip->Op, I(ip->B), I(ip->C), V(ip->A));
    }
    MARK(ip->A);
    ++ip;
    DISPATCH();
  }
  L_Mul : {
    const TValue& x = V(ip->B);
    const TValue& y = V(ip->C);
    SAVE(ip->A);
    if (x.Kind() == TKind::Int && y.Kind() == TKind::Int) {
      int64_t r;
      if (__builtin_mul_overflow(x.AsInt(), y.AsInt(), &r)) FAIL(msg::Overflow());
      V(ip->A).SetInt(r);
    } else if (IsNumber(x) && IsNumber(y)) {
      SET_FINITE(V(ip->A), x.NumberAsReal() * y.NumberAsReal());
    } else {
      HERE();
      Arithmetic(ip->Op, I(ip->B), I(ip->C), V(ip->A));
    }
    MARK(ip->A);
    ++ip;
    DISPATCH();
  }
  L_RealDiv : {
    const TValue& x = V(ip->B);
    const TValue& y = V(ip->C);
    SAVE(ip->A);
    if (IsNumber(x) && IsNumber(y) && y.NumberAsReal() != 0) {
      SET_FINITE(V(ip->A), x.NumberAsReal() / y.NumberAsReal());
    } else {
      HERE();
      Arithmetic(ip->Op, I(ip->B), I(ip->C), V(ip->A));
    }
    MARK(ip->A);
    ++ip;
    DISPATCH();
  }
  L_Div:
  L_Mod : {
    const TValue& x = V(ip->B);
    const TValue& y = V(ip->C);
    SAVE(ip->A);
    // Not 0 and not -1: no division fault, no overflow.
    if (x.Kind() == TKind::Int && y.Kind() == TKind::Int &&
        static_cast<uint64_t>(y.AsInt()) + 1 > 1) {
      // Truncating with the sign of the dividend, as Pascal's div and mod.
      V(ip->A).SetInt(ip->Op == TOpcode::Div ? x.AsInt() / y.AsInt() : x.AsInt() % y.AsInt());
    } else {
      HERE();
      Arithmetic(ip->Op, I(ip->B), I(ip->C), V(ip->A));
    }
    MARK(ip->A);
    ++ip;
    DISPATCH();
  }
  L_And:
  L_Or:
  L_Xor:
    HERE();
    SAVE(ip->A);
    Arithmetic(ip->Op, I(ip->B), I(ip->C), V(ip->A));
    MARK(ip->A);
    ++ip;
    DISPATCH();
  L_Neg:
  L_Pos:
  L_Not:
    HERE();
    SAVE(ip->A);
    Unary(ip->Op, I(ip->B), V(ip->A));
    MARK(ip->A);
    ++ip;
    DISPATCH();
  L_Rel:
    HERE();
    SAVE(ip->A);
    V(ip->A).SetBool(RelationHolds(ip->Sub, Order(I(ip->B), I(ip->C), ip->Sub)));
    MARK(ip->A);
    ++ip;
    DISPATCH();
  L_AndThen : {
    const TValue& v = V(ip->B);
    if (v.IsNone()) {
      HERE();
      NoValue(I(ip->B));
    }
    const bool decides = ip->Sub == static_cast<uint8_t>(TOp::Or);
    if (v.Kind() == TKind::Bool && v.AsBool() == decides) {
      SAVE(ip->A);
      V(ip->A).SetBool(decides);
      MARK(ip->A);
      ip = code + ip->C;
    } else {
      ++ip;
    }
    DISPATCH();
  }
  L_InCheck:
    HERE();
    InCheck(I(ip->B));
    ++ip;
    DISPATCH();
  L_InValue:
    HERE();
    if (InValue(I(ip->B), I(ip->C))) {
      SAVE(ip->A);
      V(ip->A).SetBool(true);
      MARK(ip->A);
      ip = code + ip->D;
    } else {
      ++ip;
    }
    DISPATCH();
  L_InLow:
    HERE();
    InValue(I(ip->B), I(ip->C));  // only its check of the kind
    ++ip;
    DISPATCH();
  L_InRange:
    HERE();
    if (InRange(I(ip->B), I(ip->C), I(ip->C) + 1)) {
      SAVE(ip->A);
      V(ip->A).SetBool(true);
      MARK(ip->A);
      ip = code + ip->D;
    } else {
      ++ip;
    }
    DISPATCH();
  L_Index : {
    const int32_t a = ip->A;
    const TValue& whole = V(ip->B);
    const TValue& index = V(ip->C);
    SAVE(a);
    if (whole.Kind() == TKind::Array && index.Kind() == TKind::Int && ip->D < 0) [[likely]] {
      const TArrayBox& box = whole.ArrayRef();
      const TRow& row = box.Row;
      const uint64_t at = static_cast<uint64_t>(index.AsInt()) - static_cast<uint64_t>(box.Base);
      if (at < row.Size()) [[likely]] {
        TValue& out = V(a);
        bool found = true;
        switch (row.Form()) {
          case TRow::TForm::Bytes:
            if (row.ElementKind() == TKind::Bool) {
              out.SetBool(row.BytesData()[at] != 0);
            } else {
              out.SetChar(row.BytesData()[at]);
            }
            break;
          case TRow::TForm::Words:
            if (row.ElementKind() == TKind::Int) {
              out.SetInt(row.WordsData()[at]);
            } else {
              out.SetReal(BitCopy<double>(row.WordsData()[at]));
            }
            break;
          case TRow::TForm::Values:
            found = !row.ValuesData()[at].IsNone();
            if (found) out = row.ValuesData()[at];
            break;
        }
        if (found) [[likely]] {
          MARK(a);
          ++ip;
          DISPATCH();
        }
      }
    }
    HERE();
    ElementOf(I(ip->B), I(ip->C), I(ip->D), V(a));
    MARK(a);
    ++ip;
    DISPATCH();
  }
  L_Call : {
    {
      // Its own scope: the jump to the next instruction must not leave one with a value in it.
      TValue result;
      HERE();
      Call(static_cast<TBuiltin>(ip->Sub), I(ip->B), I(ip->C), I(ip->D), result);
      SAVE(ip->A);
      V(ip->A) = std::move(result);
    }
    MARK(ip->A);
    ++ip;
    DISPATCH();
  }
  L_Store : {
    // The operands are read first: a store into the row may alias anything.
    const int32_t b = ip->B;
    TValue& whole = V(b);
    const TValue& v = V(ip->A);
    const TValue& index = V(ip->C);
    if (whole.Kind() == TKind::Array && index.Kind() == TKind::Int && ip->D < 0) [[likely]] {
      if (TArrayBox* const box = whole.ArrayOfItsOwn()) [[likely]] {
        TRow& row = box->Row;
        const uint64_t at = static_cast<uint64_t>(index.AsInt()) - static_cast<uint64_t>(box->Base);
        // In the row and of its kind, or just after it while it has room (and no element
        // elsewhere that the row would have to take in).
        if (at < row.Size() && row.FitsInPlace(v)) [[likely]] {
          if constexpr (kRecord) {
            HERE();
            const uint64_t old = row.Form() == TRow::TForm::Bytes
                                     ? row.BytesData()[at]
                                     : static_cast<uint64_t>(row.WordsData()[at]);
            rec->SaveElement(I(b), *reinterpret_cast<TRegister*>(regs + b), index.AsInt(),
                             row.ElementKind(), old);
          }
          row.Put(at, v);
          MARK(b);
          ++ip;
          DISPATCH();
        }
        if (at == row.Size() && box->Others.empty() && row.HasRoomFor(v)) {
          HERE();  // the record, the measure of the memory
          if constexpr (kRecord) {
            rec->SaveElement(I(b), *reinterpret_cast<TRegister*>(regs + b), index.AsInt(),
                             TKind::None, 0);
          }
          row.PutAtEnd(v);
          MARK(b);
          NoteAllocation(row.Form() == TRow::TForm::Bytes ? 1 : 8);
          ++ip;
          DISPATCH();
        }
      }
    }
    HERE();
    StoreElement(I(ip->A), I(b), I(ip->C), I(ip->D));
    MARK(b);
    ++ip;
    DISPATCH();
  }
  L_IncDec:
    HERE();
    IncDec(ip->Sub != 0, I(ip->A), I(ip->B), I(ip->C), I(ip->D));
    MARK(ip->B);
    ++ip;
    DISPATCH();
  L_Write:
    HERE();
    Write(I(ip->A), I(ip->B), I(ip->C));
    ++ip;
    DISPATCH();
  L_WriteLine:
    HERE();
    output_->Write("\n");
    ++ip;
    DISPATCH();
  L_Read : {
    HERE();
    if (!input_.HasLine()) {
      if (input_.Ended()) Fail(msg::EndOfInput());
      return TStop::Input;
    }
    {
      TValue value = ValueOfLine(input_.Next());
      if constexpr (kRecord) rec->SaveInput(input_.Next());
      input_.Take();
      SAVE(ip->A);
      V(ip->A) = std::move(value);
    }
    MARK(ip->A);
    ++ip;
    DISPATCH();
  }
  L_SkipLine:
    // readln alone skips a line; at the end of the input there is none to skip.
    HERE();
    if (!input_.HasLine()) {
      if (!input_.Ended()) {
        return TStop::Input;
      }
    } else {
      // Skipped, but a line too long for a string is refused all the same: it may be the
      // start of an endless one.
      if (input_.Next().size() > kMaxStringLength) {
        Fail(msg::InputLineTooLong(kMaxStringLength));
      }
      if constexpr (kRecord) rec->SaveInput(input_.Next());
      input_.Take();
    }
    ++ip;
    DISPATCH();
  L_Randomize:
    HERE();
    if constexpr (kRecord) rec->SaveRandomize(random_.Position());
    random_.Randomize();
    ++ip;
    DISPATCH();
  L_AppendIfString:
    if (V(ip->A).Kind() != TKind::Str) {
      ip = code + ip->B;
      DISPATCH();
    }
    appendLength_ = V(ip->A).StrBytes().size();
    appendChecked_ = 0;
    ++ip;
    DISPATCH();
  L_AppendPiece:
    HERE();
    AppendCheck(I(ip->A), ip->B, ip->C);
    ++ip;
    DISPATCH();
  L_AppendAll:
    HERE();
    AppendAll(I(ip->A), ip->B, ip->C);
    MARK(ip->A);
    ++ip;
    DISPATCH();
  L_AddTo : {
    const int32_t a = ip->A;
    TValue& x = V(a);
    const TValue& y = V(ip->C);
    if (x.Kind() == TKind::Int && y.Kind() == TKind::Int) [[likely]] {
      SAVE(a);
      int64_t r;
      if (__builtin_add_overflow(x.AsInt(), y.AsInt(), &r)) FAIL(msg::Overflow());
      x.SetInt(r);
    } else if (x.Kind() == TKind::Str) {
      appendLength_ = x.StrBytes().size();
      appendChecked_ = 0;
      HERE();
      AppendAll(I(a), ip->B, 1);
    } else {
      SAVE(a);
      if (IsNumber(x) && IsNumber(y)) {
        SET_FINITE(x, x.NumberAsReal() + y.NumberAsReal());
      } else {
        HERE();
        Arithmetic(TOpcode::Add, I(a), I(ip->C), x);
      }
    }
    MARK(a);
    ++ip;
    DISPATCH();
  }
// x := x + y and the relation jump after it at once: at full speed, while all are whole numbers.
#define ADD_TO_JUMP_ON(name, test)                                                         \
  L_AddTo##name : {                                                                        \
    if constexpr (!kLimited) {                                                             \
      TValue& x = V(ip->A);                                                                \
      const TValue& y = V(ip->C);                                                          \
      const TInstr* const jump = ip + 1;                                                   \
      const TValue& left = V(jump->B);                                                     \
      const TValue& right = V(jump->C);                                                    \
      if (x.Kind() == TKind::Int && y.Kind() == TKind::Int && left.Kind() == TKind::Int && \
          right.Kind() == TKind::Int) [[likely]] {                                         \
        int64_t r;                                                                         \
        if (__builtin_add_overflow(x.AsInt(), y.AsInt(), &r)) FAIL(msg::Overflow());       \
        x.SetInt(r);                                                                       \
        MARK(ip->A);                                                                       \
        const int32_t target = ip->D;                                                      \
        ip = jump;                                                                         \
        steps += ip->Steps;                                                                \
        /* read after the addition: x may be one of them */                                \
        if (left.AsInt() test right.AsInt()) {                                             \
          ip = AT(target);                                                                 \
        } else {                                                                           \
          ++ip;                                                                            \
        }                                                                                  \
        DISPATCH();                                                                        \
      }                                                                                    \
    }                                                                                      \
    goto L_AddTo;                                                                          \
  }
    ADD_TO_JUMP_ON(JumpEq, ==)
    ADD_TO_JUMP_ON(JumpNe, !=)
    ADD_TO_JUMP_ON(JumpLt, <)
    ADD_TO_JUMP_ON(JumpLe, <=)
    ADD_TO_JUMP_ON(JumpGt, >)
    ADD_TO_JUMP_ON(JumpGe, >=)
#undef ADD_TO_JUMP_ON
  }
#undef DISPATCH
#undef FIRST_STEP
#undef TAKE
#undef V
#undef MARK
#undef SAVE
#undef FAIL
#undef SET_FINITE
#undef HERE
#undef I
}
#pragma GCC diagnostic pop

TMachine::TStop TMachine::Run(uint64_t limit, bool passBreakpoint, bool slow,
                              const std::function<void(const TElement&)>& trace) {
  // Most runs of the command line have no limit: their steps need no look.
  if (rec_) return Loop<true, true>(limit, passBreakpoint, slow, trace);
  if (limit == UINT64_MAX && !slow && !passBreakpoint && groupDone_ == 0) {
    return Loop<false, false>(limit, passBreakpoint, slow, trace);
  }
  return Loop<true, false>(limit, passBreakpoint, slow, trace);
}

}  // namespace velmora::run
