#pragma once

class QCoreApplication;

namespace velmora {

// Loads Qt's own German texts, so that shortcuts read "Strg+N" and "Strg+Einfg" and the standard
// dialogs speak German. False when the translation is not installed.
bool InstallGermanTranslation(QCoreApplication& app);

}  // namespace velmora
