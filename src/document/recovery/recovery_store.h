#pragma once

#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "model/block.h"
#include "model/file_io.h"
#include "model/file_stamp.h"
#include "model/structure_file.h"

// The recovery copies of unsaved documents, in one folder (the editor takes its application data
// folder). Each running editor has files of its own there, named by an id of its own (its process
// id and a random number, so that a process id used again names other files):
//
//   ID.lock   locked (flock) by the editor as long as it runs; holds its process id
//   ID.str    the recovery copy, a structure file
//   ID.info   what the copy belongs to: the document's file name and that file's stamp
//
// The kernel lets go of a lock when its process ends, however it ends, so a copy whose lock
// nobody holds was left by an editor that no longer runs (killed, crashed, or ended with the
// session while it could not ask). Where the file system has no locks, the process id in the lock
// file is asked instead. An editor claims a left copy by taking its lock: two editors starting at
// once never both offer it, and a running editor's copy is never offered.

namespace velmora {

// What a copy belongs to.
struct TRecoveryInfo {
  std::string FileName;  // empty: a document without a file
  TFileStamp Stamp;      // that file as it was when it was read or saved
};

// A copy left by an editor that no longer runs, claimed by this one.
struct TLeftCopy {
  std::string Id;
  std::string CopyPath;
  std::time_t Time = 0;  // when it was written
  TRecoveryInfo Info;
};

class TRecoveryStore {
 public:
  explicit TRecoveryStore(std::string folder);
  // Lets go of this editor's lock and of the copies it claimed; every copy stays where it is.
  ~TRecoveryStore();
  TRecoveryStore(const TRecoveryStore&) = delete;
  TRecoveryStore& operator=(const TRecoveryStore&) = delete;

  // Takes this editor's place in the folder, making the folder when it is missing. False when
  // the folder cannot be used; then nothing is written.
  bool Open();
  bool IsOpen() const { return lock_fd_ >= 0; }
  const std::string& Folder() const { return folder_; }
  const std::string& Id() const { return id_; }

  // Writes the copy of root, each file atomically: the previous copy stays whole until the new
  // one is complete. Texts holding the bytes 0x00 or 0x01, which a structure file cannot store,
  // are written with "?" in their place, so that the rest of the work is still kept.
  TFileError Write(const TBlock& root, const TRecoveryInfo& info);
  // Removes this editor's copy.
  void Remove();
  bool HasCopy() const { return has_copy_; }
  std::string CopyPath() const { return PathOf(id_, ".str"); }

  // The copies left by editors that no longer run, newest first, each claimed for this editor.
  std::vector<TLeftCopy> ClaimLeftCopies();
  // Reads a claimed copy.
  TReadResult Read(const TLeftCopy& copy) const;
  // Deletes a claimed copy and the files beside it.
  void Delete(const TLeftCopy& copy);
  // Lets go of a claimed copy; it stays for a later start.
  void Release(const TLeftCopy& copy);

 private:
  std::string PathOf(const std::string& id, const char* extension) const;
  // The lock of the editor with that id, taken without waiting; -1 when that editor still runs.
  int Claim(const std::string& id);

  std::string folder_;
  std::string id_;
  int lock_fd_ = -1;
  bool has_copy_ = false;
  std::map<std::string, int> claims_;  // id -> the descriptor holding its lock
};

// The text of what a copy belongs to, and back (a damaged text gives an empty info).
std::string RecoveryInfoText(const TRecoveryInfo& info);
TRecoveryInfo ParseRecoveryInfo(const std::string& text);

}  // namespace velmora
