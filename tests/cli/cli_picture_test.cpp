// velmora-cli trace, hit and render as a user runs them: files, exit codes, outputs.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "cli/trace_canvas.h"
#include "cli/window_setup.h"
#include "cli_runner.h"
#include "model/structure_file.h"
#include "render/fixed_metrics_canvas.h"
#include "render_documents.h"
#include "tree_fixtures.h"

namespace velmora::testing {
namespace {

namespace fs = std::filesystem;

// Runs trace, hit and render on structure files saved from test documents, and checks the printed
// text, the exit status and the picture files. SetUp saves the two documents that the tests share;
// tests that need a very long or very wide diagram save their own beside them. Command lines are
// written as one string and split by Cli. Pictures are checked through QImage for single pixels
// and through PngHeaderOf for size and alpha channel.
class CliRendering : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"rich", "hits"}) {
      // The result is false on success. A failed ASSERT in SetUp makes GoogleTest skip the test
      // body, so no test runs on a document that was not saved.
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
    // Several blanks in a row give no empty word, so an empty argument cannot be passed this way,
    // nor one that contains a blank.
    if (end > at) words.push_back(args.substr(at, end - at));
    at = end + 1;
  }
  return RunCli(words);
}

TEST_F(CliRendering, TraceIsTheLibrarysTrace) {
  const TCliRun run = Cli("trace " + File("rich") + " --metrics fixed --select /2");
  ASSERT_EQ(run.ExitCode, 0);
  cli::TWindowSetup window;
  // The expected text comes from the library in this process, with the same document and
  // selection. Fixed metrics on both sides keep the comparison independent of the fonts installed.
  OpenTestWindow("rich", {"--select", "/2"}, window);
  TFixedMetricsCanvas w = TFixedMetricsCanvas::Window();
  TFixedMetricsCanvas p = TFixedMetricsCanvas::Printer();
  EXPECT_EQ(run.Out, cli::TraceWindowPainting(window, {.Window = w, .Printer = p}, false));
}

// A trace far longer than the pieces it is written in, in both views and printed: byte for byte
// the calls of a canvas that keeps every line.
TEST_F(CliRendering, ALongTraceIsWrittenWholeAsItIsPainted) {
  const std::string file = Path("long.str");
  ASSERT_FALSE(SaveStructureFile(*LongSequence(4000), file));
  const std::vector<std::vector<std::string>> cases = {
      {"--view", "struktogramm"}, {"--view", "flussdiagramm"}, {"--print"}};
  for (const std::vector<std::string>& how : cases) {
    std::vector<std::string> args = {"trace", file, "--metrics", "fixed"};
    args.insert(args.end(), how.begin(), how.end());
    const TCliRun run = RunCli(args);
    ASSERT_EQ(run.ExitCode, 0) << how[0];
    std::string error;
    const std::optional<cli::TCliOptions> options = cli::ParseCliOptions(args, error);
    ASSERT_TRUE(options) << error;
    cli::TWindowSetup window;
    ASSERT_EQ(cli::SetUpWindow(*options, LongSequence(4000), window).Status, 0);
    TFixedMetricsCanvas w = TFixedMetricsCanvas::Window();
    TFixedMetricsCanvas p = TFixedMetricsCanvas::Printer();
    const bool print = how[0] == "--print";
    cli::TTraceCanvas whole(print ? static_cast<TCanvas&>(p) : w);
    if (print) {
      PrintStruktogramm({.Window = w, .Printer = whole}, *window.Block, window.Block->Text,
                        window.Options, window.Flowchart);
    } else {
      DisplayStruktogramm(whole,
                          GetDisplayOrigin(*window.Block, w, window.Options, window.Flowchart),
                          *window.Block, window.Options, window.Flowchart);
    }
    EXPECT_GT(whole.Trace().size(), size_t{1} << 18) << how.back();
    EXPECT_TRUE(run.Out == whole.Trace()) << how.back();
  }
}

TEST_F(CliRendering, TraceWithRealFontsRuns) {
  const TCliRun run = Cli("trace " + File("rich") + " --view struktogramm");
  ASSERT_EQ(run.ExitCode, 0);
  // Real fonts differ between machines, so one text and its position are checked instead of the
  // whole trace.
  EXPECT_NE(run.Out.find("TextOut 20 20 \"Eingabe n\""), std::string::npos) << run.Out;
}

TEST_F(CliRendering, HitPrintsThePathAndTheFlag) {
  // Right of a short statement in a wide column: the statement, as the editor hits it; a named
  // block along its left edge.
  EXPECT_EQ(Cli("hit " + File("hits") + " --metrics fixed --view struktogramm --at 42,45").Out,
            "/2/1 inside=0\n");
  EXPECT_EQ(Cli("hit " + File("hits") + " --metrics fixed --view struktogramm --at 19,55").Out,
            "/2 inside=1\n");
  EXPECT_EQ(Cli("hit " + File("hits") + " --metrics fixed --at 10,10").Out, "none inside=0\n");
}

TEST_F(CliRendering, WrongPathsAndMissingFilesGiveTheirExitStatus) {
  // The file can be read here, but a path that names no element still counts as wrong usage (2),
  // while a file that cannot be opened gives 1.
  EXPECT_EQ(Cli("trace " + File("rich") + " --select /9").ExitCode, 2);
  EXPECT_EQ(Cli("trace " + File("rich") + " --block /1").ExitCode, 2);  // a statement
  EXPECT_EQ(Cli("hit " + File("rich") + " --at 1,1 --minimize /2/b1/1").ExitCode, 2);
  EXPECT_EQ(Cli("hit " + File("rich") + " --at 1,1 --drop /1").ExitCode, 2);  // trace only
  EXPECT_EQ(Cli("trace " + Path("missing.str")).ExitCode, 1);
  EXPECT_EQ(Cli("render " + Path("missing.str") + " -o " + Path("x.png")).ExitCode, 1);
  EXPECT_FALSE(fs::exists(Path("x.png")));
}

TEST_F(CliRendering, RenderWritesAPictureOfTheScrollRangesSize) {
  ASSERT_EQ(
      Cli("render " + File("rich") + " -o " + Path("s.png") + " --view struktogramm").ExitCode, 0);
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

TEST_F(CliRendering, ThePicturesFormatFollowsTheExtensionInAnyCase) {
  struct TCase {
    const char* out;
    std::string start;  // the format's first bytes
  } cases[] = {
      {"a.PNG", "\x89PNG\r\n"}, {"b.Png", "\x89PNG\r\n"}, {"c.SVG", "<?xml"},
      {"d.sVg", "<?xml"},       {"e.PDF", "%PDF-"},       {"f.pdf", "%PDF-"},
  };
  for (const TCase& c : cases) {
    const TCliRun run = Cli("render " + File("rich") + " -o " + Path(c.out));
    EXPECT_EQ(run.ExitCode, 0) << c.out << run.Err;
    EXPECT_TRUE(ReadFileBytes(Path(c.out)).starts_with(c.start)) << c.out;
  }
}

TEST_F(CliRendering, RenderIntoAFolderThatIsMissingFailsCleanly) {
  EXPECT_EQ(Cli("render " + File("rich") + " -o " + Path("no/such/x.png")).ExitCode, 1);
}

// Width and height of a PNG file, and whether it has an alpha channel, from its header.
struct TPngHeader {
  uint32_t Width = 0, Height = 0;
  bool Alpha = false;
};
// Reads fixed offsets: after the 8-byte signature and the 8 bytes of chunk length and type come
// the width at 16, the height at 20, the bit depth at 24 and the colour type at 25, where 6 means
// RGB with alpha. A file that is too short or has another signature gives zeros, which then fail
// the size checks.
TPngHeader PngHeaderOf(const std::string& path) {
  const std::string b = ReadFileBytes(path);
  TPngHeader h;
  if (b.size() < 26 || b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return h;
  // PNG numbers are big-endian: 00 00 03 20 gives 3 * 256 + 32 = 800. The cast to unsigned char
  // comes first because a signed char of 0x80 or more would be sign-extended and spoil the higher
  // bytes.
  auto be = [&](size_t at) {
    return (static_cast<uint32_t>(static_cast<unsigned char>(b[at])) << 24) |
           (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8) |
           static_cast<unsigned char>(b[at + 3]);
  };
  h.Width = be(16);
  h.Height = be(20);
  h.Alpha = b[25] == 6;
  return h;
}

TEST_F(CliRendering, RenderWritesPicturesTallerThanAnyScreenInEveryFormat) {
  ASSERT_FALSE(SaveStructureFile(*LongSequence(1100), File("long")));
  for (const char* out : {"long.png", "long.svg", "long.pdf"}) {
    const TCliRun run = Cli("render " + File("long") + " -o " + Path(out));
    EXPECT_EQ(run.ExitCode, 0) << out << run.Err;
    EXPECT_TRUE(run.Err.empty()) << run.Err;
  }
  // 32767 is the largest signed 16-bit number, so the height must go beyond what such a coordinate
  // can hold.
  EXPECT_GT(PngHeaderOf(Path("long.png")).Height, 32767u);
  // rfind with position 0 can only match at the very start, so this is a prefix test that does not
  // search the whole file.
  EXPECT_EQ(ReadFileBytes(Path("long.svg")).rfind("<?xml", 0), 0u);
  EXPECT_EQ(ReadFileBytes(Path("long.pdf")).rfind("%PDF", 0), 0u);
}

TEST_F(CliRendering, RenderScalesAndLeavesTheBackgroundOpen) {
  ASSERT_EQ(Cli("render " + File("rich") + " -o " + Path("one.png")).ExitCode, 0);
  ASSERT_EQ(Cli("render " + File("rich") + " -o " + Path("two.png") + " --scale 2 --transparent")
                .ExitCode,
            0);
  ASSERT_EQ(Cli("render " + File("rich") + " -o " + Path("half.png") + " --scale 0.5").ExitCode, 0);
  const TPngHeader one = PngHeaderOf(Path("one.png"));
  const TPngHeader two = PngHeaderOf(Path("two.png"));
  const TPngHeader half = PngHeaderOf(Path("half.png"));
  EXPECT_FALSE(one.Alpha);
  EXPECT_TRUE(two.Alpha);
  EXPECT_EQ(two.Width, 2 * one.Width);
  EXPECT_EQ(two.Height, 2 * one.Height);
  // An odd width is rounded up so that the last column is kept: 101 pixels become 51, and 100
  // become 50.
  EXPECT_EQ(half.Width, (one.Width + 1) / 2);
  QImage open(QString::fromStdString(Path("two.png")));
  // The header only tells that there is an alpha channel; this pixel shows that the background
  // really is left open.
  EXPECT_EQ(qAlpha(open.pixel(0, 0)), 0);
}

TEST_F(CliRendering, RenderTakesOnlyScalesFromATenthTo64) {
  // The empty entry leaves --scale as the last word without a value, since Cli drops blanks. The
  // nan entry matters because it compares false with both bounds, so a check for too small or too
  // large alone would let it pass.
  for (const char* scale : {"0", "-1", "0.05", "65", "abc", "1,5", "", "nan", "inf"}) {
    const TCliRun run =
        Cli("render " + File("rich") + " -o " + Path("x.png") + " --scale " + scale);
    EXPECT_EQ(run.ExitCode, 2) << scale;
  }
  EXPECT_EQ(Cli("trace " + File("rich") + " --scale 2").ExitCode, 2);  // render only
  // The upper bound itself is allowed.
  EXPECT_EQ(Cli("render " + File("rich") + " -o " + Path("x.svg") + " --scale 64").ExitCode, 0);
}

TEST_F(CliRendering, RenderRefusesAPngBeyondItsLimitAndLeavesTheOutputAlone) {
  // Wider than 16777216 pixels at scale 64.
  ASSERT_FALSE(SaveStructureFile(*WideDecisions(7), File("wide")));
  const std::string out = dir_.Write("wide.png", "before");
  const TCliRun run =
      Cli("render " + File("wide") + " -o " + out + " --view struktogramm --scale 64");
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Err.rfind("Das Bild wäre zu groß (", 0), 0u) << run.Err;
  EXPECT_NE(run.Err.find("höchstens 16777216 Pixel breit und 2147483647 Pixel hoch)\n"),
            std::string::npos)
      << run.Err;
  EXPECT_EQ(ReadFileBytes(out), "before");
  // No temporary file is left beside it: the three documents and the output.
  EXPECT_EQ(std::distance(fs::directory_iterator(Path("")), fs::directory_iterator()), 4);
}

}  // namespace
}  // namespace velmora::testing
