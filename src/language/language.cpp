#include "language/language.h"

#include <QCoreApplication>
#include <QTranslator>
#include <cstdlib>
#include <cstring>
#include <string>

#include "model/translation.h"

namespace velmora {

namespace {

bool English(const char* locale) {
  return std::strncmp(locale, "en", 2) == 0 &&
         (locale[2] == 0 || locale[2] == '_' || locale[2] == '.' || locale[2] == '@' ||
          locale[2] == '-');
}

// The English texts, for as long as the program runs, and whether they are in use.
QTranslator* g_english = nullptr;
bool g_in_use = false;

std::string Translated(const char* context, const char* german) {
  if (!g_english) return {};
  return g_english->translate(context, german).toStdString();
}

}  // namespace

TLanguage LanguageOfEnvironment(const char* lcAll, const char* lcMessages, const char* lang) {
  for (const char* value : {lcAll, lcMessages, lang}) {
    if (value && *value) return English(value) ? TLanguage::English : TLanguage::German;
  }
  return TLanguage::German;
}

TLanguage LanguageOfEnvironment() {
  return LanguageOfEnvironment(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                               std::getenv("LANG"));
}

TLanguage LanguageOfDesktop() {
  // A desktop on Linux says its language as the locale does; GNU's LANGUAGE, a list of languages
  // most wanted first, goes before it unless the locale is the plain C one.
  const char* locale = nullptr;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) {
      locale = value;
      break;
    }
  }
  const char* wanted = std::getenv("LANGUAGE");
  if (wanted && *wanted && locale && std::strcmp(locale, "C") != 0 &&
      std::strcmp(locale, "POSIX") != 0) {
    return English(wanted) ? TLanguage::English : TLanguage::German;
  }
  return locale && English(locale) ? TLanguage::English : TLanguage::German;
}

const char* LanguageCode(TLanguage language) {
  return language == TLanguage::English ? "en" : "de";
}

TLanguage LanguageOfCode(const char* code) {
  return code && std::strcmp(code, "en") == 0 ? TLanguage::English : TLanguage::German;
}

bool UseEnglish(QCoreApplication* app) {
  if (!g_english) {
    auto* translator = new QTranslator(app);
    if (!translator->load(QStringLiteral(":/i18n/velmora_en.qm"))) {
      delete translator;
      return false;
    }
    g_english = translator;
  }
  if (app) QCoreApplication::installTranslator(g_english);
  SetTranslator(Translated);
  g_in_use = true;
  return true;
}

TLanguage LanguageInUse() {
  return g_in_use ? TLanguage::English : TLanguage::German;
}

void UseGerman(QCoreApplication* app) {
  SetTranslator(nullptr);
  g_in_use = false;
  if (app && g_english) QCoreApplication::removeTranslator(g_english);
}

}  // namespace velmora
