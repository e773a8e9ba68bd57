#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "run/program.h"
#include "run/recorder.h"
#include "run/run_io.h"

namespace velmora {
class TBlock;
class TElement;
}  // namespace velmora

// Running the program of a diagram, step by step.
//
// The texts are small Pascal, as the Pascal export writes them. A run first parses every text of
// the block it runs (a text that cannot be parsed fails the run before anything happens), then
// walks the elements. One step runs one element:
//  - a statement runs its statements;
//  - a block (the block run, a titled block, a branch block) is entered;
//  - a decision tests its condition and goes to its yes or no block;
//  - a loop with the test before the body tests its condition;
//  - a counting loop computes start and end when reached, and counts on after each pass;
//  - a loop with the test after the body tests its condition after each pass (the first step
//    on reaching it is entering its body).
// Between two steps the caller may look at everything below, and pause as long as it likes.
//
// How the editor drives it (it must never block): call Run(n) in slices on the event loop (or
// Step() for "Einzelschritt"); after each call look at State(). WaitingForInput: show an input
// line and hand the line to SupplyInput(), then call Run or Step again; the statement that reads
// goes on where it stopped. AtBreakpoint: NextElement() has a breakpoint; Run or Step continue
// with it. Finished, Failed (Error()) and Stopped are final.
//
// Texts: element texts, variable names and values, output and input are Windows-1252 bytes;
// kind names and messages are UTF-8.

namespace velmora::run {

class TMachine;
class TDeskCheck;

// An expression computed with the run's values, or why it cannot be.
struct TEvaluation {
  bool Ok = false;
  TValue Value;
  std::string Text;  // Ok: the value as the variables list shows it; else the message (UTF-8)
};

enum class TRunState {
  Paused,           // ready for the next step (also before the first)
  AtBreakpoint,     // ready; the next element has a breakpoint
  WaitingForInput,  // a read needs a line: SupplyInput or SupplyEndOfInput
  Finished,         // the program ended
  Failed,           // an error stopped it (Error())
  Stopped           // Stop() ended it
};

struct TRunError {
  const TElement* Element = nullptr;  // the element whose text or step failed
  std::string Message;                // German, e.g. "Division durch 0"
};

struct TElementView {
  TIndex Key;
  std::string Index;  // [1], ['a'], [1, 2]
  std::string Kind;
  std::string Value;
};

// A variable for the "Variablen" panel.
struct TVariableView {
  int Slot = -1;
  std::string Name;   // as first written in the texts
  std::string Kind;   // "ganze Zahl", "reelle Zahl", "Wahrheitswert", "Zeichen", "Zeichenkette",
                      // "Feld"
  std::string Value;  // 42, 2.5, true, 'abc', #10, "3 Elemente"
  uint64_t ChangedAtStep = 0;  // the step that last stored into it (1 = the first step)
  bool ChangedInLastStep = false;
  size_t ElementCount = 0;             // an array: how many elements it holds
  std::vector<TElementView> Elements;  // an array: the first of them, in index order
};

// Parses every text of the block (statements, conditions, counting-loop texts) and returns one
// entry for each text that cannot be parsed, in the order of the tree: the element, the column
// and the reason, as "Texte prüfen" marks them.
std::vector<TTextProblem> CheckTexts(const TBlock& block);
// The same for the text of one element (after the user edited it): a text's problems depend on
// that text alone, so the marks of the other elements stay valid.
std::optional<TTextProblem> CheckText(const TElement& element);

class TProgramRun {
 public:
  // Prepares a run of the block. The block and its tree must stay unchanged while the run lives
  // (the editor ends a run before an edit). When a text cannot be parsed, the run is Failed at
  // once with the first such text's element and message.
  TProgramRun(const TBlock& block, TRunOutput& output);
  ~TProgramRun();
  TProgramRun(const TProgramRun&) = delete;
  TProgramRun& operator=(const TProgramRun&) = delete;

  TRunState State() const { return state_; }

  // Runs one element (or the rest of the element that waited for input).
  TRunState Step() { return Run(1); }
  // Runs up to maxSteps elements (the rest of an element that waited for input counts as one);
  // stops earlier at the end, at an error, when a read waits for input, or before an element
  // with a breakpoint. Called in the state AtBreakpoint, it runs that element first.
  TRunState Run(uint64_t maxSteps);
  // Ends the run for good.
  void Stop();

  // The elements to stop before. May be changed at any time; elements outside the block are
  // ignored. When the next element gets one, the state becomes AtBreakpoint (Run then runs it:
  // the run is already there).
  void SetBreakpoints(const std::unordered_set<const TElement*>& elements);
  // Called with each element as its step starts (--trace; not for the rest of a step that
  // waited for input). Empty to switch off.
  void SetTrace(std::function<void(const TElement&)> trace);

  // The element whose step comes next (the one to mark); empty when the run is over. While
  // waiting for input, the element that reads.
  const TElement* NextElement() const;
  // While waiting for input: the variable the line goes to, as first written in the texts (an
  // element of an array: the array's name). Empty in every other state.
  std::string ReadingVariable() const;
  // Hands the program a line of input (without its line end). Lines given before they are
  // needed wait in order.
  void SupplyInput(std::string line);
  // There will be no more input: a read that needs a line fails the run.
  void SupplyEndOfInput();

  // How many steps have started.
  uint64_t StepsDone() const;
  // How many lines of input the program has read (a line skipped by readln counts), and how many
  // it was given that wait to be read.
  uint64_t LinesRead() const;
  size_t LinesWaiting() const;
  const TRunError& Error() const { return error_; }

  // The variables that hold a value, in the order of their first appearance in the texts; of an
  // array at most maxElements elements.
  std::vector<TVariableView> Variables(size_t maxElements = 100) const;

  // ---- Recording: going back, the desk-check table, how often each element ran ----
  // Records every step from now on (only before the first step), in the bounds given: the run
  // can then go back, and the desk-check table (run/desk_check.h) shows its steps. With
  // `echoInput`, each line the program reads is part of its recorded output, as a console shows
  // it; the output passed on includes it too.
  void Record(TRecordBounds bounds = {}, bool echoInput = true);
  bool Recording() const { return recorder_ != nullptr; }
  // Whether StepBack can act: a recorded step to take back, and the run not ended by Stop().
  bool CanStepBack() const;
  // How far back the run can go: the StepsDone() of the oldest state it can go back to (0 unless
  // the record dropped old steps).
  uint64_t OldestStep() const;
  // Takes the newest step back (or what an element waiting for input or stopped by an error did
  // of its step): the element marked, every variable, the output, the input taken and the
  // numbers of random are as they were before it. The lines read stay given: running forward
  // again reads them anew without asking. Returns Paused (or AtBreakpoint).
  TRunState StepBack();
  // Goes back until the element marked next has a breakpoint (at least one step), or as far as
  // the record reaches.
  TRunState StepBackToBreakpoint();
  // What the program wrote, as recorded: the part from RecordedOutputBegin() (the bytes of all
  // output before it are no longer kept) to now.
  std::string_view RecordedOutput() const;
  uint64_t RecordedOutputBegin() const;
  // How often each element of the tree ran (its steps counted as --trace lists them), in the
  // steps up to now; elements that never ran are not listed.
  std::unordered_map<const TElement*, uint64_t> ElementCounts() const;
  // The variables in the order in which each first received a value (as the desk-check table
  // has its columns), by slot.
  std::vector<int> ValueOrder() const;
  const std::vector<std::string>& VariableNames() const { return program_->Slots.Names(); }
  // The element of a recorded step (OldestStep() < step <= StepsDone()).
  const TElement* ElementOfStep(uint64_t step) const;

  // ---- Values changed while paused, expressions to watch ----
  // Computes `text` (an expression, Windows-1252) with the variables as they are now; nothing of
  // the run changes.
  TEvaluation Evaluate(std::string_view text) const;
  // While paused (or waiting for input): the variable in `slot`, or its element at `index`, takes
  // the value of `text`, an expression such as 42, 'abc' or x + 1, which must give a value of its
  // kind. Returns the message why not (UTF-8), or empty when it took the value; a recording run
  // records it as part of the current step.
  std::string SetValue(int slot, const std::optional<TIndex>& index, std::string_view text);

  // The machine and the record, for the desk-check table.
  const TMachine* Machine() const { return machine_.get(); }
  const TRecorder* Recorder() const { return recorder_.get(); }

 private:
  void Fail(const TElement* element, std::string message);
  bool Paused() const;

  std::unique_ptr<TProgram> program_;
  TRunOutput& output_;
  std::unique_ptr<TRecorder> recorder_;
  std::unique_ptr<TMachine> machine_;  // empty when a text cannot be run
  TRunState state_ = TRunState::Paused;
  // A read waited for a line: the rest of its element comes next and counts as a step.
  bool resuming_ = false;
  bool breakpoints_ = false;
  std::function<void(const TElement&)> trace_;
  TRunError error_;
};

}  // namespace velmora::run
