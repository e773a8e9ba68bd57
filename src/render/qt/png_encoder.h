#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

// Encodes a PNG from rows of Qt's 32-bit pixels (bytes blue, green, red, alpha in memory), a
// batch of rows at a time, into bytes the caller writes out as they come: a picture of any height
// needs memory for the batch at hand only.
//
// Diagrams are mostly rows equal to the row above and runs of one colour, so the encoder does
// not search for repeats the way a general compressor does. Each row is filtered against the row
// above ("up"), which turns every pixel equal to the one above into zeros, and each run of equal
// filtered pixels becomes one pixel followed by a copy of it (a deflate match at the distance of
// one pixel); each batch of rows is one deflate block with Huffman codes made for it. Pixels
// equal to the ones above are found by comparing whole words and cost nothing more; only the
// pixels that differ are looked at byte by byte. That is several times faster than zlib at its
// fastest, for larger files: zlib at level 1 packs the same filtered rows of diagrams about a
// third smaller (a quarter to a half for most; several times smaller for long runs of equal
// elements, which it finds as repeats further back than the row above).
class TPngEncoder {
 public:
  // PNG's own limit for a side.
  static constexpr uint32_t kMaxSide = 0x7FFFFFFF;

  enum class TPixels {
    Opaque,         // Qt's RGB32: the fourth byte is not looked at; the PNG has no alpha
    Premultiplied,  // Qt's ARGB32_Premultiplied: the PNG has straight alpha
  };

  // A picture of width x height pixels (each 1 to kMaxSide; the caller checks).
  TPngEncoder(uint32_t width, uint32_t height, TPixels pixels);

  // The signature and the header; call first.
  std::string Begin();
  // The next `count` rows, each `width` pixels, the first at `top`, each `stride` bytes after the
  // one before. Appends what is ready to `out` (whole chunks).
  void EncodeRows(const uint8_t* top, std::ptrdiff_t stride, uint32_t count, std::string& out);
  // What remains after the last row, and the end of the file.
  std::string Finish();

 private:
  void EncodeRow(const uint32_t* row, const uint32_t* above);
  uint32_t Filtered(uint32_t pixel, uint32_t above) const;
  void Run(uint32_t filtered, uint64_t pixels);
  void EndRun();
  void WriteBlock(bool last);
  void Bits(uint64_t bits, int count);
  void AddToChecksum(uint32_t filtered, uint64_t pixels);
  void AddByteToChecksum(uint8_t byte);
  void MoveWholeBytes();
  void TakeChunks(std::string& out, bool all);

  uint32_t width_;
  uint32_t height_;
  TPixels pixels_;
  int bytesPerPixel_;
  // The last row of the batch before, which the next batch's first row is filtered against.
  std::vector<uint32_t> lastRow_;
  // The run of equal filtered pixels being collected.
  uint32_t runValue_ = 0;
  uint64_t runLength_ = 0;
  // The deflate symbols of the batch at hand: a byte (0 to 255), or 256 + the length of a copy of
  // the pixel before (3 to 258).
  std::vector<uint16_t> symbols_;
  // The deflate stream: bits not yet whole bytes, and bytes not yet in a chunk.
  uint64_t bitBuffer_ = 0;
  int bitCount_ = 0;
  std::string compressed_;
  // Adler-32 of the uncompressed stream, reduced lazily.
  uint64_t adlerA_ = 1;
  uint64_t adlerB_ = 0;
  uint32_t sinceReduce_ = 0;
};

}  // namespace velmora
