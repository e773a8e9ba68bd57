// Every command that prints its result checks that the result got there: on a full disk it
// fails as the editor's saving does, with "Stream-Schreibfehler".
#include <gtest/gtest.h>

#include <filesystem>

#include "cli_runner.h"
#include "model/structure_file.h"
#include "run_fixture.h"
#include "tree_fixtures.h"

namespace velmora::testing {
namespace {

TEST(CliWrites, AResultThatCannotBeWrittenIsAFailureOfEveryCommand) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  TTempDir dir;
  const std::string str = dir.Write("w.str", WorkedExampleBytes());
  const std::string pas = dir.Write("w.pas", "begin x := 1 end.");
  const std::string program =
      dir.Write("p.str", WriteStructure(*TreeFromDump(StatementsDump({"writeln('Hallo')"}))));
  // A trace written in many pieces, the first of which already finds the disk full.
  const std::string longer = dir.Write("l.str", WriteStructure(*LongSequence(3000)));
  const std::vector<std::vector<std::string>> commands = {
      {"dump", str},
      {"export", str},
      {"import", pas},
      {"trace", str, "--metrics", "fixed"},
      {"trace", str, "--metrics", "fixed", "--print"},
      {"trace", longer, "--metrics", "fixed"},
      {"hit", str, "--metrics", "fixed", "--at", "20,20"},
      {"run", program},
  };
  for (const std::vector<std::string>& args : commands) {
    std::vector<std::string> argv = {VELMORA_CLI};
    argv.insert(argv.end(), args.begin(), args.end());
    const TCliRun full = RunProgram(argv, "", "", "/dev/full");
    EXPECT_EQ(full.ExitCode, 1) << args[0];
    EXPECT_EQ(full.Err, "Stream-Schreibfehler\n") << args[0];
    // The same command with room to write succeeds.
    const TCliRun room = RunCli(args);
    EXPECT_EQ(room.ExitCode, 0) << args[0];
    EXPECT_FALSE(room.Out.empty()) << args[0];
  }
}

// A result named like the file it is made from, by its name or by another way to it, is refused
// before anything is written: the program stays as it was, for every command that writes a file.
TEST(CliWrites, NoResultIsWrittenOverTheFileItIsMadeFrom) {
  TTempDir dir;
  const std::string str = dir.Write("w.str", WorkedExampleBytes());
  const std::string pas = dir.Write("w.pas", "begin x := 1 end.");
  const std::string strAgain = dir.Path("./w.str");
  const std::string link = dir.Path("link.str");
  std::filesystem::create_symlink(str, link);
  struct TCase {
    std::vector<std::string> Args;
    std::string Option, Target, Source;
  };
  const std::vector<TCase> cases = {
      {{"export", str, "-o", str}, "-o", str, str},
      {{"export", str, "--language", "python", "-o", strAgain}, "-o", strAgain, str},
      {{"export", str, "-o", link}, "-o", link, str},
      {{"import", pas, "-o", pas}, "-o", pas, pas},
      {{"run", str, "--table", str}, "--table", str, str},
      {{"run", str, "--table", link}, "--table", link, str},
  };
  for (const TCase& c : cases) {
    const std::string before = ReadFileBytes(c.Source);
    const TCliRun r = RunCli(c.Args, "");
    EXPECT_EQ(r.ExitCode, 2) << c.Args[0] << " " << c.Target;
    EXPECT_EQ(r.Out, "") << c.Target;
    EXPECT_EQ(r.Err.substr(0, r.Err.find('\n')),
              "velmora-cli: " + c.Option + " " + c.Target + ": das ist die Datei des Programms");
    EXPECT_EQ(ReadFileBytes(c.Source), before) << c.Args[0] << " " << c.Target;
  }
  // A result beside the file is written as ever.
  EXPECT_EQ(RunCli({"export", str, "-o", dir.Path("w.pas2")}).ExitCode, 0);
}

}  // namespace
}  // namespace velmora::testing
