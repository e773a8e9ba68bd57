// The editor's tests run on real widgets without a screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdlib>

#include "ui/german_translation.h"
#include "ui/settings_keys.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // The user's data folders are the tests' own: no recovery copy or setting reaches the real ones.
  QTemporaryDir home;
  for (const char* folder : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
    setenv(folder, (home.path() + QLatin1Char('/') + QLatin1String(folder)).toLocal8Bit().constData(), 1);
  }
  QApplication app(argc, argv);
  // Editors closed by the tests end nothing.
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setApplicationName(QLatin1String(velmora::setting::kApplication));
  QApplication::setOrganizationName(QLatin1String(velmora::setting::kOrganization));
  // The settings the editor remembers go into a folder of the tests' own.
  QTemporaryDir settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  velmora::InstallGermanTranslation(app);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
