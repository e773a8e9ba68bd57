// The Java export: one source file whose class holds the program in main. Whole numbers are
// long, reals double, truth values boolean, characters char, strings String, arrays HashMaps
// (keyed by Long, String, or a List of both parts). The source is ASCII: names are written
// with ae, oe, ue, and other characters in literals as \uXXXX.
#include "export/java_export.h"

#include "export/brace_writer.h"
#include "export/expression_walk.h"
#include "export/java_prelude.h"

namespace velmora::code {
namespace {

using run::TBuiltin;
using run::TExpr;
using run::TOp;
using run::TStmt;
using run::TStmtOp;

TNameRules JavaNames(const std::string& className) {
  TNameRules rules;
  rules.AsciiOnly = true;
  for (const char* w : {"abstract",
                        "assert",
                        "boolean",
                        "break",
                        "byte",
                        "case",
                        "catch",
                        "char",
                        "class",
                        "const",
                        "continue",
                        "default",
                        "do",
                        "double",
                        "else",
                        "enum",
                        "extends",
                        "final",
                        "finally",
                        "float",
                        "for",
                        "goto",
                        "if",
                        "implements",
                        "import",
                        "instanceof",
                        "int",
                        "interface",
                        "long",
                        "native",
                        "new",
                        "package",
                        "private",
                        "protected",
                        "public",
                        "return",
                        "short",
                        "static",
                        "strictfp",
                        "super",
                        "switch",
                        "synchronized",
                        "this",
                        "throw",
                        "throws",
                        "transient",
                        "try",
                        "void",
                        "volatile",
                        "while",
                        "true",
                        "false",
                        "null",
                        "var",
                        "record",
                        "yield",
                        "sealed",
                        "permits",
                        "args",
                        "Math",
                        "String",
                        "System",
                        "HashMap",
                        "List",
                        "Object",
                        "Long",
                        "Double",
                        "Boolean",
                        "Character",
                        "BigDecimal",
                        "BufferedReader",
                        "InputStreamReader",
                        "IOException",
                        "StandardCharsets",
                        "PrintStream",
                        "FileOutputStream",
                        "FileDescriptor",
                        "StringBuilder",
                        "Ziffern",
                        "EINGABE",
                        "WINDOWS_1252",
                        "RuntimeException",
                        "NumberFormatException",
                        "exponentform",
                        "festform",
                        "kuerzen",
                        "Programm",
                        "_"}) {
    rules.Reserved.insert(w);
  }
  rules.Reserved.insert(className);
  for (const THelper& h : JavaHelpers()) rules.Reserved.insert(std::string(h.Name));
  return rules;
}

std::string Literal(std::string_view cp1252) {
  return "\"" + EscapedText(cp1252, '"', TEscape::Unicode, true) + "\"";
}

std::string CharLiteral(unsigned char c) {
  const char one = static_cast<char>(c);
  return "'" + EscapedText(std::string_view(&one, 1), '\'', TEscape::Unicode, true) + "'";
}

// The Java type of a value of a type, as a variable holds it or boxed (in a HashMap).
std::string JavaType(TType t, bool boxed) {
  switch (t) {
    case TType::Int:
      return boxed ? "Long" : "long";
    case TType::Real:
    case TType::Number:
      return boxed ? "Double" : "double";
    case TType::Bool:
      return boxed ? "Boolean" : "boolean";
    case TType::Char:
      return boxed ? "Character" : "char";
    case TType::Str:
    case TType::None:
      return "String";
  }
  return "String";
}

class TJavaWriter final : public TBraceWriter {
 public:
  TJavaWriter(const TProgramAnalysis& analysis, const TExportOptions& options)
      : TBraceWriter(analysis, JavaNames(options.ClassName), "    "),
        options_(options),
        helpers_(JavaHelpers()) {}

  TCodeExport Write(const TBlock& root) {
    VisitSequence(root.First.get(), *this);
    // The declarations first: they ask for the imports of the arrays' types.
    std::string declarations;
    for (size_t slot = 0; slot < analysis_.Variables().size(); ++slot) {
      declarations += "        " + Declaration(static_cast<int>(slot)) + "\n";
    }
    std::string before;
    if (helpers_.Used("zeile")) {
      imports_.insert("java.io.BufferedReader");
      imports_.insert("java.io.IOException");
      imports_.insert("java.io.InputStreamReader");
    }
    if (helpers_.Used("ziffern")) imports_.insert("java.math.BigDecimal");
    imports_.insert("java.io.FileDescriptor");
    imports_.insert("java.io.FileOutputStream");
    imports_.insert("java.io.PrintStream");
    imports_.insert("java.nio.charset.StandardCharsets");
    for (const std::string& i : imports_) before += "import " + i + ";\n";
    before += "\n";
    before +=
        std::string(options_.PublicClass ? "public " : "") + "class " + options_.ClassName + " {\n";
    before +=
        "    // ---- Hilfsmethoden: was Pascal anders rechnet, schreibt und liest ----\n\n"
        "    static {\n"
        "        // Die Ausgabe in UTF-8, wie die Sprache des Systems auch eingestellt ist.\n"
        "        System.setOut(new PrintStream(new FileOutputStream(FileDescriptor.out), true,\n"
        "                StandardCharsets.UTF_8));\n"
        "    }\n\n";
    before += FillPlaces(helpers_.Code(), TEscape::Unicode, true);
    before += "    // ---- Das Programm ----\n\n";
    before += "    public static void main(String[] args) {\n";
    before += declarations;
    return Finish(before, 2, "    }\n}\n");
  }

 private:
  std::string Declaration(int slot) {
    const TVariable& v = analysis_.Variable(slot);
    if (v.IsArray) return MapType(v) + " " + Name(slot) + " = new HashMap<>();";
    switch (v.Type) {
      case TType::Int:
        return "long " + Name(slot) + " = 0;";
      case TType::Real:
      case TType::Number:
        return "double " + Name(slot) + " = 0;";
      case TType::Bool:
        return "boolean " + Name(slot) + " = false;";
      case TType::Char:
        return "char " + Name(slot) + " = ' ';";
      default:
        return "String " + Name(slot) + " = \"\";";
    }
  }

  std::string KeyType(const TVariable& v) {
    if (v.IndexCount == 1) return v.Index[0] == TType::Int ? "Long" : "String";
    return v.Index[0] == v.Index[1] && v.Index[0] == TType::Int   ? "List<Long>"
           : v.Index[0] == v.Index[1] && v.Index[0] == TType::Str ? "List<String>"
                                                                  : "List<Object>";
  }

  std::string MapType(const TVariable& v) {
    imports_.insert("java.util.HashMap");
    if (v.IndexCount == 2) imports_.insert("java.util.List");
    return "HashMap<" + KeyType(v) + ", " + JavaType(v.Type, true) + ">";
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
        return;  // Math.random starts from a new seed in every run
    }
  }

  bool IsString(int slot) const {
    const TVariable& v = analysis_.Variable(slot);
    return !v.IsArray && IsTextual(v.Type);
  }

  // The key of an element in its HashMap.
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
    const std::string kind = KeyType(v);
    const std::string of = kind == "List<Object>" ? "List.<Object>of(" : "List.of(";
    return of + parts[0] + ", " + parts[1] + ")";
  }

  // The character at the 1-based place of a string, as charAt takes it.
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
      if (value.Type.IsArray) {
        Line(name + " = new HashMap<>(" + value.Text + ");");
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
      Line(name + " = " + name + ".substring(0, " + Place(at) + ") + " + AsChar(std::move(value)) +
           " + " + name + ".substring(" + after + ");");
      return;
    }
    Line(name + ".put(" + Key(target.Slot, target.Index) + ", " +
         Converted(std::move(value), v.Type, true).Text + ");");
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
        Line(name + " = String.valueOf(" + CharStep(name + ".charAt(0)", std::move(amount), inc) +
             ");");
        return;
      }
      Line(name + " = " + CharStep(name, std::move(amount), inc) + ";");
      return;
    }
    if (IsString(s.Target.Slot)) {
      const TExpr& at = *s.Target.Index[0];
      const std::string place = Place(at);
      const std::string c = name + ".charAt(" + place + ")";
      const std::string after =
          at.Op == TOp::Const ? std::to_string(at.Value.AsInt()) : AsIndex(Expr(at));
      Line(name + " = " + name + ".substring(0, " + place + ") + " +
           CharStep(c, std::move(amount), inc) + " + " + name + ".substring(" + after + ");");
      return;
    }
    const std::string key = Key(s.Target.Slot, s.Target.Index);
    const std::string current = name + ".get(" + key + ")";
    if (v.Type == TType::Int) {
      Line(name + ".put(" + key + ", " + current + (inc ? " + " : " - ") +
           AtLeast(std::move(amount), kBraceSum + 1) + ");");
    } else if (v.Type == TType::Str) {
      Line(name + ".put(" + key + ", String.valueOf(" +
           CharStep(current + ".charAt(0)", std::move(amount), inc) + "));");
    } else {
      Line(name + ".put(" + key + ", " + CharStep(current, std::move(amount), inc) + ");");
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
      return {
          "String.format(\"%" + width + (t == TType::Int ? "d" : "s") + "\", " + value.Text + ")",
          true};
    }
    helpers_.Use("rechts");
    const std::string text = value.Type.Type == TType::Str || value.Type.Type == TType::Char
                                 ? AsString(std::move(value)).Text
                                 : "String.valueOf(" + value.Text + ")";
    return {"rechts(" + text + ", " + width + ")", true};
  }

  void Write(const TStmt& s) {
    const char* print = s.NewLine ? "System.out.println(" : "System.out.print(";
    if (s.Args.empty()) {
      if (s.NewLine) Line("System.out.println();");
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

  // Whether Java computes the node's whole number as an int (from the operands' being so).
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

  // A whole number as a long: Java computes two ints as an int, which may overflow where
  // Pascal's 64 bits do not, and boxes it as an Integer, which is no key of a HashMap<Long, ...>.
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

  // An element read from a HashMap is boxed: == between two of them would compare objects.
  static bool Boxed(const TPiece& p) {
    return p.Node && p.Node->Op == TOp::Index && p.Type.Element;
  }

  TPiece Unboxed(TPiece&& p) {
    if (!Boxed(p)) return std::move(p);
    const TType t = p.Type.Type;
    if (t == TType::Str) return std::move(p);
    TPiece r =
        Of("(" + JavaType(t, false) + ") " + AtLeast(std::move(p), kBraceUnary), kBraceUnary);
    r.Type.Type = t;
    return r;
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
    if ((to == TType::Real || to == TType::Number) && from == TType::Int && boxed) {
      return Of("(double) " + AtLeast(std::move(p), kBraceUnary), kBraceUnary);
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
    TPiece r = Of("String.valueOf(" + p.Text + ")", kPrimary);
    r.Type.Type = TType::Str;
    return r;
  }

  // A character, also from a string of one (a line read).
  std::string AsChar(TPiece&& p) {
    if (p.Type.Type == TType::Char) return AtLeast(std::move(p), kPrimary);
    return AtLeast(std::move(p), kPrimary) + ".charAt(0)";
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
        if (IsString(e.Slot)) return Primary(Name(e.Slot) + ".charAt(" + Place(*e.Args[0]) + ")");
        return Primary(Name(e.Slot) + ".get(" + Key(e.Slot, e.Args) + ")");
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
        // Java's / of whole numbers cuts toward 0 and % keeps the dividend's sign, as Pascal.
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
      if (op == TOp::Eq) return Primary(left + ".equals(" + right + ")");
      if (op == TOp::Ne) return Of("!" + left + ".equals(" + right + ")", kBraceUnary);
      return BraceInfix(Primary(left + ".compareTo(" + right + ")"), RelationOp(op), Number("0"),
                        prec);
    }
    if (a == TType::Bool && op != TOp::Eq && op != TOp::Ne) {
      // false < true, as Pascal orders truth values.
      return BraceInfix(Primary("Boolean.compare(" + l.Text + ", " + r.Text + ")"), RelationOp(op),
                        Number("0"), prec);
    }
    if (Boxed(l) && Boxed(r)) l = Unboxed(std::move(l));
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
        return Math("abs", ops[0]);
      case TBuiltin::Sqr:
        if (simple(ops[0])) {
          const std::string x = AtLeast(ops[0], kBraceProduct + 1);
          return Of(AtLeast(Widened(std::move(ops[0])), kBraceProduct) + " * " + x, kBraceProduct);
        }
        return Call("sqr", ops);
      case TBuiltin::Sqrt:
        return Math("sqrt", ops[0]);
      case TBuiltin::Round:
        if (ops[0].Type.Type == TType::Int) return std::move(ops[0]);
        // Math.rint goes to the even neighbour at a half, as Pascal's round.
        return Of("(long) Math.rint(" + ops[0].Text + ")", kBraceUnary);
      case TBuiltin::Trunc:
        if (ops[0].Type.Type == TType::Int) return std::move(ops[0]);
        if (Boxed(ops[0])) return Primary(AtLeast(std::move(ops[0]), kPrimary) + ".longValue()");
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
        if (ops[0].Type.IsArray) return Primary(AtLeast(std::move(ops[0]), kPrimary) + ".size()");
        return Primary(AtLeast(AsString(std::move(ops[0])), kPrimary) + ".length()");
      case TBuiltin::Copy: {
        ops[0] = AsString(std::move(ops[0]));
        return Call("copy", ops);
      }
      case TBuiltin::Pos:
        ops[0] = AsString(std::move(ops[0]));
        ops[1] = AsString(std::move(ops[1]));
        if (e.Args[0]->Op == TOp::Const && !e.Args[0]->Value.TextOf().empty()) {
          return BraceInfix(
              Primary(AtLeast(std::move(ops[1]), kPrimary) + ".indexOf(" + ops[0].Text + ")"), "+",
              Number("1"), kBraceSum);
        }
        return Call("pos", ops);
      case TBuiltin::Upcase:
        return Call("upcase", ops);
      case TBuiltin::Lowercase:
        return Call("lowercase", ops);
      case TBuiltin::Trim:
        // Java's trim takes away what Pascal's does: every character up to the blank.
        return Primary(AtLeast(AsString(std::move(ops[0])), kPrimary) + ".trim()");
      case TBuiltin::IntToStr:
        return Primary("String.valueOf(" + ops[0].Text + ")");
      case TBuiltin::StrToInt:
        ops[0] = AsString(std::move(ops[0]));
        return Call("strtoint", ops);
      case TBuiltin::FloatToStr:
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
      case TBuiltin::Max:
        return Primary(std::string(e.Fn == TBuiltin::Min ? "Math.min(" : "Math.max(") +
                       ops[0].Text + ", " + ops[1].Text + ")");
    }
    return Primary("null");
  }

  const TExportOptions& options_;
  THelpers helpers_;
  std::set<std::string> imports_;
};

}  // namespace

TCodeExport ExportJava(const TBlock& root, const TExportOptions& options) {
  TAnalysisOptions analysis;
  analysis.Language = "Java";
  TCodeExport result;
  std::unique_ptr<TProgramAnalysis> program =
      TProgramAnalysis::Analyse(root, analysis, result.Refusal);
  if (!program) return result;
  return TJavaWriter(*program, options).Write(root);
}

}  // namespace velmora::code
