// The rewriting before reading: the four passes, their quote rule, and the fast scan against the
// literal in-place algorithm.
#include <gtest/gtest.h>

#include <random>

#include "literal_import.h"
#include "pascal/pascal_normalise.h"

namespace velmora {
namespace {

struct TPassCase {
  const char* name;
  std::string text;
  std::string pattern;
  std::string expected;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TPassCase& c, std::ostream* os) {
  *os << c.name;
}

class ReplaceOutsideQuotesCases : public ::testing::TestWithParam<TPassCase> {};

TEST_P(ReplaceOutsideQuotesCases, GivesTheLiteralResult) {
  const TPassCase& c = GetParam();
  EXPECT_EQ(ReplaceOutsideQuotes(c.text, c.pattern), c.expected);
  EXPECT_EQ(testing::LiteralReplaceOutsideQuotes(c.text, c.pattern), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Passes, ReplaceOutsideQuotesCases,
    ::testing::Values(
        TPassCase{"RunOfBlanksCollapses", "a     b", "  ", "a b"},
        TPassCase{"LineEndsBecomeBlanks", "a\r\nb\r\n\r\nc", "\r\n", "a b  c"},
        TPassCase{"FinalLineEndStays", "a\r\n", "\r\n", "a\r\n"},
        TPassCase{"FinalPairOfLineEndsKeepsTheLast", "a\r\n\r\n", "\r\n", "a \r\n"},
        TPassCase{"FinalTabStays", "a\tb\t", "\t", "a b\t"},
        TPassCase{"BlankBeforeSemicolons", "a ;;; b", " ;", "a  b"},
        TPassCase{"SemicolonsAfterBlankCascade", "a ;;;", " ;", "a ;"},
        // The steps leave two blanks where the summary would expect one.
        TPassCase{"TwoBlanksLeftByTheSemicolonPass", "x ; ;y", " ;", "x  y"},
        TPassCase{"QuotesProtectTheirText", "'a  b'  \"c  d\"  e", "  ", "'a  b' \"c  d\" e"},
        TPassCase{"OtherQuoteDoesNotClose", "'a\"  b'  c", "  ", "'a\"  b' c"},
        TPassCase{"UnclosedQuoteProtectsUpToTheLastPlace", "'a  b  c", "  ", "'a  b  c"},
        // The jump to the last place lands on an occurrence there, which is replaced.
        TPassCase{"QuoteScanReachingTheLastPlaceReplacesThere", "'abc  ", "  ", "'abc "},
        TPassCase{"QuoteScanReachingTheLastTab", "'ab\t", "\t", "'ab "},
        TPassCase{"ShortTextUnchanged", "  ", "  ", "  "}, TPassCase{"EmptyText", "", "  ", ""}),
    [](const ::testing::TestParamInfo<TPassCase>& info) { return info.param.name; });

TEST(NormalisePascalText, RunsThePassesInOrderAfterDroppingControlBytes) {
  // Tab then blanks: the tab pass feeds the blank pass; a blank pass feeds the " ;" pass.
  EXPECT_EQ(NormalisePascalText("a\t \t;b"), "a b");
  EXPECT_EQ(NormalisePascalText(std::string("a\0\x01  \r\n ;x", 10)), "a x");
  EXPECT_EQ(NormalisePascalText("x\r\n"), "x\r\n");
}

// Texts built from the characters that matter to the passes.
std::string RandomPassText(std::mt19937& rng, size_t maxLength) {
  static const char kAlphabet[] = {' ',  ' ',  ' ', ';', ';', '\r', '\n',
                                   '\t', '\'', '"', 'a', 'b', '\0', '\x01'};
  std::uniform_int_distribution<size_t> length(0, maxLength);
  std::uniform_int_distribution<size_t> pick(0, sizeof kAlphabet - 1);
  std::string s(length(rng), ' ');
  for (char& c : s) c = kAlphabet[pick(rng)];
  return s;
}

TEST(NormalisePascalText, FastScanMatchesTheLiteralAlgorithm) {
  std::mt19937 rng(7);
  for (int i = 0; i < 20000; ++i) {
    const std::string text = RandomPassText(rng, i < 10000 ? 12 : 200);
    for (const char* pattern : {"\r\n", "\t", "  ", " ;"}) {
      ASSERT_EQ(ReplaceOutsideQuotes(text, pattern),
                testing::LiteralReplaceOutsideQuotes(text, pattern))
          << ::testing::PrintToString(text) << " pattern " << ::testing::PrintToString(pattern);
    }
    ASSERT_EQ(NormalisePascalText(text), testing::LiteralNormalise(text))
        << ::testing::PrintToString(text);
  }
}

}  // namespace
}  // namespace velmora
