#pragma once

#include <string>
#include <string_view>

#include "model/file_messages.h"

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
  Damaged,         // a record does not have the shape of its kind
  OutOfMemory,  // memory ran out, or the content would take more than reading may (memory_budget.h)
};

// What went wrong, with the German text the user is shown (UTF-8).
struct TFileError {
  TFileErrorKind Kind = TFileErrorKind::None;
  std::string Message;
  explicit operator bool() const { return Kind != TFileErrorKind::None; }
};

// Opens the file for reading: its descriptor, or -1 with error set (CannotOpen) when it cannot
// be opened or is not a file that can be read to its end. A folder, a FIFO, a device or a socket
// is refused, with what it is, before anything waits on it or reads from it: a FIFO without a
// writer would block for ever, a device may never end. The process's own standard input named by
// a path (/dev/stdin) is read whatever it is, so that a document can come through a pipe.
int OpenForReading(const std::string& path, TFileError& error);

// The path from the top of the file system: a relative one is taken from the working folder, as
// the system finds it now (links are not followed; "." parts and doubled slashes are dropped). A
// file is remembered by this path, so that it is found again from another working folder.
std::string AbsolutePath(const std::string& path);

// Appends piece to `to` without its bytes 0x00 and 0x01, which no element text can hold. Runs of
// zero bytes (a sparse file, an endless pipe) are passed over in large steps.
void AppendWithoutControlBytes(std::string& to, std::string_view piece);

// Reads the whole file into bytes, piece by piece, charging what it reads to a reading budget
// (memory_budget.h). Fails with CannotOpen (as OpenForReading does), Read, or OutOfMemory (memory
// ran out or the budget is spent: a huge file, or an endless pipe on standard input).
TFileError ReadWholeFile(const std::string& path, std::string& bytes);
// The same without the bytes 0x00 and 0x01, dropped as they are read: Pascal text for the
// import, which drops them anyway. An endless run of zero bytes takes no memory and ends in
// OutOfMemory once the budget is spent.
TFileError ReadTextFile(const std::string& path, std::string& text);

// A file written whole or not at all: the content goes into a temporary file beside the target,
// which replaces the target only when everything has been written and synced, so that a process
// killed while saving leaves the previous file as it was. The temporary file is hidden and
// carries the process id (".NAME.velmora-PID-XXXXXX"); one left behind by a process that no
// longer runs is removed by the next save of the same target. Links are followed, also to a
// target that does not exist yet, which is then created. An existing file keeps its permissions,
// and its owner and group as far as the process may set them (a save as root keeps them). Dropped
// without Commit, the temporary file is removed and the target stays as it was.
class TAtomicFile {
 public:
  TAtomicFile() = default;
  TAtomicFile(const TAtomicFile&) = delete;
  TAtomicFile& operator=(const TAtomicFile&) = delete;
  ~TAtomicFile();

  // Fails with CannotCreate, naming the system's cause (no permission, a read-only medium, a
  // folder that does not exist).
  TFileError Open(const std::string& path);
  // False when the bytes could not all be written; WriteFailure then says why.
  bool Write(std::string_view bytes);
  // Write, naming the system's cause of the failed Write (no space left, ...).
  TFileError WriteFailure() const;
  // Fails with Write or CannotCreate, naming the system's cause; the target is then as it was.
  TFileError Commit();
  // The first half of Commit: everything written is synced and the file closed, but it does not
  // yet replace the target (Commit does, then). Several files written together are finished one
  // by one and committed only when all of them were written. Fails with Write.
  TFileError Finish();

  // The path of the temporary file while one is open.
  const std::string& TemporaryPath() const { return temp_; }

  // Tests only: called in Commit just before the temporary file is synced (a test kills the
  // process there). Empty: nothing is called.
  static void SetBeforeSyncHook(void (*hook)());

 private:
  void Discard();

  std::string path_;    // as given, for messages
  std::string target_;  // where the file really lives
  std::string folder_;  // the folder that holds it
  std::string temp_;
  int fd_ = -1;
  bool failed_ = false;
  bool finished_ = false;  // synced and closed, waiting for the rename
  int write_errno_ = 0;    // why the failed Write failed
};

// Writes bytes as the whole content of the file at path, as TAtomicFile does: the previous file is
// replaced only once everything has been written. Fails with CannotCreate or Write.
TFileError WriteWholeFile(const std::string& path, const std::string& bytes);

}  // namespace velmora
