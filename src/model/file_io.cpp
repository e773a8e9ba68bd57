#include "model/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "model/memory_budget.h"

namespace velmora {

namespace {

// What a path that is not a regular file names.
TNotAFile NotAFileKind(mode_t mode) {
  if (S_ISDIR(mode)) return TNotAFile::Folder;
  if (S_ISFIFO(mode)) return TNotAFile::Fifo;
  if (S_ISSOCK(mode)) return TNotAFile::Socket;
  return TNotAFile::Device;
}

// Whether the path is one of the names of the process's own standard input. Only the name
// counts: /dev/null is not read as standard input because standard input happens to be it.
bool NamesStandardInput(const std::string& path) {
  return path == "/dev/stdin" || path == "/dev/fd/0" || path == "/proc/self/fd/0" ||
         path == "/proc/" + std::to_string(::getpid()) + "/fd/0";
}

}  // namespace

int OpenForReading(const std::string& path, TFileError& error) {
  error = {};
  const TFileError cannotOpen{TFileErrorKind::CannotOpen, CannotOpenText(path)};
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    error = cannotOpen;
    return -1;
  }
  if (!S_ISREG(info.st_mode)) {
    if (!S_ISDIR(info.st_mode) && NamesStandardInput(path)) {
      // Opening it again might wait (a FIFO) or start over (a terminal): the descriptor serves.
      const int fd = ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0);
      if (fd < 0) error = cannotOpen;
      return fd;
    }
    error = {TFileErrorKind::CannotOpen,
             WithCause(CannotOpenText(path), NotAFileCause(NotAFileKind(info.st_mode)))};
    return -1;
  }
  // Without waiting, should something other than the file just looked at have taken its place
  // (a FIFO opened for reading waits for a writer); what was opened is looked at again.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    error = cannotOpen;
    return -1;
  }
  if (::fstat(fd, &info) != 0) {
    ::close(fd);
    error = cannotOpen;
    return -1;
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    error = {TFileErrorKind::CannotOpen,
             WithCause(CannotOpenText(path), NotAFileCause(NotAFileKind(info.st_mode)))};
    return -1;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

std::string AbsolutePath(const std::string& path) {
  if (path.empty()) return path;
  std::string whole = path;
  if (path.front() != '/') {
    std::string folder(PATH_MAX, '\0');
    if (!::getcwd(folder.data(), folder.size())) return path;
    folder.resize(std::strlen(folder.c_str()));
    whole = folder + "/" + path;
  }
  // Part by part, without "." and empty parts; ".." is kept, since a link may stand before it.
  std::string out;
  for (size_t at = 0; at < whole.size();) {
    size_t end = whole.find('/', at);
    if (end == std::string::npos) end = whole.size();
    const std::string_view part(whole.data() + at, end - at);
    if (!part.empty() && part != ".") {
      out += '/';
      out += part;
    }
    at = end + 1;
  }
  if (out.empty()) out = "/";
  // A folder named with a slash at its end keeps it.
  if (whole.back() == '/' && out.back() != '/') out += '/';
  return out;
}

void AppendWithoutControlBytes(std::string& to, std::string_view piece) {
  static constexpr char kZeros[4096] = {};
  const char* p = piece.data();
  const char* const end = p + piece.size();
  while (p < end) {
    while (static_cast<size_t>(end - p) >= sizeof kZeros &&
           std::memcmp(p, kZeros, sizeof kZeros) == 0) {
      p += sizeof kZeros;
    }
    // Up to the next 0x00, and within that up to the next 0x01; one search each, so that a text
    // with many control bytes is not searched to its end again and again.
    const void* zero = std::memchr(p, '\0', static_cast<size_t>(end - p));
    const char* stop = zero ? static_cast<const char*>(zero) : end;
    if (const void* one = std::memchr(p, '\x01', static_cast<size_t>(stop - p))) {
      stop = static_cast<const char*>(one);
    }
    to.append(p, stop);
    p = stop < end ? stop + 1 : end;
  }
}

namespace {

// Reads the file piece by piece into `to`, each piece charged to the budget before it is kept.
TFileError ReadPieces(const std::string& path, std::string& to, bool dropControlBytes) {
  to.clear();
  TFileError error;
  const int fd = OpenForReading(path, error);
  if (fd < 0) return error;
  try {
    TMemoryBudget budget = TMemoryBudget::ForReading();
    constexpr size_t kPieceSize = size_t{1} << 16;
    auto buffer = std::make_unique<char[]>(kPieceSize);
    for (;;) {
      const ssize_t got = ::read(fd, buffer.get(), kPieceSize);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        error = {TFileErrorKind::Read, WithSystemCause(StreamReadErrorText(), errno)};
        break;
      }
      if (got == 0) break;
      const std::string_view piece(buffer.get(), static_cast<size_t>(got));
      budget.Spend(piece.size());
      if (dropControlBytes) {
        AppendWithoutControlBytes(to, piece);
      } else {
        to.append(piece);
      }
    }
  } catch (const std::bad_alloc&) {
    error = {TFileErrorKind::OutOfMemory, OutOfMemoryText()};
  }
  ::close(fd);
  if (error) std::string().swap(to);
  return error;
}

// Tests only: see TAtomicFile::SetBeforeSyncHook.
void (*gBeforeSync)() = nullptr;

// The file a path finally names: links are followed one by one, also to a target that does not
// exist yet, a relative link from the folder that holds it. Empty for a loop of links.
std::string FinalTarget(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::string link(PATH_MAX, '\0');
    const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
    if (n < 0 || static_cast<size_t>(n) >= link.size()) return path;
    link.resize(static_cast<size_t>(n));
    if (link.empty() || link.front() != '/') {
      const size_t slash = path.rfind('/');
      if (slash != std::string::npos) link = path.substr(0, slash + 1) + link;
    }
    path = link;
  }
  return {};
}

// The folder of a path ("." for a bare name, "/" for a file at the top) and its file name.
std::pair<std::string, std::string> SplitPath(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// The start of the names of the temporary files of target: ".NAME.velmora-".
std::string TemporaryPrefix(const std::string& name) {
  return "." + name + ".velmora-";
}

// Removes the temporary files of the target that processes which no longer run left behind (a
// save killed half-way). A file of a process that still runs is its save in progress.
void RemoveStaleTemporaries(const std::string& folder, const std::string& name) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  const std::string prefix = TemporaryPrefix(name);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view entryName(entry->d_name);
    if (!entryName.starts_with(prefix)) continue;
    // PID-XXXXXX
    const std::string_view rest = entryName.substr(prefix.size());
    const size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos || rest.size() - dash - 1 != 6) continue;
    long pid = 0;
    bool digits = true;
    for (char c : rest.substr(0, dash)) {
      if (c < '0' || c > '9' || pid > 1'000'000'000) {
        digits = false;
        break;
      }
      pid = pid * 10 + (c - '0');
    }
    if (!digits || pid <= 0) continue;
    const bool gone =
        pid == ::getpid() || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
    if (gone) ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

}  // namespace

TFileError ReadWholeFile(const std::string& path, std::string& bytes) {
  return ReadPieces(path, bytes, false);
}

TFileError ReadTextFile(const std::string& path, std::string& text) {
  return ReadPieces(path, text, true);
}

void TAtomicFile::SetBeforeSyncHook(void (*hook)()) {
  gBeforeSync = hook;
}

TAtomicFile::~TAtomicFile() {
  Discard();
}

void TAtomicFile::Discard() {
  if (fd_ >= 0) ::close(fd_);
  if (fd_ >= 0 || finished_) ::unlink(temp_.c_str());
  fd_ = -1;
  finished_ = false;
  temp_.clear();
}

TFileError TAtomicFile::Open(const std::string& path) {
  Discard();
  path_ = path;
  target_ = FinalTarget(path);
  failed_ = false;
  write_errno_ = 0;
  auto cannotCreate = [&](const std::string& cause) {
    return TFileError{TFileErrorKind::CannotCreate, WithCause(CannotCreateText(path_), cause)};
  };
  if (target_.empty()) return cannotCreate(SystemCauseText(ELOOP));
  struct stat existing {};
  const bool exists = ::stat(target_.c_str(), &existing) == 0;
  if (exists && !S_ISREG(existing.st_mode)) {
    return cannotCreate(NotAFileCause(NotAFileKind(existing.st_mode)));
  }
  if (exists && ::access(target_.c_str(), W_OK) != 0) return cannotCreate(SystemCauseText(errno));
  const auto [folder, name] = SplitPath(target_);
  if (name.empty()) return cannotCreate(NotAFileCause(TNotAFile::Folder));
  folder_ = folder;
  RemoveStaleTemporaries(folder, name);
  temp_ = folder + "/" + TemporaryPrefix(name) + std::to_string(::getpid()) + "-XXXXXX";
  fd_ = ::mkostemp(temp_.data(), O_CLOEXEC);
  if (fd_ < 0) {
    const int cause = errno;
    temp_.clear();
    return cannotCreate(SystemCauseText(cause));
  }

  mode_t mode = 0;
  if (exists) {
    mode = existing.st_mode & 07777;
    // The replacement belongs to whoever the file belonged to. Only root may give a file away;
    // anyone may keep the group when they are a member of it. What cannot be kept is let be.
    if (::fchown(fd_, existing.st_uid, existing.st_gid) != 0) {
      (void)::fchown(fd_, static_cast<uid_t>(-1), existing.st_gid);
    }
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  // After the owner: changing the owner clears the set-user-id and set-group-id bits.
  ::fchmod(fd_, mode);
  return {};
}

bool TAtomicFile::Write(std::string_view bytes) {
  if (fd_ < 0 || failed_) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that takes nothing and reports nothing has met the end of the room.
      write_errno_ = n < 0 ? errno : ENOSPC;
      failed_ = true;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

TFileError TAtomicFile::WriteFailure() const {
  return {TFileErrorKind::Write, WithSystemCause(StreamWriteErrorText(), write_errno_)};
}

TFileError TAtomicFile::Commit() {
  if (TFileError error = Finish()) return error;
  if (!finished_) return {TFileErrorKind::CannotCreate, CannotCreateText(path_)};
  finished_ = false;
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    const int cause = errno;
    ::unlink(temp_.c_str());
    temp_.clear();
    return {TFileErrorKind::CannotCreate, WithSystemCause(CannotCreateText(path_), cause)};
  }
  temp_.clear();
  // The new name lasts only once the folder is synced as well.
  const int folder = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return {};
}

TFileError TAtomicFile::Finish() {
  if (fd_ < 0) return {};
  if (gBeforeSync) gBeforeSync();
  // A file system may report that the room ran out only when the data reach it.
  int cause = failed_ ? write_errno_ : 0;
  const bool flushed = !failed_ && ::fsync(fd_) == 0;
  if (!failed_ && !flushed) cause = errno;
  const bool closed = ::close(fd_) == 0;
  if (flushed && !closed) cause = errno;
  fd_ = -1;
  if (!flushed || !closed) {
    ::unlink(temp_.c_str());
    temp_.clear();
    return {TFileErrorKind::Write, WithSystemCause(StreamWriteErrorText(), cause)};
  }
  finished_ = true;
  return {};
}

TFileError WriteWholeFile(const std::string& path, const std::string& bytes) {
  TAtomicFile file;
  if (TFileError error = file.Open(path)) return error;
  if (!file.Write(bytes)) return file.WriteFailure();
  return file.Commit();
}

}  // namespace velmora
