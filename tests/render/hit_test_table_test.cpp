// The window's hit test at chosen points, with the fixed test metrics (7 x 13 per byte).
//
// Document "hits" in the Struktogramm view, origin (15, 15), rows and columns inclusive:
//   /1 "ab"       x 15..41,  y 15..38   (W = 2*7 + 12 = 26, H = 13 + 10 = 23)
//   /2 Teil       x 15..55,  y 38..61   (W = max(19, 40), H = 23); its statement x 15..34
//   /3 decision   x 15..216, y 61..109  (Hc = 25; W = max(3*17, 117 + 84) = 201)
//      yes block at (15, 86) x 15..132 (its statement is 117 wide); no block at (132, 86),
//      40 wide, empty; the seven rows above the header's bottom are y 79..85
//   /4 Leer       x 15..55,  y 109..132 (empty)
// In the flowchart view the root is 185 wide, so the origin is (122, 15) and its body starts at
// y 22: /1 y 22..52 (x 109..135); /2 y 52..97 (x 99..145), its statement y 59..89 (x 113..131);
// /3 y 97..176, diamond Hc = 17 (seven rows 107..113), yes block at (96, 124) with its statement
// x 38..154 y 131..161, no block at (186, 124) x 163..209; /4 y 176..214.
// An empty window shows the place where its first element goes: in the Struktogramm the empty
// program is x 15..215, y 15..95 (200 x 80); in the flowchart 206 x 95, origin (133, 15), so
// x 30..236, y 15..110.
#include <gtest/gtest.h>

#include <cctype>

#include "cli/window_setup.h"
#include "render/fixed_metrics_canvas.h"
#include "render_documents.h"

namespace velmora::testing {
namespace {

struct THitCase {
  const char* What;
  const char* Document;
  std::vector<std::string> Args;
  TPoint At;
  const char* Expected;  // as velmora-cli hit prints it
};
void PrintTo(const THitCase& c, std::ostream* os) {
  *os << c.What;
}

const std::vector<THitCase>& HitCases() {
  static const std::vector<THitCase> kCases = {
      {"statement", "hits", {"--view", "struktogramm"}, {20, 20}, "/1 inside=0"},
      {"shared row goes to the upper element",
       "hits",
       {"--view", "struktogramm"},
       {41, 38},
       "/1 inside=0"},
      {"right of a statement, on the row it shares with a named block",
       "hits",
       {"--view", "struktogramm"},
       {42, 38},
       "/1 inside=0"},
      {"right of a short statement inside a named block: the statement's column",
       "hits",
       {"--view", "struktogramm"},
       {42, 45},
       "/2/1 inside=0"},
      {"a named block's band, upper half of its first element: into it",
       "hits",
       {"--view", "struktogramm"},
       {16, 45},
       "/2 inside=0"},
      {"a named block's band, lower half: after it",
       "hits",
       {"--view", "struktogramm"},
       {19, 55},
       "/2 inside=1"},
      {"the whole program's band, beside a statement",
       "hits",
       {"--view", "struktogramm"},
       {15, 20},
       "/ inside=0"},
      {"right of the band: the statement",
       "hits",
       {"--view", "struktogramm"},
       {20, 20},
       "/1 inside=0"},
      {"statement inside a named block",
       "hits",
       {"--view", "struktogramm"},
       {20, 45},
       "/2/1 inside=0"},
      {"beyond a block's own width: still its statement's column",
       "hits",
       {"--view", "struktogramm"},
       {60, 45},
       "/2/1 inside=0"},
      {"decision header above its seven rows",
       "hits",
       {"--view", "struktogramm"},
       {60, 65},
       "/3 inside=0"},
      {"seven rows, left of the split",
       "hits",
       {"--view", "struktogramm"},
       {60, 80},
       "/3/b1 inside=0"},
      {"seven rows, on the split column",
       "hits",
       {"--view", "struktogramm"},
       {132, 80},
       "/3/b1 inside=0"},
      {"seven rows, right of the split",
       "hits",
       {"--view", "struktogramm"},
       {133, 80},
       "/3/b2 inside=0"},
      {"statement in the yes branch",
       "hits",
       {"--view", "struktogramm"},
       {20, 90},
       "/3/b1/1 inside=0"},
      {"column shared by both branches: the no branch wins",
       "hits",
       {"--view", "struktogramm"},
       {132, 90},
       "/3/b2 inside=0"},
      {"empty branch block", "hits", {"--view", "struktogramm"}, {150, 90}, "/3/b2 inside=0"},
      {"right of a short no branch: its column",
       "hits",
       {"--view", "struktogramm"},
       {180, 90},
       "/3/b2 inside=0"},
      {"empty named block", "hits", {"--view", "struktogramm"}, {20, 120}, "/4 inside=0"},
      {"minimized named block",
       "hits",
       {"--view", "struktogramm", "--minimize", "/2"},
       {20, 45},
       "/2 inside=0"},
      {"below everything", "hits", {"--view", "struktogramm"}, {20, 140}, "none inside=0"},
      {"right of everything", "hits", {"--view", "struktogramm"}, {300, 20}, "none inside=0"},
      {"a block window finds nothing below its block",
       "hits",
       {"--view", "struktogramm", "--block", "/2"},
       {20, 50},
       "none inside=0"},
      {"a block window finds its block's elements",
       "hits",
       {"--view", "struktogramm", "--block", "/2"},
       {20, 20},
       "/2/1 inside=0"},
      {"the empty program's place, beyond an empty block's small box",
       "empty",
       {"--view", "struktogramm"},
       {200, 80},
       "/ inside=0"},
      {"the empty program's place, its last column and row",
       "empty",
       {"--view", "struktogramm"},
       {215, 95},
       "/ inside=0"},
      {"below the empty program's place",
       "empty",
       {"--view", "struktogramm"},
       {100, 97},
       "none inside=0"},
      {"an empty block window's place",
       "hits",
       {"--view", "struktogramm", "--block", "/4"},
       {150, 60},
       "/4 inside=0"},
      {"named block in the yes branch, beside its statement",
       "branch_blocks",
       {"--view", "struktogramm"},
       {45, 50},
       "/1/b1/1/1 inside=0"},
      {"named block in the no branch, beside its statement",
       "branch_blocks",
       {"--view", "struktogramm"},
       {130, 50},
       "/1/b2/1/1 inside=0"},
      // Document "cases", Struktogramm: /1 y 15..38; the selection x 15..153, y 38..103: its
      // selector's part y 38..62 (Hc = 25), the labels' row y 63..79, the cases from y 80:
      // "1" x 15..69 (its statement 54 wide), "2, 3" x 69..109 (40, empty), "sonst" x 109..153
      // (its label 35 + 10 wide); /3 from y 103.
      {"multiple selection: its selector's part",
       "cases",
       {"--view", "struktogramm"},
       {100, 45},
       "/2 inside=0"},
      {"multiple selection: a label picks its case",
       "cases",
       {"--view", "struktogramm"},
       {30, 70},
       "/2/b1 inside=0"},
      {"multiple selection: a dividing column belongs to the label left of it",
       "cases",
       {"--view", "struktogramm"},
       {69, 70},
       "/2/b1 inside=0"},
      {"multiple selection: the next column's label",
       "cases",
       {"--view", "struktogramm"},
       {70, 70},
       "/2/b2 inside=0"},
      {"multiple selection: the sonst label",
       "cases",
       {"--view", "struktogramm"},
       {153, 70},
       "/2/b3 inside=0"},
      {"multiple selection: a case's statement",
       "cases",
       {"--view", "struktogramm"},
       {20, 90},
       "/2/b1/1 inside=0"},
      {"multiple selection: a shared column in the cases goes to the right one",
       "cases",
       {"--view", "struktogramm"},
       {69, 90},
       "/2/b2 inside=0"},
      {"multiple selection: an empty case",
       "cases",
       {"--view", "struktogramm"},
       {80, 90},
       "/2/b2 inside=0"},
      {"multiple selection: the sonst case's statement",
       "cases",
       {"--view", "struktogramm"},
       {130, 90},
       "/2/b3/1 inside=0"},
      {"multiple selection: what follows it",
       "cases",
       {"--view", "struktogramm"},
       {20, 110},
       "/3 inside=0"},
      {"multiple selection: right of it",
       "cases",
       {"--view", "struktogramm"},
       {160, 70},
       "none inside=0"},
      // Flowchart: the root is 224 wide, origin (142, 15); the diamond y 52..69, the line
      // across the cases at y 75, the cases' columns from y 92 with their centres at x 65, 133
      // and 210, joined at y 137.
      {"flowchart: multiple selection's diamond", "cases", {}, {142, 60}, "/2 inside=0"},
      {"flowchart: multiple selection, between two arrows", "cases", {}, {100, 80}, "/2 inside=0"},
      {"flowchart: multiple selection, a case's statement",
       "cases",
       {},
       {65, 110},
       "/2/b1/1 inside=0"},
      {"flowchart: multiple selection, an empty case", "cases", {}, {133, 110}, "/2/b2 inside=0"},
      {"flowchart: multiple selection, the sonst case's statement",
       "cases",
       {},
       {210, 110},
       "/2/b3/1 inside=0"},
      {"flowchart: multiple selection, below the cases", "cases", {}, {142, 133}, "/2 inside=0"},

      // Document "every_kind" with the symbols after DIN (see din_flussdiagramm.trace): the
      // oval "Start" rows 15..36; the parallelogram "readln(n)" x 166..253, y 49..72; the
      // counting loop /3 from row 109: its opening symbol x 152..267, its body's statement at
      // rows 146..169, its closing symbol rows 184..206.
      {"din: the Start oval is no element", "every_kind", {"--din"}, {210, 25}, "none inside=0"},
      {"din: a parallelogram's leaning corner", "every_kind", {"--din"}, {167, 60}, "/1 inside=0"},
      {"din: the parallelogram's other corner", "every_kind", {"--din"}, {252, 60}, "/1 inside=0"},
      {"din: beside the parallelogram", "every_kind", {"--din"}, {160, 60}, "/ inside=0"},
      {"din: a counting loop's opening symbol", "every_kind", {"--din"}, {210, 120}, "/3 inside=0"},
      {"din: a counting loop's body", "every_kind", {"--din"}, {210, 160}, "/3/b1/1 inside=0"},
      {"din: a counting loop's closing symbol", "every_kind", {"--din"}, {155, 195}, "/3 inside=0"},
      {"din: the same point without the symbols", "every_kind", {}, {167, 60}, "/2 inside=0"},

      {"flowchart: statement", "hits", {}, {122, 30}, "/1 inside=0"},
      {"flowchart: statement in a named block", "hits", {}, {122, 60}, "/2/1 inside=0"},
      {"flowchart: named block, entry rows", "hits", {}, {140, 55}, "/2 inside=0"},
      {"flowchart: named block, beside its body", "hits", {}, {140, 70}, "/2 inside=1"},
      {"flowchart: named block, exit connector", "hits", {}, {122, 95}, "/2 inside=1"},
      {"flowchart: diamond", "hits", {}, {122, 105}, "/3 inside=0"},
      {"flowchart: diamond's seven rows", "hits", {}, {122, 110}, "/3 inside=0"},
      {"flowchart: statement in the yes branch", "hits", {}, {100, 140}, "/3/b1/1 inside=0"},
      {"flowchart: empty no branch", "hits", {}, {186, 140}, "/3/b2 inside=0"},
      {"flowchart: below both branches", "hits", {}, {122, 170}, "/3 inside=0"},
      {"flowchart: empty named block", "hits", {}, {122, 180}, "/4 inside=0"},
      {"flowchart: outside", "hits", {}, {10, 10}, "none inside=0"},
      {"flowchart: the empty program's place", "empty", {}, {230, 100}, "/ inside=0"},
      {"flowchart: right of the empty program's place", "empty", {}, {237, 60}, "none inside=0"},
      {"flowchart: an empty block window's place",
       "hits",
       {"--block", "/4"},
       {60, 90},
       "/4 inside=0"},
  };
  return kCases;
}

class HitTable : public ::testing::TestWithParam<THitCase> {};

TEST_P(HitTable, FindsTheElement) {
  const THitCase& c = GetParam();
  cli::TWindowSetup window;
  OpenTestWindow(c.Document, c.Args, window);
  TFixedMetricsCanvas surface = TFixedMetricsCanvas::Window();
  window.Options.DropInside = true;  // every hit test writes it
  EXPECT_EQ(cli::HitLine(window, surface, c.At), std::string(c.Expected) + "\n") << c.What;
}

// A row's name: its description in camel case ("flowchart: empty no branch" is
// FlowchartEmptyNoBranch), so that a failure names the case.
std::string RowName(const ::testing::TestParamInfo<THitCase>& info) {
  std::string name;
  bool upper = true;
  for (const char c : std::string(info.param.What)) {
    if (!std::isalnum(static_cast<unsigned char>(c))) {
      upper = true;
      continue;
    }
    name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    upper = false;
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Points, HitTable, ::testing::ValuesIn(HitCases()), RowName);

}  // namespace
}  // namespace velmora::testing
