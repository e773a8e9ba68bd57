// The fast import against the literal one, on texts that stress every step: keyword soup with
// quotes, line ends and semicolons, and exports of random documents with texts of every byte.
#include <gtest/gtest.h>

#include <random>

#include "export/pascal_export.h"
#include "literal_import.h"
#include "pascal/pascal_import.h"
#include "tree_fixtures.h"

namespace velmora {
namespace {

std::string KeywordSoup(std::mt19937& rng, int pieces) {
  static const std::string kPieces[] = {
      "if",   "IF",   " then",  "Then ",  "else",  " else ", "begin",     "BEGIN ",
      "end",  "End;", "while",  " do",    "Do",    "for",    "For ",      ":=",
      "to",   " TO ", "downto", "repeat", "until", "UNTIL ", "Untilx",    ";",
      ";",    " ",    "  ",     "\t",     "\r\n",  "\r",     "\n",        "'",
      "\"",   "x",    "a b",    "(c)",    "1",     "\xE9",   "_",         std::string(1, '\0'),
      "\x01", " ;",   "case",   " of",    "Of ",   "CASE ",  "otherwise", ":",
      "1..2", ","};
  std::uniform_int_distribution<size_t> pick(0, std::size(kPieces) - 1);
  std::string s;
  for (int i = 0; i < pieces; ++i) s += kPieces[pick(rng)];
  return s;
}

// A fatal assertion leaves only this helper, not the test that called it, so callers must ask
// HasFatalFailure() before going on. The root is checked first because the comparison and the dump
// dereference it.
void ExpectSameAsLiteral(const std::string& text) {
  TImportResult fast = ImportPascal(text);
  ASSERT_TRUE(fast.Root) << fast.Error;
  auto literal = testing::LiteralImport(text);
  ASSERT_EQ(testing::Difference(*fast.Root, *literal), "")
      << ::testing::PrintToString(text) << "\nfast:\n"
      << testing::DumpOf(*fast.Root) << "literal:\n"
      << testing::DumpOf(*literal);
}

TEST(PascalImportDifferential, KeywordSoupReadsAsTheLiteralImportReadsIt) {
  std::mt19937 rng(11);
  for (int i = 0; i < 6000; ++i) {
    // Lengths run from 1 to 40 pieces, with 150 texts of each; the fixed seed brings a failing
    // text up again.
    ExpectSameAsLiteral(KeywordSoup(rng, 1 + i % 40));
    if (HasFatalFailure()) return;
  }
}

TEST(PascalImportDifferential, ExportsOfRandomDocumentsReadAsTheLiteralImportReadsThem) {
  for (uint32_t seed = 1; seed <= 150; ++seed) {
    auto document = testing::RandomTree(seed, 60, 6);
    ExpectSameAsLiteral(ExportDocument(*document));
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace velmora
