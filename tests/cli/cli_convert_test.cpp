// velmora-cli export and import: byte-exact output, exit codes, and output files that are never
// left half-written.
#include <gtest/gtest.h>

#include "cli_runner.h"
#include "model/limits.h"
#include "model/structure_file.h"
#include "pascal_examples.h"
#include "tree_fixtures.h"

namespace velmora {
namespace {

using testing::ReadFileBytes;
using testing::RunCli;
using testing::TCliRun;

// Runs export and import through RunCli and compares standard output, standard error and exit
// status with exact expected text. A test first writes its input into the fixture's temporary
// directory, runs the command on that path and, where -o is given, reads the output file back.
// Status 1 stands for input or output that cannot be used, 2 for wrong arguments. After a failure,
// an output file that was there before must still hold its old bytes.
class CliConvert : public ::testing::Test {
 protected:
  std::string Path(const char* name) const { return dir_.Path(name); }
  std::string Write(const char* name, const std::string& bytes) const {
    return dir_.Write(name, bytes);
  }

  testing::TTempDir dir_;
};

// Each line ends in CR LF, the last included. The body of the repeat stands three columns in from
// its keyword, while the statement inside begin stands two in; both export tests compare these
// bytes unchanged.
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
  TCliRun run = RunCli({"export", Write("w.str", testing::WorkedExampleBytes())});
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Out, kWorkedExampleExport);
  EXPECT_EQ(run.Err, "");
}

TEST_F(CliConvert, ExportWritesTheFileGivenWithO) {
  TCliRun run =
      RunCli({"export", Write("w.str", testing::WorkedExampleBytes()), "-o", Path("w.pas")});
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(ReadFileBytes(Path("w.pas")), kWorkedExampleExport);
}

TEST_F(CliConvert, ExportKeepsWindows1252Bytes) {
  // The literal is split after \xDF because a hex escape takes in all the hex digits that follow:
  // the e of the word would join it as \xDFe, which does not fit a char.
  auto root = testing::TreeFromDump(
      "B gesamtes Programm\n  A Gr\xF6\xDF"
      "e := 1\n");
  TCliRun run = RunCli({"export", Write("u.str", WriteStructure(*root))});
  EXPECT_EQ(run.Out,
            "  Gr\xF6\xDF"
            "e := 1;\r\n");
}

TEST_F(CliConvert, ExportOfAMissingFileFailsAndLeavesTheOutputAlone) {
  const std::string old = Write("old.pas", "old");
  const std::string missing = Path("missing.str");
  TCliRun run = RunCli({"export", missing, "-o", old});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Err, "Datei " + missing + " kann nicht geöffnet werden\n");
  EXPECT_EQ(ReadFileBytes(old), "old");
}

TEST_F(CliConvert, ExportIntoAMissingFolderCannotCreate) {
  const std::string out = Path("no/such/folder.pas");
  TCliRun run = RunCli({"export", Write("w.str", testing::WorkedExampleBytes()), "-o", out});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Err, "Datei " + out + " kann nicht erstellt werden: der Ordner existiert nicht\n");
}

TEST_F(CliConvert, ExportOfADamagedFileIsAReadError) {
  // The second element has no closing \x01, so the data ends inside its text. Splitting the
  // literal keeps the A out of the escape, as \x01A would be the single byte 0x1A.
  TCliRun run = RunCli({"export", Write("bad.str",
                                        "B:gesamtes Programm\x01"
                                        "A:abgeschnitten")});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(run.Err, "Stream-Lesefehler\n");
}

TEST_F(CliConvert, ImportPrintsTheDumpOfTheDocument) {
  TCliRun run = RunCli({"import", Write("e.pas", testing::kExampleExport)});
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Err, "");
  // The document's root: untitled, without begin/end, its empty title kept.
  EXPECT_EQ(run.Out, testing::kExampleReadBack);
}

TEST_F(CliConvert, ImportWritesAStructureFileThatReadsBackTheSame) {
  const std::string str = Path("e.str");
  TCliRun run = RunCli({"import", Write("e.pas", testing::kExampleExport), "-o", str});
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Out, "");
  TReadResult read = ReadStructure(ReadFileBytes(str));
  ASSERT_TRUE(read.Root);
  // The expected dump is that of a document root, so the tree read back needs this step before the
  // two can be equal.
  MakeDocumentRoot(*read.Root);
  EXPECT_EQ(testing::DumpOf(*read.Root), testing::kExampleReadBack);

  // Exporting that file gives the text the import's tree stands for.
  TCliRun exported = RunCli({"export", str});
  // The 31 characters are the first line with its CR LF (13 + 2) and the first 16 of the loop's
  // line, up to the 10.
  EXPECT_EQ(exported.Out.substr(0, 31), "  summe := 0;\r\n  for i:=1 to 10");
}

TEST_F(CliConvert, ImportOfTooDeepTextFailsAndWritesNothing) {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "begin ";
  const std::string deep = Write("deep.pas", text);
  const std::string old = Write("old.str", "old");
  TCliRun run = RunCli({"import", deep, "-o", old});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Err, NestingTooDeepText() + "\n");
  EXPECT_EQ(ReadFileBytes(old), "old");

  // Without -o the dump would go to standard output; no part of it may appear when the import
  // fails.
  TCliRun dumped = RunCli({"import", deep});
  EXPECT_EQ(dumped.ExitCode, 1);
  EXPECT_EQ(dumped.Out, "");
}

TEST_F(CliConvert, ImportOfAMissingFileFails) {
  const std::string missing = Path("missing.pas");
  TCliRun run = RunCli({"import", missing});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Err, "Datei " + missing + " kann nicht geöffnet werden\n");
}

TEST_F(CliConvert, WrongUsageIsStatusTwo) {
  const std::vector<std::vector<std::string>> cases = {{"export"},
                                                       {"import"},
                                                       {"export", "a.str", "b.str"},
                                                       {"import", "a.pas", "--view", "x"},
                                                       {"export", "a.str", "-o"}};
  for (const auto& args : cases) {
    TCliRun run = RunCli(args);
    EXPECT_EQ(run.ExitCode, 2) << args.size();
    EXPECT_EQ(run.Out, "");
    EXPECT_NE(run.Err.find("\nAufruf: velmora-cli "), std::string::npos);
  }
}

}  // namespace
}  // namespace velmora
