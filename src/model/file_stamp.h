#pragma once

#include <cstdint>
#include <string>

// What a file on disk held when the document read or wrote it, so that saving can tell whether
// someone else changed the file since. The content is compared, not the time it was last written:
// a file touched or replaced by a copy of itself has not changed, and a change within the same
// tick of the file system's clock is still seen.

namespace velmora {

struct TFileStamp {
  bool Known = false;  // a regular file was there and could be read
  std::uint64_t Size = 0;
  std::uint64_t ContentHash = 0;

  bool operator==(const TFileStamp&) const = default;
};

// The stamp of the file at path as it is now; unknown when there is no regular file there or it
// cannot be read.
TFileStamp StampFile(const std::string& path);

// Whether the file at path no longer holds what the stamp describes. False when there is no file
// at path any more (nothing would be overwritten) and when the stamp is unknown.
bool FileChangedSince(const TFileStamp& stamp, const std::string& path);

}  // namespace velmora
