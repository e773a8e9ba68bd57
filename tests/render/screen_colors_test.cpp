// The colours a diagram window shows on the desktop's palette.
#include "render/qt/screen_colors.h"

#include <gtest/gtest.h>

#include <QPalette>

#include "render/drawing_primitives.h"
#include "render/run_mark_drawing.h"

namespace velmora {
namespace {

QColor Plain(TColor c) {
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

const TColor kDrawn[] = {clBlack,
                         clWhite,
                         clRed,
                         clGray,
                         kRunNextFill,
                         kRunNextFrame,
                         kBreakpointColor,
                         kSelectedEmptyFill,
                         0x00F9F9FF - kShadingStep * 3};

TEST(ScreenColors, ALightPaletteShowsTheColoursAsDrawn) {
  for (const TScreenColors& colors : {TScreenColors(), TScreenColors(Qt::white, Qt::black),
                                      TScreenColors(QColor(255, 255, 240), QColor(20, 20, 60))}) {
    EXPECT_FALSE(colors.Dark());
    for (const TColor c : kDrawn) EXPECT_EQ(colors(c), Plain(c)) << std::hex << c;
  }
  EXPECT_EQ(TScreenColors(QColor(255, 255, 240), Qt::black)(clWindow), QColor(255, 255, 240));
}

TEST(ScreenColors, ADarkPaletteTurnsLightnessOverAndKeepsTheHue) {
  const QColor base(30, 30, 30);
  const QColor text(230, 230, 230);
  QPalette palette;
  palette.setColor(QPalette::Base, base);
  palette.setColor(QPalette::Text, text);
  const TScreenColors colors = TScreenColors::Of(palette);
  ASSERT_TRUE(colors.Dark());
  // The boxes take the base colour, the lines and the texts the text colour.
  EXPECT_EQ(colors(clWhite), base);
  EXPECT_EQ(colors(clWindow), base);
  EXPECT_EQ(colors(clBlack), text);
  for (const TColor c : kDrawn) {
    const QColor shown = colors(c);
    const QColor plain = Plain(c);
    // Lighter drawn is darker shown, within the palette's range.
    EXPECT_GE(shown.lightness(), base.lightness() - 1) << std::hex << c;
    EXPECT_LE(shown.lightness(), text.lightness() + 1) << std::hex << c;
    if (plain.hslSaturation() > 0) {
      EXPECT_NEAR(shown.hslHue(), plain.hslHue(), 2) << std::hex << c;
    }
  }
  // The marks stay readable on the boxes: the fill of the next element is dark, the text on it
  // light.
  EXPECT_LT(colors(kRunNextFill).lightness(), colors(clBlack).lightness() - 80);
  EXPECT_LT(colors(clWhite).lightness(), colors(clGray).lightness());
}

TEST(ScreenColors, HighContrastTextIsLarger) {
  EXPECT_GT(HighContrastScreenFont().pixelSize(), DiagramScreenFont(false).pixelSize());
  EXPECT_EQ(DiagramScreenFont(true).pixelSize(), HighContrastScreenFont().pixelSize());
  EXPECT_EQ(HighContrastScreenFont().family(), DiagramScreenFont(false).family());
}

}  // namespace
}  // namespace velmora
