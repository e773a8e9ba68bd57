#include "run/program_run.h"

#include <new>

#include "model/elements.h"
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
    : program_(CompileProgram(block)) {
  // A run never stops half-way for a typo it could have found first.
  if (!program_->Problems.empty()) {
    const TTextProblem& first = program_->Problems.front();
    Fail(first.Element, first.Message());
    return;
  }
  machine_ = std::make_unique<TMachine>(program_->Code, program_->Slots, output);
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
            {DisplayIndex(index), KindName(element.Kind()), DisplayText(element)});
        return true;
      });
    }
    out.push_back(std::move(view));
  }
  return out;
}

}  // namespace velmora::run
