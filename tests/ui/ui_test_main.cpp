// The editor's tests run on real widgets without a screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "ui/german_translation.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Struktogramme"));
  velmora::InstallGermanTranslation(app);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
