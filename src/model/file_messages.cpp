#include "model/file_messages.h"

#include <cerrno>
#include <cstring>

#include "model/encoding.h"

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
  const std::string what = "Die Strukturdatei ist beschädigt: die Mehrfachauswahl „" +
                           TextExcerpt(selector) + "“ ";
  switch (damage) {
    case TCaseDamage::TooFewCases:
      return what + "hat weniger als zwei Fälle";
    case TCaseDamage::CaseAfterOtherwise:
      return what + "hat nach ihrem Fall „sonst“ noch einen Fall";
    case TCaseDamage::NotACase:
      return what + "hat ein unbekanntes Zeichen, wo ein Fall beginnen sollte";
  }
  return what;
}

std::string StreamReadErrorText() {
  return "Stream-Lesefehler";
}
std::string StreamWriteErrorText() {
  return "Stream-Schreibfehler";
}
std::string CannotOpenText(const std::string& path) {
  return "Datei " + path + " kann nicht geöffnet werden";
}
std::string CannotCreateText(const std::string& path) {
  return "Datei " + path + " kann nicht erstellt werden";
}

std::string NotAFileCause(TNotAFile what) {
  switch (what) {
    case TNotAFile::Folder:
      return "ein Ordner, keine Datei";
    case TNotAFile::Fifo:
      return "eine benannte Pipe (FIFO), keine Datei";
    case TNotAFile::Device:
      return "ein Gerät, keine Datei";
    case TNotAFile::Socket:
      return "ein Socket, keine Datei";
  }
  return {};
}

std::string SystemCauseText(int error) {
  switch (error) {
    case 0:
      return {};
    case ENOSPC:
      return "kein Platz mehr auf dem Datenträger";
    case EDQUOT:
      return "das Speicherkontingent ist aufgebraucht";
    case EACCES:
    case EPERM:
      return "keine Berechtigung";
    case EROFS:
      return "der Datenträger ist schreibgeschützt";
    case EIO:
      return "Ein-/Ausgabefehler des Datenträgers";
    case EFBIG:
      return "die Datei wird zu groß";
    case ENOENT:
      return "der Ordner existiert nicht";
    case ENOTDIR:
      return "ein Teil des Pfads ist kein Ordner";
    case EISDIR:
      return NotAFileCause(TNotAFile::Folder);
    case ENAMETOOLONG:
      return "der Name ist zu lang";
    case ELOOP:
      return "zu viele symbolische Verknüpfungen";
    case EMFILE:
    case ENFILE:
      return "zu viele offene Dateien";
    case ENOMEM:
      return "nicht genügend Arbeitsspeicher";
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
