// The C export: a C11 program whose main is the program. Whole numbers are long long, reals
// double, truth values bool, characters char (Windows-1252, written as UTF-8), strings the
// prelude's Text (the program's own bytes and their count). Arrays are refused (this version
// writes them in the other languages).
#include "export/c_export.h"

#include "export/brace_writer.h"
#include "export/c_prelude.h"
#include "export/export_messages.h"
#include "export/expression_walk.h"
#include "model/encoding.h"

namespace velmora::code {
namespace {

using run::TBuiltin;
using run::TExpr;
using run::TOp;
using run::TStmt;
using run::TStmtOp;

TNameRules CNames() {
  TNameRules rules;
  rules.AsciiOnly = true;
  for (const char* w :
       {"auto",      "break",    "case",         "char",         "const",    "continue",
        "default",   "do",       "double",       "else",         "enum",     "extern",
        "float",     "for",      "goto",         "if",           "inline",   "int",
        "long",      "register", "restrict",     "return",       "short",    "signed",
        "sizeof",    "static",   "struct",       "switch",       "typedef",  "union",
        "unsigned",  "void",     "volatile",     "while",        "bool",     "true",
        "false",     "main",     "errno",        "EOF",          "NULL",     "stdin",
        "stdout",    "stderr",   "printf",       "putchar",      "fputs",    "fprintf",
        "fflush",    "exit",     "strlen",       "strtoll",      "strtod",   "getline",
        "rand",      "trunc",    "llrint",       "llabs",        "fabs",     "sqrt",
        "sin",       "cos",      "atan",         "exp",          "log",      "fmin",
        "fmax",      "isinf",    "signbit",      "snprintf",     "atoi",     "ssize_t",
        "size_t",    "Text",     "memcpy",       "memcmp",       "malloc",   "Ziffern",
        "ziffern",   "kuerzen",  "rechts",       "exponentform", "festform", "reellBreit",
        "reellFest", "ohneRand", "WINDOWS_1252", "PI",           "_"}) {
    rules.Reserved.insert(w);
  }
  for (const THelper& h : CHelpers()) rules.Reserved.insert(std::string(h.Name));
  return rules;
}

std::string Literal(std::string_view cp1252) {
  return "\"" + EscapedText(cp1252, '"', TEscape::Octal, true) + "\"";
}

std::string CharLiteral(unsigned char c) {
  const char one = static_cast<char>(c);
  return "'" + EscapedText(std::string_view(&one, 1), '\'', TEscape::Octal, true) + "'";
}

class TCWriter final : public TBraceWriter {
 public:
  explicit TCWriter(const TProgramAnalysis& analysis)
      : TBraceWriter(analysis, CNames(), "    "), helpers_(CHelpers()) {}

  TCodeExport Write(const TBlock& root) {
    for (const TVariable& v : analysis_.Variables()) {
      if (v.IsArray) {
        TCodeExport refused;
        refused.Refusal.Message = msg::CHoldsNoArrays(v.Name);
        return refused;
      }
    }
    VisitSequence(root.First.get(), *this);
    if (!refusal_.empty()) {
      TCodeExport refused;
      refused.Refusal.Message = refusal_;
      return refused;
    }
    std::string declarations;
    for (size_t slot = 0; slot < analysis_.Variables().size(); ++slot) {
      declarations += "    " + Declaration(static_cast<int>(slot)) + "\n";
    }
    // getline is POSIX's.
    std::string before = "#define _POSIX_C_SOURCE 200809L\n\n";
    for (const char* h :
         {"errno.h", "math.h", "stdbool.h", "stdio.h", "stdlib.h", "string.h", "sys/types.h"}) {
      before += std::string("#include <") + h + ">\n";
    }
    before += "\n";
    if (helpers_.Any()) {
      before +=
          "/* ---- Hilfsfunktionen: was Pascal anders rechnet, schreibt und liest ---- */\n\n";
      before += FillPlaces(helpers_.Code(), TEscape::Octal, true);
      before += "/* ---- Das Programm ---- */\n\n";
    }
    before += "int main(void) {\n";
    before += declarations;
    return Finish(before, 1, "    return 0;\n}\n");
  }

 private:
  std::string Declaration(int slot) {
    const TVariable& v = analysis_.Variable(slot);
    switch (v.Type) {
      case TType::Int:
        return "long long " + Name(slot) + " = 0;";
      case TType::Real:
      case TType::Number:
        return "double " + Name(slot) + " = 0;";
      case TType::Bool:
        return "bool " + Name(slot) + " = false;";
      case TType::Str:
        helpers_.Use("Text");
        return "Text " + Name(slot) + " = {0, \"\"};";
      default:
        return "char " + Name(slot) + " = ' ';";
    }
  }

  // ---- Hooks of the languages of braces -------------------------------------------------------

  TPiece Expression(const TExpr& e) override { return Expr(e); }

  std::string CounterType() const override { return "long long"; }
  std::string CounterStart(TPiece&& bound, TType over) override {
    if (over == TType::Char) return Code(std::move(bound));
    return std::move(bound.Text);
  }
  std::string CounterValue(const std::string& counter, TType over) override {
    if (over != TType::Char) return counter;
    helpers_.Use("zeichen");
    return "zeichen(" + counter + ")";
  }
  bool CountsCharacters(const TParsedText& parsed) const override {
    for (const TExpr* bound : {parsed.Loop.Start.get(), parsed.Loop.End.get()}) {
      if (bound->Op != TOp::Const || bound->Value.Kind() != run::TKind::Char ||
          bound->Value.AsChar() >= 127) {
        return false;
      }
    }
    return true;
  }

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
        return;  // the random numbers start from a new seed in every run
    }
  }

  bool IsString(int slot) const {
    const TVariable& v = analysis_.Variable(slot);
    return !v.IsArray && IsTextual(v.Type);
  }

  // The key of an element in its map.
  std::string Key(int slot, const std::vector<run::TExprPtr>& index) {
    const TVariable& v = analysis_.Variable(slot);
    std::vector<std::string> parts;
    for (size_t i = 0; i < index.size(); ++i) {
      TPiece p = Expr(*index[i]);
      if (v.Index[i] == TType::Str) {
        parts.push_back(AsStdString(std::move(p)).Text);
      } else {
        parts.push_back(std::move(p).Text);
      }
    }
    if (parts.size() == 1) return parts[0];
    return "{" + parts[0] + ", " + parts[1] + "}";
  }

  void Assign(const run::TTarget& target, TPiece&& value) {
    const std::string& name = Name(target.Slot);
    const TVariable& v = analysis_.Variable(target.Slot);
    if (target.Index.empty()) {
      if (value.Node && value.Node->Op == TOp::Var && value.Node->Slot == target.Slot) {
        // The diagram's statement changes nothing.
        Line("// " + name + " = " + name + " (bleibt, wie es ist)");
        return;
      }
      if (value.Type.IsArray) {
        Line(name + " = " + value.Text + ";");
      } else {
        Line(name + " = " + Converted(std::move(value), v.Type).Text + ";");
      }
      return;
    }
    if (IsString(target.Slot)) {
      Line(std::string(helpers_.Use("setzeZeichen")) + "(&" + name + ", " +
           Expr(*target.Index[0]).Text + ", " + AsChar(std::move(value)) + ");");
      return;
    }
    Line(name + "[" + Key(target.Slot, target.Index) +
         "] = " + Converted(std::move(value), v.Type, true).Text + ";");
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
    TPiece amount = s.Value ? Expr(*s.Value) : Number("1");
    const bool one = !s.Value;
    if (s.Target.Index.empty()) {
      if (v.Type == TType::Int) {
        Line(name + (one ? (inc ? "++;" : "--;") : (inc ? " += " : " -= ") + amount.Text + ";"));
        return;
      }
      if (v.Type == TType::Str) {
        // A string of one character (a line read) steps as its character.
        helpers_.Use("textZeichen");
        Line(name + " = textZeichen(" + CharStep(At(name, "1"), std::move(amount), inc) + ");");
        return;
      }
      Line(name + " = " + CharStep(name, std::move(amount), inc) + ";");
      return;
    }
    if (IsString(s.Target.Slot)) {
      const std::string at = Expr(*s.Target.Index[0]).Text;
      Line(std::string(helpers_.Use("setzeZeichen")) + "(&" + name + ", " + at + ", " +
           CharStep(At(name, at), std::move(amount), inc) + ");");
      return;
    }
    const std::string key = Key(s.Target.Slot, s.Target.Index);
    const std::string current = name + "[" + key + "]";
    if (v.Type == TType::Int) {
      Line(current + (inc ? " += " : " -= ") + amount.Text + ";");
    } else if (v.Type == TType::Str) {
      Line(current + " = std::string(1, " + CharStep(current + "[0]", std::move(amount), inc) +
           ");");
    } else {
      Line(current + " = " + CharStep(current, std::move(amount), inc) + ";");
    }
  }

  // The character `amount` codes after (or before) c, by Pascal's codes.
  std::string CharStep(const std::string& c, TPiece&& amount, bool up) {
    helpers_.Use("zeichen");
    helpers_.Use("code");
    return "zeichen(code(" + c + ")" + (up ? " + " : " - ") +
           AtLeast(std::move(amount), kBraceSum + 1) + ")";
  }

  // The writes of a statement: the arguments printf can write gathered into one printf, a real or
  // a character through the prelude (Pascal's digits, UTF-8).
  void Write(const TStmt& s) {
    std::string format;
    std::string args;
    auto flush = [&] {
      if (format.empty()) return;
      Line("printf(\"" + format + "\"" + args + ");");
      format.clear();
      args.clear();
    };
    for (const run::TWriteArg& a : s.Args) {
      TPiece value = Expr(*a.Value);
      const TType t = value.Type.Type;
      const bool literalWidth = a.Width && a.Width->Op == TOp::Const;
      const long long w = literalWidth ? a.Width->Value.AsInt() : 0;
      std::string width;
      if (a.Width && !literalWidth) {
        width = std::string(helpers_.Use("breite")) + "(" + Expr(*a.Width).Text + ")";
      }
      if (a.Decimals || t == TType::Real || t == TType::Number) {
        flush();
        std::string call(helpers_.Use(a.Decimals ? "reellFest" : a.Width ? "reellBreit" : "reell"));
        call += "(" + value.Text;
        if (a.Width) call += ", " + Expr(*a.Width).Text;
        if (a.Decimals) call += ", " + Expr(*a.Decimals).Text;
        Line(call + ");");
        continue;
      }
      if (t == TType::Char &&
          !(value.Node && value.Node->Op == TOp::Const && value.Node->Value.AsChar() >= 0x20 &&
            value.Node->Value.AsChar() < 0x7F)) {
        flush();
        Line(std::string(helpers_.Use("zeichenAusgeben")) + "(" + value.Text + ", " +
             (a.Width ? Expr(*a.Width).Text : "0") + ");");
        continue;
      }
      std::string conversion = "%";
      if (literalWidth && w > 0) conversion += std::to_string(w);
      if (!width.empty()) {
        conversion += "*";
        args += ", " + width;
      }
      if (t == TType::Int) {
        format += conversion + "lld";
        args += ", " + Widened(std::move(value)).Text;
      } else if (t == TType::Bool) {
        format += conversion + "s";
        args +=
            ", " +
            std::string(value.Prec >= kBraceConditional + 1 ? value.Text : "(" + value.Text + ")") +
            " ? \"TRUE\" : \"FALSE\"";
      } else if (value.Node && value.Node->Op == TOp::Const) {
        // A literal: its text in the format, as UTF-8; with a width through %s.
        const std::string text = EscapedText(value.Node->Value.TextOf(), '"', TEscape::Octal);
        std::string percent;
        for (const char c : text) percent += c == '%' ? std::string("%%") : std::string(1, c);
        if (conversion == "%") {
          format += percent;
        } else {
          format += conversion + "s";
          args += ", \"" + text + "\"";
        }
      } else {
        flush();
        std::string call(helpers_.Use("textAusgeben"));
        Line(call + "(" + AsString(std::move(value)).Text + ", " +
             (a.Width ? Expr(*a.Width).Text : "0") + ");");
      }
    }
    if (s.NewLine) format += "\\n";
    flush();
  }

  // ---- Expressions ------------------------------------------------------------------------------

  TPiece Expr(const TExpr& root) {
    return WalkExpression<TPiece>(root, [this](const TExpr& e, std::span<TPiece> ops) {
      std::vector<TValueType> types;
      types.reserve(ops.size());
      for (const TPiece& p : ops) types.push_back(p.Type);
      bool allNarrow = !ops.empty();
      for (const TPiece& p : ops) allNarrow = allNarrow && p.Narrow;
      TPiece r = Node(e, ops);
      r.Type = analysis_.TypeOf(e, types);
      r.Node = &e;
      r.Narrow = r.Type.Type == TType::Int && !r.Type.IsArray && IsNarrow(e, allNarrow, types);
      return r;
    });
  }

  // Whether C++ computes the node's whole number as an int (from the operands' being so).
  bool IsNarrow(const TExpr& e, bool operandsNarrow, std::span<const TValueType> operands) const {
    switch (e.Op) {
      case TOp::Const:
        return e.Value.Kind() == run::TKind::Int && e.Value.AsInt() >= INT32_MIN &&
               e.Value.AsInt() <= INT32_MAX;
      case TOp::Neg:
      case TOp::Pos:
      case TOp::Not:
      case TOp::Div:
      case TOp::Mod:
      case TOp::And:
      case TOp::Or:
      case TOp::Xor:
        return operandsNarrow;
      case TOp::Call:
        switch (e.Fn) {
          case TBuiltin::Ord:
            // ord of a truth value is (b ? 1 : 0); of a character code(c), a long.
            return operands[0].Type == TType::Bool ||
                   (operands[0].Type == TType::Int && operandsNarrow);
          case TBuiltin::Abs:
          case TBuiltin::Min:
          case TBuiltin::Max:
          case TBuiltin::Succ:
          case TBuiltin::Pred:
          case TBuiltin::Round:
          case TBuiltin::Trunc:
            return operandsNarrow;
          default:
            return false;
        }
      default:
        // Add, Sub and Mul of two ints are widened (Widen) so that they cannot overflow.
        return false;
    }
  }

  // A whole number as a long long: C++ computes two ints as an int, which may overflow where
  // Pascal's 64 bits do not.
  static TPiece Widened(TPiece&& p) {
    if (!p.Narrow) return std::move(p);
    TPiece r = std::move(p);
    r.Narrow = false;
    if (r.Node && r.Node->Op == TOp::Const) {
      r.Text += "LL";
      return r;
    }
    r.Text = "(long long) " + AtLeast(std::move(r), kBraceUnary);
    r.Prec = kBraceUnary;
    return r;
  }

  // The operand of a sign: in parentheses when it starts with a sign itself (- -x, not --x).
  static std::string Signed(TPiece&& p) {
    std::string text = AtLeast(std::move(p), kBraceUnary);
    if (text[0] == '-' || text[0] == '+') return "(" + text + ")";
    return text;
  }

  static TPiece Of(std::string text, int prec) {
    TPiece p;
    p.Text = std::move(text);
    p.Prec = prec;
    return p;
  }

  static TPiece Number(std::string text) {
    TPiece p = Of(std::move(text), kPrimary);
    p.Type.Type = TType::Int;
    return p;
  }

  // A value of type `from` where a `to` is stored.
  TPiece Converted(TPiece&& p, TType to, bool boxed = false) {
    const TType from = p.Type.Type;
    if (to == TType::Str && from == TType::Char) return AsString(std::move(p));
    if (to == TType::Char && from == TType::Str) {
      TPiece r = Of(AsChar(std::move(p)), kPrimary);
      r.Type.Type = TType::Char;
      return r;
    }
    if (to == TType::Int && boxed) return Widened(std::move(p));
    return std::move(p);
  }

  TPiece AsString(TPiece&& p) {
    if (p.Type.Type != TType::Char) return std::move(p);
    TPiece r = Primary(std::string(helpers_.Use("textZeichen")) + "(" + p.Text + ")");
    r.Type.Type = TType::Str;
    return r;
  }

  // The character at the 1-based place of a string.
  std::string At(const std::string& text, const std::string& place) {
    return std::string(helpers_.Use("zeichenAn")) + "(" + text + ", " + place + ")";
  }

  TPiece AsStdString(TPiece&& p) { return AsString(std::move(p)); }

  // A character, also from a string of one (a line read).
  std::string AsChar(TPiece&& p) {
    if (p.Type.Type == TType::Char) return AtLeast(std::move(p), kPrimary);
    if (p.Node && p.Node->Op == TOp::Const && !p.Node->Value.TextOf().empty()) {
      return CharLiteral(static_cast<unsigned char>(p.Node->Value.TextOf()[0]));
    }
    return At(p.Text, "1");
  }

  std::string Code(TPiece&& p) {
    helpers_.Use("code");
    return "code(" + AsChar(std::move(p)) + ")";
  }

  static TPiece Primary(std::string text) { return Of(std::move(text), kPrimary); }

  TPiece Call(std::string_view helper, std::span<TPiece> args) {
    std::string text(helpers_.Use(helper));
    text += "(";
    for (size_t i = 0; i < args.size(); ++i) {
      if (i > 0) text += ", ";
      text += args[i].Text;
    }
    return Primary(text + ")");
  }

  TPiece Node(const TExpr& e, std::span<TPiece> ops) {
    switch (e.Op) {
      case TOp::Const:
        return Constant(e.Value);
      case TOp::Var:
        return Primary(Name(e.Slot));
      case TOp::Index:
        if (IsString(e.Slot)) return Primary(At(Name(e.Slot), ops[0].Text));
        return Primary(Name(e.Slot) + "[" + Key(e.Slot, e.Args) + "]");
      case TOp::Neg:
        return Of("-" + Signed(std::move(ops[0])), kBraceUnary);
      case TOp::Pos:
        return Of("+" + Signed(std::move(ops[0])), kBraceUnary);
      case TOp::Not:
        if (ops[0].Type.Type == TType::Bool) {
          return Of("!" + AtLeast(std::move(ops[0]), kBraceUnary), kBraceUnary);
        }
        return Of("~" + AtLeast(std::move(ops[0]), kBraceUnary), kBraceUnary);
      case TOp::Add:
        if (IsTextual(ops[0].Type.Type)) {
          helpers_.Use("verbinde");
          return Primary("verbinde(" + AsString(std::move(ops[0])).Text + ", " +
                         AsString(std::move(ops[1])).Text + ")");
        }
        if (ops[0].Type.Type == TType::Int && ops[1].Narrow) ops[0] = Widened(std::move(ops[0]));
        return BraceInfix(std::move(ops[0]), "+", std::move(ops[1]), kBraceSum);
      case TOp::Sub:
        if (ops[1].Narrow) ops[0] = Widened(std::move(ops[0]));
        return BraceInfix(std::move(ops[0]), "-", std::move(ops[1]), kBraceSum);
      case TOp::Mul:
        if (ops[1].Narrow) ops[0] = Widened(std::move(ops[0]));
        return BraceInfix(std::move(ops[0]), "*", std::move(ops[1]), kBraceProduct);
      case TOp::RealDiv:
        if (ops[0].Type.Type == TType::Int && ops[1].Type.Type == TType::Int) {
          ops[0] = Of("(double) " + AtLeast(std::move(ops[0]), kBraceUnary), kBraceUnary);
        }
        return BraceInfix(std::move(ops[0]), "/", std::move(ops[1]), kBraceProduct);
      case TOp::Div:
        // C#'s / of whole numbers cuts toward 0 and % keeps the dividend's sign, as Pascal.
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
        std::string text = std::to_string(n);
        if (n == INT64_MIN) return Of("(-9223372036854775807LL - 1)", kPrimary);
        if (n < INT32_MIN || n > INT32_MAX) text += "LL";
        return Of(text, n < 0 ? kBraceUnary : kPrimary);
      }
      case run::TKind::Real: {
        const std::string text = ShortestReal(v.AsReal());
        return Of(text, text[0] == '-' ? kBraceUnary : kPrimary);
      }
      case run::TKind::Bool:
        return Primary(v.AsBool() ? "true" : "false");
      case run::TKind::Char:
        return Primary(CharLiteral(v.AsChar()));
      default:
        helpers_.Use("Text");
        return Primary("textVon(" + Literal(v.TextOf()) + ", " + std::to_string(v.TextOf().size()) +
                       ")");
    }
  }

  static const char* RelationOp(TOp op) {
    switch (op) {
      case TOp::Eq:
        return "==";
      case TOp::Ne:
        return "!=";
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
    const bool text = IsTextual(a) && IsTextual(b) && (a == TType::Str || b == TType::Str);
    if (text) {
      helpers_.Use("vergleiche");
      return BraceInfix(Primary("vergleiche(" + AsString(std::move(l)).Text + ", " +
                                AsString(std::move(r)).Text + ")"),
                        RelationOp(op), Number("0"), prec);
    }
    if (a == TType::Char && b == TType::Char && op != TOp::Eq && op != TOp::Ne) {
      // char is signed: characters are ordered by their codes.
      return BraceInfix(Primary(Code(std::move(l))), RelationOp(op), Primary(Code(std::move(r))),
                        prec);
    }

    return BraceInfix(std::move(l), RelationOp(op), std::move(r), prec);
  }

  // x in [a, b..c]: a test for each member.
  TPiece In(std::span<TPiece> ops) {
    TPiece x = std::move(ops[0]);
    if (x.Type.Type == TType::Str) {
      x = Of(AsChar(std::move(x)), kPrimary);
      x.Type.Type = TType::Char;
    }
    std::vector<TPiece> tests;
    auto copy = [&x]() { return x; };
    for (size_t i = 1; i + 1 < ops.size(); i += 2) {
      TPiece low = std::move(ops[i]);
      if (low.Type.Type == TType::Str) low = Of(AsChar(std::move(low)), kPrimary);
      if (!ops[i + 1].Node) {
        tests.push_back(BraceInfix(copy(), "==", std::move(low), kBraceEquality));
        continue;
      }
      TPiece high = std::move(ops[i + 1]);
      if (high.Type.Type == TType::Str) high = Of(AsChar(std::move(high)), kPrimary);
      if (x.Type.Type == TType::Char) {
        // char is signed: a range of characters is one of codes.
        low = Primary(Code(std::move(low)));
        high = Primary(Code(std::move(high)));
        TPiece above = BraceInfix(Primary(Code(copy())), ">=", std::move(low), kBraceRelation);
        TPiece below = BraceInfix(Primary(Code(copy())), "<=", std::move(high), kBraceRelation);
        tests.push_back(BraceInfix(std::move(above), "&&", std::move(below), kBraceAndThen));
        continue;
      }
      tests.push_back(BraceInfix(BraceInfix(copy(), ">=", std::move(low), kBraceRelation), "&&",
                                 BraceInfix(copy(), "<=", std::move(high), kBraceRelation),
                                 kBraceAndThen));
    }
    if (tests.empty()) return Primary("false");
    TPiece r = std::move(tests[0]);
    for (size_t i = 1; i < tests.size(); ++i) {
      r = BraceInfix(std::move(r), "||", std::move(tests[i]), kBraceOrElse);
    }
    return r;
  }

  TPiece Math(const char* function, TPiece& arg) {
    return Primary(std::string(function) + "(" + arg.Text + ")");
  }

  TPiece Function(const TExpr& e, std::span<TPiece> ops) {
    auto simple = [](const TPiece& p) {
      return p.Node && (p.Node->Op == TOp::Var || p.Node->Op == TOp::Const);
    };
    switch (e.Fn) {
      case TBuiltin::Abs:
        return Math(ops[0].Type.Type == TType::Int ? "llabs" : "fabs", ops[0]);
      case TBuiltin::Sqr:
        if (simple(ops[0])) {
          const std::string x = AtLeast(ops[0], kBraceProduct + 1);
          return Of(AtLeast(Widened(std::move(ops[0])), kBraceProduct) + " * " + x, kBraceProduct);
        }
        return Call(ops[0].Type.Type == TType::Int ? "sqrGanz" : "sqrReell", ops);
      case TBuiltin::Sqrt:
        return Math("sqrt", ops[0]);
      case TBuiltin::Round:
        if (ops[0].Type.Type == TType::Int) return std::move(ops[0]);
        // llrint rounds as the processor does: to the even neighbour at a half, as Pascal's round.
        return Primary("llrint(" + ops[0].Text + ")");
      case TBuiltin::Trunc:
        if (ops[0].Type.Type == TType::Int) return std::move(ops[0]);

        return Of("(long long) " + AtLeast(std::move(ops[0]), kBraceUnary), kBraceUnary);
      case TBuiltin::Frac:
        return Call("frac", ops);
      case TBuiltin::Int:
        return Math("trunc", ops[0]);
      case TBuiltin::Odd:
        return BraceInfix(BraceInfix(std::move(ops[0]), "%", Number("2"), kBraceProduct),
                          "!=", Number("0"), kBraceEquality);
      case TBuiltin::Ord:
        if (ops[0].Type.Type == TType::Int) return std::move(ops[0]);
        if (ops[0].Type.Type == TType::Bool) return Primary("(" + ops[0].Text + " ? 1 : 0)");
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
          return Primary("zeichen(" + Code(std::move(ops[0])) + (up ? " + 1" : " - 1") + ")");
        }
        return BraceInfix(std::move(ops[0]), up ? "+" : "-", Number("1"), kBraceSum);
      }
      case TBuiltin::Length:
        if (ops[0].Type.Type == TType::Char) return Number("1");
        return Of(AtLeast(std::move(ops[0]), kPrimary) + ".n", kPrimary);
      case TBuiltin::Copy:
      case TBuiltin::Trim:
      case TBuiltin::StrToInt:
        ops[0] = AsString(std::move(ops[0]));
        return Call(e.Fn == TBuiltin::Copy   ? "copy"
                    : e.Fn == TBuiltin::Trim ? "trim"
                                             : "strtoint",
                    ops);
      case TBuiltin::Pos:
        ops[0] = AsString(std::move(ops[0]));
        ops[1] = AsString(std::move(ops[1]));
        return Call("pos", ops);
      case TBuiltin::IntToStr:
        return Call("inttostr", ops);
      case TBuiltin::FloatToStr:
        return Call("floattostr", ops);
      case TBuiltin::Upcase:
      case TBuiltin::Lowercase:
        if (ops[0].Type.Type != TType::Char) {
          return Call(e.Fn == TBuiltin::Upcase ? "upcaseText" : "lowercaseText", ops);
        }
        return Call(e.Fn == TBuiltin::Upcase ? "upcase" : "lowercase", ops);
      case TBuiltin::Random:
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
        helpers_.Use("PI");
        return Primary("PI");
      case TBuiltin::Min:
      case TBuiltin::Max: {
        // fmin and fmax for reals; whole numbers by the prelude's, in 64 bits.
        const bool real = !(ops[0].Type.Type == TType::Int && ops[1].Type.Type == TType::Int);
        if (real) {
          return Primary(std::string(e.Fn == TBuiltin::Min ? "fmin(" : "fmax(") + ops[0].Text +
                         ", " + ops[1].Text + ")");
        }
        return Call(e.Fn == TBuiltin::Min ? "minGanz" : "maxGanz", ops);
      }
    }
    return Primary("null");
  }

  THelpers helpers_;
  std::string refusal_;
};

}  // namespace

TCodeExport ExportC(const TBlock& root) {
  TAnalysisOptions analysis;
  analysis.Language = "C";
  TCodeExport result;
  std::unique_ptr<TProgramAnalysis> program =
      TProgramAnalysis::Analyse(root, analysis, result.Refusal);
  if (!program) return result;
  return TCWriter(*program).Write(root);
}

}  // namespace velmora::code
