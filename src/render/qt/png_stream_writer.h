#pragma once

#include <cstdint>

#include "render/byte_sink.h"

namespace velmora {

// A PNG encoded row by row as the rows are painted (libpng): a picture of any height needs
// memory for the rows at hand only. Rows are given as Qt's 32-bit pixels in memory (bytes blue,
// green, red, alpha; alpha not premultiplied); without an alpha channel the fourth byte is not
// looked at.
class TPngStreamWriter {
 public:
  // PNG's own limit for a side.
  static constexpr uint32_t kMaxSide = 0x7FFFFFFF;

  explicit TPngStreamWriter(TByteSink sink);
  ~TPngStreamWriter();
  TPngStreamWriter(const TPngStreamWriter&) = delete;
  TPngStreamWriter& operator=(const TPngStreamWriter&) = delete;

  // Writes the header of a picture of width x height pixels (each 1 to kMaxSide).
  bool Begin(uint32_t width, uint32_t height, bool alpha);
  // The next row, `width` pixels.
  bool WriteRow(const uint8_t* pixels);
  // Ends the picture after its last row.
  bool Finish();
  // Whether libpng refused something or the sink did not take the bytes.
  bool Failed() const { return failed_; }

 private:
  struct TState;
  static void Take(TState& state, const uint8_t* data, size_t length);

  TByteSink sink_;
  TState* state_;
  bool failed_ = false;
};

}  // namespace velmora
