#include "run/program_run.h"

#include <new>

#include "model/elements.h"
#include "run/evaluator.h"
#include "run/run_messages.h"

namespace velmora::run {

// A walk with an explicit stack that parses each text and keeps only the problems: what a run
// would report, without building what a run needs.
std::vector<TTextProblem> CheckTexts(const TBlock& block) {
  std::vector<TTextProblem> problems;
  std::vector<const TElement*> pending = {&block};
  while (!pending.empty()) {
    const TElement* e = pending.back();
    pending.pop_back();
    if (std::optional<TTextProblem> p = CheckElementText(*e)) problems.push_back(std::move(*p));
    // What comes after is pushed first, so that the tree is visited in its order.
    if (e != &block && e->Next) pending.push_back(e->Next.get());
    if (const TBlock* b = AsBlock(e)) {
      if (b->First) pending.push_back(b->First.get());
    } else if (const TBedingung* c = AsBedingung(e)) {
      for (int i = c->BranchCount; i >= 1; --i) {
        if (c->Branch(i)) pending.push_back(c->Branch(i));
      }
    }
  }
  return problems;
}

std::optional<TTextProblem> CheckText(const TElement& element) {
  return CheckElementText(element);
}

TProgramRun::TProgramRun(const TBlock& block, TRunOutput& output)
    : program_(CompileProgram(block)),
      eval_(std::make_unique<TEvaluator>(program_->Slots)),
      output_(output),
      next_(program_->Entry) {
  // A run never stops half-way for a typo it could have found first.
  if (!program_->Problems.empty()) {
    const TTextProblem& first = program_->Problems.front();
    Fail(first.Element, first.Message());
  }
}

TProgramRun::~TProgramRun() = default;

namespace {
bool IsOver(TRunState state) {
  return state == TRunState::Finished || state == TRunState::Failed || state == TRunState::Stopped;
}
}  // namespace

TRunState TProgramRun::Run(uint64_t maxSteps) {
  if (IsOver(state_) || maxSteps == 0) return state_;
  if (state_ == TRunState::WaitingForInput) return state_;
  // Continuing from a breakpoint runs the element it stopped before.
  bool checkBreakpoint = state_ != TRunState::AtBreakpoint;
  state_ = TRunState::Paused;
  TNode* node = next_;
  try {
    if (resuming_) {
      --maxSteps;
      if (!RunStatements(*node)) return state_;
      checkBreakpoint = true;
    }
    for (; maxSteps > 0; --maxSteps) {
      node = next_;
      if (!node) break;
      if (node->Breakpoint && checkBreakpoint) {
        state_ = TRunState::AtBreakpoint;
        return state_;
      }
      checkBreakpoint = true;
      eval_->SetStep(++steps_);
      if (trace_) trace_(*node->Element);
      switch (node->Kind) {
        case TNodeKind::Statement:
          if (!RunStatements(*node)) return state_;
          break;
        case TNodeKind::Block:
          next_ = node->Branch1;
          break;
        case TNodeKind::If:
          next_ = eval_->Condition(*node->Condition) ? node->Branch1 : node->Branch2;
          break;
        case TNodeKind::While:
          next_ = eval_->Condition(*node->Condition) ? node->Branch1 : node->Follow;
          break;
        case TNodeKind::ForInit:
          RunForInit(*node);
          break;
        case TNodeKind::ForNext:
          RunForNext(*node);
          break;
        case TNodeKind::PostTest:
          next_ =
              eval_->Condition(*node->Condition) == node->LoopOnYes ? node->Branch1 : node->Follow;
          break;
      }
    }
  } catch (const TRunFailure& failure) {
    Fail(node->Element, failure.what());
    return state_;
  } catch (const std::bad_alloc&) {
    // The limits on strings and arrays come first as a rule; this is the machine's own end.
    Fail(node->Element, msg::TooMuchMemory(kMaxLiveMemoryMiB));
    return state_;
  }
  if (!next_) {
    state_ = TRunState::Finished;
  } else if (next_->Breakpoint) {
    state_ = TRunState::AtBreakpoint;
  }
  return state_;
}

bool TProgramRun::RunStatements(TNode& node) {
  const std::vector<TStmt>& statements = node.Statements;
  size_t k = resuming_ ? resumeStatement_ : 0;
  size_t target = resuming_ ? resumeTarget_ : 0;
  resuming_ = false;
  for (; k < statements.size(); ++k, target = 0) {
    const TStmt& s = statements[k];
    switch (s.Op) {
      case TStmtOp::Assign:
        eval_->Assign(s);
        break;
      case TStmtOp::Write:
        eval_->Write(s, output_);
        break;
      case TStmtOp::Inc:
      case TStmtOp::Dec:
        eval_->IncDec(s);
        break;
      case TStmtOp::Randomize:
        eval_->Random().Randomize();
        break;
      case TStmtOp::Read:
        if (s.Targets.empty()) {
          // readln alone skips a line; at the end of the input there is none to skip.
          if (!s.NewLine) break;
          if (input_.empty() && !inputEnded_) {
            WaitForInput(k, 0);
            return false;
          }
          if (!input_.empty()) {
            // Skipped, but a line too long for a string is refused all the same: it may be
            // the start of an endless one.
            if (input_.front().size() > kMaxStringLength) {
              throw TRunFailure(msg::InputLineTooLong(kMaxStringLength));
            }
            input_.pop_front();
          }
          break;
        }
        for (; target < s.Targets.size(); ++target) {
          if (input_.empty()) {
            if (inputEnded_) throw TRunFailure(msg::EndOfInput());
            WaitForInput(k, target);
            return false;
          }
          const TValue value = eval_->ValueOfLine(input_.front());
          input_.pop_front();
          eval_->Store(s.Targets[target], value);
        }
        break;
    }
  }
  next_ = node.Follow;
  return true;
}

void TProgramRun::WaitForInput(size_t statement, size_t target) {
  resuming_ = true;
  resumeStatement_ = statement;
  resumeTarget_ = target;
  state_ = TRunState::WaitingForInput;
}

void TProgramRun::RunForInit(TNode& node) {
  TValue s, e;
  const TValue& start = eval_->Eval(*node.Loop.Start, s);
  const TValue& end = eval_->Eval(*node.Loop.End, e);
  // Whole numbers, or characters (also strings of one character, as lines read).
  auto code = [](const TValue& v) -> int64_t {
    return v.Kind() == TKind::Char ? v.AsChar() : static_cast<unsigned char>(v.StrBytes()[0]);
  };
  auto isChar = [](const TValue& v) {
    return v.Kind() == TKind::Char || (v.Kind() == TKind::Str && v.StrBytes().size() == 1);
  };
  int64_t first, last;
  bool chars = false;
  if (start.Kind() == TKind::Int && end.Kind() == TKind::Int) {
    first = start.AsInt();
    last = end.AsInt();
  } else if (isChar(start) && isChar(end)) {
    chars = true;
    first = code(start);
    last = code(end);
  } else if (start.Kind() != TKind::Int && !isChar(start)) {
    throw TRunFailure(msg::TypeExpected("ganze Zahl", start.Kind()));
  } else {
    throw TRunFailure(
        msg::TypeExpected(start.Kind() == TKind::Int ? "ganze Zahl" : "Zeichen", end.Kind()));
  }
  // The body does not run when start > end, and the variable keeps its value.
  if (first > last) {
    next_ = node.Follow;
    return;
  }
  node.Counter = first;
  node.Last = last;
  node.CountsCharacters = chars;
  eval_->StoreCounter(node.Loop.Slot, first, chars);
  next_ = node.Branch1;
}

// The number of passes was fixed when the loop was reached: what the body stores into the
// variable does not change it, and after the last pass the variable holds the end value.
void TProgramRun::RunForNext(TNode& node) {
  TNode& loop = *node.Partner;
  if (loop.Counter == loop.Last) {
    next_ = node.Follow;
    return;
  }
  ++loop.Counter;
  eval_->StoreCounter(loop.Loop.Slot, loop.Counter, loop.CountsCharacters);
  next_ = node.Branch1;
}

void TProgramRun::Fail(const TElement* element, std::string message) {
  state_ = TRunState::Failed;
  error_ = {element, std::move(message)};
  resuming_ = false;
}

void TProgramRun::Stop() {
  if (!IsOver(state_)) state_ = TRunState::Stopped;
}

void TProgramRun::SetBreakpoints(const std::unordered_set<const TElement*>& elements) {
  for (TNode& node : program_->Nodes) node.Breakpoint = elements.count(node.Element) > 0;
  if (state_ == TRunState::Paused || state_ == TRunState::AtBreakpoint) {
    state_ = next_ && next_->Breakpoint ? TRunState::AtBreakpoint : TRunState::Paused;
  }
}

void TProgramRun::SetTrace(std::function<void(const TElement&)> trace) {
  trace_ = std::move(trace);
}

const TElement* TProgramRun::NextElement() const {
  if (IsOver(state_) || !next_) return nullptr;
  return next_->Element;
}

std::string TProgramRun::ReadingVariable() const {
  if (state_ != TRunState::WaitingForInput || !next_) return {};
  const std::vector<TStmt>& statements = next_->Statements;
  if (resumeStatement_ >= statements.size()) return {};
  const std::vector<TTarget>& targets = statements[resumeStatement_].Targets;
  if (resumeTarget_ >= targets.size()) return {};
  const int slot = targets[resumeTarget_].Slot;
  const std::vector<std::string>& names = program_->Slots.Names();
  return slot >= 0 && slot < static_cast<int>(names.size()) ? names[slot] : std::string();
}

void TProgramRun::SupplyInput(std::string line) {
  input_.push_back(std::move(line));
  if (state_ == TRunState::WaitingForInput) state_ = TRunState::Paused;
}

void TProgramRun::SupplyEndOfInput() {
  inputEnded_ = true;
  if (state_ == TRunState::WaitingForInput) state_ = TRunState::Paused;
}

std::vector<TVariableView> TProgramRun::Variables(size_t maxElements) const {
  std::vector<TVariableView> out;
  const std::vector<TValue>& slots = eval_->Slots();
  const std::vector<uint64_t>& changed = eval_->ChangedAt();
  for (size_t i = 0; i < slots.size(); ++i) {
    const TValue& v = slots[i];
    if (v.IsNone()) continue;
    TVariableView view;
    view.Name = program_->Slots.Names()[i];
    view.Kind = KindName(v.Kind());
    view.Value = DisplayText(v);
    view.ChangedAtStep = changed[i];
    view.ChangedInLastStep = changed[i] == steps_ && steps_ > 0;
    if (v.Kind() == TKind::Array) {
      const auto& elements = v.ArrayRef().Elements;
      view.ElementCount = elements.size();
      for (const auto& [index, element] : elements) {
        if (view.Elements.size() >= maxElements) break;
        view.Elements.push_back(
            {DisplayIndex(index), KindName(element.Kind()), DisplayText(element)});
      }
    }
    out.push_back(std::move(view));
  }
  return out;
}

}  // namespace velmora::run
