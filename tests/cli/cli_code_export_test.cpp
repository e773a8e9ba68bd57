// velmora-cli export --language: the languages, what a program that cannot be translated does to
// the exit status and the output file, and Java's class named after the file.
#include <gtest/gtest.h>

#include "cli_runner.h"
#include "model/structure_file.h"
#include "pascal_examples.h"
#include "tree_fixtures.h"

namespace velmora {
namespace {

using testing::ReadFileBytes;
using testing::RunCli;
using testing::TCliRun;

class CliCodeExport : public ::testing::Test {
 protected:
  std::string Path(const char* name) const { return dir_.Path(name); }
  std::string Document(const char* name, const std::string& dump) const {
    return dir_.Write(name, WriteStructure(*testing::TreeFromDump(dump)));
  }

  // The worked example: x := 1; if x > 0 then y := 2; repeat x := x + 1 until x > 9.
  std::string Write() const { return dir_.Write("w.str", testing::WorkedExampleBytes()); }

  testing::TTempDir dir_;
};

TEST_F(CliCodeExport, EachLanguageWritesAWholeProgram) {
  const std::string file = Document("p.str", "B p\n  A x := 7 div 2\n  A writeln(x)\n");
  const struct {
    const char* Language;
    const char* Holds;
  } cases[] = {{"freepascal", "  x := 7 div 2;\n  writeln(x);\nend.\n"},
               {"python", "x = div(7, 2)"},
               {"java", "public class Programm {"},
               {"cpp", "int main() {"},
               {"csharp", "static void Main() {"},
               {"javascript", "let x = 0n;"}};
  for (const auto& c : cases) {
    const TCliRun run = RunCli({"export", file, "--language", c.Language});
    EXPECT_EQ(run.ExitCode, 0) << c.Language << ": " << run.Err;
    EXPECT_NE(run.Out.find(c.Holds), std::string::npos) << c.Language << ":\n" << run.Out;
    EXPECT_EQ(run.Out.find('\r'), std::string::npos) << c.Language << " writes LF only";
  }
}

TEST_F(CliCodeExport, WithoutALanguageOrWithPascalTheTextOfExportierenIsWritten) {
  const std::string file = Write();
  const TCliRun plain = RunCli({"export", file});
  const TCliRun pascal = RunCli({"export", file, "--language", "pascal"});
  EXPECT_EQ(plain.ExitCode, 0);
  EXPECT_EQ(pascal.Out, plain.Out);
  EXPECT_EQ(plain.Out.substr(0, 12), "  x := 1;\r\n ");
}

TEST_F(CliCodeExport, AProgramTheLanguageCannotExpressIsRefusedAndNothingIsWritten) {
  const std::string file = Document("m.str", "B p\n  A x := 1\n  A x := 'eins'\n  A writeln(x)\n");
  const std::string out = dir_.Write("out.java", "before");
  const TCliRun run = RunCli({"export", file, "--language", "java", "-o", out});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Out, "");
  EXPECT_NE(run.Err.find("Nicht nach Java übersetzbar, /2: "), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find("„x“"), std::string::npos) << run.Err;
  EXPECT_EQ(ReadFileBytes(out), "before");
}

TEST_F(CliCodeExport, AnUnknownLanguageIsWrongUsage) {
  const TCliRun run = RunCli({"export", Write(), "--language", "cobol"});
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_NE(run.Err.find("--language nimmt pascal, freepascal, python"), std::string::npos)
      << run.Err;
}

TEST_F(CliCodeExport, JavasClassIsNamedAfterTheFileOrIsNotPublic) {
  const std::string file = Write();
  ASSERT_EQ(RunCli({"export", file, "--language", "java", "-o", Path("Zaehler.java")}).ExitCode, 0);
  EXPECT_NE(ReadFileBytes(Path("Zaehler.java")).find("public class Zaehler {"), std::string::npos);
  ASSERT_EQ(
      RunCli({"export", file, "--language", "java", "-o", Path("mein-programm.java")}).ExitCode, 0);
  const std::string text = ReadFileBytes(Path("mein-programm.java"));
  EXPECT_NE(text.find("\nclass Programm {"), std::string::npos) << text;
}

}  // namespace
}  // namespace velmora
