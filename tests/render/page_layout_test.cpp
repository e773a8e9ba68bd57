// A printout in its original size cut into pages: where pages end, that no text line is cut, and
// that the parts cover the printout once, in reading order.
#include <gtest/gtest.h>

#include <algorithm>

#include "cli/trace_canvas.h"
#include "model/display_options.h"
#include "model/elements.h"
#include "render/diagram_painter.h"
#include "render/fixed_metrics_canvas.h"
#include "render/null_canvas.h"
#include "render/page_layout.h"
#include "render/paint_memo.h"
#include "tree_fixtures.h"

namespace velmora::testing {
namespace {

TEST(ChoosePageBreak, MovesUpOnlyWhenATextLineIsInTheWay) {
  struct TCase {
    const char* name;
    std::vector<TSpan> texts;
    std::vector<int> edges;
    int expected;
  };
  const std::vector<TCase> cases = {
      {"nothing in the way", {{10, 30}, {150, 170}}, {5, 100}, 200},
      {"a line touching the limit from above is not cut", {{180, 200}}, {100}, 200},
      {"a line starting at the limit is not cut", {{200, 220}}, {100}, 200},
      {"a cut line moves the break to the nearest edge", {{190, 210}}, {50, 185, 120}, 185},
      {"an edge that cuts a line itself is passed over", {{190, 210}, {170, 188}}, {180, 160}, 160},
      {"edges below the limit or above the start do not count", {{190, 210}}, {0, 205}, 190},
      {"no edge: just above the line", {{190, 210}}, {}, 190},
      {"lines one above the other: above all of them", {{190, 210}, {175, 195}}, {}, 175},
      {"a line from the start on cannot be helped", {{0, 300}}, {150}, 200},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(ChoosePageBreak(0, 200, c.texts, c.edges), c.expected) << c.name;
  }
}

// Notes where texts are written; measures with the printer's test metrics.
class TTexts final : public TNullCanvas {
 public:
  struct TBox {
    TRect Rect;
    std::string Text;
  };
  std::vector<TBox> Boxes;

  TTexts() : TNullCanvas(&metrics_) {}
  void TextOut(int x, int y, const std::string& text) override {
    const TSize s = TextExtent(text);
    if (s.W > 0) Boxes.push_back({{x, y, x + s.W, y + s.H}, text});
  }

 private:
  TFixedMetricsCanvas metrics_ = TFixedMetricsCanvas::Printer();
};

struct TDocumentCase {
  const char* name;
  std::unique_ptr<TBlock> (*make)();
  bool flowchart;
  TSize page;
  // Whether every row of pages has room between its texts for the side edges (on narrow pages
  // texts at every column may leave none: they are cut where the page ends).
  bool roomAcross = true;
};

std::unique_ptr<TBlock> Statements() {
  return LongSequence(300);
}
std::unique_ptr<TBlock> Program() {
  return MixedTree(400, 7, 11);
}
std::unique_ptr<TBlock> Deep() {
  return MixedTree(300, 30, 4);
}

class PrintoutPages : public ::testing::TestWithParam<TDocumentCase> {};

TEST_P(PrintoutPages, CoverThePrintoutInReadingOrderWithoutCuttingAText) {
  const TDocumentCase& c = GetParam();
  auto root = c.make();
  TDisplayOptions options;
  TFixedMetricsCanvas printer = TFixedMetricsCanvas::Printer();
  TFixedMetricsCanvas window = TFixedMetricsCanvas::Window();
  std::vector<TRect> parts;
  TRect area;
  {
    TPrintout printout(*root, {.Window = window, .Printer = printer}, options, c.flowchart);
    area = printout.Area();
    parts = printout.CutIntoPages(c.page);
  }
  // The window's values are back.
  EXPECT_EQ(options.Spacing, 6);
  EXPECT_FALSE(options.Printing);
  EXPECT_TRUE(options.ShowSelection);
  EXPECT_EQ(options.Scratch.Memo, nullptr);

  // Every text of the whole printout.
  TTexts texts;
  PrintStruktogramm({.Window = window, .Printer = texts}, *root, "", options, c.flowchart);
  ASSERT_FALSE(texts.Boxes.empty());
  for (const TTexts::TBox& t : texts.Boxes) {
    EXPECT_GE(t.Rect.Top, area.Top);
    EXPECT_LE(t.Rect.Bottom, area.Bottom);
  }

  // Rows of pages from the top, each row from the left, meeting without gaps or overlaps.
  ASSERT_FALSE(parts.empty());
  EXPECT_GT(parts.size(), 2u) << "the case should need several pages";
  int rowTop = area.Top;
  int rowBottom = parts[0].Bottom;
  int left = area.Left;
  for (const TRect& p : parts) {
    if (p.Left == area.Left && p.Top != rowTop) {
      EXPECT_EQ(left, area.Right);  // the row before was complete
      EXPECT_EQ(p.Top, rowBottom);
      rowTop = p.Top;
      rowBottom = p.Bottom;
    }
    EXPECT_EQ(p.Top, rowTop);
    EXPECT_EQ(p.Bottom, rowBottom);
    EXPECT_EQ(p.Left, left == area.Right ? area.Left : left);
    left = p.Right;
    EXPECT_GT(p.Right, p.Left);
    EXPECT_GT(p.Bottom, p.Top);
    EXPECT_LE(p.Right - p.Left, c.page.W);
    EXPECT_LE(p.Bottom - p.Top, c.page.H);
    // A page edge runs through no text line, across or down.
    for (const TTexts::TBox& t : texts.Boxes) {
      const bool cutAcross = t.Rect.Top < p.Bottom && p.Bottom < t.Rect.Bottom;
      EXPECT_FALSE(cutAcross) << t.Text << " at " << t.Rect.Top << " cut by the page end "
                              << p.Bottom;
      const bool inRow = t.Rect.Top < p.Bottom && p.Top < t.Rect.Bottom;
      const bool cutDown = inRow && t.Rect.Left < p.Right && p.Right < t.Rect.Right;
      EXPECT_FALSE(cutDown && c.roomAcross)
          << t.Text << " cut by the page's right edge " << p.Right;
    }
  }
  EXPECT_EQ(left, area.Right);
  EXPECT_EQ(rowBottom, area.Bottom);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, PrintoutPages,
    ::testing::Values(TDocumentCase{"statements_struktogramm", Statements, false, {700, 1000}},
                      TDocumentCase{"statements_flowchart", Statements, true, {700, 1000}},
                      TDocumentCase{"program_struktogramm", Program, false, {700, 1000}},
                      TDocumentCase{"program_flowchart", Program, true, {700, 997}},
                      TDocumentCase{"program_narrow_pages", Program, false, {300, 613}, false},
                      TDocumentCase{"deep_flowchart", Deep, true, {1100, 1500}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrintoutPages, ABreakMovesUpToTheTopOfTheElementWhoseTextWouldBeCut) {
  // Statements of the printer's test metrics: 20 + 10 high, the texts 5 below their tops.
  auto root = LongSequence(10);
  TDisplayOptions options;
  TFixedMetricsCanvas printer = TFixedMetricsCanvas::Printer();
  TFixedMetricsCanvas window = TFixedMetricsCanvas::Window();
  TPrintout printout(*root, {.Window = window, .Printer = printer}, options, false);
  ASSERT_EQ(printout.Area().Top, 68);
  // The first statement's top is 80, the second's 110: its text runs over rows 115 to 134.
  const std::vector<TRect> parts = printout.CutIntoPages({500, 120 - 68});
  ASSERT_GE(parts.size(), 2u);
  EXPECT_EQ(parts[0].Bottom, 110);
}

TEST(PrintoutPages, EveryPageCarriesTheCaptionAndItsNumber) {
  TFixedMetricsCanvas printer = TFixedMetricsCanvas::Printer();
  cli::TTraceCanvas page(printer);
  PaintPageFrame(page, "Teil", 2, 15, {700, 1000});
  // "Seite 2 von 15" is 14 bytes: 140 wide, 20 high; centred, 10 above the bottom.
  EXPECT_EQ(page.Trace(),
            "TextOut 10 10 \"Teil\" font=00000000 brush=00FFFFFF\n"
            "TextOut 280 970 \"Seite 2 von 15\" font=00000000 brush=00FFFFFF\n");
}

TEST(PrintoutPages, AreMeasuredOnceForAllPages) {
  // A painting inside the printout shares its sizes: it opens its memo under the same stamp.
  auto root = LongSequence(50);
  TDisplayOptions options;
  TFixedMetricsCanvas printer = TFixedMetricsCanvas::Printer();
  TFixedMetricsCanvas window = TFixedMetricsCanvas::Window();
  TPrintout printout(*root, {.Window = window, .Printer = printer}, options, true);
  TPrintingValues values(printer, options);
  const unsigned long long stamp = TPaintMemo::For(printer, options)->Stamp();
  TFixedMetricsCanvas page = TFixedMetricsCanvas::Printer();  // another surface, same metrics
  {
    TPaintMemo inner(page, options);
    EXPECT_EQ(inner.Stamp(), stamp);
  }
  options.Spacing += 1;  // another state: sizes of its own
  {
    TPaintMemo inner(page, options);
    EXPECT_NE(inner.Stamp(), stamp);
  }
}

}  // namespace
}  // namespace velmora::testing
