// The picture canvas fills whole-pixel runs and dots straight into its image instead of through
// the painter: the pixels must be exactly the painter's. A clip on the painter leaves every fill
// to the painter, so the same painting with and without one must agree to the bit.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "model/display_options.h"
#include "model/elements.h"
#include "render/diagram_painter.h"
#include "render/qt/qt_canvas.h"
#include "render/qt/smooth_canvas.h"
#include "tree_fixtures.h"

namespace velmora {
namespace {

// Loops (a dotted frame in the flowchart), a decision, nesting and a selection's shading.
constexpr const char* kDocument =
    "B gesamtes Programm\n"
    "  A eins\n"
    "  W solange x < 10\n"
    "    B While-Block\n"
    "      A x := x + 1\n"
    "      I x > 5\n"
    "        B Ja-Block\n"
    "          A y := 1\n"
    "        B Nein-Block\n"
    "  D noch\n"
    "    B DoWhile-Block\n"
    "      F i von 1 bis 3\n"
    "        B For-Block\n"
    "          A z\n"
    "  R bis fertig\n"
    "    B Repeat-Block\n"
    "  A zwei\n";

QImage Painted(TBlock& root, bool flowchart, double scale, QImage::Format format, bool clip) {
  TQtCanvas window(nullptr, ScreenFont());
  TDisplayOptions options;
  const TSize size = GetScrollRanges(root, window, options, flowchart);
  const TPoint origin = GetDisplayOrigin(root, window, options, flowchart);
  QImage image(static_cast<int>(std::ceil(size.W * scale)),
               static_cast<int>(std::ceil(size.H * scale)), format);
  image.fill(Qt::white);
  QPainter painter(&image);
  if (clip) painter.setClipRect(image.rect());
  painter.scale(scale, scale);
  TSmoothCanvas canvas(&painter, ScreenFont());
  canvas.SetVisibleArea(TRect{0, 0, size.W, size.H});
  DisplayStruktogramm(canvas, origin, root, options, flowchart);
  return image;
}

TEST(SmoothCanvasFills, StraightIntoTheImageGiveThePaintersPixels) {
  auto root = testing::TreeFromDump(kDocument);
  for (const bool flowchart : {false, true}) {
    for (const double scale : {1.0, 2.0, 0.5, 1.37}) {
      for (const QImage::Format format :
           {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        SCOPED_TRACE(::testing::Message()
                     << "flowchart " << flowchart << ", scale " << scale << ", format " << format);
        const QImage direct = Painted(*root, flowchart, scale, format, false);
        const QImage painter = Painted(*root, flowchart, scale, format, true);
        ASSERT_EQ(direct.size(), painter.size());
        int differing = 0;
        for (int y = 0; y < direct.height(); ++y) {
          const QRgb* a = reinterpret_cast<const QRgb*>(direct.constScanLine(y));
          const QRgb* b = reinterpret_cast<const QRgb*>(painter.constScanLine(y));
          for (int x = 0; x < direct.width(); ++x) differing += a[x] != b[x] ? 1 : 0;
        }
        EXPECT_EQ(differing, 0);
      }
    }
  }
}

}  // namespace
}  // namespace velmora
