// The exports against their languages' toolchains: random programs of every kind of value (the
// generator the run is held against Free Pascal with), exported in every language, built and
// run with the same input, print exactly what the run prints. Programs the run stops with an
// error are left out: where the run stops, an export does what its language does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "cli_runner.h"
#include "export/code_export.h"
#include "model/encoding.h"
#include "random_programs.h"
#include "run_fixture.h"
#include "toolchains.h"
#include "tree_fixtures.h"

namespace velmora {
namespace {

using code::TLanguage;

// How many random programs each language runs: VELMORA_EXPORT_PROGRAMS for a long run.
int ProgramCount() {
  if (const char* n = std::getenv("VELMORA_EXPORT_PROGRAMS")) return std::max(1, std::atoi(n));
  return 60;
}

std::string Utf8Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += Cp1252ToUtf8(l) + "\n";
  return text;
}

class ExportDifferential : public ::testing::TestWithParam<TLanguage> {};

TEST_P(ExportDifferential, RandomProgramsPrintWhatTheRunPrints) {
  const TLanguage language = GetParam();
  if (!testing::FindToolchain(language)) {
    GTEST_SKIP() << code::InfoOf(language).Name << " is not installed; ./scripts/setup installs it";
  }
  const int count = ProgramCount();
  struct TCase {
    uint32_t Seed;
    std::string Expected;
    std::string Dump;
  };
  std::vector<TCase> cases;
  std::vector<testing::TExportedProgram> programs;
  int stopped = 0;
  for (uint32_t seed = 1; static_cast<int>(cases.size()) < count; ++seed) {
    // C: this version writes programs without texts held in variables (and without arrays):
    // the programs of whole numbers.
    testing::TRandomProgram p = language == TLanguage::C ? testing::RandomWholeNumberProgram(seed)
                                                         : testing::RandomProgram(seed);
    MakeDocumentRoot(*p.Root);
    const testing::TRunOutcome run = testing::RunToEnd(*p.Root, p.Input);
    if (!run.Error.empty()) {
      ++stopped;
      continue;
    }
    code::TExportOptions options;
    options.ClassName = "P" + std::to_string(seed);
    const code::TCodeExport exported = code::ExportProgram(*p.Root, language, options);
    if (!exported.Ok) {
      ADD_FAILURE() << "program " << seed << " is refused: " << exported.Refusal.Message << "\n"
                    << testing::DumpOf(*p.Root);
      continue;
    }
    cases.push_back({seed, Cp1252ToUtf8(run.Output), testing::DumpOf(*p.Root)});
    programs.push_back({exported.Text, Utf8Lines(p.Input), options.ClassName});
  }
  // VELMORA_EXPORT_KEEP=DIR keeps the programs and what was built of them in DIR/<language>.
  testing::TTempDir dir;
  std::string workdir = dir.Path("");
  if (const char* keep = std::getenv("VELMORA_EXPORT_KEEP")) {
    workdir = std::string(keep) + "/" + code::InfoOf(language).Key;
  }
  const std::vector<testing::TProgramOutcome> outcomes =
      testing::BuildAndRun(language, programs, workdir);
  int agree = 0;
  for (size_t k = 0; k < cases.size(); ++k) {
    const testing::TProgramOutcome& o = outcomes[k];
    const bool same = o.Built && o.Messages.empty() && o.ExitCode == 0 && o.Errors.empty() &&
                      o.Output == cases[k].Expected;
    if (same) {
      ++agree;
      continue;
    }
    ADD_FAILURE() << "program " << cases[k].Seed << " in " << code::InfoOf(language).Name
                  << (o.Built ? "" : " does not build") << "\ncompiler:\n"
                  << o.Messages << "\nexit " << o.ExitCode << ", errors:\n"
                  << o.Errors << "\nrun:\n"
                  << cases[k].Expected << "\nexport:\n"
                  << o.Output << "\ndiagram:\n"
                  << cases[k].Dump << "\nsource:\n"
                  << programs[k].Source;
  }
  std::printf("%s: %d of %zu programs print what the run prints (%d left out: the run stops)\n",
              code::InfoOf(language).Name, agree, cases.size(), stopped);
  // The programs hold every kind: many a multiple selection.
  const auto selections = std::count_if(cases.begin(), cases.end(), [](const TCase& c) {
    return c.Dump.find(" C ") != std::string::npos;
  });
  EXPECT_GE(selections, count / 5);
}

std::string LanguageName(const ::testing::TestParamInfo<TLanguage>& info) {
  return code::InfoOf(info.param).Key;
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, ExportDifferential,
                         ::testing::Values(TLanguage::FreePascal, TLanguage::Python,
                                           TLanguage::Java, TLanguage::CSharp, TLanguage::Cpp,
                                           TLanguage::JavaScript, TLanguage::C),
                         LanguageName);

}  // namespace
}  // namespace velmora
