// Printing a window's block on a paged device, in 1/96 inch, scaled down to fit the page.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QPageSize>
#include <QPdfWriter>

#include "bench_fixtures.h"
#include "model/display_options.h"
#include "model/elements.h"
#include "render/qt/print_diagram.h"
#include "tree_fixtures.h"

namespace velmora::testing {
namespace {

std::string PrintToPdf(TBlock& block, TDisplayOptions& options, bool flowchart, bool& ok) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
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
  for (const bool flowchart : {false, true}) {
    bool ok = false;
    const std::string pdf = PrintToPdf(*root, options, flowchart, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
    EXPECT_TRUE(options.ShowSelection);
    EXPECT_FALSE(options.Printing);
    EXPECT_EQ(options.Spacing, 6);
    EXPECT_EQ(options.Scratch.Memo, nullptr);
    EXPECT_EQ(options.CurrentSelection(), root->First.get());
  }
}

TEST(PrintDiagram, ADiagramLargerThanThePageIsPrintedToo) {
  auto root = bench::MixedTree(2000, 8, 5);
  TDisplayOptions options;
  bool ok = false;
  PrintToPdf(*root, options, true, ok);
  EXPECT_TRUE(ok);
}

}  // namespace
}  // namespace velmora::testing
