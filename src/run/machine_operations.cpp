// The machine's operations in their general form: every kind of operand, every error with its
// message, in the order Pascal computes the operands.
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_set>

#include "model/decimal_real.h"
#include "model/translation.h"
#include "run/machine.h"
#include "run/program.h"
#include "run/real_text.h"
#include "run/recorder.h"
#include "run/run_messages.h"

namespace velmora::run {
namespace {

[[noreturn]] void Fail(const std::string& message) {
  throw TRunFailure(message);
}

const char* OpText(TOpcode op) {
  switch (op) {
    case TOpcode::Add:
    case TOpcode::Pos:
      return "+";
    case TOpcode::Sub:
    case TOpcode::Neg:
      return "-";
    case TOpcode::Mul:
      return "*";
    case TOpcode::RealDiv:
      return "/";
    case TOpcode::Div:
      return "div";
    case TOpcode::Mod:
      return "mod";
    case TOpcode::And:
      return "and";
    case TOpcode::Or:
      return "or";
    case TOpcode::Xor:
      return "xor";
    case TOpcode::Not:
      return "not";
    default:
      return "?";
  }
}

const char* RelationText(uint8_t mask) {
  switch (mask) {
    case 0b010:
      return "=";
    case 0b101:
      return "<>";
    case 0b100:
      return "<";
    case 0b110:
      return "<=";
    case 0b001:
      return ">";
    default:
      return ">=";
  }
}

// The text of a string or character without copying a string.
std::string_view TextView(const TValue& v, char& single) {
  if (v.Kind() == TKind::Char) {
    single = static_cast<char>(v.AsChar());
    return std::string_view(&single, 1);
  }
  return v.StrBytes();
}

void SetFinite(TValue& out, double r) {
  if (!std::isfinite(r)) Fail(msg::Overflow());
  out.SetReal(r);
}

// + - * div mod of whole numbers, as Pascal computes them.
int64_t WholeArithmetic(TOpcode op, int64_t x, int64_t y) {
  int64_t r = 0;
  switch (op) {
    case TOpcode::Add:
      if (__builtin_add_overflow(x, y, &r)) Fail(msg::Overflow());
      return r;
    case TOpcode::Sub:
      if (__builtin_sub_overflow(x, y, &r)) Fail(msg::Overflow());
      return r;
    case TOpcode::Mul:
      if (__builtin_mul_overflow(x, y, &r)) Fail(msg::Overflow());
      return r;
    case TOpcode::Div:
      if (y == 0) Fail(msg::DivisionByZero());
      if (y == -1 && x == std::numeric_limits<int64_t>::min()) Fail(msg::Overflow());
      return x / y;  // truncates, as Pascal's div
    default:
      if (y == 0) Fail(msg::DivisionByZero());
      return y == -1 ? 0 : x % y;  // the sign of the dividend, as Pascal's mod
  }
}

// A character, or a string of one character (as a line read): its code.
std::optional<unsigned char> SingleCharacter(const TValue& v) {
  if (v.Kind() == TKind::Char) return v.AsChar();
  if (v.Kind() == TKind::Str && v.StrBytes().size() == 1) {
    return static_cast<unsigned char>(v.StrBytes()[0]);
  }
  return std::nullopt;
}

// The code of an ordinal value for in: whole numbers, characters (also a one-character string)
// and truth values; the kind tells the three apart.
struct TOrdinal {
  TKind Kind;
  int64_t Value;
};

std::optional<TOrdinal> OrdinalOf(const TValue& v) {
  switch (v.Kind()) {
    case TKind::Int:
      return TOrdinal{TKind::Int, v.AsInt()};
    case TKind::Bool:
      return TOrdinal{TKind::Bool, v.AsBool() ? 1 : 0};
    default:
      if (const std::optional<unsigned char> c = SingleCharacter(v)) {
        return TOrdinal{TKind::Char, *c};
      }
      return std::nullopt;
  }
}

// Roughly where the first significant digit of a number in Pascal's form stands: positive for
// numbers of 1 and more, negative below. Used only for numbers too large or small for a double.
long long DecimalMagnitude(std::string_view s) {
  const size_t e = s.find_first_of("eE");
  long long exponent = 0;
  if (e != std::string_view::npos) {
    std::string_view digits = s.substr(e + 1);
    const bool negative = !digits.empty() && digits[0] == '-';
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) digits.remove_prefix(1);
    for (char c : digits) exponent = std::min<long long>(exponent * 10 + (c - '0'), 1000000);
    if (negative) exponent = -exponent;
    s = s.substr(0, e);
  }
  size_t i = 0;
  while (i < s.size() && s[i] == '0') ++i;
  long long whole = 0;
  while (i < s.size() && s[i] != '.') {
    ++whole;
    ++i;
  }
  if (whole > 0) return exponent + whole;
  long long zeros = 0;
  for (++i; i < s.size() && s[i] == '0'; ++i) ++zeros;
  return exponent - zeros;
}

std::string Padded(std::string text, long long width) {
  if (width > static_cast<long long>(text.size())) text.insert(0, width - text.size(), ' ');
  return text;
}

}  // namespace

void TMachine::NoValue(int reg) const {
  Fail(msg::NoValue(reg < code_.Slots ? names_[reg] : std::string("?")));
}

void TMachine::Arithmetic(TOpcode op, int a, int b, TValue& out) {
  const TValue& x = regs_[a].Value;
  if (x.IsNone()) NoValue(a);
  const TValue& y = regs_[b].Value;
  if (y.IsNone()) NoValue(b);
  if (op == TOpcode::And || op == TOpcode::Or || op == TOpcode::Xor) {
    // On truth values logical (and, or have stopped early before when the left decides); on
    // whole numbers bitwise.
    if (x.Kind() == TKind::Bool && y.Kind() == TKind::Bool) {
      const bool p = x.AsBool();
      const bool q = y.AsBool();
      out.SetBool(op == TOpcode::And ? p && q : op == TOpcode::Or ? p || q : p != q);
      return;
    }
    if (x.Kind() != TKind::Int || y.Kind() != TKind::Int) {
      Fail(msg::TypeBinary(x.Kind(), OpText(op), y.Kind()));
    }
    const int64_t p = x.AsInt();
    const int64_t q = y.AsInt();
    out.SetInt(op == TOpcode::And ? (p & q) : op == TOpcode::Or ? (p | q) : (p ^ q));
    return;
  }
  if (op == TOpcode::Add && x.IsText() && y.IsText()) {
    char c1, c2;
    const std::string_view p = TextView(x, c1);
    const std::string_view q = TextView(y, c2);
    if (p.size() + q.size() > kMaxStringLength) Fail(msg::StringTooLong(kMaxStringLength));
    std::string joined;
    joined.reserve(p.size() + q.size());
    joined.append(p).append(q);
    NoteAllocation(joined.size());
    out = TValue::Str(std::move(joined));
    return;
  }
  if (x.Kind() == TKind::Int && y.Kind() == TKind::Int && op != TOpcode::RealDiv) {
    out.SetInt(WholeArithmetic(op, x.AsInt(), y.AsInt()));
    return;
  }
  if (!x.IsNumber() || !y.IsNumber() || op == TOpcode::Div || op == TOpcode::Mod) {
    Fail(msg::TypeBinary(x.Kind(), OpText(op), y.Kind()));
  }
  const double p = x.NumberAsReal();
  const double q = y.NumberAsReal();
  switch (op) {
    case TOpcode::Add:
      SetFinite(out, p + q);
      return;
    case TOpcode::Sub:
      SetFinite(out, p - q);
      return;
    case TOpcode::Mul:
      SetFinite(out, p * q);
      return;
    default:
      if (q == 0) Fail(msg::DivisionByZero());
      SetFinite(out, p / q);
      return;
  }
}

int TMachine::Order(int a, int b, uint8_t relation) {
  const TValue& x = regs_[a].Value;
  if (x.IsNone()) NoValue(a);
  const TValue& y = regs_[b].Value;
  if (y.IsNone()) NoValue(b);
  if (x.Kind() == TKind::Int && y.Kind() == TKind::Int) {
    return (x.AsInt() > y.AsInt()) - (x.AsInt() < y.AsInt());
  }
  if (x.IsNumber() && y.IsNumber()) {
    const double p = x.NumberAsReal();
    const double q = y.NumberAsReal();
    return (p > q) - (p < q);
  }
  if (x.IsText() && y.IsText()) {
    char c1, c2;
    const int c = TextView(x, c1).compare(TextView(y, c2));
    return (c > 0) - (c < 0);
  }
  if (x.Kind() == TKind::Bool && y.Kind() == TKind::Bool) {
    return static_cast<int>(x.AsBool()) - static_cast<int>(y.AsBool());
  }
  Fail(msg::TypeBinary(x.Kind(), RelationText(relation), y.Kind()));
}

void TMachine::Unary(TOpcode op, int b, TValue& out) {
  const TValue& x = regs_[b].Value;
  if (x.IsNone()) NoValue(b);
  if (op == TOpcode::Not) {
    if (x.Kind() == TKind::Bool) {
      out.SetBool(!x.AsBool());
    } else if (x.Kind() == TKind::Int) {
      out.SetInt(~x.AsInt());
    } else {
      Fail(msg::TypeUnary("not", x.Kind()));
    }
    return;
  }
  if (x.Kind() == TKind::Int) {
    if (op == TOpcode::Neg && x.AsInt() == std::numeric_limits<int64_t>::min()) {
      Fail(msg::Overflow());
    }
    out.SetInt(op == TOpcode::Neg ? -x.AsInt() : x.AsInt());
    return;
  }
  if (x.Kind() == TKind::Real) {
    out.SetReal(op == TOpcode::Neg ? -x.AsReal() : x.AsReal());
    return;
  }
  Fail(msg::TypeUnary(OpText(op), x.Kind()));
}

void TMachine::Check(TCheck what, int r) {
  const TValue& v = regs_[r].Value;
  if (v.IsNone()) NoValue(r);
  switch (what) {
    case TCheck::Value:
      return;
    case TCheck::Whole:
      if (v.Kind() != TKind::Int) Fail(msg::TypeExpected(TrNoop("run", "ganze Zahl"), v.Kind()));
      return;
    case TCheck::Width:
      if (v.Kind() != TKind::Int) Fail(msg::TypeExpected(TrNoop("run", "ganze Zahl"), v.Kind()));
      if (v.AsInt() > kMaxWriteWidth) Fail(msg::WidthTooLarge(v.AsInt(), kMaxWriteWidth));
      return;
    case TCheck::Index:
      if (v.Kind() != TKind::Int && !v.IsText()) {
        Fail(msg::TypeExpected(TrNoop("run", "ganze Zahl oder Zeichenkette als Index"), v.Kind()));
      }
      return;
    case TCheck::NoArray:
      if (v.Kind() == TKind::Array) Fail(msg::ArrayInArray());
      return;
    case TCheck::Character:
      if (!SingleCharacter(v)) Fail(msg::TypeExpected(TrNoop("run", "Zeichen"), v.Kind()));
      return;
    case TCheck::Truth:
      if (v.Kind() != TKind::Bool)
        Fail(msg::TypeExpected(TrNoop("run", "Wahrheitswert"), v.Kind()));
      return;
  }
}

TIndex TMachine::IndexOf(int first, int second) const {
  TIndex key;
  key.Count = second >= 0 ? 2 : 1;
  for (int i = 0; i < key.Count; ++i) {
    const int r = i == 0 ? first : second;
    const TValue& v = regs_[r].Value;
    if (v.IsNone()) NoValue(r);
    TIndexPart& part = key.Parts[i];
    if (v.Kind() == TKind::Int) {
      part.Number = v.AsInt();
    } else if (v.IsText()) {
      part.IsText = true;
      part.Text = v.TextOf();
    } else {
      Fail(msg::TypeExpected(TrNoop("run", "ganze Zahl oder Zeichenkette als Index"), v.Kind()));
    }
  }
  return key;
}

void TMachine::ElementOf(int whole, int first, int second, TValue& out) {
  if (regs_[whole].Value.IsNone()) NoValue(whole);
  ElementAt(whole, IndexOf(first, second), out);
}

bool TMachine::ElementTruth(int whole, int index) {
  TValue element;
  ElementOf(whole, index, -1, element);
  if (element.Kind() != TKind::Bool)
    Fail(msg::TypeExpected(TrNoop("run", "Wahrheitswert"), element.Kind()));
  return element.AsBool();
}

void TMachine::ElementAt(int whole, const TIndex& key, TValue& out) {
  const TValue& w = regs_[whole].Value;
  if (w.Kind() == TKind::Array) {
    TValue element;
    if (!w.ArrayRef().Find(key, element)) Fail(msg::NoValue(names_[whole] + DisplayIndex(key)));
    out = std::move(element);
    return;
  }
  if (w.IsText() && key.IsWhole()) {
    char c;
    const std::string_view s = TextView(w, c);
    const int64_t i = key.Parts[0].Number;
    if (i < 1 || i > static_cast<int64_t>(s.size())) Fail(msg::StringIndexOutOfRange(i, s.size()));
    out.SetChar(static_cast<unsigned char>(s[i - 1]));
    return;
  }
  Fail(msg::TypeExpected(TrNoop("run", "Feld oder Zeichenkette"), w.Kind()));
}

void TMachine::StoreElement(int value, int whole, int first, int second) {
  const TValue& v = regs_[value].Value;
  if (v.IsNone()) NoValue(value);
  if (v.Kind() == TKind::Array) Fail(msg::ArrayInArray());
  StoreAt(whole, IndexOf(first, second), v);
}

void TMachine::StoreAt(int whole, const TIndex& key, const TValue& v) {
  TValue& w = regs_[whole].Value;
  // What the record keeps: the whole value when it is replaced (a new array, a copy of a shared
  // one, a character that becomes a string), else the element or character it had.
  bool saved = false;
  if (w.IsNone() || w.IsShared() || w.Kind() == TKind::Char) {
    if (rec_) SaveRegister(whole);
    saved = true;
  }
  if (w.IsNone()) w = TValue::NewArray();
  if (w.Kind() == TKind::Array) {
    if (rec_ && !saved) {
      TValue old;
      const bool present = w.ArrayRef().Find(key, old);
      rec_->SaveElementAt(whole, regs_[whole], key, present ? &old : nullptr);
    }
    // A shared array is copied before it is changed.
    if (w.IsShared()) NoteAllocation(w.ArrayRef().Bytes());
    TArrayBox& box = w.MutableArray();
    size_t grown = 0;
    box.Put(key, v, grown);
    if (grown > 0) NoteAllocation(grown);
    return;
  }
  // A variable that holds one character is a string of one (t := 'h'; t[1] := 'x').
  if (w.IsText() && key.IsWhole()) {
    const int64_t i = key.Parts[0].Number;
    const size_t length = w.Kind() == TKind::Char ? 1 : w.StrBytes().size();
    if (i < 1 || i > static_cast<int64_t>(length)) Fail(msg::StringIndexOutOfRange(i, length));
    const std::optional<unsigned char> c = SingleCharacter(v);
    if (!c) Fail(msg::TypeExpected(TrNoop("run", "Zeichen"), v.Kind()));
    if (rec_ && !saved) {
      rec_->SaveStringChar(whole, regs_[whole], static_cast<size_t>(i - 1),
                           static_cast<unsigned char>(w.StrBytes()[i - 1]));
    }
    if (w.Kind() == TKind::Char) w = TValue::Str(w.TextOf());
    if (w.IsShared()) NoteAllocation(w.StrBytes().size());
    w.MutableStr()[i - 1] = static_cast<char>(*c);
    return;
  }
  Fail(msg::TypeExpected(TrNoop("run", "Feld oder Zeichenkette"), w.Kind()));
}

void TMachine::IncDec(bool inc, int amount, int slot, int first, int second) {
  int64_t n = 1;
  if (amount >= 0) {
    const TValue& a = regs_[amount].Value;
    if (a.IsNone()) NoValue(amount);
    if (a.Kind() != TKind::Int) Fail(msg::TypeExpected(TrNoop("run", "ganze Zahl"), a.Kind()));
    n = a.AsInt();
  }
  if (regs_[slot].Value.IsNone()) NoValue(slot);
  // An element's index is computed once: it is read and stored at the same place.
  std::optional<TIndex> key;
  TValue element;
  const TValue* current = &regs_[slot].Value;
  if (first >= 0) {
    key = IndexOf(first, second);
    ElementAt(slot, *key, element);
    current = &element;
  }
  TValue result;
  if (current->Kind() == TKind::Int) {
    int64_t r;
    const bool overflow = inc ? __builtin_add_overflow(current->AsInt(), n, &r)
                              : __builtin_sub_overflow(current->AsInt(), n, &r);
    if (overflow) Fail(msg::Overflow());
    result = TValue::Int(r);
  } else if (const std::optional<unsigned char> c = SingleCharacter(*current)) {
    // A character, also a line of one character that was read.
    int64_t code;
    const bool overflow = inc ? __builtin_add_overflow(int64_t{*c}, n, &code)
                              : __builtin_sub_overflow(int64_t{*c}, n, &code);
    if (overflow) {
      code = (n < 0) == inc ? std::numeric_limits<int64_t>::min()
                            : std::numeric_limits<int64_t>::max();
    }
    if (code < 0 || code > 255) Fail(msg::CharCodeOutOfRange(code));
    result = TValue::Char(static_cast<unsigned char>(code));
  } else {
    Fail(msg::TypeUnary(inc ? "inc" : "dec", current->Kind()));
  }
  if (key) {
    StoreAt(slot, *key, result);
  } else {
    if (rec_) SaveRegister(slot);
    regs_[slot].Value = result;
  }
}

void TMachine::Call(TBuiltin fn, int a, int b, int c, TValue& out) {
  const TValue* args[3] = {};
  int count = 0;
  for (int r : {a, b, c}) {
    if (r < 0) break;
    if (regs_[r].Value.IsNone()) NoValue(r);
    args[count++] = &regs_[r].Value;
  }
  if (rec_ && fn == TBuiltin::Random) rec_->SaveRandom(random_.Position());
  CallBuiltin(fn, args, count, random_, out);
  if (out.Kind() == TKind::Str) NoteAllocation(out.StrBytes().size());
}

void TMachine::Write(int value, int width, int decimals) {
  const TValue& v = regs_[value].Value;
  if (v.IsNone()) NoValue(value);
  std::optional<long long> w;
  std::optional<long long> d;
  if (width >= 0) {
    Check(TCheck::Width, width);
    w = regs_[width].Value.AsInt();
  }
  if (decimals >= 0) {
    Check(TCheck::Whole, decimals);
    d = regs_[decimals].Value.AsInt();
  }
  const long long pad = w.value_or(0);
  std::string text;
  switch (v.Kind()) {
    case TKind::Int:
      // With decimals a whole number is written as the real it equals.
      text = d ? WriteRealText(static_cast<double>(v.AsInt()), w, d)
               : Padded(std::to_string(v.AsInt()), pad);
      break;
    case TKind::Real:
      text = WriteRealText(v.AsReal(), w, d);
      break;
    case TKind::Bool:
    case TKind::Char:
    case TKind::Str:
      if (d) Fail(msg::TypeExpected(TrNoop("run", "Zahl"), v.Kind()));
      text = Padded(v.Kind() == TKind::Bool ? (v.AsBool() ? "TRUE" : "FALSE") : v.TextOf(), pad);
      break;
    default:
      Fail(msg::TypeExpected(TrNoop("run", "Zahl, Zeichenkette oder Wahrheitswert"), v.Kind()));
  }
  output_->Write(text);
}

TValue TMachine::ValueOfLine(const std::string& line) {
  if (line.size() > kMaxStringLength) Fail(msg::InputLineTooLong(kMaxStringLength));
  size_t first = 0;
  size_t last = line.size();
  while (first < last && (line[first] == ' ' || line[first] == '\t')) ++first;
  while (last > first && (line[last - 1] == ' ' || line[last - 1] == '\t')) --last;
  std::string_view s(line.data() + first, last - first);
  std::string_view unsigned_ = s;
  if (!unsigned_.empty() && (unsigned_[0] == '+' || unsigned_[0] == '-')) {
    unsigned_.remove_prefix(1);
  }
  // Pascal's forms only: digits, an optional fraction and exponent; no "inf", "nan" or hex.
  bool digits = false;
  bool form = !unsigned_.empty();
  bool whole = true;
  size_t i = 0;
  while (i < unsigned_.size() && std::isdigit(static_cast<unsigned char>(unsigned_[i]))) {
    digits = true;
    ++i;
  }
  if (i < unsigned_.size() && unsigned_[i] == '.') {
    whole = false;
    ++i;
    while (i < unsigned_.size() && std::isdigit(static_cast<unsigned char>(unsigned_[i]))) {
      digits = true;
      ++i;
    }
  }
  if (digits && i < unsigned_.size() && (unsigned_[i] == 'e' || unsigned_[i] == 'E')) {
    whole = false;
    ++i;
    if (i < unsigned_.size() && (unsigned_[i] == '+' || unsigned_[i] == '-')) ++i;
    const size_t exponentStart = i;
    while (i < unsigned_.size() && std::isdigit(static_cast<unsigned char>(unsigned_[i]))) ++i;
    if (i == exponentStart) form = false;
  }
  if (!digits || i != unsigned_.size()) form = false;
  if (form) {
    const bool negative = !s.empty() && s[0] == '-';
    const std::string_view number = !s.empty() && s[0] == '+' ? s.substr(1) : s;
    if (whole) {
      int64_t v = 0;
      auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), v);
      if (ec == std::errc() && end == number.data() + number.size()) return TValue::Int(v);
    }
    double r = 0;
    if (ReadDecimalReal(number.data(), number.data() + number.size(), r).Ec == std::errc()) {
      return TValue::Real(r);
    }
    // Too small for a double reads as zero; too large is more than a real can hold.
    if (DecimalMagnitude(unsigned_) > 0) Fail(msg::Overflow());
    return TValue::Real(negative ? -0.0 : 0.0);
  }
  NoteAllocation(line.size());
  return TValue::Str(line);
}

bool TMachine::ForInit(const TInstr& in) {
  const int b = in.B / static_cast<int>(sizeof(TRegister));
  const int c = in.C / static_cast<int>(sizeof(TRegister));
  const TValue& start = regs_[b].Value;
  if (start.IsNone()) NoValue(b);
  const TValue& end = regs_[c].Value;
  if (end.IsNone()) NoValue(c);
  // Whole numbers, or characters (also strings of one character, as lines read).
  int64_t first, last;
  bool chars = false;
  const std::optional<unsigned char> c1 = SingleCharacter(start);
  const std::optional<unsigned char> c2 = SingleCharacter(end);
  if (start.Kind() == TKind::Int && end.Kind() == TKind::Int) {
    first = start.AsInt();
    last = end.AsInt();
  } else if (c1 && c2) {
    chars = true;
    first = *c1;
    last = *c2;
  } else if (start.Kind() != TKind::Int && !c1) {
    Fail(msg::TypeExpected(TrNoop("run", "ganze Zahl"), start.Kind()));
  } else {
    Fail(msg::TypeExpected(start.Kind() == TKind::Int ? "ganze Zahl" : "Zeichen", end.Kind()));
  }
  // The body does not run when start > end, and the variable keeps its value.
  if (first > last) return false;
  TLoopState& state = loops_[in.A];
  const int slot = code_.Loops[in.A].Slot;
  if (rec_) {
    rec_->SaveLoopInit(in.A, state.Counter, state.Last, state.Characters);
    SaveRegister(slot);
  }
  state.Counter = first;
  state.Last = last;
  state.Characters = chars;
  if (chars) {
    regs_[slot].Value.SetChar(static_cast<unsigned char>(first));
  } else {
    regs_[slot].Value.SetInt(first);
  }
  regs_[slot].ChangedAt = steps_;
  return true;
}

void TMachine::InCheck(int x) const {
  const TValue& v = regs_[x].Value;
  if (v.IsNone()) NoValue(x);
  if (!OrdinalOf(v))
    Fail(msg::TypeExpected(TrNoop("run", "ganze Zahl, Zeichen oder Wahrheitswert"), v.Kind()));
}

bool TMachine::InValue(int x, int value) const {
  const TValue& left = regs_[x].Value;
  const TValue& v = regs_[value].Value;
  if (v.IsNone()) NoValue(value);
  const std::optional<TOrdinal> a = OrdinalOf(left);
  const std::optional<TOrdinal> b = OrdinalOf(v);
  if (!b || b->Kind != a->Kind) Fail(msg::TypeBinary(left.Kind(), "in", v.Kind()));
  return a->Value == b->Value;
}

bool TMachine::InRange(int x, int low, int high) const {
  const TValue& left = regs_[x].Value;
  const std::optional<TOrdinal> a = OrdinalOf(left);
  const std::optional<TOrdinal> lo = OrdinalOf(regs_[low].Value);
  const TValue& h = regs_[high].Value;
  if (h.IsNone()) NoValue(high);
  const std::optional<TOrdinal> hi = OrdinalOf(h);
  if (!hi || hi->Kind != a->Kind) Fail(msg::TypeBinary(left.Kind(), "in", h.Kind()));
  return lo->Value <= a->Value && a->Value <= hi->Value;
}

void TMachine::AppendCheck(int target, int list, int count) {
  (void)target;
  for (; appendChecked_ < count; ++appendChecked_) {
    const int r = code_.Lists[list + appendChecked_];
    const TValue& piece = regs_[r].Value;
    if (piece.IsNone()) NoValue(r);
    if (!piece.IsText()) Fail(msg::TypeBinary(TKind::Str, "+", piece.Kind()));
    appendLength_ += piece.Kind() == TKind::Char ? 1 : piece.StrBytes().size();
    if (appendLength_ > kMaxStringLength) Fail(msg::StringTooLong(kMaxStringLength));
  }
}

void TMachine::AppendAll(int target, int list, int count) {
  AppendCheck(target, list, count);
  TValue& s = regs_[target].Value;
  const size_t before = s.StrBytes().size();
  if (rec_) {
    if (s.IsShared()) {
      SaveRegister(target);
    } else {
      rec_->SaveStringLength(target, regs_[target], before);
    }
  }
  if (s.IsShared()) NoteAllocation(before);
  std::string& bytes = s.MutableStr();
  for (int k = 0; k < count; ++k) {
    const TValue& piece = regs_[code_.Lists[list + k]].Value;
    if (piece.Kind() == TKind::Char) {
      bytes.push_back(static_cast<char>(piece.AsChar()));
    } else if (piece.Box() == s.Box()) {
      bytes.append(std::string(bytes.data(), before));  // s := s + s: the string as it was
    } else {
      bytes.append(piece.StrBytes());
    }
  }
  NoteAllocation(bytes.size() - before);
}

// Strings and array elements are counted as they are made; the memory that variables really hold
// (the bytes of their strings and elements) is measured now and then (most of what was made is
// gone again by then), the closer to the limit the more often, and the run stops when it exceeds
// the limit.
void TMachine::MeasureMemory() {
  allocatedSinceCheck_ = 0;
  const size_t limit = kMaxLiveMemoryMiB << 20;
  const size_t live = LiveBytes();
  if (live > limit) Fail(msg::TooMuchMemory(kMaxLiveMemoryMiB));
  nextCheck_ = std::clamp((limit - live) / 2, size_t{1} << 20, size_t{32} << 20);
}

size_t TMachine::LiveBytes() const {
  // Copies share their box: each box counts once.
  std::unordered_set<const void*> seen;
  size_t total = 0;
  auto text = [&](const TValue& v) {
    if (v.Kind() == TKind::Str && seen.insert(v.Box()).second) {
      total += sizeof(TStringBox) + v.StrBytes().size();
    }
  };
  const int constants = static_cast<int>(code_.Constants.size());
  for (int r = 0; r < code_.Registers; ++r) {
    if (r == code_.Slots) r += constants;
    if (r >= code_.Registers) break;
    const TValue& v = regs_[r].Value;
    text(v);
    if (v.Kind() != TKind::Array || !seen.insert(v.Box()).second) continue;
    const TArrayBox& box = v.ArrayRef();
    total += sizeof(TArrayBox) + box.Bytes();
    if (box.Strings() == 0) continue;
    box.ForEach([&](const TIndex&, const TValue& element) {
      text(element);
      return true;
    });
  }
  return total;
}

}  // namespace velmora::run
