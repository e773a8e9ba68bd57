// The editor: velmora [FILE.str]
#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QStandardPaths>
#include <string>
#include <vector>

#include "ui/diagram_renderer.h"
#include "ui/interface_language.h"
#include "ui/main_window.h"
#include "ui/qt_dialogs.h"
#include "ui/settings_keys.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The application title, shown in the task bar and as the caption of the general error box, and
  // where the editor remembers its settings.
  QApplication::setApplicationName(QLatin1String(velmora::setting::kApplication));
  QApplication::setOrganizationName(QLatin1String(velmora::setting::kOrganization));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/app/velmora.svg")));
  velmora::InstallChosenLanguage(app);
  QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));

  std::vector<std::string> arguments;
  for (const QString& a : QApplication::arguments().mid(1)) arguments.push_back(a.toStdString());

  velmora::TQtDialogs dialogs;
  velmora::TRenderRoutines renderer;
  velmora::TForm2 mainWindow(dialogs, dialogs, renderer, arguments);
  dialogs.SetParentWindow(&mainWindow);
  dialogs.CreateLoopDialog();
  mainWindow.show();
  // Recovery copies of unsaved work go into the user's application data folder.
  const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  if (!data.isEmpty()) mainWindow.StartRecovery((data + QStringLiteral("/recovery")).toStdString());
  return QApplication::exec();
}
