#include "ui/unstorable_text.h"

#include <QCoreApplication>
#include <QList>
#include <string>

#include "model/encoding.h"

namespace velmora {

QString UnstorableCharacters(const QString& text) {
  std::string unstorable;
  Utf8ToCp1252(text.toStdString(), '?', &unstorable);
  QString once;
  // Goes by whole code points: a character outside the 16-bit range would otherwise fall into two
  // surrogate halves.
  for (uint c : QString::fromStdString(unstorable).toUcs4()) {
    const char32_t code = c;
    const QString character = QString::fromUcs4(&code, 1);
    if (!once.contains(character)) once += character;
  }
  return once;
}

QString UnstorableNote(const QString& characters) {
  return QCoreApplication::translate("velmora::UnstorableText",
                                     "Diese Zeichen können nicht gespeichert werden: %1")
      .arg(characters);
}

}  // namespace velmora
