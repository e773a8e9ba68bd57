#pragma once

#include <QRect>
#include <QSize>
#include <vector>

// Where the diagram windows go in the main window's frame: side by side or one under another
// ("Fenster" → "Nebeneinander", "Untereinander"), and where a new block window opens.

namespace velmora {

// count windows sharing room, each the full height side by side (else the full width one under
// another); the last takes what the division leaves. Empty for no window.
std::vector<QRect> ShareRoom(QSize room, int count, bool sideBySide);

// Where a new window of the size wanted opens: whole inside room (smaller where room is
// smaller), a step right of and below `after` (the active window's place) when it fits there,
// else as far up and left as it must.
QRect NewWindowPlace(QSize room, QSize wanted, const QRect& after);

}  // namespace velmora
