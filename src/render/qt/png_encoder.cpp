#include "render/qt/png_encoder.h"

#include <zlib.h>
#include <QColor>
#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "render/qt/deflate_codes.h"

namespace velmora {
namespace {

constexpr uint64_t kAdlerBase = 65521;
// Bytes gathered before they go out as one chunk.
constexpr size_t kChunkBytes = 256 * 1024;
// Unreduced Adler sums stay far below 2^64 for this many bytes.
constexpr uint32_t kReduceEvery = 1u << 20;
// The row filter that subtracts the pixel above.
constexpr uint8_t kFilterUp = 2;

// Lengths of a copy: the first length of each length code and its extra bits.
constexpr int kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int kEndOfBlock = 256;
// The order in which a block's header lists the lengths of the code-length code.
constexpr int kCodeLengthOrder[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                      11, 4,  12, 3, 13, 2, 14, 1, 15};

// The length code (0 to 28, symbol 257 + it) of every length of a copy.
const std::array<uint8_t, 259>& LengthCodes() {
  static const std::array<uint8_t, 259> codes = [] {
    std::array<uint8_t, 259> c{};
    for (int length = 3; length <= 258; ++length) {
      int i = 28;
      while (kLengthBase[i] > length) --i;
      c[length] = static_cast<uint8_t>(i);
    }
    return c;
  }();
  return codes;
}

// A list of code lengths as the code-length alphabet writes it: symbols 0 to 15 for a length,
// 16 to repeat the one before 3 to 6 times, 17 and 18 for 3 to 10 and 11 to 138 zeros; each with
// the value of its extra bits.
std::vector<std::pair<uint8_t, uint8_t>> RunLengthCoded(const std::vector<uint8_t>& lengths) {
  std::vector<std::pair<uint8_t, uint8_t>> out;
  size_t i = 0;
  while (i < lengths.size()) {
    const uint8_t value = lengths[i];
    size_t run = 1;
    while (i + run < lengths.size() && lengths[i + run] == value) ++run;
    i += run;
    if (value == 0) {
      while (run >= 11) {
        const size_t n = std::min<size_t>(run, 138);
        out.push_back({18, static_cast<uint8_t>(n - 11)});
        run -= n;
      }
      if (run >= 3) {
        out.push_back({17, static_cast<uint8_t>(run - 3)});
        run = 0;
      }
    } else {
      out.push_back({value, 0});
      --run;
      while (run >= 3) {
        const size_t n = std::min<size_t>(run, 6);
        out.push_back({16, static_cast<uint8_t>(n - 3)});
        run -= n;
      }
    }
    for (; run > 0; --run) out.push_back({value, 0});
  }
  return out;
}

void AppendBigEndian(std::string& out, uint32_t value) {
  const char bytes[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                         static_cast<char>(value >> 8), static_cast<char>(value)};
  out.append(bytes, 4);
}

void AppendChunk(std::string& out, const char type[4], std::string_view data) {
  AppendBigEndian(out, static_cast<uint32_t>(data.size()));
  out.append(type, 4);
  out.append(data);
  uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(type), 4);
  // (zlib answers a null buffer with its initial value, not the sum so far.)
  if (!data.empty()) crc = crc32_z(crc, reinterpret_cast<const Bytef*>(data.data()), data.size());
  AppendBigEndian(out, static_cast<uint32_t>(crc));
}

uint64_t Load64(const uint32_t* p) {
  uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// n * (n - 1) / 2 modulo the Adler base, without overflow for any n.
uint64_t HalfProductMod(uint64_t n) {
  if (n % 2 == 0) return (n / 2 % kAdlerBase) * ((n - 1) % kAdlerBase) % kAdlerBase;
  return (n % kAdlerBase) * ((n - 1) / 2 % kAdlerBase) % kAdlerBase;
}

}  // namespace

TPngEncoder::TPngEncoder(uint32_t width, uint32_t height, TPixels pixels)
    : width_(width),
      height_(height),
      pixels_(pixels),
      bytesPerPixel_(pixels == TPixels::Opaque ? 3 : 4),
      lastRow_(width, 0) {}

std::string TPngEncoder::Begin() {
  std::string out("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  AppendBigEndian(header, width_);
  AppendBigEndian(header, height_);
  // 8 bits a channel; RGB or RGBA; deflate; the standard filters; not interlaced.
  const char rest[5] = {8, static_cast<char>(pixels_ == TPixels::Opaque ? 2 : 6), 0, 0, 0};
  header.append(rest, 5);
  AppendChunk(out, "IHDR", header);
  // The zlib header: deflate, 32 KB window.
  compressed_.append("\x78\x01", 2);
  return out;
}

void TPngEncoder::EncodeRows(const uint8_t* top, std::ptrdiff_t stride, uint32_t count,
                             std::string& out) {
  if (count == 0) return;
  const uint32_t* above = lastRow_.data();
  const uint32_t* row = nullptr;
  for (uint32_t r = 0; r < count; ++r) {
    row = reinterpret_cast<const uint32_t*>(top + static_cast<std::ptrdiff_t>(r) * stride);
    EncodeRow(row, above);
    above = row;
  }
  std::memcpy(lastRow_.data(), row, width_ * sizeof(uint32_t));
  WriteBlock(false);
  TakeChunks(out, false);
}

std::string TPngEncoder::Finish() {
  EndRun();
  WriteBlock(true);
  if (bitCount_ > 0) Bits(0, (8 - bitCount_ % 8) % 8);
  while (bitCount_ > 0) {
    compressed_.push_back(static_cast<char>(bitBuffer_ & 0xFF));
    bitBuffer_ >>= 8;
    bitCount_ -= 8;
  }
  AppendBigEndian(compressed_,
                  static_cast<uint32_t>((adlerB_ % kAdlerBase) << 16 | (adlerA_ % kAdlerBase)));
  std::string out;
  TakeChunks(out, true);
  AppendChunk(out, "IEND", {});
  return out;
}

void TPngEncoder::EncodeRow(const uint32_t* row, const uint32_t* above) {
  symbols_.push_back(kFilterUp);
  AddByteToChecksum(kFilterUp);
  const uint32_t mask = pixels_ == TPixels::Opaque ? 0x00FFFFFFu : 0xFFFFFFFFu;
  const uint64_t mask2 = (static_cast<uint64_t>(mask) << 32) | mask;
  const uint32_t width = width_;
  uint32_t x = 0;
  while (x < width) {
    const uint32_t start = x;
    while (x + 2 <= width && ((Load64(row + x) ^ Load64(above + x)) & mask2) == 0) x += 2;
    while (x < width && ((row[x] ^ above[x]) & mask) == 0) ++x;
    if (x > start) Run(0, x - start);
    while (x < width && ((row[x] ^ above[x]) & mask) != 0) {
      Run(Filtered(row[x], above[x]), 1);
      ++x;
    }
  }
  EndRun();
}

// The pixel's bytes in the PNG's order (red, green, blue[, alpha]) from the lowest byte up, each
// less the byte of the pixel above.
uint32_t TPngEncoder::Filtered(uint32_t pixel, uint32_t above) const {
  if (pixels_ == TPixels::Premultiplied) {
    pixel = qUnpremultiply(pixel);
    above = qUnpremultiply(above);
  }
  auto channel = [&](int shift) {
    return static_cast<uint32_t>(static_cast<uint8_t>((pixel >> shift) - (above >> shift)));
  };
  uint32_t out = channel(16) | channel(8) << 8 | channel(0) << 16;
  if (pixels_ == TPixels::Premultiplied) out |= channel(24) << 24;
  return out;
}

void TPngEncoder::Run(uint32_t filtered, uint64_t pixels) {
  if (runLength_ > 0 && filtered == runValue_) {
    runLength_ += pixels;
    return;
  }
  EndRun();
  runValue_ = filtered;
  runLength_ = pixels;
}

// The run's first pixel as bytes, the rest as copies of the pixel before, in copies of whole
// pixels (258 bytes is 86 pixels of three bytes, 256 is 64 of four).
void TPngEncoder::EndRun() {
  if (runLength_ == 0) return;
  AddToChecksum(runValue_, runLength_);
  for (int i = 0; i < bytesPerPixel_; ++i) {
    symbols_.push_back(static_cast<uint8_t>(runValue_ >> (8 * i)));
  }
  const uint64_t longest = bytesPerPixel_ == 3 ? 258 : 256;
  uint64_t rest = (runLength_ - 1) * static_cast<uint64_t>(bytesPerPixel_);
  while (rest >= longest) {
    symbols_.push_back(static_cast<uint16_t>(256 + longest));
    rest -= longest;
  }
  if (rest > 0) symbols_.push_back(static_cast<uint16_t>(256 + rest));
  runLength_ = 0;
}

// The batch's symbols as one block with codes made for them.
void TPngEncoder::WriteBlock(bool last) {
  const std::array<uint8_t, 259>& lengthCodes = LengthCodes();
  std::vector<uint64_t> literalCounts(286, 0);
  for (uint16_t s : symbols_) ++literalCounts[s < 256 ? s : 257 + lengthCodes[s - 256]];
  literalCounts[kEndOfBlock] = 1;
  // Every copy is of the pixel before: distance 3 or 4, distance code 2 or 3.
  const int distanceCode = bytesPerPixel_ - 1;
  std::vector<uint64_t> distanceCounts(30, 0);
  for (size_t i = 257; i < 286; ++i) distanceCounts[distanceCode] += literalCounts[i];
  // A block without copies still lists a distance code.
  distanceCounts[distanceCode] = std::max<uint64_t>(distanceCounts[distanceCode], 1);

  std::vector<uint8_t> literalLengths = HuffmanLengths(literalCounts, 15);
  std::vector<uint8_t> distanceLengths = HuffmanLengths(distanceCounts, 15);
  size_t literals = 286;
  while (literals > 257 && literalLengths[literals - 1] == 0) --literals;
  size_t distances = 30;
  while (distances > 1 && distanceLengths[distances - 1] == 0) --distances;
  literalLengths.resize(literals);
  distanceLengths.resize(distances);
  const std::vector<uint32_t> literalCodes = ReversedCanonicalCodes(literalLengths);
  const std::vector<uint32_t> distanceCodes = ReversedCanonicalCodes(distanceLengths);

  std::vector<uint8_t> allLengths = literalLengths;
  allLengths.insert(allLengths.end(), distanceLengths.begin(), distanceLengths.end());
  const std::vector<std::pair<uint8_t, uint8_t>> coded = RunLengthCoded(allLengths);
  std::vector<uint64_t> codeLengthCounts(19, 0);
  for (const auto& c : coded) ++codeLengthCounts[c.first];
  const std::vector<uint8_t> codeLengthLengths = HuffmanLengths(codeLengthCounts, 7);
  const std::vector<uint32_t> codeLengthCodes = ReversedCanonicalCodes(codeLengthLengths);
  int listed = 19;
  while (listed > 4 && codeLengthLengths[kCodeLengthOrder[listed - 1]] == 0) --listed;

  Bits(last ? 1 : 0, 1);
  Bits(2, 2);  // a block with codes of its own
  Bits(literals - 257, 5);
  Bits(distances - 1, 5);
  Bits(static_cast<uint64_t>(listed - 4), 4);
  for (int i = 0; i < listed; ++i) Bits(codeLengthLengths[kCodeLengthOrder[i]], 3);
  static constexpr int kRepeatBits[3] = {2, 3, 7};
  for (const auto& [symbol, extra] : coded) {
    Bits(codeLengthCodes[symbol], codeLengthLengths[symbol]);
    if (symbol >= 16) Bits(extra, kRepeatBits[symbol - 16]);
  }

  const uint32_t distanceBits = distanceCodes[distanceCode];
  const int distanceLength = distanceLengths[distanceCode];
  for (uint16_t s : symbols_) {
    if (s < 256) {
      Bits(literalCodes[s], literalLengths[s]);
      continue;
    }
    const int length = s - 256;
    const int code = lengthCodes[length];
    Bits(literalCodes[257 + code], literalLengths[257 + code]);
    if (kLengthExtra[code] > 0) Bits(length - kLengthBase[code], kLengthExtra[code]);
    Bits(distanceBits, distanceLength);
  }
  Bits(literalCodes[kEndOfBlock], literalLengths[kEndOfBlock]);
  symbols_.clear();
}

void TPngEncoder::Bits(uint64_t bits, int count) {
  bitBuffer_ |= bits << bitCount_;
  bitCount_ += count;
  if (bitCount_ >= 32) MoveWholeBytes();
}

void TPngEncoder::MoveWholeBytes() {
  const char bytes[4] = {static_cast<char>(bitBuffer_), static_cast<char>(bitBuffer_ >> 8),
                         static_cast<char>(bitBuffer_ >> 16), static_cast<char>(bitBuffer_ >> 24)};
  compressed_.append(bytes, 4);
  bitBuffer_ >>= 32;
  bitCount_ -= 32;
}

void TPngEncoder::AddByteToChecksum(uint8_t byte) {
  adlerA_ += byte;
  adlerB_ += adlerA_;
  if (++sinceReduce_ >= kReduceEvery) {
    adlerA_ %= kAdlerBase;
    adlerB_ %= kAdlerBase;
    sinceReduce_ = 0;
  }
}

// Adler-32 over `pixels` repeats of the pixel's bytes x_1 .. x_p, in closed form: with N = n p
// bytes, A grows by n (x_1 + .. + x_p) and B by N A + sum_j x_j (n (N - j + 1) - p n (n - 1) / 2).
void TPngEncoder::AddToChecksum(uint32_t filtered, uint64_t pixels) {
  const int p = bytesPerPixel_;
  if (pixels == 1) {
    for (int j = 0; j < p; ++j) AddByteToChecksum(static_cast<uint8_t>(filtered >> (8 * j)));
    return;
  }
  const uint64_t m = kAdlerBase;
  uint64_t a = adlerA_ % m;
  uint64_t b = adlerB_ % m;
  const uint64_t n = pixels % m;
  const uint64_t total = pixels * static_cast<uint64_t>(p);
  const uint64_t pairs = static_cast<uint64_t>(p) * HalfProductMod(pixels) % m;
  b = (b + total % m * a) % m;
  for (int j = 1; j <= p; ++j) {
    const uint64_t x = (filtered >> (8 * (j - 1))) & 0xFF;
    if (x == 0) continue;
    const uint64_t weight = (n * ((total - j + 1) % m) % m + m - pairs) % m;
    b = (b + x * weight) % m;
    a = (a + x * n) % m;
  }
  adlerA_ = a;
  adlerB_ = b;
  sinceReduce_ = 0;
}

void TPngEncoder::TakeChunks(std::string& out, bool all) {
  if (compressed_.size() >= kChunkBytes || (all && !compressed_.empty())) {
    AppendChunk(out, "IDAT", compressed_);
    compressed_.clear();
  }
}

}  // namespace velmora
