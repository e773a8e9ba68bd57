#include "document/history/image_delta.h"

#include <algorithm>
#include <cstring>

namespace velmora {
namespace {

// Equal bytes are compared this many at a time before a difference is looked for byte by byte.
constexpr size_t kChunk = 64;
// A run of differences ends after this many equal bytes: closer runs are kept as one, which
// costs fewer bytes than a run's place and length would.
constexpr size_t kGap = 16;

}  // namespace

TImageDelta TImageDelta::Between(std::string_view from, std::string_view to) {
  TImageDelta delta;
  const size_t n = std::min(from.size(), to.size());
  const char* fromEnd = from.data() + from.size();
  const char* toEnd = to.data() + to.size();
  size_t end = 0;
  while (end + kChunk <= n &&
         std::memcmp(fromEnd - end - kChunk, toEnd - end - kChunk, kChunk) == 0) {
    end += kChunk;
  }
  while (end < n && fromEnd[-static_cast<std::ptrdiff_t>(end) - 1] ==
                        toEnd[-static_cast<std::ptrdiff_t>(end) - 1]) {
    ++end;
  }
  delta.end_ = end;
  delta.window_ = n - end;

  size_t i = 0;
  while (i < delta.window_) {
    const size_t length = std::min(kChunk, delta.window_ - i);
    if (std::memcmp(from.data() + i, to.data() + i, length) == 0) {
      i += length;
      continue;
    }
    while (from[i] == to[i]) ++i;  // the chunk holds a difference
    const size_t start = i;
    size_t last = i;
    for (; i < delta.window_ && i - last <= kGap; ++i) {
      if (from[i] != to[i]) last = i;
    }
    delta.runs_.push_back({start, last + 1 - start});
    delta.runBytes_.append(to.data() + start, last + 1 - start);
  }
  delta.middle_.assign(to.data() + delta.window_, to.size() - end - delta.window_);
  return delta;
}

void TImageDelta::ApplyTo(std::string& image) const {
  image.replace(window_, image.size() - end_ - window_, middle_);  // first: it may throw
  size_t held = 0;
  for (const TRun& run : runs_) {
    std::memcpy(image.data() + run.At, runBytes_.data() + held, run.Length);
    held += run.Length;
  }
}

void TImageDelta::Swap(std::string& image) {
  // What may run out of memory comes first; a string left by an exception is as it was.
  std::string fromMiddle = image.substr(window_, image.size() - end_ - window_);
  image.replace(window_, fromMiddle.size(), middle_);
  middle_ = std::move(fromMiddle);
  size_t held = 0;
  for (const TRun& run : runs_) {
    std::swap_ranges(image.data() + run.At, image.data() + run.At + run.Length,
                     runBytes_.data() + held);
    held += run.Length;
  }
}

}  // namespace velmora
