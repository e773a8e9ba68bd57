#include "web/web_run.h"

#include <emscripten.h>

#include <algorithm>
#include <array>

#include "document/window_reach.h"
#include "model/encoding.h"
#include "model/translation.h"
#include "model/tree_walk.h"
#include "web/web_dialogs.h"
#include "web/web_window.h"

namespace velmora::web {
namespace {

constexpr int kSpeedPositions = 10;
constexpr double kSliceMilliseconds = 12;
constexpr double kFrameMilliseconds = 33;
// Enough steps that looking at the clock costs little, few enough that a slice ends on time.
constexpr uint64_t kStepsBetweenClockLooks = 20000;
constexpr size_t kMaxPendingOutput = 1 << 20;
// While the program runs, the counts change with every step: shown anew four times a second.
constexpr double kCountsMilliseconds = 250;

int StepsPerSecond(int position) {
  static constexpr std::array<int, kSpeedPositions> kSpeeds = {1, 2, 4, 8, 15, 30, 60, 125, 500, 0};
  return kSpeeds[std::clamp(position, 1, kSpeedPositions) - 1];
}

// German thousands: 237.608.000.
std::string Grouped(uint64_t n) {
  std::string digits = std::to_string(n);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ".");
  return digits;
}

std::string StepCountText(uint64_t steps) {
  if (steps == 1) return Shown("1 Schritt");
  return Substituted(Shown("%1 Schritte"), {Grouped(steps)});
}

EM_JS(void, vjs_run_output, (const char* text, int length),
      { Velmora.run.output(UTF8ToString(text, length)); });
EM_JS(void, vjs_run_clear, (), { Velmora.run.clear(); });
EM_JS(void, vjs_run_status, (const char* text), { Velmora.run.status(UTF8ToString(text)); });
EM_JS(void, vjs_run_variables, (const char* json), { Velmora.run.variables(UTF8ToString(json)); });
EM_JS(void, vjs_run_ask, (int asking, const char* variable),
      { Velmora.run.askForInput(!!asking, UTF8ToString(variable)); });
EM_JS(void, vjs_run_schedule, (int delay), { Velmora.run.schedule(delay); });
EM_JS(void, vjs_run_states, (), { Velmora.updateStates(); });

// Scrolls the window as little as needed for the element to be in sight.
void ScrollIntoView(TWebWindow& window, const TElement& target) {
  const std::optional<TRect> r = window.ElementRect(target);
  if (!r) return;
  const TRect w = window.WindowRect(*r);
  const TRect seen = window.VisiblePart();
  TPoint scroll = window.ScrollPosition();
  if (w.Top < seen.Top)
    scroll.Y += w.Top - seen.Top;
  else if (w.Bottom >= seen.Bottom)
    scroll.Y += std::min(w.Bottom - seen.Bottom + 1, w.Top - seen.Top);
  if (w.Left < seen.Left)
    scroll.X += w.Left - seen.Left;
  else if (w.Right >= seen.Right)
    scroll.X += std::min(w.Right - seen.Right + 1, w.Left - seen.Left);
  if (scroll != window.ScrollPosition()) window.SetScrollPosition(scroll);
}

}  // namespace

std::string Json(const std::string& utf8) {
  std::string out = "\"";
  for (unsigned char c : utf8) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char code[8];
      std::snprintf(code, sizeof code, "\\u%04x", c);
      out += code;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

TWebRun::TWebRun(TDocument& document, TWebWindows& windows, IUserDialogs& dialogs)
    : document_(document), windows_(windows), dialogs_(dialogs), marks_(document.RunMarks()) {
  document_.SetTreeGuard(this);
}

TWebRun::~TWebRun() {
  document_.SetTreeGuard(nullptr);
  marks_.ClearNext();
  marks_.ClearCounts();
  marks_.ShowCounts(false);
}

bool TWebRun::Active() const {
  if (!run_) return false;
  switch (run_->State()) {
    case run::TRunState::Paused:
    case run::TRunState::AtBreakpoint:
    case run::TRunState::WaitingForInput:
      return true;
    default:
      return false;
  }
}

void TWebRun::StartOrContinue() {
  if (!Active() && !StartRun()) return;
  if (run_->State() == run::TRunState::WaitingForInput) {
    resume_after_input_ = true;
    AskForInput();
    return;
  }
  running_ = true;
  vjs_run_schedule(0);
  ShowRun();
}

void TWebRun::SingleStep() {
  if (running_) return;
  if (!Active()) {
    if (StartRun()) ShowRun();
    return;
  }
  if (run_->State() == run::TRunState::WaitingForInput) {
    resume_after_input_ = false;
    AskForInput();
    return;
  }
  run_->Step();
  Halted();
}

void TWebRun::Pause() {
  if (!running_) return;
  running_ = false;
  ShowRun();
}

void TWebRun::End() {
  if (!Active()) return;
  run_->Stop();
  Halted();
}

void TWebRun::ToggleBreakpoint() {
  const TElement* sel = windows_.Active().Options().CurrentSelection();
  if (!sel) return;
  marks_.ToggleBreakpoint(sel);
  if (run_) run_->SetBreakpoints(marks_.Breakpoints());
  RepaintWindows();
  ShowStatus();
}

void TWebRun::SetCheckTexts(bool on) {
  check_texts_ = on;
  if (on) {
    CheckAllTexts();
  } else {
    marks_.SetProblems({});
  }
  RepaintWindows();
}

void TWebRun::SetCounting(bool on) {
  counting_ = on;
  ShowCounts();
  RepaintWindows();
}

void TWebRun::ShowCounts() {
  counts_shown_at_ = emscripten_get_now();
  if (!counting_ || !run_) {
    marks_.ShowCounts(false);
    return;
  }
  marks_.SetCounts(run_->ElementCounts());
  marks_.ShowCounts(run_->Recording());
}

std::string TWebRun::TipOf(const TElement* element) const {
  if (!element) return {};
  std::string tip;
  if (const std::string* problem = marks_.Problem(element)) tip = *problem;
  if (marks_.ShowsCounts()) {
    const uint64_t count = marks_.CountOf(element);
    if (!tip.empty()) tip += '\n';
    tip += count == 0   ? Shown("Nicht ausgeführt")
           : count == 1 ? Shown("1-mal ausgeführt")
                        : Substituted(Shown("%1-mal ausgeführt"), {Grouped(count)});
  }
  return tip;
}

void TWebRun::SetSpeed(int position) {
  speed_ = std::clamp(position, 1, kSpeedPositions);
}

int TWebRun::Interval() const {
  const int perSecond = StepsPerSecond(speed_);
  return perSecond == 0 ? 0 : perSecond <= 30 ? 1000 / perSecond : int(kFrameMilliseconds);
}

int TWebRun::Slice() {
  if (!run_ || !running_) return -1;
  const int perSecond = StepsPerSecond(speed_);
  run::TRunState state;
  if (perSecond == 0) {
    const double start = emscripten_get_now();
    do {
      state = run_->Run(kStepsBetweenClockLooks);
    } while (state == run::TRunState::Paused && emscripten_get_now() - start < kSliceMilliseconds);
  } else {
    const int interval = std::max(1, Interval());
    state = run_->Run(std::max(1, (perSecond * interval + 500) / 1000));
  }
  if (state != run::TRunState::Paused) {
    Halted();
    return -1;
  }
  if (emscripten_get_now() - shown_at_ >= kFrameMilliseconds) ShowRun();
  return Interval();
}

void TWebRun::LineEntered(const std::string& line) {
  if (!run_) return;
  if (Active() && run_->State() != run::TRunState::WaitingForInput) {
    run_->SupplyInput(line);  // typed ahead: waits for the read that takes it
    return;
  }
  if (run_->State() != run::TRunState::WaitingForInput) return;
  vjs_run_ask(0, "");
  run_->SupplyInput(line);
  if (resume_after_input_) {
    running_ = true;
    vjs_run_schedule(0);
    ShowRun();
    return;
  }
  run_->Step();  // the rest of the step that read
  Halted();
}

void TWebRun::Write(std::string_view bytes) {
  pending_output_.append(bytes);
  if (pending_output_.size() > kMaxPendingOutput) {
    pending_output_.erase(0, pending_output_.size() - kMaxPendingOutput / 2);
  }
}

bool TWebRun::StartRun() {
  DropRun();
  vjs_run_clear();
  holders_ = std::make_unique<THolderMap>(document_.Root());
  run_ = std::make_unique<run::TProgramRun>(document_.Root(), static_cast<run::TRunOutput&>(*this));
  // Every step is recorded, as the desktop's run records: what the counts come from; a line
  // read shows in the output, as on a console.
  run_->Record();
  run_->SetBreakpoints(marks_.Breakpoints());
  shown_at_ = emscripten_get_now();
  if (run_->State() == run::TRunState::Failed) {
    Halted();
    return false;
  }
  return true;
}

void TWebRun::DropRun() {
  running_ = false;
  run_.reset();
  holders_.reset();
  marks_.ClearNext();
  marks_.ClearCounts();
  marks_.ShowCounts(false);
  vjs_run_ask(0, "");
  if (!pending_output_.empty()) {
    const std::string utf8 = Cp1252ToUtf8(pending_output_);
    vjs_run_output(utf8.data(), static_cast<int>(utf8.size()));
  }
  pending_output_.clear();
}

void TWebRun::Halted() {
  const bool wasRunning = running_;
  running_ = false;
  vjs_run_ask(0, "");
  switch (run_->State()) {
    case run::TRunState::WaitingForInput:
      resume_after_input_ = wasRunning;
      ShowRun();
      AskForInput();
      return;
    case run::TRunState::Failed:
      ShowRun();
      ShowFailure();
      return;
    default:
      ShowRun();
      return;
  }
}

void TWebRun::AskForInput() {
  vjs_run_ask(1, run_ ? Cp1252ToUtf8(run_->ReadingVariable()).c_str() : "");
}

void TWebRun::ShowRun() {
  shown_at_ = emscripten_get_now();
  if (!pending_output_.empty()) {
    const std::string utf8 = Cp1252ToUtf8(pending_output_);
    vjs_run_output(utf8.data(), static_cast<int>(utf8.size()));
    pending_output_.clear();
  }
  const TElement* next = Active() ? run_->NextElement() : nullptr;
  marks_.SetNext(next,
                 next && holders_ ? holders_->HoldersOf(next) : std::vector<const TElement*>{});
  if (counting_ && (!running_ || emscripten_get_now() - counts_shown_at_ >= kCountsMilliseconds)) {
    ShowCounts();
  }
  RepaintWindows();
  if (next) ScrollIntoView(windows_.Active(), *next);
  if (run_) {
    std::string json = "[";
    for (const run::TVariableView& v : run_->Variables()) {
      if (json.size() > 1) json += ',';
      json += "{\"name\":" + Json(Cp1252ToUtf8(v.Name)) + ",\"kind\":" + Json(v.Kind) +
              ",\"value\":" + Json(Cp1252ToUtf8(v.Value)) +
              ",\"changed\":" + (v.ChangedInLastStep ? "true" : "false") + "}";
    }
    vjs_run_variables((json + "]").c_str());
  }
  ShowStatus();
}

void TWebRun::ShowStatus() {
  vjs_run_states();
  if (!run_) {
    if (!ended_note_.empty()) vjs_run_status(ended_note_.c_str());
    return;
  }
  ended_note_.clear();
  const std::string steps = " (" + StepCountText(run_->StepsDone()) + ")";
  if (running_) {
    vjs_run_status(Shown("Das Programm läuft …").c_str());
    return;
  }
  std::string status;
  switch (run_->State()) {
    case run::TRunState::Paused:
      status = run_->StepsDone() == 0 ? Shown("Bereit: der erste Schritt ist markiert")
                                      : Shown("Angehalten") + steps;
      break;
    case run::TRunState::AtBreakpoint:
      status = Shown("Angehalten am Haltepunkt") + steps;
      break;
    case run::TRunState::WaitingForInput:
      status = Shown("Das Programm wartet auf eine Eingabe");
      break;
    case run::TRunState::Finished:
      status = Shown("Das Programm ist zu Ende") + steps;
      break;
    case run::TRunState::Stopped:
      status = Shown("Beendet") + steps;
      break;
    case run::TRunState::Failed: {
      const run::TRunError& error = run_->Error();
      std::string where;
      if (error.Element && !error.Element->Text.empty()) {
        where = Substituted(Shown(" in „%1“"), {Cp1252ToUtf8(error.Element->Text)});
      }
      status = Shown("Laufzeitfehler") + where + ": " + error.Message;
      break;
    }
  }
  vjs_run_status(status.c_str());
}

void TWebRun::ShowFailure() {
  const TElement* failed = run_->Error().Element;
  TWebWindow& window = windows_.Active();
  if (!failed) return;
  TBlock* shown = window.ShownBlock();
  if (failed != shown && !PlaceInWindow(*shown, failed).Found) return;
  // The run sees the tree as constant; the window's selection is the user's to edit.
  window.Commands().SelectOnly(const_cast<TElement*>(failed));
  window.RepaintNow();
  ScrollIntoView(window, *failed);
}

void TWebRun::RepaintWindows() {
  for (const auto& w : windows_.Open()) w->RepaintNow();
}

void TWebRun::CheckAllTexts() {
  std::unordered_map<const TElement*, std::string> problems;
  for (const run::TTextProblem& problem : run::CheckTexts(document_.Root())) {
    problems.emplace(problem.Element, problem.Message());
  }
  marks_.SetProblems(std::move(problems));
}

bool TWebRun::MayChangeTree() {
  if (!Active()) return true;
  const bool wasRunning = running_;
  running_ = false;  // the run waits while the user answers
  if (!dialogs_.AskYesNo(Shown("Das Programm läuft noch. Soll es beendet werden, damit das "
                               "Diagramm geändert werden kann?"),
                         true)) {
    if (wasRunning && Active()) {
      running_ = true;
      vjs_run_schedule(0);
    }
    vjs_run_states();
    return false;
  }
  End();
  return true;
}

void TWebRun::TreeChanging() {
  if (!run_) return;
  if (Active()) ended_note_ = Shown("Beendet, weil das Diagramm geändert wurde");
  DropRun();
  ShowStatus();
}

void TWebRun::TreeChanged() {
  if (!marks_.Breakpoints().empty()) {
    // Breakpoints of elements that went with the change go too; their addresses may be reused.
    marks_.SetBreakpoints(PresentIn(document_.Root(), marks_.Breakpoints()));
  }
  if (check_texts_) CheckAllTexts();
  RepaintWindows();
}

void TWebRun::DocumentReplaced() {
  DropRun();
  vjs_run_clear();
  ended_note_.clear();
  vjs_run_status("");
  vjs_run_states();
}

}  // namespace velmora::web
