// velmora-cli trace, hit and render as a user runs them: files, exit codes, outputs.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "cli/window_setup.h"
#include "cli_runner.h"
#include "model/structure_file.h"
#include "render/fixed_metrics_canvas.h"
#include "render_documents.h"
#include "tree_fixtures.h"

namespace velmora::testing {
namespace {

namespace fs = std::filesystem;

class CliRendering : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"rich", "hits"}) {
      ASSERT_FALSE(SaveStructureFile(*TreeFromDump(RenderDocument(name)), File(name)));
    }
  }
  std::string File(const std::string& name) const { return dir_.Path(name + ".str"); }
  std::string Path(const std::string& name) const { return dir_.Path(name); }

  TTempDir dir_;
};

// velmora-cli with the arguments, split at blanks.
TCliRun Cli(const std::string& args) {
  std::vector<std::string> words;
  size_t at = 0;
  while (at < args.size()) {
    const size_t blank = args.find(' ', at);
    const size_t end = blank == std::string::npos ? args.size() : blank;
    if (end > at) words.push_back(args.substr(at, end - at));
    at = end + 1;
  }
  return RunCli(words);
}

TEST_F(CliRendering, TraceIsTheLibrarysTrace) {
  const TCliRun run = Cli("trace " + File("rich") + " --metrics fixed --select /2");
  ASSERT_EQ(run.ExitCode, 0);
  cli::TWindowSetup window;
  OpenTestWindow("rich", {"--select", "/2"}, window);
  TFixedMetricsCanvas w = TFixedMetricsCanvas::Window();
  TFixedMetricsCanvas p = TFixedMetricsCanvas::Printer();
  EXPECT_EQ(run.Out, cli::TraceWindowPainting(window, {.Window = w, .Printer = p}, false));
}

TEST_F(CliRendering, TraceWithRealFontsRuns) {
  const TCliRun run = Cli("trace " + File("rich") + " --view struktogramm");
  ASSERT_EQ(run.ExitCode, 0);
  EXPECT_NE(run.Out.find("TextOut 20 20 \"Eingabe n\""), std::string::npos) << run.Out;
}

TEST_F(CliRendering, HitPrintsThePathAndTheFlag) {
  EXPECT_EQ(Cli("hit " + File("hits") + " --metrics fixed --view struktogramm --at 42,45").Out,
            "/2 inside=1\n");
  EXPECT_EQ(Cli("hit " + File("hits") + " --metrics fixed --at 10,10").Out, "none inside=0\n");
}

TEST_F(CliRendering, WrongPathsAndMissingFilesGiveTheirExitStatus) {
  EXPECT_EQ(Cli("trace " + File("rich") + " --select /9").ExitCode, 2);
  EXPECT_EQ(Cli("trace " + File("rich") + " --block /1").ExitCode, 2);  // a statement
  EXPECT_EQ(Cli("hit " + File("rich") + " --at 1,1 --minimize /2/b1/1").ExitCode, 2);
  EXPECT_EQ(Cli("hit " + File("rich") + " --at 1,1 --drop /1").ExitCode, 2);  // trace only
  EXPECT_EQ(Cli("trace " + Path("missing.str")).ExitCode, 1);
  EXPECT_EQ(Cli("render " + Path("missing.str") + " -o " + Path("x.png")).ExitCode, 1);
  EXPECT_FALSE(fs::exists(Path("x.png")));
}

TEST_F(CliRendering, RenderWritesAPictureOfTheScrollRangesSize) {
  ASSERT_EQ(Cli("render " + File("rich") + " -o " + Path("s.png") + " --view struktogramm")
                .ExitCode,
            0);
  QImage picture(QString::fromStdString(Path("s.png")));
  ASSERT_FALSE(picture.isNull());
  // Window metrics: the root's size plus 50 in each direction, on white.
  EXPECT_EQ(picture.pixel(picture.width() - 1, picture.height() - 1) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(picture.pixel(15, 15) & 0xFFFFFF, 0u);  // the root's top left corner
  for (const char* out : {"f.svg", "f.pdf", "f.png"}) {
    EXPECT_EQ(Cli("render " + File("rich") + " -o " + Path(out)).ExitCode, 0) << out;
    EXPECT_GT(fs::file_size(Path(out)), 100u) << out;
  }
}

TEST_F(CliRendering, RenderIntoAFolderThatIsMissingFailsCleanly) {
  EXPECT_EQ(Cli("render " + File("rich") + " -o " + Path("no/such/x.png")).ExitCode, 1);
}

TEST_F(CliRendering, RenderRefusesAPictureTooLargeAndWritesNothing) {
  ASSERT_FALSE(SaveStructureFile(*LongSequence(5000), File("long")));
  EXPECT_EQ(Cli("render " + File("long") + " -o " + Path("long.png")).ExitCode, 1);
  EXPECT_FALSE(fs::exists(Path("long.png")));
}

}  // namespace
}  // namespace velmora::testing
