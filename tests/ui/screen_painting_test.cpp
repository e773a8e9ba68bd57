// How a diagram window paints on the screen: straight lines on whole device pixels, text
// antialiased within the widths measured for it, at any zoom and at a device pixel ratio of 2.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <set>

#include "document/zoom.h"
#include "model/display_options.h"
#include "model/elements.h"
#include "tree_fixtures.h"
#include "ui/diagram_renderer.h"

namespace velmora::testing {
namespace {

const QRgb kWhite = qRgb(255, 255, 255);

// The block painted by the window's routine on a white image of size x dpr device pixels.
QImage PaintWindow(TBlock& root, bool flowchart, int zoom, qreal dpr, QSize size) {
  QImage image(size * dpr, QImage::Format_RGB32);
  image.setDevicePixelRatio(dpr);
  image.fill(kWhite);
  TDisplayOptions options;
  TRenderRoutines renderer;
  QPainter painter(&image);
  renderer.Paint(painter, QRect(QPoint(0, 0), size), {0, 0}, zoom, root, options, flowchart);
  return image;
}

bool Ink(QRgb p) { return qGray(p) < 128; }

// Lines only (texts empty, no decision's slopes): every pixel is the background or a line's
// colour, and at a device pixel ratio of 2 each pixel is a block of 2 x 2 device pixels of the
// same colour: nothing blurs, nothing is merely thinner.
TEST(ScreenPainting, StraightLinesAreCrispAtDoubleResolution) {
  // The Struktogramm view: the flowchart writes "ja" and "nein" at its loops.
  auto root = TreeFromDump("B r\n  A \n  W \n    B b\n      A \n  B t\n    A \n  A \n");
  const QSize size(160, 160);
  const QImage single = PaintWindow(*root, false, kZoomNormal, 1, size);
  const QImage twice = PaintWindow(*root, false, kZoomNormal, 2, size);
  std::set<QRgb> colours;
  int mismatches = 0;
  for (int y = 0; y < size.height(); ++y) {
    for (int x = 0; x < size.width(); ++x) {
      const QRgb p = single.pixel(x, y);
      colours.insert(p);
      for (int d = 0; d < 4; ++d) mismatches += twice.pixel(2 * x + d % 2, 2 * y + d / 2) != p;
    }
  }
  EXPECT_LE(colours.size(), 4u);
  EXPECT_EQ(mismatches, 0);
}

// Text is antialiased, and at a device pixel ratio of 2 it is drawn at double resolution, not
// enlarged: some 2 x 2 blocks of the letters are not of one colour.
TEST(ScreenPainting, TextIsSmoothAndSharpAtDoubleResolution) {
  auto root = TreeFromDump("B r\n  A Hallo Welt, i von 1 bis 10\n");
  const QSize size(260, 60);
  const QImage single = PaintWindow(*root, false, kZoomNormal, 1, size);
  int shades = 0;
  for (int y = 0; y < size.height(); ++y) {
    for (int x = 0; x < size.width(); ++x) {
      const int g = qGray(single.pixel(x, y));
      shades += g > 40 && g < 215;
    }
  }
  EXPECT_GT(shades, 20);
  const QImage twice = PaintWindow(*root, false, kZoomNormal, 2, size);
  int detailed = 0;
  for (int y = 0; y < size.height(); ++y) {
    for (int x = 0; x < size.width(); ++x) {
      const QRgb a = twice.pixel(2 * x, 2 * y);
      detailed += twice.pixel(2 * x + 1, 2 * y) != a || twice.pixel(2 * x, 2 * y + 1) != a ||
                  twice.pixel(2 * x + 1, 2 * y + 1) != a;
    }
  }
  EXPECT_GT(detailed, 50);
}

// The widths are measured as ever, and the letters stay inside them at every zoom and at a
// device pixel ratio of 2: between a statement's text and its right edge there is clear space.
TEST(ScreenPainting, TextStaysWithinItsMeasuredWidthAtEveryZoom) {
  auto root = TreeFromDump("B r\n  A i von 1 bis 10 mal Wert ausgeben\n");
  TRenderRoutines renderer;
  TDisplayOptions options;
  const TRect box = *renderer.ElementRect(*root, options, false, *root->First);
  for (int zoom : {50, 100, 150, 200, 300}) {
    for (qreal dpr : {1.0, 2.0}) {
      const QImage image = PaintWindow(*root, false, zoom, dpr, QSize(900, 300));
      const TRect z = ToZoomedInclusive(box, zoom);
      const int row = static_cast<int>((z.Top + z.Bottom) / 2 * dpr);
      // From the right edge inwards: the frame's line, then clear space, then the last letter.
      int x = static_cast<int>((z.Right + 1) * dpr);
      while (x > 0 && !Ink(image.pixel(x, row))) --x;
      while (x > 0 && Ink(image.pixel(x, row))) --x;
      int gap = 0;
      // The rows inside the frame's top and bottom lines.
      const TRect inner = ToZoomedInclusive({box.Left, box.Top + 1, box.Right, box.Bottom - 1}, zoom);
      for (int top = static_cast<int>(inner.Top * dpr); top < (inner.Bottom + 1) * dpr; ++top) {
        int clear = 0;
        while (clear < x && !Ink(image.pixel(x - clear, top))) ++clear;
        gap = gap == 0 ? clear : std::min(gap, clear);
      }
      EXPECT_GE(gap, 2 * dpr) << zoom << " " << dpr;
    }
  }
}

}  // namespace
}  // namespace velmora::testing
