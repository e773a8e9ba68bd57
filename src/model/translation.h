#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Every text a user reads is written in German, the program's own language, and passes through
// Tr on its way out, so that a front end can show it in the user's language. Each layer keeps its
// texts in one message module and names its context ("run", "document", ...). Qt's lupdate
// finds every Tr(context, text) and TrNoop(context, text) in the sources (the build passes them
// to it as translate and QT_TRANSLATE_NOOP) and keeps them in translations/velmora_en.ts.
//
// Texts with something put in use "%1", "%2", ... for it, so that a translation may move it.

namespace velmora {

// Looks a German text up in its context: its translation, or empty when there is none. A front
// end installs one (the editor Qt's, the command line one for English environments).
using TTranslator = std::string (*)(const char* context, const char* german);
void SetTranslator(TTranslator translator);

// The text in the user's language (UTF-8): its translation, else the German text itself.
std::string Tr(const char* context, const char* german);

// Marks a text for translation where it is kept as data; Tr translates it where it is shown.
constexpr const char* TrNoop(const char*, const char* german) {
  return german;
}

// The pattern with %1, %2, ... (up to %9) replaced by the arguments, in one pass: what an
// argument brings in is never replaced again.
std::string Substituted(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace velmora
