// The PNG encoder against two independent readers: zlib inflates the image data (checking its
// Adler-32) and Qt's decoder reads the pixels back.
#include <gtest/gtest.h>
#include <zlib.h>

#include <QImage>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "render/qt/deflate_codes.h"
#include "render/qt/png_encoder.h"

namespace velmora {
namespace {

// Each byte goes through uint8_t before it is widened, because char may be signed: 0x89 would
// otherwise become 0xFFFFFF89 and its upper bits would spoil the OR. The four bytes at `at` must
// lie inside the string; nothing here checks that.
uint32_t BigEndian(const std::string& s, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(s[at])) << 24 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[at + 1])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[at + 2])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[at + 3]));
}

// The image data of all IDAT chunks, joined; checks every chunk's CRC on the way.
std::string ImageData(const std::string& png) {
  std::string data;
  // The chunks start after the 8-byte PNG signature.
  size_t at = 8;
  // A chunk takes 12 bytes besides its data: 4 of length, 4 of type, 4 of CRC. An empty one such
  // as IEND is exactly that long, hence `<=`.
  while (at + 12 <= png.size()) {
    const uint32_t length = BigEndian(png, at);
    const std::string type = png.substr(at + 4, 4);
    // The CRC covers the type and the data but not the length field, so it starts at + 4 and runs
    // over length + 4 bytes.
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(png.data() + at + 4), length + 4);
    EXPECT_EQ(crc, BigEndian(png, at + 8 + length)) << type;
    // One zlib stream may be spread over several IDAT chunks and can only be inflated once their
    // data are joined in file order.
    if (type == "IDAT") data += png.substr(at + 8, length);
    at += 12 + length;
  }
  // The lengths must lead exactly to the end of the file; a wrong length or stray bytes after the
  // last chunk show up here.
  EXPECT_EQ(at, png.size());
  return data;
}

struct TPicture {
  int Width = 0;
  int Height = 0;
  QImage::Format Format = QImage::Format_RGB32;
  // The result goes to setPixel as it is, so for the premultiplied format it must already be a
  // premultiplied colour.
  std::function<QRgb(int x, int y)> Pixel;
  // Rows handed to the encoder at a time.
  int Batch = 1;
};

// Runs the encoder in the order it is used in: Begin, the rows from top to bottom, then Finish.
// Every format but the premultiplied one is passed as opaque.
std::string Encode(const QImage& image, int batch) {
  const bool alpha = image.format() == QImage::Format_ARGB32_Premultiplied;
  TPngEncoder encoder(static_cast<uint32_t>(image.width()), static_cast<uint32_t>(image.height()),
                      alpha ? TPngEncoder::TPixels::Premultiplied : TPngEncoder::TPixels::Opaque);
  std::string png = encoder.Begin();
  for (int top = 0; top < image.height(); top += batch) {
    // The last batch takes what is left: 23 rows in batches of 5 go in as 5, 5, 5, 5 and 3.
    const int count = std::min(batch, image.height() - top);
    encoder.EncodeRows(image.constScanLine(top), image.bytesPerLine(), static_cast<uint32_t>(count),
                       png);
  }
  return png + encoder.Finish();
}

class PngEncoder : public ::testing::TestWithParam<std::pair<const char*, TPicture>> {};

TEST_P(PngEncoder, InflatesWithItsChecksumAndDecodesToTheSamePixels) {
  const TPicture& picture = GetParam().second;
  QImage image(picture.Width, picture.Height, picture.Format);
  for (int y = 0; y < picture.Height; ++y) {
    for (int x = 0; x < picture.Width; ++x) image.setPixel(x, y, picture.Pixel(x, y));
  }
  const std::string png = Encode(image, picture.Batch);

  const std::string data = ImageData(png);
  const bool alpha = picture.Format == QImage::Format_ARGB32_Premultiplied;
  // In the inflated data every row starts with a filter byte, followed by 3 bytes a pixel, or 4
  // with alpha. The one-pixel picture inflates to 1 + 3 = 4 bytes.
  const size_t rowBytes = 1 + static_cast<size_t>(picture.Width) * (alpha ? 4 : 3);
  // The spare byte lets a stream that is one byte too long still inflate, so that the comparison
  // of the lengths reports it rather than a full buffer.
  std::vector<Bytef> raw(rowBytes * picture.Height + 1);
  // Goes in as the room in the buffer and comes back as the number of bytes written, so it has to
  // be set before the call.
  uLongf rawLength = raw.size();
  ASSERT_EQ(
      uncompress(raw.data(), &rawLength, reinterpret_cast<const Bytef*>(data.data()), data.size()),
      Z_OK);
  EXPECT_EQ(rawLength, rowBytes * picture.Height);

  QImage decoded = QImage::fromData(reinterpret_cast<const uchar*>(png.data()),
                                    static_cast<int>(png.size()), "PNG");
  ASSERT_FALSE(decoded.isNull());
  // The pixel loop below reads both images at the same places, so a wrong size has to end the test
  // here.
  ASSERT_EQ(decoded.size(), image.size());
  EXPECT_EQ(decoded.hasAlphaChannel(), alpha);
  // A PNG holds straight alpha, as qUnpremultiply gives it (Qt's whole-image conversion may
  // round a channel the other way).
  decoded = decoded.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < picture.Height; ++y) {
    // Reads the stored 32-bit values, which are still premultiplied when the picture has alpha;
    // qUnpremultiply then turns them into what the file should hold.
    const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < picture.Width; ++x) {
      const QRgb want = alpha ? qUnpremultiply(row[x]) : (row[x] | 0xFF000000u);
      ASSERT_EQ(decoded.pixel(x, y), want) << "at " << x << ", " << y;
    }
  }
}

// A fresh generator is seeded from the position, so a pixel has the same colour on every run and
// in whatever order the pixels are asked for. The alpha is forced to 255.
QRgb Noise(int x, int y) {
  return std::minstd_rand(static_cast<unsigned>(x * 7919 + y * 104729 + 1))() | 0xFF000000u;
}

// A TPicture that leaves out its last value is encoded one row at a time. The strings become part
// of the test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PngEncoder,
    ::testing::Values(
        std::make_pair("OnePixel", TPicture{1, 1, QImage::Format_RGB32,
                                            [](int, int) { return qRgb(1, 2, 3); }}),
        std::make_pair("Noise", TPicture{37, 23, QImage::Format_RGB32, Noise, 5}),
        // Runs that end exactly at, just before and just after a whole match, in rows that
        // repeat the row above and rows that do not.
        std::make_pair("RunsAcrossMatchLengths", TPicture{700, 9, QImage::Format_RGB32,
                                                          [](int x, int y) {
                                                            // A step of 86 pixels is 258 bytes, the longest
                                                            // match deflate knows. The last terms shift the cut
                                                            // by a pixel either way: rows 0, 4 and 8 cut at 79,
                                                            // 80 and 81. The blue of 30 + y keeps the rest of a
                                                            // row different from the row above.
                                                            const int cut =
                                                                80 + 86 * (y % 4) + (y % 3) - 1;
                                                            return x < cut ? qRgb(255, 255, 255)
                                                                           : qRgb(10, 20, 30 + y);
                                                          }}),
        std::make_pair("EqualRowsInBatches", TPicture{301, 50, QImage::Format_RGB32,
                                                      [](int x, int y) {
                                                        // Rows 0, 17 and 34 are black, all others equal one
                                                        // another. Batches of 7 end between equal rows, as
                                                        // between rows 6 and 7, and leave a single row for
                                                        // the last batch.
                                                        return (x % 50 == 0 || y % 17 == 0)
                                                                   ? qRgb(0, 0, 0)
                                                                   : qRgb(255, 255, 255);
                                                      },
                                                      7}),
        std::make_pair("RowsLongerThanTheWindow", TPicture{12000, 3, QImage::Format_RGB32,
                                                           [](int x, int y) {
                                                             // A row is 1 + 12000 * 3 = 36001 bytes, more than
                                                             // deflate's window of 32768, so no match can reach
                                                             // back to the same place in the row above. The black
                                                             // pixel moves one to the left with each row.
                                                             return x == 11999 - y
                                                                        ? qRgb(0, 0, 0)
                                                                        : qRgb(250, 250, 250);
                                                           },
                                                           3}),
        std::make_pair("PremultipliedAlpha", TPicture{260, 6, QImage::Format_ARGB32_Premultiplied,
                                                      [](int x, int y) {
                                                        // The transparent part grows by 64 pixels a row:
                                                        // none in row 0, 256 of 260 in row 4, the whole of
                                                        // row 5.
                                                        if (x < 64 * y) return qRgba(0, 0, 0, 0);
                                                        // No channel may exceed the alpha in a premultiplied
                                                        // colour, which 90 under 128 respects.
                                                        return x % 3 ? qRgba(200, 100, 50, 255)
                                                                     : qRgba(90, 90, 90, 128);
                                                      },
                                                      2}),
        std::make_pair("NoiseWithAlpha", TPicture{19, 11, QImage::Format_ARGB32_Premultiplied,
                                                  [](int x, int y) {
                                                    // The alpha is the low byte of x * 40, as the shift
                                                    // drops the rest: 0 for x = 0, 240 for x = 6, 280 -
                                                    // 256 = 24 for x = 7. Noise has an alpha of 255, so
                                                    // the mask alone decides it.
                                                    return qPremultiply(
                                                        Noise(x, y) &
                                                        (0x00FFFFFFu | ((x * 40u) << 24)));
                                                  },
                                                  4})),
    [](const auto& info) { return std::string(info.param.first); });

// The Adler-32 of long runs is summed in closed form: a picture large enough that its sums wrap
// many times, with runs of every length up to a row, must still inflate.
TEST(PngEncoderChecksum, LongRunsOfManyLengths) {
  QImage image(5000, 40, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // The first run of row y is 3 * y * y pixels long: 0, 3, 12 and so on up to 4563 in row 39,
      // still short of the width of 5000.
      image.setPixel(x, y, x < y * y * 3 ? qRgb(255, 254, 253) : qRgb(y, 2 * y, 255 - y));
    }
  }
  const std::string data = ImageData(Encode(image, 16));
  // Exactly the 600040 bytes expected, without a spare one: a longer stream makes uncompress fail.
  std::vector<Bytef> raw(static_cast<size_t>(1 + 5000 * 3) * 40);
  uLongf rawLength = raw.size();
  // uncompress returns Z_OK only if the Adler-32 at the end of the stream fits the inflated bytes,
  // so this one call is the check of the checksum.
  EXPECT_EQ(
      uncompress(raw.data(), &rawLength, reinterpret_cast<const Bytef*>(data.data()), data.size()),
      Z_OK);
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// Kraft's sum of the lengths, in units of 2^-maxBits: a complete code sums to exactly 1.
uint64_t KraftSum(const std::vector<uint8_t>& lengths, int maxBits) {
  // Whole numbers keep the sum exact. Lengths 1, 2 and 2 with maxBits 7 give 64 + 32 + 32 = 128 =
  // 2^7, a complete code. A length of 0 means no code and adds nothing.
  uint64_t sum = 0;
  for (uint8_t l : lengths) {
    if (l > 0) sum += uint64_t{1} << (maxBits - l);
  }
  return sum;
}

TEST(HuffmanLengths, AreCompleteAndWithinTheLimit) {
  struct TCase {
    const char* Name;
    std::vector<uint64_t> Frequencies;
    int MaxBits;
  };
  // Fibonacci frequencies give the deepest Huffman tree: without a limit, 40 symbols would need 39
  // bits and the first 19 would need 18, so both cases force the lengths to be cut.
  std::vector<uint64_t> fibonacci = {1, 1};
  while (fibonacci.size() < 40) fibonacci.push_back(fibonacci.end()[-1] + fibonacci.end()[-2]);
  std::vector<uint64_t> sparse(286, 0);
  sparse[2] = 5;
  sparse[256] = 1;
  sparse[285] = 1000000;
  const std::vector<TCase> cases = {
      {"skewed beyond 15 bits", fibonacci, 15},
      {"skewed beyond 7 bits", std::vector<uint64_t>(fibonacci.begin(), fibonacci.begin() + 19), 7},
      {"few used among many", sparse, 15},
      {"one used", {0, 0, 9, 0}, 15},
      {"one used, the first", {9, 0}, 7},
  };
  for (const TCase& c : cases) {
    const std::vector<uint8_t> lengths = HuffmanLengths(c.Frequencies, c.MaxBits);
    EXPECT_EQ(KraftSum(lengths, c.MaxBits), uint64_t{1} << c.MaxBits) << c.Name;
    for (size_t i = 0; i < lengths.size(); ++i) {
      EXPECT_LE(lengths[i], c.MaxBits) << c.Name;
      // Only used symbols must have a code. An unused one may get one too: with a single used
      // symbol, its code alone cannot make the sum complete, since even one bit fills just half.
      if (c.Frequencies[i] > 0) {
        EXPECT_GT(lengths[i], 0) << c.Name << " symbol " << i;
      }
    }
  }
}

TEST(HuffmanLengths, CanonicalCodesArePrefixFree) {
  const std::vector<uint8_t> lengths = {3, 3, 3, 3, 3, 2, 4, 4};
  // Codes are handed out by length, then by index: F gets 00, A 010, B 011. B is therefore
  // expected as 110, because deflate stores a Huffman code from its highest bit on while it fills
  // bytes from the lowest.
  const std::vector<uint32_t> codes = ReversedCanonicalCodes(lengths);
  // The example of the deflate format's description, here reversed: F=00, A=010 ... H=1111.
  const std::vector<uint32_t> expected = {0b010, 0b110, 0b001, 0b101, 0b011, 0b00, 0b0111, 0b1111};
  EXPECT_EQ(codes, expected);
}

}  // namespace
}  // namespace velmora
