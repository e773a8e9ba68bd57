#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// How one tree image differs from another that an edit or two made out of it. Two such images
// agree at the same places up to the edit, but for the lengths of the bodies around it (a few
// bytes each); they agree again from the end back to the edit; in between, one holds bytes the
// other does not. So a delta keeps
//   - the runs of bytes that differ at the same places, before the edit (the window),
//   - the bytes of the edit itself (the middle),
//   - how long the common end is,
// and costs about what the edit changed, not what the image holds.
//
// A delta is symmetric: Swap turns its `from` image into its `to` image and at once becomes the
// delta that turns it back, in place, without a second copy of the image.

namespace velmora {

class TImageDelta {
 public:
  // The delta that makes `to` out of `from`.
  static TImageDelta Between(std::string_view from, std::string_view to);

  // image, equal to this delta's `from`, becomes its `to`; this delta then makes `from` out of
  // `to`. Strong guarantee: when memory runs out, image and delta stay as they were.
  void Swap(std::string& image);
  // image, equal to this delta's `from`, becomes its `to`; the delta stays.
  void ApplyTo(std::string& image) const;

  // The memory the delta holds beside its own size.
  size_t HeldBytes() const {
    return runBytes_.capacity() + middle_.capacity() + runs_.capacity() * sizeof(TRun);
  }

 private:
  struct TRun {
    size_t At;
    size_t Length;
  };
  std::vector<TRun> runs_;  // in the window, ascending; their `to` bytes one after the other:
  std::string runBytes_;
  std::string middle_;  // the `to` image's bytes between the window and the common end
  size_t window_ = 0;   // both images agree in length up to here (but for the runs)
  size_t end_ = 0;      // the length of the common end
};

}  // namespace velmora
