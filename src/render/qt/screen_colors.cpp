#include "render/qt/screen_colors.h"

#include <QPalette>

#include "render/qt/qt_canvas.h"

namespace velmora {

TScreenColors::TScreenColors(const QColor& base, const QColor& text)
    : base_(base), text_(text), dark_(base.lightnessF() < text.lightnessF()) {}

TScreenColors TScreenColors::Of(const QPalette& palette) {
  return TScreenColors(palette.color(QPalette::Active, QPalette::Base),
                       palette.color(QPalette::Active, QPalette::Text));
}

QColor TScreenColors::operator()(TColor color) const {
  if (color == clWindow) return base_;
  const QColor plain(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
  if (!dark_) return plain;
  if (plain.red() == plain.green() && plain.green() == plain.blue()) {
    // A grey: between the text colour (black) and the base colour (white), channel by channel,
    // so that both ends are the palette's own colours exactly.
    const double t = plain.redF();
    const auto mix = [t](double text, double base) { return text + (base - text) * t; };
    return QColor::fromRgbF(static_cast<float>(mix(text_.redF(), base_.redF())),
                            static_cast<float>(mix(text_.greenF(), base_.greenF())),
                            static_cast<float>(mix(text_.blueF(), base_.blueF())));
  }
  float h = 0, s = 0, l = 0;
  plain.getHslF(&h, &s, &l);
  const float darkest = base_.lightnessF();
  const float lightest = text_.lightnessF();
  // Light turns dark and dark light, within the palette's own range.
  const float turned = lightest + (darkest - lightest) * l;
  return QColor::fromHslF(h < 0 ? 0 : h, s, turned);
}

QFont HighContrastScreenFont() {
  QFont font = ScreenFont();
  font.setPixelSize(18);
  return font;
}

QFont DiagramScreenFont(bool highContrast) {
  return highContrast ? HighContrastScreenFont() : ScreenFont();
}

}  // namespace velmora
