/*
 * Evaluates a program's expressions and carries out its assignments, inc and dec, and output on a
 * table of variable slots. Eval walks an expression tree; Whole is its fast path for trees marked
 * WholeOnly and gives way to Eval when a variable holds another kind. Stores go to a slot and
 * stamp changedAt_ with the current step_. Strings and array elements made on the way are reported
 * to NoteAllocation, which from time to time measures the slots with LiveBytes. Errors end the
 * evaluation as TRunFailure.
 */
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
  // Only for trees marked WholeOnly: a constant is read as a whole number unasked, and an operator
  // not named here is taken as binary, the last one as mod.
  switch (e.Op) {
    case TOp::Const:
      r = e.Value.AsInt();
      return true;
    case TOp::Var: {
      const TValue& v = slots_[e.Slot];
      // Covers a variable without a value too; Eval then reports it by name.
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
    default: {
      int64_t x, y;
      // The right side is not tried once the left has given up, so no error of the right side is
      // raised before Eval has looked at the left.
      if (!Whole(*e.L, x) || !Whole(*e.R, y)) return false;
      switch (e.Op) {
        case TOp::Add:
          if (__builtin_add_overflow(x, y, &r)) Fail(msg::Overflow());
          return true;
        case TOp::Sub:
          if (__builtin_sub_overflow(x, y, &r)) Fail(msg::Overflow());
          return true;
        case TOp::Mul:
          if (__builtin_mul_overflow(x, y, &r)) Fail(msg::Overflow());
          return true;
        case TOp::Div:
          if (y == 0) Fail(msg::DivisionByZero());
          if (y == -1 && x == std::numeric_limits<int64_t>::min()) Fail(msg::Overflow());
          r = x / y;
          return true;
        default:
          if (y == 0) Fail(msg::DivisionByZero());
          // x % -1 is always 0, but for the smallest number C++ leaves it undefined, so it is not
          // computed.
          r = y == -1 ? 0 : x % y;
          return true;
      }
    }
  }
}

// Returns a reference to the place where the value already stands, a constant, a slot or an array
// element, and to out for values it computes. The reference holds while out, the tree and the
// slots stay unchanged. Callers must read the result, not out, which may have been left untouched.
const TValue& TEvaluator::Eval(const TExpr& e, TValue& out) {
  // Lone variables and constants skip this: returned by reference below, they need no copy into
  // out.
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
    case TOp::Mod: {
      // Each operand gets its own temporary: with a shared one, the right side's result could
      // overwrite the left's before both are used.
      TValue t1, t2;
      const TValue& a = Eval(*e.L, t1);
      const TValue& b = Eval(*e.R, t2);
      // Whole numbers are the common case and take the short way.
      if (a.Kind() == TKind::Int && b.Kind() == TKind::Int) {
        const int64_t x = a.AsInt();
        const int64_t y = b.AsInt();
        int64_t r;
        switch (e.Op) {
          case TOp::Add:
            if (__builtin_add_overflow(x, y, &r)) Fail(msg::Overflow());
            break;
          case TOp::Sub:
            if (__builtin_sub_overflow(x, y, &r)) Fail(msg::Overflow());
            break;
          case TOp::Mul:
            if (__builtin_mul_overflow(x, y, &r)) Fail(msg::Overflow());
            break;
          case TOp::Div:
            if (y == 0) Fail(msg::DivisionByZero());
            if (y == -1 && x == std::numeric_limits<int64_t>::min()) Fail(msg::Overflow());
            r = x / y;  // truncates, as Pascal's div
            break;
          default:
            if (y == 0) Fail(msg::DivisionByZero());
            r = y == -1 ? 0 : x % y;  // the sign of the dividend, as Pascal's mod
            break;
        }
        out.SetInt(r);
        return out;
      }
      return Arithmetic(e, a, b, out);
    }
    case TOp::RealDiv: {
      TValue t1, t2;
      const TValue& a = Eval(*e.L, t1);
      const TValue& b = Eval(*e.R, t2);
      return Arithmetic(e, a, b, out);
    }
    case TOp::Neg:
    case TOp::Pos: {
      // The operand may be out itself, so its value is read in full before out is set.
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
    case TOp::And:
    case TOp::Or:
    case TOp::Xor:
      return Logic(e, out);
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
      // Three places suffice for copy, the built-in with the most arguments; e.Args must not hold
      // more. Each argument is copied in, so nothing refers to scratch once it is gone.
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
const TValue& TEvaluator::Logic(const TExpr& e, TValue& out) {
  TValue t1;
  const TValue& a = Eval(*e.L, t1);
  if (a.Kind() == TKind::Bool) {
    const bool x = a.AsBool();
    // The right side is neither computed nor checked here: false and 5 is false, no type error.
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
    // For and and or the left side has left the result open, so it is simply the right side's
    // value.
    out.SetBool(e.Op == TOp::Xor ? x != b.AsBool() : b.AsBool());
    return out;
  }
  TValue t2;
  const TValue& b = Eval(*e.R, t2);
  // Whole numbers have no early stop: both sides are computed. 6 and 3 is 2, 6 or 3 is 7, 6 xor 3
  // is 5.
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
  // Checked before the index is computed, so a variable without a value is reported ahead of an
  // error in its index.
  if (whole.IsNone()) NoValue(e.Slot);
  const TIndex key = IndexOf(e.Args);
  if (whole.Kind() == TKind::Array) {
    const auto& elements = whole.ArrayRef().Elements;
    auto it = elements.find(key);
    if (it == elements.end()) Fail(msg::NoValue(names_[e.Slot] + DisplayIndex(key)));
    return it->second;
  }
  // A character counts as a string of length 1 when read, so only index 1 fits it.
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
  // This keeps arrays one level deep, which LiveBytes relies on.
  if (v.Kind() == TKind::Array) Fail(msg::ArrayInArray());
  // Computed before the slot is touched, so an error in the index does not turn an empty variable
  // into an array.
  const TIndex key = IndexOf(target.Index);
  TValue& whole = slots_[target.Slot];
  if (whole.IsNone()) whole = TValue::NewArray();
  if (whole.Kind() == TKind::Array) {
    // Refs is read before MutableArray, which may give this variable a box of its own. A shared
    // array is charged as a full copy, 64 bytes an element: 64000 for 1000 elements.
    if (whole.ArrayRef().Refs > 1) NoteAllocation(whole.ArrayRef().Elements.size() * 64);
    auto& elements = whole.MutableArray().Elements;
    auto [it, added] = elements.try_emplace(key);
    it->second = v;
    if (added) NoteAllocation(64);
    NoteStored(v);
    return;
  }
  // Unlike reading, writing needs a real string: a variable holding a single character is refused.
  // A store replaces a character and never lengthens the string.
  if (whole.Kind() == TKind::Str && key.Count == 1 && !key.Parts[0].IsText) {
    const int64_t i = key.Parts[0].Number;
    const size_t length = whole.StrBytes().size();
    if (i < 1 || i > static_cast<int64_t>(length)) Fail(msg::StringIndexOutOfRange(i, length));
    const bool oneChar =
        v.Kind() == TKind::Char || (v.Kind() == TKind::Str && v.StrBytes().size() == 1);
    if (!oneChar) Fail(msg::TypeExpected("Zeichen", v.Kind()));
    // Taken out before MutableStr, because v may be the very string being changed, as in s[1] := s
    // with a string of length 1.
    const char c = v.Kind() == TKind::Char ? static_cast<char>(v.AsChar()) : v.StrBytes()[0];
    whole.MutableStr()[i - 1] = c;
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
  const TValue* current = nullptr;
  if (s.Target.Index.empty()) {
    current = &slots_[s.Target.Slot];
    if (current->IsNone()) NoValue(s.Target.Slot);
  } else {
    const TValue& whole = slots_[s.Target.Slot];
    if (whole.IsNone()) NoValue(s.Target.Slot);
    // Elements of an array only: a character inside a string cannot be stepped, though
    // StoreElement could write it.
    if (whole.Kind() != TKind::Array) {
      Fail(msg::TypeExpected("Feld", whole.Kind()));
    }
    const TIndex key = IndexOf(s.Target.Index);
    const auto& elements = whole.ArrayRef().Elements;
    auto it = elements.find(key);
    // An element never stored is an error and does not count as 0.
    if (it == elements.end()) Fail(msg::NoValue(names_[s.Target.Slot] + DisplayIndex(key)));
    current = &it->second;
  }
  // The result has the kind of the old value: inc turns 5 into 6 and 'a' into 'b'. Reals are
  // refused.
  TValue result;
  if (current->Kind() == TKind::Int) {
    int64_t r;
    const bool overflow = inc ? __builtin_add_overflow(current->AsInt(), amount, &r)
                              : __builtin_sub_overflow(current->AsInt(), amount, &r);
    if (overflow) Fail(msg::Overflow());
    result = TValue::Int(r);
  } else if (current->Kind() == TKind::Char) {
    const int64_t code = current->AsChar() + (inc ? amount : -amount);
    if (amount > 255 || amount < -255 || code < 0 || code > 255) {
      Fail(msg::CharCodeOutOfRange(code));
    }
    result = TValue::Char(static_cast<unsigned char>(code));
  } else {
    Fail(msg::TypeUnary(inc ? "inc" : "dec", current->Kind()));
  }
  Store(s.Target, result);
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
  // A line that is a number as a whole gives a number: ' 42 ' is the whole number 42, '2.' and
  // '.5' are reals. Anything else, an empty line as well, comes back as the full line with its
  // blanks.
  if (line.size() > kMaxStringLength) Fail(msg::StringTooLong(kMaxStringLength));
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
    // from_chars takes a minus but no plus.
    const std::string_view number = !s.empty() && s[0] == '+' ? s.substr(1) : s;
    if (whole) {
      int64_t v = 0;
      auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), v);
      // A whole number beyond 64 bits fails here and is read as a real below: 9223372036854775808
      // becomes about 9.22e18.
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
