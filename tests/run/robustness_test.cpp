// Texts of any kind: the words of the language thrown together, and bytes of every value. Each is
// parsed or refused with a column inside the text; what parses runs for a bounded number of steps
// without harm; checking the texts and starting a run agree about the first bad text.
#include <gtest/gtest.h>

#include <random>

#include "run/program_run.h"
#include "run_fixture.h"
#include "tree_fixtures.h"

namespace velmora {
namespace {

using run::TProgramRun;
using run::TRunState;

// Joins pieces drawn with replacement and puts nothing between them, so neighbours can fuse into
// new words: "1" and "2.5" become "12.5", and two "/" start a comment. No piece holds a line end,
// so the result fits on one line of a dump.
std::string Soup(std::mt19937& rng, int pieces) {
  // Some pieces open what they don't close, such as "{", "'" and "a[", and the last two are a byte
  // above 127 and a control character.
  static const char* const kPieces[] = {"x",
                                        "y",
                                        "a[",
                                        "]",
                                        ":=",
                                        " := ",
                                        "(",
                                        ")",
                                        "1",
                                        "0",
                                        "2.5",
                                        "-",
                                        "+",
                                        "*",
                                        "/",
                                        " div ",
                                        " mod ",
                                        " and ",
                                        " or ",
                                        " not ",
                                        " xor ",
                                        "<",
                                        ">=",
                                        "=",
                                        "<>",
                                        " in ",
                                        "[1..3]",
                                        "'a'",
                                        "''",
                                        "'ab'",
                                        "#65",
                                        ",",
                                        ";",
                                        ":",
                                        "..",
                                        " ",
                                        "writeln(",
                                        "write(",
                                        "readln(",
                                        "Eingabe ",
                                        "Ausgabe ",
                                        "inc(",
                                        "dec(",
                                        "randomize",
                                        "sqrt(",
                                        "copy(",
                                        "length(",
                                        "chr(",
                                        "ord(",
                                        "round(",
                                        "random",
                                        "pi",
                                        "true",
                                        "false",
                                        "{",
                                        "}",
                                        "//",
                                        "$F",
                                        "9223372036854775807",
                                        "1e308",
                                        "'",
                                        "#",
                                        "\xE4",
                                        "\x01"};
  // Both bounds of the distribution are inclusive, hence the - 1.
  std::uniform_int_distribution<size_t> pick(0, std::size(kPieces) - 1);
  std::string s;
  for (int i = 0; i < pieces; ++i) s += kPieces[pick(rng)];
  return s;
}

// Texts that parse, with values of every kind thrown together: they run into type errors,
// overflows, missing values and the end of the input as well as to their end.
class TWellFormed {
 public:
  // The same seed repeats the same texts within one build. Another standard library may give other
  // texts, because the standard fixes the numbers of mt19937 but not how a distribution maps them.
  explicit TWellFormed(uint32_t seed) : rng_(seed) {}

  // The eleven cases are equally likely. Each must yield a text that parses whatever the nested
  // expressions are, because the test that uses this class counts on it; only the values may be
  // unfit.
  std::string Statement() {
    switch (Pick(0, 10)) {
      case 0:
        return Target() + " := " + Expression(3);
      case 1:
        return "x := " + Expression(2) + "; y := " + Expression(2);
      case 2:
        return "writeln(" + Expression(2) + ", " + Expression(1) + ":" + Expression(1) + ")";
      case 3:
        return "write(" + Expression(2) + ":" + Expression(1) + ":" + Expression(1) + ")";
      case 4:
        return "readln(" + Target() + ")";
      case 5:
        return "inc(" + Target() + "); dec(x, " + Expression(1) + ")";
      case 6:
        return "Eingabe x, y";
      case 7:
        return "Ausgabe " + Expression(2) + ", " + Expression(2);
      case 8:
        // Target() never returns s, so s is written only here, one character at a time, and
        // otherwise keeps the string that the test gives it first.
        return "s[" + Expression(1) + "] := " + Expression(1);
      case 9:
        return "randomize; x := random(" + Expression(1) + ")";
      default:
        // The empty text is a statement too and has to parse like the others.
        return "";
    }
  }
  // Nothing makes the result a truth value; a condition such as "2.5" parses and is left to fail
  // when it is tested.
  std::string Condition() { return Expression(3); }
  // The bounds can be of any kind the leaves offer, for example "i von 'a' bis (x + 7)".
  std::string Counting() { return "i von " + Leaf() + " bis " + Expression(2); }

 private:
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  // Gives something that can be assigned to: a plain variable, an element with one index or an
  // element with two. The indices are shallow expressions and may be of any kind.
  std::string Target() {
    switch (Pick(0, 3)) {
      case 0:
        return "x";
      case 1:
        return "y";
      case 2:
        return "a[" + Expression(1) + "]";
      default:
        return "m[" + Expression(1) + ", " + Expression(1) + "]";
    }
  }

  // The leaves mix kinds on purpose and include values at the edge of their range, so that a
  // single operator above them can already overflow.
  std::string Leaf() {
    static const char* const kLeaves[] = {"x",
                                          "y",
                                          "s",
                                          "i",
                                          "0",
                                          "1",
                                          "7",
                                          "-3",
                                          "2.5",
                                          "1e308",
                                          "9223372036854775807",
                                          "'a'",
                                          "'ab'",
                                          "''",
                                          "#65",
                                          "true",
                                          "false",
                                          "pi",
                                          "random"};
    return kLeaves[Pick(0, static_cast<int>(std::size(kLeaves)) - 1)];
  }

  // Each recursive call passes depth - 1 and depth 0 gives a leaf, so the nesting is bounded by
  // the first argument. Case 0 can end a branch early: Expression(3) may be just "x" or as deep as
  // "sqrt((x + abs(7)))".
  std::string Expression(int depth) {
    if (depth <= 0) return Leaf();
    static const char* const kOperators[] = {"+",  "-",   "*", "/",  "div", "mod", "and",
                                             "or", "xor", "=", "<>", "<",   ">="};
    static const char* const kOne[] = {
        "abs",      "sqr",      "sqrt",       "round", "trunc",  "frac",   "int",       "odd",
        "ord",      "chr",      "succ",       "pred",  "length", "upcase", "lowercase", "trim",
        "inttostr", "strtoint", "floattostr", "sin",   "cos",    "arctan", "exp",       "ln"};
    switch (Pick(0, 7)) {
      case 0:
        return Leaf();
      case 1:
        // Above the leaf "-3" this gives "--3", which has to parse as well.
        return "-" + Expression(depth - 1);
      case 2:
        return "not (" + Expression(depth - 1) + ")";
      case 3:
        // The conversion to std::string comes first because two character pointers can't be added.
        return std::string(kOne[Pick(0, static_cast<int>(std::size(kOne)) - 1)]) + "(" +
               Expression(depth - 1) + ")";
      case 4:
        return "copy(" + Expression(depth - 1) + ", " + Leaf() + ", " + Leaf() + ")";
      case 5:
        return "(" + Leaf() + " in [" + Leaf() + ", " + Leaf() + ".." + Leaf() + "])";
      // The range is made of two unrelated leaves, so it may run backwards, as in 7..0, or join
      // different kinds.
      case 6:
        return "a[" + Expression(depth - 1) + "]";
      default:
        // The outer parentheses fix the grouping whatever the precedence of the operators, and the
        // blanks keep words apart: "x div 7" and not "xdiv7".
        return "(" + Expression(depth - 1) + " " +
               kOperators[Pick(0, static_cast<int>(std::size(kOperators)) - 1)] + " " +
               Expression(depth - 1) + ")";
    }
  }

  std::mt19937 rng_;
};

// Draws from 1 to 255, so a zero byte never occurs. The distribution works on int because the
// standard doesn't allow it on character types; the cast then brings the value down to a byte.
std::string Bytes(std::mt19937& rng, int count) {
  std::uniform_int_distribution<int> byte(1, 255);
  std::string s;
  for (int i = 0; i < count; ++i) s += static_cast<char>(byte(rng));
  return s;
}

// Runs at most `steps` steps, giving three lines of input and then the end of it.
TRunState RunBounded(TProgramRun& run, int steps) {
  int lines = 0;
  // An iteration that ends in waiting counts as well, so Step() is called at most `steps` times
  // even if the program only reads.
  for (int i = 0; i < steps; ++i) {
    const TRunState state = run.Step();
    if (state == TRunState::WaitingForInput) {
      if (lines < 3) {
        // The lines are "0", "1" and "2", which can be read as numbers or as text.
        run.SupplyInput(std::to_string(lines++));
      } else {
        // From the fourth wait on there is no further line, and the read fails instead of waiting
        // until the iterations are used up.
        run.SupplyEndOfInput();
      }
    } else if (state != TRunState::Paused && state != TRunState::AtBreakpoint) {
      return state;
    }
  }
  // Reached when the bound is used up, for example by an endless loop, so the state returned need
  // not be a final one.
  return run.State();
}

// Returns whether the program ran (all its texts parsed).
bool CheckDocument(TBlock& root) {
  const std::vector<run::TTextProblem> problems = run::CheckTexts(root);
  for (const run::TTextProblem& p : problems) {
    EXPECT_GE(p.Column, 1);
    // One past the end is allowed because a text can break off too early: "x := 1 +" has 8
    // characters and is refused at column 9.
    EXPECT_LE(p.Column, static_cast<int>(p.Element->Text.size()) + 1) << p.Element->Text;
    EXPECT_FALSE(p.Detail.empty());
    // Checking the element by itself must find the same place as checking the whole tree. The test
    // for a value comes before its column is read.
    const std::optional<run::TTextProblem> alone = run::CheckText(*p.Element);
    EXPECT_TRUE(alone && alone->Column == p.Column) << p.Element->Text;
  }
  testing::TOutputText output;
  TProgramRun run(root, output);
  if (!problems.empty()) {
    // The constructor has already parsed the texts, so the failure is there before any step, and
    // it names the first problem in the order of CheckTexts.
    EXPECT_EQ(run.State(), TRunState::Failed);
    EXPECT_EQ(run.Error().Element, problems.front().Element);
    EXPECT_EQ(run.Error().Message, problems.front().Message());
    return false;
  }
  EXPECT_NE(run.State(), TRunState::Failed) << run.Error().Message;
  const TRunState end = RunBounded(run, 300);
  if (end == TRunState::Failed) {
    // Failing while it runs is a proper end for such a program, as long as it says why.
    EXPECT_FALSE(run.Error().Message.empty());
  }
  // Called only to see that the variables can be described in whatever state the run ended; the
  // result isn't needed.
  run.Variables();
  return true;
}

// Puts the statement in three places and the condition in two, at the top and inside branches. One
// bad text thus gives several problems, which makes the order of reporting matter.
std::string Document(const std::string& statement, const std::string& condition,
                     const std::string& counting) {
  return "B P\n  A " + statement + "\n  W " + condition + "\n    B While-Block\n      A " +
         statement + "\n  F " + counting + "\n    B For-Block\n  I " + condition +
         "\n    B Ja-Block\n    B Nein-Block\n      A " + statement + "\n";
}

// The dump keeps a text on one line; line ends inside texts would end it.
std::string OneLine(std::string s) {
  // Replacing instead of removing keeps the length of the text.
  for (char& c : s) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return s;
}

// A chain of operators on one level is as long as the text; checking, running and dropping it
// must not recurse along it (40,000 terms overflowed the stack).
TEST(RunRobustness, LongFlatExpressionsRun) {
  struct TCase {
    std::string first, rest;
    int terms;
    std::string write, output;
  };
  const TCase cases[] = {
      {"0.5", "+0.5", 40000, "writeln(x:0:1)", "20000.0\n"},
      {"'a'", " + 'b'", 40000, "writeln(length(x), copy(x, 39999, 2))", "40000bb\n"},
      {"1", "+1", 90000, "writeln(x)", "90000\n"},
      {"y", " - y", 40000, "writeln(x)", "-39998\n"},
      {"y", " * y + y", 40000, "writeln(x)", "40000\n"},
      {"(y = 1)", " and (y > 0)", 40000, "writeln(x)", "TRUE\n"},
      {"y", " or 6 xor 2", 40000, "writeln(x)", "5\n"},
  };
  for (const TCase& c : cases) {
    std::string text = "x := " + c.first;
    for (int i = 1; i < c.terms; ++i) text += c.rest;
    auto root = testing::TreeFromDump(testing::StatementsDump({"y := 1", text, c.write}));
    EXPECT_TRUE(run::CheckTexts(*root).empty()) << c.first << c.rest;
    const testing::TRunOutcome outcome = testing::RunToEnd(*root);
    EXPECT_EQ(outcome.Error, "") << c.first << c.rest;
    EXPECT_EQ(outcome.Output, c.output) << c.first << c.rest;
  }
}

TEST(RunRobustness, WordsOfTheLanguageThrownTogether) {
  std::mt19937 rng(5);
  for (int i = 0; i < 1500; ++i) {
    // The length goes from 1 to 10 pieces in turn; short soups have a fair chance of parsing, long
    // ones mostly test the refusal.
    const int n = 1 + i % 10;
    // The words "von" and "bis" are given, so that the soup reaches the parsing of the bounds.
    auto root = testing::TreeFromDump(
        Document(Soup(rng, n), Soup(rng, n), "i von " + Soup(rng, 1) + " bis " + Soup(rng, 2)));
    CheckDocument(*root);
    // The checks in CheckDocument don't end the test by themselves; this stops at the first
    // document that fails one.
    if (HasFailure()) return;
  }
}

TEST(RunRobustness, WellFormedTextsOfMixedKindsRunOrStopWithAMessage) {
  TWellFormed make(3);
  int ran = 0;
  for (int i = 0; i < 1000; ++i) {
    const std::string first = make.Statement();
    // Only s, x and y get values at the start. Reading i before the counting loop, or an element
    // of a or m before it is assigned, meets a missing value.
    auto root = testing::TreeFromDump(
        "B P\n  A s := 'abc'; x := 1; y := 2\n  A " + first + "\n  W " + make.Condition() +
        "\n    B While-Block\n      A " + make.Statement() + "\n  F " + make.Counting() +
        "\n    B For-Block\n      A " + make.Statement() + "\n  R " + make.Condition() +
        "\n    B RepeatUntil-Block\n      A " + make.Statement() + "\n");
    // The bool counts as 0 or 1. A generated text that is refused lowers the sum and fails the
    // check below, even where CheckDocument finds nothing wrong.
    ran += CheckDocument(*root);
    if (HasFailure()) return;
  }
  EXPECT_EQ(ran, 1000);
}

TEST(RunRobustness, BytesOfEveryValue) {
  std::mt19937 rng(9);
  for (int i = 0; i < 300; ++i) {
    const int n = 1 + i % 40;
    // OneLine is needed because the bytes can include 10 and 13, which would split the dump into
    // other lines.
    auto root = testing::TreeFromDump(
        Document(OneLine(Bytes(rng, n)), OneLine(Bytes(rng, n)), OneLine(Bytes(rng, n))));
    CheckDocument(*root);
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace velmora
