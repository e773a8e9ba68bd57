// Reals written as Free Pascal 3.2 writes a double; every row is what a compiled Free Pascal
// program printed for the value.
#include <gtest/gtest.h>

#include <cmath>

#include "run/real_text.h"

namespace velmora::run {
namespace {

// One value and the exact text expected of each call in WritesAsFreePascal. Blanks at the front
// are part of the expectation: the exponent form keeps a column for the sign, and a width pads on
// the left.
struct TRealRow {
  double x;
  const char* plain;       // write(x)
  const char* fixed2;      // write(x:0:2)
  const char* fixed12_4;   // write(x:12:4)
  const char* width9;      // write(x:9)
  const char* fixed0;      // write(x:0:0)
  const char* floatToStr;  // floattostr(x)
};

// googletest finds this function by argument-dependent lookup and shows a failing row by its plain
// text. It has to stay in the namespace of TRealRow to be found.
void PrintTo(const TRealRow& r, std::ostream* os) {
  *os << r.plain;
}

class RealText : public ::testing::TestWithParam<TRealRow> {};

// WriteRealText takes the width and then the decimals; std::nullopt stands for a part left out of
// the write call. EXPECT_EQ lets the remaining forms of a row be checked after one is wrong.
TEST_P(RealText, WritesAsFreePascal) {
  const TRealRow& r = GetParam();
  EXPECT_EQ(WriteRealText(r.x, std::nullopt, std::nullopt), r.plain);
  EXPECT_EQ(WriteRealText(r.x, 0, 2), r.fixed2);
  EXPECT_EQ(WriteRealText(r.x, 12, 4), r.fixed12_4);
  EXPECT_EQ(WriteRealText(r.x, 9, std::nullopt), r.width9);
  EXPECT_EQ(WriteRealText(r.x, 0, 0), r.fixed0);
  EXPECT_EQ(FloatToStrText(r.x), r.floatToStr);
}

// The rows sit at the edges of the rules. 0.125 to two decimals gives 0.13 and -2.5 to none gives
// -3: a half goes away from zero. 1.005 gives 1.01 although its exponent form shows
// 1.0049999999999999. 99.995 at width 9 carries into the exponent, giving 1.0E+002. A negative
// value rounded to zero keeps its sign, yet floattostr turns -0.0 into 0. floattostr changes to an
// exponent between 1e14 and 1e15. 1e300 with two decimals would need 304 characters, so it takes
// the exponent form.
INSTANTIATE_TEST_SUITE_P(
    FreePascalOutput, RealText,
    ::testing::Values(
        TRealRow{0.125, " 1.2500000000000000E-001", "0.13", "      0.1250", " 1.3E-001", "0",
                 "0.125"},
        TRealRow{2.5, " 2.5000000000000000E+000", "2.50", "      2.5000", " 2.5E+000", "3", "2.5"},
        TRealRow{0.1, " 1.0000000000000001E-001", "0.10", "      0.1000", " 1.0E-001", "0", "0.1"},
        TRealRow{1.005, " 1.0049999999999999E+000", "1.01", "      1.0050", " 1.0E+000", "1",
                 "1.005"},
        TRealRow{-2.5, "-2.5000000000000000E+000", "-2.50", "     -2.5000", "-2.5E+000", "-3",
                 "-2.5"},
        TRealRow{-0.001, "-1.0000000000000000E-003", "-0.00", "     -0.0010", "-1.0E-003", "-0",
                 "-0.001"},
        TRealRow{1e300, " 1.0000000000000001E+300", " 1.0E+300", " 1.0000E+300", " 1.0E+300",
                 " 1.0E+300", "1E300"},
        TRealRow{123.456, " 1.2345600000000000E+002", "123.46", "    123.4560", " 1.2E+002", "123",
                 "123.456"},
        TRealRow{1.0 / 3, " 3.3333333333333331E-001", "0.33", "      0.3333", " 3.3E-001", "0",
                 "0.333333333333333"},
        TRealRow{0.0, " 0.0000000000000000E+000", "0.00", "      0.0000", " 0.0E+000", "0", "0"},
        TRealRow{-0.0, "-0.0000000000000000E+000", "-0.00", "     -0.0000", "-0.0E+000", "-0", "0"},
        TRealRow{1e-300, " 1.0000000000000000E-300", "0.00", "      0.0000", " 1.0E-300", "0",
                 "1E-300"},
        TRealRow{123456789012345678.0, " 1.2345678901234568E+017", "123456789012345680.00",
                 "123456789012345680.0000", " 1.2E+017", "123456789012345680",
                 "1.23456789012346E17"},
        TRealRow{1e15, " 1.0000000000000000E+015", "1000000000000000.00", "1000000000000000.0000",
                 " 1.0E+015", "1000000000000000", "1E15"},
        TRealRow{1e14, " 1.0000000000000000E+014", "100000000000000.00", "100000000000000.0000",
                 " 1.0E+014", "100000000000000", "100000000000000"},
        TRealRow{0.0001, " 1.0000000000000000E-004", "0.00", "      0.0001", " 1.0E-004", "0",
                 "0.0001"},
        TRealRow{0.00001, " 1.0000000000000001E-005", "0.00", "      0.0000", " 1.0E-005", "0",
                 "0.00001"},
        TRealRow{99.995, " 9.9995000000000005E+001", "100.00", "     99.9950", " 1.0E+002", "100",
                 "99.995"},
        TRealRow{0.5, " 5.0000000000000000E-001", "0.50", "      0.5000", " 5.0E-001", "1", "0.5"},
        TRealRow{-0.5, "-5.0000000000000000E-001", "-0.50", "     -0.5000", "-5.0E-001", "-1",
                 "-0.5"},
        TRealRow{9.9999999999999999e22, " 9.9999999999999992E+022", "99999999999999992000000.00",
                 "99999999999999992000000.0000", " 1.0E+023", "99999999999999992000000", "1E23"},
        TRealRow{5e-324, " 4.9406564584124654E-324", "0.00", "      0.0000", " 4.9E-324", "0",
                 "4.94065645841247E-324"},
        TRealRow{1.7976931348623157e308, " 1.7976931348623157E+308", " 1.8E+308", " 1.7977E+308",
                 " 1.8E+308", " 1.8E+308", "1.79769313486232E308"},
        TRealRow{12345.6789, " 1.2345678900000001E+004", "12345.68", "  12345.6789", " 1.2E+004",
                 "12346", "12345.6789"},
        TRealRow{-1e-20, "-9.9999999999999995E-021", "-0.00", "     -0.0000", "-1.0E-020", "-0",
                 "-1E-20"}));

TEST(RealText, DecimalsAreCappedAt216AndWidthPadsBeyond255) {
  // The 300 decimals asked for are cut to 216; the other two characters are "2.".
  const std::string text = WriteRealText(2.5, 0, 300);
  EXPECT_EQ(text.size(), 2u + 216u);
  // The full exponent form has 24 characters, so 276 blanks fill the width of 300.
  EXPECT_EQ(WriteRealText(2.5, 300, std::nullopt),
            std::string(276, ' ') + " 2.5000000000000000E+000");
}

TEST(RealText, NegativeDecimalsMeanTheExponentForm) {
  // Width 10 holds the sign column, 2.50 and the five characters of E+000, which leaves two
  // decimals; at width 9 there is one.
  EXPECT_EQ(WriteRealText(2.5, 10, -1), " 2.50E+000");
  // A negative width pads nothing, like 0, and the two decimals still count.
  EXPECT_EQ(WriteRealText(2.5, -5, 2), "2.50");
}

TEST(RealText, AFixedFormOfExactly255CharactersStaysFixed) {
  // 2^123 has 38 digits: with 216 decimals 255 characters, with a sign one too many.
  const double x = std::ldexp(1.0, 123);
  EXPECT_EQ(WriteRealText(x, 0, 216).size(), 255u);
  // The exponent form comes at its shortest for width 0: 2^123 is about 1.063E+037, which rounds
  // to 1.1.
  EXPECT_EQ(WriteRealText(-x, 0, 216), "-1.1E+037");
}

}  // namespace
}  // namespace velmora::run
