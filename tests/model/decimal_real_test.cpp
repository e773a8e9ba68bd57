// The run's own decimal conversions against the C++ library's, which this host has: reading must
// give std::from_chars's double and status, the exact digits std::to_chars's 770-digit form.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "model/decimal_real.h"

namespace velmora {
namespace {

void ExpectReadsAsTheLibrary(const std::string& text) {
  double ours = -7.25;
  double theirs = -7.25;
  const TRealRead got = ReadDecimalReal(text.data(), text.data() + text.size(), ours);
  const auto want = std::from_chars(text.data(), text.data() + text.size(), theirs);
  ASSERT_EQ(static_cast<int>(got.Ec), static_cast<int>(want.ec)) << text;
  ASSERT_EQ(got.Ptr - text.data(), want.ptr - text.data()) << text;
  // Bit for bit: the sign of a zero counts.
  ASSERT_EQ(std::memcmp(&ours, &theirs, sizeof ours), 0) << text << ": " << ours << " " << theirs;
}

// The exact decimal value of a long double, which holds the midpoint of two doubles.
std::string ExactText(long double x) {
  std::vector<char> buffer(2000);
  std::snprintf(buffer.data(), buffer.size(), "%.800Le", x);
  std::string s = buffer.data();
  const size_t e = s.find('e');
  size_t end = e;
  while (end > 0 && s[end - 1] == '0') --end;
  if (s[end - 1] == '.') --end;
  return s.substr(0, end) + s.substr(e);
}

TEST(DecimalReal, ReadsTheFormsAndTheEdgesAsTheLibrary) {
  const char* const cases[] = {
      "0",
      "-0",
      "0.0",
      "-0e5",
      "5.",
      ".5",
      "-.5",
      ".",
      "-",
      "",
      "e5",
      ".e5",
      "1e",
      "1e+",
      "1e-",
      "1E5",
      "1e+5x",
      "12abc",
      "007",
      "00000.000001",
      "0.1",
      "0.3",
      "123.456",
      "1.005",
      "9007199254740993",
      "9007199254740992.5",
      "18446744073709551616",
      "1e22",
      "1e23",
      "123456789012345678901234567890",
      "4.9406564584124654e-324",
      "2.4703282292062327e-324",
      "2.4703282292062328e-324",
      "2.4703282292062327208828439643411068618252990130716238221279284"
      "125033775363510437593264991818081799618989828234772285886546332835517796989819938739800539"
      "093906315035659515570226392290858392449105184435931802849936536152500319370457678249219365"
      "623669863658480757001585769269903706311928279558551332927834338409351978015531246597263579"
      "574622766465272827220056374006485499977096599470454020828166226237857393450736339007967761"
      "930577506740176324673600968951340535537458516661134223766678604162159680461914467291840300"
      "530057530849048765391711386591646239524912623653881879636239373280423891018672348497668235"
      "089863388587925628302755995657524455507255189313690836254779186948667994968324049705821028"
      "513185451396213837722826145437693412532098591327667236328125e-324",
      "2e-324",
      "3e-324",
      "1e-400",
      "-1e-400",
      "2.2250738585072011e-308",
      "2.2250738585072014e-308",
      "1.7976931348623157e308",
      "1.797693134862315807e308",
      "1.7976931348623158e308",
      "1.7976931348623159e308",
      "1e309",
      "1e400",
      "-1e400",
      "0e999999999999999999",
      "1e-99999999999999999",
      "1e99999999999999999",
      "0.000000000000000000000000000000001e33"};
  for (const char* text : cases) ExpectReadsAsTheLibrary(text);
}

TEST(DecimalReal, ReadsLongDigitStringsAsTheLibrary) {
  // Digits beyond the first 800 only tell on which side of a halfway point the value lies.
  std::string half = ExactText((1.0L + std::nextafter(1.0, 2.0)) / 2);
  ExpectReadsAsTheLibrary(half);
  std::string longer = half.substr(0, half.find('e'));
  ExpectReadsAsTheLibrary(longer + std::string(2000, '0'));
  ExpectReadsAsTheLibrary(longer + std::string(2000, '0') + "1");
  ExpectReadsAsTheLibrary(std::string(3000, '9'));
  ExpectReadsAsTheLibrary("0." + std::string(3000, '0') + "1e3000");
  ExpectReadsAsTheLibrary("1" + std::string(1000, '0') + "e-1000");
  ExpectReadsAsTheLibrary("1" + std::string(1000, '0') + "1e-1000");
}

TEST(DecimalReal, ReadsRandomNumbersAndHalfwayPointsAsTheLibrary) {
  std::mt19937_64 random(20270102);
  std::uniform_int_distribution<uint64_t> anyBits;
  for (int i = 0; i < 4000; ++i) {
    double x = 0;
    const uint64_t bits = anyBits(random) & 0x7FEFFFFFFFFFFFFFull;  // finite, positive
    std::memcpy(&x, &bits, sizeof x);
    const double y = std::nextafter(x, std::numeric_limits<double>::infinity());
    const std::string mid = ExactText((static_cast<long double>(x) + y) / 2);
    ExpectReadsAsTheLibrary(mid);
    // The midpoint cut short (below it) and with its last digit raised (above it).
    const size_t e = mid.find('e');
    const size_t cut = 3 + random() % (e - 2);
    std::string shorter = mid.substr(0, cut < e ? cut : e) + mid.substr(e);
    ExpectReadsAsTheLibrary(shorter);
    std::string raised = mid;
    if (raised[e - 1] < '9') ++raised[e - 1];
    ExpectReadsAsTheLibrary(raised);
    // Short numbers with any exponent, the fast way and the slow.
    const std::string digits = std::to_string(random() % 100000000000000000ull);
    const int exponent = static_cast<int>(random() % 700) - 350;
    ExpectReadsAsTheLibrary(digits + "e" + std::to_string(exponent));
    ExpectReadsAsTheLibrary("-" + digits.substr(0, 1 + random() % digits.size()) + "." + digits +
                            "E" + std::to_string(exponent % 30));
  }
}

TEST(DecimalReal, ExactDigitsAreTheLibrarysFullExpansion) {
  std::mt19937_64 random(7);
  std::uniform_int_distribution<uint64_t> anyBits;
  std::vector<double> values = {1.0,
                                0.1,
                                1e300,
                                5e-324,
                                std::numeric_limits<double>::denorm_min(),
                                std::numeric_limits<double>::min(),
                                std::numeric_limits<double>::max(),
                                123456789.0,
                                0.5,
                                2.5e-10};
  for (int i = 0; i < 3000; ++i) {
    double x = 0;
    const uint64_t bits = anyBits(random) & 0x7FEFFFFFFFFFFFFFull;
    std::memcpy(&x, &bits, sizeof x);
    if (x != 0) values.push_back(x);
  }
  for (double x : values) {
    char buffer[800];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 770);
    const std::string text(buffer, result.ptr);
    const size_t e = text.find('e');
    std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const TExactDecimal exact = ExactDecimal(x);
    ASSERT_EQ(exact.Digits, digits) << text;
    ASSERT_EQ(exact.Exponent, std::stoi(text.substr(e + 1))) << text;
  }
}

TEST(DecimalReal, ShortestTextIsTheLibrarysShortestForm) {
  std::mt19937_64 random(11);
  std::uniform_int_distribution<uint64_t> anyBits;
  std::vector<double> values = {0.0,
                                -0.0,
                                1.0,
                                0.1,
                                0.3,
                                1e22,
                                1e23,
                                1e21,
                                123456789012345680000.0,
                                1.5,
                                100.0,
                                1e-5,
                                1e-7,
                                2.5e-7,
                                0.001,
                                1e15,
                                1e16,
                                1e17,
                                -2.0,
                                5e-324,
                                std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::min(),
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN()};
  // Powers of two, where the doubles below lie closer than those above.
  for (int e = -1074; e <= 1023; e += 7) values.push_back(std::ldexp(1.0, e));
  for (int i = 0; i < 2000; ++i) {
    double x = 0;
    const uint64_t bits = anyBits(random) & 0xFFEFFFFFFFFFFFFFull;
    std::memcpy(&x, &bits, sizeof x);
    values.push_back(x);
    values.push_back(static_cast<double>(static_cast<int>(random() % 2000000) - 1000000) /
                     static_cast<double>(1 + random() % 1000));
  }
  for (double x : values) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
    ASSERT_EQ(ShortestRealText(x), std::string(buffer, result.ptr));
  }
}

}  // namespace
}  // namespace velmora
