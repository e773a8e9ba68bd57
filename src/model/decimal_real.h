#pragma once

#include <string>
#include <system_error>

// Decimal text and doubles, converted exactly with whole-number arithmetic of our own. Not every
// C++ library converts floating-point numbers with std::from_chars and std::to_chars (the one the
// browser build compiles against has neither), and the C functions follow the process's locale,
// which a German desktop sets to a decimal comma: so the run and the exports read and write reals
// here, with the same results everywhere.

namespace velmora {

struct TRealRead {
  const char* Ptr;  // past what was read; `first` when nothing was
  std::errc Ec;     // invalid_argument: no number; result_out_of_range: overflow or underflow
};

// Reads [-]digits[.digits][(e|E)[+-]digits] (or [-].digits...) from [first, last), correctly
// rounded to the nearest double, ties to even, as std::from_chars does for the fixed and the
// scientific form: a result that would be infinite, or zero while a digit is not, is out of
// range and leaves `value` unchanged. No "inf", "nan" or hexadecimal form.
TRealRead ReadDecimalReal(const char* first, const char* last, double& value);

// The exact decimal value of |x| (finite, not zero): every significant digit (at most 767, no
// trailing zeros) and the power of ten of the first, |x| = D0.D1D2... * 10^Exponent.
struct TExactDecimal {
  std::string Digits;
  int Exponent = 0;
};
TExactDecimal ExactDecimal(double x);

// The shortest decimal text that reads back as x, as std::to_chars(first, last, x) writes it:
// the fewest significant digits that read back as x (of two such, the nearer; halfway, the one
// ending in an even digit), in the fixed form
// ("0.001", "1500", a whole number with all its exact digits) or the exponent form ("1e+22",
// "2.5e-07"), whichever is shorter, the fixed one when they are equally long; "inf", "-inf" and
// "nan" for what is not finite.
std::string ShortestRealText(double x);

}  // namespace velmora
