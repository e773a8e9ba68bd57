#include "document/recovery/recovery_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <random>
#include <sstream>

#include "model/elements.h"

namespace velmora {
namespace {

constexpr const char* kInfoHeader = "Velmora-Wiederherstellung 1";

// Makes the folder and the folders above it, readable by the user alone.
bool MakeFolder(const std::string& folder) {
  for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  struct stat info {};
  return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string NewId() {
  std::random_device random;
  const unsigned long long number =
      (static_cast<unsigned long long>(random()) << 32) ^ random();
  char text[48];
  std::snprintf(text, sizeof text, "%ld-%016llx", static_cast<long>(::getpid()), number);
  return text;
}

// Whether a process with that id runs (a process of another user counts as running).
bool ProcessRuns(long pid) {
  if (pid <= 0) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

long PidInLockFile(int fd) {
  char text[32] = {};
  const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
  if (got <= 0) return 0;
  return std::strtol(text, nullptr, 10);
}

// Replaces the bytes 0x00 and 0x01 in every text of the tree by "?".
void ReplaceUnstorableBytes(TElement& root) {
  std::vector<TElement*> open{&root};
  while (!open.empty()) {
    TElement* e = open.back();
    open.pop_back();
    std::replace_if(e->Text.begin(), e->Text.end(),
                    [](char c) { return c == '\0' || c == '\x01'; }, '?');
    if (e->Next) open.push_back(e->Next.get());
    if (TBlock* block = AsBlock(e); block && block->First) open.push_back(block->First.get());
    if (TBedingung* holder = AsBedingung(e)) {
      for (int i = 1; i <= holder->BranchCount; ++i) {
        if (TBlock* branch = holder->Branch(i)) open.push_back(branch);
      }
    }
  }
}

std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '%' || c == '\n' || c == '\r') {
      char code[4];
      std::snprintf(code, sizeof code, "%%%02X", static_cast<unsigned char>(c));
      out += code;
    } else {
      out += c;
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string Unescaped(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const int high = i + 2 < text.size() && text[i] == '%' ? HexDigit(text[i + 1]) : -1;
    const int low = high >= 0 ? HexDigit(text[i + 2]) : -1;
    if (low >= 0) {
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The id in a file name of the folder: the name up to its first dot, hidden names (temporary
// files of a write) without their leading dot.
std::string IdOfName(std::string_view name) {
  if (name.starts_with('.')) name.remove_prefix(1);
  const size_t dot = name.find('.');
  return dot == std::string_view::npos || dot == 0 ? std::string() : std::string(name.substr(0, dot));
}

// The names in the folder.
std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (const dirent* entry = ::readdir(dir)) {
      const std::string_view name = entry->d_name;
      if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(dir);
  }
  return names;
}

}  // namespace

std::string RecoveryInfoText(const TRecoveryInfo& info) {
  std::ostringstream out;
  const TFileStamp& s = info.Stamp;
  out << kInfoHeader << '\n'
      << "Datei: " << Escaped(info.FileName) << '\n'
      << "Stempel: " << (s.Known ? 1 : 0) << ' ' << s.Size << ' ' << s.ContentHash << '\n';
  return out.str();
}

TRecoveryInfo ParseRecoveryInfo(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != kInfoHeader) return {};
  TRecoveryInfo info;
  try {
    while (std::getline(in, line)) {
      if (line.starts_with("Datei: ")) {
        info.FileName = Unescaped(line.substr(7));
      } else if (line.starts_with("Stempel: ")) {
        std::istringstream fields(line.substr(9));
        int known = 0;
        TFileStamp s;
        if (fields >> known >> s.Size >> s.ContentHash) {
          s.Known = known == 1;
          info.Stamp = s;
        }
      }
    }
  } catch (const std::exception&) {
    return {};
  }
  return info;
}

TRecoveryStore::TRecoveryStore(std::string folder) : folder_(std::move(folder)) {
  while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
}

TRecoveryStore::~TRecoveryStore() {
  for (const auto& [id, fd] : claims_) ::close(fd);
  if (lock_fd_ >= 0) {
    // The copy, if one is left, stays; a lock file without a lock is claimed by the next editor.
    if (!has_copy_) ::unlink(PathOf(id_, ".lock").c_str());
    ::close(lock_fd_);
  }
}

std::string TRecoveryStore::PathOf(const std::string& id, const char* extension) const {
  return folder_ + "/" + id + extension;
}

bool TRecoveryStore::Open() {
  if (IsOpen()) return true;
  if (folder_.empty() || !MakeFolder(folder_)) return false;
  for (int attempt = 0; attempt < 10 && lock_fd_ < 0; ++attempt) {
    id_ = NewId();
    lock_fd_ = ::open(PathOf(id_, ".lock").c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (lock_fd_ < 0 && errno != EEXIST) return false;
  }
  if (lock_fd_ < 0) return false;
  // Without locks in the file system, the process id below stands in for the lock.
  (void)::flock(lock_fd_, LOCK_EX | LOCK_NB);
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::write(lock_fd_, pid.data(), pid.size()) != static_cast<ssize_t>(pid.size())) {
    ::unlink(PathOf(id_, ".lock").c_str());
    ::close(lock_fd_);
    lock_fd_ = -1;
    return false;
  }
  return true;
}

TFileError TRecoveryStore::Write(const TBlock& root, const TRecoveryInfo& info) {
  if (!IsOpen()) return {TFileErrorKind::CannotCreate, CannotCreateText(CopyPath())};
  // The info first: a copy is never newer than what it says it belongs to.
  if (TFileError error = WriteWholeFile(PathOf(id_, ".info"), RecoveryInfoText(info))) {
    return error;
  }
  TFileError error = SaveStructureFile(root, CopyPath());
  if (error.Kind == TFileErrorKind::UnstorableText) {
    std::unique_ptr<TElement> copy = root.CreateCopy();
    ReplaceUnstorableBytes(*copy);
    error = SaveStructureFile(static_cast<const TBlock&>(*copy), CopyPath());
  }
  if (!error) has_copy_ = true;
  return error;
}

void TRecoveryStore::Remove() {
  if (!IsOpen()) return;
  ::unlink(CopyPath().c_str());
  ::unlink(PathOf(id_, ".info").c_str());
  has_copy_ = false;
}

int TRecoveryStore::Claim(const std::string& id) {
  const int fd = ::open(PathOf(id, ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Held: the editor runs, or another one has claimed its copy. Anything else: the file system
    // has no locks, and the process id has to tell.
    if (errno == EWOULDBLOCK || errno == EINTR || ProcessRuns(PidInLockFile(fd))) {
      ::close(fd);
      return -1;
    }
  }
  return fd;
}

std::vector<TLeftCopy> TRecoveryStore::ClaimLeftCopies() {
  std::vector<TLeftCopy> found;
  if (!IsOpen()) return found;
  std::vector<std::string> ids;
  for (const std::string& name : NamesIn(folder_)) {
    const std::string id = IdOfName(name);
    if (!id.empty() && id != id_ && !claims_.contains(id) &&
        std::find(ids.begin(), ids.end(), id) == ids.end()) {
      ids.push_back(id);
    }
  }
  for (const std::string& id : ids) {
    const int fd = Claim(id);
    if (fd < 0) continue;
    claims_[id] = fd;
    TLeftCopy copy;
    copy.Id = id;
    copy.CopyPath = PathOf(id, ".str");
    struct stat info {};
    if (::stat(copy.CopyPath.c_str(), &info) != 0) {
      // An editor that ended without a copy, or a copy deleted by the editor that claimed it just
      // before: what is left of it goes.
      Delete(copy);
      continue;
    }
    copy.Time = info.st_mtim.tv_sec;
    std::string text;
    if (!ReadWholeFile(PathOf(id, ".info"), text)) copy.Info = ParseRecoveryInfo(text);
    found.push_back(std::move(copy));
  }
  std::sort(found.begin(), found.end(),
            [](const TLeftCopy& a, const TLeftCopy& b) { return a.Time > b.Time; });
  return found;
}

TReadResult TRecoveryStore::Read(const TLeftCopy& copy) const {
  return LoadStructureFile(copy.CopyPath);
}

void TRecoveryStore::Delete(const TLeftCopy& copy) {
  const auto claim = claims_.find(copy.Id);
  if (claim == claims_.end()) return;
  // Its copy, the info and the temporary files of a write that did not end; the lock file last,
  // still locked, so that whoever opens it meanwhile finds no copy behind it.
  const std::string lock = copy.Id + ".lock";
  for (const std::string& name : NamesIn(folder_)) {
    if (name != lock && IdOfName(name) == copy.Id) ::unlink((folder_ + "/" + name).c_str());
  }
  ::unlink(PathOf(copy.Id, ".lock").c_str());
  ::close(claim->second);
  claims_.erase(claim);
}

void TRecoveryStore::Release(const TLeftCopy& copy) {
  const auto claim = claims_.find(copy.Id);
  if (claim == claims_.end()) return;
  ::close(claim->second);
  claims_.erase(claim);
}

}  // namespace velmora
