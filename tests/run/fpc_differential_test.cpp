// The interpreter against Free Pascal: random programs (of whole numbers run by velmora-cli run,
// of every kind of value run in process) and, exported, wrapped and compiled, by fpc print the
// same; and reals print the same digits.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <random>

#include "cli/document_file.h"
#include "cli_runner.h"
#include "export/pascal_export.h"
#include "free_pascal.h"
#include "model/structure_file.h"
#include "random_programs.h"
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

// The Free Pascal declarations of a program's variables, those of one type together: arrays of
// one type must be declared together to be assignable to each other.
std::string Declarations(const std::vector<testing::TRandomVariable>& variables) {
  std::vector<std::pair<std::string, std::string>> groups;  // type, names
  for (const testing::TRandomVariable& v : variables) {
    const std::string type = testing::FreePascalType(v);
    auto it =
        std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == type; });
    if (it == groups.end()) {
      groups.emplace_back(type, v.Name);
    } else {
      it->second += ", " + v.Name;
    }
  }
  std::string out = "var\n";
  for (const auto& [type, names] : groups) out += "  " + names + ": " + type + ";\n";
  return out;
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
    source += "procedure P" + std::to_string(k) + ";\n" + Declarations(p.Variables) + "begin\n" +
              body + "end;\n\n";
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
  // Many hold a multiple selection (Free Pascal's case statement).
  const auto selections = std::count_if(dumps.begin(), dumps.end(), [](const std::string& d) {
    return d.find("\n  C ") != std::string::npos || d.find("  C ") != std::string::npos;
  });
  EXPECT_GE(selections, kPrograms / 5);
}

// How a run ended: nothing for the program's end, else the kind of its error, as the line
// "#ERROR kind" after the output. The kinds are those of Free Pascal's exceptions below.
std::string EndOfRun(const std::string& runMessage) {
  if (runMessage.empty()) return "";
  if (runMessage == "Überlauf") return "#ERROR overflow\n";
  if (runMessage == "Division durch 0") return "#ERROR division\n";
  if (runMessage.starts_with("Der Index ") || runMessage.starts_with("Der Zeichencode ")) {
    return "#ERROR range\n";
  }
  if (runMessage.ends_with(" ist keine ganze Zahl")) return "#ERROR conversion\n";
  return "#ERROR " + runMessage + "\n";
}

// The output before the line "#ERROR ..." that ends it, and what that line names.
std::pair<std::string, std::string> SplitEnd(const std::string& out) {
  const size_t at = out.rfind("#ERROR ");
  if (at == std::string::npos || !out.ends_with("\n")) return {out, ""};
  return {out.substr(0, at), out.substr(at + 7, out.size() - at - 8)};
}

// Whether our run (mine: output and EndOfRun) and the compiled program (theirs: output and the
// class of the exception that stopped it) did the same. Free Pascal's exceptions for the errors
// of the run: an overflow of whole numbers or reals, also round or trunc beyond 64 bits
// (EInvalidOp); a division by 0, also 0 / 0 (EInvalidOp) and, from the processor, the smallest
// whole number div -1 (EDivByZero), which is an overflow here.
bool SameRun(const std::string& mine, const std::string& theirs) {
  static const std::pair<const char*, const char*> kAgreeing[] = {
      {"overflow", "EIntOverflow"}, {"overflow", "EOverflow"},  {"overflow", "EInvalidOp"},
      {"overflow", "EDivByZero"},   {"division", "EDivByZero"}, {"division", "EZeroDivide"},
      {"division", "EInvalidOp"},   {"range", "ERangeError"},   {"conversion", "EConvertError"}};
  const auto [myOutput, myEnd] = SplitEnd(mine);
  const auto [theirOutput, theirEnd] = SplitEnd(theirs);
  if (myOutput != theirOutput) return false;
  if (myEnd.empty() || theirEnd.empty()) return myEnd == theirEnd;
  for (const auto& [kind, exception] : kAgreeing) {
    if (myEnd == kind && theirEnd == exception) return true;
  }
  return false;
}

// The number of random programs of every kind to compare: VELMORA_DIFFERENTIAL_PROGRAMS for a
// long run.
int ProgramCount() {
  if (const char* n = std::getenv("VELMORA_DIFFERENTIAL_PROGRAMS"))
    return std::max(1, std::atoi(n));
  return 200;
}

struct TDifferentialProgram {
  std::string Mine;    // what the run wrote and how it ended
  std::string Dump;    // the diagram
  std::string Pascal;  // what Free Pascal compiled
};

// Programs of every kind of value run in process (the document written as a structure file and
// read back, as velmora-cli run reads it; step by step, and alike at full speed) and, compiled
// by Free Pascal in batches of 50, two batches at a time, print the same bytes and stop with the
// same kind of error.
TEST(FreePascalDifferential, RandomProgramsOfEveryKindPrintWhatFreePascalPrints) {
  REQUIRE_FREE_PASCAL(fpc);
  const int count = ProgramCount();
  constexpr int kBatch = 50;
  TTempDir dir;
  std::vector<TDifferentialProgram> programs(count);
  std::vector<std::string> sources;
  for (int first = 0; first < count; first += kBatch) {
    const int last = std::min(count, first + kBatch);
    const std::string batchDir = dir.Path("b" + std::to_string(first / kBatch));
    std::filesystem::create_directory(batchDir);
    std::string source = "{$mode objfpc}{$H+}{$Q+}{$R+}\nprogram batch;\nuses sysutils, math;\n\n" +
                         testing::FreePascalPrelude() + "\n";
    std::string main = "begin\n";
    for (int k = first; k < last; ++k) {
      testing::TRandomProgram p = testing::RandomProgram(static_cast<uint32_t>(k + 1));
      TReadResult loaded = ReadStructure(WriteStructure(*p.Root));
      ASSERT_TRUE(loaded.Root) << loaded.Error.Message;
      const testing::TRunOutcome outcome = testing::RunToEnd(*loaded.Root, p.Input);
      // At full speed, as velmora-cli runs it, the machine takes its shortcuts: the same run.
      const testing::TRunOutcome fast = testing::RunAtFullSpeed(*loaded.Root, p.Input);
      EXPECT_EQ(fast.Output, outcome.Output) << "program " << k + 1;
      EXPECT_EQ(fast.Error, outcome.Error) << "program " << k + 1;
      const size_t colon = outcome.Error.find(": ");
      programs[k].Mine =
          outcome.Output +
          EndOfRun(colon == std::string::npos ? "" : outcome.Error.substr(colon + 2));
      programs[k].Dump = testing::DumpOf(*loaded.Root);
      programs[k].Pascal = ExportDocument(*p.FreePascal);

      const std::string name = std::to_string(k + 1);
      std::ofstream(batchDir + "/in" + name + ".txt", std::ios::binary) << Joined(p.Input);
      source += "procedure P" + name + ";\n" + Declarations(p.Variables) + "begin\n" +
                programs[k].Pascal + "end;\n\n";
      main += "  Close(Input); AssignFile(Input, 'in" + name + ".txt'); Reset(Input);\n  try P" +
              name + "; except on E: Exception do writeln('#ERROR ', E.ClassName); end;\n" +
              "  writeln('#END" + name + "');\n";
    }
    sources.push_back(source + main + "end.\n");
  }

  // Compiling and running the batches, two at a time.
  std::vector<std::string> outputs(sources.size());
  std::vector<std::string> problems(sources.size());
  for (size_t b = 0; b < sources.size(); b += 2) {
    std::vector<std::future<void>> running;
    for (size_t i = b; i < std::min(b + 2, sources.size()); ++i) {
      running.push_back(std::async(std::launch::async, [&, i] {
        const std::string batchDir = dir.Path("b" + std::to_string(i));
        // -O1: fpc 3.2's -O2 turns one of the first 3000 programs into one that stops with an
        // access violation.
        if (std::optional<std::string> failure =
                testing::CompileFreePascal(*fpc, batchDir, "batch", sources[i], "-O1")) {
          problems[i] = *failure + WithLinesInError(*failure, sources[i]);
          return;
        }
        const testing::TCliRun r = testing::RunProgram({"./batch"}, "", batchDir);
        if (r.ExitCode != 0)
          problems[i] = "the batch ended with " + std::to_string(r.ExitCode) + r.Err;
        outputs[i] = r.Out;
      }));
    }
    for (std::future<void>& f : running) f.get();
  }
  for (const std::string& problem : problems) ASSERT_EQ(problem, "");

  int agree = 0;
  int errors = 0;
  for (size_t b = 0; b < outputs.size(); ++b) {
    size_t from = 0;
    for (int k = static_cast<int>(b) * kBatch;
         k < std::min(count, static_cast<int>(b + 1) * kBatch); ++k) {
      const std::string theirs = Segment(outputs[b], from, k + 1);
      const std::string& mine = programs[k].Mine;
      if (!SplitEnd(theirs).second.empty()) ++errors;
      if (SameRun(mine, theirs)) {
        ++agree;
        continue;
      }
      ADD_FAILURE() << "program " << k + 1 << " prints differently\nrun:\n"
                    << mine << "\nFree Pascal:\n"
                    << theirs << "\ndocument:\n"
                    << programs[k].Dump << "\nFree Pascal's text:\n"
                    << programs[k].Pascal;
    }
  }
  std::printf("%d of %d programs print what Free Pascal prints; %d stop with an error\n", agree,
              count, errors);
  // Most run to their end, so that what comes late in a program is compared too.
  EXPECT_LT(errors, count / 3);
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
