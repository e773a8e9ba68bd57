#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QMenu;

namespace velmora {

// The files opened or saved last, newest first, at most kMaxRecentFiles, remembered between runs
// (QSettings, settings_keys.h), and shown in "Datei" → "Zuletzt geöffnet".
inline constexpr int kMaxRecentFiles = 8;

QStringList RecentFiles();
// Puts the file first (once, by its absolute path).
void RememberRecentFile(const QString& path);

// Fills the menu with the recent files ("&1 name (folder)"); choosing one calls open with its
// path. Disabled when there are none.
void FillRecentFilesMenu(QMenu& menu, const std::function<void(const QString&)>& open);

// The folder the file dialogs start in, remembered between runs.
QString LastFolder();
void RememberLastFolder(const QString& folder);

}  // namespace velmora
