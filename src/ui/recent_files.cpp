#include "ui/recent_files.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

#include "ui/settings_keys.h"

namespace velmora {

QStringList RecentFiles() {
  QStringList files = QSettings().value(QLatin1String(setting::kRecentFiles)).toStringList();
  files.removeAll(QString());
  while (files.size() > kMaxRecentFiles) files.removeLast();
  return files;
}

void RememberRecentFile(const QString& path) {
  if (path.isEmpty()) return;
  const QString absolute = QFileInfo(path).absoluteFilePath();
  QStringList files = RecentFiles();
  files.removeAll(absolute);
  files.prepend(absolute);
  while (files.size() > kMaxRecentFiles) files.removeLast();
  QSettings().setValue(QLatin1String(setting::kRecentFiles), files);
}

void FillRecentFilesMenu(QMenu& menu, const std::function<void(const QString&)>& open) {
  menu.clear();
  const QStringList files = RecentFiles();
  for (int i = 0; i < files.size(); ++i) {
    const QFileInfo info(files[i]);
    // The number is the access key; an "&" in a name is shown as it is.
    QString name = info.fileName();
    name.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QString folder = QDir::toNativeSeparators(info.absolutePath());
    folder.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // Name and folder are filled in together, so a "%3" within a file name is not taken for a
    // placeholder.
    QAction* a = menu.addAction(QStringLiteral("&%1 %2 (%3)").arg(i + 1).arg(name, folder));
    a->setToolTip(QDir::toNativeSeparators(files[i]));
    const QString path = files[i];
    QObject::connect(a, &QAction::triggered, &menu, [open, path] { open(path); });
  }
  menu.setEnabled(!files.isEmpty());
}

QString LastFolder() {
  return QSettings().value(QLatin1String(setting::kLastFolder)).toString();
}

void RememberLastFolder(const QString& folder) {
  if (!folder.isEmpty()) QSettings().setValue(QLatin1String(setting::kLastFolder), folder);
}

}  // namespace velmora
