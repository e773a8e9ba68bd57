// The interpreter against Free Pascal: random programs of whole numbers run by velmora-cli run
// and, exported, wrapped and compiled, by fpc print the same; and reals print the same digits.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <random>

#include "cli/document_file.h"
#include "cli_runner.h"
#include "free_pascal.h"
#include "model/structure_file.h"
#include "pascal/pascal_export.h"
#include "run/real_text.h"
#include "run_fixture.h"
#include "tree_fixtures.h"

namespace velmora {
namespace {

using testing::TTempDir;

#define REQUIRE_FREE_PASCAL(fpc)                                                        \
  const std::optional<std::string> fpc = testing::FindFreePascal();                     \
  if (!fpc) {                                                                           \
    GTEST_SKIP() << "Free Pascal (fpc) is not installed; ./scripts/setup installs the " \
                    "package fp-compiler";                                              \
  }

// How the run ended, in the words the Pascal wrapper prints for an exception.
std::string ErrorTag(const testing::TCliRun& r) {
  if (r.ExitCode == 0 && r.Err.empty()) return "";
  if (r.ExitCode == 1 && r.Err.ends_with(": Überlauf\n")) return "#ERROR EIntOverflow\n";
  if (r.ExitCode == 1 && r.Err.ends_with(": Division durch 0\n")) return "#ERROR EDivByZero\n";
  return "#ERROR " + std::to_string(r.ExitCode) + " " + r.Err;
}

// The part of `text` that ends with the marker line of program k.
std::string Segment(const std::string& text, size_t& from, int k) {
  const std::string marker = "#END" + std::to_string(k) + "\n";
  const size_t at = text.find(marker, from);
  if (at == std::string::npos) return "<missing " + marker + ">";
  std::string segment = text.substr(from, at - from);
  from = at + marker.size();
  return segment;
}

// The source lines that compiler messages "name(LINE,COLUMN) Error: ..." point at.
std::string WithLinesInError(const std::string& messages, const std::string& source) {
  const std::vector<std::string> lines = testing::Lines(source);
  std::string out;
  for (const std::string& m : testing::Lines(messages)) {
    const size_t open = m.find('(');
    if (open == std::string::npos || m.find("Error") == std::string::npos) continue;
    const size_t line = std::strtoul(m.c_str() + open + 1, nullptr, 10);
    if (line >= 1 && line <= lines.size()) out += "\n" + m + "\n  " + lines[line - 1];
  }
  return out;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

// Many programs in one Free Pascal unit (each a procedure, its input assigned to Input before
// the call), so that one compilation serves them all.
TEST(FreePascalDifferential, RandomWholeNumberProgramsPrintWhatFreePascalPrints) {
  REQUIRE_FREE_PASCAL(fpc);
  constexpr int kPrograms = 60;
  TTempDir dir;
  std::string source = "{$mode objfpc}{$Q+}\nprogram differential;\nuses sysutils;\n\n";
  std::string main = "begin\n";
  std::vector<std::string> ours;
  std::vector<std::string> dumps;
  std::vector<std::string> pascal;
  for (int k = 1; k <= kPrograms; ++k) {
    testing::TRandomProgram p = testing::RandomWholeNumberProgram(static_cast<uint32_t>(k));
    const std::string file = dir.Write("p" + std::to_string(k) + ".str", WriteStructure(*p.Root));
    const std::string input = Joined(p.Input);
    dir.Write("in" + std::to_string(k) + ".txt", input);

    const testing::TCliRun r = testing::RunCli({"run", file}, input);
    ours.push_back(r.Out + ErrorTag(r));

    // The document as it was read back, exported as "Exportieren" writes it.
    TReadResult loaded = cli::LoadDocument(file);
    ASSERT_TRUE(loaded.Root) << loaded.Error.Message;
    const std::string body = ExportDocument(*loaded.Root);
    dumps.push_back(testing::DumpOf(*loaded.Root));
    pascal.push_back(body);
    std::string vars;
    for (const std::string& v : p.Variables) vars += (vars.empty() ? "" : ", ") + v;
    source += "procedure P" + std::to_string(k) + ";\nvar " + vars + ": int64;\nbegin\n" + body +
              "end;\n\n";
    main += "  Close(Input); AssignFile(Input, 'in" + std::to_string(k) +
            ".txt'); Reset(Input);\n  try P" + std::to_string(k) +
            "; except on E: Exception do writeln('#ERROR ', E.ClassName); end;\n  writeln('#END" +
            std::to_string(k) + "');\n";
  }
  source += main + "end.\n";
  const std::optional<std::string> failure =
      testing::CompileFreePascal(*fpc, dir.Path(""), "differential", source);
  ASSERT_FALSE(failure) << *failure << WithLinesInError(*failure, source);
  const testing::TCliRun compiled = testing::RunProgram({"./differential"}, "", dir.Path(""));
  ASSERT_EQ(compiled.ExitCode, 0) << compiled.Err;

  size_t from = 0;
  int errors = 0;
  for (int k = 1; k <= kPrograms; ++k) {
    const std::string theirs = Segment(compiled.Out, from, k);
    const std::string& mine = ours[k - 1];
    if (mine == theirs) {
      if (theirs.find("#ERROR") != std::string::npos) ++errors;
      continue;
    }
    // The smallest whole number div -1 is an overflow here; the processor reports it as a
    // division by zero, which Free Pascal passes on.
    const std::string overflow = "#ERROR EIntOverflow\n";
    const std::string division = "#ERROR EDivByZero\n";
    if (mine.ends_with(overflow) && theirs.ends_with(division) &&
        mine.substr(0, mine.size() - overflow.size()) ==
            theirs.substr(0, theirs.size() - division.size())) {
      ++errors;
      continue;
    }
    ADD_FAILURE() << "program " << k << " prints differently\nvelmora-cli run:\n"
                  << mine << "\nFree Pascal:\n"
                  << theirs << "\ndocument:\n"
                  << dumps[k - 1] << "\nPascal:\n"
                  << pascal[k - 1];
  }
  // The programs reach the error paths too, not only the normal end.
  EXPECT_GT(errors, 0);
  EXPECT_LT(errors, kPrograms / 2);
  std::printf("%d of %d programs stop with an error\n", errors, kPrograms);
}

// Doubles of every kind: random bit patterns, short decimals (the halves that rounding decides),
// whole numbers, and the extremes.
std::vector<double> SampleDoubles() {
  std::mt19937_64 rng(7);
  std::vector<double> values = {0.0,
                                -0.0,
                                0.5,
                                1.5,
                                2.5,
                                0.125,
                                1.005,
                                2.675,
                                0.045,
                                99.995,
                                1e15,
                                1e16,
                                1e-5,
                                1e-6,
                                5e-324,
                                1.7976931348623157e308,
                                123456789012345678.0,
                                0.1,
                                0.3};
  while (values.size() < 1500) {
    const uint64_t bits = rng();
    switch (values.size() % 4) {
      case 0: {
        const double d = std::bit_cast<double>(bits);
        if (std::isfinite(d)) values.push_back(d);
        break;
      }
      case 1: {
        // k / 10^m and (k + 0.5) / 10^m: decimals that a person writes.
        const double k = static_cast<double>(bits % 2000000) - 1000000;
        const double m = std::pow(10.0, static_cast<int>((bits >> 32) % 9));
        values.push_back((bits >> 40) % 2 ? (k + 0.5) / m : k / m);
        break;
      }
      case 2:
        values.push_back(static_cast<double>(static_cast<int64_t>(bits) >> (bits % 60)));
        break;
      default: {
        const double scale = std::pow(10.0, static_cast<int>(bits % 40) - 20);
        values.push_back(static_cast<double>(bits >> 11) / 9007199254740992.0 * scale);
        break;
      }
    }
  }
  return values;
}

TEST(FreePascalDifferential, RealsPrintTheDigitsFreePascalPrints) {
  REQUIRE_FREE_PASCAL(fpc);
  TTempDir dir;
  // The value travels as its 64 bits, so that no conversion from text stands in between.
  const char* const source = R"({$mode objfpc}
program reals;
uses sysutils;
var bits: int64; d: double absolute bits;
begin
  while not eof(Input) do
  begin
    readln(bits);
    writeln(d);
    writeln(d:0:2, '|', d:12:4, '|', d:9, '|', d:0:0, '|', d:0:10, '|', d:25:15, '|', d:1);
    writeln(floattostr(d));
  end;
end.
)";
  const std::optional<std::string> failure =
      testing::CompileFreePascal(*fpc, dir.Path(""), "reals", source);
  ASSERT_FALSE(failure) << *failure;

  const std::vector<double> values = SampleDoubles();
  std::string input;
  std::string expected;
  for (double d : values) {
    input += std::to_string(std::bit_cast<int64_t>(d)) + "\n";
    using run::WriteRealText;
    expected += WriteRealText(d, std::nullopt, std::nullopt) + "\n" + WriteRealText(d, 0, 2) + "|" +
                WriteRealText(d, 12, 4) + "|" + WriteRealText(d, 9, std::nullopt) + "|" +
                WriteRealText(d, 0, 0) + "|" + WriteRealText(d, 0, 10) + "|" +
                WriteRealText(d, 25, 15) + "|" + WriteRealText(d, 1, std::nullopt) + "\n" +
                run::FloatToStrText(d) + "\n";
  }
  const std::string inputFile = dir.Write("values.txt", input);
  const testing::TCliRun r = testing::RunProgram({"./reals"}, inputFile, dir.Path(""));
  ASSERT_EQ(r.ExitCode, 0) << r.Err;
  const std::vector<std::string> theirs = testing::Lines(r.Out);
  const std::vector<std::string> mine = testing::Lines(expected);
  ASSERT_EQ(theirs.size(), mine.size());
  int shown = 0;
  for (size_t i = 0; i < mine.size() && shown < 10; ++i) {
    if (mine[i] != theirs[i]) {
      ++shown;
      ADD_FAILURE() << "value " << values[i / 3] << " (bits "
                    << std::bit_cast<int64_t>(values[i / 3]) << ")\nours:        " << mine[i]
                    << "\nFree Pascal: " << theirs[i];
    }
  }
}

}  // namespace
}  // namespace velmora
