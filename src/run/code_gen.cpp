#include "run/code_gen.h"

#include <cstdint>
#include <new>
#include <unordered_map>

#include "run/program.h"

namespace velmora::run {
namespace {

// While the code is made, constants and temporaries have numbers of their own; they become
// registers after the variables once their counts are known.
constexpr int32_t kConstantBase = int32_t{1} << 29;
constexpr int32_t kTempBase = int32_t{1} << 30;

bool IsLeaf(const TExpr& e) {
  return e.Op == TOp::Const || e.Op == TOp::Var;
}

bool IsChainOperator(TOp op) {
  return op >= TOp::Add && op <= TOp::Xor;
}

bool IsRelation(TOp op) {
  return op >= TOp::Eq && op <= TOp::Ge;
}

TOpcode OpcodeOf(TOp op) {
  switch (op) {
    case TOp::Add:
      return TOpcode::Add;
    case TOp::Sub:
      return TOpcode::Sub;
    case TOp::Mul:
      return TOpcode::Mul;
    case TOp::RealDiv:
      return TOpcode::RealDiv;
    case TOp::Div:
      return TOpcode::Div;
    case TOp::Mod:
      return TOpcode::Mod;
    case TOp::And:
      return TOpcode::And;
    case TOp::Or:
      return TOpcode::Or;
    case TOp::Xor:
      return TOpcode::Xor;
    case TOp::Neg:
      return TOpcode::Neg;
    case TOp::Pos:
      return TOpcode::Pos;
    default:
      return TOpcode::Not;
  }
}

// The fields of an instruction that name registers (the others name instructions, loops,
// lists or flags).
struct TRegisterFields {
  bool A, B, C, D;
};

TRegisterFields RegisterFields(TOpcode op) {
  switch (op) {
    case TOpcode::End:
    case TOpcode::Step:
    case TOpcode::Jump:
    case TOpcode::ForNext:
    case TOpcode::WriteLine:
    case TOpcode::SkipLine:
    case TOpcode::Randomize:
      return {false, false, false, false};
    case TOpcode::JumpIf:
    case TOpcode::InCheck:
    case TOpcode::Check:
      return {false, true, false, false};
    case TOpcode::JumpEq:
    case TOpcode::JumpNe:
    case TOpcode::JumpLt:
    case TOpcode::JumpLe:
    case TOpcode::JumpGt:
    case TOpcode::JumpGe:
    case TOpcode::JumpElement:
    case TOpcode::ForInit:
    case TOpcode::InLow:
      return {false, true, true, false};
    case TOpcode::AndThen:
    case TOpcode::Read:
      return {true, true, false, false};
    case TOpcode::InValue:
    case TOpcode::InRange:
      return {true, true, true, false};
    case TOpcode::AppendIfString:
    case TOpcode::AppendPiece:
    case TOpcode::AppendAll:
      return {true, false, false, false};
    case TOpcode::AddTo:
    case TOpcode::AddToJumpEq:
    case TOpcode::AddToJumpNe:
    case TOpcode::AddToJumpLt:
    case TOpcode::AddToJumpLe:
    case TOpcode::AddToJumpGt:
    case TOpcode::AddToJumpGe:
      return {true, false, true, false};
    default:  // Move, the operators, Index, Call, Store, IncDec, Write
      return {true, true, true, true};
  }
}

class TGenerator {
 public:
  explicit TGenerator(TProgram& program) : p_(program) { code_.Slots = program.Slots.Count(); }

  TCode Generate() {
    CountPredecessors();
    PlaceChain(p_.Entry);
    while (!pending_.empty()) {
      TNode* n = pending_.back();
      pending_.pop_back();
      if (n && !n->Placed) PlaceChain(n);
    }
    end_ = static_cast<int32_t>(code_.Instructions.size());
    node_ = nullptr;
    Emit({TOpcode::End});
    code_.Groups.push_back(static_cast<int32_t>(code_.GroupNodes.size()));
    // Operands hold byte offsets (see TCode): the code must stay within their range (it could
    // not be held anyway long before).
    constexpr size_t kMaxOffset = static_cast<size_t>(INT32_MAX);
    if (code_.Instructions.size() > kMaxOffset / sizeof(TInstr) ||
        static_cast<size_t>(code_.Slots) + code_.Constants.size() + static_cast<size_t>(maxTemps_) >
            kMaxOffset / sizeof(TRegister)) {
      throw std::bad_alloc();
    }
    Link();
    FuseAddAndJump();
    code_.Entry = p_.Entry ? p_.Entry->EntryPc : end_;
    IndexSteps();
    for (TNode& n : p_.Nodes) {
      n.Statements.clear();
      n.Condition.reset();
      n.Loop = {};
    }
    return std::move(code_);
  }

 private:
  // ---- Layout -----------------------------------------------------------------------------------

  static void Successors(const TNode& n, TNode* (&out)[2]) {
    out[0] = out[1] = nullptr;
    switch (n.Kind) {
      case TNodeKind::Statement:
        out[0] = n.Follow;
        break;
      case TNodeKind::Block:
        out[0] = n.Branch1;
        break;
      case TNodeKind::If:
        out[0] = n.Branch1;
        out[1] = n.Branch2;
        break;
      default:
        out[0] = n.Branch1;
        out[1] = n.Follow;
        break;
    }
  }

  void CountPredecessors() {
    if (p_.Entry) ++p_.Entry->Predecessors;
    for (TNode& n : p_.Nodes) {
      auto count = [&n](TNode* s) {
        if (!s) return;
        ++s->Predecessors;
        s->Predecessor = &n;
      };
      if (n.Kind == TNodeKind::Case) {
        for (TNode* c : n.Cases) count(c);
        count(n.Branch2);
        continue;
      }
      TNode* next[2];
      Successors(n, next);
      for (TNode* s : next) count(s);
    }
  }

  // Whether the node's step is counted with the block that leads to it: nothing else does.
  static bool Joins(const TNode* n) {
    return n->Predecessors == 1 && n->Predecessor->Kind == TNodeKind::Block &&
           n->Predecessor->Branch1 == n;
  }

  // Places a run of nodes, each falling through to the next where it can.
  void PlaceChain(TNode* n) {
    bool fallingIn = false;
    while (true) {
      if (!n) {
        node_ = nullptr;
        Emit({TOpcode::End});
        return;
      }
      if (n->Placed) {
        if (fallingIn) JumpTo(n);
        return;
      }
      if (n->Kind == TNodeKind::While && !n->BodyPlaced) {
        // The body first, then the test, which jumps back to it: one jump a pass.
        n->BodyPlaced = true;
        if (fallingIn) JumpTo(n);
        n = n->Branch1;
        fallingIn = false;
        continue;
      }
      // The group of steps this node heads: it and the blocks' first elements that join it.
      std::vector<TNode*> group = {n};
      while (group.back()->Kind == TNodeKind::Block && group.back()->Branch1 &&
             group.back()->Branch1 != n && Joins(group.back()->Branch1)) {
        group.push_back(group.back()->Branch1);
      }
      n->EntryPc = static_cast<int32_t>(code_.Instructions.size());
      for (TNode* g : group) g->Placed = true;
      BeginGroup(group);
      TNode* real = group.back();
      node_ = real;
      n = Place(*real);
      if (pendingGroup_ >= 0) Emit({TOpcode::Step});
      fallingIn = true;
    }
  }

  // The code of one node's step; returns the node that may follow it directly.
  TNode* Place(TNode& n) {
    switch (n.Kind) {
      case TNodeKind::Statement:
        Statements(n.Statements);
        return n.Follow;
      case TNodeKind::Block:
        return n.Branch1;
      case TNodeKind::If:
        Condition(*n.Condition, n.Branch2, false, IsOnlyAStep(n.Branch2));
        return n.Branch1;
      case TNodeKind::While:
        Condition(*n.Condition, n.Branch1, true);
        return n.Follow;
      case TNodeKind::PostTest:
        Condition(*n.Condition, n.Branch1, n.LoopOnYes);
        return n.Follow;
      case TNodeKind::ForInit: {
        const int loop = static_cast<int>(code_.Loops.size());
        code_.Loops.push_back({n.Loop.Slot, 0, 0});
        loopOf_[&n] = loop;
        loopLinks_.push_back({loop, n.Branch1, n.Follow});
        const int mark = temps_;
        const int start = Value(*n.Loop.Start);
        CheckBefore(*n.Loop.Start, *n.Loop.End, start);
        const int end = Value(*n.Loop.End);
        Emit({TOpcode::ForInit, 0, 0, loop, start, end});
        temps_ = mark;
        Pend(n.Follow);
        return n.Branch1;
      }
      case TNodeKind::ForNext:
        Emit({TOpcode::ForNext, 0, 0, loopOf_.at(n.Partner)});
        return n.Follow;
      case TNodeKind::Case:
        Case(n);
        return n.Branch2;
    }
    return n.Follow;
  }

  // The selector once, checked against the kind of the labels (which agree: the texts were
  // checked), then each case's values and ranges in order, a jump to the case at the first that
  // holds it; none holding it, on into the "sonst" case or what follows.
  void Case(const TNode& n) {
    const int mark = temps_;
    const int selector = Value(*n.Condition);
    TKind kind = TKind::None;
    for (const auto& items : n.Labels) {
      if (!items.empty()) kind = items.front().Low.Kind();
    }
    const TCheck check = kind == TKind::Char   ? TCheck::Character
                         : kind == TKind::Bool ? TCheck::Truth
                                               : TCheck::Whole;
    Emit({TOpcode::Check, static_cast<uint8_t>(check), 0, -1, selector});
    const int found = NewTemp();
    for (size_t k = 0; k < n.Cases.size() && k < n.Labels.size(); ++k) {
      for (const TCaseLabelItem& item : n.Labels[k]) {
        int32_t pc;
        if (item.IsRange()) {
          const int ends = NewTemp();
          NewTemp();
          Emit({TOpcode::Move, 0, 0, ends, Constant(item.Low)});
          Emit({TOpcode::Move, 0, 0, ends + 1, Constant(item.High)});
          pc = Emit({TOpcode::InRange, 0, 0, found, selector, ends, -1});
          temps_ -= 2;
        } else {
          pc = Emit({TOpcode::InValue, 0, 0, found, selector, Constant(item.Low), -1});
        }
        caseJumps_.push_back({pc, n.Cases[k]});
        Pend(n.Cases[k]);
      }
    }
    temps_ = mark;
  }

  void BeginGroup(const std::vector<TNode*>& nodes) {
    pendingGroup_ = static_cast<int32_t>(code_.Groups.size());
    pendingSteps_ = static_cast<uint16_t>(nodes.size());
    code_.Groups.push_back(static_cast<int32_t>(code_.GroupNodes.size()));
    code_.GroupNodes.insert(code_.GroupNodes.end(), nodes.begin(), nodes.end());
  }

  int32_t Emit(TInstr in) {
    int32_t group = -1;
    if (pendingGroup_ >= 0) {
      if (in.Op == TOpcode::Read || in.Op == TOpcode::SkipLine) {
        // A read may wait and be taken up again: its steps stand before it.
        Emit({TOpcode::Step});
      } else {
        group = pendingGroup_;
        in.Steps = pendingSteps_;
        pendingGroup_ = -1;
      }
    }
    code_.Instructions.push_back(in);
    code_.NodeOf.push_back(node_);
    code_.GroupOf.push_back(group);
    return static_cast<int32_t>(code_.Instructions.size()) - 1;
  }

  // A jump to the node's code; a step of its own that jumps is one instruction.
  void JumpTo(TNode* target) {
    auto& code = code_.Instructions;
    if (!code.empty() && code.back().Op == TOpcode::Step && code.back().A < 0) {
      nodeJumps_.push_back({static_cast<int32_t>(code.size()) - 1, target});
      return;
    }
    nodeJumps_.push_back({Emit({TOpcode::Jump}), target});
  }

  void Pend(TNode* n) {
    if (n && !n->Placed) pending_.push_back(n);
  }

  // Whether the node's code will be a step alone: an empty block (and the empty blocks it leads
  // into first).
  static bool IsOnlyAStep(const TNode* n) {
    if (!n || n->Kind != TNodeKind::Block) return false;
    while (n->Kind == TNodeKind::Block && n->Branch1 && Joins(n->Branch1)) n = n->Branch1;
    return n->Kind == TNodeKind::Block;
  }

  // Jumps to `target` when the condition is `when` (a relation in one instruction).
  void Condition(const TExpr& e, TNode* target, bool when, bool throughStep = false) {
    const int mark = temps_;
    int32_t pc;
    if (IsRelation(e.Op)) {
      const int l = Value(*e.L);
      CheckBefore(*e.L, *e.R, l);
      const int r = Value(*e.R);
      // The values a relation compares are ordered totally (no real is NaN): that it does not
      // hold is that the opposite one does.
      static const TOp kOpposite[] = {TOp::Ne, TOp::Eq, TOp::Ge, TOp::Gt, TOp::Le, TOp::Lt};
      const TOp rel = when ? e.Op : kOpposite[static_cast<int>(e.Op) - static_cast<int>(TOp::Eq)];
      const auto op = static_cast<TOpcode>(static_cast<int>(TOpcode::JumpEq) +
                                           static_cast<int>(rel) - static_cast<int>(TOp::Eq));
      // The relation as written names the error of a comparison that cannot be made.
      pc = Emit({op, RelationMask(e.Op), 0, -1, l, r});
    } else if (e.Op == TOp::Index && e.Args.size() == 1) {
      // An element of an array of truth values as the condition, in one instruction.
      if (!IsLeaf(*e.Args[0])) Emit({TOpcode::Check, 0, 0, -1, e.Slot});
      const int index = Value(*e.Args[0]);
      pc = Emit({TOpcode::JumpElement, static_cast<uint8_t>(when ? 1 : 0), 0, -1, e.Slot, index});
    } else {
      const int v = Value(e);
      pc = Emit({TOpcode::JumpIf, 0, 0, -1, v, when ? 1 : 0});
    }
    temps_ = mark;
    if (throughStep) code_.Instructions[pc].Sub |= kThroughStep;
    nodeJumps_.push_back({pc, target});
    Pend(target);
  }

  // Sets the jumps once every node has its place, and the registers once their counts are known.
  void Link() {
    for (const auto& [pc, target] : nodeJumps_) {
      code_.Instructions[pc].A = target ? target->EntryPc : end_;
    }
    for (const auto& [pc, target] : caseJumps_) {
      code_.Instructions[pc].D = target ? target->EntryPc : end_;
    }
    for (const auto& [loop, body, exit] : loopLinks_) {
      code_.Loops[loop].Body = body ? body->EntryPc : end_;
      code_.Loops[loop].Exit = exit ? exit->EntryPc : end_;
    }
    // A jump through a step knows where the step goes on.
    for (TInstr& in : code_.Instructions) {
      if ((in.Sub & kThroughStep) == 0 || in.Op < TOpcode::JumpIf || in.Op > TOpcode::JumpElement)
        continue;
      const TInstr& step = code_.Instructions[in.A];
      if (step.Op == TOpcode::Step) {
        in.D = (step.A >= 0 ? step.A : in.A + 1) * static_cast<int32_t>(sizeof(TInstr));
      } else {
        in.Sub &= static_cast<uint8_t>(~kThroughStep);
      }
    }
    // A pass's end goes on without looking the loop up first.
    for (TInstr& in : code_.Instructions) {
      if (in.Op != TOpcode::ForNext) continue;
      in.B = code_.Loops[in.A].Body * static_cast<int32_t>(sizeof(TInstr));
      in.C = code_.Loops[in.A].Exit * static_cast<int32_t>(sizeof(TInstr));
    }
    const int32_t constants = static_cast<int32_t>(code_.Constants.size());
    auto fix = [&](int32_t& r) {
      if (r >= kTempBase) {
        r = code_.Slots + constants + (r - kTempBase);
      } else if (r >= kConstantBase) {
        r = code_.Slots + (r - kConstantBase);
      }
    };
    // Registers as operands are byte offsets (see TCode).
    auto operand = [&](int32_t& r) {
      fix(r);
      if (r >= 0) r *= static_cast<int32_t>(sizeof(TRegister));
    };
    for (TInstr& in : code_.Instructions) {
      const TRegisterFields f = RegisterFields(in.Op);
      if (f.A) operand(in.A);
      if (f.B) operand(in.B);
      if (f.C) operand(in.C);
      if (f.D) operand(in.D);
    }
    for (int32_t& r : code_.Lists) fix(r);
    for (TLoop& loop : code_.Loops) {
      loop.SlotOffset = loop.Slot * static_cast<int32_t>(sizeof(TRegister));
    }
    code_.Registers = code_.Slots + constants + maxTemps_;
  }

  // Where each step begins, for a run that records its steps (run/recorder.h).
  void IndexSteps() {
    const size_t n = code_.Instructions.size();
    code_.FirstStepNode.assign(n * TCode::kFirstStepStride, -1);
    code_.StepPc.assign(code_.GroupNodes.size(), -1);
    code_.StepInGroup.assign(code_.GroupNodes.size(), 0);
    for (size_t pc = 0; pc < n; ++pc) {
      const int32_t g = code_.GroupOf[pc];
      if (g < 0) continue;
      const int32_t first = code_.Groups[g];
      code_.FirstStepNode[pc * TCode::kFirstStepStride] = first;
      for (int j = 0; j < code_.Instructions[pc].Steps; ++j) {
        code_.StepPc[first + j] = static_cast<int32_t>(pc);
        code_.StepInGroup[first + j] = static_cast<uint16_t>(j);
      }
    }
  }

  // i := i + 1 with the relation jump after it (a loop's test), which the machine takes in one go
  // at full speed. The jump stays where it is: other jumps reach it, and a run step by step
  // takes it by itself.
  void FuseAddAndJump() {
    auto& code = code_.Instructions;
    for (size_t pc = 0; pc + 1 < code.size(); ++pc) {
      const TOpcode next = code[pc + 1].Op;
      if (code[pc].Op != TOpcode::AddTo || next < TOpcode::JumpEq || next > TOpcode::JumpGe ||
          (code[pc + 1].Sub & kThroughStep) != 0)
        continue;
      code[pc].D = code[pc + 1].A * static_cast<int32_t>(sizeof(TInstr));
      code[pc].Op =
          static_cast<TOpcode>(static_cast<int>(TOpcode::AddToJumpEq) + static_cast<int>(next) -
                               static_cast<int>(TOpcode::JumpEq));
    }
  }

  // ---- Registers --------------------------------------------------------------------------------

  int Constant(const TValue& v) {
    if (v.Kind() == TKind::Str) {
      auto [it, added] = strings_.try_emplace(v.StrBytes(), 0);
      if (added) {
        it->second = kConstantBase + static_cast<int>(code_.Constants.size());
        code_.Constants.push_back(v);
      }
      return it->second;
    }
    const uint64_t bits =
        v.Kind() == TKind::Real ? BitCopy<uint64_t>(v.AsReal()) : static_cast<uint64_t>(v.AsInt());
    auto [it, added] = others_[static_cast<int>(v.Kind())].try_emplace(bits, 0);
    if (added) {
      it->second = kConstantBase + static_cast<int>(code_.Constants.size());
      code_.Constants.push_back(v);
    }
    return it->second;
  }

  int NewTemp() {
    const int t = kTempBase + temps_++;
    maxTemps_ = std::max(maxTemps_, temps_);
    return t;
  }

  static bool IsVariable(int r) { return r < kConstantBase; }

  // A variable read before `later` is computed is checked for a value first: the errors come in
  // the order the operands are read.
  void CheckBefore(const TExpr& read, const TExpr& later, int r) {
    if (read.Op == TOp::Var && !IsLeaf(later) && IsVariable(r)) Emit({TOpcode::Check, 0, 0, -1, r});
  }

  // ---- Expressions ------------------------------------------------------------------------------

  // The register that holds e's value once the code emitted now has run.
  int Value(const TExpr& e) {
    if (e.Op == TOp::Const) return Constant(e.Value);
    if (e.Op == TOp::Var) return e.Slot;
    const int t = NewTemp();
    Into(e, t);
    return t;
  }

  // e's value into dst. Recursion follows the levels of nesting only: a chain of operators on
  // one level is a loop.
  void Into(const TExpr& e, int dst) {
    const int mark = temps_;
    switch (e.Op) {
      case TOp::Const:
      case TOp::Var:
        Emit({TOpcode::Move, 0, 0, dst, Value(e)});
        break;
      case TOp::Index:
        IndexInto(e, dst);
        break;
      case TOp::Neg:
      case TOp::Pos:
      case TOp::Not:
        Emit({OpcodeOf(e.Op), 0, 0, dst, Value(*e.L)});
        break;
      case TOp::In:
        InInto(e, dst);
        break;
      case TOp::Call:
        CallInto(e, dst);
        break;
      default:
        if (IsChainOperator(e.Op)) {
          ChainInto(e, dst);
        } else {
          const int l = Value(*e.L);
          CheckBefore(*e.L, *e.R, l);
          const int r = Value(*e.R);
          Emit({TOpcode::Rel, RelationMask(e.Op), 0, dst, l, r});
        }
        break;
    }
    temps_ = mark;
  }

  void ChainInto(const TExpr& top, int dst) {
    std::vector<const TExpr*> spine;
    const TExpr* bottom = &top;
    while (IsChainOperator(bottom->Op)) {
      spine.push_back(bottom);
      bottom = bottom->L.get();
    }
    int acc = Value(*bottom);
    const int partial = spine.size() > 1 ? NewTemp() : -1;
    for (size_t i = spine.size(); i-- > 0;) {
      const TExpr& node = *spine[i];
      const int result = i == 0 ? dst : partial;
      int32_t decided = -1;
      if (node.Op == TOp::And || node.Op == TOp::Or) {
        // and, or stop early on a truth value that decides (as Free Pascal does by default).
        decided = Emit({TOpcode::AndThen, static_cast<uint8_t>(node.Op), 0, result, acc, -1});
      }
      if (i + 1 == spine.size()) CheckBefore(*bottom, *node.R, acc);
      const int mark = temps_;
      const int r = Value(*node.R);
      Emit({OpcodeOf(node.Op), 0, 0, result, acc, r});
      temps_ = mark;
      if (decided >= 0)
        code_.Instructions[decided].C = static_cast<int32_t>(code_.Instructions.size());
      acc = result;
    }
  }

  // Each index after the whole is known to hold a value, each checked before the next is
  // computed.
  void Indices(const std::vector<TExprPtr>& index, int& first, int& second) {
    first = Value(*index[0]);
    second = -1;
    if (index.size() == 2) {
      if (!IsLeaf(*index[1]))
        Emit({TOpcode::Check, static_cast<uint8_t>(TCheck::Index), 0, -1, first});
      second = Value(*index[1]);
    }
  }

  static bool AnyCode(const std::vector<TExprPtr>& list) {
    for (const TExprPtr& e : list) {
      if (!IsLeaf(*e)) return true;
    }
    return false;
  }

  void IndexInto(const TExpr& e, int dst) {
    if (AnyCode(e.Args)) Emit({TOpcode::Check, 0, 0, -1, e.Slot});
    int first, second;
    Indices(e.Args, first, second);
    Emit({TOpcode::Index, 0, 0, dst, e.Slot, first, second});
  }

  void CallInto(const TExpr& e, int dst) {
    int args[3] = {-1, -1, -1};
    for (size_t k = 0; k < e.Args.size() && k < 3; ++k) {
      args[k] = Value(*e.Args[k]);
      bool laterCode = false;
      for (size_t j = k + 1; j < e.Args.size(); ++j) laterCode = laterCode || !IsLeaf(*e.Args[j]);
      if (e.Args[k]->Op == TOp::Var && laterCode) Emit({TOpcode::Check, 0, 0, -1, args[k]});
    }
    Emit({TOpcode::Call, static_cast<uint8_t>(e.Fn), 0, dst, args[0], args[1], args[2]});
  }

  void InInto(const TExpr& e, int dst) {
    const int x = Value(*e.L);
    Emit({TOpcode::InCheck, 0, 0, -1, x});
    std::vector<int32_t> found;
    for (size_t i = 0; i + 1 < e.Args.size(); i += 2) {
      const int mark = temps_;
      if (!e.Args[i + 1]) {
        const int value = Value(*e.Args[i]);
        found.push_back(Emit({TOpcode::InValue, 0, 0, dst, x, value, -1}));
      } else {
        const int ends = NewTemp();
        NewTemp();
        Into(*e.Args[i], ends);
        Emit({TOpcode::InLow, 0, 0, -1, x, ends});
        Into(*e.Args[i + 1], ends + 1);
        found.push_back(Emit({TOpcode::InRange, 0, 0, dst, x, ends, -1}));
      }
      temps_ = mark;
    }
    TValue no = TValue::Bool(false);
    Emit({TOpcode::Move, 0, 0, dst, Constant(no)});
    for (int32_t pc : found)
      code_.Instructions[pc].D = static_cast<int32_t>(code_.Instructions.size());
  }

  // ---- Statements -------------------------------------------------------------------------------

  void Statements(const std::vector<TStmt>& statements) {
    for (const TStmt& s : statements) {
      const int mark = temps_;
      switch (s.Op) {
        case TStmtOp::Assign:
          Assign(s);
          break;
        case TStmtOp::Read:
          for (const TTarget& t : s.Targets) {
            if (t.Index.empty()) {
              Emit({TOpcode::Read, 0, 0, t.Slot, t.Slot});
              continue;
            }
            const int line = NewTemp();
            Emit({TOpcode::Read, 0, 0, line, t.Slot});
            int first, second;
            Indices(t.Index, first, second);
            Emit({TOpcode::Store, 0, 0, line, t.Slot, first, second});
          }
          if (s.Targets.empty() && s.NewLine) Emit({TOpcode::SkipLine});
          break;
        case TStmtOp::Write:
          for (const TWriteArg& a : s.Args) Write(a);
          if (s.NewLine) Emit({TOpcode::WriteLine});
          break;
        case TStmtOp::Inc:
        case TStmtOp::Dec: {
          const int amount = s.Value ? Value(*s.Value) : -1;
          if (AnyCode(s.Target.Index)) {
            if (amount >= 0)
              Emit({TOpcode::Check, static_cast<uint8_t>(TCheck::Whole), 0, -1, amount});
            Emit({TOpcode::Check, 0, 0, -1, s.Target.Slot});
          }
          int first = -1, second = -1;
          if (!s.Target.Index.empty()) Indices(s.Target.Index, first, second);
          Emit({TOpcode::IncDec, static_cast<uint8_t>(s.Op == TStmtOp::Inc ? 1 : 0), 0, amount,
                s.Target.Slot, first, second});
          break;
        }
        case TStmtOp::Randomize:
          Emit({TOpcode::Randomize});
          break;
      }
      temps_ = mark;
    }
  }

  void Write(const TWriteArg& a) {
    const int value = Value(*a.Value);
    const bool laterCode = (a.Width && !IsLeaf(*a.Width)) || (a.Decimals && !IsLeaf(*a.Decimals));
    if (a.Value->Op == TOp::Var && laterCode) Emit({TOpcode::Check, 0, 0, -1, value});
    int width = -1, decimals = -1;
    if (a.Width) {
      width = Value(*a.Width);
      if (a.Decimals && !IsLeaf(*a.Decimals)) {
        Emit({TOpcode::Check, static_cast<uint8_t>(TCheck::Width), 0, -1, width});
      }
    }
    if (a.Decimals) decimals = Value(*a.Decimals);
    Emit({TOpcode::Write, 0, 0, value, width, decimals});
  }

  void Assign(const TStmt& s) {
    const int slot = s.Target.Slot;
    if (!s.Target.Index.empty()) {
      const int value = Value(*s.Value);
      if (AnyCode(s.Target.Index)) {
        Emit({TOpcode::Check, static_cast<uint8_t>(TCheck::NoArray), 0, -1, value});
      }
      int first, second;
      Indices(s.Target.Index, first, second);
      Emit({TOpcode::Store, 0, 0, value, slot, first, second});
      return;
    }
    if (!Append(*s.Value, slot)) Into(*s.Value, slot);
  }

  // s := s + a + b ...: appended in place while s holds a string of its own (else made anew as
  // any join is). False when the assignment has another form.
  bool Append(const TExpr& value, int slot) {
    std::vector<const TExpr*> spine;
    const TExpr* bottom = &value;
    while (bottom->Op == TOp::Add) {
      spine.push_back(bottom);
      bottom = bottom->L.get();
    }
    if (spine.empty() || bottom->Op != TOp::Var || bottom->Slot != slot) return false;
    if (spine.size() == 1 && IsLeaf(*value.R)) {
      // i := i + 1, s := s + c: nothing to compute before the kind of s decides.
      const int32_t list = static_cast<int32_t>(code_.Lists.size());
      const int piece = Value(*value.R);
      code_.Lists.push_back(piece);
      Emit({TOpcode::AddTo, 0, 0, slot, list, piece});
      return true;
    }
    const int32_t test = Emit({TOpcode::AppendIfString, 0, 0, slot, -1});
    const int32_t list = static_cast<int32_t>(code_.Lists.size());
    for (size_t i = spine.size(); i-- > 0;) {
      const int piece = Value(*spine[i]->R);
      code_.Lists.push_back(piece);
      // The next piece's code runs after this one is known to join.
      if (i > 0 && !IsLeaf(*spine[i - 1]->R)) {
        Emit({TOpcode::AppendPiece, 0, 0, slot, list,
              static_cast<int32_t>(code_.Lists.size()) - list});
      }
    }
    Emit({TOpcode::AppendAll, 0, 0, slot, list, static_cast<int32_t>(spine.size())});
    const int32_t done = Emit({TOpcode::Jump});
    code_.Instructions[test].B = static_cast<int32_t>(code_.Instructions.size());
    Into(value, slot);
    code_.Instructions[done].A = static_cast<int32_t>(code_.Instructions.size());
    return true;
  }

  TProgram& p_;
  TCode code_;
  std::vector<TNode*> pending_;
  std::vector<std::pair<int32_t, TNode*>> nodeJumps_;
  std::vector<std::pair<int32_t, TNode*>> caseJumps_;  // the jumps in D: to a case's block
  struct TLoopLink {
    int Loop;
    TNode* Body;
    TNode* Exit;
  };
  std::vector<TLoopLink> loopLinks_;
  std::unordered_map<const TNode*, int> loopOf_;
  std::unordered_map<std::string, int> strings_;
  // By kind (whole numbers, reals, truth values, characters): the bits of the value.
  std::unordered_map<uint64_t, int> others_[static_cast<int>(TKind::Char) + 1];
  const TNode* node_ = nullptr;
  int32_t pendingGroup_ = -1;
  uint16_t pendingSteps_ = 0;
  int32_t end_ = 0;
  int temps_ = 0;
  int maxTemps_ = 0;
};

}  // namespace

TCode GenerateCode(TProgram& program) {
  return TGenerator(program).Generate();
}

}  // namespace velmora::run
