// velmora-cli export and import: byte-exact output, exit codes, and output files that are never
// left half-written.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "model/limits.h"
#include "model/structure_file.h"
#include "pascal_examples.h"
#include "tree_fixtures.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Status stays -1 unless the program exited by itself, and since real exit codes run from 0 to
// 255, no expected status can match by accident.
struct TRun {
  int Status = -1;
  std::string Out;
  std::string Err;
};

// Binary mode keeps every CR LF as it is on disk, which the byte-exact comparisons need. A file
// that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The unnamed stream is destroyed at the end of the statement, so the bytes are flushed and the
// file closed before a later Run opens it. An existing file is replaced.
void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class CliConvert : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "velmora-cli-XXXXXX").string();
    // mkdtemp overwrites the six X in place with a unique ending and creates the folder, so it
    // needs the writable buffer of the string, and dir_ may take the name only afterwards.
    ASSERT_TRUE(::mkdtemp(pattern.data()));
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Path(const char* name) const { return dir_ / name; }

  // The arguments go to a shell unchanged, so a path in them has to pass through Quoted first.
  // Both output files are overwritten by each call, but their contents are copied into the result,
  // so an earlier TRun stays valid after a second run in the same test.
  TRun Run(const std::string& args) const {
    const fs::path out = dir_ / "stdout";
    const fs::path err = dir_ / "stderr";
    const std::string command = std::string(VELMORA_CLI) + " " + args + " >'" + out.string() +
                                "' 2>'" + err.string() + "'";
    const int raw = std::system(command.c_str());
    TRun run;
    // std::system returns a wait status, not the exit code: on Linux an exit with 2 arrives as
    // 512. WEXITSTATUS has a meaning only when WIFEXITED holds.
    run.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.Out = ReadFile(out);
    run.Err = ReadFile(err);
    return run;
  }

  // Single quotes keep blanks and shell characters literal; the path itself must not contain a
  // single quote.
  std::string Quoted(const fs::path& p) const { return "'" + p.string() + "'"; }

  // Each test gets its own folder, which also takes the files "stdout" and "stderr", so test files
  // must not use these names.
  fs::path dir_;
};

constexpr const char* kWorkedExampleExport =
    "  x := 1;\r\n"
    "  if (x > 0) then\r\n"
    "  begin\r\n"
    "    y := 2;\r\n"
    "  end;\r\n"
    "  repeat\r\n"
    "     x := x + 1;\r\n"
    "  until (x > 9);\r\n";

TEST_F(CliConvert, ExportWritesThePascalBytesToStandardOutput) {
  WriteFile(Path("w.str"), testing::WorkedExampleBytes());
  TRun run = Run("export " + Quoted(Path("w.str")));
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Out, kWorkedExampleExport);
  EXPECT_EQ(run.Err, "");
}

TEST_F(CliConvert, ExportWritesTheFileGivenWithO) {
  WriteFile(Path("w.str"), testing::WorkedExampleBytes());
  TRun run = Run("export " + Quoted(Path("w.str")) + " -o " + Quoted(Path("w.pas")));
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(ReadFile(Path("w.pas")), kWorkedExampleExport);
}

TEST_F(CliConvert, ExportKeepsWindows1252Bytes) {
  // The literal is split after \xDF because a hex escape takes every hex digit that follows, and
  // the "e" would become part of it. The two bytes are ö and ß in Windows-1252, and would be two
  // bytes each in UTF-8.
  auto root = testing::TreeFromDump("B gesamtes Programm\n  A Gr\xF6\xDF" "e := 1\n");
  WriteFile(Path("u.str"), WriteStructure(*root));
  TRun run = Run("export " + Quoted(Path("u.str")));
  EXPECT_EQ(run.Out, "  Gr\xF6\xDF" "e := 1;\r\n");
}

TEST_F(CliConvert, ExportOfAMissingFileFailsAndLeavesTheOutputAlone) {
  WriteFile(Path("old.pas"), "old");
  const fs::path missing = Path("missing.str");
  TRun run = Run("export " + Quoted(missing) + " -o " + Quoted(Path("old.pas")));
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Err, "Datei " + missing.string() + " kann nicht geöffnet werden\n");
  EXPECT_EQ(ReadFile(Path("old.pas")), "old");
}

// The input is readable here, so the message has to name the output path, whose parent folders do
// not exist.
TEST_F(CliConvert, ExportIntoAMissingFolderCannotCreate) {
  WriteFile(Path("w.str"), testing::WorkedExampleBytes());
  const fs::path out = Path("no/such/folder.pas");
  TRun run = Run("export " + Quoted(Path("w.str")) + " -o " + Quoted(out));
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Err, "Datei " + out.string() + " kann nicht erstellt werden\n");
}

TEST_F(CliConvert, ExportOfADamagedFileIsAReadError) {
  // The split keeps the "A" out of the escape: written together, \x01A would be read as one
  // number.
  WriteFile(Path("bad.str"), "B:gesamtes Programm\x01" "A:abgeschnitten");
  TRun run = Run("export " + Quoted(Path("bad.str")));
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(run.Err, "Stream-Lesefehler\n");
}

TEST_F(CliConvert, ImportPrintsTheDumpOfTheDocument) {
  WriteFile(Path("e.pas"), testing::kExampleExport);
  TRun run = Run("import " + Quoted(Path("e.pas")));
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Err, "");
  // The document's root: untitled, without begin/end, its empty title kept.
  EXPECT_EQ(run.Out, testing::kExampleReadBack);
}

TEST_F(CliConvert, ImportWritesAStructureFileThatReadsBackTheSame) {
  WriteFile(Path("e.pas"), testing::kExampleExport);
  TRun run = Run("import " + Quoted(Path("e.pas")) + " -o " + Quoted(Path("e.str")));
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Out, "");
  TReadResult read = ReadStructure(ReadFile(Path("e.str")));
  ASSERT_TRUE(read.Root);
  // The expected dump has a root with neither flag, so both are cleared before comparing; the
  // root's flags in the file are therefore not checked here.
  read.Root->Titled = false;
  read.Root->BeginEnd = false;
  EXPECT_EQ(testing::DumpOf(*read.Root), testing::kExampleReadBack);

  // And the file's export is what the editor would write for that document.
  TRun exported = Run("export " + Quoted(Path("e.str")));
  // The 31 characters are the first line with its CR LF (15) and the start of the loop header
  // (16).
  EXPECT_EQ(exported.Out.substr(0, 31), "  summe := 0;\r\n  for i:=1 to 10");
}

TEST_F(CliConvert, ImportOfTooDeepTextFailsAndWritesNothing) {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "begin ";
  WriteFile(Path("deep.pas"), text);
  WriteFile(Path("old.str"), "old");
  // The old content of the output file must survive, which shows that a failed import does not
  // truncate its target.
  TRun run = Run("import " + Quoted(Path("deep.pas")) + " -o " + Quoted(Path("old.str")));
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Err, NestingTooDeepText() + "\n");
  EXPECT_EQ(ReadFile(Path("old.str")), "old");

  // Without -o the same failure must leave standard output empty, so no part of a dump may be
  // printed before the error is known.
  TRun dumped = Run("import " + Quoted(Path("deep.pas")));
  EXPECT_EQ(dumped.Status, 1);
  EXPECT_EQ(dumped.Out, "");
}

TEST_F(CliConvert, ImportOfAMissingFileFails) {
  const fs::path missing = Path("missing.pas");
  TRun run = Run("import " + Quoted(missing));
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Err, "Datei " + missing.string() + " kann nicht geöffnet werden\n");
}

// Status 2 separates a wrong command line from the status 1 of files that cannot be read, written
// or converted. The cases cover a missing file name, one name too many, an option import does not
// take, and -o without its value.
TEST_F(CliConvert, WrongUsageIsStatusTwo) {
  for (const char* args : {"export", "import", "export a.str b.str", "import a.pas --view x",
                           "export a.str -o"}) {
    TRun run = Run(args);
    EXPECT_EQ(run.Status, 2) << args;
    EXPECT_EQ(run.Out, "") << args;
    EXPECT_NE(run.Err.find("usage:"), std::string::npos) << args;
  }
}

}  // namespace
}  // namespace velmora
