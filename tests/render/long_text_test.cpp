// A long text is laid out only where it can be seen, and comes out exactly as one layout of the
// whole text would paint it.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "model/encoding.h"
#include "render/fixed_metrics_canvas.h"
#include "render/qt/qt_canvas.h"
#include "render/qt/smooth_canvas.h"

namespace velmora {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 40;
constexpr int kTop = 10;

// A text of `size` bytes of a program line, with letters of every width and Windows-1252 ones.
std::string ProgramText(size_t size) {
  const std::string line =
      "Wert := Wert + \xE4nderung[i] * Gr\xF6\xDF"
      "e; (* iiWWmm *) ";
  std::string text;
  while (text.size() < size) text += line;
  text.resize(size);
  return text;
}

QImage White() {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// What Qt paints for the whole text laid out at once, cell filled as TextOut fills it.
QImage WholeLayout(const std::string& text, int x, std::optional<QColor> brush) {
  QImage image = White();
  QPainter painter(&image);
  TQtCanvas measure(nullptr);
  const TSize extent = measure.TextExtent(text);
  if (brush) painter.fillRect(QRect(x, kTop, extent.W, extent.H), *brush);
  painter.setPen(Qt::black);
  painter.setFont(ScreenFont());
  painter.drawText(QPoint(x, kTop + QFontMetrics(ScreenFont()).ascent()),
                   QString::fromStdString(Cp1252ToUtf8(text)));
  return image;
}

TEST(LongText, PaintsInSightWhatOneLayoutOfTheWholeTextPaints) {
  struct TCase {
    const char* what;
    size_t size;
    int x;                      // where the text starts
    std::optional<TRect> area;  // the visible area; empty: the whole image
    bool solid;
  } cases[] = {
      {"starting in sight", 3000, 7, std::nullopt, true},
      {"starting far to the left", 5000, -20011, std::nullopt, true},
      {"its end in sight", 3000, -15900, std::nullopt, false},
      {"a strip of the window", 4000, -9000, TRect{101, 0, 187, kHeight}, true},
      {"a strip beyond its end", 2000, -900, TRect{200, 0, 320, kHeight}, true},
  };
  for (const TCase& c : cases) {
    const std::string text = ProgramText(c.size);
    ASSERT_GE(text.size(), TQtCanvas::kLongText);
    const QImage expected =
        WholeLayout(text, c.x, c.solid ? std::optional<QColor>(Qt::red) : std::nullopt);
    // Something is painted at all: text or its cell.
    EXPECT_NE(expected, White()) << c.what;
    // Found afresh, then from the places measuring kept, then from those kept by a painting.
    TTextPlaces kept;
    for (const char* how : {"afresh", "after measuring", "after painting"}) {
      TTextPlaces* places = how == std::string("afresh") ? nullptr : &kept;
      if (how == std::string("after measuring")) {
        TQtCanvas surface(nullptr);
        surface.KeptTextPlaces = places;
        surface.TextExtent(text);
      }
      QImage image = White();
      {
        QPainter painter(&image);
        TQtCanvas canvas(&painter);
        canvas.KeptTextPlaces = places;
        canvas.SetVisibleArea(c.area);
        canvas.BrushStyle = c.solid ? TBrushStyle::Solid : TBrushStyle::Clear;
        canvas.BrushColor = clRed;
        canvas.TextOut(c.x, kTop, text);
      }
      const TRect area = c.area.value_or(TRect{0, 0, kWidth, kHeight});
      int differing = 0;
      for (int y = area.Top; y < area.Bottom; ++y) {
        for (int x = area.Left; x < area.Right; ++x) {
          if (image.pixel(x, y) != expected.pixel(x, y)) ++differing;
        }
      }
      EXPECT_EQ(differing, 0) << c.what << ", " << how;
    }
    EXPECT_EQ(kept.Entries.size(), 1u);
  }
}

// Pictures, printouts and the windows write texts antialiased: a long text there too comes out
// as the one layout of the whole text, at any scale, found afresh or from the places kept.
TEST(LongText, AntialiasedItPaintsWhatOneLayoutOfTheWholeTextPaints) {
  struct TCase {
    const char* what;
    size_t size;
    int x;
    double scale;
    std::optional<TRect> area;  // in the coordinates drawn with
  } cases[] = {
      {"starting in sight", 3000, 7, 1, std::nullopt},
      {"starting far to the left", 5000, -20011, 1, std::nullopt},
      {"its end in sight", 3000, -15900, 1, std::nullopt},
      {"twice as large", 4000, -9001, 2, std::nullopt},
      {"a visible area far to the right", 9000, -40000, 1, TRect{0, 0, 160, kHeight}},
  };
  for (const TCase& c : cases) {
    const std::string text = ProgramText(c.size);
    QFont font = ScreenFont();
    font.setStyleStrategy(QFont::PreferAntialias);
    QImage expected = White();
    {
      QPainter painter(&expected);
      painter.setRenderHint(QPainter::Antialiasing, true);
      painter.setRenderHint(QPainter::TextAntialiasing, true);
      painter.scale(c.scale, c.scale);
      painter.setPen(Qt::black);
      painter.setFont(font);
      painter.drawText(QPointF(c.x, kTop + QFontMetrics(ScreenFont()).ascent()),
                       QString::fromStdString(Cp1252ToUtf8(text)));
    }
    TTextPlaces kept;
    for (TTextPlaces* places : {static_cast<TTextPlaces*>(nullptr), &kept, &kept}) {
      QImage image = White();
      {
        QPainter painter(&image);
        painter.scale(c.scale, c.scale);
        TSmoothCanvas canvas(&painter, ScreenFont());
        canvas.KeptTextPlaces = places;
        canvas.SetVisibleArea(c.area);
        canvas.BrushStyle = TBrushStyle::Clear;
        canvas.TextOut(c.x, kTop, text);
      }
      EXPECT_EQ(image, expected) << c.what << (places ? ", with places" : ", afresh");
    }
    EXPECT_EQ(kept.Entries.size(), 1u);
  }
}

TEST(LongText, NothingIsPaintedOutsideTheVisibleRows) {
  QImage image = White();
  {
    QPainter painter(&image);
    TQtCanvas canvas(&painter);
    canvas.SetVisibleArea(TRect{0, 0, kWidth, kTop});  // ends where the text begins
    canvas.BrushColor = clRed;
    canvas.TextOut(0, kTop, ProgramText(2000));
  }
  EXPECT_EQ(image, White());
}

TEST(LongText, ATextWiderThanAnySurfaceMeasuresAtTheLimit) {
  TFixedMetricsCanvas wide({.W = 1 << 20, .H = 13});
  EXPECT_EQ(wide.TextExtent(std::string(511, 'x')).W, 511 << 20);
  EXPECT_EQ(wide.TextExtent(std::string(513, 'x')).W, kMaxTextWidth);
  TQtCanvas screen(nullptr);
  EXPECT_EQ(screen.TextExtent(std::string(50'000'000, 'W')).W, kMaxTextWidth);
}

}  // namespace
}  // namespace velmora
