#include "run/builtins.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <string_view>
#include <unordered_map>

#include "model/translation.h"
#include "run/real_text.h"
#include "run/run_messages.h"

namespace velmora::run {
namespace {

// A new function needs a row here and a case in CallBuiltin. ArgumentCountText words any row with
// differing limits as 0 or 1 argument, which is true of random, the one such row.
constexpr TBuiltinInfo kBuiltins[] = {
    {TBuiltin::Abs, "abs", 1, 1},
    {TBuiltin::Sqr, "sqr", 1, 1},
    {TBuiltin::Sqrt, "sqrt", 1, 1},
    {TBuiltin::Round, "round", 1, 1},
    {TBuiltin::Trunc, "trunc", 1, 1},
    {TBuiltin::Frac, "frac", 1, 1},
    {TBuiltin::Int, "int", 1, 1},
    {TBuiltin::Odd, "odd", 1, 1},
    {TBuiltin::Ord, "ord", 1, 1},
    {TBuiltin::Chr, "chr", 1, 1},
    {TBuiltin::Succ, "succ", 1, 1},
    {TBuiltin::Pred, "pred", 1, 1},
    {TBuiltin::Length, "length", 1, 1},
    {TBuiltin::Copy, "copy", 3, 3},
    {TBuiltin::Pos, "pos", 2, 2},
    {TBuiltin::Upcase, "upcase", 1, 1},
    {TBuiltin::Lowercase, "lowercase", 1, 1},
    {TBuiltin::Trim, "trim", 1, 1},
    {TBuiltin::IntToStr, "inttostr", 1, 1},
    {TBuiltin::StrToInt, "strtoint", 1, 1},
    {TBuiltin::FloatToStr, "floattostr", 1, 1},
    {TBuiltin::Random, "random", 0, 1},
    {TBuiltin::Sin, "sin", 1, 1},
    {TBuiltin::Cos, "cos", 1, 1},
    {TBuiltin::Arctan, "arctan", 1, 1},
    {TBuiltin::Exp, "exp", 1, 1},
    {TBuiltin::Ln, "ln", 1, 1},
    {TBuiltin::Pi, "pi", 0, 0},
    {TBuiltin::Min, "min", 2, 2},
    {TBuiltin::Max, "max", 2, 2},
};

// 2^63, which a double holds exactly; the largest whole number, 2^63 - 1, it cannot, so ToWhole
// compares with < against this value.
constexpr double kTwoTo63 = 9223372036854775808.0;

[[noreturn]] void Fail(const std::string& message) {
  throw TRunFailure(message);
}

double Number(const TValue& v) {
  if (!v.IsNumber()) Fail(msg::TypeExpected(TrNoop("run", "Zahl"), v.Kind()));
  return v.NumberAsReal();
}

int64_t Whole(const TValue& v) {
  if (v.Kind() != TKind::Int) Fail(msg::TypeExpected(TrNoop("run", "ganze Zahl"), v.Kind()));
  return v.AsInt();
}

std::string Text(const TValue& v) {
  if (!v.IsText()) Fail(msg::TypeExpected(TrNoop("run", "Zeichenkette"), v.Kind()));
  return v.TextOf();
}

// The code of a character, or of a string of one character (as a line read from the input).
int CharCode(const TValue& v) {
  if (v.Kind() == TKind::Char) return v.AsChar();
  if (v.Kind() == TKind::Str && v.StrBytes().size() == 1) {
    return static_cast<unsigned char>(v.StrBytes()[0]);
  }
  Fail(msg::TypeExpected(TrNoop("run", "Zeichen"), v.Kind()));
}

void SetReal(TValue& out, double r) {
  if (!std::isfinite(r)) Fail(msg::Overflow());
  out.SetReal(r);
}

// A real rounded or cut to a whole number, which must fit into 64 bits.
int64_t ToWhole(double r) {
  // Written as a negated range so that NaN, for which both comparisons are false, fails too. -2^63
  // itself fits, 2^63 does not.
  if (!(r < kTwoTo63 && r >= -kTwoTo63)) Fail(msg::Overflow());
  return static_cast<int64_t>(r);
}

std::string ArgumentText(const TValue& v) {
  return DisplayText(v);
}

void SetChar(TValue& out, int64_t code) {
  if (code < 0 || code > 255) Fail(msg::CharCodeOutOfRange(code));
  out = TValue::Char(static_cast<unsigned char>(code));
}

// succ and pred: the next or previous whole number, character (also a line of one character
// that was read) or truth value.
void Step(const TValue& v, int delta, TValue& out) {
  switch (v.Kind()) {
    case TKind::Str:
      if (v.StrBytes().size() != 1) break;
      SetChar(out, static_cast<unsigned char>(v.StrBytes()[0]) + delta);
      return;
    case TKind::Int: {
      int64_t r;
      if (__builtin_add_overflow(v.AsInt(), delta, &r)) Fail(msg::Overflow());
      out.SetInt(r);
      return;
    }
    case TKind::Char:
      SetChar(out, v.AsChar() + delta);
      return;
    case TKind::Bool: {
      const int r = (v.AsBool() ? 1 : 0) + delta;
      if (r < 0 || r > 1) Fail(msg::Overflow());
      out.SetBool(r == 1);
      return;
    }
    default:
      break;
  }
  Fail(msg::TypeExpected(TrNoop("run", "ganze Zahl oder Zeichen"), v.Kind()));
}

// copy(s, index, count) as Free Pascal does it: an index below 1 counts as 1 without
// shortening the count; a part beyond the end is cut off.
std::string CopyOf(const std::string& s, int64_t index, int64_t count) {
  const int64_t length = static_cast<int64_t>(s.size());
  int64_t from = index - 1;
  if (index < 1) from = 0;
  if (from >= length || count <= 0) return {};
  // Compared with what is left rather than by adding from and count, whose sum could overflow. For
  // copy('abcdef', 5, 10) from is 4 and count shrinks from 10 to 2, giving 'ef'.
  if (count > length - from) count = length - from;
  return s.substr(static_cast<size_t>(from), static_cast<size_t>(count));
}

// Only the 26 ASCII letters change; other bytes, such as those of umlauts, stay as they are.
std::string ChangeCase(std::string s, bool upper) {
  for (char& c : s) {
    if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return s;
}

// strtoint: blanks before the number, a sign, decimal digits or $ and hex digits; nothing after.
int64_t ParseWhole(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  const bool hex = i < s.size() && s[i] == '$';
  if (hex) ++i;
  if (i >= s.size()) Fail(msg::NotAWholeNumber(s));
  // Accumulated as a negative number, which reaches the smallest whole number as well.
  int64_t value = 0;
  const int base = hex ? 16 : 10;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (hex && ((c | 0x20) >= 'a' && (c | 0x20) <= 'f')) {
      digit = (c | 0x20) - 'a' + 10;
    } else {
      Fail(msg::NotAWholeNumber(s));
    }
    // '42' runs 0, -4, -42 and is negated at the end; a step that leaves 64 bits is an error, so
    // $FFFFFFFFFFFFFFFF is refused and not read as -1.
    if (__builtin_mul_overflow(value, base, &value) ||
        __builtin_sub_overflow(value, digit, &value)) {
      Fail(msg::NotAWholeNumber(s));
    }
  }
  if (negative) return value;
  // 9223372036854775808 without a minus lands on the smallest number, which has no positive
  // counterpart.
  if (value == std::numeric_limits<int64_t>::min()) Fail(msg::NotAWholeNumber(s));
  return -value;
}

// Two whole numbers give a whole one; with a real among them both become real, so max(3, 2.5) is
// the real 3.
void MinMax(const TValue& a, const TValue& b, bool max, TValue& out) {
  if (a.Kind() == TKind::Int && b.Kind() == TKind::Int) {
    out.SetInt(max ? std::max(a.AsInt(), b.AsInt()) : std::min(a.AsInt(), b.AsInt()));
    return;
  }
  const double x = Number(a);
  const double y = Number(b);
  out.SetReal(max ? (x > y ? x : y) : (x < y ? x : y));
}

}  // namespace

std::optional<TBuiltinInfo> FindBuiltin(const std::string& folded) {
  // Asked for every name in every text.
  static const std::unordered_map<std::string_view, TBuiltinInfo> kByName = [] {
    // The keys are views of the string literals in kBuiltins, which last as long as the program.
    std::unordered_map<std::string_view, TBuiltinInfo> map;
    for (const TBuiltinInfo& info : kBuiltins) map.emplace(info.Name, info);
    return map;
  }();
  auto it = kByName.find(folded);
  if (it == kByName.end()) return std::nullopt;
  return it->second;
}

const char* ArgumentCountText(const TBuiltinInfo& info) {
  if (info.MinArgs != info.MaxArgs) return TrNoop("run", "0 oder 1 Argument");
  switch (info.MinArgs) {
    case 0:
      return TrNoop("run", "keine Argumente");
    case 1:
      return TrNoop("run", "1 Argument");
    case 2:
      return TrNoop("run", "2 Argumente");
    default:
      return TrNoop("run", "3 Argumente");
  }
}

TRandom::TCounted::result_type TRandom::TCounted::operator()() {
  ++Owner->drawn_;
  return Owner->engine_();
}

void TRandom::CatchUp() {
  if (!behind_) return;
  behind_ = false;
  engine_.seed(seed_);
  engine_.discard(drawn_);
}

int64_t TRandom::Below(int64_t n) {
  if (n == 0) return 0;
  CatchUp();
  TCounted engine{this};
  if (n > 0) return std::uniform_int_distribution<int64_t>(0, n - 1)(engine);
  return -std::uniform_int_distribution<int64_t>(0, -(n + 1))(engine);
}

double TRandom::Fraction() {
  CatchUp();
  TCounted engine{this};
  return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
}

void TRandom::Randomize() {
  const size_t k = seedsTaken_ - seedsForgotten_;
  if (k == seeds_.size()) {
    seeds_.push_back(static_cast<uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
  }
  seed_ = seeds_[k];
  ++seedsTaken_;
  drawn_ = 0;
  behind_ = false;
  engine_.seed(seed_);
}

void TRandom::SetPosition(const TPosition& position) {
  if (position.Seed == seed_ && position.Drawn == drawn_ && !behind_) {
    seedsTaken_ = position.Seeds;
    return;
  }
  seed_ = position.Seed;
  drawn_ = position.Drawn;
  seedsTaken_ = position.Seeds;
  behind_ = true;
}

void TRandom::ForgetSeeds(size_t count) {
  count = std::min(count, seeds_.size());
  seeds_.erase(seeds_.begin(), seeds_.begin() + static_cast<std::ptrdiff_t>(count));
  seedsForgotten_ += count;
}

void CallBuiltin(TBuiltin fn, const TValue* const* args, int count, TRandom& random, TValue& out) {
  static const TValue kNothing;
  const TValue& a = count > 0 ? *args[0] : kNothing;
  switch (fn) {
    case TBuiltin::Abs:
      if (a.Kind() == TKind::Int) {
        if (a.AsInt() == std::numeric_limits<int64_t>::min()) Fail(msg::Overflow());
        out.SetInt(a.AsInt() < 0 ? -a.AsInt() : a.AsInt());
      } else {
        out.SetReal(std::fabs(Number(a)));
      }
      return;
    case TBuiltin::Sqr:
      if (a.Kind() == TKind::Int) {
        int64_t r;
        if (__builtin_mul_overflow(a.AsInt(), a.AsInt(), &r)) Fail(msg::Overflow());
        out.SetInt(r);
      } else {
        const double x = Number(a);
        SetReal(out, x * x);
      }
      return;
    case TBuiltin::Sqrt: {
      const double x = Number(a);
      if (x < 0) Fail(msg::NotDefinedFor("sqrt", ArgumentText(a)));
      out.SetReal(std::sqrt(x));
      return;
    }
    case TBuiltin::Round:
      // Halves go to the even neighbour, as Free Pascal rounds.
      out.SetInt(a.Kind() == TKind::Int ? a.AsInt() : ToWhole(std::nearbyint(Number(a))));
      return;
    case TBuiltin::Trunc:
      out.SetInt(a.Kind() == TKind::Int ? a.AsInt() : ToWhole(std::trunc(Number(a))));
      return;
    case TBuiltin::Frac: {
      const double x = Number(a);
      out.SetReal(x - std::trunc(x));
      return;
    }
    case TBuiltin::Int:
      out.SetReal(std::trunc(Number(a)));
      return;
    case TBuiltin::Odd:
      out.SetBool(Whole(a) % 2 != 0);
      return;
    case TBuiltin::Ord:
      if (a.Kind() == TKind::Int) {
        out.SetInt(a.AsInt());
      } else if (a.Kind() == TKind::Bool) {
        out.SetInt(a.AsBool() ? 1 : 0);
      } else {
        out.SetInt(CharCode(a));
      }
      return;
    case TBuiltin::Chr:
      SetChar(out, Whole(a));
      return;
    case TBuiltin::Succ:
      Step(a, +1, out);
      return;
    case TBuiltin::Pred:
      Step(a, -1, out);
      return;
    case TBuiltin::Length:
      if (a.Kind() == TKind::Array) {
        out.SetInt(static_cast<int64_t>(a.ArrayRef().Size()));
      } else {
        out.SetInt(static_cast<int64_t>(Text(a).size()));
      }
      return;
    case TBuiltin::Copy:
      out = TValue::Str(CopyOf(Text(a), Whole(*args[1]), Whole(*args[2])));
      return;
    case TBuiltin::Pos: {
      const std::string sub = Text(a);
      const std::string s = Text(*args[1]);
      const size_t at = sub.empty() ? std::string::npos : s.find(sub);
      out.SetInt(at == std::string::npos ? 0 : static_cast<int64_t>(at) + 1);
      return;
    }
    case TBuiltin::Upcase:
    case TBuiltin::Lowercase: {
      const bool upper = fn == TBuiltin::Upcase;
      if (a.Kind() == TKind::Char) {
        out = TValue::Char(static_cast<unsigned char>(ChangeCase(a.TextOf(), upper)[0]));
      } else {
        out = TValue::Str(ChangeCase(Text(a), upper));
      }
      return;
    }
    case TBuiltin::Trim: {
      const std::string s = Text(a);
      size_t first = 0;
      size_t last = s.size();
      while (first < last && static_cast<unsigned char>(s[first]) <= ' ') ++first;
      while (last > first && static_cast<unsigned char>(s[last - 1]) <= ' ') --last;
      out = TValue::Str(s.substr(first, last - first));
      return;
    }
    case TBuiltin::IntToStr:
      out = TValue::Str(std::to_string(Whole(a)));
      return;
    case TBuiltin::StrToInt:
      out.SetInt(ParseWhole(Text(a)));
      return;
    case TBuiltin::FloatToStr:
      out = TValue::Str(FloatToStrText(Number(a)));
      return;
    case TBuiltin::Random:
      if (count == 0) {
        out.SetReal(random.Fraction());
      } else {
        out.SetInt(random.Below(Whole(a)));
      }
      return;
    case TBuiltin::Sin:
      out.SetReal(std::sin(Number(a)));
      return;
    case TBuiltin::Cos:
      out.SetReal(std::cos(Number(a)));
      return;
    case TBuiltin::Arctan:
      out.SetReal(std::atan(Number(a)));
      return;
    case TBuiltin::Exp:
      SetReal(out, std::exp(Number(a)));
      return;
    case TBuiltin::Ln: {
      const double x = Number(a);
      if (x <= 0) Fail(msg::NotDefinedFor("ln", ArgumentText(a)));
      out.SetReal(std::log(x));
      return;
    }
    case TBuiltin::Pi:
      out.SetReal(3.14159265358979323846);
      return;
    case TBuiltin::Min:
    case TBuiltin::Max:
      MinMax(a, *args[1], fn == TBuiltin::Max, out);
      return;
  }
}

}  // namespace velmora::run
