// The exact pixels of the Qt surface's primitives on an image.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <array>
#include <functional>
#include <string>

#include "model/encoding.h"
#include "render/qt/qt_canvas.h"

namespace velmora {
namespace {

// Paints on a white 24 x 16 image and returns it as rows of characters: '.' white, '#' black,
// 'r' red, 'o' anything else.
std::vector<std::string> Paint(const std::function<void(TQtCanvas&)>& draw) {
  QImage image(24, 16, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    TQtCanvas canvas(&painter);
    draw(canvas);
  }
  std::vector<std::string> rows;
  for (int y = 0; y < image.height(); ++y) {
    std::string row;
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y) & 0xFFFFFF;
      row += p == 0xFFFFFF ? '.' : p == 0 ? '#' : p == 0xFF0000 ? 'r' : 'o';
    }
    rows.push_back(row);
  }
  return rows;
}

std::string Picture(const std::vector<std::string>& rows) {
  std::string s;
  for (const std::string& r : rows) s += r + "\n";
  return s;
}

TEST(QtCanvasPixels, RectangleCoversUpToButNotIncludingItsRightAndBottom) {
  const auto rows = Paint([](TQtCanvas& c) {
    c.BrushColor = clRed;
    c.Rectangle(2, 1, 7, 5);
  });
  EXPECT_EQ(rows[0], "........................");
  EXPECT_EQ(rows[1], "..#####.................");
  EXPECT_EQ(rows[2], "..#rrr#.................");
  EXPECT_EQ(rows[3], "..#rrr#.................");
  EXPECT_EQ(rows[4], "..#####.................");
  EXPECT_EQ(rows[5], "........................") << Picture(rows);
}

TEST(QtCanvasPixels, RectangleWithAClearBrushPaintsOnlyItsOutline) {
  const auto rows = Paint([](TQtCanvas& c) {
    c.BrushColor = clRed;
    c.Rectangle(0, 0, 24, 16);
    c.BrushStyle = TBrushStyle::Clear;
    c.Rectangle(2, 1, 6, 4);
  });
  EXPECT_EQ(rows[1].substr(0, 8), "#r####rr");
  EXPECT_EQ(rows[2].substr(0, 8), "#r#rr#rr");
  EXPECT_EQ(rows[3].substr(0, 8), "#r####rr");
  EXPECT_EQ(rows[4].substr(0, 8), "#rrrrrrr") << Picture(rows);
}

TEST(QtCanvasPixels, LineToLeavesOutItsEndPointInEveryDirection) {
  const auto rows = Paint([](TQtCanvas& c) {
    c.MoveTo(1, 1);
    c.LineTo(6, 1);  // right
    c.MoveTo(12, 1);
    c.LineTo(8, 1);  // left
    c.MoveTo(14, 5);
    c.LineTo(14, 1);  // up
    c.MoveTo(1, 3);
    c.LineTo(4, 6);  // diagonal
  });
  EXPECT_EQ(rows[0], "........................");
  EXPECT_EQ(rows[1], ".#####...####...........");
  EXPECT_EQ(rows[2], "..............#.........");
  EXPECT_EQ(rows[3], ".#............#.........");
  EXPECT_EQ(rows[4], "..#...........#.........");
  EXPECT_EQ(rows[5], "...#..........#.........");
  EXPECT_EQ(rows[6], "........................") << Picture(rows);
}

TEST(QtCanvasPixels, ALineOfOneRowPaintsItsStartOnly) {
  // The arrow without a head paints its end point with LineTo(x2, y2 + 1).
  const auto rows = Paint([](TQtCanvas& c) {
    c.MoveTo(3, 2);
    c.LineTo(3, 3);
  });
  EXPECT_EQ(rows[2], "...#....................");
  EXPECT_EQ(rows[3], "........................") << Picture(rows);
}

TEST(QtCanvasPixels, PolygonIsOutlinedThroughEveryPointAndFilled) {
  // An arrow head as the connectors draw it: half-size 2, tip at (5, 5).
  const auto rows = Paint([](TQtCanvas& c) {
    c.PenColor = clRed;
    c.BrushColor = clBlack;
    const std::array<TPoint, 3> head = {{{3, 3}, {7, 3}, {5, 5}}};
    c.Polygon(head);
  });
  EXPECT_EQ(rows[2], "........................");
  EXPECT_EQ(rows[3], "...rrrrr................");
  EXPECT_EQ(rows[4], "....r#r.................");
  EXPECT_EQ(rows[5], ".....r..................");
  EXPECT_EQ(rows[6], "........................") << Picture(rows);
}

TEST(QtCanvasPixels, EllipseStaysInsideItsBoundingRectangle) {
  // The start mark of the flowchart: Ellipse(x - 2, y - 9, x + 3, y - 4) around x = 5, y = 12.
  const auto rows = Paint([](TQtCanvas& c) {
    c.BrushColor = clRed;
    c.Ellipse(3, 3, 8, 8);
  });
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 24; ++x) {
      if (x < 3 || x >= 8 || y < 3 || y >= 8) {
        EXPECT_EQ(rows[y][x], '.') << "outside at " << x << "," << y << "\n" << Picture(rows);
      }
    }
  }
  EXPECT_EQ(rows[5][5], 'r');  // filled
  EXPECT_EQ(rows[3][5], '#');  // outlined at the top, bottom, left and right
  EXPECT_EQ(rows[7][5], '#');
  EXPECT_EQ(rows[5][3], '#');
  EXPECT_EQ(rows[5][7], '#') << Picture(rows);
}

TEST(QtCanvasPixels, DottedPenLeavesGapsAlongTheLine) {
  const auto rows = Paint([](TQtCanvas& c) {
    c.PenStyle = TPenStyle::Dot;
    c.MoveTo(0, 1);
    c.LineTo(12, 1);
  });
  EXPECT_EQ(rows[1], "#.#.#.#.#.#.............") << Picture(rows);
}

TEST(QtCanvasPixels, PenOfWidthThreeIsCentredOnTheLine) {
  const auto rows = Paint([](TQtCanvas& c) {
    c.PenWidth = 3;
    c.MoveTo(2, 4);
    c.LineTo(10, 4);
  });
  EXPECT_EQ(rows[2], "........................");
  EXPECT_EQ(rows[3], "..########..............");
  EXPECT_EQ(rows[4], "..########..............");
  EXPECT_EQ(rows[5], "..########..............");
  EXPECT_EQ(rows[6], "........................") << Picture(rows);
}

TEST(QtCanvasPixels, TextOutWithASolidBrushFillsTheTextCellFirst) {
  QImage image(60, 30, QImage::Format_RGB32);
  image.fill(Qt::white);
  TSize extent;
  {
    QPainter painter(&image);
    TQtCanvas canvas(&painter);
    canvas.BrushColor = clRed;
    extent = canvas.TextExtent("ja");
    canvas.TextOut(4, 3, "ja");
    canvas.BrushStyle = TBrushStyle::Clear;
    canvas.TextOut(30, 3, "ja");
  }
  ASSERT_GT(extent.W, 0);
  // The cell's corners are the brush colour; the pixels just outside it are untouched.
  EXPECT_EQ(image.pixel(4, 3) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(image.pixel(4 + extent.W - 1, 3 + extent.H - 1) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(image.pixel(4 + extent.W, 3) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(image.pixel(3, 3) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(image.pixel(4, 3 + extent.H) & 0xFFFFFF, 0xFFFFFFu);
  // With a clear brush only the glyphs are painted, in the font colour.
  int black = 0, other = 0;
  for (int y = 3; y < 3 + extent.H; ++y) {
    for (int x = 30; x < 30 + extent.W; ++x) {
      const QRgb p = image.pixel(x, y) & 0xFFFFFF;
      if (p == 0) {
        ++black;
      } else if (p != 0xFFFFFF) {
        ++other;
      }
    }
  }
  EXPECT_GT(black, 0);
  EXPECT_EQ(other, 0);  // no antialiasing
}

TEST(QtCanvasFonts, ScreenFontIsThirteenPixelsAndMeasuresLikeItsFallback) {
  TQtCanvas canvas(nullptr);
  EXPECT_EQ(ScreenFont().pixelSize(), 13);
  EXPECT_EQ(canvas.TextExtent("").W, 0);
  EXPECT_GT(canvas.TextExtent("").H, 13);
  EXPECT_EQ(FontFor("Times New Roman", 12).pixelSize(), 16);
  // A text measures as wide as Qt lays it out, rounded up: it never sticks out of its box.
  const QFontMetricsF exact(ScreenFont());
  for (const char* text : {"ab", "Anweisung", "summe := summe + i", "WWWiii...", "\xE4\xF6\xFC\x80"}) {
    const qreal advance =
        exact.horizontalAdvance(QString::fromStdString(Cp1252ToUtf8(text)));
    EXPECT_GE(canvas.TextWidth(text), advance) << text;
    EXPECT_LT(canvas.TextWidth(text), advance + 1) << text;
  }
}

TEST(QtCanvasColours, PackedColoursAndTheWindowColour) {
  EXPECT_EQ(ToQColor(kScreenBackground), QColor(245, 245, 245));
  EXPECT_EQ(ToQColor(0x00123456), QColor(0x56, 0x34, 0x12));
  EXPECT_TRUE(ToQColor(clWindow).isValid());
}

}  // namespace
}  // namespace velmora
