#include "model/file_messages.h"

#include <cerrno>
#include <cstring>

#include "model/encoding.h"
#include "model/translation.h"

namespace velmora {
namespace {

// strerror_r comes in two forms: glibc's returns the text, the POSIX one (other C libraries)
// fills the buffer and returns 0.
[[maybe_unused]] const char* ErrorText(const char* text, const char*) {
  return text;
}
[[maybe_unused]] const char* ErrorText(int result, const char* buffer) {
  return result == 0 ? buffer : "";
}

}  // namespace

std::string TextExcerpt(const std::string& text) {
  std::string shown;
  for (char c : text.substr(0, 40)) shown += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
  if (text.size() > 40) shown += "...";
  return Cp1252ToUtf8(shown);
}

std::string DamagedCaseText(const std::string& selector, TCaseDamage damage) {
  const std::string shown = TextExcerpt(selector);
  switch (damage) {
    case TCaseDamage::TooFewCases:
      return Substituted(Tr("model",
                            "Die Strukturdatei ist beschädigt: die Mehrfachauswahl „%1“ "
                            "hat weniger als zwei Fälle"),
                         {shown});
    case TCaseDamage::CaseAfterOtherwise:
      return Substituted(Tr("model",
                            "Die Strukturdatei ist beschädigt: die Mehrfachauswahl „%1“ "
                            "hat nach ihrem Fall „sonst“ noch einen Fall"),
                         {shown});
    case TCaseDamage::NotACase:
      return Substituted(Tr("model",
                            "Die Strukturdatei ist beschädigt: die Mehrfachauswahl „%1“ "
                            "hat ein unbekanntes Zeichen, wo ein Fall beginnen sollte"),
                         {shown});
  }
  return Substituted(Tr("model", "Die Strukturdatei ist beschädigt: die Mehrfachauswahl „%1“"),
                     {shown});
}

std::string StreamReadErrorText() {
  return Tr("model", "Stream-Lesefehler");
}
std::string StreamWriteErrorText() {
  return Tr("model", "Stream-Schreibfehler");
}
std::string CannotOpenText(const std::string& path) {
  return Substituted(Tr("model", "Datei %1 kann nicht geöffnet werden"), {path});
}
std::string CannotCreateText(const std::string& path) {
  return Substituted(Tr("model", "Datei %1 kann nicht erstellt werden"), {path});
}

std::string NotAFileCause(TNotAFile what) {
  switch (what) {
    case TNotAFile::Folder:
      return Tr("model", "ein Ordner, keine Datei");
    case TNotAFile::Fifo:
      return Tr("model", "eine benannte Pipe (FIFO), keine Datei");
    case TNotAFile::Device:
      return Tr("model", "ein Gerät, keine Datei");
    case TNotAFile::Socket:
      return Tr("model", "ein Socket, keine Datei");
  }
  return {};
}

std::string SystemCauseText(int error) {
  switch (error) {
    case 0:
      return {};
    case ENOSPC:
      return Tr("model", "kein Platz mehr auf dem Datenträger");
    case EDQUOT:
      return Tr("model", "das Speicherkontingent ist aufgebraucht");
    case EACCES:
    case EPERM:
      return Tr("model", "keine Berechtigung");
    case EROFS:
      return Tr("model", "der Datenträger ist schreibgeschützt");
    case EIO:
      return Tr("model", "Ein-/Ausgabefehler des Datenträgers");
    case EFBIG:
      return Tr("model", "die Datei wird zu groß");
    case ENOENT:
      return Tr("model", "der Ordner existiert nicht");
    case ENOTDIR:
      return Tr("model", "ein Teil des Pfads ist kein Ordner");
    case EISDIR:
      return NotAFileCause(TNotAFile::Folder);
    case ENAMETOOLONG:
      return Tr("model", "der Name ist zu lang");
    case ELOOP:
      return Tr("model", "zu viele symbolische Verknüpfungen");
    case EMFILE:
    case ENFILE:
      return Tr("model", "zu viele offene Dateien");
    case ENOMEM:
      return Tr("model", "nicht genügend Arbeitsspeicher");
    default:
      break;
  }
  // The system's words, in the language it speaks.
  char buffer[256] = {};
  return ErrorText(::strerror_r(error, buffer, sizeof buffer), buffer);
}

std::string WithCause(const std::string& failure, const std::string& cause) {
  return cause.empty() ? failure : failure + ": " + cause;
}

std::string WithSystemCause(const std::string& failure, int error) {
  return WithCause(failure, SystemCauseText(error));
}

}  // namespace velmora
