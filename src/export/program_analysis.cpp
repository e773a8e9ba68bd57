// Parsing and typing a program for the code exports. The types are found by sweeping over every
// text again and again until nothing changes (every store joins its value's type into its
// target's), then the variables that only the input gives values get the types their uses ask
// for, and a last sweep checks every operation with the final types.
#include "export/program_analysis.h"

#include <algorithm>
#include <set>

#include "export/export_messages.h"
#include "export/expression_walk.h"
#include "model/elements.h"
#include "model/limits.h"
#include "model/translation.h"
#include "run/program.h"
#include "run/run_messages.h"

namespace velmora::code {

using run::TBuiltin;
using run::TExpr;
using run::TOp;
using run::TStmt;
using run::TStmtOp;

namespace {

// What the uses of a variable of unknown type ask for.
enum THint : uint16_t {
  kHintWhole = 1,
  kHintNumber = 2,
  kHintReal = 4,
  kHintChar = 8,
  kHintText = 16,
  kHintCompared = 32,
  kHintBool = 64,
};

TType TypeFromHints(uint16_t hints) {
  if (hints & kHintWhole) return TType::Int;
  if (hints & kHintNumber) return (hints & kHintReal) ? TType::Real : TType::Int;
  if (hints & kHintChar) return TType::Char;
  if (hints & kHintText) return TType::Str;
  if (hints & kHintCompared) return TType::Int;
  if (hints & kHintBool) return TType::Bool;
  return TType::Str;  // only written: the line as it was typed
}

TType ConstType(const run::TValue& v) {
  switch (v.Kind()) {
    case run::TKind::Int:
      return TType::Int;
    case run::TKind::Real:
      return TType::Real;
    case run::TKind::Bool:
      return TType::Bool;
    case run::TKind::Char:
      return TType::Char;
    case run::TKind::Str:
      return TType::Str;
    default:
      return TType::None;
  }
}

// The type of a sum, difference, product, min or max of two numbers.
TType NumberResult(TType a, TType b) {
  if (a == TType::Real || b == TType::Real) return TType::Real;
  if (a == TType::Number || b == TType::Number) return TType::Number;
  return TType::Int;
}

// How the typing rules see a variable.
struct TSlotView {
  bool IsArray = false;
  bool IsString = false;
  TType Scalar = TType::None;
  TType Element = TType::None;
  int IndexCount = 0;
  TType Index[2] = {TType::None, TType::None};
};

// The result of a typing rule: the node's type, and what is wrong with it.
struct TRuled {
  TValueType Value;
  std::string Error;          // a type error: the run would stop here
  int NumberNeedsWhole = -1;  // a variable of whole numbers and reals where a whole one is needed
};

// The first variable holding whole numbers and reals among the operands (-1: none is known).
int NumberSource(std::span<const TValueType> ops) {
  for (const TValueType& o : ops) {
    if (o.Type == TType::Number && o.Slot >= 0) return o.Slot;
  }
  return -1;
}

template <class View>
TRuled Rule(const TExpr& e, std::span<const TValueType> ops, const View& view) {
  TRuled r;
  auto type = [&](size_t i) { return i < ops.size() ? ops[i].Type : TType::None; };
  auto anyNone = [&] {
    for (const TValueType& o : ops) {
      if (!o.IsArray && o.Type == TType::None) return true;
    }
    return false;
  };
  auto fail = [&](std::string message) {
    r.Error = std::move(message);
    return r;
  };
  auto kind = [&](size_t i) { return ops[i].IsArray ? run::TKind::Array : KindOf(ops[i].Type); };
  auto needWhole = [&](size_t i) {
    if (ops[i].Type == TType::Number) {
      r.NumberNeedsWhole = ops[i].Slot >= 0 ? ops[i].Slot : -2;
      return true;
    }
    return ops[i].Type == TType::Int && !ops[i].IsArray;
  };
  auto result = [&](TType t) {
    r.Value.Type = t;
    return r;
  };
  for (const TValueType& o : ops) {
    if (o.IsArray && e.Op != TOp::Call) return fail(msg::ArrayAsValue(view.Name(o.Slot)));
  }

  switch (e.Op) {
    case TOp::Const:
      return result(ConstType(e.Value));
    case TOp::Var: {
      const TSlotView s = view.Slot(e.Slot);
      r.Value.Slot = e.Slot;
      if (s.IsArray) {
        r.Value.IsArray = true;
        return r;
      }
      return result(s.Scalar);
    }
    case TOp::Index: {
      const TSlotView s = view.Slot(e.Slot);
      r.Value.Slot = e.Slot;
      if (s.IsString) {
        if (ops.size() != 1)
          return fail(run::msg::TypeExpected(TrNoop("run", "Feld"), run::TKind::Str));
        if (type(0) != TType::None && !needWhole(0)) {
          return fail(run::msg::TypeExpected(TrNoop("run", "ganze Zahl"), kind(0)));
        }
        return result(TType::Char);
      }
      for (size_t i = 0; i < ops.size(); ++i) {
        const TType t = type(i);
        if (t == TType::None || t == TType::Int || IsTextual(t)) continue;
        if (t == TType::Number) {
          needWhole(i);
          continue;
        }
        return fail(run::msg::TypeExpected(TrNoop("run", "ganze Zahl oder Zeichenkette als Index"),
                                           kind(i)));
      }
      if (!s.IsArray) return result(TType::None);
      r.Value.Element = true;
      return result(s.Element);
    }
    case TOp::Neg:
    case TOp::Pos:
      if (anyNone()) return r;
      if (!IsNumeric(type(0))) {
        return fail(run::msg::TypeUnary(e.Op == TOp::Neg ? "-" : "+", kind(0)));
      }
      r.Value.Slot = -1;
      return result(type(0));
    case TOp::Not:
      if (anyNone()) return r;
      if (type(0) == TType::Bool) return result(TType::Bool);
      if (needWhole(0) || r.NumberNeedsWhole != -1) return result(TType::Int);
      return fail(run::msg::TypeUnary("not", kind(0)));
    case TOp::Add:
    case TOp::Sub:
    case TOp::Mul: {
      if (e.Op == TOp::Add && (IsTextual(type(0)) || IsTextual(type(1)))) {
        if (anyNone()) return result(TType::Str);
        if (IsTextual(type(0)) && IsTextual(type(1))) return result(TType::Str);
      }
      if (anyNone()) return r;
      if (IsNumeric(type(0)) && IsNumeric(type(1))) {
        return result(NumberResult(type(0), type(1)));
      }
      const char* op = e.Op == TOp::Add ? "+" : e.Op == TOp::Sub ? "-" : "*";
      return fail(run::msg::TypeBinary(kind(0), op, kind(1)));
    }
    case TOp::RealDiv:
      if (anyNone()) return result(TType::Real);
      if (IsNumeric(type(0)) && IsNumeric(type(1))) return result(TType::Real);
      return fail(run::msg::TypeBinary(kind(0), "/", kind(1)));
    case TOp::Div:
    case TOp::Mod: {
      if (anyNone()) return result(TType::Int);
      const bool a = needWhole(0);
      const bool b = needWhole(1);
      if ((a || type(0) == TType::Number) && (b || type(1) == TType::Number)) {
        return result(TType::Int);
      }
      return fail(run::msg::TypeBinary(kind(0), e.Op == TOp::Div ? "div" : "mod", kind(1)));
    }
    case TOp::And:
    case TOp::Or:
    case TOp::Xor: {
      const char* op = e.Op == TOp::And ? "and" : e.Op == TOp::Or ? "or" : "xor";
      if (type(0) == TType::Bool && type(1) == TType::Bool) return result(TType::Bool);
      if (anyNone()) {
        if (type(0) == TType::Bool || type(1) == TType::Bool) return result(TType::Bool);
        if (type(0) == TType::Int || type(1) == TType::Int) return result(TType::Int);
        return r;
      }
      const bool a = needWhole(0);
      const bool b = needWhole(1);
      if ((a || type(0) == TType::Number) && (b || type(1) == TType::Number)) {
        return result(TType::Int);
      }
      return fail(run::msg::TypeBinary(kind(0), op, kind(1)));
    }
    case TOp::Eq:
    case TOp::Ne:
    case TOp::Lt:
    case TOp::Le:
    case TOp::Gt:
    case TOp::Ge: {
      static const char* const kRelations[] = {"=", "<>", "<", "<=", ">", ">="};
      if (anyNone()) return result(TType::Bool);
      const TType a = type(0);
      const TType b = type(1);
      if ((IsNumeric(a) && IsNumeric(b)) || (IsTextual(a) && IsTextual(b)) ||
          (a == TType::Bool && b == TType::Bool)) {
        return result(TType::Bool);
      }
      return fail(run::msg::TypeBinary(
          kind(0), kRelations[static_cast<int>(e.Op) - static_cast<int>(TOp::Eq)], kind(1)));
    }
    case TOp::In: {
      if (anyNone()) return result(TType::Bool);
      auto ordinal = [&](size_t i) {
        const TType t = type(i);
        if (IsTextual(t)) return TType::Char;
        if (t == TType::Number) {
          needWhole(i);
          return TType::Int;
        }
        return t == TType::Int || t == TType::Bool ? t : TType::None;
      };
      const TType left = ordinal(0);
      if (left == TType::None) {
        return fail(run::msg::TypeExpected(TrNoop("run", "ganze Zahl, Zeichen oder Wahrheitswert"),
                                           kind(0)));
      }
      for (size_t i = 1; i < ops.size(); ++i) {
        if (!OperandAt(e, i)) continue;
        if (ordinal(i) != left) return fail(run::msg::TypeBinary(kind(0), "in", kind(i)));
      }
      return result(TType::Bool);
    }
    case TOp::Call:
      break;
  }

  // A built-in function.
  auto number = [&](size_t i) -> bool {
    if (IsNumeric(type(i))) return true;
    r.Error = run::msg::TypeExpected(TrNoop("run", "Zahl"), kind(i));
    return false;
  };
  auto text = [&](size_t i) -> bool {
    if (IsTextual(type(i))) return true;
    r.Error = run::msg::TypeExpected(TrNoop("run", "Zeichenkette"), kind(i));
    return false;
  };
  auto whole = [&](size_t i) -> bool {
    if (needWhole(i) || type(i) == TType::Number) return true;
    r.Error = run::msg::TypeExpected(TrNoop("run", "ganze Zahl"), kind(i));
    return false;
  };
  switch (e.Fn) {
    case TBuiltin::Length:
      if (!ops.empty() && ops[0].IsArray) return result(TType::Int);
      if (anyNone()) return result(TType::Int);
      return text(0) ? result(TType::Int) : r;
    default:
      break;
  }
  for (const TValueType& o : ops) {
    if (o.IsArray) return fail(msg::ArrayAsValue(view.Name(o.Slot)));
  }
  const bool unknown = anyNone();
  switch (e.Fn) {
    case TBuiltin::Abs:
    case TBuiltin::Sqr:
      if (unknown) return r;
      return number(0) ? result(type(0)) : r;
    case TBuiltin::Sqrt:
    case TBuiltin::Sin:
    case TBuiltin::Cos:
    case TBuiltin::Arctan:
    case TBuiltin::Exp:
    case TBuiltin::Ln:
    case TBuiltin::Frac:
    case TBuiltin::Int:
      if (unknown) return result(TType::Real);
      return number(0) ? result(TType::Real) : r;
    case TBuiltin::Round:
    case TBuiltin::Trunc:
      if (unknown) return result(TType::Int);
      return number(0) ? result(TType::Int) : r;
    case TBuiltin::Odd:
      if (unknown) return result(TType::Bool);
      return whole(0) ? result(TType::Bool) : r;
    case TBuiltin::Ord:
      if (unknown) return result(TType::Int);
      if (type(0) == TType::Int || type(0) == TType::Bool || IsTextual(type(0))) {
        return result(TType::Int);
      }
      if (type(0) == TType::Number) {
        needWhole(0);
        return result(TType::Int);
      }
      return fail(run::msg::TypeExpected(TrNoop("run", "Zeichen"), kind(0)));
    case TBuiltin::Chr:
      if (unknown) return result(TType::Char);
      return whole(0) ? result(TType::Char) : r;
    case TBuiltin::Succ:
    case TBuiltin::Pred:
      if (unknown) return r;
      if (type(0) == TType::Int || type(0) == TType::Bool) return result(type(0));
      if (IsTextual(type(0))) return result(TType::Char);
      if (type(0) == TType::Number) {
        needWhole(0);
        return result(TType::Int);
      }
      return fail(run::msg::TypeExpected(TrNoop("run", "ganze Zahl oder Zeichen"), kind(0)));
    case TBuiltin::Copy:
      if (unknown) return result(TType::Str);
      return text(0) && whole(1) && whole(2) ? result(TType::Str) : r;
    case TBuiltin::Pos:
      if (unknown) return result(TType::Int);
      return text(0) && text(1) ? result(TType::Int) : r;
    case TBuiltin::Upcase:
    case TBuiltin::Lowercase:
      if (unknown) return r;
      return text(0) ? result(type(0)) : r;
    case TBuiltin::Trim:
      if (unknown) return result(TType::Str);
      return text(0) ? result(TType::Str) : r;
    case TBuiltin::IntToStr:
      if (unknown) return result(TType::Str);
      return whole(0) ? result(TType::Str) : r;
    case TBuiltin::StrToInt:
      if (unknown) return result(TType::Int);
      return text(0) ? result(TType::Int) : r;
    case TBuiltin::FloatToStr:
      if (unknown) return result(TType::Str);
      return number(0) ? result(TType::Str) : r;
    case TBuiltin::Random:
      if (ops.empty()) return result(TType::Real);
      if (unknown) return result(TType::Int);
      return whole(0) ? result(TType::Int) : r;
    case TBuiltin::Pi:
      return result(TType::Real);
    case TBuiltin::Min:
    case TBuiltin::Max:
      if (unknown) return r;
      return number(0) && number(1) ? result(NumberResult(type(0), type(1))) : r;
    case TBuiltin::Length:
      break;
  }
  return r;
}

// What a node asks of its operand i when the operand's type is not known yet.
uint16_t HintFor(const TExpr& e, size_t i, std::span<const TValueType> ops) {
  auto other = [&]() {
    const size_t j = i == 0 ? 1 : 0;
    return j < ops.size() ? ops[j].Type : TType::None;
  };
  auto numberWith = [](TType t) -> uint16_t {
    return kHintNumber | ((t == TType::Real || t == TType::Number) ? kHintReal : 0);
  };
  switch (e.Op) {
    case TOp::Index:
      return kHintWhole;
    case TOp::Neg:
    case TOp::Pos:
      return kHintNumber;
    case TOp::Not:
      return kHintBool;
    case TOp::Add:
      return IsTextual(other()) ? uint16_t{kHintText} : numberWith(other());
    case TOp::Sub:
    case TOp::Mul:
    case TOp::RealDiv:
      return numberWith(other());
    case TOp::Div:
    case TOp::Mod:
      return kHintWhole;
    case TOp::And:
    case TOp::Or:
    case TOp::Xor:
      return other() == TType::Int ? kHintWhole : kHintBool;
    case TOp::Eq:
    case TOp::Ne:
    case TOp::Lt:
    case TOp::Le:
    case TOp::Gt:
    case TOp::Ge: {
      const TType t = other();
      if (IsTextual(t)) return kHintText;
      if (t == TType::Bool) return kHintBool;
      if (IsNumeric(t)) return numberWith(t);
      return kHintCompared;
    }
    case TOp::In: {
      for (size_t k = 0; k < ops.size(); ++k) {
        if (k == i) continue;
        if (IsTextual(ops[k].Type)) return kHintChar;
        if (ops[k].Type == TType::Int) return kHintWhole;
      }
      return kHintWhole;
    }
    case TOp::Call:
      switch (e.Fn) {
        case TBuiltin::Abs:
        case TBuiltin::Sqr:
        case TBuiltin::Sqrt:
        case TBuiltin::Sin:
        case TBuiltin::Cos:
        case TBuiltin::Arctan:
        case TBuiltin::Exp:
        case TBuiltin::Ln:
        case TBuiltin::Frac:
        case TBuiltin::Int:
        case TBuiltin::Round:
        case TBuiltin::Trunc:
        case TBuiltin::FloatToStr:
          return kHintNumber | kHintReal;
        case TBuiltin::Min:
        case TBuiltin::Max:
          return numberWith(other());
        case TBuiltin::Odd:
        case TBuiltin::Chr:
        case TBuiltin::IntToStr:
        case TBuiltin::Random:
          return kHintWhole;
        case TBuiltin::Ord:
        case TBuiltin::Succ:
        case TBuiltin::Pred:
          return kHintChar;
        case TBuiltin::Copy:
          return i == 0 ? kHintText : kHintWhole;
        case TBuiltin::Length:
        case TBuiltin::Pos:
        case TBuiltin::Upcase:
        case TBuiltin::Lowercase:
        case TBuiltin::Trim:
        case TBuiltin::StrToInt:
          return kHintText;
        case TBuiltin::Pi:
          return 0;
      }
      return 0;
    default:
      return 0;
  }
}

}  // namespace

// The sweeps over the program. A value's source is a variable (2 * slot) or the elements of an
// array (2 * slot + 1): both get a type the same way.
class TAnalyser {
 public:
  TAnalyser(const TAnalysisOptions& options, TProgramAnalysis& out)
      : options_(options), out_(out) {}

  bool Run(const TBlock& root, TRefusal& refusal) {
    if (!Parse(root.First.get(), 1)) {
      refusal = refusal_;
      return false;
    }
    MakeSelectorVariables();
    const size_t slots = static_cast<size_t>(slots_.Count());
    state_.assign(slots, TSlot());
    root_ = &root;
    Settle();
    // The variables the input alone gives values take what their uses ask for.
    SpreadHints();
    for (size_t s = 0; s < state_.size(); ++s) {
      for (int part = 0; part < 2; ++part) {
        TSlot& slot = state_[s];
        if (!slot.FromInput[part]) continue;
        if (slot.Type[part] == TType::None) slot.Type[part] = TypeFromHints(slot.Hints[part]);
        // A line read is a string, of one character or of many.
        if (slot.Type[part] == TType::Char) slot.Type[part] = TType::Str;
      }
    }
    Settle();
    mode_ = TMode::Check;
    active_.assign(slots, 0);
    Sweep(root.First.get());
    if (refused_) {
      refusal = refusal_;
      return false;
    }
    Publish();
    return true;
  }

  // The typing rules' view of the slots while typing.
  std::string Name(int slot) const { return slots_.Names()[static_cast<size_t>(slot)]; }
  TSlotView Slot(int slot) const {
    const TSlot& s = state_[static_cast<size_t>(slot)];
    TSlotView v;
    v.IsString = !s.WholeArray && IsTextual(s.Type[0]);
    v.IsArray = !v.IsString && (s.WholeArray || (s.ElementStored && s.Type[0] == TType::None));
    v.Scalar = s.Type[0];
    v.Element = s.Type[1];
    v.IndexCount = s.IndexCount;
    v.Index[0] = s.Index[0];
    v.Index[1] = s.Index[1];
    return v;
  }

 private:
  enum class TMode { Collect, Check };

  struct TSlot {
    TType Type[2] = {TType::None, TType::None};  // the variable's, its elements'
    uint16_t Hints[2] = {0, 0};
    bool FromInput[2] = {false, false};
    bool WholeArray = false;     // given another array's value
    bool ElementStored = false;  // v[i] := ...
    int IndexCount = 0;
    TType Index[2] = {TType::None, TType::None};
    bool CharactersStored = false;
    bool ReadOutsideItsLoops = false;
  };

  // An open counting loop while its body is checked.
  struct TOpenLoop {
    int Counter;
    std::vector<int> EndReads;
    TLoopFacts* Facts;
  };

  // ---- Parsing ----------------------------------------------------------------------------------

  bool Parse(const TElement* first, int depth) {
    for (const TElement* e = first; e; e = e->Next.get()) {
      if (depth > kMaxNesting) return Refuse(*e, msg::NestedTooDeep());
      if (e->Kind() == TElementKind::Block) {
        if (!Parse(static_cast<const TBlock*>(e)->First.get(), depth + 1)) return false;
        continue;
      }
      TParsedText parsed;
      if (e->Kind() == TElementKind::Case && !ParseCases(static_cast<const TCase&>(*e), parsed)) {
        return false;
      }
      try {
        switch (e->Kind()) {
          case TElementKind::Anweisung:
            parsed.Statements = run::ParseStatements(e->Text, slots_);
            break;
          case TElementKind::For:
            parsed.Loop = run::ParseCountingLoop(e->Text, slots_);
            break;
          case TElementKind::Case:
            break;  // ParseCases
          default:
            parsed.Condition = run::ParseCondition(e->Text, slots_);
            break;
        }
      } catch (const run::TSyntaxError& error) {
        return Refuse(*e, msg::CannotTranslate(error.what(), error.Column));
      }
      out_.textOf_.emplace(e, out_.texts_.size());
      out_.texts_.push_back(std::move(parsed));
      if (HasBranchBlocks(e->Kind())) {
        const auto& c = static_cast<const TBedingung&>(*e);
        for (int i = 1; i <= c.SlotCount(); ++i) {
          if (const TBlock* b = c.Branch(i)) {
            if (!Parse(b->First.get(), depth + 1)) return false;
          }
        }
      }
    }
    return true;
  }

  // The selector's and the labels' texts of a multiple selection, checked as the run checks them
  // before it starts; the selector's variable is made when every name of the program is known
  // (MakeSelectorVariables).
  bool ParseCases(const TCase& selection, TParsedText& parsed) {
    std::vector<run::TTextProblem> problems;
    run::CheckMultipleSelection(selection, problems);
    if (!problems.empty()) {
      const run::TTextProblem& p = problems.front();
      return Refuse(*p.Element, msg::CannotTranslate(p.Detail, p.Column));
    }
    run::TStmt assign;
    assign.Op = TStmtOp::Assign;
    assign.Value = run::ParseCondition(selection.Text, slots_);
    parsed.Statements.push_back(std::move(assign));
    for (int k = 1; k <= selection.CaseCount(); ++k) {
      const TBlock* c = selection.Branch(k);
      if (!c || selection.IsOtherwise(k)) continue;
      auto test = std::make_unique<run::TExpr>();
      test->Op = TOp::In;
      for (const run::TCaseLabelItem& item : run::ParseCaseLabel(c->Text)) {
        auto low = std::make_unique<run::TExpr>();
        low->Value = item.Low;
        test->Args.push_back(std::move(low));
        if (item.IsRange()) {
          auto high = std::make_unique<run::TExpr>();
          high->Value = item.High;
          test->Args.push_back(std::move(high));
        } else {
          test->Args.push_back(nullptr);
        }
      }
      parsed.Cases.push_back(std::move(test));
    }
    selections_.push_back(out_.texts_.size());
    return true;
  }

  // Gives each multiple selection its variable: "auswahl", "auswahl2", ..., a name the program
  // does not use.
  void MakeSelectorVariables() {
    int next = 1;
    for (const size_t text : selections_) {
      std::string name;
      for (;; ++next) {
        name = next == 1 ? "auswahl" : "auswahl" + std::to_string(next);
        const auto& names = slots_.Names();
        const bool taken = std::any_of(names.begin(), names.end(), [&](const std::string& n) {
          if (n.size() != name.size()) return false;
          for (size_t i = 0; i < n.size(); ++i) {
            const char c = n[i] >= 'A' && n[i] <= 'Z' ? static_cast<char>(n[i] + 32) : n[i];
            if (c != name[i]) return false;
          }
          return true;
        });
        if (!taken) break;
      }
      ++next;
      const int slot = slots_.SlotOf(name, name);
      TParsedText& parsed = out_.texts_[text];
      parsed.Statements.front().Target.Slot = slot;
      for (run::TExprPtr& test : parsed.Cases) {
        test->L = std::make_unique<run::TExpr>();
        test->L->Op = TOp::Var;
        test->L->Slot = slot;
      }
    }
  }

  bool Refuse(const TElement& e, std::string message) {
    if (!refused_) refusal_ = {&e, std::move(message)};
    refused_ = true;
    return false;
  }

  // ---- Sweeping ---------------------------------------------------------------------------------

  // Collects until no type changes.
  void Settle() {
    mode_ = TMode::Collect;
    do {
      changed_ = false;
      Sweep(root_->First.get());
      UnifyArrays();
    } while (changed_);
  }

  void Sweep(const TElement* first) {
    for (const TElement* e = first; e && !refused_; e = e->Next.get()) {
      at_ = e;
      switch (e->Kind()) {
        case TElementKind::Block:
          Sweep(static_cast<const TBlock*>(e)->First.get());
          break;
        case TElementKind::Anweisung:
          for (const TStmt& s : Parsed(*e).Statements) Statement(s);
          break;
        case TElementKind::For:
          CountingLoop(*e);
          break;
        case TElementKind::Case: {
          TParsedText& parsed = Parsed(*e);
          Statement(parsed.Statements.front());
          for (const run::TExprPtr& test : parsed.Cases) Condition(*test);
          const auto& c = static_cast<const TBedingung&>(*e);
          for (int i = 1; i <= c.SlotCount(); ++i) {
            if (const TBlock* b = c.Branch(i)) Sweep(b->First.get());
          }
          break;
        }
        default: {
          Condition(*Parsed(*e).Condition);
          const auto& c = static_cast<const TBedingung&>(*e);
          for (int i = 1; i <= c.SlotCount(); ++i) {
            if (const TBlock* b = c.Branch(i)) Sweep(b->First.get());
          }
          break;
        }
      }
    }
  }

  TParsedText& Parsed(const TElement& e) { return out_.texts_[out_.textOf_.at(&e)]; }

  void CountingLoop(const TElement& e) {
    TParsedText& parsed = Parsed(e);
    run::TCountingLoop& loop = parsed.Loop;
    const TValueType start = Expression(*loop.Start);
    std::vector<int> endReads;
    bool random = false;
    const TValueType end = Expression(*loop.End, &endReads, &random);
    TType over = TType::None;
    auto ordinal = [](TType t) { return IsTextual(t) ? TType::Char : t; };
    const TType a = ordinal(start.Type);
    const TType b = ordinal(end.Type);
    if (a == TType::None || b == TType::None) {
      over = a == TType::None ? b : a;
      if (over == TType::None) {
        Hint(start, kHintWhole);
        Hint(end, kHintWhole);
      } else {
        Hint(start, over == TType::Char ? kHintChar : kHintWhole);
        Hint(end, over == TType::Char ? kHintChar : kHintWhole);
      }
    } else if ((a == TType::Int && b == TType::Int) || (a == TType::Char && b == TType::Char)) {
      over = a;
    } else if (mode_ == TMode::Check) {
      for (const TValueType& bound : {start, end}) {
        if (bound.Type == TType::Number) {
          NumberNeedsWhole(bound.Slot);
          return;
        }
      }
      if (a != TType::Int && a != TType::Char) {
        Refuse(e, run::msg::TypeExpected(TrNoop("run", "ganze Zahl"), KindOf(start.Type)));
      } else {
        Refuse(e, run::msg::TypeExpected(a == TType::Int ? "ganze Zahl" : "Zeichen",
                                         KindOf(end.Type)));
      }
      return;
    }
    if (mode_ == TMode::Check) {
      parsed.Facts.Over = over;
      parsed.Facts.EndMayChange = random;
    }
    Store(loop.Slot, over);
    const auto& c = static_cast<const TBedingung&>(e);
    const TBlock* body = c.Branch(1);
    if (mode_ == TMode::Collect) {
      if (body) Sweep(body->First.get());
      return;
    }
    open_.push_back({loop.Slot, std::move(endReads), &parsed.Facts});
    ++active_[static_cast<size_t>(loop.Slot)];
    if (body) Sweep(body->First.get());
    --active_[static_cast<size_t>(loop.Slot)];
    open_.pop_back();
    at_ = &e;
  }

  void Condition(const TExpr& condition) {
    const TValueType t = Expression(condition);
    if (t.Type == TType::None) {
      Hint(t, kHintBool);
      return;
    }
    if (mode_ == TMode::Check && (t.IsArray || t.Type != TType::Bool)) {
      Refuse(*at_, run::msg::TypeExpected(TrNoop("run", "Wahrheitswert"),
                                          t.IsArray ? run::TKind::Array : KindOf(t.Type)));
    }
  }

  void Statement(const TStmt& s) {
    switch (s.Op) {
      case TStmtOp::Assign: {
        const TValueType value = Expression(*s.Value);
        Assign(s.Target, value);
        return;
      }
      case TStmtOp::Read:
        for (const run::TTarget& t : s.Targets) Read(t);
        return;
      case TStmtOp::Write:
        for (const run::TWriteArg& a : s.Args) WriteArgument(a);
        return;
      case TStmtOp::Inc:
      case TStmtOp::Dec: {
        if (s.Value) {
          const TValueType amount = Expression(*s.Value);
          if (amount.Type == TType::None) Hint(amount, kHintWhole);
          if (mode_ == TMode::Check && amount.Type == TType::Number) {
            NumberNeedsWhole(amount.Slot);
          } else if (mode_ == TMode::Check && amount.Type != TType::Int) {
            Refuse(*at_, run::msg::TypeExpected(TrNoop("run", "ganze Zahl"), KindOf(amount.Type)));
          }
        }
        IncDec(s.Target, s.Op == TStmtOp::Inc);
        return;
      }
      case TStmtOp::Randomize:
        return;
    }
  }

  // The index parts of v[...]: their types joined into the array's.
  void Indices(int slot, const std::vector<TValueType>& index) {
    TSlot& s = state_[static_cast<size_t>(slot)];
    const int count = static_cast<int>(index.size());
    if (s.IndexCount == 0) {
      s.IndexCount = count;
      changed_ = true;
    } else if (s.IndexCount != count && mode_ == TMode::Check && !Slot(slot).IsString) {
      Refuse(*at_, msg::IndexCountsMixed(Name(slot)));
      return;
    }
    for (int i = 0; i < count && i < 2; ++i) {
      TType t = index[static_cast<size_t>(i)].Type;
      if (t == TType::None) {
        Hint(index[static_cast<size_t>(i)], kHintWhole);
        continue;
      }
      if (IsTextual(t)) t = TType::Str;
      if (t != TType::Int && t != TType::Str) continue;  // the rules refuse it
      if (s.Index[i] == TType::None) {
        s.Index[i] = t;
        changed_ = true;
      } else if (s.Index[i] != t && mode_ == TMode::Check && !Slot(slot).IsString) {
        Refuse(*at_, msg::IndexKindsMixed(Name(slot)));
        return;
      }
    }
  }

  std::vector<TValueType> IndexTypes(const std::vector<run::TExprPtr>& index) {
    std::vector<TValueType> types;
    for (const run::TExprPtr& i : index) types.push_back(Expression(*i));
    return types;
  }

  void Assign(const run::TTarget& target, const TValueType& value) {
    const size_t slot = static_cast<size_t>(target.Slot);
    if (target.Index.empty()) {
      if (value.IsArray) {
        if (!state_[slot].WholeArray) {
          state_[slot].WholeArray = true;
          changed_ = true;
        }
        Same(target.Slot, value.Slot);
        if (mode_ == TMode::Check && state_[slot].Type[0] != TType::None) {
          Refuse(*at_, msg::ArrayAndValue(Name(target.Slot)));
          return;
        }
        Stored(target.Slot);
        return;
      }
      if (value.Type == TType::None) {
        if (value.Slot >= 0) Copy(2 * target.Slot, Source(value));
        Stored(target.Slot);
        return;
      }
      if (mode_ == TMode::Check &&
          (state_[slot].WholeArray || (state_[slot].ElementStored && !IsTextual(value.Type)))) {
        Refuse(*at_, msg::ArrayAndValue(Name(target.Slot)));
        return;
      }
      Store(target.Slot, value.Type);
      return;
    }
    const std::vector<TValueType> index = IndexTypes(target.Index);
    StoreElement(target, index, value);
  }

  void StoreElement(const run::TTarget& target, const std::vector<TValueType>& index,
                    const TValueType& value) {
    TSlot& s = state_[static_cast<size_t>(target.Slot)];
    if (!s.ElementStored) {
      s.ElementStored = true;
      changed_ = true;
    }
    CheckIndexRule(index);
    if (refused_) return;
    Stored(target.Slot);
    const TSlotView view = Slot(target.Slot);
    if (view.IsString) {
      // A character into a string.
      if (mode_ == TMode::Check) {
        s.CharactersStored = true;
        if (index.size() != 1) {
          Refuse(*at_, run::msg::TypeExpected(TrNoop("run", "Feld"), run::TKind::Str));
          return;
        }
        if (index[0].Type == TType::Number) {
          NumberNeedsWhole(index[0].Slot);
          return;
        }
        if (index[0].Type != TType::Int) {
          Refuse(*at_, run::msg::TypeExpected(TrNoop("run", "ganze Zahl"), KindOf(index[0].Type)));
          return;
        }
        if (value.IsArray || !IsTextual(value.Type)) {
          Refuse(*at_, run::msg::TypeExpected(
                           "Zeichen", value.IsArray ? run::TKind::Array : KindOf(value.Type)));
        }
      } else if (value.Type == TType::None) {
        Hint(value, kHintChar);
      }
      return;
    }
    if (mode_ == TMode::Check && s.Type[0] != TType::None) {
      Refuse(*at_, msg::ArrayAndValue(Name(target.Slot)));
      return;
    }
    Indices(target.Slot, index);
    if (value.IsArray) {
      if (mode_ == TMode::Check) Refuse(*at_, run::msg::ArrayInArray());
      return;
    }
    if (value.Type == TType::None) {
      if (value.Slot >= 0) Copy(2 * target.Slot + 1, Source(value));
      return;
    }
    Join(2 * target.Slot + 1, value.Type);
  }

  // The index rules for a target v[...]: the same as for reading v[...].
  void CheckIndexRule(const std::vector<TValueType>& index) {
    if (mode_ != TMode::Check) return;
    for (const TValueType& i : index) {
      if (i.IsArray) {
        Refuse(*at_, msg::ArrayAsValue(Name(i.Slot)));
        return;
      }
      if (i.Type == TType::Bool || i.Type == TType::Real) {
        Refuse(*at_, run::msg::TypeExpected(TrNoop("run", "ganze Zahl oder Zeichenkette als Index"),
                                            KindOf(i.Type)));
        return;
      }
      if (i.Type == TType::Number) {
        NumberNeedsWhole(i.Slot);
        return;
      }
    }
  }

  void Read(const run::TTarget& target) {
    const size_t slot = static_cast<size_t>(target.Slot);
    if (target.Index.empty()) {
      state_[slot].FromInput[0] = true;
      Stored(target.Slot);
      if (mode_ == TMode::Check) {
        if (state_[slot].WholeArray || state_[slot].ElementStored) {
          if (!IsTextual(state_[slot].Type[0])) {
            Refuse(*at_, msg::ArrayAndValue(Name(target.Slot)));
            return;
          }
        }
        if (state_[slot].Type[0] == TType::Bool)
          Refuse(*at_, msg::TruthValueRead(Name(target.Slot)));
      }
      return;
    }
    const std::vector<TValueType> index = IndexTypes(target.Index);
    TSlot& s = state_[slot];
    const TSlotView view = Slot(target.Slot);
    if (view.IsString) {
      // A line read into one character of a string.
      TValueType value;
      value.Type = TType::Char;
      StoreElement(target, index, value);
      return;
    }
    s.FromInput[1] = true;
    TValueType nothing;
    StoreElement(target, index, nothing);
    if (mode_ == TMode::Check && s.Type[1] == TType::Bool) {
      Refuse(*at_, msg::TruthValueRead(Name(target.Slot)));
    }
  }

  void IncDec(const run::TTarget& target, bool inc) {
    // The current value is read, changed and stored at the same place.
    TValueType current;
    if (target.Index.empty()) {
      current = Variable(target.Slot);
      ReadOf(target.Slot);
    } else {
      const std::vector<TValueType> index = IndexTypes(target.Index);
      CheckIndexRule(index);
      if (refused_) return;
      const TSlotView view = Slot(target.Slot);
      ReadOf(target.Slot);
      current.Slot = target.Slot;
      if (view.IsString) {
        current.Type = TType::Char;
        state_[static_cast<size_t>(target.Slot)].CharactersStored = true;
      } else {
        Indices(target.Slot, index);
        current.Type = view.IsArray ? view.Element : TType::None;
        current.Element = true;
      }
      Stored(target.Slot);
    }
    if (current.Type == TType::None) {
      Hint(current, kHintWhole);
      if (mode_ == TMode::Check) Refuse(*at_, msg::NeverGetsValue(Name(target.Slot)));
      return;
    }
    if (target.Index.empty()) Stored(target.Slot);
    if (mode_ != TMode::Check) {
      if (IsTextual(current.Type)) Join(Source(current), TType::Char);
      return;
    }
    if (current.Type == TType::Number) {
      NumberNeedsWhole(target.Slot);
      return;
    }
    if (current.Type != TType::Int && !IsTextual(current.Type)) {
      Refuse(*at_, run::msg::TypeUnary(inc ? "inc" : "dec", KindOf(current.Type)));
    }
  }

  void WriteArgument(const run::TWriteArg& a) {
    const TValueType value = Expression(*a.Value);
    for (const TExpr* format : {a.Width.get(), a.Decimals.get()}) {
      if (!format) continue;
      const TValueType f = Expression(*format);
      if (f.Type == TType::None) Hint(f, kHintWhole);
      if (mode_ != TMode::Check) continue;
      if (f.Type == TType::Number) {
        NumberNeedsWhole(f.Slot);
        return;
      }
      if (f.IsArray || f.Type != TType::Int) {
        Refuse(*at_, run::msg::TypeExpected(TrNoop("run", "ganze Zahl"),
                                            f.IsArray ? run::TKind::Array : KindOf(f.Type)));
        return;
      }
    }
    if (mode_ != TMode::Check) return;
    if (value.IsArray) {
      Refuse(*at_, run::msg::TypeExpected(TrNoop("run", "Zahl, Zeichenkette oder Wahrheitswert"),
                                          run::TKind::Array));
      return;
    }
    if (a.Decimals && !IsNumeric(value.Type)) {
      Refuse(*at_, run::msg::TypeExpected(TrNoop("run", "Zahl"), KindOf(value.Type)));
      return;
    }
    if (value.Type == TType::Number && !a.Decimals && !options_.NumbersMayMix) {
      Refuse(*at_, msg::NumberWrittenWithoutDecimals(NumberName(value.Slot), options_.Language));
    }
  }

  // ---- Expressions ------------------------------------------------------------------------------

  TValueType Variable(int slot) {
    TValueType v;
    const TSlotView view = Slot(slot);
    v.Slot = slot;
    v.IsArray = view.IsArray;
    if (!view.IsArray) v.Type = view.Scalar;
    return v;
  }

  // The type of an expression; every variable it reads noted in `reads` (when given), a call of
  // random in `random`.
  TValueType Expression(const TExpr& root, std::vector<int>* reads = nullptr,
                        bool* random = nullptr) {
    if (refused_) return {};
    return WalkExpression<TValueType>(root, [&](const TExpr& e, std::span<TValueType> ops) {
      if (refused_) return TValueType();
      if (e.Op == TOp::Var || e.Op == TOp::Index) {
        ReadOf(e.Slot);
        if (reads) reads->push_back(e.Slot);
      }
      if (random && e.Op == TOp::Call && e.Fn == TBuiltin::Random) *random = true;
      if (e.Op == TOp::Index) {
        const TSlotView view = Slot(e.Slot);
        if (!view.IsString) {
          std::vector<TValueType> index(ops.begin(), ops.end());
          Indices(e.Slot, index);
        }
      }
      if (mode_ == TMode::Collect) {
        for (size_t i = 0; i < ops.size(); ++i) {
          if (ops[i].Type == TType::None && !ops[i].IsArray && ops[i].Slot >= 0) {
            Hint(ops[i], HintFor(e, i, ops));
          }
        }
      }
      TRuled r = Rule(e, ops, *this);
      if (mode_ == TMode::Check) {
        if (!r.Error.empty()) {
          Refuse(*at_, r.Error);
          return TValueType();
        }
        if (r.NumberNeedsWhole != -1 && !options_.NumbersMayMix) {
          NumberNeedsWhole(r.NumberNeedsWhole);
          return TValueType();
        }
        if ((e.Op == TOp::Var || e.Op == TOp::Index) && !r.Value.IsArray &&
            r.Value.Type == TType::None) {
          Refuse(*at_, msg::NeverGetsValue(Name(e.Slot)));
          return TValueType();
        }
      }
      if (r.Value.Type == TType::Number && r.Value.Slot < 0) r.Value.Slot = NumberSource(ops);
      if (e.Op != TOp::Var && e.Op != TOp::Index && r.Value.Type != TType::Number) {
        r.Value.Slot = -1;
      }
      return r.Value;
    });
  }

  // ---- The state --------------------------------------------------------------------------------

  static int Source(const TValueType& v) { return 2 * v.Slot + (v.Element ? 1 : 0); }

  void Hint(const TValueType& v, uint16_t hint) {
    if (v.Slot < 0 || v.IsArray || v.Type != TType::None || hint == 0) return;
    TSlot& s = state_[static_cast<size_t>(v.Slot)];
    const int part = v.Element ? 1 : 0;
    if ((s.Hints[part] | hint) != s.Hints[part]) s.Hints[part] |= hint;
  }

  void Join(int source, TType t) {
    TSlot& s = state_[static_cast<size_t>(source / 2)];
    TType& type = s.Type[source % 2];
    const TJoin j = code::Join(type, t);
    if (!j.Ok) {
      if (mode_ == TMode::Check) {
        Refuse(*at_, msg::KindsMixed(Name(source / 2), TypeName(type), TypeName(t)));
      }
      return;
    }
    if (j.Type != type) {
      if (mode_ == TMode::Check) {
        Refuse(*at_, msg::KindsMixed(Name(source / 2), TypeName(type), TypeName(t)));
        return;
      }
      type = j.Type;
      changed_ = true;
    }
  }

  void Store(int slot, TType t) {
    Stored(slot);
    if (t != TType::None) Join(2 * slot, t);
  }

  // t := v where v's type is not known yet: what t's uses ask for, v's uses ask for too.
  void Copy(int to, int from) {
    if (to != from) copies_.insert({to, from});
  }

  // a := b of arrays: both have one type.
  void Same(int a, int b) {
    if (a != b) arrays_.insert({std::min(a, b), std::max(a, b)});
  }

  void UnifyArrays() {
    for (const auto& [a, b] : arrays_) {
      TSlot& x = state_[static_cast<size_t>(a)];
      TSlot& y = state_[static_cast<size_t>(b)];
      for (TSlot* s : {&x, &y}) {
        if (!s->WholeArray) {
          s->WholeArray = true;
          changed_ = true;
        }
      }
      auto unify = [&](TType& p, TType& q) {
        const TJoin j = code::Join(p, q);
        if (!j.Ok) return;
        if (p != j.Type || q != j.Type) changed_ = true;
        p = q = j.Type;
      };
      unify(x.Type[1], y.Type[1]);
      unify(x.Index[0], y.Index[0]);
      unify(x.Index[1], y.Index[1]);
      if (x.IndexCount == 0 || y.IndexCount == 0) {
        const int count = std::max(x.IndexCount, y.IndexCount);
        if (x.IndexCount != count || y.IndexCount != count) changed_ = true;
        x.IndexCount = y.IndexCount = count;
      }
      x.Hints[1] = y.Hints[1] = x.Hints[1] | y.Hints[1];
      x.FromInput[1] = y.FromInput[1] = x.FromInput[1] || y.FromInput[1];
    }
  }

  void SpreadHints() {
    bool more = true;
    while (more) {
      more = false;
      for (const auto& [to, from] : copies_) {
        TSlot& t = state_[static_cast<size_t>(to / 2)];
        TSlot& f = state_[static_cast<size_t>(from / 2)];
        const uint16_t joined = f.Hints[from % 2] | t.Hints[to % 2];
        if (joined != f.Hints[from % 2]) {
          f.Hints[from % 2] = joined;
          more = true;
        }
      }
      UnifyArrays();
    }
  }

  // A store into the variable (or its elements): what the open counting loops learn of it.
  void Stored(int slot) {
    if (mode_ != TMode::Check) return;
    for (TOpenLoop& loop : open_) {
      if (loop.Counter == slot) loop.Facts->CounterChanged = true;
      if (std::find(loop.EndReads.begin(), loop.EndReads.end(), slot) != loop.EndReads.end()) {
        loop.Facts->EndMayChange = true;
      }
    }
  }

  void ReadOf(int slot) {
    if (mode_ == TMode::Check && active_[static_cast<size_t>(slot)] == 0) {
      state_[static_cast<size_t>(slot)].ReadOutsideItsLoops = true;
    }
  }

  std::string NumberName(int slot) const { return slot >= 0 ? Name(slot) : std::string("?"); }

  void NumberNeedsWhole(int slot) {
    if (options_.NumbersMayMix) return;
    Refuse(*at_, msg::NumberWhereWholeNeeded(NumberName(slot), options_.Language));
  }

  void Publish() {
    out_.variables_.resize(state_.size());
    for (size_t i = 0; i < state_.size(); ++i) {
      const TSlot& s = state_[i];
      const TSlotView view = Slot(static_cast<int>(i));
      TVariable& v = out_.variables_[i];
      v.Name = slots_.Names()[i];
      v.IsArray = view.IsArray;
      v.Type = view.IsArray ? s.Type[1] : s.Type[0];
      v.IndexCount = view.IsArray ? std::max(1, s.IndexCount) : 0;
      v.Index[0] = s.Index[0] == TType::None ? TType::Int : s.Index[0];
      v.Index[1] = s.Index[1] == TType::None ? TType::Int : s.Index[1];
      v.FromInput = s.FromInput[0] || s.FromInput[1];
      v.ReadOutsideItsLoops = s.ReadOutsideItsLoops;
      v.CharactersStored = s.CharactersStored;
    }
    // A variable that only ever holds one character but is indexed (c[1]) is a string, as the
    // run treats a character wherever a string is used: a language that has characters of their
    // own takes the character at a place of a string only.
    std::vector<bool> indexed(state_.size(), false);
    auto mark = [&](const run::TExpr* e) {
      if (!e) return;
      WalkExpression<int>(*e, [&](const run::TExpr& node, std::span<int>) {
        if (node.Op == TOp::Index) indexed[static_cast<size_t>(node.Slot)] = true;
        return 0;
      });
    };
    auto target = [&](const run::TTarget& t) {
      if (!t.Index.empty()) indexed[static_cast<size_t>(t.Slot)] = true;
      for (const run::TExprPtr& i : t.Index) mark(i.get());
    };
    for (const TParsedText& text : out_.texts_) {
      mark(text.Condition.get());
      for (const run::TExprPtr& test : text.Cases) mark(test.get());
      mark(text.Loop.Start.get());
      mark(text.Loop.End.get());
      for (const run::TStmt& st : text.Statements) {
        target(st.Target);
        mark(st.Value.get());
        for (const run::TTarget& t : st.Targets) target(t);
        for (const run::TWriteArg& a : st.Args) {
          mark(a.Value.get());
          mark(a.Width.get());
          mark(a.Decimals.get());
        }
      }
    }
    for (size_t i = 0; i < indexed.size(); ++i) {
      TVariable& v = out_.variables_[i];
      if (indexed[i] && !v.IsArray && v.Type == TType::Char) v.Type = TType::Str;
    }
  }

  const TAnalysisOptions& options_;
  TProgramAnalysis& out_;
  run::TSlotTable slots_;
  std::vector<TSlot> state_;
  std::set<std::pair<int, int>> copies_;
  std::set<std::pair<int, int>> arrays_;
  std::vector<TOpenLoop> open_;
  std::vector<int> active_;
  const TBlock* root_ = nullptr;
  const TElement* at_ = nullptr;
  TMode mode_ = TMode::Collect;
  bool changed_ = false;
  bool refused_ = false;
  TRefusal refusal_;
  std::vector<size_t> selections_;  // the texts of the multiple selections, in order
};

std::unique_ptr<TProgramAnalysis> TProgramAnalysis::Analyse(const TBlock& root,
                                                            const TAnalysisOptions& options,
                                                            TRefusal& refusal) {
  std::unique_ptr<TProgramAnalysis> analysis(new TProgramAnalysis());
  TAnalyser analyser(options, *analysis);
  if (!analyser.Run(root, refusal)) return nullptr;
  return analysis;
}

TProgramAnalysis::~TProgramAnalysis() = default;

const TParsedText& TProgramAnalysis::Text(const TElement& e) const {
  return texts_[textOf_.at(&e)];
}

namespace {

// The typing rules' view of the final variables.
struct TFinalView {
  const TProgramAnalysis& analysis;
  std::string Name(int slot) const { return analysis.Variable(slot).Name; }
  TSlotView Slot(int slot) const {
    const TVariable& v = analysis.Variable(slot);
    TSlotView view;
    view.IsArray = v.IsArray;
    view.IsString = !v.IsArray && IsTextual(v.Type);
    view.Scalar = v.IsArray ? TType::None : v.Type;
    view.Element = v.IsArray ? v.Type : TType::None;
    view.IndexCount = v.IndexCount;
    view.Index[0] = v.Index[0];
    view.Index[1] = v.Index[1];
    return view;
  }
};

}  // namespace

TValueType TProgramAnalysis::TypeOf(const run::TExpr& e,
                                    std::span<const TValueType> operands) const {
  TRuled r = Rule(e, operands, TFinalView{*this});
  if (e.Op != TOp::Var && e.Op != TOp::Index && r.Value.Type != TType::Number) r.Value.Slot = -1;
  if (r.Value.Type == TType::Number && r.Value.Slot < 0) r.Value.Slot = NumberSource(operands);
  return r.Value;
}

}  // namespace velmora::code
