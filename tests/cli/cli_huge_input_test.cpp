// velmora-cli on inputs far larger than memory or without end: every command refuses them with
// the out-of-memory text and exit status 1, also in a limited address space, and writes nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli_runner.h"

namespace velmora {
namespace {

using testing::TTempDir;

// velmora-cli with the arguments, its standard input fed through a pipe by the shell command
// `feed`.
testing::TCliRun RunCliFed(const std::vector<std::string>& args, const std::string& feed) {
  std::vector<std::string> argv = {"/bin/sh", "-c", "{ " + feed + "; } | \"$0\" \"$@\"",
                                   VELMORA_CLI};
  argv.insert(argv.end(), args.begin(), args.end());
  return testing::RunProgram(argv);
}

TEST(HugeInputCli, EveryCommandRefusesEndlessAndHugeFilesWithTheOutOfMemoryText) {
  TTempDir dir;
  const std::string sparse = dir.WriteSparse("gross.str", "", 64LL << 30);
  const std::string sparsePascal = dir.WriteSparse("gross.pas", "x := 1;", 64LL << 30);
  // Every command but import reads its file as dump does; an endless pipe comes through standard
  // input.
  const struct {
    std::vector<std::string> args;
    std::string feed;
  } runs[] = {
      {{"dump", "/dev/stdin"}, "cat /dev/zero"},
      {{"export", sparse, "-o", dir.Path("out.pas")}, ""},
      {{"import", "/dev/stdin"}, "cat /dev/zero"},
      {{"import", sparsePascal, "-o", dir.Path("out.str")}, ""},
  };
  for (const auto& r : runs) {
    const testing::TCliRun run =
        r.feed.empty() ? testing::RunCli(r.args) : RunCliFed(r.args, r.feed);
    EXPECT_EQ(run.ExitCode, 1) << r.args[0] << " " << r.args[1];
    EXPECT_EQ(run.Err, "Nicht genügend Arbeitsspeicher\n") << r.args[0] << " " << r.args[1];
    EXPECT_EQ(run.Out, "") << r.args[0];
  }
  // Nothing was written.
  EXPECT_FALSE(std::filesystem::exists(dir.Path("out.pas")));
  EXPECT_FALSE(std::filesystem::exists(dir.Path("out.str")));
}

// Runs velmora-cli with its address space limited as `ulimit -v kilobytes` does, its standard
// input fed by the shell command `feed` when one is given.
testing::TCliRun RunCliWithLimit(const std::vector<std::string>& args, long kilobytes,
                                 const std::string& feed = "") {
  const std::string cli =
      feed.empty() ? "exec \"$0\" \"$@\" </dev/null" : "{ " + feed + "; } | \"$0\" \"$@\"";
  std::vector<std::string> argv = {
      "/bin/sh", "-c", "ulimit -v " + std::to_string(kilobytes) + " && " + cli, VELMORA_CLI};
  argv.insert(argv.end(), args.begin(), args.end());
  return testing::RunProgram(argv);
}

TEST(HugeInputCli, UnderAnAddressSpaceLimitHugeInputEndsInTheRefusal) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer cannot start in a limited address space; this runs in a "
                  "build without it";
#endif
  TTempDir dir;
  const std::string eightGigabytes = dir.WriteSparse("acht.str", "", 8LL << 30);
  struct TCase {
    std::vector<std::string> args;
    std::string feed;
  } cases[] = {
      {{"dump", eightGigabytes}, ""},
      {{"dump", "/dev/stdin"}, "cat /dev/zero"},
      {{"import", "/dev/stdin"}, "cat /dev/zero"},
      // An endless stream of statements: the tree grows until the budget ends it.
      {{"dump", "/dev/stdin"}, "printf 'B:r\\001'; yes 'A:x := x + 1' | tr '\\n' '\\001'"},
  };
  for (const TCase& c : cases) {
    const testing::TCliRun run = RunCliWithLimit(c.args, 4000000, c.feed);
    EXPECT_EQ(run.ExitCode, 1) << c.args[0] << " " << c.args[1] << ": " << run.Err;
    EXPECT_EQ(run.Err, "Nicht genügend Arbeitsspeicher\n") << c.args[1];
  }
}

}  // namespace
}  // namespace velmora
