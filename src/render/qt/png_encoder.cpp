#include "render/qt/png_encoder.h"

#include <zlib.h>
#include <QColor>
#include <array>
#include <cstring>

namespace velmora {
namespace {

constexpr uint64_t kAdlerBase = 65521;
// Bytes gathered before they go out as one chunk.
constexpr size_t kChunkBytes = 256 * 1024;
// Unreduced Adler sums stay far below 2^64 for this many bytes.
constexpr uint32_t kReduceEvery = 1u << 20;
// The row filter that subtracts the pixel above.
constexpr uint8_t kFilterUp = 2;

// A Huffman code as deflate sends it: the code's bits reversed, so that they can be put into the
// stream lowest bit first like every other field.
struct TCode {
  uint32_t Bits = 0;
  int Length = 0;
};

uint32_t Reversed(uint32_t code, int length) {
  uint32_t out = 0;
  for (int i = 0; i < length; ++i) out |= ((code >> i) & 1u) << (length - 1 - i);
  return out;
}

// The fixed literal/length code of a symbol (0 to 287).
TCode FixedCode(int symbol) {
  if (symbol < 144) return {Reversed(0x30 + symbol, 8), 8};
  if (symbol < 256) return {Reversed(0x190 + symbol - 144, 9), 9};
  if (symbol < 280) return {Reversed(symbol - 256, 7), 7};
  return {Reversed(0xC0 + symbol - 280, 8), 8};
}

struct TCodeTables {
  std::array<TCode, 256> Literal;
  // A match of length 3 to 258 with its extra bits, followed by the distance of one pixel.
  std::array<TCode, 259> Match3;
  std::array<TCode, 259> Match4;
};

TCodeTables MakeCodeTables() {
  TCodeTables t;
  for (int v = 0; v < 256; ++v) t.Literal[v] = FixedCode(v);
  static constexpr int kBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                    31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
  static constexpr int kExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                     2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
  // Distances 3 and 4 are distance codes 2 and 3: five bits, no extra bits.
  const uint32_t distance3 = Reversed(2, 5);
  const uint32_t distance4 = Reversed(3, 5);
  for (int length = 3; length <= 258; ++length) {
    int i = 28;
    while (kBase[i] > length) --i;
    const TCode code = FixedCode(257 + i);
    const uint32_t bits = code.Bits | (static_cast<uint32_t>(length - kBase[i]) << code.Length);
    const int count = code.Length + kExtra[i];
    t.Match3[length] = {bits | (distance3 << count), count + 5};
    t.Match4[length] = {bits | (distance4 << count), count + 5};
  }
  return t;
}

const TCodeTables& CodeTables() {
  static const TCodeTables tables = MakeCodeTables();
  return tables;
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
  // The zlib header (deflate, 32 KB window), then one last block of the fixed codes.
  compressed_.append("\x78\x01", 2);
  Bits(1, 1);
  Bits(1, 2);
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
  TakeChunks(out, false);
}

std::string TPngEncoder::Finish() {
  EndRun();
  Bits(0, 7);  // the end of the block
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
  Literal(kFilterUp);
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

// The run's first pixel as literals, the rest as copies of the pixel before, in matches of whole
// pixels (258 bytes is 86 pixels of three bytes, 256 is 64 of four).
void TPngEncoder::EndRun() {
  if (runLength_ == 0) return;
  AddToChecksum(runValue_, runLength_);
  for (int i = 0; i < bytesPerPixel_; ++i) Literal(static_cast<uint8_t>(runValue_ >> (8 * i)));
  const TCodeTables& tables = CodeTables();
  const std::array<TCode, 259>& match = bytesPerPixel_ == 3 ? tables.Match3 : tables.Match4;
  const uint64_t longest = bytesPerPixel_ == 3 ? 258 : 256;
  uint64_t rest = (runLength_ - 1) * static_cast<uint64_t>(bytesPerPixel_);
  while (rest >= longest) {
    Bits(match[longest].Bits, match[longest].Length);
    rest -= longest;
  }
  if (rest > 0) Bits(match[rest].Bits, match[rest].Length);
  runLength_ = 0;
}

void TPngEncoder::Literal(uint8_t byte) {
  const TCode& code = CodeTables().Literal[byte];
  Bits(code.Bits, code.Length);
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
