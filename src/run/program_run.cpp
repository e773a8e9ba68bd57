#include "run/program_run.h"

#include <new>

#include "model/elements.h"
#include "run/evaluate.h"
#include "run/machine.h"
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
    if (e->Kind() == TElementKind::Case) {
      CheckMultipleSelection(static_cast<const TCase&>(*e), problems);
    } else if (std::optional<TTextProblem> p = CheckElementText(*e)) {
      problems.push_back(std::move(*p));
    }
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
  if (element.Kind() == TElementKind::Case) {
    std::vector<TTextProblem> problems;
    CheckMultipleSelection(static_cast<const TCase&>(element), problems);
    if (problems.empty()) return std::nullopt;
    return problems.front();
  }
  return CheckElementText(element);
}

TProgramRun::TProgramRun(const TBlock& block, TRunOutput& output)
    : program_(CompileProgram(block)), output_(output) {
  // A run never stops half-way for a typo it could have found first.
  if (!program_->Problems.empty()) {
    const TTextProblem& first = program_->Problems.front();
    Fail(first.Element, first.Message());
    return;
  }
  machine_ = std::make_unique<TMachine>(program_->Code, program_->Slots, output);
}

void TProgramRun::Record(TRecordBounds bounds, bool echoInput) {
  if (!machine_ || recorder_ || machine_->Steps() > 0) return;
  recorder_ = std::make_unique<TRecorder>(program_->Code, output_, bounds, echoInput);
  machine_->Record(*recorder_);
}

// Defined here because the header only declares TEvaluator, and unique_ptr needs the complete type
// to delete it.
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
  const bool passBreakpoint = state_ == TRunState::AtBreakpoint;
  state_ = TRunState::Paused;
  if (resuming_) {
    --maxSteps;
    resuming_ = false;
  }
  const uint64_t done = machine_->Steps();
  const uint64_t limit = maxSteps > UINT64_MAX - done ? UINT64_MAX : done + maxSteps;
  try {
    switch (machine_->Run(limit, passBreakpoint, trace_ || breakpoints_, trace_)) {
      case TMachine::TStop::Ended:
        state_ = TRunState::Finished;
        break;
      case TMachine::TStop::Steps:
        if (machine_->NextNode()->Breakpoint) state_ = TRunState::AtBreakpoint;
        break;
      case TMachine::TStop::Breakpoint:
        state_ = TRunState::AtBreakpoint;
        break;
      case TMachine::TStop::Input:
        state_ = TRunState::WaitingForInput;
        resuming_ = true;
        break;
    }
  } catch (const TRunFailure& failure) {
    Fail(machine_->FailedNode()->Element, failure.what());
  } catch (const std::bad_alloc&) {
    // The limits on strings and arrays come first as a rule; this is the machine's own end.
    Fail(machine_->FailedNode()->Element, msg::TooMuchMemory(kMaxLiveMemoryMiB));
  }
  return state_;
}

void TProgramRun::Fail(const TElement* element, std::string message) {
  state_ = TRunState::Failed;
  error_ = {element, std::move(message)};
  resuming_ = false;
}

void TProgramRun::Stop() {
  // A run that is already over keeps its state, so an error remains visible as Failed.
  if (!IsOver(state_)) state_ = TRunState::Stopped;
}

void TProgramRun::SetBreakpoints(const std::unordered_set<const TElement*>& elements) {
  breakpoints_ = false;
  for (TNode& node : program_->Nodes) {
    node.Breakpoint = elements.count(node.Element) > 0;
    breakpoints_ = breakpoints_ || node.Breakpoint;
  }
  if (state_ == TRunState::Paused || state_ == TRunState::AtBreakpoint) {
    state_ = machine_->NextNode()->Breakpoint ? TRunState::AtBreakpoint : TRunState::Paused;
  }
}

void TProgramRun::SetTrace(std::function<void(const TElement&)> trace) {
  trace_ = std::move(trace);
}

const TElement* TProgramRun::NextElement() const {
  if (IsOver(state_)) return nullptr;
  return machine_->NextNode()->Element;
}

uint64_t TProgramRun::StepsDone() const {
  return machine_ ? machine_->Steps() : 0;
}

uint64_t TProgramRun::LinesRead() const {
  return machine_ ? machine_->LinesRead() : 0;
}

size_t TProgramRun::LinesWaiting() const {
  return machine_ ? machine_->LinesWaiting() : 0;
}

std::string TProgramRun::ReadingVariable() const {
  if (state_ != TRunState::WaitingForInput) return {};
  const int slot = machine_->ReadingSlot();
  const std::vector<std::string>& names = program_->Slots.Names();
  return slot >= 0 && slot < static_cast<int>(names.size()) ? names[slot] : std::string();
}

void TProgramRun::SupplyInput(std::string line) {
  if (machine_) machine_->SupplyInput(std::move(line));
  if (state_ == TRunState::WaitingForInput) state_ = TRunState::Paused;
}

void TProgramRun::SupplyEndOfInput() {
  if (machine_) machine_->SupplyEndOfInput();
  if (state_ == TRunState::WaitingForInput) state_ = TRunState::Paused;
}

std::vector<TVariableView> TProgramRun::Variables(size_t maxElements) const {
  std::vector<TVariableView> out;
  if (!machine_) return out;
  const uint64_t steps = machine_->Steps();
  for (int i = 0; i < machine_->VariableCount(); ++i) {
    const TValue& v = machine_->Variable(i);
    if (v.IsNone()) continue;
    TVariableView view;
    view.Slot = i;
    view.Name = program_->Slots.Names()[i];
    view.Kind = KindName(v.Kind());
    view.Value = DisplayText(v);
    view.ChangedAtStep = machine_->ChangedAt(i);
    view.ChangedInLastStep = view.ChangedAtStep == steps && steps > 0;
    if (v.Kind() == TKind::Array) {
      const TArrayBox& box = v.ArrayRef();
      view.ElementCount = box.Size();
      box.ForEach([&](const TIndex& index, const TValue& element) {
        if (view.Elements.size() >= maxElements) return false;
        view.Elements.push_back(
            {index, DisplayIndex(index), KindName(element.Kind()), DisplayText(element)});
        return true;
      });
    }
    out.push_back(std::move(view));
  }
  return out;
}

// ---- Recording ------------------------------------------------------------------------------

bool TProgramRun::CanStepBack() const {
  return recorder_ && state_ != TRunState::Stopped && recorder_->Steps() > recorder_->FirstStep();
}

uint64_t TProgramRun::OldestStep() const {
  return recorder_ ? recorder_->FirstStep() : StepsDone();
}

TRunState TProgramRun::StepBack() {
  if (!CanStepBack()) return state_;
  try {
    machine_->UndoStep();
  } catch (const std::bad_alloc&) {
    // The step stays as it was (an entry goes only once it is undone); the run cannot go back.
    Fail(machine_->NextNode()->Element, msg::TooMuchMemory(kMaxLiveMemoryMiB));
    return state_;
  }
  resuming_ = false;
  error_ = {};
  state_ = machine_->NextNode()->Breakpoint ? TRunState::AtBreakpoint : TRunState::Paused;
  return state_;
}

TRunState TProgramRun::StepBackToBreakpoint() {
  if (!CanStepBack()) return state_;
  do {
    StepBack();
  } while (state_ == TRunState::Paused && CanStepBack());
  return state_;
}

std::string_view TProgramRun::RecordedOutput() const {
  return recorder_ ? recorder_->Output() : std::string_view();
}

uint64_t TProgramRun::RecordedOutputBegin() const {
  return recorder_ ? recorder_->OutputBegin() : 0;
}

std::unordered_map<const TElement*, uint64_t> TProgramRun::ElementCounts() const {
  std::unordered_map<const TElement*, uint64_t> counts;
  if (!recorder_) return counts;
  const std::vector<uint64_t>& steps = recorder_->Counts();
  for (size_t k = 0; k < steps.size(); ++k) {
    if (steps[k] > 0) counts[program_->Code.GroupNodes[k]->Element] += steps[k];
  }
  return counts;
}

std::vector<int> TProgramRun::ValueOrder() const {
  std::vector<int> order;
  if (!recorder_) return order;
  // A store that failed was recorded before it failed: its variable has no value yet.
  for (int slot : recorder_->ValueOrder()) {
    if (!machine_->Variable(slot).IsNone()) order.push_back(slot);
  }
  return order;
}

const TElement* TProgramRun::ElementOfStep(uint64_t step) const {
  if (!recorder_ || step <= recorder_->FirstStep() || step > recorder_->Steps()) return nullptr;
  return program_->Code.GroupNodes[static_cast<size_t>(recorder_->MarkOf(step).Node)]->Element;
}

// ---- Values changed while paused, expressions to watch ---------------------------------------

bool TProgramRun::Paused() const {
  return state_ == TRunState::Paused || state_ == TRunState::AtBreakpoint ||
         state_ == TRunState::WaitingForInput;
}

TEvaluation TProgramRun::Evaluate(std::string_view text) const {
  TEvaluation result;
  if (!machine_) {
    result.Text = msg::NothingToEvaluate();
    return result;
  }
  std::optional<TValue> value;
  result.Text = EvaluateExpression(*program_, *machine_, text, value);
  if (value) {
    result.Ok = true;
    result.Value = std::move(*value);
    result.Text = DisplayText(result.Value);
  }
  return result;
}

std::string TProgramRun::SetValue(int slot, const std::optional<TIndex>& index,
                                  std::string_view text) {
  if (!machine_ || !Paused()) return msg::NotPaused();
  if (slot < 0 || slot >= machine_->VariableCount()) return msg::NothingToEvaluate();
  const TValue& current = machine_->Variable(slot);
  TValue old;
  if (index) {
    if (current.Kind() != TKind::Array || !current.ArrayRef().Find(*index, old)) {
      return msg::NoValue(program_->Slots.Names()[slot] + DisplayIndex(*index));
    }
  } else {
    if (current.Kind() == TKind::Array) return msg::ArrayChangedByElements();
    old = current;
  }
  std::optional<TValue> value;
  const std::string message = EvaluateExpression(*program_, *machine_, text, value);
  if (!value) return message;
  // A value of the variable's kind: a whole number for a real, a character for a string of one
  // and the other way round are taken as the language takes them.
  TValue v = std::move(*value);
  if (old.Kind() == TKind::Real && v.Kind() == TKind::Int) {
    v = TValue::Real(static_cast<double>(v.AsInt()));
  } else if (old.Kind() == TKind::Char && v.Kind() == TKind::Str && v.StrBytes().size() == 1) {
    v = TValue::Char(static_cast<unsigned char>(v.StrBytes()[0]));
  } else if (old.Kind() == TKind::Str && v.Kind() == TKind::Char) {
    v = TValue::Str(v.TextOf());
  }
  if (v.Kind() != old.Kind()) return msg::TypeExpected(KindName(old.Kind()), v.Kind());
  try {
    if (index) {
      machine_->StoreVariableElement(slot, *index, v);
    } else {
      machine_->StoreVariable(slot, v);
    }
  } catch (const TRunFailure& failure) {
    return failure.what();
  } catch (const std::bad_alloc&) {
    return msg::TooMuchMemory(kMaxLiveMemoryMiB);
  }
  return {};
}

}  // namespace velmora::run
