#include "ui/interface_language.h"

#include <QApplication>
#include <QLocale>
#include <QSettings>

#include "ui/german_translation.h"
#include "ui/settings_keys.h"

namespace velmora {

TLanguage ChosenLanguage() {
  const QVariant chosen = QSettings().value(QLatin1String(setting::kLanguage));
  if (!chosen.isValid()) return LanguageOfDesktop();
  return LanguageOfCode(chosen.toString().toStdString().c_str());
}

void RememberLanguage(TLanguage language) {
  QSettings().setValue(QLatin1String(setting::kLanguage), QLatin1String(LanguageCode(language)));
}

void InstallChosenLanguage(QApplication& app) {
  if (ChosenLanguage() == TLanguage::English && UseEnglish(&app)) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    return;
  }
  InstallGermanTranslation(app);
}

}  // namespace velmora
