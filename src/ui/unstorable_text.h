#pragma once

#include <QString>

namespace velmora {

// The characters of text that Windows-1252 cannot store, each once, in order of appearance;
// empty when every character can be stored.
QString UnstorableCharacters(const QString& text);

// The note shown under a field whose text holds such characters (UTF-8 is not needed: Qt text).
QString UnstorableNote(const QString& characters);

}  // namespace velmora
