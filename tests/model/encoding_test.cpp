// The converter between Windows-1252 texts and UTF-8, and the escaping of dump and trace lines.
#include <gtest/gtest.h>

#include "model/encoding.h"

namespace velmora {
namespace {

// Checks both directions of the conversion, first by sending all 256 byte values out and back,
// then with fixed pairs and with input that has no single-byte form. Losses are collected in a
// string the caller passes in, so an empty one means that nothing was replaced.
TEST(Encoding, EveryByteSurvivesTheWayToUtf8AndBack) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  std::string unstorable;
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all), '?', &unstorable), all);
  EXPECT_EQ(unstorable, "");
}

TEST(Encoding, KnownCharacters) {
  struct TCase {
    std::string cp1252;
    std::string utf8;
  } cases[] = {
      {"\xE4\xF6\xFC\xDF", "äöüß"},
      {"\x80", "€"},
      {"\x84\x93", "„“"},
      {"\x81\x8D\x8F\x90\x9D", "\u0081\u008D\u008F\u0090\u009D"},  // undefined: same code point
      {"\xA0\xFF", "\u00A0ÿ"},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8);
    EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252);
  }
}

TEST(Encoding, CharactersWindows1252CannotStoreAreReplacedAndReported) {
  std::string unstorable;
  EXPECT_EQ(Utf8ToCp1252("a→b😀c", '?', &unstorable), "a?b?c");
  EXPECT_EQ(unstorable, "→😀");
  unstorable.clear();
  // The byte C3 opens a two-byte sequence, but "(" cannot continue it. Only C3 is replaced and "("
  // is kept; FF can never occur in UTF-8 and is replaced too. Each malformed byte is reported as
  // U+FFFD.
  EXPECT_EQ(Utf8ToCp1252(std::string("x\xC3(\xFF", 4), '?', &unstorable), "x?(?");
  EXPECT_EQ(unstorable, "\uFFFD\uFFFD");
}

}  // namespace
}  // namespace velmora
