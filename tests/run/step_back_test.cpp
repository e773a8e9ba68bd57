// Going back: a recording run taken back step by step is, at every step, what a plain run was
// there (the variables, the output, the marked element, the input read), and forward again does
// the same; the record's bounds, the numbers of random, the input read again without asking.
#include <gtest/gtest.h>

#include <random>

#include "cli/element_path.h"
#include "random_programs.h"
#include "run/program_run.h"
#include "run_fixture.h"
#include "tree_fixtures.h"

namespace velmora {
namespace {

using run::TProgramRun;
using run::TRunState;
using testing::TOutputText;
using testing::TreeFromDump;

// Everything of a run between two steps that going back must give back.
struct TState {
  uint64_t Steps = 0;
  const TElement* Next = nullptr;
  std::string Output;
  uint64_t LinesRead = 0;
  std::vector<std::string> Variables;
  friend bool operator==(const TState&, const TState&) = default;
};

std::ostream& operator<<(std::ostream& out, const TState& s) {
  out << "step " << s.Steps << ", " << s.LinesRead << " lines read, output \"" << s.Output
      << "\", variables:";
  for (const std::string& v : s.Variables) out << " {" << v << "}";
  return out;
}

// An array's first `elements` elements.
TState StateOf(const TProgramRun& run, const std::string& output, size_t elements = SIZE_MAX) {
  TState s;
  s.Steps = run.StepsDone();
  s.Next = run.NextElement();
  s.Output = output;
  s.LinesRead = run.LinesRead();
  for (const run::TVariableView& v : run.Variables(elements)) {
    std::string line =
        v.Name + " " + v.Kind + " " + v.Value + " changed at " + std::to_string(v.ChangedAtStep);
    for (const run::TElementView& e : v.Elements) line += " " + e.Index + "=" + e.Value;
    s.Variables.push_back(line);
  }
  return s;
}

// Gives the run the next line, or the end of the input when there is none left.
void Supply(TProgramRun& run, const std::vector<std::string>& input, size_t& next) {
  if (next < input.size()) {
    run.SupplyInput(input[next++]);
  } else {
    run.SupplyEndOfInput();
  }
}

// A plain run (no record), one step at a time: the state after every step, from the start.
struct TForward {
  std::vector<TState> States;  // States[k]: after k steps
  TRunState End = TRunState::Paused;
  std::string Error;
  std::string Output;
};

TForward RunForward(const TBlock& root, const std::vector<std::string>& input,
                    size_t elements = SIZE_MAX) {
  TForward f;
  TOutputText output;
  TProgramRun run(root, output);
  size_t next = 0;
  f.States.push_back(StateOf(run, output.Text, elements));
  while (true) {
    TRunState state = run.Step();
    while (state == TRunState::WaitingForInput) {
      Supply(run, input, next);
      state = run.Step();
    }
    if (state == TRunState::Paused || state == TRunState::AtBreakpoint) {
      f.States.push_back(StateOf(run, output.Text, elements));
      continue;
    }
    if (state == TRunState::Finished) f.States.push_back(StateOf(run, output.Text, elements));
    f.End = state;
    f.Error = run.Error().Message;
    f.Output = output.Text;
    return f;
  }
}

// Runs on at full speed until the run ends or stops; input is given as it is asked for.
TRunState RunOn(TProgramRun& run, const std::vector<std::string>& input, size_t& next) {
  while (true) {
    const TRunState state = run.Run(UINT64_MAX);
    if (state != TRunState::WaitingForInput) return state;
    Supply(run, input, next);
  }
}

TState RecordedState(const TProgramRun& run, size_t elements = SIZE_MAX) {
  return StateOf(run, std::string(run.RecordedOutput()), elements);
}

TEST(StepBack, AtEveryElementOfRandomProgramsTheStateIsThatOfAForwardRun) {
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    const testing::TRandomProgram p = testing::RandomProgram(seed);
    const std::vector<std::string> input(p.Input.begin(), p.Input.begin() + 300);
    const TForward forward = RunForward(*p.Root, input);

    TOutputText output;
    TProgramRun run(*p.Root, output);
    run.Record({}, false);
    size_t next = 0;
    ASSERT_EQ(RunOn(run, input, next), forward.End) << "seed " << seed;
    EXPECT_EQ(run.Error().Message, forward.Error) << "seed " << seed;
    EXPECT_EQ(output.Text, forward.Output) << "seed " << seed;
    const uint64_t last = run.StepsDone();
    ASSERT_EQ(forward.States.size(), forward.End == TRunState::Finished ? last + 1 : last)
        << "seed " << seed;
    if (forward.End == TRunState::Finished) {
      EXPECT_EQ(RecordedState(run), forward.States[last]) << "seed " << seed;
    }
    // Back to the start, one step at a time.
    for (uint64_t k = last; k > 0; --k) {
      ASSERT_TRUE(run.CanStepBack()) << "seed " << seed << ", step " << k;
      const TRunState state = run.StepBack();
      EXPECT_TRUE(state == TRunState::Paused || state == TRunState::AtBreakpoint);
      ASSERT_EQ(RecordedState(run), forward.States[k - 1])
          << "seed " << seed << ", back to " << k - 1;
    }
    EXPECT_FALSE(run.CanStepBack());
    EXPECT_EQ(run.StepBack(), TRunState::Paused);  // nothing to take back: nothing happens
    // Forward again: the lines read before are read again without asking.
    const std::string before = output.Text;
    EXPECT_EQ(run.Run(UINT64_MAX), forward.End) << "seed " << seed;
    EXPECT_EQ(run.Error().Message, forward.Error) << "seed " << seed;
    EXPECT_EQ(output.Text, before + forward.Output) << "seed " << seed;
    EXPECT_EQ(std::string(run.RecordedOutput()), forward.Output) << "seed " << seed;
    if (HasFailure()) return;
  }
}

// Runs the statements with the record to the end, goes back to the start one step at a time,
// each state that of a plain run, and forward again to the same end.
void ExpectBackAtEveryStep(const std::vector<std::string>& statements) {
  auto root = TreeFromDump(testing::StatementsDump(statements));
  const TForward forward = RunForward(*root, {});
  TOutputText output;
  TProgramRun run(*root, output);
  run.Record();
  ASSERT_EQ(run.Run(UINT64_MAX), forward.End);
  EXPECT_EQ(run.Error().Message, forward.Error);
  const uint64_t last = run.StepsDone();
  if (forward.End == TRunState::Finished) {
    ASSERT_EQ(RecordedState(run), forward.States[last]);
  }
  for (uint64_t k = last; k > 0; --k) {
    run.StepBack();
    ASSERT_EQ(RecordedState(run), forward.States[k - 1]) << "back to " << k - 1;
  }
  ASSERT_EQ(run.Run(UINT64_MAX), forward.End);
  EXPECT_EQ(RecordedState(run).Variables, forward.States.back().Variables);
}

// An array's element is kept in the form its old value and index allow (one word for a small value
// at an index from 0 below 2^55, else more): going back gives each element back at each step.
TEST(StepBack, ArrayElementsComeBackAtEveryIndexAndValue) {
  ExpectBackAtEveryStep({
      "a[0] := 255",
      "a[0] := 256",
      "a[0] := -1",
      "a[1] := 7",
      "a[1] := 0",
      "b[-3] := 'x'",
      "b[-3] := 'y'",
      "b[-4] := 'z'",
      "c[36028797018963967] := true",
      "c[36028797018963967] := false",
      "c[36028797018963968] := true",
      "c[36028797018963968] := false",
      "h[72057594037927937] := true",
      "h[72057594037927937] := false",
      "h[4611686018427387904] := 1",
      "h[4611686018427387904] := 2",
      "d[1] := 2.5",
      "d[1] := 0.0",
      "d[2] := 1e300",
      "d[1] := -0.5",
      "e[1] := 'abc'",
      "e[1] := 'd'",
      "e[2] := 'x'",
      "f[1, 2] := 3",
      "f[1, 2] := 4",
      "g['k'] := 1",
      "g['k'] := 2",
  });
}

// A variable added to in one instruction (s := s + x): a whole number, a real, a string appended
// in place, a mix, and an overflow that fails the run after the steps before it.
TEST(StepBack, AddingToAVariableComesBackInEveryKind) {
  const std::vector<std::vector<std::string>> cases = {
      {"s := 1", "x := 41", "s := s + x", "s := s + 1", "s := s + x"},
      {"r := 0.5", "x := 2", "r := r + x", "r := r + 0.25", "r := r + r"},
      {"t := 'ab'", "c := 'c'", "t := t + c", "t := t + 'de'", "t := t + t", "u := t",
       "t := t + c"},
      {"m := 9223372036854775806", "m := m + 1", "m := m + 1"},
      {"k := 1", "k := k + 2.5", "k := k + 1"},
  };
  for (const auto& statements : cases) {
    SCOPED_TRACE(statements[0]);
    ExpectBackAtEveryStep(statements);
  }
}

// Back and forth at random: after each move the state is the forward run's at that step.
TEST(StepBack, BackAndForthAtRandomKeepsToTheForwardRun) {
  for (uint32_t seed = 31; seed <= 45; ++seed) {
    const testing::TRandomProgram p = testing::RandomProgram(seed);
    const std::vector<std::string> input(p.Input.begin(), p.Input.begin() + 300);
    const TForward forward = RunForward(*p.Root, input);
    TOutputText output;
    TProgramRun run(*p.Root, output);
    run.Record({}, false);
    std::mt19937 moves(seed);
    size_t next = 0;
    for (int move = 0; move < 200; ++move) {
      const bool back = run.CanStepBack() && moves() % 3 == 0;
      const int count = 1 + static_cast<int>(moves() % 20);
      for (int k = 0; k < count; ++k) {
        if (back) {
          if (!run.CanStepBack()) break;
          run.StepBack();
        } else {
          TRunState state = run.Step();
          while (state == TRunState::WaitingForInput) {
            Supply(run, input, next);
            state = run.Step();
          }
          if (state == TRunState::Failed || state == TRunState::Finished) break;
        }
      }
      const uint64_t at = run.StepsDone();
      if (run.State() == TRunState::Failed) continue;  // between two steps only
      ASSERT_LT(at, forward.States.size()) << "seed " << seed;
      ASSERT_EQ(RecordedState(run), forward.States[at]) << "seed " << seed << ", move " << move;
    }
  }
}

// A program that reads, writes and draws random numbers: the state gone back to after a read, and
// the numbers drawn again, are those of before; a randomize chooses its seed again only when the
// run comes to it for the first time.
TEST(StepBack, InputAndRandomNumbersAreTakenAgainWithoutAsking) {
  auto root = TreeFromDump(testing::StatementsDump(
      {"readln(a)", "x := random(1000); y := random", "randomize", "z := random(1000000)",
       "readln(b); writeln(a, ' ', b, ' ', x, ' ', y:0:6, ' ', z)"}));
  TOutputText output;
  TProgramRun run(*root, output);
  run.Record();  // the lines read are part of the output, as on a console
  EXPECT_EQ(run.Run(100), TRunState::WaitingForInput);
  run.SupplyInput("eins");
  EXPECT_EQ(run.Run(100), TRunState::WaitingForInput);
  run.SupplyInput("zwei");
  EXPECT_EQ(run.Run(100), TRunState::Finished);
  const std::string first = output.Text;
  EXPECT_EQ(first.substr(0, 10), "eins\nzwei\n");
  const uint64_t steps = run.StepsDone();

  while (run.CanStepBack()) run.StepBack();
  EXPECT_EQ(run.StepsDone(), 0u);
  EXPECT_EQ(run.LinesRead(), 0u);
  EXPECT_EQ(run.RecordedOutput(), "");
  EXPECT_TRUE(run.Variables().empty());
  EXPECT_EQ(run.Run(100), TRunState::Finished);  // no read waits: both lines are read again
  EXPECT_EQ(output.Text, first + first);
  EXPECT_EQ(run.StepsDone(), steps);

  // Halfway back (after the randomize) and on again: the same numbers.
  for (int k = 0; k < 2; ++k) run.StepBack();
  EXPECT_EQ(run.Run(100), TRunState::Finished);
  EXPECT_EQ(run.RecordedOutput(), first);
}

TEST(StepBack, ARunThatFailedGoesBackToBeforeTheFailingElement) {
  auto root = TreeFromDump(testing::StatementsDump({"x := 1; y := 0", "x := 2; z := x div y"}));
  TOutputText output;
  TProgramRun run(*root, output);
  run.Record();
  EXPECT_EQ(run.Run(100), TRunState::Failed);
  EXPECT_EQ(run.Variables()[0].Value, "2");  // stored before the division failed
  ASSERT_TRUE(run.CanStepBack());
  EXPECT_EQ(run.StepBack(), TRunState::Paused);
  EXPECT_EQ(run.Error().Message, "");
  EXPECT_EQ(run.NextElement(), root->First->Next.get());
  EXPECT_EQ(run.Variables()[0].Value, "1");
  // An edited value lets it go on.
  EXPECT_EQ(run.SetValue(1, std::nullopt, "4"), "");
  EXPECT_EQ(run.Run(100), TRunState::Finished);
  EXPECT_EQ(run.Variables()[2].Value, "0");
  // A stopped run is over: it does not go back.
  TProgramRun stopped(*root, output);
  stopped.Record();
  stopped.Step();
  stopped.Stop();
  EXPECT_FALSE(stopped.CanStepBack());
}

const char* const kLoop = R"(B P
  A x := 0
  W x < 3
    B While-Block
      A x := x + 1
      A write(x)
  A writeln('!')
)";

TEST(StepBack, BackToTheBreakpointStopsBeforeItsElementOrAtTheStart) {
  auto root = TreeFromDump(kLoop);
  TElement* write = AsBedingung(root->First->Next.get())->Branch(1)->First->Next.get();
  TOutputText output;
  TProgramRun run(*root, output);
  run.Record();
  EXPECT_EQ(run.Run(1000), TRunState::Finished);
  run.SetBreakpoints({write});
  std::vector<std::string> outputs;
  while (run.CanStepBack()) {
    const TRunState state = run.StepBackToBreakpoint();
    if (state == TRunState::AtBreakpoint) {
      EXPECT_EQ(run.NextElement(), write);
      outputs.push_back(std::string(run.RecordedOutput()));
    }
  }
  EXPECT_EQ(outputs, (std::vector<std::string>{"12", "1", ""}));
  EXPECT_EQ(run.StepsDone(), 0u);
  EXPECT_EQ(run.NextElement(), root.get());
}

// The bounds drop the oldest steps: the run goes back as far as it keeps, to the state a plain
// run had there.
TEST(StepBack, TheBoundsDropTheOldestSteps) {
  // Each string appended to is shared with an element: the record holds what it was.
  auto root = TreeFromDump(
      "B P\n  A s := ''; i := 0\n  W i < 600\n    B While-Block\n"
      "      A i := i + 1; s := s + chr(65 + i mod 26); a[i] := s; write(i mod 10)\n");
  const TForward forward = RunForward(*root, {}, 3);
  struct TCase {
    run::TRecordBounds Bounds;
    uint64_t MaxKept;  // at most this many steps can be taken back
  };
  const TCase cases[] = {
      {{1000, size_t{256} << 20}, 1000},
      {{1, size_t{256} << 20}, 1},
      // The strings held count: far fewer steps fit in 120 kB.
      {{1000000, size_t{120} << 10}, 1000000},
  };
  for (const TCase& c : cases) {
    TOutputText output;
    TProgramRun run(*root, output);
    run.Record(c.Bounds, false);
    EXPECT_EQ(run.Run(UINT64_MAX), TRunState::Finished);
    const uint64_t last = run.StepsDone();
    const uint64_t oldest = run.OldestStep();
    EXPECT_GT(oldest, 0u) << c.Bounds.MaxSteps;
    EXPECT_LE(last - oldest, c.MaxKept);
    EXPECT_LE(run.Recorder()->Bytes(), std::max<size_t>(c.Bounds.MaxBytes, 100 << 10));
    uint64_t back = 0;
    while (run.CanStepBack()) {
      run.StepBack();
      ++back;
    }
    EXPECT_EQ(back, last - oldest);
    EXPECT_EQ(run.StepsDone(), oldest);
    EXPECT_EQ(RecordedState(run, 3).Variables, forward.States[oldest].Variables);
    EXPECT_EQ(run.NextElement(), forward.States[oldest].Next);
    // The output kept ends where it ended then.
    EXPECT_EQ(run.RecordedOutputBegin() + run.RecordedOutput().size(),
              forward.States[oldest].Output.size());
    EXPECT_EQ(run.Run(UINT64_MAX), TRunState::Finished);
    EXPECT_EQ(RecordedState(run, 3).Variables, forward.States.back().Variables);
  }
}

// Whole numbers only, in a record too small for its journal to grow: the oldest steps make room
// in it again and again, and what the steps kept still takes the run back.
TEST(StepBack, AFullJournalDropsTheOldestStepsAndKeepsTheRest) {
  auto root = TreeFromDump(
      "B P\n  A i := 0; j := 0\n  W i < 3000\n    B While-Block\n"
      "      A i := i + 1; j := j + i; k := j mod 7\n");
  const TForward forward = RunForward(*root, {}, 3);
  TOutputText output;
  TProgramRun run(*root, output);
  run.Record({1000000, size_t{24} << 10}, false);
  ASSERT_EQ(run.Run(UINT64_MAX), TRunState::Finished);
  const uint64_t oldest = run.OldestStep();
  EXPECT_GT(oldest, 0u);
  EXPECT_EQ(run.Recorder()->Journal().Capacity(), 1024u);
  while (run.CanStepBack()) {
    run.StepBack();
    ASSERT_EQ(RecordedState(run, 3).Variables, forward.States[run.StepsDone()].Variables)
        << "back to " << run.StepsDone();
  }
  EXPECT_EQ(run.StepsDone(), oldest);
}

// A record of the last 100 steps whose journal has gone round its room several times must grow
// when the steps begin to store more: the values kept come along in order.
TEST(StepBack, AJournalThatWentRoundGrowsKeepingItsOrder) {
  std::string stores;
  for (int k = 0; k < 20; ++k) stores += "; v" + std::to_string(k) + " := j + " + std::to_string(k);
  auto root = TreeFromDump(
      "B P\n  A i := 0; j := 0\n  W i < 3000\n    B While-Block\n      A i := i + 1\n"
      "  W j < 30\n    B While-Block\n      A j := j + 1" +
      stores + "\n");
  const TForward forward = RunForward(*root, {}, 23);
  TOutputText output;
  TProgramRun run(*root, output);
  run.Record({100, size_t{256} << 20}, false);
  ASSERT_EQ(run.Run(UINT64_MAX), TRunState::Finished);
  EXPECT_GT(run.Recorder()->Journal().Capacity(), 1024u);
  const uint64_t oldest = run.OldestStep();
  EXPECT_GT(oldest, 3000u);
  while (run.CanStepBack()) {
    run.StepBack();
    ASSERT_EQ(RecordedState(run, 23).Variables, forward.States[run.StepsDone()].Variables)
        << "back to " << run.StepsDone();
  }
  EXPECT_EQ(run.StepsDone(), oldest);
}

// How often each element ran is how often --trace names it.
TEST(ElementCounts, AreTheTracesCounts) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    const testing::TRandomProgram p = testing::RandomProgram(seed);
    const std::vector<std::string> input(p.Input.begin(), p.Input.begin() + 300);
    TOutputText output;
    TProgramRun run(*p.Root, output);
    run.Record({}, false);
    std::unordered_map<const TElement*, uint64_t> traced;
    run.SetTrace([&](const TElement& e) { ++traced[&e]; });
    size_t next = 0;
    RunOn(run, input, next);
    EXPECT_EQ(run.ElementCounts(), traced) << "seed " << seed;
    // Going back takes its steps out of the counts.
    for (int k = 0; k < 50 && run.CanStepBack(); ++k) run.StepBack();
    TOutputText again;
    TProgramRun shorter(*p.Root, again);
    std::unordered_map<const TElement*, uint64_t> fewer;
    shorter.SetTrace([&](const TElement& e) { ++fewer[&e]; });
    next = 0;
    while (shorter.StepsDone() < run.StepsDone()) {
      if (shorter.Step() == TRunState::WaitingForInput) Supply(shorter, input, next);
    }
    EXPECT_EQ(run.ElementCounts(), fewer) << "seed " << seed;
    if (HasFailure()) return;
  }
}

// The counts of a plain run's first `steps` steps, as --trace names them.
std::unordered_map<const TElement*, uint64_t> TracedCounts(const testing::TRandomProgram& p,
                                                           const std::vector<std::string>& input,
                                                           uint64_t steps) {
  TOutputText output;
  TProgramRun run(*p.Root, output);
  std::unordered_map<const TElement*, uint64_t> traced;
  run.SetTrace([&](const TElement& e) { ++traced[&e]; });
  size_t next = 0;
  while (run.StepsDone() < steps) {
    if (run.Step() == TRunState::WaitingForInput) Supply(run, input, next);
  }
  return traced;
}

// Counts asked for only once the ring of steps has gone round more than once, long after the
// steps they hold were dropped (a record of the last 40 steps).
TEST(ElementCounts, HoldWhenAskedLongAfterTheStepsWereDropped) {
  std::vector<std::string> statements;
  for (int k = 0; k < 3000; ++k) statements.push_back("x" + std::to_string(k % 7) + " := 1");
  auto root = TreeFromDump(testing::StatementsDump(statements));
  std::unordered_map<const TElement*, uint64_t> traced;
  {
    TOutputText output;
    TProgramRun plain(*root, output);
    plain.SetTrace([&](const TElement& e) { ++traced[&e]; });
    ASSERT_EQ(plain.Run(UINT64_MAX), TRunState::Finished);
  }
  for (const uint64_t slice : {uint64_t{1}, uint64_t{300}, UINT64_MAX}) {
    TOutputText output;
    TProgramRun run(*root, output);
    run.Record({40, size_t{256} << 20}, false);
    while (run.Run(slice) == TRunState::Paused) {
    }
    ASSERT_EQ(run.State(), TRunState::Finished);
    EXPECT_GT(run.OldestStep(), 2900u);
    EXPECT_EQ(run.ElementCounts(), traced) << "in slices of " << slice;
  }
}

// Counts asked for now and then while the record drops its oldest steps, goes back past what was
// counted and forward again: always those of the steps done.
TEST(ElementCounts, HoldThroughDroppedStepsAndGoingBackAndForth) {
  for (uint32_t seed = 21; seed <= 32; ++seed) {
    const testing::TRandomProgram p = testing::RandomProgram(seed);
    const std::vector<std::string> input(p.Input.begin(), p.Input.begin() + 300);
    TOutputText output;
    TProgramRun run(*p.Root, output);
    run.Record({40, size_t{256} << 20}, false);
    size_t next = 0;
    std::mt19937 pick(seed);
    for (int round = 0;
         round < 12 && run.State() != TRunState::Finished && run.State() != TRunState::Failed;
         ++round) {
      for (uint64_t n = pick() % 90; n > 0; --n) {
        const TRunState state = run.Step();
        if (state == TRunState::WaitingForInput) Supply(run, input, next);
        if (state == TRunState::Finished || state == TRunState::Failed) break;
      }
      if (pick() % 2 == 0) {
        EXPECT_EQ(run.ElementCounts(), TracedCounts(p, input, run.StepsDone()))
            << "seed " << seed << ", round " << round;
      }
      for (uint64_t back = pick() % 30; back > 0 && run.CanStepBack(); --back) run.StepBack();
    }
    EXPECT_GT(run.OldestStep(), 0u) << "seed " << seed << ": nothing was dropped";
    EXPECT_EQ(run.ElementCounts(), TracedCounts(p, input, run.StepsDone())) << "seed " << seed;
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace velmora
