// Running step by step as the editor does: pausing anywhere, breakpoints, waiting for input,
// stopping, the variables, checking the texts, and documents at the limits of size.
#include <gtest/gtest.h>

#include "cli/element_path.h"
#include "model/limits.h"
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

// Every kind of element, reads included.
const char* const kTour = R"(B gesamtes Programm
  A summe := 0; readln(n)
  F i von 1 bis n
    B For-Block
      I odd(i)
        B Ja-Block
          A summe := summe + i
        B Nein-Block
  A k := 0
  W k < 2
    B While-Block
      A k := k + 1; Eingabe w; Ausgabe 'w=', w
  R k = 0
    B RepeatUntil-Block
      A k := k - 1
  D k > 5
    B DoWhile-Block
      A k := k + 3
  B Ausgabe
    A writeln(summe, ' ', k)
)";
// The 5 goes to readln(n); the two words go to Eingabe w, once for each round of the while loop.
const std::vector<std::string> kTourInput = {"5", "a", "b"};

TEST(Stepping, TheTourRunsStraightThrough) {
  const testing::TRunOutcome outcome = testing::RunDump(kTour, kTourInput);
  // The odd numbers up to 5 add up to 9. k is 2 after the while loop, 0 after the repeat loop and
  // 3 after the do loop, whose body runs once before 3 > 5 ends it.
  EXPECT_EQ(outcome.Output, "w=a\nw=b\n9 3\n");
  EXPECT_EQ(outcome.State, TRunState::Finished);
  // The root, each counting step, each branch entered, each loop test, each body entered.
  EXPECT_EQ(outcome.Trace.front(), "/");
  // The last step is the statement inside the seventh child of the root.
  EXPECT_EQ(outcome.Trace.back(), "/7/1");
}

// Runs in slices of `slice` steps, supplying input as it is asked for; between two slices the
// caller looks at everything, as the editor does.
testing::TRunOutcome RunInSlices(TBlock& root, const std::vector<std::string>& input,
                                 uint64_t slice) {
  TOutputText output;
  TProgramRun run(root, output);
  testing::TRunOutcome outcome;
  std::vector<std::string> marks;
  size_t next = 0;
  while (true) {
    // Looking at the variables between slices must not change the run; the comparison with a
    // straight run would show it.
    if (const TElement* mark = run.NextElement()) {
      marks.push_back(cli::PathOfElement(root, mark));
      run.Variables();
    }
    const uint64_t before = run.StepsDone();
    const TRunState state = run.Run(slice);
    if (state == TRunState::WaitingForInput) {
      if (next < input.size()) {
        run.SupplyInput(input[next++]);
      } else {
        run.SupplyEndOfInput();
      }
      // A wait skips the check of the slice below, since the run stopped for a line and not for
      // its budget.
      continue;
    }
    if (state != TRunState::Paused) break;
    // A slice may end early but must never exceed its budget.
    EXPECT_LE(run.StepsDone() - before, slice);
  }
  outcome.Output = output.Text;
  outcome.State = run.State();
  // These are the elements marked at the start of each slice, not the steps themselves; the two
  // agree only for slices of one step.
  outcome.Trace = marks;
  return outcome;
}

TEST(Stepping, PausingAfterEveryElementGivesTheSameOutputAsAStraightRun) {
  const testing::TRunOutcome straight = testing::RunDump(kTour, kTourInput);
  // Slices of 2, 3 and 7 steps put the pauses at different places within loops and branches.
  for (uint64_t slice : {1, 2, 3, 7}) {
    auto root = TreeFromDump(kTour);
    const testing::TRunOutcome stepped = RunInSlices(*root, kTourInput, slice);
    EXPECT_EQ(stepped.Output, straight.Output) << slice;
    EXPECT_EQ(stepped.State, TRunState::Finished);
    if (slice == 1) {
      // Marked before each step: exactly the elements that ran, in order (a reading statement
      // stays marked while it waits for its line).
      std::vector<std::string> distinct;
      for (const std::string& m : stepped.Trace) {
        // Dropping equal neighbours loses no real step: in kTour no element runs twice in a row,
        // because a loop enters its body between two tests.
        if (distinct.empty() || distinct.back() != m) distinct.push_back(m);
      }
      EXPECT_EQ(distinct, straight.Trace);
    }
  }
}

TEST(Stepping, StepAfterInputFinishesOnlyTheReadingElement) {
  auto root =
      TreeFromDump(testing::StatementsDump({"Eingabe a, b; Ausgabe a + b", "writeln('danach')"}));
  TOutputText output;
  TProgramRun run(*root, output);
  EXPECT_EQ(run.Run(100), TRunState::WaitingForInput);
  EXPECT_EQ(run.NextElement(), root->First.get());
  EXPECT_EQ(run.StepsDone(), 2u);                       // the root block and the reading statement
  EXPECT_EQ(run.Run(100), TRunState::WaitingForInput);  // no line yet: nothing happens
  EXPECT_EQ(run.StepsDone(), 2u);
  EXPECT_EQ(run.ReadingVariable(), "a");

  run.SupplyInput("3");
  EXPECT_EQ(run.State(), TRunState::Paused);
  EXPECT_EQ(run.ReadingVariable(), "");
  EXPECT_EQ(run.Step(), TRunState::WaitingForInput);  // the second variable
  EXPECT_EQ(run.ReadingVariable(), "b");
  run.SupplyInput("4");
  EXPECT_EQ(run.Step(), TRunState::Paused);
  EXPECT_EQ(output.Text, "7\n");
  EXPECT_EQ(run.NextElement(), root->First->Next.get());
  EXPECT_EQ(run.Step(), TRunState::Finished);
  EXPECT_EQ(output.Text, "7\ndanach\n");
  EXPECT_EQ(run.NextElement(), nullptr);
}

// The input line names the variable read: as first written, an array by its name.
TEST(Stepping, AWaitingReadNamesItsVariable) {
  const struct {
    const char* text;
    const char* variable;
  } cases[] = {
      {"Anzahl := 1; readln(anzahl)", "Anzahl"},
      {"Eingabe Feld[2]", "Feld"},
      {"read(x, y)", "x"},
  };
  for (const auto& c : cases) {
    auto root = TreeFromDump(testing::StatementsDump({c.text}));
    TOutputText output;
    TProgramRun run(*root, output);
    ASSERT_EQ(run.Run(100), TRunState::WaitingForInput) << c.text;
    EXPECT_EQ(run.ReadingVariable(), c.variable) << c.text;
  }
}

TEST(Stepping, LinesGivenAheadAreReadInOrderAndTheEndOfInputFailsARead) {
  auto root =
      TreeFromDump(testing::StatementsDump({"readln(a); readln(b)", "writeln(a, b)", "readln(c)"}));
  TOutputText output;
  TProgramRun run(*root, output);
  // Input may be given before the run asks for it; the two lines wait in order, and both reads
  // take theirs without a stop.
  run.SupplyInput("1");
  run.SupplyInput("2");
  // Only readln(c) finds no line left.
  EXPECT_EQ(run.Run(100), TRunState::WaitingForInput);
  EXPECT_EQ(output.Text, "12\n");
  // The end of the input turns the wait into a failure at the statement that was reading.
  run.SupplyEndOfInput();
  EXPECT_EQ(run.Run(100), TRunState::Failed);
  EXPECT_EQ(run.Error().Element, root->First->Next->Next.get());
  EXPECT_EQ(run.Error().Message, "Die Eingabe ist zu Ende: es gibt keine Zeile mehr zu lesen");
}

const char* const kLoop = R"(B P
  A x := 0
  W x < 3
    B While-Block
      A x := x + 1
      A write(x)
  I x = 3
    B Ja-Block
      A writeln('!')
    B Nein-Block
)";

TEST(Stepping, ABreakpointStopsBeforeItsElementEveryTimeItComes) {
  auto root = TreeFromDump(kLoop);
  // The second statement in the body of the while loop, write(x).
  TElement* write = AsBedingung(root->First->Next.get())->Branch(1)->First->Next.get();
  TOutputText output;
  TProgramRun run(*root, output);
  run.SetBreakpoints({write});
  std::vector<std::string> outputs;
  // Each call of Run goes past the breakpoint where it stands before it stops at one again;
  // otherwise this loop would not end.
  while (run.Run(1000) == TRunState::AtBreakpoint) {
    EXPECT_EQ(run.NextElement(), write);
    outputs.push_back(output.Text);
  }
  // At each stop the output still lacks the current number, because the marked write hasn't run
  // yet.
  EXPECT_EQ(outputs, (std::vector<std::string>{"", "1", "12"}));
  EXPECT_EQ(run.State(), TRunState::Finished);
  EXPECT_EQ(output.Text, "123!\n");
}

TEST(Stepping, ABreakpointOnALoopStopsAtEachTestAndOneOnABranchWhenEntered) {
  auto root = TreeFromDump(kLoop);
  TElement* loop = root->First->Next.get();
  TElement* yes = AsBedingung(loop->Next.get())->Branch(1);
  TElement* no = AsBedingung(loop->Next.get())->Branch(2);
  TOutputText output;
  TProgramRun run(*root, output);
  run.SetBreakpoints({loop, yes, no});
  std::vector<const TElement*> stops;
  while (run.Run(1000) == TRunState::AtBreakpoint) stops.push_back(run.NextElement());
  // The loop is tested for x = 0, 1, 2 and 3, the last time without entering its body. Then x = 3
  // holds, so the first branch is entered and the second one never is.
  EXPECT_EQ(stops, (std::vector<const TElement*>{loop, loop, loop, loop, yes}));
}

TEST(Stepping, ABreakpointSetOnTheMarkedElementLetsTheRunGoOn) {
  auto root = TreeFromDump(kLoop);
  TOutputText output;
  TProgramRun run(*root, output);
  run.Step();  // the root
  run.SetBreakpoints({run.NextElement()});
  // Marking the element that is next changes the state at once, without a step.
  EXPECT_EQ(run.State(), TRunState::AtBreakpoint);
  // Run must execute the marked element first. If it looked at the breakpoint again before moving,
  // it would stay at the same place.
  EXPECT_EQ(run.Run(1000), TRunState::Finished);
  run.SetBreakpoints({});
}

// The budget of five steps is used up just where the breakpoint lies. The state must then say
// AtBreakpoint and not merely Paused.
TEST(Stepping, ASliceBoundaryBeforeABreakpointDoesNotSkipIt) {
  auto root = TreeFromDump(kLoop);
  TElement* write = AsBedingung(root->First->Next.get())->Branch(1)->First->Next.get();
  TOutputText output;
  TProgramRun run(*root, output);
  run.SetBreakpoints({write});
  // /, x := 0, the loop test, its body, x := x + 1: the next element is the breakpoint.
  EXPECT_EQ(run.Run(5), TRunState::AtBreakpoint);
  EXPECT_EQ(run.NextElement(), write);
  // One step executes the marked write, and now the end of the slice is what stops the run.
  EXPECT_EQ(run.Run(1), TRunState::Paused);
  EXPECT_EQ(output.Text, "1");
}

TEST(Stepping, StopEndsAnEndlessLoop) {
  auto root = TreeFromDump("B P\n  A x := 0\n  W true\n    B While-Block\n      A x := x + 1\n");
  TOutputText output;
  TProgramRun run(*root, output);
  EXPECT_EQ(run.Run(10000), TRunState::Paused);
  EXPECT_EQ(run.StepsDone(), 10000u);
  run.Stop();
  EXPECT_EQ(run.State(), TRunState::Stopped);
  // Once stopped, a run stays stopped: a further call takes no step and changes no state.
  EXPECT_EQ(run.Run(10), TRunState::Stopped);
  EXPECT_EQ(run.StepsDone(), 10000u);
  EXPECT_EQ(run.NextElement(), nullptr);
}

TEST(Stepping, VariablesShowNameKindValueAndWhatTheLastStepChanged) {
  auto root = TreeFromDump(testing::StatementsDump(
      {"Summe := 1; r := 2.5; s := 'it''s'; c := #10; b := true", "summe := summe + 1",
       "a[2] := 'x'; a[1] := 7; m['k', 3] := false", "unused := unused"}));
  TOutputText output;
  TProgramRun run(*root, output);
  // The three steps are the root block and the first two statements, so the change to Summe
  // carries step number 3.
  run.Run(3);
  std::vector<run::TVariableView> v = run.Variables();
  ASSERT_EQ(v.size(), 5u);
  // The name keeps its first spelling although the second statement writes it in small letters;
  // both mean one variable.
  EXPECT_EQ(v[0].Name, "Summe");
  EXPECT_EQ(v[0].Kind, "ganze Zahl");
  EXPECT_EQ(v[0].Value, "2");
  EXPECT_TRUE(v[0].ChangedInLastStep);
  EXPECT_EQ(v[0].ChangedAtStep, 3u);
  EXPECT_EQ(v[1].Kind, "reelle Zahl");
  EXPECT_EQ(v[1].Value, "2.5");
  // r got its value in step 2, one step before the last.
  EXPECT_FALSE(v[1].ChangedInLastStep);
  EXPECT_EQ(v[2].Kind, "Zeichenkette");
  // Strings are shown as they would be written in a program, with quotes doubled, and a control
  // character such as the line feed as #10.
  EXPECT_EQ(v[2].Value, "'it''s'");
  EXPECT_EQ(v[3].Kind, "Zeichen");
  EXPECT_EQ(v[3].Value, "#10");
  EXPECT_EQ(v[4].Kind, "Wahrheitswert");
  EXPECT_EQ(v[4].Value, "true");

  run.Step();
  // The argument limits how many elements of an array are listed; ElementCount still gives the
  // full number.
  v = run.Variables(1);
  // Two arrays join the five variables. The statement with unused hasn't run, and its name isn't
  // listed.
  ASSERT_EQ(v.size(), 7u);
  EXPECT_EQ(v[5].Name, "a");
  EXPECT_EQ(v[5].Kind, "Feld");
  EXPECT_EQ(v[5].Value, "2 Elemente");
  EXPECT_EQ(v[5].ElementCount, 2u);
  ASSERT_EQ(v[5].Elements.size(), 1u);  // at most one asked for, in index order
  EXPECT_EQ(v[5].Elements[0].Index, "[1]");
  EXPECT_EQ(v[5].Elements[0].Value, "7");
  EXPECT_TRUE(v[5].ChangedInLastStep);
  EXPECT_EQ(v[6].Value, "1 Element");
  // m has one element, whose index shows a character and a number side by side.
  EXPECT_EQ(run.Variables()[6].Elements[0].Index, "['k', 3]");
  EXPECT_FALSE(v[0].ChangedInLastStep);
}

TEST(CheckTexts, ListsEveryTextThatCannotBeParsedInTreeOrder) {
  auto root = TreeFromDump(R"(B P
  A x := 1 +
  A writeln('gut')
  I x >
    B Ja-Block
      A y := (2
    B Nein-Block
  F i von 1 bis
    B For-Block
  D ???
    B DoWhile-Block
)");
  const std::vector<run::TTextProblem> problems = run::CheckTexts(*root);
  std::vector<std::string> seen;
  for (const run::TTextProblem& p : problems) {
    seen.push_back(cli::PathOfElement(*root, p.Element) + " " + std::to_string(p.Column) + " " +
                   p.Detail);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"/1 9 Ausdruck erwartet", "/3 4 Ausdruck erwartet",
                                            "/3/b1/1 8 „)“ erwartet", "/4 12 Ausdruck erwartet",
                                            "/5 1 Ausdruck erwartet"}));
  EXPECT_TRUE(run::CheckTexts(*TreeFromDump(kTour)).empty());
}

TEST(CheckTexts, ListsTheSelectorAndEveryLabelOfAMultipleSelectionInOrder) {
  auto root = TreeFromDump(R"(B P
  C x +
    B 1
    B 'a'
      A y := (2
    B k
    B 2..1
    B sonst
  C c
    B 'a'
    B 1, 'b'..'c'
  C n
    B 1
    B 2..3, 4
)");
  std::vector<std::string> seen;
  for (const run::TTextProblem& p : run::CheckTexts(*root)) {
    seen.push_back(cli::PathOfElement(*root, p.Element) + " " + std::to_string(p.Column) + " " +
                   p.Detail);
    // "Texte prüfen" marks each element as the run would report it.
    const std::optional<run::TTextProblem> alone = run::CheckText(*p.Element);
    if (p.Element->Kind() == TElementKind::Block) continue;  // a label is checked with its case
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->Detail, p.Detail);
  }
  // A selection's own texts come together, before what its cases hold. The selector's kind is
  // unknown (it cannot be parsed): the first label decides; the sonst case's text is no label.
  // Then the labels of the second selection against its first; the third is sound.
  EXPECT_EQ(seen,
            (std::vector<std::string>{
                "/1 4 Ausdruck erwartet",
                "/1/b2 1 Zeichen passt nicht zu den anderen Fällen (ganze Zahl)",
                "/1/b3 1 Konstante erwartet (eine Zahl, ein Zeichen wie 'a' oder true, false)",
                "/1/b4 1 Der Bereich ist leer: sein Anfang liegt hinter seinem Ende",
                "/1/b2/1 8 „)“ erwartet",
                "/2/b2 1 ganze Zahl passt nicht zu den anderen Fällen (Zeichen)"}));
}

TEST(Stepping, ATextThatCannotBeParsedFailsTheRunBeforeItsFirstStep) {
  auto root = TreeFromDump(testing::StatementsDump({"writeln('a')", "x := )"}));
  TOutputText output;
  TProgramRun run(*root, output);
  // The texts are parsed when the run is created. The first statement is correct, yet it must not
  // write anything before the error in the second is known.
  EXPECT_EQ(run.State(), TRunState::Failed);
  EXPECT_EQ(run.Run(100), TRunState::Failed);
  EXPECT_EQ(run.StepsDone(), 0u);
  EXPECT_EQ(output.Text, "");
  EXPECT_EQ(run.Error().Element, root->First->Next.get());
  EXPECT_EQ(run.NextElement(), nullptr);
}

TEST(Stepping, ABlockRunsAloneWithBlockPath) {
  auto root = TreeFromDump(kLoop);
  // The path names the first branch of the third element. Nothing before it runs, which works
  // because the branch doesn't read x. The trace still gives paths from the root of the whole
  // document.
  const testing::TRunOutcome outcome = testing::RunToEnd(*root, {}, "/3/b1");
  EXPECT_EQ(outcome.Output, "!\n");
  EXPECT_EQ(outcome.Trace, (std::vector<std::string>{"/3/b1", "/3/b1/1"}));
}

TEST(Stepping, TheDeepestDocumentRunsAndADeeperOneFailsWithAMessage) {
  auto root = testing::NestedBlocks(kMaxNesting - 1);
  TElement* inner = root->First.get();
  while (AsBlock(inner)) inner = AsBlock(inner)->First.get();
  // The loop above goes down through first children until it meets one that isn't a block, and
  // this innermost element gets something to write.
  inner->Text = "writeln('tief')";
  TOutputText deepest;
  TProgramRun deepestRun(*root, deepest);
  EXPECT_EQ(deepestRun.Run(10000), TRunState::Finished);
  EXPECT_EQ(deepest.Text, "tief\n");

  // One level more than the document above is refused when the run is created, before a step could
  // go down into it.
  auto deeper = testing::NestedBlocks(kMaxNesting);
  TOutputText output;
  TProgramRun run(*deeper, output);
  EXPECT_EQ(run.State(), TRunState::Failed);
  EXPECT_EQ(run.Error().Message, NestingTooDeepText());
}

// Sequences are compiled and walked with loops; a million elements in a row are measured in
// bench/run_bench.cpp, this many are enough to overflow a stack that recursed along them.
TEST(Stepping, LongSequencesRunWithoutRecursion) {
  // The step count is the 100000 elements plus the root block.
  auto root = testing::LongSequence(100000);
  TOutputText output;
  TProgramRun run(*root, output);
  EXPECT_EQ(run.Run(1000000), TRunState::Finished);
  EXPECT_EQ(run.StepsDone(), 100001u);
  EXPECT_EQ(run.Variables()[0].Value, "99999");
  EXPECT_TRUE(run::CheckTexts(*root).empty());
}

// A block entered and the element it leads to are counted together while the run goes on at full
// speed; stepping, breakpoints and the trace still see them one by one.
TEST(Stepping, ABlockEnteredAndItsFirstElementAreTwoSteps) {
  auto root = TreeFromDump("B P\n  B Teil\n    A writeln(1)\n  A writeln(2)\n");
  const TElement* part = root->First.get();
  const TElement* inner = AsBlock(part)->First.get();
  TOutputText output;
  TProgramRun run(*root, output);
  const std::vector<const TElement*> order = {root.get(), part, inner, part->Next.get()};
  for (size_t k = 0; k < order.size(); ++k) {
    EXPECT_EQ(run.NextElement(), order[k]) << k;
    run.Step();
    EXPECT_EQ(run.StepsDone(), k + 1);
  }
  EXPECT_EQ(run.State(), TRunState::Finished);
  EXPECT_EQ(output.Text, "1\n2\n");

  TOutputText again;
  TProgramRun stopped(*root, again);
  stopped.SetBreakpoints({inner});
  EXPECT_EQ(stopped.Run(100), TRunState::AtBreakpoint);
  EXPECT_EQ(stopped.StepsDone(), 2u);
  EXPECT_EQ(stopped.NextElement(), inner);
  EXPECT_EQ(again.Text, "");
  EXPECT_EQ(stopped.Run(100), TRunState::Finished);
  EXPECT_EQ(again.Text, "1\n2\n");
}

struct TObservedRun {
  std::string Output;
  TRunState State = TRunState::Paused;
  std::string Error;
  uint64_t Steps = 0;
  std::vector<const TElement*> Trace;
  std::vector<std::string> Variables;
};

// Runs with the input, in slices of `slice` steps (a run that looks at every step when 1), with
// the trace when asked; records the element marked before each slice when stepping.
TObservedRun Observe(const TBlock& root, const std::vector<std::string>& input, uint64_t slice,
                     bool trace) {
  TObservedRun seen;
  TOutputText output;
  TProgramRun run(root, output);
  if (trace) run.SetTrace([&](const TElement& e) { seen.Trace.push_back(&e); });
  size_t next = 0;
  bool resumes = false;  // the rest of an element that read is no new step
  while (true) {
    if (slice == 1 && !trace && !resumes && run.NextElement()) {
      seen.Trace.push_back(run.NextElement());
    }
    resumes = false;
    const TRunState state = run.Run(slice);
    if (state == TRunState::WaitingForInput) {
      if (next < input.size()) {
        run.SupplyInput(input[next++]);
      } else {
        run.SupplyEndOfInput();
      }
      resumes = true;
      continue;
    }
    if (state != TRunState::Paused) break;
  }
  seen.Output = output.Text;
  seen.State = run.State();
  seen.Error = run.Error().Message;
  seen.Steps = run.StepsDone();
  for (const run::TVariableView& v : run.Variables()) {
    std::string line =
        v.Name + " " + v.Kind + " " + v.Value + " " + std::to_string(v.ChangedAtStep);
    for (const run::TElementView& e : v.Elements) line += " " + e.Index + "=" + e.Value;
    seen.Variables.push_back(line);
  }
  return seen;
}

// The run at full speed, one that looks at every step for the trace, one in slices of 7 steps and
// one step by step do the same: the same output, error, steps and variables, and the elements
// marked before each step are those the trace names.
TEST(Stepping, EveryWayOfRunningARandomProgramDoesTheSame) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    const testing::TRandomProgram p = testing::RandomProgram(seed);
    const std::vector<std::string> input(p.Input.begin(), p.Input.begin() + 400);
    const TObservedRun straight = Observe(*p.Root, input, UINT64_MAX, false);
    const TObservedRun traced = Observe(*p.Root, input, UINT64_MAX, true);
    const TObservedRun slices = Observe(*p.Root, input, 7, false);
    const TObservedRun stepped = Observe(*p.Root, input, 1, false);
    for (const TObservedRun* other : {&traced, &slices, &stepped}) {
      EXPECT_EQ(other->Output, straight.Output) << "seed " << seed;
      EXPECT_EQ(other->State, straight.State) << "seed " << seed;
      EXPECT_EQ(other->Error, straight.Error) << "seed " << seed;
      EXPECT_EQ(other->Steps, straight.Steps) << "seed " << seed;
      EXPECT_EQ(other->Variables, straight.Variables) << "seed " << seed;
    }
    EXPECT_EQ(traced.Trace.size(), straight.Steps) << "seed " << seed;
    EXPECT_EQ(stepped.Trace, traced.Trace) << "seed " << seed;
    if (HasFailure()) return;
  }
}

TEST(Stepping, ARunawayProgramStopsBeforeTakingAllMemory) {
  // The length doubles from 1, so 24 rounds reach 16777216 and the next round goes past the limit.
  auto doubling =
      TreeFromDump("B P\n  A s := 'x'\n  W true\n    B While-Block\n      A s := s + s\n");
  EXPECT_EQ(testing::RunToEnd(*doubling).Error,
            "/2/b1/1: Die Zeichenkette wird zu lang (mehr als 16777216 Zeichen)");

  // After 20 doublings s has 1048576 characters, far below the limit for one string. Each round
  // then stores a new string one character longer, and after about 256 of them the limit for the
  // whole program is passed.
  auto hoarding = TreeFromDump(
      "B P\n  A s := 'x'; i := 0\n  F k von 1 bis 20\n    B For-Block\n      A s := s + s\n"
      "  W true\n    B While-Block\n      A i := i + 1; a[i] := s + 'y'\n");
  EXPECT_EQ(testing::RunToEnd(*hoarding).Error,
            "/3/b1/1: Das Programm braucht zu viel Speicher (mehr als 256 MB)");
}

// The limit counts what the elements take: an array of values of 16 bytes each (a string first
// makes the row one of values) is refused once it holds 256 MB, not sooner and not later.
TEST(Stepping, AGrowingArrayIsRefusedAtTheDocumentedSize) {
  auto growing = TreeFromDump(
      "B P\n  A a[0] := 'x'; i := 0\n  W true\n    B While-Block\n      A i := i + 1; a[i] := i\n");
  TOutputText output;
  TProgramRun run(*growing, output);
  EXPECT_EQ(run.Run(UINT64_MAX), TRunState::Failed);
  EXPECT_EQ(run.Error().Message, "Das Programm braucht zu viel Speicher (mehr als 256 MB)");
  const std::vector<run::TVariableView> variables = run.Variables(0);
  ASSERT_EQ(variables.size(), 2u);
  const int64_t elements = std::stoll(variables[1].Value);
  const int64_t documented = (int64_t{256} << 20) / 16;
  EXPECT_GE(elements, documented - 1000);
  EXPECT_LE(elements, documented + (int64_t{1} << 20) / 16);
}

}  // namespace
}  // namespace velmora
