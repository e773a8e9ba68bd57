// Where a run error is reported: the element whose code failed and the steps taken up to it are
// the same whichever way the machine runs (each step looked at, at full speed, with a limit,
// recording), at every kind of instruction that can fail; a recording run then goes back from
// the failed step. The machine notes where it stands before each thing that may fail: one note
// left out names the wrong element or the wrong count of steps here.
#include <gtest/gtest.h>

#include "cli/element_path.h"
#include "run/program_run.h"
#include "run_fixture.h"
#include "tree_fixtures.h"

namespace velmora {
namespace {

using run::TProgramRun;
using run::TRunState;

struct TErrorPlaceCase {
  const char* name;
  std::string body;   // after a few steps of their own: statements at /3 and after
  std::string error;  // "PATH: message"
};

void PrintTo(const TErrorPlaceCase& c, std::ostream* os) {
  *os << c.name;
}

// Some steps first, so that a stale place (the start) or a stale count shows.
std::string Program(const std::string& body) {
  return "B P\n  A n := 0\n  F k von 1 bis 3\n    B For-Block\n      A n := n + k\n" + body;
}

std::string A(std::initializer_list<std::string> statements) {
  std::string dump;
  for (const std::string& s : statements) dump += "  A " + s + "\n";
  return dump;
}

enum class TWay { Traced, FullSpeed, Limited, Recording };

struct TFailure {
  std::string Error;
  uint64_t Steps = 0;
  uint64_t Traced = 0;  // the steps the trace saw (only when traced)
};

TFailure RunFailing(TBlock& root, TWay way, TProgramRun*& kept,
                    std::unique_ptr<TProgramRun>& holder, testing::TOutputText& output) {
  holder = std::make_unique<TProgramRun>(root, output);
  TProgramRun& run = *holder;
  kept = &run;
  TFailure failure;
  if (way == TWay::Traced) run.SetTrace([&](const TElement&) { ++failure.Traced; });
  if (way == TWay::Recording) run.Record();
  run.SupplyEndOfInput();
  const uint64_t limit = way == TWay::FullSpeed ? UINT64_MAX : 1000000;
  while (run.Run(limit) == TRunState::Paused) {
  }
  if (run.State() == TRunState::Failed) {
    failure.Error = cli::PathOfElement(root, run.Error().Element) + ": " + run.Error().Message;
  }
  failure.Steps = run.StepsDone();
  return failure;
}

class ErrorPlace : public ::testing::TestWithParam<TErrorPlaceCase> {};

TEST_P(ErrorPlace, IsTheSameWhicheverWayTheMachineRuns) {
  const TErrorPlaceCase& c = GetParam();
  auto root = testing::TreeFromDump(Program(c.body));
  testing::TOutputText output;
  std::unique_ptr<TProgramRun> holder;
  TProgramRun* run = nullptr;
  const TFailure traced = RunFailing(*root, TWay::Traced, run, holder, output);
  EXPECT_EQ(traced.Error, c.error);
  EXPECT_EQ(traced.Steps, traced.Traced);
  EXPECT_GT(traced.Steps, 4u);
  for (const TWay way : {TWay::FullSpeed, TWay::Limited, TWay::Recording}) {
    SCOPED_TRACE(static_cast<int>(way));
    testing::TOutputText wayOutput;
    const TFailure failure = RunFailing(*root, way, run, holder, wayOutput);
    EXPECT_EQ(failure.Error, c.error);
    EXPECT_EQ(failure.Steps, traced.Steps);
    if (way != TWay::Recording) continue;
    // Back from the error: before the failed step, which comes next again.
    const TElement* failed = run->Error().Element;
    ASSERT_TRUE(run->CanStepBack());
    EXPECT_EQ(run->StepBack(), TRunState::Paused);
    EXPECT_EQ(run->StepsDone(), traced.Steps - 1);
    EXPECT_EQ(run->NextElement(), failed);
  }
}

constexpr const char* kMax = "9223372036854775807";

INSTANTIATE_TEST_SUITE_P(
    EveryKindOfInstruction, ErrorPlace,
    ::testing::Values(
        TErrorPlaceCase{"ConditionNotATruthValue", "  I n\n    B Ja-Block\n    B Nein-Block\n",
                        "/3: Typfehler: Wahrheitswert erwartet, nicht ganze Zahl"},
        TErrorPlaceCase{"LoopTestOfANumberAgainstAText", "  W n < 'a'\n    B While-Block\n",
                        "/3: Typfehler: ganze Zahl < Zeichen"},
        TErrorPlaceCase{"ConditionAnElementOutsideTheArray",
                        A({"b[1] := true"}) + "  I b[5]\n    B Ja-Block\n    B Nein-Block\n",
                        "/4: Die Variable „b[5]“ hat noch keinen Wert"},
        TErrorPlaceCase{"ConditionAnElementOfANumber",
                        "  I n[1]\n    B Ja-Block\n    B Nein-Block\n",
                        "/3: Typfehler: Feld oder Zeichenkette erwartet, nicht ganze Zahl"},
        TErrorPlaceCase{"CountingLoopToAReal", "  F i von 1 bis 2.5\n    B For-Block\n",
                        "/3: Typfehler: ganze Zahl erwartet, nicht reelle Zahl"},
        TErrorPlaceCase{"CopyOfAVariableWithoutValue", A({"y := z"}),
                        "/3: Die Variable „z“ hat noch keinen Wert"},
        TErrorPlaceCase{"SelectorOfAnotherKind",
                        "  C n\n    B 'a'\n      A writeln(1)\n    B sonst\n",
                        "/3: Typfehler: Zeichen erwartet, nicht ganze Zahl"},
        TErrorPlaceCase{"SelectorARealAgainstRanges",
                        A({"r := 1.5"}) + "  C r\n    B 1..4\n      A writeln(1)\n    B sonst\n",
                        "/4: Typfehler: ganze Zahl erwartet, nicht reelle Zahl"},
        TErrorPlaceCase{"SelectorATextAgainstValues",
                        A({"t := 'ab'"}) + "  C t\n    B 1, 2\n      A writeln(1)\n    B sonst\n",
                        "/4: Typfehler: ganze Zahl erwartet, nicht Zeichenkette"},
        TErrorPlaceCase{"OverflowOfAddition", A({std::string("x := ") + kMax, "y := x + 1"}),
                        "/4: Überlauf"},
        TErrorPlaceCase{"OverflowOfRealAddition", A({"r := 1e308", "y := r + r"}), "/4: Überlauf"},
        TErrorPlaceCase{"AdditionOfACharacter", A({"c := 'a'", "y := c + 1"}),
                        "/4: Typfehler: Zeichen + ganze Zahl"},
        TErrorPlaceCase{"OverflowOfSubtraction", A({std::string("x := -") + kMax, "y := x - 2"}),
                        "/4: Überlauf"},
        TErrorPlaceCase{"OverflowOfRealSubtraction", A({"r := -1e308", "y := r - 1e308"}),
                        "/4: Überlauf"},
        TErrorPlaceCase{"SubtractionOfACharacter", A({"c := 'a'", "y := c - 1"}),
                        "/4: Typfehler: Zeichen - ganze Zahl"},
        TErrorPlaceCase{"OverflowOfMultiplication", A({"x := 3037000500", "y := x * x"}),
                        "/4: Überlauf"},
        TErrorPlaceCase{"OverflowOfRealMultiplication", A({"r := 1e308", "y := r * r"}),
                        "/4: Überlauf"},
        TErrorPlaceCase{"MultiplicationOfACharacter", A({"c := 'a'", "y := c * 2"}),
                        "/4: Typfehler: Zeichen * ganze Zahl"},
        TErrorPlaceCase{"OverflowOfDivision", A({"r := 1e308", "y := r / 1e-308"}), "/4: Überlauf"},
        TErrorPlaceCase{"DivisionByZero", A({"z0 := 0", "y := n / z0"}), "/4: Division durch 0"},
        TErrorPlaceCase{"DivByZero", A({"z0 := 0", "y := n div z0"}), "/4: Division durch 0"},
        TErrorPlaceCase{"ModByZero", A({"z0 := 0", "y := n mod z0"}), "/4: Division durch 0"},
        TErrorPlaceCase{"AndOfACharacter", A({"c := 'a'", "y := c and true"}),
                        "/4: Typfehler: Zeichen and Wahrheitswert"},
        TErrorPlaceCase{"NegationOfACharacter", A({"c := 'a'", "y := -c"}),
                        "/4: Typfehler: - Zeichen"},
        TErrorPlaceCase{"RelationOfACharacterAndANumber", A({"c := 'a'", "y := n < c"}),
                        "/4: Typfehler: ganze Zahl < Zeichen"},
        TErrorPlaceCase{"ShortCircuitOfAVariableWithoutValue", A({"y := q and true"}),
                        "/3: Die Variable „q“ hat noch keinen Wert"},
        TErrorPlaceCase{
            "MembershipOfAReal", A({"r := 1.5", "y := r in [1, 2]"}),
            "/4: Typfehler: ganze Zahl, Zeichen oder Wahrheitswert erwartet, nicht reelle Zahl"},
        TErrorPlaceCase{"MembershipAgainstAValueOfAnotherKind", A({"y := n in [1, 'a']"}),
                        "/3: Typfehler: ganze Zahl in Zeichen"},
        TErrorPlaceCase{"MembershipAgainstARangeOfAnotherKind", A({"y := n in ['a'..'c']"}),
                        "/3: Typfehler: ganze Zahl in Zeichen"},
        TErrorPlaceCase{"MembershipAgainstARangeUpToAText", A({"y := n in [1..'c']"}),
                        "/3: Typfehler: ganze Zahl in Zeichen"},
        TErrorPlaceCase{"ElementOutsideTheArray", A({"a[1] := 1", "y := a[9]"}),
                        "/4: Die Variable „a[9]“ hat noch keinen Wert"},
        TErrorPlaceCase{"FunctionOutsideItsDomain", A({"y := sqrt(-1)"}),
                        "/3: sqrt ist für -1 nicht definiert"},
        TErrorPlaceCase{"ArrayStoredIntoAnElement", A({"a[1] := 1", "b[1] := a"}),
                        "/4: Typfehler: ein Feld kann kein Element eines Felds sein"},
        TErrorPlaceCase{"OverflowOfIncrement", A({std::string("x := ") + kMax, "inc(x)"}),
                        "/4: Überlauf"},
        TErrorPlaceCase{"WriteOfAVariableWithoutValue", A({"writeln(z)"}),
                        "/3: Die Variable „z“ hat noch keinen Wert"},
        TErrorPlaceCase{"WidthTooLarge", A({"writeln(1:1000000)"}),
                        "/3: Die Breite 1000000 ist zu groß (höchstens 100000)"},
        TErrorPlaceCase{"ReadAtTheEndOfTheInput", A({"readln(x)"}),
                        "/3: Die Eingabe ist zu Ende: es gibt keine Zeile mehr zu lesen"},
        TErrorPlaceCase{"AppendingAVariableWithoutValue", A({"s := 'ab'", "t := s + z + 'c'"}),
                        "/4: Die Variable „z“ hat noch keinen Wert"},
        TErrorPlaceCase{"AppendingToItselfAVariableWithoutValue", A({"s := 'ab'", "s := s + z"}),
                        "/4: Die Variable „z“ hat noch keinen Wert"},
        TErrorPlaceCase{"AppendingANumberToItself", A({"s := 'ab'", "s := s + 'c' + 1"}),
                        "/4: Typfehler: Zeichenkette + ganze Zahl"},
        TErrorPlaceCase{"AppendingANumber", A({"s := 'ab'", "t := s + 'c' + 1"}),
                        "/4: Typfehler: Zeichenkette + ganze Zahl"},
        TErrorPlaceCase{"OverflowOfAddingToItself", A({std::string("x := ") + kMax, "x := x + 1"}),
                        "/4: Überlauf"},
        TErrorPlaceCase{"OverflowOfAddingARealToItself", A({"r := 1e308", "r := r + r"}),
                        "/4: Überlauf"},
        TErrorPlaceCase{"AddingANumberToATruthValue", A({"b := true", "b := b + 1"}),
                        "/4: Typfehler: Wahrheitswert + ganze Zahl"},
        TErrorPlaceCase{
            "OverflowOfAddingBeforeTheLoopTest",
            A({"x := 9223372036854775800"}) + "  W x > 0\n    B While-Block\n      A x := x + 5\n",
            "/4/b1/1: Überlauf"}));

}  // namespace
}  // namespace velmora
