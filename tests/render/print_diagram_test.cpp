// Printing a window's block on a paged device, in 1/96 inch, scaled down to fit the page.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QPageSize>
#include <QPdfWriter>
#include <cmath>

#include "model/display_options.h"
#include "model/elements.h"
#include "render/page_layout.h"
#include "render/qt/print_diagram.h"
#include "render/qt/print_pages.h"
#include "render/qt/qt_canvas.h"
#include "tree_fixtures.h"

namespace velmora::testing {
namespace {

// Prints the block into memory and returns the PDF's bytes; whether the print succeeded comes back
// in `ok`.
std::string PrintToPdf(TBlock& block, TDisplayOptions& options, bool flowchart, bool& ok) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    // The writer lives in its own scope because its destructor finishes the document; the bytes
    // are complete only after that.
    QPdfWriter pdf(&buffer);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setResolution(600);
    ok = PrintDiagram(pdf, block, block.Text, options, flowchart);
  }
  return bytes.toStdString();
}

TEST(PrintDiagram, PrintsOnAPageAndGivesTheWindowItsScreenValuesBack) {
  auto root = WorkedExample();
  TDisplayOptions options;
  options.Select(root->First.get());
  // Both passes share the same options, so the flowchart is printed with whatever the first print
  // left in them.
  for (const bool flowchart : {false, true}) {
    bool ok = false;
    const std::string pdf = PrintToPdf(*root, options, flowchart, ok);
    EXPECT_TRUE(ok);
    // Searching backwards from position 0 can only match at the very start, so this asks whether
    // the output begins with the PDF signature.
    EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
    EXPECT_TRUE(options.ShowSelection);
    EXPECT_FALSE(options.Printing);
    EXPECT_EQ(options.Spacing, 6);
    EXPECT_EQ(options.Scratch.Memo, nullptr);
    EXPECT_EQ(options.CurrentSelection(), root->First.get());
  }
}

TEST(PrintDiagram, ADiagramLargerThanThePageIsPrintedToo) {
  auto root = MixedTree(2000, 8, 5);
  TDisplayOptions options;
  bool ok = false;
  PrintToPdf(*root, options, true, ok);
  EXPECT_TRUE(ok);
}

// ---- In the original size, on several pages ----

struct TPagedPrint {
  bool Ok = false;
  int Pages = 0;
  std::vector<TRect> Parts;  // what the printout's layout cut it into, for the same pages
};

// Prints on pages of a PDF and counts them; cuts the same printout for the same printed area.
TPagedPrint PrintOnPages(TBlock& block, TDisplayOptions& options, bool flowchart,
                         QPageLayout::Orientation orientation, double marginMm) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  TPagedPrint result;
  TSize printed;
  {
    QPdfWriter pdf(&buffer);
    pdf.setResolution(300);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientation,
                                  QMarginsF(marginMm, marginMm, marginMm, marginMm),
                                  QPageLayout::Millimeter));
    printed = {static_cast<int>(std::floor(pdf.width() * 96.0 / pdf.logicalDpiX())),
               static_cast<int>(std::floor(pdf.height() * 96.0 / pdf.logicalDpiY()))};
    result.Ok = PrintDiagramOnPages(pdf, block, block.Text, options, flowchart);
  }
  const std::string text = bytes.toStdString();
  for (size_t at = text.find("/Type /Page"); at != std::string::npos;
       at = text.find("/Type /Page", at + 1)) {
    if (text.compare(at, 12, "/Type /Pages") != 0) ++result.Pages;
  }
  TQtCanvas printer(nullptr, FontFor("Times New Roman", 12));
  TQtCanvas window(nullptr, ScreenFont());
  TPrintout printout(block, {.Window = window, .Printer = printer}, options, flowchart);
  result.Parts =
      printout.CutIntoPages({printed.W, printed.H - kPageDiagramTop - kPageFooterHeight});
  return result;
}

TEST(PrintDiagramOnPages, PrintsAPageForEveryPartInTheWayTheDialogSetsThePage) {
  auto root = MixedTree(200, 6, 3);
  TDisplayOptions options;
  options.Select(root->First.get());
  for (const bool flowchart : {false, true}) {
    const TPagedPrint portrait = PrintOnPages(*root, options, flowchart, QPageLayout::Portrait, 10);
    EXPECT_TRUE(portrait.Ok);
    EXPECT_GT(portrait.Pages, 2);
    EXPECT_EQ(portrait.Pages, static_cast<int>(portrait.Parts.size()));
    // The window's values are back; its selection stays.
    EXPECT_TRUE(options.ShowSelection);
    EXPECT_FALSE(options.Printing);
    EXPECT_EQ(options.Spacing, 6);
    EXPECT_EQ(options.Scratch.Memo, nullptr);
    EXPECT_EQ(options.CurrentSelection(), root->First.get());
    // Another orientation, other margins: other pages.
    const TPagedPrint other = flowchart
                                  ? PrintOnPages(*root, options, true, QPageLayout::Landscape, 10)
                                  : PrintOnPages(*root, options, false, QPageLayout::Portrait, 40);
    EXPECT_EQ(other.Pages, static_cast<int>(other.Parts.size()));
    if (flowchart) {
      EXPECT_GT(other.Parts[0].Right - other.Parts[0].Left,
                portrait.Parts[0].Right - portrait.Parts[0].Left);
    } else {
      EXPECT_GT(other.Pages, portrait.Pages);
    }
  }
}

TEST(PrintDiagramOnPages, ASmallDiagramTakesOnePage) {
  auto root = WorkedExample();
  TDisplayOptions options;
  // The counterpart to the large tree: a diagram that fits must not bring an extra, empty page
  // with it.
  const TPagedPrint one = PrintOnPages(*root, options, true, QPageLayout::Portrait, 10);
  EXPECT_TRUE(one.Ok);
  EXPECT_EQ(one.Pages, 1);
}

}  // namespace
}  // namespace velmora::testing
