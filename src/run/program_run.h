#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "run/program.h"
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
  std::string Index;  // [1], ['a'], [1, 2]
  std::string Kind;
  std::string Value;
};

// A variable for the "Variablen" panel.
struct TVariableView {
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
  const TRunError& Error() const { return error_; }

  // The variables that hold a value, in the order of their first appearance in the texts; of an
  // array at most maxElements elements.
  std::vector<TVariableView> Variables(size_t maxElements = 100) const;

 private:
  void Fail(const TElement* element, std::string message);

  std::unique_ptr<TProgram> program_;
  std::unique_ptr<TMachine> machine_;  // empty when a text cannot be run
  TRunState state_ = TRunState::Paused;
  // A read waited for a line: the rest of its element comes next and counts as a step.
  bool resuming_ = false;
  bool breakpoints_ = false;
  std::function<void(const TElement&)> trace_;
  TRunError error_;
};

}  // namespace velmora::run
