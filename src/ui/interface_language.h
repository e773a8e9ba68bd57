#pragma once

#include "language/language.h"

class QApplication;

namespace velmora {

// The language the user chose ("Ansicht" → "Sprache", remembered), else the desktop's.
TLanguage ChosenLanguage();
// Remembers the choice for the next start.
void RememberLanguage(TLanguage language);

// Makes the interface speak the chosen language before its first window: English through the
// program's translation (and Qt's own texts in English, their source), German with Qt's German
// texts (shortcut names "Strg+N", the standard dialogs).
void InstallChosenLanguage(QApplication& app);

}  // namespace velmora
