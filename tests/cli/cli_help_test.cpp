// velmora-cli's help and usage texts as a user meets them: where they go, their exit status, what
// they name, their language and width; and file names that start with a dash.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "cli_runner.h"
#include "tree_fixtures.h"

namespace velmora::testing {
namespace {

const std::vector<std::vector<std::string>> kHelpCalls = {
    {"help"},          {"--help"},           {"help", "run"},      {"run", "--help"},
    {"--help", "run"}, {"render", "--help"}, {"help", "help"},     {"dump", "--help"},
    {"hit", "--help"}, {"trace", "--help"},  {"export", "--help"}, {"import", "--help"},
};

TEST(CliHelp, GoesToStandardOutputWithStatusZero) {
  for (const auto& args : kHelpCalls) {
    const TCliRun run = RunCli(args);
    EXPECT_EQ(run.ExitCode, 0) << ::testing::PrintToString(args);
    EXPECT_EQ(run.Err, "") << ::testing::PrintToString(args);
    EXPECT_TRUE(run.Out.starts_with("Aufruf: velmora-cli ")) << run.Out;
  }
  EXPECT_EQ(RunCli({"help"}).Out, RunCli({"--help"}).Out);
  EXPECT_EQ(RunCli({"help", "run"}).Out, RunCli({"run", "--help"}).Out);
  EXPECT_EQ(RunCli({"--help", "run"}).Out, RunCli({"run", "--help"}).Out);
  // Asking for help is never wrong usage, whatever else the line holds.
  EXPECT_EQ(RunCli({"render", "--bogus", "--help"}).Out, RunCli({"render", "--help"}).Out);
}

TEST(CliHelp, NamesEveryCommandAndEachCommandsOptions) {
  const std::string all = RunCli({"help"}).Out;
  for (const char* command : {"dump", "export", "import", "render", "trace", "hit", "run"}) {
    EXPECT_NE(all.find(std::string("velmora-cli ") + command + " DATEI."), std::string::npos)
        << command;
  }
  struct TCase {
    const char* command;
    std::vector<const char*> listed;
    std::vector<const char*> notListed;
  } cases[] = {
      {"render",
       {"-o ZIEL.png|ZIEL.svg|ZIEL.pdf", "--view ANSICHT", "--block PFAD", "--scale F",
        "--transparent", "--tiles ZEILEN"},
       {"--print", "--at", "--metrics"}},
      {"trace",
       {"--view ANSICHT", "--metrics fixed", "--block PFAD", "--select PFAD", "--minimize PFAD",
        "--drop PFAD", "--drop-inside", "--print"},
       {"--at", "-o", "--scale"}},
      {"hit",
       {"--at X,Y", "--view ANSICHT", "--metrics fixed", "--block PFAD", "--select PFAD",
        "--minimize PFAD"},
       {"--drop", "--print", "-o"}},
      {"run", {"--block PFAD", "--max-steps N", "--trace", "--table ZIEL.csv"}, {"--view", "-o"}},
      {"export", {"-o ZIEL", "--language SPRACHE"}, {"--view", "--block"}},
      {"import", {"-o ZIEL.str"}, {"--view", "--block"}},
  };
  for (const TCase& c : cases) {
    const std::string help = RunCli({c.command, "--help"}).Out;
    for (const char* option : c.listed) {
      // At the start of its line in the list, what it does beside or below it.
      const size_t at = help.find(std::string("\n  ") + option);
      ASSERT_NE(at, std::string::npos) << c.command << " " << option << "\n" << help;
      EXPECT_TRUE(std::string(" \n").find(help[at + 3 + std::strlen(option)]) != std::string::npos)
          << c.command << " " << option;
    }
    for (const char* option : c.notListed) {
      EXPECT_EQ(help.find(std::string(option) + " "), std::string::npos)
          << c.command << " " << option << "\n"
          << help;
    }
  }
}

// Lines of help and usage fit a terminal of 80 columns.
TEST(CliHelp, EveryLineFitsEightyColumns) {
  std::vector<std::string> texts;
  for (const auto& args : kHelpCalls) {
    texts.push_back(RunCli(args).Out);
    texts.push_back(RunCliIn("en_US.UTF-8", args).Out);
  }
  texts.push_back(RunCli({}).Err);
  texts.push_back(RunCli({"trace"}).Err);
  texts.push_back(RunCliIn("en_US.UTF-8", {"trace"}).Err);
  for (const std::string& text : texts) {
    size_t start = 0;
    while (start < text.size()) {
      const size_t end = text.find('\n', start);
      ASSERT_NE(end, std::string::npos) << "the last line ends with LF:\n" << text;
      const std::string line = text.substr(start, end - start);
      const auto columns = std::count_if(line.begin(), line.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
      });
      EXPECT_LE(columns, 80) << line;
      start = end + 1;
    }
  }
}

// Where the environment's language of messages is English, the help, the usage and the messages
// are English; every other language, and none, gets German (the outputs of cli.md's examples).
TEST(CliHelp, SpeaksEnglishWhereTheEnvironmentAsksForIt) {
  for (const auto& args : kHelpCalls) {
    const TCliRun run = RunCliIn("en_US.UTF-8", args);
    EXPECT_EQ(run.ExitCode, 0) << ::testing::PrintToString(args);
    EXPECT_TRUE(run.Out.starts_with("Usage: velmora-cli ")) << run.Out;
    for (const char* german : {"Aufruf", "Befehl", "Optionen:", "DATEI", "ZIEL", "PFAD"}) {
      EXPECT_EQ(run.Out.find(german), std::string::npos) << german << " in\n" << run.Out;
    }
  }
  EXPECT_NE(RunCliIn("en_GB.UTF-8", {"help"}).Out.find("Commands:\n  dump    writes the tree"),
            std::string::npos);
  const TCliRun wrong = RunCliIn("en_US.UTF-8", {"dump"});
  EXPECT_EQ(wrong.ExitCode, 2);
  EXPECT_EQ(wrong.Err,
            "velmora-cli: no file given\n"
            "Usage: velmora-cli dump FILE.str\n"
            "More: velmora-cli dump --help\n");
  for (const char* lang : {"de_DE.UTF-8", "C.UTF-8", "C", "fr_FR.UTF-8", ""}) {
    EXPECT_EQ(RunCliIn(lang, {"help"}).Out, RunCli({"help"}).Out) << lang;
    EXPECT_TRUE(RunCliIn(lang, {"help"}).Out.starts_with("Aufruf: velmora-cli ")) << lang;
  }
}

TEST(CliHelp, WrongUsageTellsTheReasonAndTheCommandsUsageInGerman) {
  const TCliRun run = RunCli({"run", "x.str", "--bogus"});
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(run.Err,
            "velmora-cli: die Option --bogus gibt es bei run nicht\n"
            "Aufruf: velmora-cli run DATEI.str [--block PFAD] [--max-steps N] [--trace]\n"
            "                    [--table ZIEL.csv]\n"
            "Mehr dazu: velmora-cli run --help\n");
  // Without a command that it knows, the usage of every command.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{}, {"drucken"}, {"help", "drucken"}}) {
    const TCliRun wrong = RunCli(args);
    EXPECT_EQ(wrong.ExitCode, 2);
    EXPECT_NE(wrong.Err.find("\nAufruf: velmora-cli dump DATEI.str\n"), std::string::npos)
        << wrong.Err;
    EXPECT_NE(wrong.Err.find("        velmora-cli run DATEI.str"), std::string::npos);
  }
}

TEST(CliHelp, AFileWhoseNameStartsWithADashFollowsDoubleDash) {
  TTempDir dir;
  dir.Write("-x.str", WorkedExampleBytes());
  const TCliRun dumped = RunProgram({VELMORA_CLI, "dump", "--", "-x.str"}, "", dir.Path(""));
  EXPECT_EQ(dumped.ExitCode, 0) << dumped.Err;
  EXPECT_EQ(dumped.Out, kWorkedExampleDump);
  const TCliRun refused = RunProgram({VELMORA_CLI, "dump", "-x.str"}, "", dir.Path(""));
  EXPECT_EQ(refused.ExitCode, 2);
  EXPECT_TRUE(refused.Err.starts_with("velmora-cli: die Option -x.str gibt es bei dump nicht\n"))
      << refused.Err;
}

// The two forms of an option give the same result.
TEST(CliHelp, AnOptionsValueAfterAnEqualsSignIsTheSameValue) {
  TTempDir dir;
  const std::string file = dir.Write("w.str", WorkedExampleBytes());
  const TCliRun apart =
      RunCli({"trace", file, "--metrics", "fixed", "--view", "struktogramm", "--select", "/2"});
  const TCliRun joined =
      RunCli({"trace", file, "--metrics=fixed", "--view=struktogramm", "--select=/2"});
  EXPECT_EQ(apart.ExitCode, 0);
  EXPECT_NE(apart.Out, "");
  EXPECT_EQ(joined.Out, apart.Out);
  EXPECT_EQ(joined.ExitCode, 0);
}

}  // namespace
}  // namespace velmora::testing
