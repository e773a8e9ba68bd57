// velmora-cli trace, hit and render as a user runs them: files, exit codes, outputs.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/diagram_window.h"
#include "model/structure_file.h"
#include "render/fixed_metrics_canvas.h"
#include "render_documents.h"
#include "tree_fixtures.h"

namespace velmora::testing {
namespace {

namespace fs = std::filesystem;

struct TRun {
  int Status = -1;
  std::string Out;
};

TRun RunCli(const std::string& args) {
  TRun run;
  FILE* pipe = popen((std::string(VELMORA_CLI) + " " + args + " 2>/dev/null").c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.Out.append(buffer, n);
  const int status = pclose(pipe);
  run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

class CliRendering : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("velmora_render_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    for (const char* name : {"rich", "hits"}) {
      ASSERT_FALSE(SaveStructureFile(*TreeFromDump(RenderDocument(name)), File(name)));
    }
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string File(const std::string& name) const { return (dir_ / (name + ".str")).string(); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

TEST_F(CliRendering, TraceIsTheLibrarysTrace) {
  const TRun run = RunCli("trace " + File("rich") + " --metrics fixed --select /2");
  ASSERT_EQ(run.Status, 0);
  cli::TDiagramWindow window;
  OpenTestWindow("rich", {"--select", "/2"}, window);
  TFixedMetricsCanvas w = TFixedMetricsCanvas::Window();
  TFixedMetricsCanvas p = TFixedMetricsCanvas::Printer();
  EXPECT_EQ(run.Out, cli::TraceWindowPainting(window, w, p, false));
}

TEST_F(CliRendering, TraceWithRealFontsRuns) {
  const TRun run = RunCli("trace " + File("rich") + " --view struktogramm");
  ASSERT_EQ(run.Status, 0);
  EXPECT_NE(run.Out.find("TextOut 20 20 \"Eingabe n\""), std::string::npos) << run.Out;
}

TEST_F(CliRendering, HitPrintsThePathAndTheFlag) {
  EXPECT_EQ(RunCli("hit " + File("hits") + " --metrics fixed --view struktogramm --at 42,45").Out,
            "/2 inside=1\n");
  EXPECT_EQ(RunCli("hit " + File("hits") + " --metrics fixed --at 10,10").Out, "none inside=0\n");
}

TEST_F(CliRendering, WrongPathsAndMissingFilesGiveTheirExitStatus) {
  EXPECT_EQ(RunCli("trace " + File("rich") + " --select /9").Status, 2);
  EXPECT_EQ(RunCli("trace " + File("rich") + " --block /1").Status, 2);  // a statement
  EXPECT_EQ(RunCli("hit " + File("rich") + " --at 1,1 --minimize /2/b1/1").Status, 2);
  EXPECT_EQ(RunCli("hit " + File("rich") + " --at 1,1 --drop /1").Status, 2);  // trace only
  EXPECT_EQ(RunCli("trace " + Path("missing.str")).Status, 1);
  EXPECT_EQ(RunCli("render " + Path("missing.str") + " -o " + Path("x.png")).Status, 1);
  EXPECT_FALSE(fs::exists(Path("x.png")));
}

TEST_F(CliRendering, RenderWritesAPictureOfTheScrollRangesSize) {
  ASSERT_EQ(RunCli("render " + File("rich") + " -o " + Path("s.png") + " --view struktogramm")
                .Status,
            0);
  QImage picture(QString::fromStdString(Path("s.png")));
  ASSERT_FALSE(picture.isNull());
  // Window metrics: the root's size plus 50 in each direction, on white.
  EXPECT_EQ(picture.pixel(picture.width() - 1, picture.height() - 1) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(picture.pixel(15, 15) & 0xFFFFFF, 0u);  // the root's top left corner
  for (const char* out : {"f.svg", "f.pdf", "f.png"}) {
    EXPECT_EQ(RunCli("render " + File("rich") + " -o " + Path(out)).Status, 0) << out;
    EXPECT_GT(fs::file_size(Path(out)), 100u) << out;
  }
}

TEST_F(CliRendering, RenderIntoAFolderThatIsMissingFailsCleanly) {
  EXPECT_EQ(RunCli("render " + File("rich") + " -o " + Path("no/such/x.png")).Status, 1);
}

TEST_F(CliRendering, RenderRefusesAPictureTooLargeAndWritesNothing) {
  ASSERT_FALSE(SaveStructureFile(*LongSequence(5000), File("long")));
  EXPECT_EQ(RunCli("render " + File("long") + " -o " + Path("long.png")).Status, 1);
  EXPECT_FALSE(fs::exists(Path("long.png")));
}

}  // namespace
}  // namespace velmora::testing
