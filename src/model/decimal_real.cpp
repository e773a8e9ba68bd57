#include "model/decimal_real.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace velmora {
namespace {

// A halfway point between two doubles has at most 767 significant digits; digits beyond this
// many only decide which side of one the value lies on, which one more nonzero digit keeps.
constexpr int kKeptDigits = 800;
constexpr int kMantissaBits = 53;
constexpr int kLowestExponent = -1074;  // of the smallest subnormal's one bit
constexpr int kHighestExponent = 1023;

// An unsigned whole number in 32-bit limbs, lowest first, without leading zero limbs.
class TBig {
 public:
  explicit TBig(uint64_t v = 0) {
    while (v) {
      limbs_.push_back(static_cast<uint32_t>(v));
      v >>= 32;
    }
  }

  bool IsZero() const { return limbs_.empty(); }

  int BitLength() const {
    if (limbs_.empty()) return 0;
    uint32_t top = limbs_.back();
    int bits = 0;
    while (top) {
      ++bits;
      top >>= 1;
    }
    return static_cast<int>(limbs_.size() - 1) * 32 + bits;
  }

  void MulAdd(uint32_t factor, uint32_t addend) {
    uint64_t carry = addend;
    for (uint32_t& limb : limbs_) {
      const uint64_t v = static_cast<uint64_t>(limb) * factor + carry;
      limb = static_cast<uint32_t>(v);
      carry = v >> 32;
    }
    if (carry) limbs_.push_back(static_cast<uint32_t>(carry));
  }

  void MulPow5(int n) {
    constexpr uint32_t kPow5_13 = 1220703125;  // 5^13, the largest power of 5 in 32 bits
    for (; n >= 13; n -= 13) MulAdd(kPow5_13, 0);
    uint32_t rest = 1;
    while (n-- > 0) rest *= 5;
    if (rest > 1) MulAdd(rest, 0);
  }

  void MulPow10(int n) {
    MulPow5(n);
    ShiftLeft(n);
  }

  void ShiftLeft(int bits) {
    if (limbs_.empty() || bits == 0) return;
    const int whole = bits / 32;
    const int part = bits % 32;
    if (part) {
      uint32_t carry = 0;
      for (uint32_t& limb : limbs_) {
        const uint32_t next = limb >> (32 - part);
        limb = (limb << part) | carry;
        carry = next;
      }
      if (carry) limbs_.push_back(carry);
    }
    limbs_.insert(limbs_.begin(), whole, 0);
  }

  void ShiftRightOne() {
    uint32_t carry = 0;
    for (size_t i = limbs_.size(); i-- > 0;) {
      const uint32_t next = limbs_[i] << 31;
      limbs_[i] = (limbs_[i] >> 1) | carry;
      carry = next;
    }
    Trim();
  }

  // -1, 0 or 1 as *this is below, equal to or above other.
  int Compare(const TBig& other) const {
    if (limbs_.size() != other.limbs_.size()) return limbs_.size() < other.limbs_.size() ? -1 : 1;
    for (size_t i = limbs_.size(); i-- > 0;) {
      if (limbs_[i] != other.limbs_[i]) return limbs_[i] < other.limbs_[i] ? -1 : 1;
    }
    return 0;
  }

  // *this -= other, other <= *this.
  void Subtract(const TBig& other) {
    int64_t borrow = 0;
    for (size_t i = 0; i < limbs_.size(); ++i) {
      int64_t v = static_cast<int64_t>(limbs_[i]) - borrow;
      if (i < other.limbs_.size()) v -= other.limbs_[i];
      borrow = v < 0 ? 1 : 0;
      limbs_[i] = static_cast<uint32_t>(v + (borrow << 32));
    }
    Trim();
  }

  // *this /= divisor; returns the remainder.
  uint32_t DivideSmall(uint32_t divisor) {
    uint64_t rest = 0;
    for (size_t i = limbs_.size(); i-- > 0;) {
      const uint64_t v = (rest << 32) | limbs_[i];
      limbs_[i] = static_cast<uint32_t>(v / divisor);
      rest = v % divisor;
    }
    Trim();
    return static_cast<uint32_t>(rest);
  }

 private:
  void Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }

  std::vector<uint32_t> limbs_;
};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// floor(a / b) for a quotient below 2^64, a left as the remainder.
uint64_t Divide(TBig& a, const TBig& b) {
  TBig shifted = b;
  shifted.ShiftLeft(63);
  uint64_t q = 0;
  for (int bit = 63; bit >= 0; --bit) {
    if (a.Compare(shifted) >= 0) {
      a.Subtract(shifted);
      q |= uint64_t{1} << bit;
    }
    shifted.ShiftRightOne();
  }
  return q;
}

// digits * 10^exponent rounded to a double; false when it is infinite or zero.
bool RoundToDouble(const std::string& digits, long long exponent, double& out) {
  const long long magnitude = exponent + static_cast<long long>(digits.size());
  if (magnitude > 310) return false;   // at least 10^309
  if (magnitude < -330) return false;  // below 10^-330, far under half the smallest subnormal

  // Exact in one rounding: the digits and the power of ten are doubles without error.
  if (digits.size() <= 15 && exponent >= -22 && exponent <= 22) {
    double d = 0;
    for (char c : digits) d = d * 10 + (c - '0');
    double p = 1;
    for (long long i = exponent < 0 ? -exponent : exponent; i > 0; --i) p *= 10;
    out = exponent < 0 ? d / p : d * p;
    return true;
  }

  TBig num;
  size_t i = 0;
  for (; i + 9 <= digits.size(); i += 9) {
    uint32_t chunk = 0;
    for (size_t j = i; j < i + 9; ++j) chunk = chunk * 10 + static_cast<uint32_t>(digits[j] - '0');
    num.MulAdd(1000000000, chunk);
  }
  for (; i < digits.size(); ++i) num.MulAdd(10, static_cast<uint32_t>(digits[i] - '0'));
  TBig den(1);
  if (exponent >= 0) {
    num.MulPow10(static_cast<int>(exponent));
  } else {
    den.MulPow10(static_cast<int>(-exponent));
  }

  // num * 2^s / den lies in [2^62, 2^64): its quotient holds every bit the double can keep.
  const int s = 63 - (num.BitLength() - den.BitLength());
  if (s > 0) num.ShiftLeft(s);
  if (s < 0) den.ShiftLeft(-s);
  const uint64_t q = Divide(num, den);
  const bool sticky = !num.IsZero();
  int k = 0;
  for (uint64_t t = q; t; t >>= 1) ++k;
  const int e2 = k - 1 - s;  // the value lies in [2^e2, 2^(e2+1))
  int unit = e2 - (kMantissaBits - 1);
  if (unit < kLowestExponent) unit = kLowestExponent;
  const int dropped = s + unit;  // low bits of q below the double's last one
  if (dropped > 64) return false;
  uint64_t m = dropped < 64 ? q >> dropped : 0;
  const bool half = (q >> (dropped - 1)) & 1;
  const bool below = sticky || (dropped > 1 && (q & ((uint64_t{1} << (dropped - 1)) - 1)) != 0);
  if (half && (below || (m & 1))) ++m;
  if (m == uint64_t{1} << kMantissaBits) {
    m >>= 1;
    ++unit;
  }
  if (m == 0) return false;
  int top = 0;
  for (uint64_t t = m; t; t >>= 1) ++top;
  if (top - 1 + unit > kHighestExponent) return false;
  out = std::ldexp(static_cast<double>(m), unit);
  return true;
}

}  // namespace

TRealRead ReadDecimalReal(const char* first, const char* last, double& value) {
  const char* p = first;
  const bool negative = p != last && *p == '-';
  if (negative) ++p;

  // The significant digits (leading zeros skipped), and the power of ten of the last one kept.
  std::string digits;
  long long exponent = 0;
  bool dropped = false;  // a nonzero digit beyond those kept
  bool any = false;
  auto take = [&](char c, bool fraction) {
    any = true;
    if (digits.empty() && c == '0') {
      if (fraction) --exponent;
      return;
    }
    if (static_cast<int>(digits.size()) < kKeptDigits) {
      digits += c;
      if (fraction) --exponent;
    } else {
      if (!fraction) ++exponent;
      if (c != '0') dropped = true;
    }
  };
  while (p != last && IsDigit(*p)) take(*p++, false);
  if (p != last && *p == '.') {
    const char* point = p++;
    const bool before = any;
    while (p != last && IsDigit(*p)) take(*p++, true);
    if (!before && !any) p = point;
  }
  if (!any) return {first, std::errc::invalid_argument};
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    const bool down = q != last && *q == '-';
    if (q != last && (*q == '+' || *q == '-')) ++q;
    if (q != last && IsDigit(*q)) {
      long long e = 0;
      for (; q != last && IsDigit(*q); ++q) {
        if (e < 1000000000) e = e * 10 + (*q - '0');
      }
      exponent += down ? -e : e;
      p = q;
    }
  }
  if (digits.empty()) {
    value = negative ? -0.0 : 0.0;
    return {p, std::errc()};
  }
  if (dropped) {
    digits += '1';
    --exponent;
  }
  double result = 0;
  if (!RoundToDouble(digits, exponent, result)) return {p, std::errc::result_out_of_range};
  value = negative ? -result : result;
  return {p, std::errc()};
}

TExactDecimal ExactDecimal(double x) {
  uint64_t bits = 0;
  std::memcpy(&bits, &x, sizeof bits);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
  int exponent = biased == 0 ? kLowestExponent : biased - 1075;
  if (biased != 0) mantissa |= uint64_t{1} << 52;
  while (mantissa && !(mantissa & 1)) {
    mantissa >>= 1;
    ++exponent;
  }
  // |x| = mantissa * 2^exponent = mantissa * 5^-exponent * 10^exponent for a negative exponent.
  TBig n(mantissa);
  int power10 = 0;
  if (exponent >= 0) {
    n.ShiftLeft(exponent);
  } else {
    n.MulPow5(-exponent);
    power10 = exponent;
  }
  std::string reversed;
  while (!n.IsZero()) {
    uint32_t chunk = n.DivideSmall(1000000000);
    for (int i = 0; i < 9; ++i) {
      reversed += static_cast<char>('0' + chunk % 10);
      chunk /= 10;
    }
  }
  while (!reversed.empty() && reversed.back() == '0') reversed.pop_back();
  TExactDecimal result;
  result.Exponent = power10 + static_cast<int>(reversed.size()) - 1;
  size_t zeros = 0;
  while (zeros < reversed.size() && reversed[zeros] == '0') ++zeros;
  result.Digits.assign(reversed.rbegin(), reversed.rend() - static_cast<std::ptrdiff_t>(zeros));
  return result;
}

namespace {

// The first `count` digits of the exact digits, cut (up = false) or raised by one in the last
// (up = true); the carry may add a digit in front, which moves the exponent.
std::string CutDigits(const TExactDecimal& exact, int count, bool up, int& exponent) {
  std::string digits = exact.Digits.substr(0, count);
  digits.append(count - digits.size(), '0');
  exponent = exact.Exponent;
  if (up) {
    int i = count - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i < 0) {
      digits.insert(digits.begin(), '1');
      ++exponent;
    } else {
      ++digits[i];
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  return digits;
}

bool ReadsBackAs(const std::string& digits, int exponent, double x) {
  const std::string text =
      digits + "e" + std::to_string(exponent - static_cast<int>(digits.size()) + 1);
  double back = 0;
  return ReadDecimalReal(text.data(), text.data() + text.size(), back).Ec == std::errc() &&
         back == x;
}

// Which of two candidates lies nearer the exact value: -1 the first, 1 the second, 0 neither.
int Nearer(const TExactDecimal& exact, const std::string& low, int lowExponent,
           const std::string& high, int highExponent) {
  // low <= exact <= high: compare exact - low with high - exact digit by digit, in units of the
  // last place of the longest of them.
  const int last = std::min({exact.Exponent - static_cast<int>(exact.Digits.size()) + 1,
                             lowExponent - static_cast<int>(low.size()) + 1,
                             highExponent - static_cast<int>(high.size()) + 1});
  const int top = std::max({exact.Exponent, lowExponent, highExponent}) + 1;
  auto digitsOf = [&](const std::string& d, int e) {
    std::vector<int> v(top - last + 1, 0);  // most significant first
    for (size_t i = 0; i < d.size(); ++i) v[top - (e - static_cast<int>(i))] = d[i] - '0';
    return v;
  };
  auto minus = [](std::vector<int> a, const std::vector<int>& b) {
    for (size_t i = a.size(); i-- > 0;) {
      a[i] -= b[i];
      if (a[i] < 0) {
        a[i] += 10;
        --a[i - 1];
      }
    }
    return a;
  };
  const std::vector<int> x = digitsOf(exact.Digits, exact.Exponent);
  const std::vector<int> below = minus(x, digitsOf(low, lowExponent));
  const std::vector<int> above = minus(digitsOf(high, highExponent), x);
  if (below < above) return -1;
  if (above < below) return 1;
  return 0;
}

}  // namespace

std::string ShortestRealText(double x) {
  if (std::isnan(x)) return "nan";
  if (std::isinf(x)) return x < 0 ? "-inf" : "inf";
  const std::string sign = std::signbit(x) ? "-" : "";
  if (x == 0) return sign + "0";
  const TExactDecimal exact = ExactDecimal(std::fabs(x));
  std::string digits;
  int exponent = 0;
  for (int count = 1; count <= 17; ++count) {
    int lowExponent = 0;
    int highExponent = 0;
    const std::string low = CutDigits(exact, count, false, lowExponent);
    const bool exactly = static_cast<int>(exact.Digits.size()) <= count;
    const std::string high = exactly ? low : CutDigits(exact, count, true, highExponent);
    if (exactly) highExponent = lowExponent;
    const bool lowReads = ReadsBackAs(low, lowExponent, std::fabs(x));
    const bool highReads = !exactly && ReadsBackAs(high, highExponent, std::fabs(x));
    if (!lowReads && !highReads) continue;
    // Of two that read back, the nearer; halfway between them, the one with an even last digit.
    bool takeHigh = highReads && !lowReads;
    if (highReads && lowReads) {
      const int nearer = Nearer(exact, low, lowExponent, high, highExponent);
      takeHigh = nearer > 0 || (nearer == 0 && (exact.Digits[count - 1] - '0') % 2 != 0);
    }
    digits = takeHigh ? high : low;
    exponent = takeHigh ? highExponent : lowExponent;
    break;
  }
  const int n = static_cast<int>(digits.size());
  std::string scientific = digits.substr(0, 1);
  if (n > 1) scientific += "." + digits.substr(1);
  std::string power = std::to_string(exponent < 0 ? -exponent : exponent);
  if (power.size() < 2) power.insert(0, 1, '0');
  scientific += (exponent < 0 ? "e-" : "e+") + power;
  std::string fixed;
  if (exponent >= n - 1) {
    // A whole number is written with all its digits, as printf's fixed form writes it.
    const int exactCount = static_cast<int>(exact.Digits.size());
    fixed = exact.Digits + std::string(exact.Exponent + 1 - exactCount, '0');
  } else if (exponent >= 0) {
    fixed = digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
  } else {
    fixed = "0." + std::string(-exponent - 1, '0') + digits;
  }
  return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

}  // namespace velmora
