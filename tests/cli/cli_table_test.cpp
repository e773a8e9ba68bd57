// velmora-cli run --table: the desk-check table as CSV, byte for byte, against --trace and
// against what the program prints.
#include <gtest/gtest.h>

#include "cli_runner.h"
#include "model/structure_file.h"
#include "random_programs.h"
#include "run_fixture.h"
#include "tree_fixtures.h"

namespace velmora {
namespace {

using testing::RunCli;
using testing::StatementsDump;

constexpr const char* kBom = "\xEF\xBB\xBF";

class CliTable : public ::testing::Test {
 protected:
  std::string File(const std::string& structure) {
    return dir_.Write("p" + std::to_string(++files_) + ".str", structure);
  }
  // Runs the dump's document with --table (and more options); the table's bytes in `table`.
  testing::TCliRun Run(const std::string& dump, const std::string& input,
                       std::vector<std::string> options = {}) {
    return RunStructure(WriteStructure(*testing::TreeFromDump(dump)), input, options);
  }
  testing::TCliRun RunStructure(const std::string& structure, const std::string& input,
                                std::vector<std::string> options = {}) {
    const std::string out = dir_.Path("t" + std::to_string(files_ + 1) + ".csv");
    std::vector<std::string> args = {"run", File(structure), "--table", out};
    args.insert(args.end(), options.begin(), options.end());
    const testing::TCliRun r = RunCli(args, input);
    table = testing::ReadFileBytes(out);
    return r;
  }

  // The lines of the table without the byte-order mark, each without its CR LF.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    EXPECT_EQ(table.substr(0, 3), kBom);
    size_t at = 3;
    while (at < table.size()) {
      const size_t end = table.find("\r\n", at);
      EXPECT_NE(end, std::string::npos);
      if (end == std::string::npos) break;
      lines.push_back(table.substr(at, end - at));
      at = end + 2;
    }
    return lines;
  }

  testing::TTempDir dir_;
  int files_ = 0;
  std::string table;
};

TEST_F(CliTable, OneLinePerStepWithEveryVariableAfterIt) {
  const auto r = Run(R"(B P
  A readln(n); s := 0
  F i von 1 bis n
    B For-Block
      A s := s + i; a[i] := s * 0.5
  I s > 2
    B Ja-Block
)"
                     "      A t := 'gro\xDF; \"sehr\"'; ok := true\n"
                     "    B Nein-Block\n",
                     "2\n");
  EXPECT_EQ(r.ExitCode, 0);
  EXPECT_EQ(r.Out, "");
  EXPECT_EQ(table, std::string(kBom) +
                       "Schritt;Element;n;s;i;a;t;ok\r\n"
                       "1;/;;;;;;\r\n"
                       "2;/1;2;0;;;;\r\n"
                       "3;/2;2;0;1;;;\r\n"
                       "4;/2/b1;2;0;1;;;\r\n"
                       "5;/2/b1/1;2;1;1;[1: 0.5];;\r\n"
                       "6;/2;2;1;2;[1: 0.5];;\r\n"
                       "7;/2/b1;2;1;2;[1: 0.5];;\r\n"
                       "8;/2/b1/1;2;3;2;[1: 0.5, 2: 1.5];;\r\n"
                       "9;/2;2;3;2;[1: 0.5, 2: 1.5];;\r\n"
                       "10;/3;2;3;2;[1: 0.5, 2: 1.5];;\r\n"
                       "11;/3/b1;2;3;2;[1: 0.5, 2: 1.5];;\r\n"
                       "12;/3/b1/1;2;3;2;[1: 0.5, 2: 1.5];\"gro\xC3\x9F; \"\"sehr\"\"\";TRUE\r\n");
}

TEST_F(CliTable, IsWrittenUpToTheStepThatFailedOrTheStepLimit) {
  const auto failed = Run(StatementsDump({"x := 1", "y := x div 0"}), "");
  EXPECT_EQ(failed.ExitCode, 1);
  EXPECT_EQ(failed.Err, "Laufzeitfehler in /2: Division durch 0\n");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Schritt;Element;x", "1;/;", "2;/1;1", "3;/2;1"}));

  const auto limited = Run("B P\n  A x := 0\n  W true\n    B While-Block\n      A x := x + 1\n", "",
                           {"--max-steps", "5"});
  EXPECT_EQ(limited.Err, "Schrittgrenze erreicht\n");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Schritt;Element;x", "1;/;", "2;/1;0", "3;/2;0",
                                               "4;/2/b1;0", "5;/2/b1/1;1"}));

  // A text that cannot be run fails the run before its first step: only the heading.
  const auto unparsed = Run(StatementsDump({"x := (1"}), "");
  EXPECT_EQ(unparsed.ExitCode, 1);
  EXPECT_EQ(table, std::string(kBom) + "Schritt;Element;\r\n");

  // A block alone, with the paths of the document.
  const auto block = Run("B P\n  A writeln(1)\n  B Teil\n    A z := 'a'\n", "", {"--block", "/2"});
  EXPECT_EQ(block.Out, "");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Schritt;Element;z", "1;/2;", "2;/2/1;a"}));
}

TEST_F(CliTable, ATableThatCannotBeWrittenFailsTheCommandAndTheRunStillRuns) {
  const std::string file =
      File(WriteStructure(*testing::TreeFromDump(StatementsDump({"writeln(7)"}))));
  const auto r = RunCli({"run", file, "--table", dir_.Path("fehlt/t.csv")}, "");
  EXPECT_EQ(r.Out, "7\n");
  EXPECT_EQ(r.ExitCode, 1);
  EXPECT_NE(r.Err.find("kann nicht erstellt werden"), std::string::npos) << r.Err;
}

// The table over the program's own file, by its name or another way to it, is refused before
// anything runs: the file stays as it was.
TEST_F(CliTable, TheTableIsNeverWrittenOverTheProgram) {
  const std::string structure =
      WriteStructure(*testing::TreeFromDump(StatementsDump({"writeln(7)"})));
  const std::string file = File(structure);
  const std::string other = dir_.Path("./") + file.substr(file.rfind('/') + 1);
  for (const std::string& target : {file, other}) {
    const auto r = RunCli({"run", file, "--table", target}, "");
    EXPECT_EQ(r.ExitCode, 2) << target;
    EXPECT_EQ(r.Out, "") << target;
    EXPECT_EQ(r.Err.substr(0, r.Err.find('\n')),
              "velmora-cli: --table " + target + ": das ist die Datei des Programms");
    EXPECT_EQ(testing::ReadFileBytes(file), structure) << target;
  }
}

// The rows name the elements --trace names, in its order, one per step.
TEST_F(CliTable, TheRowsAreTheTracesSteps) {
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    const testing::TRandomProgram p = testing::RandomProgram(seed);
    std::string input;
    for (size_t k = 0; k < 300; ++k) input += p.Input[k] + "\n";
    const auto r = RunStructure(WriteStructure(*p.Root), input, {"--trace"});
    std::vector<std::string> trace = testing::Lines(r.Err);
    if (!trace.empty() && trace.back().rfind("Laufzeitfehler", 0) == 0) trace.pop_back();
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), trace.size() + 1) << "seed " << seed;
    const size_t columns = std::count(lines[0].begin(), lines[0].end(), ';');
    for (size_t k = 0; k < trace.size(); ++k) {
      const std::string prefix = std::to_string(k + 1) + ";" + trace[k] + ";";
      EXPECT_EQ(lines[k + 1].substr(0, prefix.size()), prefix) << "seed " << seed;
      // Every line has a field for every variable (a quoted field may hold a ";").
      if (lines[k + 1].find('"') == std::string::npos) {
        EXPECT_EQ(std::count(lines[k + 1].begin(), lines[k + 1].end(), ';'), columns);
      }
    }
    if (HasFailure()) return;
  }
}

// What the program prints after each of its statements is what the table holds after them.
TEST_F(CliTable, CellsAreWhatTheProgramPrints) {
  const auto r = Run(R"(B P
  A n := 0; s := ''; c := 'a'; b := false; r := 1.0; writeln(n, ';', s, ';', c, ';', b, ';', floattostr(r))
  W n < 6
    B While-Block
      A n := n + 1; s := s + c; c := succ(c); b := not b; r := r / 3; writeln(n, ';', s, ';', c, ';', b, ';', floattostr(r))
)",
                     "");
  ASSERT_EQ(r.ExitCode, 0);
  const std::vector<std::string> printed = testing::Lines(r.Out);
  std::vector<std::string> rows;
  for (const std::string& line : Lines()) {
    const size_t first = line.find(';');
    const size_t second = line.find(';', first + 1);
    const std::string path = line.substr(first + 1, second - first - 1);
    if (path == "/1" || path == "/2/b1/1") rows.push_back(line.substr(second + 1));
  }
  EXPECT_EQ(rows, printed);
  EXPECT_EQ(printed.size(), 7u);
}

}  // namespace
}  // namespace velmora
