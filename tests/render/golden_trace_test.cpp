// The canvas calls of one painting, compared byte for byte with golden traces made with the
// fixed test metrics (tests/data/render/NAME.trace). Each file starts with comment lines ("# ")
// that name the command it is the trace of; a few also say which lines were checked by hand
// against the drawing rules. Run with VELMORA_REGENERATE_TRACES=1 to write the traces anew
// (the comments are kept); look at every changed file before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "render/fixed_metrics_canvas.h"
#include "render_documents.h"

namespace velmora::testing {
namespace {

struct TGoldenCase {
  const char* Name;
  const char* Document;
  std::vector<std::string> Args;
};
void PrintTo(const TGoldenCase& c, std::ostream* os) {
  *os << c.Name;
}

const std::vector<TGoldenCase>& GoldenCases() {
  static const std::vector<TGoldenCase> kCases = {
      // Each kind in both views.
      {"statements_struktogramm", "statements", {"--view", "struktogramm"}},
      {"statements_flussdiagramm", "statements", {}},
      {"blocks_struktogramm", "blocks", {"--view", "struktogramm"}},
      {"blocks_flussdiagramm", "blocks", {}},
      {"decision_struktogramm", "decision", {"--view", "struktogramm"}},
      {"decision_flussdiagramm", "decision", {}},
      {"long_condition_struktogramm", "long_condition", {"--view", "struktogramm"}},
      {"long_condition_flussdiagramm", "long_condition", {}},
      {"loops_struktogramm", "loops", {"--view", "struktogramm"}},
      {"loops_flussdiagramm", "loops", {}},
      {"loop_widths_struktogramm", "loop_widths", {"--view", "struktogramm"}},
      {"loop_widths_flussdiagramm", "loop_widths", {}},
      // An empty window shows the place where its first element goes; printed, a small box.
      {"empty_struktogramm", "empty", {"--view", "struktogramm"}},
      {"empty_flussdiagramm", "empty", {}},
      {"empty_selected_flussdiagramm", "empty", {"--select", "/"}},
      {"empty_block_window_struktogramm", "blocks", {"--view", "struktogramm", "--block", "/3"}},
      {"print_empty_struktogramm", "empty", {"--view", "struktogramm", "--print"}},
      {"print_empty_flussdiagramm", "empty", {"--print"}},
      // Minimized blocks.
      {"minimized_struktogramm", "blocks", {"--view", "struktogramm", "--minimize", "/2"}},
      {"minimized_flussdiagramm", "blocks", {"--minimize", "/2", "--minimize", "/3"}},
      {"minimized_branch_flussdiagramm", "decision", {"--minimize", "/1/b1"}},
      // A block window: the block shown without its successors.
      {"block_window_struktogramm", "blocks", {"--view", "struktogramm", "--block", "/2"}},
      {"block_window_flussdiagramm", "blocks", {"--block", "/2/2"}},
      // Selection of each kind.
      {"select_statement_struktogramm", "statements", {"--view", "struktogramm", "--select", "/1"}},
      {"select_statement_flussdiagramm", "statements", {"--select", "/1"}},
      {"select_block_struktogramm", "blocks", {"--view", "struktogramm", "--select", "/2"}},
      {"select_block_flussdiagramm", "blocks", {"--select", "/2"}},
      {"select_root_struktogramm", "blocks", {"--view", "struktogramm", "--select", "/"}},
      {"select_decision_struktogramm", "decision", {"--view", "struktogramm", "--select", "/1"}},
      {"select_decision_flussdiagramm", "decision", {"--select", "/1"}},
      {"select_branch_struktogramm", "decision", {"--view", "struktogramm", "--select", "/1/b2"}},
      {"select_while_struktogramm", "loops", {"--view", "struktogramm", "--select", "/1"}},
      {"select_while_flussdiagramm", "loops", {"--select", "/1"}},
      {"select_dowhile_struktogramm", "loops", {"--view", "struktogramm", "--select", "/3"}},
      {"select_repeat_flussdiagramm", "loops", {"--select", "/4"}},
      // Marks over the successors come out last to first.
      {"select_and_drop_struktogramm",
       "statements",
       {"--view", "struktogramm", "--select", "/1", "--drop", "/3"}},
      // Drop targets, with and without DropInside.
      {"drop_statement_struktogramm", "statements", {"--view", "struktogramm", "--drop", "/2"}},
      {"drop_statement_flussdiagramm", "statements", {"--drop", "/2"}},
      {"drop_block_struktogramm", "blocks", {"--view", "struktogramm", "--drop", "/2"}},
      {"drop_block_inside_struktogramm",
       "blocks",
       {"--view", "struktogramm", "--drop", "/2", "--drop-inside"}},
      {"drop_block_flussdiagramm", "blocks", {"--drop", "/2"}},
      {"drop_block_inside_flussdiagramm", "blocks", {"--drop", "/2", "--drop-inside"}},
      {"drop_empty_block_flussdiagramm", "blocks", {"--drop", "/3"}},
      {"drop_minimized_flussdiagramm", "blocks", {"--minimize", "/2", "--drop", "/2"}},
      {"drop_decision_struktogramm", "decision", {"--view", "struktogramm", "--drop", "/1"}},
      {"drop_decision_flussdiagramm", "decision", {"--drop", "/1"}},
      {"drop_while_struktogramm", "loops", {"--view", "struktogramm", "--drop", "/1"}},
      {"drop_while_flussdiagramm", "loops", {"--drop", "/1"}},
      {"drop_repeat_struktogramm", "loops", {"--view", "struktogramm", "--drop", "/4"}},
      {"drop_repeat_flussdiagramm", "loops", {"--drop", "/4"}},
      // The multiple selection: drawn, selected, a drop target, a case selected, printed.
      {"cases_struktogramm", "cases", {"--view", "struktogramm"}},
      {"cases_flussdiagramm", "cases", {}},
      {"select_cases_struktogramm", "cases", {"--view", "struktogramm", "--select", "/2"}},
      {"select_cases_flussdiagramm", "cases", {"--select", "/2"}},
      {"select_case_struktogramm", "cases", {"--view", "struktogramm", "--select", "/2/b2"}},
      {"drop_cases_struktogramm", "cases", {"--view", "struktogramm", "--drop", "/2"}},
      {"drop_cases_flussdiagramm", "cases", {"--drop", "/2"}},
      {"print_cases_struktogramm", "cases", {"--view", "struktogramm", "--print"}},
      {"print_cases_flussdiagramm", "cases", {"--print"}},
      // Every kind, classic and with the symbols after DIN 66001 / DIN 66261.
      {"every_kind_struktogramm", "every_kind", {"--view", "struktogramm"}},
      {"every_kind_flussdiagramm", "every_kind", {}},
      {"din_struktogramm", "every_kind", {"--view", "struktogramm", "--din"}},
      {"din_flussdiagramm", "every_kind", {"--din"}},
      {"din_select_for_flussdiagramm", "every_kind", {"--din", "--select", "/3"}},
      {"din_print_flussdiagramm", "every_kind", {"--din", "--print"}},
      {"din_select_read_flussdiagramm", "every_kind", {"--din", "--select", "/1"}},
      {"din_drop_for_flussdiagramm", "every_kind", {"--din", "--drop", "/3"}},
      {"din_block_window_flussdiagramm", "every_kind", {"--din", "--block", "/9"}},
      // Printing: no selection marks, no shading, wide pens, large heads.
      {"print_struktogramm", "rich", {"--view", "struktogramm", "--print", "--select", "/2"}},
      {"print_flussdiagramm", "rich", {"--print", "--select", "/2"}},
      {"print_block_window_flussdiagramm", "rich", {"--print", "--block", "/3"}},
  };
  return kCases;
}

std::string GoldenPath(const std::string& name) {
  return std::string(VELMORA_TEST_DATA) + "/render/" + name + ".trace";
}

// The comment lines at the top of a golden file, and the trace after them.
void SplitGolden(const std::string& text, std::string& comments, std::string& trace) {
  size_t at = 0;
  while (at < text.size() && text[at] == '#') {
    const size_t end = text.find('\n', at);
    at = end == std::string::npos ? text.size() : end + 1;
  }
  comments = text.substr(0, at);
  trace = text.substr(at);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string CommandOf(const TGoldenCase& c) {
  std::string line = std::string("# velmora-cli trace ") + c.Document + ".str --metrics fixed";
  for (const std::string& a : c.Args) line += " " + a;
  return line + "\n";
}

class GoldenTrace : public ::testing::TestWithParam<TGoldenCase> {};

TEST_P(GoldenTrace, MatchesTheGoldenFile) {
  const TGoldenCase& c = GetParam();
  cli::TWindowSetup window;
  OpenTestWindow(c.Document, c.Args, window);
  TFixedMetricsCanvas windowSurface = TFixedMetricsCanvas::Window();
  TFixedMetricsCanvas printerSurface = TFixedMetricsCanvas::Printer();
  const bool print = std::find(c.Args.begin(), c.Args.end(), "--print") != c.Args.end();
  const std::string trace =
      cli::TraceWindowPainting(window, {.Window = windowSurface, .Printer = printerSurface}, print);

  std::string comments, expected;
  SplitGolden(ReadFile(GoldenPath(c.Name)), comments, expected);
  if (std::getenv("VELMORA_REGENERATE_TRACES")) {
    if (comments.empty()) comments = CommandOf(c);
    std::ofstream(GoldenPath(c.Name), std::ios::binary) << comments << trace;
    return;
  }
  EXPECT_EQ(comments.substr(0, comments.find('\n') + 1), CommandOf(c));
  EXPECT_EQ(trace, expected) << "golden file " << GoldenPath(c.Name);
}

INSTANTIATE_TEST_SUITE_P(Traces, GoldenTrace, ::testing::ValuesIn(GoldenCases()),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace velmora::testing
