#pragma once

#include <string>
#include <string_view>

// Reading and writing whole files, with the failure texts the user is shown.

namespace velmora {

enum class TFileErrorKind {
  None,
  CannotOpen,      // the file could not be opened for reading
  Read,            // the content ends inside a text
  TooDeep,         // nested deeper than kMaxNesting
  CannotCreate,    // the file could not be created or replaced
  Write,           // writing did not complete
  UnstorableText,  // a text holds a byte the format cannot store (0x00 or 0x01)
};

// What went wrong, with the German text the user is shown (UTF-8).
struct TFileError {
  TFileErrorKind Kind = TFileErrorKind::None;
  std::string Message;
  explicit operator bool() const { return Kind != TFileErrorKind::None; }
};

// The failure texts (UTF-8).
std::string StreamReadErrorText();                      // "Stream-Lesefehler"
std::string StreamWriteErrorText();                     // "Stream-Schreibfehler"
std::string CannotOpenText(const std::string& path);    // "Datei %s kann nicht geöffnet werden"
std::string CannotCreateText(const std::string& path);  // "Datei %s kann nicht erstellt werden"

// Reads the whole file into bytes. Fails with CannotOpen (also for a folder) or Read.
TFileError ReadWholeFile(const std::string& path, std::string& bytes);

// A file written whole or not at all: the content goes into a temporary file beside the target,
// which replaces the target only when everything has been written and flushed. A link is followed,
// so that its target is replaced; an existing file keeps its permissions. Dropped without Commit,
// the temporary file is removed and the target stays as it was.
class TAtomicFile {
 public:
  TAtomicFile() = default;
  TAtomicFile(const TAtomicFile&) = delete;
  TAtomicFile& operator=(const TAtomicFile&) = delete;
  ~TAtomicFile();

  // Fails with CannotCreate.
  TFileError Open(const std::string& path);
  // False when the bytes could not all be written.
  bool Write(std::string_view bytes);
  // Fails with Write or CannotCreate; the target is then as it was.
  TFileError Commit();

 private:
  void Discard();

  std::string path_;    // as given, for messages
  std::string target_;  // where the file really lives
  std::string temp_;
  int fd_ = -1;
  bool failed_ = false;
};

// Writes bytes as the whole content of the file at path. The previous file is replaced only once
// everything has been written: a failed write leaves it as it was. A link is followed, so that its
// target is replaced; an existing file keeps its permissions. Fails with CannotCreate or Write.
TFileError WriteWholeFile(const std::string& path, const std::string& bytes);

}  // namespace velmora
