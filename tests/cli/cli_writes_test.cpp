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
  const std::vector<std::vector<std::string>> commands = {
      {"dump", str},
      {"export", str},
      {"import", pas},
      {"trace", str, "--metrics", "fixed"},
      {"trace", str, "--metrics", "fixed", "--print"},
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

}  // namespace
}  // namespace velmora::testing
