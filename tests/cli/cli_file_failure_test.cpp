// velmora-cli on what is not a file (a FIFO without a writer, a device, a folder), on standard
// input through a pipe, and writing onto a medium that is full or read-only.
#include <gtest/gtest.h>

#include <filesystem>

#include "child_process.h"
#include "cli_runner.h"
#include "model/structure_file.h"
#include "tree_fixtures.h"

namespace velmora::testing {
namespace {

// The arguments of every command that reads a file, around the file's path; outputs go into
// the folder given.
std::vector<std::vector<std::string>> EveryCommandOn(const std::string& file,
                                                     const std::string& out) {
  return {
      {"dump", file},
      {"export", file, "-o", out + "/out.pas"},
      {"import", file, "-o", out + "/out.str"},
      {"import", file},
      {"render", file, "-o", out + "/out.png"},
      {"trace", file, "--metrics", "fixed"},
      {"hit", file, "--at", "10,10"},
      {"run", file},
  };
}

TEST(CliNotAFile, EveryCommandRefusesWhatIsNotAFileAndWritesNothing) {
  TTempDir dir;
  TWatchedFifo fifo(dir.Path("pipe.str"));
  const std::string folder = dir.Path("ordner.str");
  std::filesystem::create_directory(folder);
  const std::string out = dir.Path("out");
  std::filesystem::create_directory(out);
  struct TCase {
    std::string path;
    std::string cause;
  } cases[] = {
      {fifo.Path(), "eine benannte Pipe (FIFO), keine Datei"},
      {"/dev/null", "ein Gerät, keine Datei"},
      {"/dev/zero", "ein Gerät, keine Datei"},
      {folder, "ein Ordner, keine Datei"},
  };
  for (const TCase& c : cases) {
    for (const std::vector<std::string>& args : EveryCommandOn(c.path, out)) {
      const TCliRun run = RunCli(args);
      EXPECT_EQ(run.ExitCode, 1) << args[0] << " " << c.path;
      EXPECT_EQ(run.Err, "Datei " + c.path + " kann nicht geöffnet werden: " + c.cause + "\n")
          << args[0];
      EXPECT_EQ(run.Out, "") << args[0];
    }
  }
  EXPECT_FALSE(fifo.WasOpened());
  EXPECT_TRUE(std::filesystem::is_empty(out));
}

TEST(CliNotAFile, StandardInputThroughAPipeIsRead) {
  TTempDir dir;
  const std::string document = dir.Write("w.str", WorkedExampleBytes());
  const std::string pascal = dir.Write("w.pas", "x := 1;\r\nwriteln(x);\r\n");
  struct TCase {
    std::string feed;
    std::vector<std::string> args;
  } cases[] = {
      {document, {"dump", "/dev/stdin"}},
      {document, {"export", "/dev/fd/0"}},
      {pascal, {"import", "/dev/stdin"}},
  };
  for (const TCase& c : cases) {
    std::vector<std::string> argv = {"/bin/sh", "-c", "cat \"$0\" | \"$@\"", c.feed, VELMORA_CLI};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const TCliRun piped = RunProgram(argv);
    std::vector<std::string> direct = c.args;
    direct[1] = c.feed;
    const TCliRun fromFile = RunCli(direct);
    EXPECT_EQ(piped.ExitCode, 0) << c.args[0] << ": " << piped.Err;
    EXPECT_EQ(fromFile.ExitCode, 0) << c.args[0];
    EXPECT_EQ(piped.Out, fromFile.Out) << c.args[0];
    EXPECT_FALSE(piped.Out.empty()) << c.args[0];
  }
}

// Writing onto a medium that is full or read-only: every command that writes a file says why
// it failed, and nothing is left on the medium.
TEST(CliSavingFails, TheMessageNamesTheSystemsCause) {
  TTempDir dir;
  const std::string large = dir.Write("gross.str", WriteStructure(*LongSequence(3000)));
  const std::string pascal = dir.Write("gross.pas", std::string(60000, ';') + "x := 1;");
  const std::string medium = dir.Path("stick");
  std::filesystem::create_directory(medium);
  const std::vector<std::vector<std::string>> commands = {
      {"export", large, "-o", medium + "/out.pas"}, {"import", pascal, "-o", medium + "/out.str"},
      {"render", large, "-o", medium + "/out.png"}, {"render", large, "-o", medium + "/out.svg"},
      {"render", large, "-o", medium + "/out.pdf"},
  };
  for (const bool readOnly : {false, true}) {
    for (const std::vector<std::string>& args : commands) {
      const std::optional<std::string> result = RunInChild([&]() -> std::string {
        if (!MountScratchFileSystem(medium, 16, readOnly)) return "skip";
        const TCliRun run = RunCli(args);
        std::string left;
        for (const auto& entry : std::filesystem::directory_iterator(medium)) {
          left += " " + entry.path().filename().string();
        }
        return std::to_string(run.ExitCode) + " " + run.Err + "left:" + left;
      });
      ASSERT_TRUE(result) << args[0];
      if (*result == "skip") GTEST_SKIP() << "the system allows no file system of one process";
      const std::string expected =
          readOnly ? "Datei " + args[3] +
                         " kann nicht erstellt werden: der Datenträger ist schreibgeschützt\n"
                   : "Stream-Schreibfehler: kein Platz mehr auf dem Datenträger\n";
      EXPECT_EQ(*result, "1 " + expected + "left:") << args[0] << " " << args[3];
    }
  }
}

}  // namespace
}  // namespace velmora::testing
