#include "run/parser.h"

#include <limits>

#include "model/counting_loop_text.h"
#include "run/builtins.h"
#include "run/lexer.h"
#include "run/run_messages.h"

namespace velmora::run {

namespace {

// Levels of nesting inside an expression: parentheses, the arguments of a function, indices,
// sets and signs (- + not) each open one. Deep enough for any expression a person writes; parsing
// and computing recurse along the levels (a chain of operators on one level is a loop).
constexpr int kMaxExpressionDepth = 100;

// Expects the folded form. Statement words such as write or inc are not in the list, which lets
// Statement treat them as variables when := or [ follows.
bool IsReserved(const std::string& folded) {
  static const char* const kWords[] = {"div", "mod", "and",  "or",   "xor",
                                       "not", "in",  "true", "false"};
  for (const char* w : kWords) {
    if (folded == w) return true;
  }
  return false;
}

bool IsRelation(const TToken& t) {
  // "in" reaches the parser as a name, unlike the other relations, which are symbols.
  if (t.Kind == TTokenKind::Name) return t.Folded == "in";
  if (t.Kind != TTokenKind::Symbol) return false;
  const std::string_view s = t.Spelled;
  return s == "=" || s == "<>" || s == "<" || s == "<=" || s == ">" || s == ">=";
}

TExprPtr MakeConst(TValue v) {
  auto e = std::make_unique<TExpr>();
  e->Op = TOp::Const;
  e->Value = std::move(v);
  return e;
}

TExprPtr MakeBinary(TOp op, TExprPtr l, TExprPtr r) {
  auto e = std::make_unique<TExpr>();
  e->Op = op;
  e->L = std::move(l);
  e->R = std::move(r);
  return e;
}

class TParser {
 public:
  // Tokenizing comes first, so a bad character or open string anywhere in the text is reported
  // before any grammar error and before this parser adds a slot. The tokens view the text, which
  // has to outlive the parser.
  TParser(std::string_view text, int offset, TSlotTable& slots)
      : tokens_(Tokenize(text, offset)), slots_(slots) {}

  std::vector<TStmt> Statements() {
    std::vector<TStmt> out;
    out.reserve(1);
    while (true) {
      // Semicolons are skipped here, so empty statements and a trailing semicolon are accepted.
      // The check after Statement leaves the separator for this branch to consume.
      if (IsSymbol(";")) {
        ++pos_;
        continue;
      }
      if (At().Kind == TTokenKind::End) return out;
      out.push_back(Statement());
      if (At().Kind != TTokenKind::End && !IsSymbol(";")) Fail(msg::Expected(";"));
    }
  }

  // One expression that takes the whole text.
  TExprPtr WholeExpression() {
    TExprPtr e = Expression();
    if (At().Kind != TTokenKind::End) Fail(msg::UnexpectedText(At().Spelled));
    return e;
  }

  // Constants and ranges separated by commas, taking the whole text.
  std::vector<TCaseLabelItem> CaseLabel() {
    std::vector<TCaseLabelItem> items;
    do {
      TCaseLabelItem item;
      item.Column = At().Column;
      item.Low = Constant();
      if (Accept("..")) {
        const int column = At().Column;
        item.High = Constant();
        if (item.High.Kind() != item.Low.Kind()) {
          throw TSyntaxError(column, msg::LabelKindAgainstLabels(item.High.Kind(), item.Low.Kind()));
        }
        if (OrdinalCode(item.High) < OrdinalCode(item.Low)) {
          throw TSyntaxError(item.Column, msg::EmptyRange());
        }
      }
      items.push_back(std::move(item));
    } while (Accept(","));
    if (At().Kind != TTokenKind::End) Fail(msg::UnexpectedText(At().Spelled));
    return items;
  }

  // A name that takes the whole text: the counting variable.
  int WholeVariable() {
    const TToken& t = At();
    // The order of the tests matters: once the current token is known to be a name, at least the
    // End token follows it, so pos_ + 1 is a valid index.
    if (t.Kind != TTokenKind::Name || IsReserved(t.Folded) || FindBuiltin(t.Folded) ||
        tokens_[pos_ + 1].Kind != TTokenKind::End) {
      Fail(msg::CountingVariableExpected());
    }
    return slots_.SlotOf(std::string(t.Spelled), t.Folded);
  }

 private:
  // A constant a case can hold: a whole number (with its sign), a character or a truth value.
  TValue Constant() {
    const int column = At().Column;
    TExprPtr e = Expression();
    if (e->Op == TOp::Pos && e->L && e->L->Op == TOp::Const && e->L->Value.Kind() == TKind::Int) {
      e = std::move(e->L);
    }
    if (e->Op != TOp::Const) throw TSyntaxError(column, msg::ConstantExpected());
    const TKind kind = e->Value.Kind();
    if (kind != TKind::Int && kind != TKind::Char && kind != TKind::Bool) {
      throw TSyntaxError(column, msg::OrdinalExpected(kind));
    }
    return e->Value;
  }
  static int64_t OrdinalCode(const TValue& v) {
    switch (v.Kind()) {
      case TKind::Int:
        return v.AsInt();
      case TKind::Bool:
        return v.AsBool() ? 1 : 0;
      default:
        return v.AsChar();
    }
  }

  const TToken& At() const { return tokens_[pos_]; }
  const TToken& Peek(size_t ahead) const {
    // Looking past the end yields the End token.
    return tokens_[std::min(pos_ + ahead, tokens_.size() - 1)];
  }
  bool IsSymbol(const char* s) const {
    return At().Kind == TTokenKind::Symbol && At().Spelled == s;
  }
  bool IsWord(const char* w) const { return At().Kind == TTokenKind::Name && At().Folded == w; }
  // Reports the column of the current token, so it has to be called before pos_ moves on. Call and
  // NameFactor throw by themselves where the error belongs to an earlier name.
  [[noreturn]] void Fail(const std::string& detail) const {
    throw TSyntaxError(At().Column, detail);
  }
  void Expect(const char* symbol) {
    if (!IsSymbol(symbol)) Fail(msg::Expected(symbol));
    ++pos_;
  }
  bool Accept(const char* symbol) {
    if (!IsSymbol(symbol)) return false;
    ++pos_;
    return true;
  }

  // ---- Statements -----------------------------------------------------------------------------

  TStmt Statement() {
    // The reference stays valid while pos_ advances, since tokens_ is not changed after
    // construction.
    const TToken& t = At();
    if (t.Kind != TTokenKind::Name || IsReserved(t.Folded)) Fail(msg::StatementExpected());
    // A statement word followed by := or [ is a variable of that name.
    const bool assignment =
        Peek(1).Kind == TTokenKind::Symbol && (Peek(1).Spelled == ":=" || Peek(1).Spelled == "[");
    const std::string& w = t.Folded;
    if (!assignment) {
      if (w == "read" || w == "readln") return Read(w == "readln");
      if (w == "write" || w == "writeln") return Write(w == "writeln");
      if (w == "inc" || w == "dec") return IncDec(w == "inc" ? TStmtOp::Inc : TStmtOp::Dec);
      if (w == "randomize") return Randomize();
      if (w == "eingabe") return Eingabe();
      if (w == "ausgabe") return Ausgabe();
    }
    // Whatever is left must be an assignment. A bare name or x + 1 fails at Expect, on the token
    // after the target.
    TStmt s;
    s.Op = TStmtOp::Assign;
    s.Target = Target();
    Expect(":=");
    s.Value = Expression();
    return s;
  }

  TStmt Read(bool line) {
    ++pos_;
    TStmt s;
    s.Op = TStmtOp::Read;
    s.NewLine = line;
    if (Accept("(")) {
      // Empty parentheses and no parentheses both leave Targets empty.
      if (!IsSymbol(")")) s.Targets = TargetList();
      Expect(")");
    }
    return s;
  }

  TStmt Write(bool line) {
    ++pos_;
    TStmt s;
    s.Op = TStmtOp::Write;
    s.NewLine = line;
    if (Accept("(")) {
      if (!IsSymbol(")")) s.Args = WriteArgs();
      Expect(")");
    }
    return s;
  }

  TStmt IncDec(TStmtOp op) {
    ++pos_;
    TStmt s;
    s.Op = op;
    Expect("(");
    s.Target = Target();
    // Without a second argument Value stays null.
    if (Accept(",")) s.Value = Expression();
    Expect(")");
    return s;
  }

  TStmt Randomize() {
    ++pos_;
    if (Accept("(")) Expect(")");
    TStmt s;
    s.Op = TStmtOp::Randomize;
    return s;
  }

  // Eingabe v, ... = readln(v, ...); the parentheses may be left out.
  TStmt Eingabe() {
    ++pos_;
    TStmt s;
    s.Op = TStmtOp::Read;
    s.NewLine = true;
    if (Accept("(")) {
      if (!IsSymbol(")")) s.Targets = TargetList();
      Expect(")");
    } else if (!AtStatementEnd()) {
      s.Targets = TargetList();
    }
    return s;
  }

  // Ausgabe e, ... = writeln(e, ...); the parentheses may be left out, so "Ausgabe (a + b) * 2"
  // is one expression while "Ausgabe (a, b)" is two.
  TStmt Ausgabe() {
    ++pos_;
    TStmt s;
    s.Op = TStmtOp::Write;
    s.NewLine = true;
    if (AtStatementEnd()) return s;
    if (IsSymbol("(")) {
      // The first try takes the parentheses as the argument list and stands if the statement ends
      // right after them. With (a + b) * 2 it stops at "*", pos_ returns to the "(" and the whole
      // is read as one expression. Slots added in the first try remain, and the second reading
      // finds the same names there.
      const size_t start = pos_;
      try {
        ++pos_;
        std::vector<TWriteArg> args;
        if (!IsSymbol(")")) args = WriteArgs();
        Expect(")");
        if (AtStatementEnd()) {
          s.Args = std::move(args);
          return s;
        }
      } catch (const TSyntaxError&) {
        // Read again below as a list without parentheses; its error is the one shown.
      }
      pos_ = start;
    }
    s.Args = WriteArgs();
    return s;
  }

  bool AtStatementEnd() const { return At().Kind == TTokenKind::End || IsSymbol(";"); }

  std::vector<TTarget> TargetList() {
    std::vector<TTarget> out;
    out.push_back(Target());
    while (Accept(",")) out.push_back(Target());
    return out;
  }

  std::vector<TWriteArg> WriteArgs() {
    std::vector<TWriteArg> out;
    do {
      TWriteArg a;
      a.Value = Expression();
      // Decimals can follow a width but not replace it: x:8:2 gives Width 8 and Decimals 2.
      if (Accept(":")) {
        a.Width = Expression();
        if (Accept(":")) a.Decimals = Expression();
      }
      out.push_back(std::move(a));
    } while (Accept(","));
    return out;
  }

  TTarget Target() {
    const TToken& t = At();
    if (t.Kind != TTokenKind::Name || IsReserved(t.Folded)) Fail(msg::VariableExpected());
    // NameFactor reads such a name as a call, so a variable stored under it could not be read
    // back.
    if (FindBuiltin(t.Folded)) Fail(msg::FunctionIsNoVariable(t.Spelled));
    TTarget target;
    target.Slot = slots_.SlotOf(std::string(t.Spelled), t.Folded);
    ++pos_;
    if (IsSymbol("[")) target.Index = Indices();
    return target;
  }

  std::vector<TExprPtr> Indices() {
    Expect("[");
    std::vector<TExprPtr> out;
    out.push_back(Expression());
    while (IsSymbol(",")) {
      // Checked while the comma is still the current token, so the error points at the comma
      // before the third index.
      if (out.size() == 2) Fail(msg::TooManyIndices());
      ++pos_;
      out.push_back(Expression());
    }
    Expect("]");
    return out;
  }

  // ---- Expressions ----------------------------------------------------------------------------

  // One level more while it lives; the whole expression is level 0.
  struct TDepth {
    explicit TDepth(TParser& p) : parser(p) {
      if (++parser.depth_ > kMaxExpressionDepth + 1) parser.Fail(msg::ExpressionTooDeep());
    }
    ~TDepth() { --parser.depth_; }
    TParser& parser;
  };

  // Relations bind weakest, and one level takes at most one of them. As "and" binds tighter, a > 0
  // and b > 0 starts as a > (0 and b) and is refused at the second ">"; each comparison needs its
  // own parentheses.
  TExprPtr Expression() {
    TDepth depth(*this);
    TExprPtr left = Simple();
    if (!IsRelation(At())) return left;
    const std::string op(At().Kind == TTokenKind::Name ? At().Folded : At().Spelled);
    ++pos_;
    TExprPtr result;
    if (op == "in") {
      auto e = std::make_unique<TExpr>();
      e->Op = TOp::In;
      e->L = std::move(left);
      e->Args = SetConstructor();
      result = std::move(e);
    } else {
      static const struct {
        const char* symbol;
        TOp op;
      } kRelations[] = {{"=", TOp::Eq},  {"<>", TOp::Ne}, {"<", TOp::Lt},
                        {"<=", TOp::Le}, {">", TOp::Gt},  {">=", TOp::Ge}};
      TOp rel = TOp::Eq;
      for (const auto& r : kRelations) {
        if (op == r.symbol) rel = r.op;
      }
      result = MakeBinary(rel, std::move(left), Simple());
    }
    if (IsRelation(At())) Fail(msg::ComparisonsNeedParentheses());
    return result;
  }

  // An operator of one precedence level: a symbol or a word.
  struct TOperator {
    const char* spelled;
    TOp op;
  };

  // operand {operator operand}, grouped from the left.
  template <size_t N>
  TExprPtr LeftAssociative(const TOperator (&operators)[N], TExprPtr (TParser::*operand)()) {
    TExprPtr left = (this->*operand)();
    while (true) {
      const TOperator* found = nullptr;
      for (const TOperator& o : operators) {
        if (IsSymbol(o.spelled) || IsWord(o.spelled)) found = &o;
      }
      if (!found) return left;
      ++pos_;
      left = MakeBinary(found->op, std::move(left), (this->*operand)());
    }
  }

  // As in Pascal, "or" and "xor" share the level of + and -, and "and" that of * and /, all above
  // the relations.
  TExprPtr Simple() {
    static constexpr TOperator kAdding[] = {
        {"+", TOp::Add}, {"-", TOp::Sub}, {"or", TOp::Or}, {"xor", TOp::Xor}};
    return LeftAssociative(kAdding, &TParser::Term);
  }

  TExprPtr Term() {
    static constexpr TOperator kMultiplying[] = {{"*", TOp::Mul},
                                                 {"/", TOp::RealDiv},
                                                 {"div", TOp::Div},
                                                 {"mod", TOp::Mod},
                                                 {"and", TOp::And}};
    return LeftAssociative(kMultiplying, &TParser::Factor);
  }

  TExprPtr Factor() {
    const TToken& t = At();
    switch (t.Kind) {
      case TTokenKind::Int:
        ++pos_;
        if (t.Whole > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
          return MakeConst(TValue::Real(static_cast<double>(t.Whole)));
        }
        return MakeConst(TValue::Int(static_cast<int64_t>(t.Whole)));
      case TTokenKind::Real:
        ++pos_;
        return MakeConst(TValue::Real(t.Real));
      case TTokenKind::Text:
        ++pos_;
        return MakeConst(t.IsChar ? TValue::Char(static_cast<unsigned char>(t.Bytes[0]))
                                  : TValue::Str(t.Bytes));
      case TTokenKind::Name:
        return NameFactor();
      case TTokenKind::Symbol:
        if (t.Spelled == "(") {
          ++pos_;
          TExprPtr e = Expression();
          Expect(")");
          return e;
        }
        if (t.Spelled == "-") {
          TDepth depth(*this);
          ++pos_;
          // The smallest whole number is written as minus 9223372036854775808.
          if (At().Kind == TTokenKind::Int && At().Whole == (uint64_t{1} << 63)) {
            ++pos_;
            return MakeConst(TValue::Int(std::numeric_limits<int64_t>::min()));
          }
          return Unary(TOp::Neg, Factor());
        }
        if (t.Spelled == "+") {
          TDepth depth(*this);
          ++pos_;
          return Unary(TOp::Pos, Factor());
        }
        break;
      case TTokenKind::End:
        break;
    }
    Fail(msg::ExpressionExpected());
  }

  // A negated number is folded into a constant; everything else is computed when run.
  static TExprPtr Unary(TOp op, TExprPtr operand) {
    if (op == TOp::Neg && operand->Op == TOp::Const) {
      const TValue& v = operand->Value;
      // The smallest whole number has no positive counterpart in 64 bits, so negating it here
      // would overflow. It stays a Neg node, while - -5 folds to 5.
      if (v.Kind() == TKind::Int && v.AsInt() != std::numeric_limits<int64_t>::min()) {
        return MakeConst(TValue::Int(-v.AsInt()));
      }
      if (v.Kind() == TKind::Real) return MakeConst(TValue::Real(-v.AsReal()));
    }
    auto e = std::make_unique<TExpr>();
    e->Op = op;
    e->L = std::move(operand);
    return e;
  }

  TExprPtr NameFactor() {
    const TToken& t = At();
    if (t.Folded == "true" || t.Folded == "false") {
      ++pos_;
      return MakeConst(TValue::Bool(t.Folded == "true"));
    }
    if (t.Folded == "not") {
      TDepth depth(*this);
      ++pos_;
      return Unary(TOp::Not, Factor());
    }
    if (IsReserved(t.Folded)) Fail(msg::ExpressionExpected());
    if (std::optional<TBuiltinInfo> info = FindBuiltin(t.Folded)) return Call(*info);
    auto e = std::make_unique<TExpr>();
    e->Slot = slots_.SlotOf(std::string(t.Spelled), t.Folded);
    ++pos_;
    if (IsSymbol("[")) {
      e->Op = TOp::Index;
      e->Args = Indices();
    } else if (IsSymbol("(")) {
      throw TSyntaxError(t.Column, msg::UnknownFunction(t.Spelled));
    } else {
      e->Op = TOp::Var;
    }
    return e;
  }

  TExprPtr Call(const TBuiltinInfo& info) {
    // Kept because pos_ moves on, while count errors are to point at the function's name.
    const TToken& name = At();
    ++pos_;
    auto e = std::make_unique<TExpr>();
    e->Op = TOp::Call;
    e->Fn = info.Fn;
    if (Accept("(")) {
      if (!IsSymbol(")")) {
        e->Args.push_back(Expression());
        while (Accept(",")) e->Args.push_back(Expression());
      }
      const int n = static_cast<int>(e->Args.size());
      if (n < info.MinArgs || n > info.MaxArgs) {
        throw TSyntaxError(name.Column, msg::ArgumentCount(name.Spelled, ArgumentCountText(info)));
      }
      // The count is checked first, so a wrong number of arguments is reported ahead of a missing
      // ")".
      Expect(")");
    } else if (info.MinArgs > 0) {
      throw TSyntaxError(name.Column, msg::ArgumentCount(name.Spelled, ArgumentCountText(info)));
    }
    return e;
  }

  // The members in pairs: a value and an empty pointer, or the ends of a range.
  std::vector<TExprPtr> SetConstructor() {
    Expect("[");
    std::vector<TExprPtr> items;
    if (Accept("]")) return items;
    do {
      items.push_back(Expression());
      // [1, 3..5] gives 1, null, 3, 5. The null keeps the list even, so readers can step through
      // it in twos.
      items.push_back(Accept("..") ? Expression() : nullptr);
    } while (Accept(","));
    Expect("]");
    return items;
  }

  std::vector<TToken> tokens_;
  TSlotTable& slots_;
  size_t pos_ = 0;
  int depth_ = 0;
};

}  // namespace

std::vector<TStmt> ParseStatements(std::string_view text, TSlotTable& slots) {
  return TParser(text, 0, slots).Statements();
}

TExprPtr ParseCondition(std::string_view text, TSlotTable& slots) {
  // A new decision or loop holds "???" until the user writes its condition.
  if (text == "???") throw TSyntaxError(1, msg::ExpressionExpected());
  return TParser(text, 0, slots).WholeExpression();
}

std::vector<TCaseLabelItem> ParseCaseLabel(std::string_view text) {
  // The labels name no variables: a name in one is refused, and takes no slot of the program.
  TSlotTable none;
  return TParser(text, 0, none).CaseLabel();
}

TCountingLoop ParseCountingLoop(std::string_view text, TSlotTable& slots) {
  if (text == "???") throw TSyntaxError(1, msg::CountingVariableExpected());
  const TCountingLoopParts parts = SplitCountingLoopText(text);
  // Where each part starts in the text (0-based), as the split found them.
  const size_t afterVariable = parts.Variable.size();
  const size_t startAt = afterVariable + 5;
  const size_t afterStart = startAt + parts.Start.size();
  const size_t endAt = afterStart + 5;
  const int lastColumn = static_cast<int>(text.size()) + 1;
  // The split skips " von " and " bis " unseen; a text that holds something else there would
  // count with the wrong values. A text that ends within them only lacks the value after them.
  auto separator = [&](size_t at, std::string_view word) {
    const std::string found = FoldCase(text.substr(std::min(at, text.size()), word.size()));
    if (found != word && (found.size() == word.size() || word.substr(0, found.size()) != found)) {
      throw TSyntaxError(std::min(static_cast<int>(at) + 2, lastColumn),
                         msg::Expected(word.substr(1, 3)));
    }
  };
  auto part = [&](const std::string& bytes, size_t at) {
    try {
      return TParser(bytes, static_cast<int>(at), slots).WholeExpression();
    } catch (const TSyntaxError& error) {
      throw TSyntaxError(std::min(error.Column, lastColumn), error.what());
    }
  };

  TCountingLoop loop;
  loop.Slot = TParser(parts.Variable, 0, slots).WholeVariable();
  separator(afterVariable, " von ");
  loop.Start = part(parts.Start, startAt);
  separator(afterStart, " bis ");
  loop.End = part(parts.End, endAt);
  return loop;
}

}  // namespace velmora::run
