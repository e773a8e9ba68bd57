// velmora-cli: the dump command, argument checking and exit codes.
#include <gtest/gtest.h>

#include "cli/display_text.h"
#include "cli/element_path.h"
#include "cli_runner.h"
#include "model/structure_file.h"
#include "tree_fixtures.h"

namespace velmora {
namespace {

using testing::RunCli;
using testing::TTempDir;

// Checks the dump command's text and exit status, the argument errors of several commands, and the
// element paths that the commands take and print. The command tests write a structure file into a
// temporary directory and go through RunCli; the path test calls the resolver directly on a tree
// built from a dump.
TEST(CliDump, PrintsTheWorkedExample) {
  TTempDir dir;
  auto run = RunCli({"dump", dir.Write("x.str", testing::WorkedExampleBytes())});
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(run.Out, testing::kWorkedExampleDump);
}

TEST(CliDump, EscapesTextsAndPrintsElementsAfterTheRootAtDepthZero) {
  TTempDir dir;
  const std::string bytes = std::string(
      "B:r\x01"
      "A:a\\b\r\n\t\x1F\xE4\x80\x01\x02\x02"
      "A:danach\x01");
  auto run = RunCli({"dump", dir.Write("x.str", bytes)});
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Out, "B r\n  A a\\\\b\\r\\n\\t\\x1Fä€\nA danach\n");
}

TEST(CliDump, FailuresAndWrongUsage) {
  TTempDir dir;
  const std::string broken = dir.Write("broken.str", "B:kaputt");
  const std::string missing = dir.Path("fehlt.str");
  struct TCase {
    std::vector<std::string> args;
    int exitCode;
    std::string err;  // exact text, or "" to check only that there is a usage text
  } cases[] = {
      {{"dump", missing}, 1, "Datei " + missing + " kann nicht geöffnet werden\n"},
      {{"dump", broken}, 1, "Stream-Lesefehler\n"},
      {{"dump", dir.Path("")},
       1,
       "Datei " + dir.Path("") + " kann nicht geöffnet werden: ein Ordner, keine Datei\n"},
      {{}, 2, ""},
      {{"dump"}, 2, ""},
      {{"dump", broken, broken}, 2, ""},
      {{"dump", broken, "-o", "x"}, 2, ""},
      {{"drucken", broken}, 2, ""},
      {{"hit", broken, "--drop", "/1", "--at", "1,1"}, 2, ""},  // a trace-only option
      {{"trace", broken, "--select", "abc"}, 2, ""},
      {{"trace", broken, "--view", "seitlich"}, 2, ""},
      {{"render", broken, "-o", "x.gif"}, 2, ""},
  };
  for (const TCase& c : cases) {
    std::string joined;
    for (auto& a : c.args) joined += a + " ";
    auto run = RunCli(c.args);
    EXPECT_EQ(run.ExitCode, c.exitCode) << joined;
    EXPECT_EQ(run.Out, "") << joined;
    if (c.err.empty()) {
      EXPECT_NE(run.Err.find("\nAufruf: velmora-cli "), std::string::npos) << joined;
    } else {
      EXPECT_EQ(run.Err, c.err) << joined;
    }
  }
}

TEST(DisplayText, EscapesWhatATerminalWouldNotShowAndConvertsTheRest) {
  struct TCase {
    std::string text;
    bool quotes;
    std::string shown;
  } cases[] = {
      {"a\\b", false, "a\\\\b"},
      {"\r\n\t", false, "\\r\\n\\t"},
      {std::string("\x00\x01\x1F", 3), false, "\\x00\\x01\\x1F"},
      {"say \"hi\"", false, "say \"hi\""},
      {"say \"hi\"", true, "say \\\"hi\\\""},
      {"Gr\xF6\xDF"
       "e\x7F",
       false, "Größe\x7F"},
  };
  for (const TCase& c : cases) EXPECT_EQ(cli::EscapedForDisplay(c.text, c.quotes), c.shown);
}

TEST(ElementPath, NamesElementsByTheirWayDownFromTheRoot) {
  auto root = testing::TreeFromDump(
      "B root\n"
      "  A eins\n"
      "  I c\n"
      "    B Ja-Block\n"
      "      A ja\n"
      "    B Nein-Block\n"
      "  B named\n"
      "    W w\n"
      "      B While-Block\n");
  struct TCase {
    const char* path;
    const char* text;  // nullptr: names no element
  } cases[] = {
      {"/", "root"},     {"/1", "eins"},          {"/2", "c"},          {"/2/b1", "Ja-Block"},
      {"/2/b1/1", "ja"}, {"/2/b2", "Nein-Block"}, {"/3/1", "w"},        {"/3/1/b1", "While-Block"},
      {"/4", nullptr},   {"/2/b3", nullptr},      {"/3/1/b2", nullptr}, {"/1/1", nullptr},
      {"/2/1", nullptr}, {"/3/b1", nullptr},      {"/0", nullptr},      {"", nullptr},
      {"2", nullptr},    {"/2/", nullptr},        {"//", nullptr},      {"/+1", nullptr},
  };
  for (const TCase& c : cases) {
    TElement* e = cli::ResolveElementPath(*root, c.path);
    if (!c.text) {
      EXPECT_EQ(e, nullptr) << c.path;
      continue;
    }
    ASSERT_NE(e, nullptr) << c.path;
    EXPECT_EQ(e->Text, c.text) << c.path;
    EXPECT_EQ(cli::PathOfElement(*root, e), c.path);
  }
}

}  // namespace
}  // namespace velmora
