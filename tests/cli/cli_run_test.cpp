// velmora-cli run: standard input and output, exit status, messages and the trace, byte for byte.
#include <gtest/gtest.h>

#include "cli_runner.h"
#include "model/structure_file.h"
#include "run_fixture.h"
#include "tree_fixtures.h"

namespace velmora {
namespace {

using testing::RunCli;
using testing::StatementsDump;

// Runs whole programs with velmora-cli run and compares output, messages and exit status exactly.
// Each test describes its program as a dump; File turns that into a structure file and Run passes
// it on with the standard input and further options. The program's own output goes to standard
// output, while errors and the trace go to standard error. A run that ends early gives status 1,
// and wrong arguments give 2.
class CliRun : public ::testing::Test {
 protected:
  // Writes the document of the dump as a structure file and returns its path.
  std::string File(const std::string& dump) {
    // The counter gives each document a name of its own (p1.str, p2.str), so a test that runs
    // several programs does not overwrite an earlier one.
    return dir_.Write("p" + std::to_string(++files_) + ".str",
                      WriteStructure(*testing::TreeFromDump(dump)));
  }
  testing::TCliRun Run(const std::string& dump, const std::string& input,
                       std::vector<std::string> options = {}) {
    std::vector<std::string> args = {"run", File(dump)};
    args.insert(args.end(), options.begin(), options.end());
    return RunCli(args, input);
  }

  testing::TTempDir dir_;
  int files_ = 0;
};

TEST_F(CliRun, WritesTheOutputAndEndsWithZero) {
  const auto r = Run(StatementsDump({"write('a', 1)", "writeln(2.5:0:1)"}), "");
  // write ends no line, so a and 1 are followed directly by 2.5 on the same line.
  EXPECT_EQ(r.Out, "a12.5\n");
  EXPECT_EQ(r.Err, "");
  EXPECT_EQ(r.ExitCode, 0);
}

TEST_F(CliRun, ReadsOneLineOfStandardInputPerVariable) {
  // The first statement takes two lines, one for each variable, and CR LF is accepted as well as
  // LF: 3 + 4 gives 7. The last line counts although no line end follows it.
  const auto r = Run(StatementsDump({"Eingabe a, b", "Ausgabe a + b", "readln(c); writeln(c)"}),
                     "3\r\n4\nletzte Zeile ohne Ende");
  EXPECT_EQ(r.Out, "7\nletzte Zeile ohne Ende\n");
  EXPECT_EQ(r.ExitCode, 0);
}

TEST_F(CliRun, ALineEndsAtLfCrOrCrLf) {
  const auto r = Run(StatementsDump({"readln(a); readln(b); readln(c); readln(d); readln(e)",
                                     "writeln(a, '|', b, '|', c, '|', d, '|', e)"}),
                     "eins\rzwei\r\ndrei\n\r\nf\xC3\xBCnf\r");
  EXPECT_EQ(r.Out, "eins|zwei|drei||f\xC3\xBCnf\n");
  EXPECT_EQ(r.ExitCode, 0);
  // A CR ends the last line too; the LF after it is no line of its own.
  const auto last = Run(StatementsDump({"readln(a); writeln(a); readln(b)"}), "x\r\n");
  EXPECT_EQ(last.Out, "x\n");
  EXPECT_EQ(last.Err,
            "Laufzeitfehler in /1: Die Eingabe ist zu Ende: es gibt keine Zeile mehr zu lesen\n");
}

// /dev/zero and a pipe that never ends its line: the line is refused as soon as it passes the
// length of a string, also when it is only skipped.
TEST_F(CliRun, AnEndlessLineIsRefusedOnceItPassesTheLimit) {
  for (const std::string& statement : {std::string("readln(s)"), std::string("readln")}) {
    const std::string file = File(StatementsDump({"writeln('vorher')", statement}));
    const auto r = testing::RunProgram({VELMORA_CLI, "run", file}, "/dev/zero");
    EXPECT_EQ(r.Out, "vorher\n");
    EXPECT_EQ(r.Err,
              "Laufzeitfehler in /2: Die Eingabezeile ist zu lang (mehr als 16777216 Zeichen)\n");
    EXPECT_EQ(r.ExitCode, 1);
  }
  // Just below the limit is a line like any other, of characters of two bytes too.
  std::string line;
  for (size_t i = 0; i < (size_t{16} << 20); ++i) line += "\xC3\xA4";
  const auto r = Run(StatementsDump({"readln(s); writeln(length(s), s[1] = #228)"}), line);
  EXPECT_EQ(r.Out, "16777216TRUE\n");
  EXPECT_EQ(r.ExitCode, 0);
}

// A chain of 40,000 operators is computed without recursion along it.
TEST_F(CliRun, ALongFlatExpressionRuns) {
  std::string real = "x := 0.5", text = "s := 'a'", whole = "n := 1";
  for (int i = 1; i < 40000; ++i) {
    real += "+0.5";
    text += "+'a'";
  }
  for (int i = 1; i < 90000; ++i) whole += "+1";
  const auto r =
      Run(StatementsDump({real, text, whole, "writeln(x:0:1, ' ', length(s), ' ', n)"}), "");
  EXPECT_EQ(r.Out, "20000.0 40000 90000\n");
  EXPECT_EQ(r.Err, "");
  EXPECT_EQ(r.ExitCode, 0);
}

TEST_F(CliRun, ConvertsBetweenWindows1252InsideAndUtf8Outside) {
  // The ä arrives as two bytes but has length 1, because the program works on Windows-1252 text.
  // The output is turned back into UTF-8.
  const auto r = Run(StatementsDump({"readln(s); writeln(length(s), ' ', s, ' Gr\xF6\xDF"
                                     "e')"}),
                     "\xC3\xA4\n");
  EXPECT_EQ(r.Out,
            "1 \xC3\xA4 Gr\xC3\xB6\xC3\x9F"
            "e\n");
}

TEST_F(CliRun, ARuntimeErrorKeepsTheOutputSoFarAndNamesTheElement) {
  const auto r = Run(StatementsDump({"writeln('vorher')", "x := 0; writeln(1 div x)"}), "");
  EXPECT_EQ(r.Out, "vorher\n");
  EXPECT_EQ(r.Err, "Laufzeitfehler in /2: Division durch 0\n");
  EXPECT_EQ(r.ExitCode, 1);
}

TEST_F(CliRun, RunsInEnglishWhereTheEnvironmentAsksForIt) {
  const std::string program =
      File(StatementsDump({"writeln('vorher')", "x := 0; writeln(1 div x)"}));
  const auto r = testing::RunCliIn("en_US.UTF-8", {"run", program});
  EXPECT_EQ(r.Out, "vorher\n");  // what the program writes is its own
  EXPECT_EQ(r.Err, "Runtime error in /2: Division by 0\n");
  EXPECT_EQ(r.ExitCode, 1);
  const auto unread =
      testing::RunCliIn("en_US.UTF-8", {"run", File(StatementsDump({"readln(n)"}))});
  EXPECT_EQ(unread.Err,
            "Runtime error in /1: The input has ended: there is no line left to read\n");
}

TEST_F(CliRun, ATextThatCannotBeParsedStopsTheRunBeforeItStarts) {
  // The loop's condition has three characters, so the operand is missed at column 4, just past its
  // end. The statement before it prints nothing, because the texts are parsed before the first
  // element runs.
  const auto r = Run("B P\n  A writeln('a')\n  W x <\n    B While-Block\n", "");
  EXPECT_EQ(r.Out, "");
  EXPECT_EQ(r.Err,
            "Laufzeitfehler in /2: Diese Anweisung kann nicht ausgeführt werden: Ausdruck "
            "erwartet (Spalte 4)\n");
  EXPECT_EQ(r.ExitCode, 1);
}

TEST_F(CliRun, TheEndOfInputIsAnError) {
  const auto r = Run(StatementsDump({"readln(x)"}), "");
  EXPECT_EQ(r.Err,
            "Laufzeitfehler in /1: Die Eingabe ist zu Ende: es gibt keine Zeile mehr zu lesen\n");
  EXPECT_EQ(r.ExitCode, 1);
}

TEST_F(CliRun, MaxStepsCountsElementsThatRan) {
  // The root block counts as a step too: 1 for it and 2 for the statements.
  const std::string program = StatementsDump({"writeln('a')", "writeln('b')"});  // 3 steps
  const auto enough = Run(program, "", {"--max-steps", "3"});
  EXPECT_EQ(enough.Out, "a\nb\n");
  EXPECT_EQ(enough.ExitCode, 0);

  const auto short_ = Run(program, "", {"--max-steps", "2"});
  EXPECT_EQ(short_.Out, "a\n");
  EXPECT_EQ(short_.Err, "Schrittgrenze erreicht\n");
  EXPECT_EQ(short_.ExitCode, 1);

  // The last --max-steps wins. With 5 the program would finish and print both lines; with 0 not
  // even the root runs.
  const auto none = Run(program, "", {"--max-steps", "5", "--max-steps", "0"});
  EXPECT_EQ(none.Out, "");
  EXPECT_EQ(none.Err, "Schrittgrenze erreicht\n");
}

TEST_F(CliRun, MaxStepsEndsAnEndlessLoop) {
  // The limit is used up as 1 + 3 * 3 = 10, so the run stops before the fourth test of the
  // condition.
  const auto r =
      Run("B P\n  W true\n    B While-Block\n      A write('x')\n", "", {"--max-steps", "10"});
  EXPECT_EQ(r.Out, "xxx");  // /, then the test, the body and its statement three times
  EXPECT_EQ(r.Err, "Schrittgrenze erreicht\n");
  EXPECT_EQ(r.ExitCode, 1);
}

TEST_F(CliRun, TraceWritesThePathOfEachElementAsItStarts) {
  // A repeat shows its body first and its own path only when the condition is tested: x is 1 after
  // the first pass and 2 after the second, which ends it. The decision then takes its first block,
  // so nothing is printed. The for loop is listed again after its single pass, when it finds that
  // no value is left.
  const auto r = Run(R"(B P
  A x := 0
  R x = 2
    B RepeatUntil-Block
      A x := x + 1
  I x = 2
    B Ja-Block
    B Nein-Block
      A writeln('nein')
  F i von 1 bis 1
    B For-Block
)",
                     "", {"--trace"});
  EXPECT_EQ(r.Out, "");
  EXPECT_EQ(r.Err,
            "/\n/1\n"
            "/2/b1\n/2/b1/1\n/2\n/2/b1\n/2/b1/1\n/2\n"
            "/3\n/3/b1\n"
            "/4\n/4/b1\n/4\n");
  EXPECT_EQ(r.ExitCode, 0);
}

TEST_F(CliRun, TraceLinesComeBeforeTheErrorLine) {
  // A path is written before its element runs, so the failing element itself is in the trace.
  const auto r = Run(StatementsDump({"x := 1 div 0"}), "", {"--trace"});
  EXPECT_EQ(r.Err, "/\n/1\nLaufzeitfehler in /1: Division durch 0\n");
}

TEST_F(CliRun, BlockRunsOneBlockAndPathsStayThoseOfTheDocument) {
  // Only the chosen block runs, so the 1 is not printed. The failing statement is still named
  // /2/2, counted from the document's root and not from the block.
  const auto r = Run("B P\n  A writeln(1)\n  B Teil\n    A writeln(2)\n    A x := y\n", "",
                     {"--block", "/2", "--trace"});
  EXPECT_EQ(r.Out, "2\n");
  EXPECT_EQ(r.Err,
            "/2\n/2/1\n/2/2\nLaufzeitfehler in /2/2: Die Variable „y“ hat noch keinen Wert\n");
  EXPECT_EQ(r.ExitCode, 1);
}

TEST_F(CliRun, WrongUsageEndsWithTwo) {
  const std::string file = File(StatementsDump({"writeln(1)"}));
  // The last case names a file that does not exist and still expects 2, so a bad option value is
  // found before the file is opened.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"run", file, "--max-steps", "-1"},
           {"run", file, "--max-steps", "zehn"},
           {"run", file, "--max-steps"},
           {"run", file, "--block", "/1"},  // a statement, not a block
           {"run", file, "--block", "/7"},
           {"run", file, "--view", "struktogramm"},
           {"run"},
           {"dump", file, "--trace"},
           {"run", "fehlt.str", "--max-steps", "x"}}) {
    const auto r = RunCli(args, "");
    EXPECT_EQ(r.ExitCode, 2) << ::testing::PrintToString(args);
    EXPECT_EQ(r.Out, "");
    EXPECT_TRUE(r.Err.starts_with("velmora-cli: ")) << r.Err;
  }
}

TEST_F(CliRun, AFileThatCannotBeReadEndsWithOne) {
  // The arguments are right here, so the status is 1 and the message names the file instead of the
  // usage.
  const auto r = RunCli({"run", dir_.Path("fehlt.str")}, "");
  EXPECT_EQ(r.ExitCode, 1);
  EXPECT_EQ(r.Err, "Datei " + dir_.Path("fehlt.str") + " kann nicht geöffnet werden\n");
}

TEST_F(CliRun, UsageTextShowsTheRunCommand) {
  const auto r = RunCli({"run"}, "");
  EXPECT_NE(r.Err.find("velmora-cli run DATEI.str [--block PFAD] [--max-steps N] [--trace]"),
            std::string::npos);
}

}  // namespace
}  // namespace velmora
