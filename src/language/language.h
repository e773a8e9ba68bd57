#pragma once

class QCoreApplication;

// The languages of the interface. German is the program's own, the source of every text; the
// English texts are the translation in translations/velmora_en.ts, built into the program.

namespace velmora {

enum class TLanguage { German, English };

// The language an environment asks for, as POSIX takes the locale of messages: LC_ALL, else
// LC_MESSAGES, else LANG (the first that is set and not empty). English for a locale of the
// English language ("en", "en_GB.UTF-8", ...), German for every other, and when none is set.
TLanguage LanguageOfEnvironment(const char* lcAll, const char* lcMessages, const char* lang);
// The same for this process's environment.
TLanguage LanguageOfEnvironment();

// The language the desktop asks for: as LanguageOfEnvironment, but GNU's LANGUAGE (a list of
// languages, most wanted first) goes before the locale unless that is "C" or "POSIX".
TLanguage LanguageOfDesktop();

// The code of a language as the settings keep it ("de", "en"), and back (German for anything
// else).
const char* LanguageCode(TLanguage language);
TLanguage LanguageOfCode(const char* code);

// Makes every text English from now on: the texts of the libraries (model/translation.h's Tr)
// and, with an application, its tr() and Qt's own. False, leaving everything German, when the
// English texts cannot be loaded.
bool UseEnglish(QCoreApplication* app);
// The language the texts are in now.
TLanguage LanguageInUse();
// Back to German: the libraries' texts and the application's own (its translator of Qt's texts
// stays as it is).
void UseGerman(QCoreApplication* app);

}  // namespace velmora
