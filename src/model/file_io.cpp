#include "model/file_io.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora {

std::string StreamReadErrorText() { return "Stream-Lesefehler"; }
std::string StreamWriteErrorText() { return "Stream-Schreibfehler"; }
std::string CannotOpenText(const std::string& path) {
  return "Datei " + path + " kann nicht geöffnet werden";
}
std::string CannotCreateText(const std::string& path) {
  return "Datei " + path + " kann nicht erstellt werden";
}

TFileError ReadWholeFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  struct stat info {};
  std::FILE* file = nullptr;
  if (::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) {
    file = std::fopen(path.c_str(), "rb");
  }
  if (!file) return {TFileErrorKind::CannotOpen, CannotOpenText(path)};
  if (S_ISREG(info.st_mode)) bytes.reserve(static_cast<size_t>(info.st_size));
  char buffer[1 << 16];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    bytes.clear();
    return {TFileErrorKind::Read, StreamReadErrorText()};
  }
  return {};
}

namespace {

std::string ResolveLink(const std::string& path) {
  char resolved[PATH_MAX];
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode) &&
      ::realpath(path.c_str(), resolved)) {
    return resolved;
  }
  return path;
}

}  // namespace

TAtomicFile::~TAtomicFile() { Discard(); }

void TAtomicFile::Discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    ::unlink(temp_.c_str());
    fd_ = -1;
  }
}

TFileError TAtomicFile::Open(const std::string& path) {
  Discard();
  path_ = path;
  target_ = ResolveLink(path);
  failed_ = false;
  struct stat existing {};
  const bool exists = ::stat(target_.c_str(), &existing) == 0;
  if (exists && (!S_ISREG(existing.st_mode) || ::access(target_.c_str(), W_OK) != 0)) {
    return {TFileErrorKind::CannotCreate, CannotCreateText(path_)};
  }
  temp_ = target_ + ".XXXXXX";
  fd_ = ::mkstemp(temp_.data());
  if (fd_ < 0) return {TFileErrorKind::CannotCreate, CannotCreateText(path_)};

  mode_t mode = 0;
  if (exists) {
    mode = existing.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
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
      failed_ = true;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

TFileError TAtomicFile::Commit() {
  if (fd_ < 0) return {TFileErrorKind::CannotCreate, CannotCreateText(path_)};
  const bool flushed = !failed_ && ::fsync(fd_) == 0;
  const bool closed = ::close(fd_) == 0;
  fd_ = -1;
  if (!flushed || !closed) {
    ::unlink(temp_.c_str());
    return {TFileErrorKind::Write, StreamWriteErrorText()};
  }
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    ::unlink(temp_.c_str());
    return {TFileErrorKind::CannotCreate, CannotCreateText(path_)};
  }
  return {};
}

TFileError WriteWholeFile(const std::string& path, const std::string& bytes) {
  TAtomicFile file;
  if (TFileError error = file.Open(path)) return error;
  if (!file.Write(bytes)) return {TFileErrorKind::Write, StreamWriteErrorText()};
  return file.Commit();
}

}  // namespace velmora
