#include "run/evaluator.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_set>

#include "run/real_text.h"
#include "run/run_messages.h"

namespace velmora::run {
namespace {

[[noreturn]] void Fail(const std::string& message) {
  throw TRunFailure(message);
}

const char* OpText(TOp op) {
  switch (op) {
    case TOp::Add:
      return "+";
    case TOp::Sub:
      return "-";
    case TOp::Mul:
      return "*";
    case TOp::RealDiv:
      return "/";
    case TOp::Div:
      return "div";
    case TOp::Mod:
      return "mod";
    case TOp::And:
      return "and";
    case TOp::Or:
      return "or";
    case TOp::Xor:
      return "xor";
    case TOp::Eq:
      return "=";
    case TOp::Ne:
      return "<>";
    case TOp::Lt:
      return "<";
    case TOp::Le:
      return "<=";
    case TOp::Gt:
      return ">";
    case TOp::Ge:
      return ">=";
    case TOp::In:
      return "in";
    case TOp::Neg:
      return "-";
    case TOp::Pos:
      return "+";
    case TOp::Not:
      return "not";
    default:
      return "?";
  }
}

// The text of a string or character without copying a string.
std::string_view TextView(const TValue& v, char& single) {
  // A character is put into single and viewed there, so the caller's variable must outlive the
  // view.
  if (v.Kind() == TKind::Char) {
    single = static_cast<char>(v.AsChar());
    return std::string_view(&single, 1);
  }
  return v.StrBytes();
}

bool RelationHolds(TOp op, int c) {
  switch (op) {
    case TOp::Eq:
      return c == 0;
    case TOp::Ne:
      return c != 0;
    case TOp::Lt:
      return c < 0;
    case TOp::Le:
      return c <= 0;
    case TOp::Gt:
      return c > 0;
    default:
      return c >= 0;
  }
}

void SetRealChecked(TValue& out, double r) {
  if (!std::isfinite(r)) Fail(msg::Overflow());
  out.SetReal(r);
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
    case TKind::Char:
      return TOrdinal{TKind::Char, v.AsChar()};
    case TKind::Bool:
      return TOrdinal{TKind::Bool, v.AsBool() ? 1 : 0};
    case TKind::Str:
      if (v.StrBytes().size() == 1) {
        return TOrdinal{TKind::Char, static_cast<unsigned char>(v.StrBytes()[0])};
      }
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

// Roughly where the first significant digit of a number in Pascal's form stands: positive for
// numbers of 1 and more, negative below. Used only for numbers too large or small for a double.
long long DecimalMagnitude(std::string_view s) {
  // s must have no sign, as the loop over the whole digits would count it. '1e400' gives 400 + 1 =
  // 401, '1e-400' gives -400 + 1 = -399, and '0.001' gives -2 for the two zeros after the point.
  const size_t e = s.find_first_of("eE");
  long long exponent = 0;
  if (e != std::string_view::npos) {
    std::string_view digits = s.substr(e + 1);
    const bool negative = !digits.empty() && digits[0] == '-';
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) digits.remove_prefix(1);
    // Capped at a million at each step, so an exponent of any length cannot overflow.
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

// Pads on the left, so '42' with width 5 becomes three blanks and 42. A text longer than width is
// kept whole, and a zero or negative width changes nothing.
std::string Padded(std::string text, long long width) {
  if (width > static_cast<long long>(text.size())) text.insert(0, width - text.size(), ' ');
  return text;
}

// The operators that group from the left: a chain of them is the left spine of its tree.
bool IsChainOperator(TOp op) {
  return op >= TOp::Add && op <= TOp::Xor;
}

// The nodes of a left spine from the top down, and the operand at its bottom; the usual short
// chains without an allocation.
class TSpine {
 public:
  explicit TSpine(const TExpr& top) {
    const TExpr* e = &top;
    while (IsChainOperator(e->Op)) {
      if (size_ < kInline) {
        inline_[size_] = e;
      } else {
        more_.push_back(e);
      }
      ++size_;
      e = e->L.get();
    }
    bottom_ = e;
  }
  size_t Size() const { return size_; }
  const TExpr& operator[](size_t i) const {
    return i < kInline ? *inline_[i] : *more_[i - kInline];
  }
  const TExpr& Bottom() const { return *bottom_; }

 private:
  static constexpr size_t kInline = 8;
  const TExpr* inline_[kInline] = {};
  std::vector<const TExpr*> more_;
  size_t size_ = 0;
  const TExpr* bottom_ = nullptr;
};

// + - * div mod of whole numbers, as Pascal computes them.
int64_t WholeArithmetic(TOp op, int64_t x, int64_t y) {
  int64_t r = 0;
  switch (op) {
    case TOp::Add:
      if (__builtin_add_overflow(x, y, &r)) Fail(msg::Overflow());
      return r;
    case TOp::Sub:
      if (__builtin_sub_overflow(x, y, &r)) Fail(msg::Overflow());
      return r;
    case TOp::Mul:
      if (__builtin_mul_overflow(x, y, &r)) Fail(msg::Overflow());
      return r;
    case TOp::Div:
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

}  // namespace

TEvaluator::TEvaluator(const TSlotTable& slots)
    : slots_(slots.Count()), changedAt_(slots.Count(), 0), names_(slots.Names()) {}

void TEvaluator::NoValue(int slot) const {
  Fail(msg::NoValue(names_[slot]));
}

// The whole-number path: false as soon as a variable holds anything but a whole number (or
// nothing), and the general path computes the expression instead. Both compute the same
// operations in the same order, so they stop with the same error; the expression has no side
// effects, so computing it twice changes nothing.
bool TEvaluator::Whole(const TExpr& e, int64_t& r) const {
  switch (e.Op) {
    case TOp::Const:
      r = e.Value.AsInt();
      return true;
    case TOp::Var: {
      const TValue& v = slots_[e.Slot];
      if (v.Kind() != TKind::Int) return false;
      r = v.AsInt();
      return true;
    }
    case TOp::Neg: {
      int64_t x;
      if (!Whole(*e.L, x)) return false;
      if (x == std::numeric_limits<int64_t>::min()) Fail(msg::Overflow());
      r = -x;
      return true;
    }
    default:
      break;
  }
  // A chain of + - * div mod, computed from the bottom of its spine up.
  const TSpine spine(e);
  if (!Whole(spine.Bottom(), r)) return false;
  for (size_t i = spine.Size(); i-- > 0;) {
    int64_t y;
    if (!Whole(*spine[i].R, y)) return false;
    r = WholeArithmetic(spine[i].Op, r, y);
  }
  return true;
}

const TValue& TEvaluator::Eval(const TExpr& e, TValue& out) {
  if (e.WholeOnly && e.Op != TOp::Var && e.Op != TOp::Const) {
    int64_t r;
    if (Whole(e, r)) {
      out.SetInt(r);
      return out;
    }
  }
  switch (e.Op) {
    case TOp::Const:
      return e.Value;
    case TOp::Var: {
      const TValue& v = slots_[e.Slot];
      if (v.IsNone()) NoValue(e.Slot);
      return v;
    }
    case TOp::Index:
      return ElementOf(e, out);
    case TOp::Add:
    case TOp::Sub:
    case TOp::Mul:
    case TOp::Div:
    case TOp::Mod:
    case TOp::RealDiv:
    case TOp::And:
    case TOp::Or:
    case TOp::Xor:
      return Chain(e, out);
    case TOp::Neg:
    case TOp::Pos: {
      const TValue& a = Eval(*e.L, out);
      if (a.Kind() == TKind::Int) {
        if (e.Op == TOp::Pos) return a;
        if (a.AsInt() == std::numeric_limits<int64_t>::min()) Fail(msg::Overflow());
        out.SetInt(-a.AsInt());
        return out;
      }
      if (a.Kind() == TKind::Real) {
        if (e.Op == TOp::Pos) return a;
        out.SetReal(-a.AsReal());
        return out;
      }
      Fail(msg::TypeUnary(OpText(e.Op), a.Kind()));
    }
    case TOp::Not: {
      const TValue& a = Eval(*e.L, out);
      if (a.Kind() == TKind::Bool) {
        out.SetBool(!a.AsBool());
      } else if (a.Kind() == TKind::Int) {
        out.SetInt(~a.AsInt());
      } else {
        Fail(msg::TypeUnary("not", a.Kind()));
      }
      return out;
    }
    case TOp::Eq:
    case TOp::Ne:
    case TOp::Lt:
    case TOp::Le:
    case TOp::Gt:
    case TOp::Ge: {
      TValue t1, t2;
      const TValue& a = Eval(*e.L, t1);
      const TValue& b = Eval(*e.R, t2);
      out.SetBool(RelationHolds(e.Op, Compare(e.Op, a, b)));
      return out;
    }
    case TOp::In:
      out.SetBool(IsIn(e));
      return out;
    case TOp::Call: {
      TValue args[3];
      const int n = static_cast<int>(e.Args.size());
      for (int i = 0; i < n; ++i) {
        TValue scratch;
        args[i] = Eval(*e.Args[i], scratch);
      }
      CallBuiltin(e.Fn, args, n, random_, out);
      if (out.Kind() == TKind::Str) NoteAllocation(out.StrBytes().size());
      return out;
    }
  }
  return out;
}

// A chain of operators of one level (a - b + c ...) along its left spine without recursion: the
// spine may be as long as the text. Each operator's right operand is one level down.
const TValue& TEvaluator::Chain(const TExpr& e, TValue& out) {
  const TSpine spine(e);
  TValue acc;
  const TValue& bottom = Eval(spine.Bottom(), acc);
  if (spine.Size() == 1) {
    Binary(e, bottom, out);
    return out;
  }
  TValue next;
  Binary(spine[spine.Size() - 1], bottom, next);
  acc = std::move(next);
  for (size_t i = spine.Size() - 1; i-- > 1;) {
    Binary(spine[i], acc, next);
    acc = std::move(next);
  }
  Binary(e, acc, out);
  return out;
}

// The operator e of a chain on its left operand's value a: computes e.R and combines.
void TEvaluator::Binary(const TExpr& e, const TValue& a, TValue& out) {
  if (e.Op == TOp::And || e.Op == TOp::Or || e.Op == TOp::Xor) {
    Logic(e, a, out);
    return;
  }
  TValue t2;
  const TValue& b = Eval(*e.R, t2);
  // Whole numbers are the common case and take the short way.
  if (e.Op != TOp::RealDiv && a.Kind() == TKind::Int && b.Kind() == TKind::Int) {
    out.SetInt(WholeArithmetic(e.Op, a.AsInt(), b.AsInt()));
    return;
  }
  Arithmetic(e, a, b, out);
}

const TValue& TEvaluator::Arithmetic(const TExpr& e, const TValue& a, const TValue& b,
                                     TValue& out) {
  // Characters join like strings: 'a' + 'b' is the string 'ab'. The length is checked before
  // anything is built.
  if (e.Op == TOp::Add && a.IsText() && b.IsText()) {
    char c1, c2;
    const std::string_view x = TextView(a, c1);
    const std::string_view y = TextView(b, c2);
    if (x.size() + y.size() > kMaxStringLength) Fail(msg::StringTooLong(kMaxStringLength));
    std::string joined;
    joined.reserve(x.size() + y.size());
    joined.append(x).append(y);
    NoteAllocation(joined.size());
    out = TValue::Str(std::move(joined));
    return out;
  }
  // div and mod come here only when Eval found operands that are not both whole, so for them it is
  // a type error even between numbers: 7.0 div 2.
  if (!a.IsNumber() || !b.IsNumber() || e.Op == TOp::Div || e.Op == TOp::Mod) {
    Fail(msg::TypeBinary(a.Kind(), OpText(e.Op), b.Kind()));
  }
  const double x = a.NumberAsReal();
  const double y = b.NumberAsReal();
  switch (e.Op) {
    case TOp::Add:
      SetRealChecked(out, x + y);
      break;
    case TOp::Sub:
      SetRealChecked(out, x - y);
      break;
    case TOp::Mul:
      SetRealChecked(out, x * y);
      break;
    default:
      // Also true of -0.0; without it, the division would end as infinity or NaN and be reported
      // as an overflow.
      if (y == 0) Fail(msg::DivisionByZero());
      SetRealChecked(out, x / y);
      break;
  }
  return out;
}

// and, or, xor: on truth values logical (and, or stop early, as Free Pascal does by default);
// on whole numbers bitwise.
const TValue& TEvaluator::Logic(const TExpr& e, const TValue& a, TValue& out) {
  if (a.Kind() == TKind::Bool) {
    const bool x = a.AsBool();
    if (e.Op == TOp::And && !x) {
      out.SetBool(false);
      return out;
    }
    if (e.Op == TOp::Or && x) {
      out.SetBool(true);
      return out;
    }
    TValue t2;
    const TValue& b = Eval(*e.R, t2);
    if (b.Kind() != TKind::Bool) Fail(msg::TypeBinary(a.Kind(), OpText(e.Op), b.Kind()));
    out.SetBool(e.Op == TOp::Xor ? x != b.AsBool() : b.AsBool());
    return out;
  }
  TValue t2;
  const TValue& b = Eval(*e.R, t2);
  if (a.Kind() != TKind::Int || b.Kind() != TKind::Int) {
    Fail(msg::TypeBinary(a.Kind(), OpText(e.Op), b.Kind()));
  }
  const int64_t x = a.AsInt();
  const int64_t y = b.AsInt();
  out.SetInt(e.Op == TOp::And ? (x & y) : e.Op == TOp::Or ? (x | y) : (x ^ y));
  return out;
}

int TEvaluator::Compare(TOp op, const TValue& a, const TValue& b) const {
  // Whole numbers are compared as such, since doubles cannot tell neighbours apart beyond 2^53.
  if (a.Kind() == TKind::Int && b.Kind() == TKind::Int) {
    return a.AsInt() < b.AsInt() ? -1 : a.AsInt() > b.AsInt() ? 1 : 0;
  }
  if (a.IsNumber() && b.IsNumber()) {
    const double x = a.NumberAsReal();
    const double y = b.NumberAsReal();
    return x < y ? -1 : x > y ? 1 : 0;
  }
  if (a.IsText() && b.IsText()) {
    char c1, c2;
    // Byte by byte, as unsigned values; where one text is the beginning of the other, the shorter
    // comes first. 'a' as a character equals 'a' as a string.
    const int c = TextView(a, c1).compare(TextView(b, c2));
    return c < 0 ? -1 : c > 0 ? 1 : 0;
  }
  if (a.Kind() == TKind::Bool && b.Kind() == TKind::Bool) {
    return static_cast<int>(a.AsBool()) - static_cast<int>(b.AsBool());
  }
  Fail(msg::TypeBinary(a.Kind(), OpText(op), b.Kind()));
}

bool TEvaluator::IsIn(const TExpr& e) {
  TValue t;
  const TValue& left = Eval(*e.L, t);
  const std::optional<TOrdinal> x = OrdinalOf(left);
  if (!x) Fail(msg::TypeExpected("ganze Zahl, Zeichen oder Wahrheitswert", left.Kind()));
  // e.Args holds pairs of lower and upper bound, the upper one null for a single value: [1, 3..5]
  // is 1, null, 3, 5. For 4 the first pair fails and 3 <= 4 <= 5 holds. Parts after a match are
  // not computed or checked, and a range with its bounds reversed holds nothing.
  for (size_t i = 0; i + 1 < e.Args.size(); i += 2) {
    TValue t1;
    const TValue& low = Eval(*e.Args[i], t1);
    const std::optional<TOrdinal> lo = OrdinalOf(low);
    if (!lo || lo->Kind != x->Kind) Fail(msg::TypeBinary(left.Kind(), "in", low.Kind()));
    if (!e.Args[i + 1]) {
      if (lo->Value == x->Value) return true;
      continue;
    }
    TValue t2;
    const TValue& high = Eval(*e.Args[i + 1], t2);
    const std::optional<TOrdinal> hi = OrdinalOf(high);
    if (!hi || hi->Kind != x->Kind) Fail(msg::TypeBinary(left.Kind(), "in", high.Kind()));
    if (lo->Value <= x->Value && x->Value <= hi->Value) return true;
  }
  return false;
}

bool TEvaluator::Condition(const TExpr& e) {
  // The range test needs the six relations to stand side by side in TOp, from Eq to Ge. If either
  // side gives up, the whole comparison is computed again below.
  if (e.Op >= TOp::Eq && e.Op <= TOp::Ge && e.L->WholeOnly && e.R->WholeOnly) {
    int64_t x, y;
    if (Whole(*e.L, x) && Whole(*e.R, y)) return RelationHolds(e.Op, x < y ? -1 : x > y ? 1 : 0);
  }
  TValue scratch;
  const TValue& v = Eval(e, scratch);
  if (v.Kind() != TKind::Bool) Fail(msg::TypeExpected("Wahrheitswert", v.Kind()));
  return v.AsBool();
}

TIndex TEvaluator::IndexOf(const std::vector<TExprPtr>& index) {
  TIndex key;
  key.Count = static_cast<int>(index.size());
  for (int i = 0; i < key.Count; ++i) {
    TValue scratch;
    const TValue& v = Eval(*index[i], scratch);
    TIndexPart& part = key.Parts[i];
    if (v.Kind() == TKind::Int) {
      part.Number = v.AsInt();
    } else if (v.IsText()) {
      // A character is kept as its text, so it names the same element as the string of that one
      // character.
      part.IsText = true;
      part.Text = v.TextOf();
    } else {
      Fail(msg::TypeExpected("ganze Zahl oder Zeichenkette als Index", v.Kind()));
    }
  }
  return key;
}

const TValue& TEvaluator::ElementOf(const TExpr& e, TValue& out) {
  const TValue& whole = slots_[e.Slot];
  if (whole.IsNone()) NoValue(e.Slot);
  return ElementAt(e.Slot, IndexOf(e.Args), out);
}

const TValue& TEvaluator::ElementAt(int slot, const TIndex& key, TValue& out) {
  const TValue& whole = slots_[slot];
  if (whole.Kind() == TKind::Array) {
    const auto& elements = whole.ArrayRef().Elements;
    auto it = elements.find(key);
    if (it == elements.end()) Fail(msg::NoValue(names_[slot] + DisplayIndex(key)));
    return it->second;
  }
  if (whole.IsText() && key.Count == 1 && !key.Parts[0].IsText) {
    char c;
    const std::string_view s = TextView(whole, c);
    const int64_t i = key.Parts[0].Number;
    if (i < 1 || i > static_cast<int64_t>(s.size())) {
      Fail(msg::StringIndexOutOfRange(i, s.size()));
    }
    out = TValue::Char(static_cast<unsigned char>(s[i - 1]));
    return out;
  }
  Fail(msg::TypeExpected("Feld oder Zeichenkette", whole.Kind()));
}

void TEvaluator::Store(const TTarget& target, const TValue& v) {
  if (!target.Index.empty()) {
    StoreElement(target, v);
  } else if (v.Kind() == TKind::Int) {
    slots_[target.Slot].SetInt(v.AsInt());
  } else {
    slots_[target.Slot] = v;
    NoteStored(v);
  }
  // Stamped last: a store that fails throws earlier and leaves the old step.
  changedAt_[target.Slot] = step_;
}

void TEvaluator::StoreElement(const TTarget& target, const TValue& v) {
  if (v.Kind() == TKind::Array) Fail(msg::ArrayInArray());
  StoreElementAt(target.Slot, IndexOf(target.Index), v);
}

void TEvaluator::StoreElementAt(int slot, const TIndex& key, const TValue& v) {
  TValue& whole = slots_[slot];
  if (whole.IsNone()) whole = TValue::NewArray();
  if (whole.Kind() == TKind::Array) {
    if (whole.ArrayRef().Refs > 1) NoteAllocation(whole.ArrayRef().Elements.size() * 64);
    auto& elements = whole.MutableArray().Elements;
    auto [it, added] = elements.try_emplace(key);
    it->second = v;
    if (added) NoteAllocation(64);
    NoteStored(v);
    return;
  }
  // A variable that holds one character is a string of one (t := 'h'; t[1] := 'x').
  if (whole.IsText() && key.Count == 1 && !key.Parts[0].IsText) {
    const int64_t i = key.Parts[0].Number;
    const size_t length = whole.Kind() == TKind::Char ? 1 : whole.StrBytes().size();
    if (i < 1 || i > static_cast<int64_t>(length)) Fail(msg::StringIndexOutOfRange(i, length));
    const std::optional<unsigned char> c = SingleCharacter(v);
    if (!c) Fail(msg::TypeExpected("Zeichen", v.Kind()));
    if (whole.Kind() == TKind::Char) whole = TValue::Str(whole.TextOf());
    whole.MutableStr()[i - 1] = static_cast<char>(*c);
    return;
  }
  Fail(msg::TypeExpected("Feld oder Zeichenkette", whole.Kind()));
}

void TEvaluator::Assign(const TStmt& s) {
  if (s.Value->WholeOnly && s.Target.Index.empty()) {
    int64_t r;
    if (Whole(*s.Value, r)) {
      slots_[s.Target.Slot].SetInt(r);
      changedAt_[s.Target.Slot] = step_;
      return;
    }
  }
  TValue scratch;
  // The value is computed before the target's index, so of two errors the value's is reported.
  // scratch has to live until Store is done.
  Store(s.Target, Eval(*s.Value, scratch));
}

void TEvaluator::StoreCounter(int slot, int64_t value, bool isChar) {
  // value must lie in 0 to 255 for a character; the cast keeps only its low byte.
  if (isChar) {
    slots_[slot] = TValue::Char(static_cast<unsigned char>(value));
  } else {
    slots_[slot].SetInt(value);
  }
  changedAt_[slot] = step_;
}

void TEvaluator::IncDec(const TStmt& s) {
  int64_t amount = 1;
  if (s.Value) {
    TValue scratch;
    const TValue& a = Eval(*s.Value, scratch);
    if (a.Kind() != TKind::Int) Fail(msg::TypeExpected("ganze Zahl", a.Kind()));
    amount = a.AsInt();
  }
  const bool inc = s.Op == TStmtOp::Inc;
  const int slot = s.Target.Slot;
  if (slots_[slot].IsNone()) NoValue(slot);
  // The element's index is computed once: it is read and stored at the same place.
  TValue scratch;
  std::optional<TIndex> key;
  const TValue* current = &slots_[slot];
  if (!s.Target.Index.empty()) {
    key = IndexOf(s.Target.Index);
    current = &ElementAt(slot, *key, scratch);
  }
  TValue result;
  if (current->Kind() == TKind::Int) {
    int64_t r;
    const bool overflow = inc ? __builtin_add_overflow(current->AsInt(), amount, &r)
                              : __builtin_sub_overflow(current->AsInt(), amount, &r);
    if (overflow) Fail(msg::Overflow());
    result = TValue::Int(r);
  } else if (const std::optional<unsigned char> c = SingleCharacter(*current)) {
    // A character, also a line of one character that was read.
    int64_t code;
    const bool overflow = inc ? __builtin_add_overflow(int64_t{*c}, amount, &code)
                              : __builtin_sub_overflow(int64_t{*c}, amount, &code);
    if (overflow)
      code = (amount < 0) == inc ? std::numeric_limits<int64_t>::min()
                                 : std::numeric_limits<int64_t>::max();
    if (code < 0 || code > 255) Fail(msg::CharCodeOutOfRange(code));
    result = TValue::Char(static_cast<unsigned char>(code));
  } else {
    Fail(msg::TypeUnary(inc ? "inc" : "dec", current->Kind()));
  }
  if (key) {
    StoreElementAt(slot, *key, result);
  } else {
    slots_[slot] = result;
  }
  changedAt_[slot] = step_;
}

void TEvaluator::Write(const TStmt& s, TRunOutput& output) {
  // Each value is written before the next is computed, so an error in the second leaves the first
  // in the output.
  for (const TWriteArg& arg : s.Args) {
    TValue scratch;
    const TValue& v = Eval(*arg.Value, scratch);
    std::optional<long long> width;
    std::optional<long long> decimals;
    if (arg.Width) {
      TValue w;
      const TValue& wv = Eval(*arg.Width, w);
      if (wv.Kind() != TKind::Int) Fail(msg::TypeExpected("ganze Zahl", wv.Kind()));
      if (wv.AsInt() > kMaxWriteWidth) Fail(msg::WidthTooLarge(wv.AsInt(), kMaxWriteWidth));
      width = wv.AsInt();
    }
    if (arg.Decimals) {
      TValue d;
      const TValue& dv = Eval(*arg.Decimals, d);
      if (dv.Kind() != TKind::Int) Fail(msg::TypeExpected("ganze Zahl", dv.Kind()));
      decimals = dv.AsInt();
    }
    const long long w = width.value_or(0);
    std::string text;
    switch (v.Kind()) {
      case TKind::Int:
        // With decimals a whole number is written as the real it equals.
        text = decimals ? WriteRealText(static_cast<double>(v.AsInt()), width, decimals)
                        : Padded(std::to_string(v.AsInt()), w);
        break;
      case TKind::Real:
        text = WriteRealText(v.AsReal(), width, decimals);
        break;
      case TKind::Bool:
      case TKind::Char:
      case TKind::Str:
        if (decimals) Fail(msg::TypeExpected("Zahl", v.Kind()));
        text = Padded(v.Kind() == TKind::Bool ? (v.AsBool() ? "TRUE" : "FALSE") : v.TextOf(), w);
        break;
      default:
        Fail(msg::TypeExpected("Zahl, Zeichenkette oder Wahrheitswert", v.Kind()));
    }
    output.Write(text);
  }
  if (s.NewLine) output.Write("\n");
}

TValue TEvaluator::ValueOfLine(const std::string& line) {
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
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), r);
    if (ec == std::errc()) return TValue::Real(r);
    // Too small for a double reads as zero; too large is more than a real can hold.
    if (DecimalMagnitude(unsigned_) > 0) Fail(msg::Overflow());
    return TValue::Real(negative ? -0.0 : 0.0);
  }
  NoteAllocation(line.size());
  return TValue::Str(line);
}

void TEvaluator::NoteStored(const TValue& v) {
  // A stored string counts again even if it shares its bytes; that only brings the next measuring
  // forward, as the limit is judged by LiveBytes.
  if (v.Kind() == TKind::Str) NoteAllocation(v.StrBytes().size());
}

// Strings and array elements are counted as they are made; after every 32 MiB made, the memory
// that variables really hold is measured (most of what was made is gone again by then), and the
// run stops when it exceeds the limit.
void TEvaluator::NoteAllocation(size_t bytes) {
  allocatedSinceCheck_ += bytes;
  if (allocatedSinceCheck_ < (size_t{32} << 20)) return;
  allocatedSinceCheck_ = 0;
  if (LiveBytes() > (kMaxLiveMemoryMiB << 20)) Fail(msg::TooMuchMemory(kMaxLiveMemoryMiB));
}

size_t TEvaluator::LiveBytes() const {
  // Copies share their box: each box counts once.
  std::unordered_set<const void*> seen;
  size_t total = 0;
  auto count = [&](const TValue& v) {
    if (v.Kind() == TKind::Str && seen.insert(v.Box()).second) total += v.StrBytes().size();
  };
  for (const TValue& v : slots_) {
    count(v);
    // The second test skips an array already met through another variable; count takes care of
    // strings alone.
    if (v.Kind() != TKind::Array || !seen.insert(v.Box()).second) continue;
    for (const auto& [key, element] : v.ArrayRef().Elements) {
      // A flat 64 bytes stands for each element, the same that StoreElement charges, plus the text
      // of its index parts.
      total += 64 + (key.Parts[0].Text.size() + key.Parts[1].Text.size());
      count(element);
    }
  }
  return total;
}

}  // namespace velmora::run
