// The language of the texts: one row per behaviour, each a small program with its input, the
// output it must write and the error it must stop with ("PATH: message").
#include <gtest/gtest.h>

#include "run_fixture.h"
#include "tree_fixtures.h"

namespace velmora {
namespace {

using testing::RunDump;
using testing::StatementsDump;

// Rows are filled by position, so name, dump, input, output and error must keep this order. The
// output is what was written before the end or the stop, so a failing row may still expect text:
// VariableWithoutValue expects "a\n" and then its error. The error is compared as a whole, path,
// wording and column included. Columns count from 1 within the text of one element: for the text
// "x" the missing „:=“ is reported at column 2, just behind its only character.
struct TLanguageCase {
  const char* name;
  std::string dump;
  std::vector<std::string> input;
  std::string output;
  std::string error;  // empty: the program ends normally
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of TLanguageCase with this signature; without it a failure would show the raw bytes of the
// struct. It is also the only place where the row's name reaches the report: the suites below pass
// no name generator, so GoogleTest numbers the tests from 0 in each group. A row put in the middle
// shifts the numbers of the rows behind it, which matters to a filter that picks tests by number.
void PrintTo(const TLanguageCase& c, std::ostream* os) {
  *os << c.name;
}

// Short form for programs that are a plain sequence, one string for the text of each element. How
// statements are spread over the strings matters to the error rows, because the path counts
// elements and not statements: S({"x := 0", "writeln(1 div x)"}) stops at "/2", while S({"x := 1;
// y := x[1]"}) stops at "/1" although its second statement is the one that fails. Rows that need
// loops, decisions or titled blocks write their dump out instead.
std::string S(std::initializer_list<std::string> statements) {
  return StatementsDump(statements);
}

std::string Repeated(const std::string& piece, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += piece;
  return s;
}

// Holds no state of its own; it only gives the test body access to the current row through
// GetParam(). Each INSTANTIATE_TEST_SUITE_P below runs the same body over its own rows, so a new
// behaviour needs a row and no new test code. The first argument of each instantiation is a prefix
// that must differ from the others used for this fixture.
class Language : public ::testing::TestWithParam<TLanguageCase> {};

// Runs the row's dump with its input lines and checks three things that belong together. EXPECT
// rather than ASSERT lets one run report a wrong output, a wrong error and a wrong state side by
// side, which helps when a program stops earlier than expected. The expected state is derived from
// the row: an empty error demands Finished, a filled one demands Failed. A row therefore can't
// contradict itself, and a run that ends in some other state fails even when its output and its
// error text match.
TEST_P(Language, WritesAndStopsAsPascal) {
  const TLanguageCase& c = GetParam();
  const testing::TRunOutcome outcome = RunDump(c.dump, c.input);
  EXPECT_EQ(outcome.Output, c.output);
  EXPECT_EQ(outcome.Error, c.error);
  EXPECT_EQ(outcome.State, c.error.empty() ? run::TRunState::Finished : run::TRunState::Failed);
}

// Without a limit and a trace the machine takes its shortcuts; the program must not notice.
TEST_P(Language, WritesAndStopsAlikeAtFullSpeed) {
  const TLanguageCase& c = GetParam();
  auto root = testing::TreeFromDump(c.dump);
  const testing::TRunOutcome outcome = testing::RunAtFullSpeed(*root, c.input);
  EXPECT_EQ(outcome.Output, c.output);
  EXPECT_EQ(outcome.Error, c.error);
}

INSTANTIATE_TEST_SUITE_P(
    Statements, Language,
    ::testing::Values(
        TLanguageCase{"AssignmentAndWriteln", S({"x := 1 + 2", "writeln(x)"}), {}, "3\n", ""},
        TLanguageCase{"SeveralStatementsInOneText",
                      S({"a := 1; b := a + 1;; writeln(a, b);"}),
                      {},
                      "12\n",
                      ""},
        TLanguageCase{
            "EmptyAndBlankTextsDoNothing", S({"", "   ", "writeln('ok')"}), {}, "ok\n", ""},
        TLanguageCase{"KeywordsAndNamesIgnoreCase",
                      S({"Summe := 2", "WRITELN(summe * SUMME)"}),
                      {},
                      "4\n",
                      ""},
        TLanguageCase{"WriteKeepsTheLineWritelnAloneEndsIt",
                      S({"write('a'); write(1, 2); writeln; writeln('b')"}),
                      {},
                      "a12\nb\n",
                      ""},
        TLanguageCase{
            "UmlautsInNamesIgnoreCase", S({"\xC4pfel := 2", "writeln(\xE4PFEL)"}), {}, "2\n", ""},
        TLanguageCase{"CommentsAreSkipped",
                      S({"x := 1 { eins } + (* zwei *) 2 // Rest", "writeln(x)"}),
                      {},
                      "3\n",
                      ""},
        TLanguageCase{"IncAndDecOnNumbersAndCharacters",
                      S({"x := 5; inc(x); inc(x, 10); dec(x, 3); dec(x); writeln(x)",
                         "c := 'a'; inc(c); writeln(c)"}),
                      {},
                      "12\nb\n",
                      ""},
        TLanguageCase{"RandomStaysInItsRange",
                      S({"randomize; x := random(10)",
                         "writeln((x >= 0) and (x < 10), ' ', random(1), ' ', random < 1)"}),
                      {},
                      "TRUE 0 TRUE\n",
                      ""},
        TLanguageCase{"ArraysAppearOnFirstUse",
                      S({"a[1] := 10; a[2] := 20; a['x'] := 'y'; m[1, 2] := 3",
                         "writeln(a[1] + a[2], a['x'], m[1, 2], length(a))"}),
                      {},
                      "30y33\n",
                      ""},
        TLanguageCase{"AssigningAnArrayCopiesIt",
                      S({"a[1] := 1; b := a; b[1] := 2", "writeln(a[1], b[1])"}),
                      {},
                      "12\n",
                      ""},
        TLanguageCase{
            "StringElements", S({"s := 'abc'; s[2] := 'X'", "writeln(s, s[3])"}), {}, "aXcc\n", ""},
        TLanguageCase{"AVariableHoldingOneCharacterTakesAnElement",
                      S({"t := 'h'; t[1] := 'x'; writeln(t, length(t))",
                         "c := #65; c[1] := c; c[1] := 'b'; writeln(c)"}),
                      {},
                      "x1\nb\n",
                      ""},
        TLanguageCase{"AnElementBeyondTheOneCharacter",
                      S({"t := 'h'; t[2] := 'x'"}),
                      {},
                      "",
                      "/1: Der Index 2 liegt außerhalb der Zeichenkette (Länge 1)"},
        TLanguageCase{"IncAndDecOfStringElements",
                      S({"s := 'abc'; inc(s[1]); dec(s[3], 2); writeln(s)"}),
                      {},
                      "bba\n",
                      ""},
        TLanguageCase{"IncOfAnElementComputesItsIndexOnce",
                      "B P\n  A a[0] := 10; a[1] := 20; a[2] := 30\n  F k von 1 bis 30\n"
                      "    B For-Block\n      A inc(a[random(3)])\n"
                      "  A writeln(a[0] + a[1] + a[2])\n",
                      {},
                      "90\n",
                      ""},
        TLanguageCase{
            "ArraysTakeAnyIndexAndKindInTurn",
            S({"a[1] := 1; a[2] := 'x'; a[3] := 2.5; a[1000000007] := true; a[-5] := #65",
               "a[2] := 7; a[0] := 'null'; a['k'] := 1; a[1, 2] := 3",
               "writeln(a[1], a[2], a[3]:0:1, a[1000000007], a[-5], a[0], a['k'], a[1, 2], "
               "' ', length(a))"}),
            {},
            "172.5TRUEAnull13 8\n",
            ""},
        TLanguageCase{"AnArrayFilledDownwardsOrWithGaps",
                      "B P\n  A i := 1000; a[i + 10] := 0\n  W i > 0\n    B While-Block\n"
                      "      A a[i] := i; i := i - 1\n"
                      "  A s := 0; writeln(length(a))\n  F k von 1 bis 1000\n    B For-Block\n"
                      "      A s := s + a[k]\n  A writeln(s, ' ', a[1010]); writeln(a[1001])\n",
                      {},
                      "1001\n500500 0\n",
                      "/5: Die Variable „a[1001]“ hat noch keinen Wert"},
        TLanguageCase{
            "AnArrayCopyKeepsItsElements",
            S({"a[1] := true; a[2] := false; b := a; b[1] := false; b[3] := true",
               "c[1] := 1.5; d := c; d[1] := 2.5; e[1] := 'x'; f := e; f[1] := 'y'",
               "writeln(a[1], length(a), b[1], length(b), c[1]:4:1, d[1]:4:1, e[1], f[1])"}),
            {},
            "TRUE2FALSE3 1.5 2.5xy\n",
            ""},
        TLanguageCase{
            "AppendingChangesOnlyTheVariableAppendedTo",
            S({"s := 'ab'; t := s; s := s + 'c'; s := s + s + 'd' + s; writeln(s, ' ', t)",
               "u := 'x'; u := u + 'y'; u := u + chr(65 + length(u)); writeln(u)",
               "a[1] := 'p'; v := a[1]; v := v + 'q'; writeln(v, a[1])"}),
            {},
            "abcabcdabc ab\nxyC\npqp\n",
            ""},
        // x := x + y, with y a variable or constant, is one step of its own kind: every kind of
        // x and y, and every way it can fail.
        TLanguageCase{
            "AddingToTheVariableItselfTakesEveryKind",
            S({"i := 1; i := i + 2; r := 0.5; r := r + i; k := 3; k := k + r",
               "s := 'a'; c := 'b'; s := s + c; s := s + s; c := c + s; t := 'x'",
               "t := t + 'y'; writeln(i, ' ', r:3:1, ' ', k:3:1, ' ', s, ' ', c, ' ', t)"}),
            {},
            "3 3.5 6.5 abab babab xy\n",
            ""},
        TLanguageCase{"AddingAStringToAWholeNumberIsATypeError",
                      S({"i := 1; s := 'ab'", "i := i + s"}),
                      {},
                      "",
                      "/2: Typfehler: ganze Zahl + Zeichenkette"},
        TLanguageCase{"AddingAWholeNumberToAStringIsATypeError",
                      S({"i := 1; s := 'ab'", "s := s + i"}),
                      {},
                      "",
                      "/2: Typfehler: Zeichenkette + ganze Zahl"},
        TLanguageCase{"AddingToATruthValueIsATypeError",
                      S({"b := true", "b := b + 1"}),
                      {},
                      "",
                      "/2: Typfehler: Wahrheitswert + ganze Zahl"},
        TLanguageCase{"AddingAVariableWithoutValue",
                      S({"i := 1", "i := i + y"}),
                      {},
                      "",
                      "/2: Die Variable „y“ hat noch keinen Wert"},
        TLanguageCase{"AddingToAVariableWithoutValue",
                      S({"i := i + 1"}),
                      {},
                      "",
                      "/1: Die Variable „i“ hat noch keinen Wert"},
        TLanguageCase{"OverflowOfARealAddedToItself",
                      S({"r := 1.5e308", "r := r + r"}),
                      {},
                      "",
                      "/2: Überlauf"},
        TLanguageCase{"AppendingAWholeNumberIsATypeError",
                      S({"s := 'ab'; s := s + 'c' + 1 + x"}),
                      {},
                      "",
                      "/1: Typfehler: Zeichenkette + ganze Zahl"},
        TLanguageCase{"AppendingToAVariableWithoutValue",
                      S({"s := s + 'a'"}),
                      {},
                      "",
                      "/1: Die Variable „s“ hat noch keinen Wert"},
        TLanguageCase{"AppendingAVariableWithoutValueBeforeAPieceWithCode",
                      S({"s := 'ab'; s := s + y + chr(300)"}),
                      {},
                      "",
                      "/1: Die Variable „y“ hat noch keinen Wert"},
        TLanguageCase{"VariableHoldsAnyKindInTurn",
                      S({"x := 1; x := 'eins'; writeln(x)"}),
                      {},
                      "eins\n",
                      ""}));

INSTANTIATE_TEST_SUITE_P(
    ReadAndSynonyms, Language,
    ::testing::Values(
        TLanguageCase{"ReadLineGivesWholeRealOrString",
                      S({"readln(a); readln(b); readln(c); read(d)",
                         "writeln(a + 1, ' ', b * 2:0:1, ' ', c, length(c), ' ', d)"}),
                      {"41", "2.25", "Hallo", " -5 "},
                      "42 4.5 Hallo5 -5\n",
                      ""},
        TLanguageCase{"SeveralVariablesReadALineEach",
                      S({"readln(a, b); writeln(a:0:0, ' ', b)"}),
                      {"1e5", "12abc"},
                      "100000 12abc\n",
                      ""},
        TLanguageCase{
            "ReadlnAloneSkipsALine", S({"readln; readln(x); writeln(x)"}), {"weg", "7"}, "7\n", ""},
        TLanguageCase{"ReadIntoArrayElements",
                      S({"readln(a[1], a[2]); writeln(a[2] - a[1])"}),
                      {"3", "10"},
                      "7\n",
                      ""},
        TLanguageCase{
            "EingabeAndAusgabe",
            S({"Eingabe a, b", "Ausgabe a + b", "Ausgabe 'x', (a + b) * 2", "Ausgabe(a, b)",
               "Ausgabe", "eingabe(c); AUSGABE c", "Ausgabe 3.14159:0:2"}),
            {"3", "4", "9"},
            "7\nx14\n34\n\n9\n3.14\n",
            ""},
        TLanguageCase{"ALineOfOneCharacterIsACharacterForSuccPredIncDec",
                      S({"readln(c); writeln(succ(c), pred(c)); inc(c); write(c); dec(c, 2); "
                         "writeln(c)",
                         "readln(d); inc(d, 2); writeln(d, ord(d))"}),
                      {"x", "a"},
                      "yw\nyw\nc99\n",
                      ""},
        TLanguageCase{"SuccOfALongerLineIsATypeError",
                      S({"readln(c); writeln(succ(c))"}),
                      {"xy"},
                      "",
                      "/1: Typfehler: ganze Zahl oder Zeichen erwartet, nicht Zeichenkette"},
        TLanguageCase{"SynonymWordsAreVariablesBeforeAssignment",
                      S({"ausgabe := 2; eingabe[1] := 3", "writeln(ausgabe + eingabe[1])"}),
                      {},
                      "5\n",
                      ""}));

// Many rows pick operands for which a wrong rule gives another result: 2 * 3 mod 4 is 2 from left
// to right but 6 if mod came first, and 10 - 4 - 3 is 3, not 9. In AndOrStopEarly x is 0, so
// evaluating the right side would stop with a division by zero. The digits of the smallest whole
// number are one above the largest, so they fit only together with their minus sign. "24-2" is
// round of 2.5, 3.5 and -2.5, halves going to the even neighbour. copy treats a start below 1 as 1
// and gives an empty string for a start behind the end or a negative count.
INSTANTIATE_TEST_SUITE_P(
    Expressions, Language,
    ::testing::Values(
        TLanguageCase{"FourPrecedenceLevels",
                      S({"writeln(2 + 3 * 4, ' ', (2 + 3) * 4, ' ', 10 - 4 - 3, ' ', 2 * 3 mod 4, "
                         "' ', -2 * 3, ' ', not true = false)"}),
                      {},
                      "14 20 3 2 -6 TRUE\n",
                      ""},
        TLanguageCase{"DivAndModTruncateWithTheSignOfTheDividend",
                      S({"writeln(-7 div 2, ' ', -7 mod 2, ' ', 7 mod -2, ' ', 7 div -2)"}),
                      {},
                      "-3 -1 1 -3\n",
                      ""},
        TLanguageCase{"SlashAlwaysGivesAReal",
                      S({"writeln(7 / 2:0:1, ' ', 6 / 3)"}),
                      {},
                      "3.5  2.0000000000000000E+000\n",
                      ""},
        TLanguageCase{
            "WholeNumberMixesWithRealAsReal", S({"x := 1 + 0.5; writeln(x:0:1)"}), {}, "1.5\n", ""},
        TLanguageCase{"PlusJoinsStringsAndCharacters",
                      S({"s := 'ab' + 'c' + #65 + ''''; writeln(s, length(s))"}),
                      {},
                      "abcA'5\n",
                      ""},
        TLanguageCase{
            "CharacterCodes", S({"writeln(#72#105, ' ', ord(#0), ' ', #$41)"}), {}, "Hi 0 A\n", ""},
        TLanguageCase{"Comparisons",
                      S({"writeln(1 < 2, ' ', 'abc' < 'abd', ' ', 2.5 >= 2, ' ', 'a' = 'a', ' ', "
                         "false < true, ' ', 3 <> 3, ' ', 2 = 2.0)"}),
                      {},
                      "TRUE TRUE TRUE TRUE TRUE FALSE TRUE\n",
                      ""},
        TLanguageCase{"InWithValuesAndRanges",
                      S({"writeln(3 in [1, 3..5], ' ', 7 in [1..5], ' ', 'b' in ['a'..'c'], ' ', "
                         "5 in [])"}),
                      {},
                      "TRUE FALSE TRUE FALSE\n",
                      ""},
        TLanguageCase{"LogicOnTruthValues",
                      S({"writeln(true and false, ' ', true or false, ' ', true xor true, ' ', "
                         "not false)"}),
                      {},
                      "FALSE TRUE FALSE TRUE\n",
                      ""},
        TLanguageCase{"LogicOnWholeNumbersIsBitwise",
                      S({"writeln(6 and 3, ' ', 6 or 3, ' ', 5 xor 3, ' ', not 5)"}),
                      {},
                      "2 7 6 -6\n",
                      ""},
        TLanguageCase{
            "AndOrStopEarly",
            S({"x := 0", "writeln((x <> 0) and (10 div x > 1), ' ', (x = 0) or (10 div x > 1))"}),
            {},
            "FALSE TRUE\n",
            ""},
        TLanguageCase{"SmallestAndLargestWholeNumber",
                      S({"writeln(-9223372036854775808, ' ', 9223372036854775807, ' ', $FF)"}),
                      {},
                      "-9223372036854775808 9223372036854775807 255\n",
                      ""},
        TLanguageCase{"NumericFunctions",
                      S({"writeln(abs(-3), ' ', sqr(4), ' ', sqrt(16):0:1, ' ', frac(2.75):0:2, "
                         "' ', int(-2.7):0:1, ' ', odd(3), ' ', abs(-2.5):0:1)"}),
                      {},
                      "3 16 4.0 0.75 -2.0 TRUE 2.5\n",
                      ""},
        TLanguageCase{"RoundToEvenTruncTowardZero",
                      S({"writeln(round(2.5), round(3.5), round(-2.5), ' ', trunc(-2.7), ' ', "
                         "trunc(2.7), ' ', round(7))"}),
                      {},
                      "24-2 -2 2 7\n",
                      ""},
        TLanguageCase{"OrdinalFunctions",
                      S({"c := 'x'; writeln(ord(c), chr(66), succ(c), pred('b'), upcase(c), "
                         "succ(9), ord(true))"}),
                      {},
                      "120ByaX101\n",
                      ""},
        TLanguageCase{"StringFunctions",
                      S({"s := '  Hallo Welt  '",
                         "writeln('[', trim(s), ']', pos('Welt', s), ' ', copy('abcdef', 2, 3), "
                         "copy('abc', 0, 2), copy('abc', 3, 10), '|', lowercase('ABC'), "
                         "upcase('abc'))",
                         "writeln(copy('abc', -5, 3), '|', copy('abc', 4, 1), '|', "
                         "copy('abc', 2, -1), '|', pos('', 'abc'))"}),
                      {},
                      "[Hallo Welt]9 bcdabc|abcABC\nabc|||0\n",
                      ""},
        TLanguageCase{"Conversions",
                      S({"writeln(inttostr(42) + '!', strtoint(' -17') + 1, ' ', "
                         "floattostr(0.1), ' ', floattostr(3))"}),
                      {},
                      "42!-16 0.1 3\n",
                      ""},
        TLanguageCase{"MinMaxAndMathematics",
                      S({"writeln(min(3, 5), max(3, 5), ' ', max(2, 2.5):0:1)",
                         "writeln(pi:0:5, ' ', sin(0):0:1, ' ', cos(0):0:1, ' ', exp(1):0:4, ' ', "
                         "ln(1):0:1, ' ', arctan(1) * 4:0:5)"}),
                      {},
                      "35 2.5\n3.14159 0.0 1.0 2.7183 0.0 3.14159\n",
                      ""}));

// Blanks count here. A real without decimals keeps a place for the sign, blank when positive; its
// width trims digits down to one decimal (2.5:10 gives " 2.50E+000") and beyond 17 digits adds
// only blanks. A width too small never cuts a whole number: -7:1 stays "-7". Fixed decimals round
// halves away from zero, unlike round(). The doubles for 1.005 and 0.045 lie just below the half,
// yet 1.01 and 0.05 are expected, so rounding the exact binary value, as printf does, would break
// that row. floattostr goes over to the exponent between 1e14 and 1e15.
INSTANTIATE_TEST_SUITE_P(
    NumbersAsFreePascalWritesThem, Language,
    ::testing::Values(
        TLanguageCase{"WidthPadsOnTheLeft",
                      S({"writeln(42:5, 'x':3, true:6, -7:1, 5:-3, '|')"}),
                      {},
                      "   42  x  TRUE-75|\n",
                      ""},
        TLanguageCase{"RealWithoutWidth",
                      S({"writeln(2.5); writeln(-2.5); writeln(1/3)"}),
                      {},
                      " 2.5000000000000000E+000\n-2.5000000000000000E+000\n"
                      " 3.3333333333333331E-001\n",
                      ""},
        TLanguageCase{"RealWithWidthOnly",
                      S({"writeln(2.5:10, '|', 2.5:0, '|', 2.5:30)"}),
                      {},
                      " 2.50E+000| 2.5E+000|       2.5000000000000000E+000\n",
                      ""},
        TLanguageCase{"DecimalsRoundHalvesAwayFromZero",
                      S({"writeln(0.125:0:2, ' ', 2.5:0:0, ' ', -2.5:0:0, ' ', 0.5:0:0)"}),
                      {},
                      "0.13 3 -3 1\n",
                      ""},
        TLanguageCase{"DecimalsComeFromSeventeenDigits",
                      S({"writeln(0.1:0:20, ' ', 1.005:0:2, ' ', 0.045:0:2, ' ', 0.045:0:1)"}),
                      {},
                      "0.10000000000000001000 1.01 0.05 0.0\n",
                      ""},
        TLanguageCase{"DecimalsKeepTheSignOfZero",
                      S({"writeln(-0.001:0:2, ' ', 123.456:10:2)"}),
                      {},
                      "-0.00     123.46\n",
                      ""},
        TLanguageCase{"FixedFormLongerThan255GoesExponent",
                      S({"writeln(1e300:0:2, 1e300:12:4)"}),
                      {},
                      " 1.0E+300 1.0000E+300\n",
                      ""},
        TLanguageCase{"WholeNumberWithDecimalsIsWrittenAsReal",
                      S({"writeln(7:0:2, 7:6:1)"}),
                      {},
                      "7.00   7.0\n",
                      ""},
        TLanguageCase{"FloatToStrHasFifteenDigits",
                      S({"writeln(floattostr(2.5), ' ', floattostr(1/3), ' ', floattostr(1e20), "
                         "' ', floattostr(0.00001), ' ', floattostr(1e15), ' ', "
                         "floattostr(1e14), ' ', floattostr(-0.0), ' ', floattostr(-1.5e-7))"}),
                      {},
                      "2.5 0.333333333333333 1E20 0.00001 1E15 100000000000000 0 -1.5E-7\n",
                      ""}));

INSTANTIATE_TEST_SUITE_P(
    ControlStructures, Language,
    ::testing::Values(TLanguageCase{"DecisionRunsYesOrNoBlock",
                                    R"(B P
  A x := 5
  I x > 3
    B Ja-Block
      A writeln('ja')
    B Nein-Block
      A writeln('nein')
  I x > 7
    B Ja-Block
      A writeln('ja')
    B Nein-Block
      A writeln('nein')
)",
                                    {},
                                    "ja\nnein\n",
                                    ""},
                      // An empty branch is passed without going there at full speed: after a
                      // relation, a truth value and an element, in a counting loop.
                      TLanguageCase{"DecisionsWithAnEmptyBranchInACountingLoop",
                                    R"(B P
  F i von 1 bis 6
    B For-Block
      A b := i mod 3 = 0; a[i] := i > 4
      I i mod 2 = 0
        B Ja-Block
          A write('g', i)
        B Nein-Block
      I b
        B Ja-Block
          A write('d', i)
        B Nein-Block
      I a[i]
        B Ja-Block
          A write('a', i)
        B Nein-Block
  A writeln(' ', i)
)",
                                    {},
                                    "g2d3g4a5g6d6a6 6\n",
                                    ""},
                      TLanguageCase{"WhileTestsBeforeTheBody",
                                    R"(B P
  A x := 0
  W x < 3
    B While-Block
      A write(x); x := x + 1
  W false
    B While-Block
      A write('nie')
)",
                                    {},
                                    "012",
                                    ""},
                      TLanguageCase{"CountingLoopCountsUpByOne",
                                    R"(B P
  F i von 1 bis 3
    B For-Block
      A write(i)
  A writeln; writeln(i)
)",
                                    {},
                                    "123\n3\n",
                                    ""},
                      TLanguageCase{"CountingLoopWithStartAboveEndRunsNoPass",
                                    R"(B P
  A i := 7
  F i von 5 bis 1
    B For-Block
      A write('x')
  A writeln(i)
)",
                                    {},
                                    "7\n",
                                    ""},
                      TLanguageCase{"CountingLoopTakesStartAndEndOnce",
                                    R"(B P
  A n := 3
  F i von 1 bis n
    B For-Block
      A n := 10; write(i)
  A writeln(' ', n)
)",
                                    {},
                                    "123 10\n",
                                    ""},
                      TLanguageCase{"CountingLoopEndValueMayHoldBlanks",
                                    R"(B P
  A n := 4
  F k von 2 bis n - 1
    B For-Block
      A write(k)
)",
                                    {},
                                    "23",
                                    ""},
                      TLanguageCase{"CountingLoopOverCharacters",
                                    R"(B P
  F c von 'a' bis 'e'
    B For-Block
      A write(c)
)",
                                    {},
                                    "abcde",
                                    ""},
                      // x := x + y just before the loop's test, of
                      // every relation (each met with equal sides right
                      // after the addition), of whole numbers and not.
                      TLanguageCase{"LoopTestsRightAfterAddingToTheVariable",
                                    R"(B P
  A i := 0; m := -1; n := 3
  W i < n
    B While-Block
      A write(i); i := i + 1
  A write('|')
  W i <= 4
    B While-Block
      A write(i); i := i + 1
  A write('|')
  W i <> 7
    B While-Block
      A write(i); i := i + 1
  A write('|')
  W i > 5
    B While-Block
      A write(i); i := i + m
  A write('|')
  W i >= 3
    B While-Block
      A write(i); i := i + m
  A write('|')
  R i = -2
    B RepeatUntil-Block
      A write(i); i := i + m
  A write('|'); r := 0.5
  W r < 2
    B While-Block
      A write(' ', r:3:1); r := r + 0.5
  A s := 'ab'
  W s < 'abcc'
    B While-Block
      A write(' ', s); s := s + 'c'
  A write('|'); i := 0
  R i <> 1
    B RepeatUntil-Block
      A write(i); i := i + 1
  A writeln
)",
                                    {},
                                    "012|34|56|76|543|210-1| 0.5 1.0 1.5 ab abc|01\n",
                                    ""},
                      TLanguageCase{"LoopTestOfAWholeNumberAgainstAString",
                                    R"(B P
  A i := 0; s := 'ab'
  W i < s
    B While-Block
      A i := i + 1
)",
                                    {},
                                    "",
                                    "/2: Typfehler: ganze Zahl < Zeichenkette"},
                      TLanguageCase{"LoopThatOverflowsRightBeforeItsTest",
                                    R"(B P
  A i := 9223372036854775806
  W i > 0
    B While-Block
      A i := i + 1
)",
                                    {},
                                    "",
                                    "/2/b1/1: Überlauf"},
                      TLanguageCase{"RepeatUntilLoopsUntilTheConditionHolds",
                                    R"(B P
  A x := 0
  R x >= 3
    B RepeatUntil-Block
      A write(x); x := x + 1
  R true
    B RepeatUntil-Block
      A write('einmal')
)",
                                    {},
                                    "012einmal",
                                    ""},
                      TLanguageCase{"DoWhileLoopsWhileTheConditionHolds",
                                    R"(B P
  A x := 0
  D x < 3
    B DoWhile-Block
      A write(x); x := x + 1
  D false
    B DoWhile-Block
      A write('einmal')
)",
                                    {},
                                    "012einmal",
                                    ""},
                      TLanguageCase{"TitledBlockRunsItsBody",
                                    R"(B P
  B Ausgabe
    A writeln('innen')
  A writeln('danach')
)",
                                    {},
                                    "innen\ndanach\n",
                                    ""},
                      TLanguageCase{"InnerCountingLoopStartsAfreshEachPass",
                                    R"(B P
  F i von 1 bis 3
    B For-Block
      F j von 1 bis i
        B For-Block
          A write(j)
      A write(' ')
)",
                                    {},
                                    "1 12 123 ",
                                    ""}));

// The path leads to the element that failed, counting from 1: "/2/b1/2" is the second element in
// the first block of the second element. In that last row x falls from 3 to 2 and 1, which writes
// 3 and 6, and then to 0, where the division stops the run; the output so far is kept. The
// overflow operands sit just over the limit: 3037000500 squared is 9223372037000250000, above
// 9223372036854775807, and the smallest number has no positive counterpart, so negation, abs and
// div -1 fail on it. Type errors name the operands from left to right.
INSTANTIATE_TEST_SUITE_P(
    RuntimeErrors, Language,
    ::testing::Values(
        TLanguageCase{"VariableWithoutValue",
                      S({"writeln('a')", "writeln(y)"}),
                      {},
                      "a\n",
                      "/2: Die Variable „y“ hat noch keinen Wert"},
        TLanguageCase{"ArrayElementWithoutValue",
                      S({"a[1] := 1", "writeln(a[2])"}),
                      {},
                      "",
                      "/2: Die Variable „a[2]“ hat noch keinen Wert"},
        TLanguageCase{"DivisionByZeroWithDiv",
                      S({"x := 0", "writeln(1 div x)"}),
                      {},
                      "",
                      "/2: Division durch 0"},
        TLanguageCase{"DivisionByZeroWithMod",
                      S({"x := 0", "writeln(1 mod x)"}),
                      {},
                      "",
                      "/2: Division durch 0"},
        TLanguageCase{"DivisionByZeroWithSlash",
                      S({"x := 0.0", "writeln(1 / x)"}),
                      {},
                      "",
                      "/2: Division durch 0"},
        TLanguageCase{"OverflowOfAddition",
                      S({"x := 9223372036854775807", "x := x + 1"}),
                      {},
                      "",
                      "/2: Überlauf"},
        TLanguageCase{"OverflowOfMultiplication",
                      S({"x := 3037000500", "x := x * x"}),
                      {},
                      "",
                      "/2: Überlauf"},
        TLanguageCase{"OverflowOfNegation",
                      S({"x := -9223372036854775808", "x := -x"}),
                      {},
                      "",
                      "/2: Überlauf"},
        TLanguageCase{"OverflowOfSmallestDivMinusOne",
                      S({"x := -9223372036854775808", "x := x div -1"}),
                      {},
                      "",
                      "/2: Überlauf"},
        TLanguageCase{
            "OverflowOfSqrAndAbs", S({"x := abs(-9223372036854775808)"}), {}, "", "/1: Überlauf"},
        TLanguageCase{
            "OverflowOfIncrement", S({"x := 9223372036854775807; inc(x)"}), {}, "", "/1: Überlauf"},
        TLanguageCase{"OverflowOfRound", S({"x := round(1e19)"}), {}, "", "/1: Überlauf"},
        TLanguageCase{"OverflowOfReals", S({"x := 1e308 * 10"}), {}, "", "/1: Überlauf"},
        TLanguageCase{"TypeErrorOfOperator",
                      S({"x := 'a' + 1"}),
                      {},
                      "",
                      "/1: Typfehler: Zeichen + ganze Zahl"},
        TLanguageCase{"TypeErrorOfDivOnReal",
                      S({"x := 5 div 2.0"}),
                      {},
                      "",
                      "/1: Typfehler: ganze Zahl div reelle Zahl"},
        TLanguageCase{"TypeErrorOfNot", S({"x := not 'a'"}), {}, "", "/1: Typfehler: not Zeichen"},
        TLanguageCase{"TypeErrorOfCondition",
                      "B P\n  A x := 1\n  I x\n    B Ja-Block\n"
                      "    B Nein-Block\n",
                      {},
                      "",
                      "/2: Typfehler: Wahrheitswert erwartet, nicht ganze Zahl"},
        TLanguageCase{"TypeErrorOfComparison",
                      S({"x := 1 < 'a'"}),
                      {},
                      "",
                      "/1: Typfehler: ganze Zahl < Zeichen"},
        TLanguageCase{"TypeErrorOfDecimalsOnText",
                      S({"writeln('a':3:1)"}),
                      {},
                      "",
                      "/1: Typfehler: Zahl erwartet, nicht Zeichen"},
        TLanguageCase{"TypeErrorOfFunctionArgument",
                      S({"x := sqrt('4')"}),
                      {},
                      "",
                      "/1: Typfehler: Zahl erwartet, nicht Zeichen"},
        TLanguageCase{"TypeErrorOfIndexingANumber",
                      S({"x := 1; y := x[1]"}),
                      {},
                      "",
                      "/1: Typfehler: Feld oder Zeichenkette erwartet, nicht ganze Zahl"},
        TLanguageCase{"TypeErrorOfCountingLoop",
                      "B P\n  F i von 1 bis 2.5\n    B For-Block\n",
                      {},
                      "",
                      "/1: Typfehler: ganze Zahl erwartet, nicht reelle Zahl"},
        TLanguageCase{"EndOfInput",
                      S({"readln(x)"}),
                      {},
                      "",
                      "/1: Die Eingabe ist zu Ende: es gibt keine Zeile mehr zu lesen"},
        TLanguageCase{"StringIndexOutsideTheString",
                      S({"s := 'abc'; c := s[4]"}),
                      {},
                      "",
                      "/1: Der Index 4 liegt außerhalb der Zeichenkette (Länge 3)"},
        TLanguageCase{"CharacterCodeAbove255",
                      S({"c := chr(300)"}),
                      {},
                      "",
                      "/1: Der Zeichencode 300 liegt nicht zwischen 0 und 255"},
        TLanguageCase{"SqrtOfANegativeNumber",
                      S({"x := sqrt(-1)"}),
                      {},
                      "",
                      "/1: sqrt ist für -1 nicht definiert"},
        TLanguageCase{"LnOfZero", S({"x := ln(0)"}), {}, "", "/1: ln ist für 0 nicht definiert"},
        TLanguageCase{"StrToIntOfText",
                      S({"x := strtoint('12a')"}),
                      {},
                      "",
                      "/1: „12a“ ist keine ganze Zahl"},
        TLanguageCase{"WidthTooLarge",
                      S({"writeln(1:1000000)"}),
                      {},
                      "",
                      "/1: Die Breite 1000000 ist zu groß (höchstens 100000)"},
        TLanguageCase{"ArrayInsideArray",
                      S({"a[1] := 1; b[1] := a"}),
                      {},
                      "",
                      "/1: Typfehler: ein Feld kann kein Element eines Felds sein"},
        TLanguageCase{"ErrorInsideALoopNamesTheElement",
                      R"(B P
  A x := 3
  W true
    B While-Block
      A x := x - 1
      A writeln(6 div x)
)",
                      {},
                      "3\n6\n",
                      "/2/b1/2: Division durch 0"}));

// Texts that cannot be parsed: the run stops before its first step, at the first such text.
INSTANTIATE_TEST_SUITE_P(
    TextsThatCannotBeRun, Language,
    ::testing::Values(
        TLanguageCase{"ExpressionMissing",
                      S({"writeln('vorher')", "x := 1 +"}),
                      {},
                      "",
                      "/2: Diese Anweisung kann nicht ausgeführt werden: Ausdruck erwartet "
                      "(Spalte 9)"},
        TLanguageCase{"ClosingParenthesisMissing",
                      S({"x := (1"}),
                      {},
                      "",
                      "/1: Diese Anweisung kann nicht ausgeführt werden: „)“ erwartet (Spalte 8)"},
        TLanguageCase{"SemicolonMissing",
                      S({"x := 1 y := 2"}),
                      {},
                      "",
                      "/1: Diese Anweisung kann nicht ausgeführt werden: „;“ erwartet (Spalte 8)"},
        TLanguageCase{"AssignmentMissing",
                      S({"x"}),
                      {},
                      "",
                      "/1: Diese Anweisung kann nicht ausgeführt werden: „:=“ erwartet (Spalte 2)"},
        TLanguageCase{"NotAStatement",
                      S({"+ 1"}),
                      {},
                      "",
                      "/1: Diese Anweisung kann nicht ausgeführt werden: Anweisung erwartet "
                      "(Spalte 1)"},
        TLanguageCase{"UnknownCharacter",
                      S({"x := 1 @ 2"}),
                      {},
                      "",
                      "/1: Diese Anweisung kann nicht ausgeführt werden: Unbekanntes Zeichen „@“ "
                      "(Spalte 8)"},
        TLanguageCase{"OpenString",
                      S({"writeln('abc)"}),
                      {},
                      "",
                      "/1: Diese Anweisung kann nicht ausgeführt werden: Die Zeichenkette ist "
                      "nicht abgeschlossen (Spalte 9)"},
        TLanguageCase{"UnknownFunction",
                      S({"x := foo(1)"}),
                      {},
                      "",
                      "/1: Diese Anweisung kann nicht ausgeführt werden: Unbekannte Funktion "
                      "„foo“ (Spalte 6)"},
        TLanguageCase{"WrongNumberOfArguments",
                      S({"x := copy('a', 1)"}),
                      {},
                      "",
                      "/1: Diese Anweisung kann nicht ausgeführt werden: „copy“ braucht "
                      "3 Argumente (Spalte 6)"},
        TLanguageCase{"FunctionIsNoVariable",
                      S({"sqrt := 1"}),
                      {},
                      "",
                      "/1: Diese Anweisung kann nicht ausgeführt werden: „sqrt“ ist eine "
                      "Funktion, keine Variable (Spalte 1)"},
        TLanguageCase{"TwoComparisonsWithoutParentheses",
                      "B P\n  I x > 0 and y > 0\n    B Ja-Block\n    B Nein-Block\n",
                      {},
                      "",
                      "/1: Diese Anweisung kann nicht ausgeführt werden: Zwei Vergleiche "
                      "hintereinander: Vergleiche in Klammern setzen, z. B. (a > 0) and (b > 0) "
                      "(Spalte 13)"},
        TLanguageCase{"ConditionWithTrailingText",
                      "B P\n  W x > 0)\n    B While-Block\n",
                      {},
                      "",
                      "/1: Diese Anweisung kann nicht ausgeführt werden: Unerwartetes „)“ "
                      "(Spalte 6)"},
        TLanguageCase{"NewCountingLoop",
                      "B P\n  F ???\n    B For-Block\n",
                      {},
                      "",
                      "/1: Diese Anweisung kann nicht ausgeführt werden: Zählvariable erwartet "
                      "(Spalte 1)"},
        TLanguageCase{"CountingLoopWithoutBis",
                      "B P\n  F i von 1 to 10\n    B For-Block\n",
                      {},
                      "",
                      "/1: Diese Anweisung kann nicht ausgeführt werden: „bis“ erwartet "
                      "(Spalte 9)"},
        TLanguageCase{"CountingLoopWithoutEndValue",
                      "B P\n  F i von 1 bis\n    B For-Block\n",
                      {},
                      "",
                      "/1: Diese Anweisung kann nicht ausgeführt werden: Ausdruck erwartet "
                      "(Spalte 12)"},
        TLanguageCase{"CountingLoopStartValueWithError",
                      "B P\n  F i von ( bis 3\n    B For-Block\n",
                      {},
                      "",
                      "/1: Diese Anweisung kann nicht ausgeführt werden: Ausdruck erwartet "
                      "(Spalte 8)"},
        TLanguageCase{
            "AHundredLevelsOfParenthesesRun",
            S({"x := " + std::string(100, '(') + "1" + std::string(100, ')') + " + 1",
               "writeln(x, ' ', -(" + std::string(98, '(') + "2" + std::string(98, ')') + "))"}),
            {},
            "2 -2\n",
            ""},
        TLanguageCase{"AHundredAndOneLevelsOfParenthesesAreTooDeep",
                      S({"x := " + std::string(101, '(') + "1" + std::string(101, ')')}),
                      {},
                      "",
                      "/1: Diese Anweisung kann nicht ausgeführt werden: Der Ausdruck ist zu "
                      "tief verschachtelt (Spalte 107)"},
        TLanguageCase{"AHundredSignsRun",
                      S({"b := " + Repeated("not ", 100) + "true; writeln(b)"}),
                      {},
                      "TRUE\n",
                      ""},
        TLanguageCase{"SignsCountAsLevels",
                      S({"b := " + Repeated("not ", 101) + "true"}),
                      {},
                      "",
                      "/1: Diese Anweisung kann nicht ausgeführt werden: Der Ausdruck ist zu "
                      "tief verschachtelt (Spalte 406)"},
        TLanguageCase{"TypoDeepInsideIsFoundBeforeTheRun",
                      R"(B P
  A writeln('vorher')
  F i von 1 bis 3
    B For-Block
      I i = 2
        B Ja-Block
          A x := 1 *
        B Nein-Block
)",
                      {},
                      "",
                      "/2/b1/1/b1/1: Diese Anweisung kann nicht ausgeführt werden: Ausdruck "
                      "erwartet (Spalte 9)"}));

// A multiple selection over `selector` with the cases given as "label|statement" (a label
// "sonst" last is the "sonst" case), then "writeln('Ende')".
std::string Selection(const std::string& before, const std::string& selector,
                      std::initializer_list<std::string> cases) {
  std::string dump = "B P\n  A " + before + "\n  C " + selector + "\n";
  for (const std::string& c : cases) {
    const size_t bar = c.find('|');
    dump += "    B " + c.substr(0, bar) + "\n";
    if (bar != std::string::npos) dump += "      A " + c.substr(bar + 1) + "\n";
  }
  return dump + "  A writeln('Ende')\n";
}

INSTANTIATE_TEST_SUITE_P(
    MultipleSelection, Language,
    ::testing::Values(
        TLanguageCase{"TheCaseWhoseValueIsTheSelectorsRuns",
                      Selection("readln(n)", "n", {"1|writeln('eins')", "2, 3|writeln('zwei')"}),
                      {"3"},
                      "zwei\nEnde\n",
                      ""},
        TLanguageCase{"ARangeHoldsItsEnds",
                      Selection("n := 5", "n", {"1..4|writeln('a')", "5..9|writeln('b')"}),
                      {},
                      "b\nEnde\n",
                      ""},
        TLanguageCase{
            "NoCaseHoldingTheValueRunsSonst",
            Selection("n := 7", "n", {"1|writeln('a')", "2|writeln('b')", "sonst|writeln('c')"}),
            {},
            "c\nEnde\n",
            ""},
        TLanguageCase{"WithoutSonstNothingRuns",
                      Selection("n := 7", "n", {"1|writeln('a')", "2|writeln('b')"}),
                      {},
                      "Ende\n",
                      ""},
        TLanguageCase{
            "TheFirstCaseHoldingTheValueRunsAlone",
            Selection("n := 2", "n", {"1..3|writeln('a')", "2|writeln('b')", "sonst|writeln('c')"}),
            {},
            "a\nEnde\n",
            ""},
        TLanguageCase{"NegativeAndSignedLabels",
                      Selection("n := -2", "n + 0", {"+1|writeln('a')", "-3..-2|writeln('b')"}),
                      {},
                      "b\nEnde\n",
                      ""},
        TLanguageCase{"ACharacterSelectorAndCharacterRanges",
                      Selection("s := 'Hallo'", "s[2]",
                                {"'A'..'Z'|writeln('gross')", "'a'..'z', '_'|writeln('klein')"}),
                      {},
                      "klein\nEnde\n",
                      ""},
        TLanguageCase{"ACharacterCodeIsACharacterLabel",
                      Selection("c := chr(66)", "c", {"#65|writeln('A')", "#66|writeln('B')"}),
                      {},
                      "B\nEnde\n",
                      ""},
        TLanguageCase{"ATruthValueSelector",
                      Selection("n := 4", "n > 3", {"true|writeln('ja')", "false|writeln('nein')"}),
                      {},
                      "ja\nEnde\n",
                      ""},
        TLanguageCase{
            "TheSelectorIsComputedOnce",
            Selection("i := 0", "i + 1", {"1|i := 5", "6|writeln('zweimal')", "sonst|writeln(i)"}),
            {},
            "Ende\n",
            ""},
        TLanguageCase{"AnEmptyCaseRunsNothing",
                      Selection("n := 1", "n", {"1", "sonst|writeln('c')"}),
                      {},
                      "Ende\n",
                      ""},
        TLanguageCase{"ASelectorOfAnotherKindStopsTheRunAtTheSelection",
                      Selection("n := 'x'", "n", {"1|writeln('a')", "2|writeln('b')"}),
                      {},
                      "",
                      "/2: Typfehler: ganze Zahl erwartet, nicht Zeichen"},
        TLanguageCase{"ASelectorWithoutAValueStopsTheRun",
                      Selection("", "n", {"1|writeln('a')", "2|writeln('b')"}),
                      {},
                      "",
                      "/2: Die Variable „n“ hat noch keinen Wert"},
        TLanguageCase{"ALabelThatIsNoConstantIsFoundBeforeTheRun",
                      Selection("writeln('vorher')", "n", {"1|writeln('a')", "k|writeln('b')"}),
                      {},
                      "",
                      "/2/b2: Diese Anweisung kann nicht ausgeführt werden: Konstante erwartet "
                      "(eine Zahl, ein Zeichen wie 'a' oder true, false) (Spalte 1)"},
        TLanguageCase{
            "ALabelOfAnotherKindThanTheOthersIsFoundBeforeTheRun",
            Selection("writeln('vorher')", "n", {"1|writeln('a')", "2, 'x'|writeln('b')"}),
            {},
            "",
            "/2/b2: Diese Anweisung kann nicht ausgeführt werden: Zeichen passt nicht "
            "zu den anderen Fällen (ganze Zahl) (Spalte 4)"},
        TLanguageCase{"ALabelOfAnotherKindThanTheSelectorIsFoundBeforeTheRun",
                      Selection("writeln('vorher')", "n > 1", {"1|writeln('a')", "2"}),
                      {},
                      "",
                      "/2/b1: Diese Anweisung kann nicht ausgeführt werden: ganze Zahl passt "
                      "nicht zur Auswahl (Wahrheitswert) (Spalte 1)"},
        TLanguageCase{"AnEmptyRangeIsFoundBeforeTheRun",
                      Selection("n := 1", "n", {"1|writeln('a')", "9..2|writeln('b')"}),
                      {},
                      "",
                      "/2/b2: Diese Anweisung kann nicht ausgeführt werden: Der Bereich ist "
                      "leer: sein Anfang liegt hinter seinem Ende (Spalte 1)"},
        TLanguageCase{"ARealLabelIsFoundBeforeTheRun",
                      Selection("n := 1", "n", {"1.5|writeln('a')", "2|writeln('b')"}),
                      {},
                      "",
                      "/2/b1: Diese Anweisung kann nicht ausgeführt werden: ganze Zahl, "
                      "Zeichen oder Wahrheitswert erwartet, nicht reelle Zahl (Spalte 1)"},
        TLanguageCase{"AnEmptyLabelIsFoundBeforeTheRun",
                      Selection("n := 1", "n", {"|writeln('a')", "2|writeln('b')"}),
                      {},
                      "",
                      "/2/b1: Diese Anweisung kann nicht ausgeführt werden: Ausdruck erwartet "
                      "(Spalte 1)"},
        TLanguageCase{"ASelectorThatCannotBeParsedIsFoundBeforeTheRun",
                      Selection("n := 1", "n +", {"1|writeln('a')", "2|writeln('b')"}),
                      {},
                      "",
                      "/2: Diese Anweisung kann nicht ausgeführt werden: Ausdruck erwartet "
                      "(Spalte 4)"},
        TLanguageCase{
            "TheSonstCasesTextIsNoLabel",
            Selection("n := 3", "n", {"1|writeln('a')", "2|writeln('b')", "sonst|writeln('c')"}),
            {},
            "c\nEnde\n",
            ""},
        TLanguageCase{"NestedSelections",
                      "B P\n  A a := 2; b := 'y'\n  C a\n    B 1\n      A writeln(1)\n"
                      "    B 2\n      C b\n        B 'x'\n          A writeln('x')\n"
                      "        B 'y'\n          A writeln('y')\n    B sonst\n",
                      {},
                      "y\n",
                      ""}));

}  // namespace
}  // namespace velmora
