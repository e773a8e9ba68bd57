#pragma once

#include <cstdint>
#include <string>

// What a file on disk was when the document read or wrote it, so that saving can tell whether
// someone else changed the file since.

namespace velmora {

struct TFileStamp {
  bool Known = false;  // a regular file was there and could be read
  std::uint64_t Device = 0;
  std::uint64_t Inode = 0;
  std::uint64_t Size = 0;
  std::int64_t ModifiedNs = 0;  // last modification, nanoseconds since 1970
  std::uint64_t ContentHash = 0;

  bool operator==(const TFileStamp&) const = default;
};

// The stamp of the file at path as it is now; unknown when there is no regular file there or it
// cannot be read.
TFileStamp StampFile(const std::string& path);

// Whether the file at path is no longer the one the stamp describes: its content differs (a file
// replaced or touched with the same content has not changed). False when there is no file at path
// any more (nothing would be overwritten) and when the stamp is unknown.
bool FileChangedSince(const TFileStamp& stamp, const std::string& path);

}  // namespace velmora
