#pragma once

#include <optional>
#include <string>

// Real numbers written as Free Pascal writes a double: programs exported from a diagram and
// compiled by Free Pascal must print the same text as the diagram run in the editor.
//
// Free Pascal first takes the value's 17 significant digits (rounded to the nearest, ties to the
// even digit) and then rounds those digits again to the width asked for, halves away from zero,
// with one more rule: a 4 followed by nines up to the last digits rounds up, as if the nines were
// the remains of an inexact conversion (1.005 is 1.0049999999999999 in 17 digits and writes as
// 1.01 with two decimals).

namespace velmora::run {

// write(x), write(x:width) and write(x:width:decimals). Without a width: the exponent form with
// 17 digits (" 2.5000000000000000E+000"); with a width: the exponent form with as many digits as
// fit (at least 2); with decimals >= 0: the fixed form with that many decimals (at most 216),
// falling back to the exponent form when it would exceed 255 characters. Padded with blanks on
// the left to the width; a negative width counts as 0, negative decimals as none.
std::string WriteRealText(double x, std::optional<long long> width,
                          std::optional<long long> decimals);

// floattostr(x): 15 significant digits, the fixed form for decimal exponents from -5 to 14, else
// the exponent form ("1E20", "1.5E-7"); trailing zeros dropped; "-0" becomes "0".
std::string FloatToStrText(double x);

}  // namespace velmora::run
