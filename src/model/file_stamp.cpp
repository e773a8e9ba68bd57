#include "model/file_stamp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <optional>

namespace velmora {
namespace {

// FNV-1a, 64 bits: the same in every process, so that a stamp kept beside a recovery copy is
// understood by the next editor.
class TContentHash {
 public:
  void Add(const char* bytes, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      hash_ ^= static_cast<unsigned char>(bytes[i]);
      hash_ *= 0x100000001b3ULL;
    }
  }
  std::uint64_t Value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

// The size of the regular file at path and, when asked for, the hash of its content, read in
// pieces; empty when there is no regular file there or it cannot be read.
std::optional<TFileStamp> ReadStamp(const std::string& path, bool withContent) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  TFileStamp stamp;
  stamp.Known = true;
  stamp.Size = static_cast<std::uint64_t>(info.st_size);
  bool failed = false;
  if (withContent) {
    constexpr size_t kPiece = size_t{1} << 16;
    const auto buffer = std::make_unique<char[]>(kPiece);
    TContentHash hash;
    for (;;) {
      const ssize_t got = ::read(fd, buffer.get(), kPiece);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        failed = got < 0;
        break;
      }
      hash.Add(buffer.get(), static_cast<size_t>(got));
    }
    stamp.ContentHash = hash.Value();
  }
  ::close(fd);
  if (failed) return std::nullopt;
  return stamp;
}

}  // namespace

TFileStamp StampFile(const std::string& path) {
  return ReadStamp(path, true).value_or(TFileStamp{});
}

bool FileChangedSince(const TFileStamp& stamp, const std::string& path) {
  if (!stamp.Known) return false;
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return false;  // no file, or a link to none
  // Something stands there: another size tells at once, else the content.
  const std::optional<TFileStamp> size = ReadStamp(path, false);
  if (!size || size->Size != stamp.Size) return true;
  const std::optional<TFileStamp> now = ReadStamp(path, true);
  return !now || now->ContentHash != stamp.ContentHash;
}

}  // namespace velmora
