#pragma once

#include <QColor>
#include <QFont>

#include "render/canvas.h"

class QPalette;

namespace velmora {

// How the diagram's colours show on the screen. The diagram is drawn dark on light; on a desktop
// whose palette is dark too (its base darker than its text, as dark and many high-contrast
// themes are) every colour keeps its hue and saturation and turns its lightness over, from the
// palette's text colour for black to its base colour for white: the boxes take the base colour,
// the lines and texts the text colour, the marks stay red, yellow, orange and blue. On a light
// palette the colours stay as they are. The system's window colour is the base colour.
//
// "Hoher Kontrast" asks for black on white whatever the desktop: its colours are the plain ones
// (white the window colour). Pictures and printing never pass through here.
class TScreenColors {
 public:
  // Black on white, as drawn.
  TScreenColors() = default;
  // The base and the text colour of a palette.
  TScreenColors(const QColor& base, const QColor& text);
  // The desktop's, from its palette.
  static TScreenColors Of(const QPalette& palette);

  QColor operator()(TColor color) const;
  // Whether the colours are turned over (a dark palette).
  bool Dark() const { return dark_; }

 private:
  QColor base_{Qt::white};
  QColor text_{Qt::black};
  bool dark_ = false;
};

// The screen font of a diagram window in high contrast: "MS Sans Serif" (or Liberation Sans) 18
// pixels high instead of 13.
QFont HighContrastScreenFont();
// The font a diagram window measures and paints in.
QFont DiagramScreenFont(bool highContrast);

}  // namespace velmora
