#pragma once

class QMenu;
class QMenuBar;
class QString;

namespace velmora {

// Access keys (the underlined letter, Alt+letter on the menu bar, the letter alone in an open
// menu). Captions name their key with "&" where the usual German choice is known ("&Datei",
// "&Neu", "&Rückgängig"); every other item, an item added later among them, gets the first of
// its letters (or digits) that no other item of its menu uses. Submenus are walked too.
void GiveAccessKeys(QMenuBar& bar);
void GiveAccessKeys(QMenu& menu);

// The caption without its access key marker ("Flussdiagramm &laden" → "Flussdiagramm laden").
QString WithoutAccessKey(const QString& caption);

}  // namespace velmora
