// The JavaScript export: a program for Node.js. Whole numbers are BigInts (exact beyond 2^53, as
// Pascal's 64 bits are), reals Numbers, truth values booleans, characters strings of one
// character, arrays Maps (keyed by BigInt, string, or a pair of both parts as a string).
#include "export/javascript_export.h"

#include "export/brace_writer.h"
#include "export/expression_walk.h"
#include "export/javascript_prelude.h"

namespace velmora::code {
namespace {

using run::TBuiltin;
using run::TExpr;
using run::TOp;
using run::TStmt;
using run::TStmtOp;

TNameRules JavaScriptNames() {
  TNameRules rules;
  for (const char* w :
       {"await",        "break",    "case",         "catch",    "class",      "const",
        "continue",     "debugger", "default",      "delete",   "do",         "else",
        "enum",         "export",   "extends",      "false",    "finally",    "for",
        "function",     "if",       "import",       "in",       "instanceof", "new",
        "null",         "return",   "super",        "switch",   "this",       "throw",
        "true",         "try",      "typeof",       "var",      "void",       "while",
        "with",         "yield",    "let",          "static",   "implements", "interface",
        "package",      "private",  "protected",    "public",   "arguments",  "eval",
        "undefined",    "NaN",      "Infinity",     "Math",     "Number",     "BigInt",
        "String",       "Map",      "Object",       "JSON",     "Buffer",     "DataView",
        "ArrayBuffer",  "process",  "require",      "console",  "fs",         "EINGABE",
        "WINDOWS_1252", "kuerzen",  "exponentform", "festform", "paar",       "_"}) {
    rules.Reserved.insert(w);
  }
  for (const THelper& h : JavaScriptHelpers()) rules.Reserved.insert(std::string(h.Name));
  return rules;
}

std::string Literal(std::string_view cp1252) {
  return "\"" + EscapedText(cp1252, '"', TEscape::Hex2) + "\"";
}

class TJavaScriptWriter final : public TBraceWriter {
 public:
  explicit TJavaScriptWriter(const TProgramAnalysis& analysis)
      : TBraceWriter(analysis, JavaScriptNames(), "    "), helpers_(JavaScriptHelpers()) {}

  TCodeExport Write(const TBlock& root) {
    VisitSequence(root.First.get(), *this);
    std::string before = "\"use strict\";\n\n";
    if (helpers_.Any()) {
      before += "// ---- Hilfsfunktionen: was Pascal anders rechnet, schreibt und liest ----\n\n";
      before += FillPlaces(helpers_.Code(), TEscape::Hex2, false);
      before += "// ---- Das Programm ----\n\n";
    }
    for (size_t slot = 0; slot < analysis_.Variables().size(); ++slot) {
      before += Declaration(static_cast<int>(slot)) + "\n";
    }
    return Finish(before, 0, "");
  }

 private:
  std::string Declaration(int slot) {
    const TVariable& v = analysis_.Variable(slot);
    if (v.IsArray) return "let " + Name(slot) + " = new Map();";
    switch (v.Type) {
      case TType::Int:
        return "let " + Name(slot) + " = 0n;";
      case TType::Real:
      case TType::Number:
        return "let " + Name(slot) + " = 0;";
      case TType::Bool:
        return "let " + Name(slot) + " = false;";
      case TType::Char:
        return "let " + Name(slot) + " = \" \";";
      default:
        return "let " + Name(slot) + " = \"\";";
    }
  }

  // ---- Hooks of the languages of braces -------------------------------------------------------

  TPiece Expression(const TExpr& e) override { return Expr(e); }

  std::string CounterType() const override { return "let"; }
  std::string CounterStart(TPiece&& bound, TType over) override {
    if (over == TType::Char) return Code(std::move(bound));
    return std::move(bound.Text);
  }
  std::string CounterValue(const std::string& counter, TType over) override {
    if (over != TType::Char) return counter;
    helpers_.Use("zeichen");
    return "zeichen(" + counter + ")";
  }
  // Characters are strings: the language's own for counts whole numbers only.
  bool CountsCharacters(const TParsedText&) const override { return false; }

  // ---- Statements -------------------------------------------------------------------------------

  void Statement(const TStmt& s) override {
    switch (s.Op) {
      case TStmtOp::Assign:
        Assign(s.Target, Expr(*s.Value));
        return;
      case TStmtOp::Read:
        if (s.Targets.empty()) {
          if (s.NewLine) Line(std::string(helpers_.Use("ueberspringeZeile")) + "();");
          return;
        }
        for (const run::TTarget& t : s.Targets) Read(t);
        return;
      case TStmtOp::Write:
        Write(s);
        return;
      case TStmtOp::Inc:
      case TStmtOp::Dec:
        IncDec(s);
        return;
      case TStmtOp::Randomize:
        return;  // Math.random starts from a new seed in every run
    }
  }

  bool IsString(int slot) const {
    const TVariable& v = analysis_.Variable(slot);
    return !v.IsArray && IsTextual(v.Type);
  }

  // The key of an element in its Map: a BigInt, a string, or the pair as one string.
  std::string Key(const std::vector<run::TExprPtr>& index) {
    std::vector<std::string> parts;
    for (const run::TExprPtr& i : index) parts.push_back(Expr(*i).Text);
    if (parts.size() == 1) return parts[0];
    return "JSON.stringify([String(" + parts[0] + "), String(" + parts[1] + ")])";
  }

  // The 0-based place of a 1-based index into a string, as a Number.
  std::string Place(const TExpr& index) {
    if (index.Op == TOp::Const && index.Value.Kind() == run::TKind::Int) {
      return std::to_string(index.Value.AsInt() - 1);
    }
    return "Number(" + BraceInfix(Expr(index), "-", Whole("1"), kBraceSum).Text + ")";
  }

  void Assign(const run::TTarget& target, TPiece&& value) {
    const std::string& name = Name(target.Slot);
    const TVariable& v = analysis_.Variable(target.Slot);
    if (target.Index.empty()) {
      if (value.Type.IsArray) {
        Line(name + " = new Map(" + value.Text + ");");
      } else {
        Line(name + " = " + Converted(std::move(value), v.Type).Text + ";");
      }
      return;
    }
    if (IsString(target.Slot)) {
      const std::string place = Place(*target.Index[0]);
      Line(name + " = " + name + ".slice(0, " + place + ") + " + AsChar(std::move(value)) + " + " +
           name + ".slice(" + place + " + 1);");
      return;
    }
    Line(name + ".set(" + Key(target.Index) + ", " + Converted(std::move(value), v.Type).Text +
         ");");
  }

  void Read(const run::TTarget& target) {
    const TVariable& v = analysis_.Variable(target.Slot);
    TPiece value;
    value.Prec = kPrimary;
    TType t = v.Type;
    if (IsString(target.Slot) && !target.Index.empty()) t = TType::Char;
    value.Text = std::string(helpers_.Use(ReadHelper(t))) + "()";
    value.Type.Type = t == TType::Number ? TType::Real : t;
    Assign(target, std::move(value));
  }

  static const char* ReadHelper(TType t) {
    switch (t) {
      case TType::Int:
        return "liesGanzzahl";
      case TType::Real:
      case TType::Number:
        return "liesReell";
      case TType::Char:
        return "liesZeichen";
      default:
        return "liesText";
    }
  }

  void IncDec(const TStmt& s) {
    const bool inc = s.Op == TStmtOp::Inc;
    const TVariable& v = analysis_.Variable(s.Target.Slot);
    const std::string& name = Name(s.Target.Slot);
    TPiece amount = s.Value ? Expr(*s.Value) : Whole("1");
    const bool one = !s.Value;
    if (s.Target.Index.empty()) {
      if (v.Type == TType::Int) {
        Line(name + (one ? (inc ? "++;" : "--;") : (inc ? " += " : " -= ") + amount.Text + ";"));
        return;
      }
      Line(name + " = " + CharStep(name, std::move(amount), inc) + ";");
      return;
    }
    if (IsString(s.Target.Slot)) {
      const std::string place = Place(*s.Target.Index[0]);
      Line(name + " = " + name + ".slice(0, " + place + ") + " +
           CharStep(name + "[" + place + "]", std::move(amount), inc) + " + " + name + ".slice(" +
           place + " + 1);");
      return;
    }
    const std::string key = Key(s.Target.Index);
    const std::string current = name + ".get(" + key + ")";
    if (v.Type == TType::Int) {
      Line(name + ".set(" + key + ", " + current + (inc ? " + " : " - ") +
           AtLeast(std::move(amount), kBraceSum + 1) + ");");
    } else {
      Line(name + ".set(" + key + ", " + CharStep(current, std::move(amount), inc) + ");");
    }
  }

  // The character `amount` codes after (or before) c (a string of one), by Pascal's codes.
  std::string CharStep(const std::string& c, TPiece&& amount, bool up) {
    helpers_.Use("zeichen");
    helpers_.Use("code");
    return "zeichen(code(" + c + ")" + (up ? " + " : " - ") +
           AtLeast(std::move(amount), kBraceSum + 1) + ")";
  }

  // A value as write writes it, as a string.
  std::string WriteArgument(const run::TWriteArg& a) {
    TPiece value = Expr(*a.Value);
    const TType t = value.Type.Type;
    if (a.Decimals || t == TType::Real || t == TType::Number) {
      std::string text = std::string(helpers_.Use("reell")) + "(" + Real(std::move(value)).Text;
      if (a.Width) text += ", " + Expr(*a.Width).Text;
      if (a.Decimals) text += ", " + Expr(*a.Decimals).Text;
      return text + ")";
    }
    std::string text;
    if (t == TType::Bool) {
      text = "(" + value.Text + " ? \"TRUE\" : \"FALSE\")";
    } else if (IsTextual(t)) {
      text = AtLeast(std::move(value), kPrimary);
    } else {
      text = "String(" + value.Text + ")";
    }
    // A width that is a literal below 1 pads nothing; padStart pads as Pascal's width does.
    if (!a.Width || (a.Width->Op == TOp::Const && a.Width->Value.AsInt() <= 0)) return text;
    if (a.Width->Op == TOp::Const) {
      return text + ".padStart(" + std::to_string(a.Width->Value.AsInt()) + ")";
    }
    return text + ".padStart(Number(" + Expr(*a.Width).Text + "))";
  }

  void Write(const TStmt& s) {
    if (s.Args.empty()) {
      if (s.NewLine) Line("process.stdout.write(\"\\n\");");
      return;
    }
    std::string text;
    for (size_t i = 0; i < s.Args.size(); ++i) {
      std::string part = WriteArgument(s.Args[i]);
      text += (i > 0 ? " + " : "") + part;
    }
    // Every argument is a string (a character is one too): + joins them.
    if (s.NewLine) text += " + \"\\n\"";
    Line("process.stdout.write(" + text + ");");
  }

  // ---- Expressions ------------------------------------------------------------------------------

  TPiece Expr(const TExpr& root) {
    return WalkExpression<TPiece>(root, [this](const TExpr& e, std::span<TPiece> ops) {
      std::vector<TValueType> types;
      types.reserve(ops.size());
      for (const TPiece& p : ops) types.push_back(p.Type);
      const TValueType type = analysis_.TypeOf(e, types);
      TPiece r = Node(e, ops, type.Type);
      r.Type = type;
      r.Node = &e;
      return r;
    });
  }

  static TPiece Of(std::string text, int prec) {
    TPiece p;
    p.Text = std::move(text);
    p.Prec = prec;
    return p;
  }

  static TPiece Primary(std::string text) { return Of(std::move(text), kPrimary); }

  static TPiece Whole(std::string digits) {
    TPiece p = Of(digits + "n", kPrimary);
    p.Type.Type = TType::Int;
    return p;
  }

  // A whole number (BigInt) where a real is computed with: a literal as a Number literal.
  static TPiece Real(TPiece&& p) {
    if (p.Type.Type != TType::Int) return std::move(p);
    TPiece r;
    if (p.Node && p.Node->Op == TOp::Const) {
      const std::string digits = std::to_string(p.Node->Value.AsInt());
      r = Of(digits, digits[0] == '-' ? kBraceUnary : kPrimary);
    } else {
      r = Primary("Number(" + p.Text + ")");
    }
    r.Type.Type = TType::Real;
    r.Node = p.Node;
    return r;
  }

  // A value of type `from` where a `to` is stored.
  TPiece Converted(TPiece&& p, TType to) {
    if ((to == TType::Real || to == TType::Number) && p.Type.Type == TType::Int) {
      return Real(std::move(p));
    }
    if (to == TType::Char && p.Type.Type == TType::Str) return Primary(AsChar(std::move(p)));
    return std::move(p);
  }

  // A character, also from a string of one (a line read).
  std::string AsChar(TPiece&& p) {
    if (p.Type.Type == TType::Char) return AtLeast(std::move(p), kPrimary);
    return AtLeast(std::move(p), kPrimary) + "[0]";
  }

  std::string Code(TPiece&& p) {
    helpers_.Use("code");
    return "code(" + p.Text + ")";
  }

  TPiece Call(std::string_view helper, std::span<TPiece> args) {
    std::string text(helpers_.Use(helper));
    text += "(";
    for (size_t i = 0; i < args.size(); ++i) {
      if (i > 0) text += ", ";
      text += args[i].Text;
    }
    return Primary(text + ")");
  }

  // The operands of an operator whose result is a real: whole numbers become Numbers.
  static void Reals(std::span<TPiece> ops, TType result) {
    if (result != TType::Real && result != TType::Number) return;
    for (TPiece& p : ops) p = Real(std::move(p));
  }

  TPiece Node(const TExpr& e, std::span<TPiece> ops, TType result) {
    switch (e.Op) {
      case TOp::Const:
        return Constant(e.Value);
      case TOp::Var:
        return Primary(Name(e.Slot));
      case TOp::Index:
        if (IsString(e.Slot)) return Primary(Name(e.Slot) + "[" + Place(*e.Args[0]) + "]");
        return Primary(Name(e.Slot) + ".get(" + Key(e.Args) + ")");
      case TOp::Neg: {
        std::string text = AtLeast(std::move(ops[0]), kBraceUnary);
        if (text[0] == '-' || text[0] == '+') text = "(" + text + ")";
        return Of("-" + text, kBraceUnary);
      }
      case TOp::Pos:
        // + of a BigInt is an error: Pascal's + changes nothing.
        return std::move(ops[0]);
      case TOp::Not:
        if (ops[0].Type.Type == TType::Bool) {
          return Of("!" + AtLeast(std::move(ops[0]), kBraceUnary), kBraceUnary);
        }
        return Of("~" + AtLeast(std::move(ops[0]), kBraceUnary), kBraceUnary);
      case TOp::Add:
        Reals(ops, result);
        return BraceInfix(std::move(ops[0]), "+", std::move(ops[1]), kBraceSum);
      case TOp::Sub:
        Reals(ops, result);
        return BraceInfix(std::move(ops[0]), "-", std::move(ops[1]), kBraceSum);
      case TOp::Mul:
        Reals(ops, result);
        return BraceInfix(std::move(ops[0]), "*", std::move(ops[1]), kBraceProduct);
      case TOp::RealDiv:
        Reals(ops, TType::Real);
        return BraceInfix(std::move(ops[0]), "/", std::move(ops[1]), kBraceProduct);
      case TOp::Div:
        // BigInt's / cuts toward 0 and % keeps the dividend's sign, as Pascal.
        return BraceInfix(std::move(ops[0]), "/", std::move(ops[1]), kBraceProduct);
      case TOp::Mod:
        return BraceInfix(std::move(ops[0]), "%", std::move(ops[1]), kBraceProduct);
      case TOp::And:
        if (ops[0].Type.Type == TType::Bool) {
          return BraceInfix(std::move(ops[0]), "&&", std::move(ops[1]), kBraceAndThen);
        }
        return BraceInfix(std::move(ops[0]), "&", std::move(ops[1]), kBraceBitAnd);
      case TOp::Or:
        if (ops[0].Type.Type == TType::Bool) {
          return BraceInfix(std::move(ops[0]), "||", std::move(ops[1]), kBraceOrElse);
        }
        return BraceInfix(std::move(ops[0]), "|", std::move(ops[1]), kBraceBitOr);
      case TOp::Xor:
        if (ops[0].Type.Type == TType::Bool) {
          return BraceInfix(std::move(ops[0]), "!==", std::move(ops[1]), kBraceEquality);
        }
        return BraceInfix(std::move(ops[0]), "^", std::move(ops[1]), kBraceBitXor);
      case TOp::Eq:
      case TOp::Ne:
      case TOp::Lt:
      case TOp::Le:
      case TOp::Gt:
      case TOp::Ge:
        return Relation(e.Op, std::move(ops[0]), std::move(ops[1]));
      case TOp::In:
        return In(ops);
      case TOp::Call:
        return Function(e, ops);
    }
    return Primary("null");
  }

  TPiece Constant(const run::TValue& v) {
    switch (v.Kind()) {
      case run::TKind::Int: {
        const int64_t n = v.AsInt();
        return Of(std::to_string(n) + "n", n < 0 ? kBraceUnary : kPrimary);
      }
      case run::TKind::Real: {
        const std::string text = ShortestReal(v.AsReal());
        return Of(text, text[0] == '-' ? kBraceUnary : kPrimary);
      }
      case run::TKind::Bool:
        return Primary(v.AsBool() ? "true" : "false");
      default:
        return Primary(Literal(v.TextOf()));
    }
  }

  static const char* RelationOp(TOp op, bool loose) {
    switch (op) {
      case TOp::Eq:
        return loose ? "==" : "===";
      case TOp::Ne:
        return loose ? "!=" : "!==";
      case TOp::Lt:
        return "<";
      case TOp::Le:
        return "<=";
      case TOp::Gt:
        return ">";
      default:
        return ">=";
    }
  }

  TPiece Relation(TOp op, TPiece&& l, TPiece&& r) {
    const int prec = op == TOp::Eq || op == TOp::Ne ? kBraceEquality : kBraceRelation;
    const TType a = l.Type.Type;
    const TType b = r.Type.Type;
    if (a == TType::Char && b == TType::Char && op != TOp::Eq && op != TOp::Ne) {
      // Characters in the order of Pascal's codes, not of Unicode's.
      return BraceInfix(Primary(Code(std::move(l))), RelationOp(op, false),
                        Primary(Code(std::move(r))), prec);
    }
    if (IsTextual(a) && IsTextual(b)) {
      // A character is a string of one: strings compare as Pascal's do.
      return BraceInfix(std::move(l), RelationOp(op, false), std::move(r), prec);
    }
    // A BigInt and a Number compare as numbers with == (=== would see two types).
    const bool loose = IsNumeric(a) && IsNumeric(b) && (a == TType::Int) != (b == TType::Int);
    return BraceInfix(std::move(l), RelationOp(op, loose), std::move(r), prec);
  }

  // x in [a, b..c]: a test for each member.
  TPiece In(std::span<TPiece> ops) {
    TPiece x = std::move(ops[0]);
    const bool chars = IsTextual(x.Type.Type);
    if (x.Type.Type == TType::Str) {
      x = Primary(AsChar(std::move(x)));
      x.Type.Type = TType::Char;
    }
    std::vector<TPiece> tests;
    auto copy = [&x]() { return x; };
    for (size_t i = 1; i + 1 < ops.size(); i += 2) {
      TPiece low = std::move(ops[i]);
      if (!ops[i + 1].Node) {
        tests.push_back(BraceInfix(copy(), "===", std::move(low), kBraceEquality));
        continue;
      }
      TPiece high = std::move(ops[i + 1]);
      if (chars) {
        low = Primary(Code(std::move(low)));
        high = Primary(Code(std::move(high)));
        TPiece above = BraceInfix(Primary(Code(copy())), ">=", std::move(low), kBraceRelation);
        TPiece below = BraceInfix(Primary(Code(copy())), "<=", std::move(high), kBraceRelation);
        tests.push_back(BraceInfix(std::move(above), "&&", std::move(below), kBraceAndThen));
        continue;
      }
      TPiece above = BraceInfix(copy(), ">=", std::move(low), kBraceRelation);
      TPiece below = BraceInfix(copy(), "<=", std::move(high), kBraceRelation);
      tests.push_back(BraceInfix(std::move(above), "&&", std::move(below), kBraceAndThen));
    }
    if (tests.empty()) return Primary("false");
    TPiece r = std::move(tests[0]);
    for (size_t i = 1; i < tests.size(); ++i) {
      r = BraceInfix(std::move(r), "||", std::move(tests[i]), kBraceOrElse);
    }
    return r;
  }

  TPiece Math(const char* function, TPiece& arg) {
    return Primary(std::string("Math.") + function + "(" + Real(std::move(arg)).Text + ")");
  }

  TPiece Function(const TExpr& e, std::span<TPiece> ops) {
    auto simple = [](const TPiece& p) {
      return p.Node && (p.Node->Op == TOp::Var || p.Node->Op == TOp::Const);
    };
    switch (e.Fn) {
      case TBuiltin::Abs:
        if (ops[0].Type.Type == TType::Int) return Call("abs", ops);
        return Math("abs", ops[0]);
      case TBuiltin::Sqr:
        if (simple(ops[0])) {
          const std::string x = AtLeast(ops[0], kBraceProduct + 1);
          return Of(x + " * " + x, kBraceProduct);
        }
        return Call("sqr", ops);
      case TBuiltin::Sqrt:
        return Math("sqrt", ops[0]);
      case TBuiltin::Round:
        if (ops[0].Type.Type == TType::Int) return std::move(ops[0]);
        return Call("round", ops);
      case TBuiltin::Trunc:
        if (ops[0].Type.Type == TType::Int) return std::move(ops[0]);
        return Primary("BigInt(Math.trunc(" + ops[0].Text + "))");
      case TBuiltin::Frac:
        ops[0] = Real(std::move(ops[0]));
        return Call("frac", ops);
      case TBuiltin::Int:
        return Math("trunc", ops[0]);
      case TBuiltin::Odd:
        return BraceInfix(BraceInfix(std::move(ops[0]), "%", Whole("2"), kBraceProduct),
                          "!==", Whole("0"), kBraceEquality);
      case TBuiltin::Ord:
        if (ops[0].Type.Type == TType::Int) return std::move(ops[0]);
        if (ops[0].Type.Type == TType::Bool) return Primary("(" + ops[0].Text + " ? 1n : 0n)");
        return Primary(Code(std::move(ops[0])));
      case TBuiltin::Chr:
        return Call("zeichen", ops);
      case TBuiltin::Succ:
      case TBuiltin::Pred: {
        const bool up = e.Fn == TBuiltin::Succ;
        const TType t = ops[0].Type.Type;
        if (t == TType::Bool) return Of("!" + AtLeast(std::move(ops[0]), kBraceUnary), kBraceUnary);
        if (IsTextual(t)) {
          helpers_.Use("zeichen");
          return Primary("zeichen(" + Code(std::move(ops[0])) + (up ? " + 1n" : " - 1n") + ")");
        }
        return BraceInfix(std::move(ops[0]), up ? "+" : "-", Whole("1"), kBraceSum);
      }
      case TBuiltin::Length:
        if (ops[0].Type.IsArray) {
          return Primary("BigInt(" + AtLeast(std::move(ops[0]), kPrimary) + ".size)");
        }
        return Primary("BigInt(" + AtLeast(std::move(ops[0]), kPrimary) + ".length)");
      case TBuiltin::Copy:
        return Call("copy", ops);
      case TBuiltin::Pos:
        return Call("pos", ops);
      case TBuiltin::Upcase:
        return Call("upcase", ops);
      case TBuiltin::Lowercase:
        return Call("lowercase", ops);
      case TBuiltin::Trim:
        return Call("trim", ops);
      case TBuiltin::IntToStr:
        return Primary("String(" + ops[0].Text + ")");
      case TBuiltin::StrToInt:
        return Call("strtoint", ops);
      case TBuiltin::FloatToStr:
        ops[0] = Real(std::move(ops[0]));
        return Call("floattostr", ops);
      case TBuiltin::Random:
        if (ops.empty()) return Primary("Math.random()");
        return Call("zufall", ops);
      case TBuiltin::Sin:
        return Math("sin", ops[0]);
      case TBuiltin::Cos:
        return Math("cos", ops[0]);
      case TBuiltin::Arctan:
        return Math("atan", ops[0]);
      case TBuiltin::Exp:
        return Math("exp", ops[0]);
      case TBuiltin::Ln:
        return Math("log", ops[0]);
      case TBuiltin::Pi:
        return Primary("Math.PI");
      case TBuiltin::Min:
      case TBuiltin::Max: {
        // Math.min takes Numbers only; a whole number and a real compare as numbers.
        const bool real = !(ops[0].Type.Type == TType::Int && ops[1].Type.Type == TType::Int);
        if (real) {
          ops[0] = Real(std::move(ops[0]));
          ops[1] = Real(std::move(ops[1]));
          return Primary(std::string(e.Fn == TBuiltin::Min ? "Math.min(" : "Math.max(") +
                         ops[0].Text + ", " + ops[1].Text + ")");
        }
        return Call(e.Fn == TBuiltin::Min ? "min" : "max", ops);
      }
    }
    return Primary("null");
  }

  THelpers helpers_;
};

}  // namespace

TCodeExport ExportJavaScript(const TBlock& root) {
  TAnalysisOptions analysis;
  analysis.Language = "JavaScript";
  TCodeExport result;
  std::unique_ptr<TProgramAnalysis> program =
      TProgramAnalysis::Analyse(root, analysis, result.Refusal);
  if (!program) return result;
  return TJavaScriptWriter(*program).Write(root);
}

}  // namespace velmora::code
