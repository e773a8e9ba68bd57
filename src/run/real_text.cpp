#include "run/real_text.h"

#include <cmath>

#include "model/decimal_real.h"

namespace velmora::run {
namespace {

constexpr int kDoubleDigits = 17;   // significant digits Free Pascal keeps of a double
constexpr int kExponentDigits = 3;  // E+000
constexpr int kMaxShortString = 255;
constexpr long long kMaxDecimals = 216;

// The significant digits of |x|: x = 0.D[0]D[1]...D[N-1] * 10^Point, each D a number 0..9.
struct TDigits {
  bool Negative = false;
  int N = 0;  // 0 for zero
  int Point = 1;
  unsigned char D[kDoubleDigits + 1] = {};
};

// The digits of x rounded to 17 significant digits, ties to even, from the exact value. When the
// value has more digits, the rounded digits are all kept unless rounding up carried into them, in
// which case the zeros the carry left behind are dropped (so 0.1 keeps "10000000000000001").
TDigits SeventeenDigits(double x) {
  TDigits d;
  d.Negative = std::signbit(x);
  x = std::fabs(x);
  if (x == 0) return d;
  const TExactDecimal exact = ExactDecimal(x);
  d.Point = exact.Exponent + 1;

  const int n = static_cast<int>(exact.Digits.size());
  const int keep = n < kDoubleDigits ? n : kDoubleDigits;
  for (int i = 0; i < keep; ++i) d.D[i] = static_cast<unsigned char>(exact.Digits[i] - '0');
  d.N = keep;
  if (n <= kDoubleDigits) return d;

  // Round to 17 digits, ties to even.
  const int round = exact.Digits[kDoubleDigits] - '0';
  bool up = round > 5;
  if (round == 5) {
    bool more = false;
    for (int i = kDoubleDigits + 1; i < n && !more; ++i) more = exact.Digits[i] != '0';
    up = more || (d.D[kDoubleDigits - 1] & 1);
  }
  if (!up) return d;
  for (int i = kDoubleDigits - 1; i >= 0; --i) {
    if (++d.D[i] < 10) {
      d.N = i + 1;
      return d;
    }
  }
  d.D[0] = 1;
  d.N = 1;
  ++d.Point;
  return d;
}

// Cuts the digits to nMax, rounding halves away from zero, and a 4 followed only by nines up to
// a last digit of 8 or 9 upwards as well. Returns 1 when the carry ran out of the first digit
// (the digits are then "1" and the point moves one to the right), else 0.
int RoundNarrow(unsigned char* digits, int& n, int nMax) {
  const int nOld = n;
  n = nMax;
  int round = digits[nMax];
  if (round == 4 && nMax < nOld - 3 && digits[nOld - 2] >= 8) {
    int i = nOld - 2;
    do {
      --i;
    } while (i != nMax && digits[i] == 9);
    if (i == nMax) round = 9;
  }
  if (round < 5) return 0;
  while (nMax > 0) {
    --nMax;
    if (++digits[nMax] < 10) {
      n = nMax + 1;
      return 0;
    }
  }
  digits[0] = 1;
  n = 1;
  return 1;
}

std::string PadLeft(std::string text, long long width) {
  if (width > static_cast<long long>(text.size())) text.insert(0, width - text.size(), ' ');
  return text;
}

// The exponent form with `count` digits (at least 2).
std::string ExponentForm(TDigits d, int count) {
  int exponent = 0;
  if (d.N > 0) {
    if (d.N > count) d.Point += RoundNarrow(d.D, d.N, count);
    exponent = d.Point - 1;
  }
  std::string s;
  s += d.Negative ? '-' : ' ';
  s += d.N > 0 ? static_cast<char>('0' + d.D[0]) : '0';
  s += '.';
  for (int j = 1; j < count; ++j) s += j < d.N ? static_cast<char>('0' + d.D[j]) : '0';
  s += 'E';
  s += exponent < 0 ? '-' : '+';
  std::string e = std::to_string(exponent < 0 ? -exponent : exponent);
  if (e.size() < kExponentDigits) e.insert(0, kExponentDigits - e.size(), '0');
  return s + e;
}

// The fixed form with `decimals` decimals; nothing when it would be longer than 255 characters.
std::optional<std::string> FixedForm(TDigits d, int decimals) {
  int point = d.N > 0 ? d.Point : 1;
  const int cut = point + decimals;
  if (cut < 0) {
    d.N = 0;
  } else if (cut < d.N) {
    point += RoundNarrow(d.D, d.N, cut);
  }
  int before = 0;
  int beforeZeros = 0;
  if (point <= 0 || d.N == 0) {
    beforeZeros = 1;
  } else if (point > d.N) {
    before = d.N;
    beforeZeros = point - d.N;
  } else {
    before = point;
  }
  int afterZeros = point < 0 ? -point : 0;
  if (afterZeros > decimals) afterZeros = decimals;
  const int after = d.N - before;
  const int tailZeros = decimals - after - afterZeros;
  int length = (d.Negative ? 1 : 0) + before + beforeZeros;
  if (decimals > 0) length += afterZeros + after + tailZeros + 1;
  if (length > kMaxShortString) return std::nullopt;

  std::string s;
  if (d.Negative) s += '-';
  int j = 0;
  for (; j < before; ++j) s += static_cast<char>('0' + d.D[j]);
  s.append(beforeZeros, '0');
  if (decimals > 0) {
    s += '.';
    s.append(afterZeros, '0');
    for (; j < d.N; ++j) s += static_cast<char>('0' + d.D[j]);
    s.append(tailZeros, '0');
  }
  return s;
}

int ExponentDigitsForWidth(long long width) {
  const long long digits = width - 1 - 1 - 1 - 1 - kExponentDigits;  // sign, dot, E, its sign
  if (digits < 2) return 2;
  if (digits > kDoubleDigits) return kDoubleDigits;
  return static_cast<int>(digits);
}

}  // namespace

std::string WriteRealText(double x, std::optional<long long> width,
                          std::optional<long long> decimals) {
  // A running program never holds these (its arithmetic stops with an error first).
  if (!std::isfinite(x)) return std::isnan(x) ? "Nan" : (x < 0 ? "-Inf" : "+Inf");
  const TDigits digits = SeventeenDigits(x);
  if (!width) return ExponentForm(digits, kDoubleDigits);
  const long long w = *width < 0 ? 0 : *width;
  if (decimals && *decimals >= 0) {
    const int places = static_cast<int>(*decimals > kMaxDecimals ? kMaxDecimals : *decimals);
    if (std::optional<std::string> fixed = FixedForm(digits, places)) {
      return PadLeft(std::move(*fixed), w);
    }
  }
  return PadLeft(ExponentForm(digits, ExponentDigitsForWidth(w)), w);
}

std::string FloatToStrText(double x) {
  // Free Pascal's FloatToStr writes the exponent form with 15 digits and takes it apart.
  constexpr int kDigits = 15;
  if (!std::isfinite(x)) return std::isnan(x) ? "Nan" : (x < 0 ? "-Inf" : "Inf");
  TDigits d = SeventeenDigits(x);
  int exponent = 0;
  if (d.N > 0) {
    if (d.N > kDigits) d.Point += RoundNarrow(d.D, d.N, kDigits);
    exponent = d.Point - 1;
  }
  std::string digits;
  for (int j = 0; j < d.N; ++j) digits += static_cast<char>('0' + d.D[j]);
  while (!digits.empty() && digits.back() == '0') digits.pop_back();

  std::string s;
  if (exponent > -6 && exponent < kDigits) {
    if (digits.empty()) return "0";  // a zero, also -0
    if (exponent >= 0) {
      std::string whole = digits.substr(0, std::min<size_t>(digits.size(), exponent + 1));
      whole.append(exponent + 1 - whole.size(), '0');
      s = whole;
      if (digits.size() > static_cast<size_t>(exponent + 1)) {
        s += '.';
        s.append(digits, exponent + 1);
      }
    } else {
      s = "0.";
      s.append(-exponent - 1, '0').append(digits);
    }
  } else {
    s = digits.substr(0, 1);
    if (digits.size() > 1) s.append(1, '.').append(digits, 1);
    s += 'E';
    if (exponent < 0) s += '-';
    s += std::to_string(exponent < 0 ? -exponent : exponent);
  }
  if (d.Negative) s.insert(s.begin(), '-');
  return s;
}

}  // namespace velmora::run
