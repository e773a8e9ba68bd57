// The C# export: one source file whose class holds the program in Main. Whole numbers are long,
// reals double, truth values bool, characters char, strings string, arrays Dictionaries (keyed
// by long, string, or a Tuple of both parts). The source is ASCII: names are written with ae,
// oe, ue, and other characters in literals as \uXXXX.
#include "export/csharp_export.h"

#include "export/brace_writer.h"
#include "export/csharp_prelude.h"
#include "export/expression_walk.h"

namespace velmora::code {
namespace {

using run::TBuiltin;
using run::TExpr;
using run::TOp;
using run::TStmt;
using run::TStmtOp;

TNameRules CSharpNames() {
  TNameRules rules;
  rules.AsciiOnly = true;
  for (const char* w : {"abstract",     "as",
                        "base",         "bool",
                        "break",        "byte",
                        "case",         "catch",
                        "char",         "checked",
                        "class",        "const",
                        "continue",     "decimal",
                        "default",      "delegate",
                        "do",           "double",
                        "else",         "enum",
                        "event",        "explicit",
                        "extern",       "false",
                        "finally",      "fixed",
                        "float",        "for",
                        "foreach",      "goto",
                        "if",           "implicit",
                        "in",           "int",
                        "interface",    "internal",
                        "is",           "lock",
                        "long",         "namespace",
                        "new",          "null",
                        "object",       "operator",
                        "out",          "override",
                        "params",       "private",
                        "protected",    "public",
                        "readonly",     "ref",
                        "return",       "sbyte",
                        "sealed",       "short",
                        "sizeof",       "stackalloc",
                        "static",       "string",
                        "struct",       "switch",
                        "this",         "throw",
                        "true",         "try",
                        "typeof",       "uint",
                        "ulong",        "unchecked",
                        "unsafe",       "ushort",
                        "using",        "virtual",
                        "void",         "volatile",
                        "while",        "var",
                        "dynamic",      "async",
                        "await",        "nameof",
                        "when",         "yield",
                        "value",        "get",
                        "set",          "add",
                        "remove",       "partial",
                        "where",        "select",
                        "from",         "Math",
                        "String",       "Console",
                        "Dictionary",   "Tuple",
                        "Random",       "Exception",
                        "Environment",  "TextReader",
                        "StreamReader", "StreamWriter",
                        "UTF8Encoding", "StringBuilder",
                        "Regex",        "CultureInfo",
                        "NumberStyles", "StringComparison",
                        "BitConverter", "Convert",
                        "List",         "System",
                        "Ziffern",      "EINGABE",
                        "ZUFALL",       "WINDOWS_1252",
                        "exponentform", "festform",
                        "kuerzen",      "Programm",
                        "Main",         "_"}) {
    rules.Reserved.insert(w);
  }
  for (const THelper& h : CSharpHelpers()) rules.Reserved.insert(std::string(h.Name));
  return rules;
}

std::string Literal(std::string_view cp1252) {
  return "\"" + EscapedText(cp1252, '"', TEscape::Unicode, true) + "\"";
}

std::string CharLiteral(unsigned char c) {
  const char one = static_cast<char>(c);
  return "'" + EscapedText(std::string_view(&one, 1), '\'', TEscape::Unicode, true) + "'";
}

// The C# type of a value of a type.
std::string CSharpType(TType t) {
  switch (t) {
    case TType::Int:
      return "long";
    case TType::Real:
    case TType::Number:
      return "double";
    case TType::Bool:
      return "bool";
    case TType::Char:
      return "char";
    case TType::Str:
    case TType::None:
      return "string";
  }
  return "string";
}

class TCSharpWriter final : public TBraceWriter {
 public:
  explicit TCSharpWriter(const TProgramAnalysis& analysis)
      : TBraceWriter(analysis, CSharpNames(), "    "), helpers_(CSharpHelpers()) {}

  TCodeExport Write(const TBlock& root) {
    VisitSequence(root.First.get(), *this);
    // The declarations first: they ask for the imports of the arrays' types.
    std::string declarations;
    for (size_t slot = 0; slot < analysis_.Variables().size(); ++slot) {
      declarations += "        " + Declaration(static_cast<int>(slot)) + "\n";
    }
    std::string before;
    std::set<std::string> usings = {"System", "System.IO", "System.Text"};
    if (helpers_.Used("liesGanzzahl") || helpers_.Used("liesReell") || helpers_.Used("strtoint")) {
      usings.insert("System.Text.RegularExpressions");
    }
    if (helpers_.Used("liesGanzzahl") || helpers_.Used("liesReell") || helpers_.Used("ziffern")) {
      usings.insert("System.Globalization");
    }
    if (helpers_.Used("ziffern") || maps_) usings.insert("System.Collections.Generic");
    for (const std::string& u : usings) before += "using " + u + ";\n";
    before += "\n";
    before += "class Programm {\n";
    before +=
        "    // ---- Hilfsmethoden: was Pascal anders rechnet, schreibt und liest ----\n\n"
        "    static Programm() {\n"
        "        // Die Ausgabe in UTF-8, wie die Sprache des Systems auch eingestellt ist.\n"
        "        Console.SetOut(new StreamWriter(Console.OpenStandardOutput(), new "
        "UTF8Encoding(false)));\n"
        "    }\n\n";
    before += FillPlaces(helpers_.Code(), TEscape::Unicode, true);
    before += "    // ---- Das Programm ----\n\n";
    before += "    static void Main() {\n";
    before += declarations;
    return Finish(before, 2, "        Console.Out.Flush();\n    }\n}\n");
  }

 private:
  std::string Declaration(int slot) {
    const TVariable& v = analysis_.Variable(slot);
    if (v.IsArray) return "var " + Name(slot) + " = new " + MapType(v) + "();";
    switch (v.Type) {
      case TType::Int:
        return "long " + Name(slot) + " = 0;";
      case TType::Real:
      case TType::Number:
        return "double " + Name(slot) + " = 0;";
      case TType::Bool:
        return "bool " + Name(slot) + " = false;";
      case TType::Char:
        return "char " + Name(slot) + " = ' ';";
      default:
        return "string " + Name(slot) + " = \"\";";
    }
  }

  static std::string IndexType(TType t) { return t == TType::Int ? "long" : "string"; }

  std::string KeyType(const TVariable& v) {
    if (v.IndexCount == 1) return IndexType(v.Index[0]);
    return "Tuple<" + IndexType(v.Index[0]) + ", " + IndexType(v.Index[1]) + ">";
  }

  std::string MapType(const TVariable& v) {
    maps_ = true;
    return "Dictionary<" + KeyType(v) + ", " + CSharpType(v.Type) + ">";
  }

  // ---- Hooks of the languages of braces -------------------------------------------------------

  TPiece Expression(const TExpr& e) override { return Expr(e); }

  std::string CounterType() const override { return "long"; }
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
        return;  // Random starts from a new seed in every run
    }
  }

  bool IsString(int slot) const {
    const TVariable& v = analysis_.Variable(slot);
    return !v.IsArray && IsTextual(v.Type);
  }

  // The key of an element in its Dictionary.
  std::string Key(int slot, const std::vector<run::TExprPtr>& index) {
    const TVariable& v = analysis_.Variable(slot);
    std::vector<std::string> parts;
    for (size_t i = 0; i < index.size(); ++i) {
      TPiece p = Expr(*index[i]);
      if (v.Index[i] == TType::Str) {
        parts.push_back(AsString(std::move(p)).Text);
      } else {
        parts.push_back(Widened(std::move(p)).Text);
      }
    }
    if (parts.size() == 1) return parts[0];
    return "Tuple.Create(" + parts[0] + ", " + parts[1] + ")";
  }

  // The character at the 1-based place of a string, as the indexer takes it.
  std::string Place(const TExpr& index) {
    if (index.Op == TOp::Const && index.Value.Kind() == run::TKind::Int) {
      return std::to_string(index.Value.AsInt() - 1);
    }
    TPiece at = Expr(index);
    const bool narrow = at.Narrow;
    TPiece place = BraceInfix(std::move(at), "-", Number("1"), kBraceSum);
    return narrow ? std::move(place.Text) : "(int) " + AtLeast(std::move(place), kBraceUnary);
  }

  // A whole number as the int that indexes a string.
  static std::string AsIndex(TPiece&& p) {
    if (p.Narrow) return std::move(p.Text);
    return "(int) " + AtLeast(std::move(p), kBraceUnary);
  }

  void Assign(const run::TTarget& target, TPiece&& value) {
    const std::string& name = Name(target.Slot);
    const TVariable& v = analysis_.Variable(target.Slot);
    if (target.Index.empty()) {
      if (value.Node && value.Node->Op == TOp::Var && value.Node->Slot == target.Slot) {
        // mcs warns of x = x; the diagram's statement changes nothing.
        Line("// " + name + " = " + name + " (bleibt, wie es ist)");
        return;
      }
      if (value.Type.IsArray) {
        Line(name + " = new " + MapType(v) + "(" + value.Text + ");");
      } else {
        Line(name + " = " + Converted(std::move(value), v.Type).Text + ";");
      }
      return;
    }
    if (IsString(target.Slot)) {
      const TExpr& at = *target.Index[0];
      std::string after;
      if (at.Op == TOp::Const && at.Value.Kind() == run::TKind::Int) {
        after = std::to_string(at.Value.AsInt());
      } else {
        after = AsIndex(Expr(at));
      }
      Line(name + " = " + name + ".Substring(0, " + Place(at) + ") + " + AsChar(std::move(value)) +
           " + " + name + ".Substring(" + after + ");");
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
        Line(name + " = " + CharStep(name + "[0]", std::move(amount), inc) + ".ToString();");
        return;
      }
      Line(name + " = " + CharStep(name, std::move(amount), inc) + ";");
      return;
    }
    if (IsString(s.Target.Slot)) {
      const TExpr& at = *s.Target.Index[0];
      const std::string place = Place(at);
      const std::string c = name + "[" + place + "]";
      const std::string after =
          at.Op == TOp::Const ? std::to_string(at.Value.AsInt()) : AsIndex(Expr(at));
      Line(name + " = " + name + ".Substring(0, " + place + ") + " +
           CharStep(c, std::move(amount), inc) + " + " + name + ".Substring(" + after + ");");
      return;
    }
    const std::string key = Key(s.Target.Slot, s.Target.Index);
    const std::string current = name + "[" + key + "]";
    if (v.Type == TType::Int) {
      Line(current + (inc ? " += " : " -= ") + amount.Text + ";");
    } else if (v.Type == TType::Str) {
      Line(current + " = " + CharStep(current + "[0]", std::move(amount), inc) + ".ToString();");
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

  // A value as write writes it: the text, and whether it is a String.
  struct TWritten {
    std::string Text;
    bool IsString = false;
    int Prec = kPrimary;
  };

  TWritten WriteArgument(const run::TWriteArg& a) {
    TPiece value = Expr(*a.Value);
    const TType t = value.Type.Type;
    std::string width;
    bool literalWidth = false;
    if (a.Width) {
      width = Expr(*a.Width).Text;
      literalWidth = a.Width->Op == TOp::Const && a.Width->Value.AsInt() > 0;
    }
    if (a.Decimals || t == TType::Real || t == TType::Number) {
      std::string text = std::string(helpers_.Use("reell")) + "(" + value.Text;
      if (a.Width) text += ", " + width;
      if (a.Decimals) text += ", " + Expr(*a.Decimals).Text;
      return {text + ")", true};
    }
    if (t == TType::Bool) {
      value = Of("(" + value.Text + " ? \"TRUE\" : \"FALSE\")", kPrimary);
      value.Type.Type = TType::Str;
    }
    // A width that is a literal below 1 pads nothing.
    if (!a.Width || (a.Width->Op == TOp::Const && !literalWidth)) {
      const bool isString = value.Type.Type == TType::Str;
      return {value.Text, isString, value.Prec};
    }
    if (literalWidth) {
      const bool text = value.Type.Type == TType::Str;
      return {AtLeast(std::move(value), kPrimary) + (text ? "" : ".ToString()") + ".PadLeft(" +
                  width + ")",
              true};
    }
    helpers_.Use("rechts");
    const std::string text = value.Type.Type == TType::Str || value.Type.Type == TType::Char
                                 ? AsString(std::move(value)).Text
                                 : AtLeast(std::move(value), kPrimary) + ".ToString()";
    return {"rechts(" + text + ", " + width + ")", true};
  }

  void Write(const TStmt& s) {
    const char* print = s.NewLine ? "Console.WriteLine(" : "Console.Write(";
    if (s.Args.empty()) {
      if (s.NewLine) Line("Console.WriteLine();");
      return;
    }
    std::vector<TWritten> parts;
    for (const run::TWriteArg& a : s.Args) parts.push_back(WriteArgument(a));
    if (parts.size() == 1) {
      Line(print + parts[0].Text + ");");
      return;
    }
    // A string first, so that + joins text (long + char would add).
    std::string text;
    int prec = kPrimary;
    for (size_t i = 0; i < parts.size(); ++i) {
      TWritten& p = parts[i];
      if (i == 0) {
        text = p.IsString ? p.Text : "\"\" + " + (p.Prec > kBraceSum ? p.Text : "(" + p.Text + ")");
        prec = p.IsString ? p.Prec : kBraceSum;
        continue;
      }
      if (prec < kBraceSum) text = "(" + text + ")";
      text += " + " + (p.Prec > kBraceSum ? p.Text : "(" + p.Text + ")");
      prec = kBraceSum;
    }
    Line(print + text + ");");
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

  // Whether C# computes the node's whole number as an int (from the operands' being so).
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
          case TBuiltin::Length:
            return true;
          case TBuiltin::Pos:
            // indexOf for a text that is a literal, else the helper pos (a long)
            return e.Args[0]->Op == TOp::Const && !e.Args[0]->Value.TextOf().empty();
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

  // A whole number as a long: C# computes two ints as an int, which may overflow where Pascal's
  // 64 bits do not (and, of two literals, does not compile).
  static TPiece Widened(TPiece&& p) {
    if (!p.Narrow) return std::move(p);
    TPiece r = std::move(p);
    r.Narrow = false;
    if (r.Node && r.Node->Op == TOp::Const) {
      r.Text += "L";
      return r;
    }
    r.Text = "(long) " + AtLeast(std::move(r), kBraceUnary);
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
    if (p.Node && p.Node->Op == TOp::Const) {
      TPiece r = Of(Literal(p.Node->Value.TextOf()), kPrimary);
      r.Type.Type = TType::Str;
      return r;
    }
    TPiece r = Of(AtLeast(std::move(p), kPrimary) + ".ToString()", kPrimary);
    r.Type.Type = TType::Str;
    return r;
  }

  // A character, also from a string of one (a line read).
  std::string AsChar(TPiece&& p) {
    if (p.Type.Type == TType::Char) return AtLeast(std::move(p), kPrimary);
    return AtLeast(std::move(p), kPrimary) + "[0]";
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
        if (IsString(e.Slot)) return Primary(Name(e.Slot) + "[" + Place(*e.Args[0]) + "]");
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
          TPiece left = ops[0].Type.Type == TType::Char && ops[1].Type.Type == TType::Char
                            ? AsString(std::move(ops[0]))
                            : std::move(ops[0]);
          return BraceInfix(std::move(left), "+", std::move(ops[1]), kBraceSum);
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
        if (n < INT32_MIN || n > INT32_MAX) text += "L";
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
        return Primary(Literal(v.TextOf()));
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
      std::string left = AtLeast(AsString(std::move(l)), kPrimary);
      std::string right = AsString(std::move(r)).Text;
      if (op == TOp::Eq || op == TOp::Ne) {
        return BraceInfix(Of(std::move(left), kPrimary), RelationOp(op),
                          Of(std::move(right), kPrimary), prec);
      }
      return BraceInfix(Primary("string.CompareOrdinal(" + left + ", " + right + ")"),
                        RelationOp(op), Number("0"), prec);
    }
    if (a == TType::Bool && op != TOp::Eq && op != TOp::Ne) {
      // false < true, as Pascal orders truth values.
      return BraceInfix(Primary(AtLeast(std::move(l), kPrimary) + ".CompareTo(" + r.Text + ")"),
                        RelationOp(op), Number("0"), prec);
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
    return Primary(std::string("Math.") + function + "(" + arg.Text + ")");
  }

  TPiece Function(const TExpr& e, std::span<TPiece> ops) {
    auto simple = [](const TPiece& p) {
      return p.Node && (p.Node->Op == TOp::Var || p.Node->Op == TOp::Const);
    };
    switch (e.Fn) {
      case TBuiltin::Abs:
        return Math("Abs", ops[0]);
      case TBuiltin::Sqr:
        if (simple(ops[0])) {
          const std::string x = AtLeast(ops[0], kBraceProduct + 1);
          return Of(AtLeast(Widened(std::move(ops[0])), kBraceProduct) + " * " + x, kBraceProduct);
        }
        return Call("sqr", ops);
      case TBuiltin::Sqrt:
        return Math("Sqrt", ops[0]);
      case TBuiltin::Round:
        if (ops[0].Type.Type == TType::Int) return std::move(ops[0]);
        // To the even neighbour at a half, as Pascal's round (said outright: Mono computes
        // Math.Round of a literal half away from 0).
        return Of("(long) Math.Round(" + ops[0].Text + ", MidpointRounding.ToEven)", kBraceUnary);
      case TBuiltin::Trunc:
        if (ops[0].Type.Type == TType::Int) return std::move(ops[0]);

        return Of("(long) " + AtLeast(std::move(ops[0]), kBraceUnary), kBraceUnary);
      case TBuiltin::Frac:
        return Call("frac", ops);
      case TBuiltin::Int:
        return Call("ganzerTeil", ops);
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
        if (ops[0].Type.IsArray) return Primary(AtLeast(std::move(ops[0]), kPrimary) + ".Count");
        return Primary(AtLeast(AsString(std::move(ops[0])), kPrimary) + ".Length");
      case TBuiltin::Copy: {
        ops[0] = AsString(std::move(ops[0]));
        return Call("copy", ops);
      }
      case TBuiltin::Pos:
        ops[0] = AsString(std::move(ops[0]));
        ops[1] = AsString(std::move(ops[1]));
        if (e.Args[0]->Op == TOp::Const && !e.Args[0]->Value.TextOf().empty()) {
          return BraceInfix(Primary(AtLeast(std::move(ops[1]), kPrimary) + ".IndexOf(" +
                                    ops[0].Text + ", StringComparison.Ordinal)"),
                            "+", Number("1"), kBraceSum);
        }
        return Call("pos", ops);
      case TBuiltin::Upcase:
        return Call("upcase", ops);
      case TBuiltin::Lowercase:
        return Call("lowercase", ops);
      case TBuiltin::Trim:
        // C#'s Trim takes away white space of Unicode's, Pascal's trim every character up to the
        // blank.
        ops[0] = AsString(std::move(ops[0]));
        return Call("trim", ops);
      case TBuiltin::IntToStr:
        return Primary(AtLeast(std::move(ops[0]), kPrimary) + ".ToString()");
      case TBuiltin::StrToInt:
        ops[0] = AsString(std::move(ops[0]));
        return Call("strtoint", ops);
      case TBuiltin::FloatToStr:
        return Call("floattostr", ops);
      case TBuiltin::Random:
        return Call("zufall", ops);
      case TBuiltin::Sin:
        return Math("Sin", ops[0]);
      case TBuiltin::Cos:
        return Math("Cos", ops[0]);
      case TBuiltin::Arctan:
        return Math("Atan", ops[0]);
      case TBuiltin::Exp:
        return Math("Exp", ops[0]);
      case TBuiltin::Ln:
        return Math("Log", ops[0]);
      case TBuiltin::Pi:
        return Primary("Math.PI");
      case TBuiltin::Min:
      case TBuiltin::Max:
        return Primary(std::string(e.Fn == TBuiltin::Min ? "Math.Min(" : "Math.Max(") +
                       ops[0].Text + ", " + ops[1].Text + ")");
    }
    return Primary("null");
  }

  THelpers helpers_;
  bool maps_ = false;
};

}  // namespace

TCodeExport ExportCSharp(const TBlock& root) {
  TAnalysisOptions analysis;
  analysis.Language = "C#";
  TCodeExport result;
  std::unique_ptr<TProgramAnalysis> program =
      TProgramAnalysis::Analyse(root, analysis, result.Refusal);
  if (!program) return result;
  return TCSharpWriter(*program).Write(root);
}

}  // namespace velmora::code
