#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "run/syntax.h"
#include "run/value.h"

// The program as the machine runs it (run/machine.h): one array of instructions over one array
// of registers. Registers 0 .. Slots-1 are the variables, then come the constants, then the
// temporaries of expressions. An instruction names its operands by register; jumps name
// instructions. The element tree's steps (run/program.h) are kept exactly: an instruction may
// begin Steps steps (a block entered and the element it leads to are one group), and the machine
// counts them, stops between them and traces them (see TProgramRun).

namespace velmora::run {

enum class TOpcode : uint8_t {
  // ---- Control
  End,     // the program has ended
  Step,    // only its steps (an element that does nothing else: a block whose end others reach)
  Jump,    // to A
  JumpIf,  // to A when the truth value B is C (0 or 1; B must be a truth value)
  // To A when B relation C holds (the relation false: the code jumps on the opposite one):
  JumpEq,
  JumpNe,
  JumpLt,
  JumpLe,
  JumpGt,
  JumpGe,
  JumpElement,  // to A when the element B[C], a truth value, is Sub's bit 0 (if a[i] ...)
  ForInit,      // the counting loop A is reached: B start, C end (see TLoop)
  ForNext,      // the counting loop A after a pass: on to B (its body) or C (after it)
  // ---- Values (A: the register written)
  Move,   // A := B
  Check,  // B must be as Sub (a TCheck) requires
  Add,    // A := B + C, and so on
  Sub,
  Mul,
  RealDiv,
  Div,
  Mod,
  And,  // of truth values (both computed: see AndThen) or whole numbers
  Or,
  Xor,
  Neg,      // A := -B
  Pos,      // A := +B
  Not,      // A := not B
  Rel,      // A := B Sub C (a relation, as RelationMask)
  AndThen,  // B is a truth value false (Sub TOp::And) or true (TOp::Or): A := B, go to C
  InCheck,  // B must be a whole number, character or truth value (the left of in)
  InValue,  // B in the set: A := true and go to D when B = C (C of B's kind)
  InLow,    // C, the low end of a range of the set, is of B's kind
  InRange,  // A := true and go to D when C <= B <= C+1 (the ends in two registers)
  Index,    // A := B[C] or B[C, D] (D < 0: one index)
  Call,     // A := Sub(B, C, D), Sub a TBuiltin; the arguments that are not there are < 0
  // ---- Statements
  Store,   // B[C] or B[C, D] := A (an element of an array or a string)
  IncDec,  // inc (Sub 1) or dec (Sub 0) of B, or of B[C] / B[C, D]; A the amount (< 0: 1)
  Write,   // write A, with width B and decimals C when >= 0
  WriteLine,
  Read,      // A := the next line read (B the variable it is for); waits for a line
  SkipLine,  // readln alone; waits for a line
  Randomize,
  // s := s + ... in place: A the string variable, the pieces in Lists[B .. B + C)
  AppendIfString,  // to B when A does not hold a string (the join is made anew there)
  AppendPiece,     // the pieces so far are text and the join not too long
  AppendAll,       // A := A + the pieces
  // s := s + x with x a variable or constant, in one instruction: numbers added, a string
  // appended in place (x is Lists[B]), anything else as Add A, A, C
  AddTo,
  // AddTo before the relation jump of the same relation (i := i + 1 and the test of the loop): at
  // full speed, while all four are whole numbers, both at once (D: the jump's target as a byte
  // offset); else AddTo
  AddToJumpEq,
  AddToJumpNe,
  AddToJumpLt,
  AddToJumpLe,
  AddToJumpGt,
  AddToJumpGe,
};

// In Sub of a conditional jump: its target is a step that does nothing else (an empty branch
// block), which a run without a limit counts without going there, going on at D (the relation's
// bits are below).
inline constexpr uint8_t kThroughStep = 0x80;

// A relation as the set of orders it holds for: bit 2 less, bit 1 equal, bit 0 greater, so that
// a comparison's -1, 0 or 1 picks its bit without a branch.
inline uint8_t RelationMask(TOp op) {
  switch (op) {
    case TOp::Eq:
      return 0b010;
    case TOp::Ne:
      return 0b101;
    case TOp::Lt:
      return 0b100;
    case TOp::Le:
      return 0b110;
    case TOp::Gt:
      return 0b001;
    default:
      return 0b011;  // Ge
  }
}
inline bool RelationHolds(uint8_t mask, int order) {
  return (mask >> (1 - order)) & 1;
}

// What Check (Sub) requires of its register.
enum class TCheck : uint8_t {
  Value,      // a value (a variable read before a later operand is computed)
  Whole,      // a whole number (the amount of inc and dec)
  Width,      // a width of write: a whole number up to kMaxWriteWidth
  Index,      // an index: a whole number or text
  NoArray,    // anything but an array (a value stored into an element)
  Character,  // a character, or a string of one (the selector of cases labelled by characters)
  Truth,      // a truth value (the selector of cases labelled by truth values)
};

struct TInstr {
  TOpcode Op = TOpcode::End;
  uint8_t Sub = 0;
  uint16_t Steps = 0;  // the steps that begin here: the group at Groups[GroupOf[pc]]
  int32_t A = -1, B = -1, C = -1, D = -1;
};

// A register of the machine: its value and the step that last stored into it.
struct TRegister {
  TValue Value;
  uint64_t ChangedAt = 0;
};

// A counting loop's fixed parts; its counter lives in the machine.
struct TLoop {
  int Slot = -1;            // the variable
  int32_t SlotOffset = -1;  // its register as an operand is (see TCode)
  int32_t Body = 0;         // the instruction of the body's first step
  int32_t Exit = 0;         // the instruction after the loop
};

struct TNode;

// Operands that name registers hold their byte offsets in the register file (register r:
// r * sizeof(TRegister)), so that the machine finds a register with one addition; negative
// operands name nothing. Jumps, loops and lists hold numbers of instructions, loops and
// registers, except the targets that the machine takes at full speed without a second look
// (ForNext's B and C, D of a jump through a step, D of AddToJump..): byte offsets in the code.
static_assert(sizeof(TInstr) % sizeof(int32_t) == 0);

struct TCode {
  std::vector<TInstr> Instructions;
  // Per instruction: the element whose text or step it belongs to, and the group of steps that
  // begins there (-1: none).
  std::vector<const TNode*> NodeOf;
  std::vector<int32_t> GroupOf;
  // The steps of each group in order: the nodes at GroupNodes[Groups[g] .. Groups[g + 1]).
  std::vector<int32_t> Groups;
  std::vector<TNode*> GroupNodes;
  // Per instruction: the GroupNodes index of the first step that begins there (-1: none), at
  // FirstStepNode[pc * kFirstStepStride], so that a recording run finds it at the instruction's
  // byte offset without a division. Per GroupNodes index: the instruction its group begins at,
  // and which step of the group it is.
  static constexpr size_t kFirstStepStride = sizeof(TInstr) / sizeof(int32_t);
  std::vector<int32_t> FirstStepNode;
  std::vector<int32_t> StepPc;
  std::vector<uint16_t> StepInGroup;
  std::vector<int32_t> Lists;     // operand lists (AppendAll)
  std::vector<TValue> Constants;  // registers Slots .. Slots + Constants.size() - 1
  std::vector<TLoop> Loops;
  int Slots = 0;
  int Registers = 0;  // all of them, the temporaries included
  int32_t Entry = 0;
};

}  // namespace velmora::run
