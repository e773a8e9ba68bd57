// The Python export: a Python 3 program of the diagram. Whole numbers are Python's ints (exact,
// as 64-bit numbers are), reals floats, characters strings of one character, arrays dicts. A
// variable may hold whole numbers and reals at different times, as in the run.
#include "export/python_export.h"

#include "export/export_messages.h"
#include "export/expression_walk.h"
#include "export/python_prelude.h"
#include "model/element_visitor.h"
#include "model/elements.h"

namespace velmora::code {
namespace {

using run::TBuiltin;
using run::TExpr;
using run::TOp;
using run::TStmt;
using run::TStmtOp;

// Python's precedences, from the loosest.
enum : int {
  kOr = 3,
  kAnd = 4,
  kNot = 5,
  kCompare = 6,
  kBitOr = 7,
  kBitXor = 8,
  kBitAnd = 9,
  kSum = 11,
  kProduct = 12,
  kUnary = 13,
};

TNameRules PythonNames() {
  TNameRules rules;
  for (const char* w :
       {"False",  "None",   "True",    "and",      "as",       "assert",   "async",
        "await",  "break",  "class",   "continue", "def",      "del",      "elif",
        "else",   "except", "finally", "for",      "from",     "global",   "if",
        "import", "in",     "is",      "lambda",   "nonlocal", "not",      "or",
        "pass",   "raise",  "return",  "try",      "while",    "with",     "yield",
        "match",  "case",   "print",   "len",      "int",      "str",      "float",
        "abs",    "round",  "min",     "max",      "range",    "map",      "dict",
        "math",   "sys",    "random",  "decimal",  "re",       "builtins", "_WINDOWS_1252"}) {
    rules.Reserved.insert(w);
  }
  for (const THelper& h : PythonHelpers()) rules.Reserved.insert(std::string(h.Name));
  for (const char* w : {"_exponentform", "_festform", "_kuerzen", "_ZAHL"}) {
    rules.Reserved.insert(w);
  }
  return rules;
}

std::string Literal(std::string_view cp1252) {
  return "\"" + EscapedText(cp1252, '"', TEscape::Hex2) + "\"";
}

// The modules a helper needs.
const char* const* ModulesOf(std::string_view helper) {
  static const char* const kSys[] = {"sys", nullptr};
  static const char* const kRe[] = {"re", nullptr};
  static const char* const kMath[] = {"math", nullptr};
  static const char* const kDecimal[] = {"decimal", "math", nullptr};
  static const char* const kRandom[] = {"random", nullptr};
  static const char* const kNone[] = {nullptr};
  if (helper == "_fehler" || helper == "_zeile") return kSys;
  if (helper == "_zahlform") return kRe;
  static const char* const kBuiltins[] = {"builtins", nullptr};
  if (helper == "lies_reell" || helper == "frac") return kMath;
  if (helper == "chr" || helper == "ord") return kBuiltins;
  if (helper == "_ziffern" || helper == "reell" || helper == "floattostr") return kDecimal;
  if (helper == "zufall") return kRandom;
  return kNone;
}

class TPythonWriter final : public TCodeWriter, public TElementVisitor {
 public:
  explicit TPythonWriter(const TProgramAnalysis& analysis)
      : TCodeWriter(analysis, PythonNames(), "    "), helpers_(PythonHelpers()) {}

  TCodeExport Write(const TBlock& root) {
    VisitSequence(root.First.get(), *this);
    std::string before;
    if (helpers_.Any() || !modules_.empty()) {
      for (const THelper& h : PythonHelpers()) {
        if (!helpers_.Used(h.Name)) continue;
        for (const char* const* m = ModulesOf(h.Name); *m; ++m) modules_.insert(*m);
      }
      for (const std::string& m : modules_) before += "import " + m + "\n";
      if (modules_.count("sys")) {
        // The program reads and writes UTF-8, whatever the system's language is set to.
        before += "\nsys.stdin.reconfigure(encoding=\"utf-8\", errors=\"replace\")\n";
        before += "sys.stdout.reconfigure(encoding=\"utf-8\")\n";
      }
      before += "\n";
      if (helpers_.Any()) {
        before += "# ---- Hilfsfunktionen: was Pascal anders rechnet, schreibt und liest ----\n\n";
        before += FillPlaces(helpers_.Code(), TEscape::Hex2, false);
        before += "# ---- Das Programm ----\n\n";
      }
    }
    for (size_t slot = 0; slot < analysis_.Variables().size(); ++slot) {
      if (analysis_.Variables()[slot].IsArray) {
        before += Name(static_cast<int>(slot)) + " = {}\n";
      }
    }
    return Finish(before, 0, "");
  }

  // ---- Elements ---------------------------------------------------------------------------------

  void Visit(const TAnweisung& statement) override {
    const size_t entry = Begin(statement);
    for (const TStmt& s : analysis_.Text(statement).Statements) Statement(s);
    End(entry);
  }

  void Visit(const TBlock& block) override {
    const size_t entry = Begin(block);
    Line("# " + CommentText(block.Text));
    // A comment is no statement: a branch that holds only an empty named block needs one.
    if (!block.First) Line("pass");
    VisitSequence(block.First.get(), *this);
    End(entry);
  }

  void Visit(const TIf& decision) override {
    std::vector<size_t> entries{Begin(decision)};
    Line("if " + Condition(decision) + ":");
    Branch(decision.Branch(1));
    const TBlock* no = decision.Branch(2);
    // A decision that is all of a no block continues the chain as elif.
    while (no && no->First && !no->First->Next && no->First->Kind() == TElementKind::If) {
      const auto& inner = static_cast<const TIf&>(*no->First);
      entries.push_back(Begin(*no));
      entries.push_back(Begin(inner));
      Line("elif " + Condition(inner) + ":");
      Branch(inner.Branch(1));
      no = inner.Branch(2);
    }
    if (no && no->First) {
      Line("else:");
      Branch(no);
    }
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) End(*it);
  }

  void Visit(const TWhile& loop) override {
    const size_t entry = Begin(loop);
    Line("while " + Condition(loop) + ":");
    Branch(loop.Body());
    End(entry);
  }

  void Visit(const TFor& loop) override {
    const size_t entry = Begin(loop);
    const TParsedText& parsed = analysis_.Text(loop);
    const std::string counter = Name(parsed.Loop.Slot);
    TPiece start = Expr(*parsed.Loop.Start);
    TPiece end = Expr(*parsed.Loop.End);
    // range computes its bounds once and counts as the run does, also when the body changes
    // the variable; after the last pass the variable holds the end value.
    if (parsed.Facts.Over == TType::Char) {
      Line("for " + counter + " in map(chr, range(ord(" + start.Text + "), ord(" + end.Text +
           ") + 1)):");
    } else {
      Line("for " + counter + " in range(" + start.Text + ", " + PlusOne(std::move(end)) + "):");
    }
    Branch(loop.Body());
    End(entry);
  }

  void Visit(const TDoWhile& loop) override { PostTest(loop, true); }
  void Visit(const TRepeat& loop) override { PostTest(loop, false); }
  // The selector into its variable, then if/elif over the labelled cases, "sonst" as else.
  void Visit(const TCase& selection) override {
    const size_t entry = Begin(selection);
    const TParsedText& parsed = analysis_.Text(selection);
    Statement(parsed.Statements.front());
    size_t test = 0;
    bool chain = false;
    const TBlock* otherwise = nullptr;
    for (int k = 1; k <= selection.CaseCount(); ++k) {
      const TBlock* c = selection.Branch(k);
      if (!c) continue;
      if (selection.IsOtherwise(k)) {
        otherwise = c;
        continue;
      }
      Line(std::string(chain ? "elif " : "if ") + Expr(*parsed.Cases[test++]).Text + ":");
      Branch(c);
      chain = true;
    }
    if (otherwise && otherwise->First) {
      if (chain) {
        Line("else:");
        Branch(otherwise);
      } else {
        Block(otherwise);
      }
    }
    End(entry);
  }

 private:
  // A loop with the test after the body: repeats while the condition is `repeatOn`.
  void PostTest(const TDoWhile& loop, bool repeatOn) {
    const size_t entry = Begin(loop);
    Line("while True:");
    Indent();
    Block(loop.Body());
    TPiece c = Expr(*analysis_.Text(loop).Condition);
    Line(repeatOn ? "if not " + AtLeast(std::move(c), kNot) + ":" : "if " + c.Text + ":");
    Indent();
    Line("break");
    Unindent();
    Unindent();
    End(entry);
  }

  std::string Condition(const TElement& e) { return Expr(*analysis_.Text(e).Condition).Text; }

  // A branch block's body one level in; "pass" when it writes nothing.
  void Branch(const TBlock* block) {
    Indent();
    Block(block);
    Unindent();
  }

  void Block(const TBlock* block) {
    const int before = NextLine();
    if (block) {
      const size_t entry = Begin(*block);
      VisitSequence(block->First.get(), *this);
      if (NextLine() == before) Line("pass");
      End(entry);
    } else {
      Line("pass");
    }
  }

  static std::string PlusOne(TPiece&& end) {
    if (end.Node && end.Node->Op == TOp::Const && end.Node->Value.Kind() == run::TKind::Int &&
        end.Node->Value.AsInt() < INT64_MAX) {
      return std::to_string(end.Node->Value.AsInt() + 1);
    }
    return AtLeast(std::move(end), kSum) + " + 1";
  }

  // ---- Statements -------------------------------------------------------------------------------

  void Statement(const TStmt& s) {
    switch (s.Op) {
      case TStmtOp::Assign:
        Assign(s.Target, Expr(*s.Value));
        return;
      case TStmtOp::Read:
        if (s.Targets.empty()) {
          if (s.NewLine) Line(std::string(helpers_.Use("ueberspringe_zeile")) + "()");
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
        modules_.insert("random");
        Line("random.seed()");
        return;
    }
  }

  std::string IndexText(const std::vector<run::TExprPtr>& index) {
    std::string out;
    for (const run::TExprPtr& i : index) {
      if (!out.empty()) out += ", ";
      out += Expr(*i).Text;
    }
    return out;
  }

  // The place of s[i] in a Python string: i - 1.
  std::string StringPlace(const TExpr& index) {
    if (index.Op == TOp::Const && index.Value.Kind() == run::TKind::Int) {
      return std::to_string(index.Value.AsInt() - 1);
    }
    return AtLeast(Expr(index), kSum) + " - 1";
  }

  bool IsString(int slot) const {
    const TVariable& v = analysis_.Variable(slot);
    return !v.IsArray && IsTextual(v.Type);
  }

  void Assign(const run::TTarget& target, TPiece&& value) {
    const std::string& name = Name(target.Slot);
    if (target.Index.empty()) {
      // Arrays are copied, as Pascal assigns them.
      if (value.Type.IsArray) {
        Line(name + " = dict(" + value.Text + ")");
      } else {
        Line(name + " = " + value.Text);
      }
      return;
    }
    if (IsString(target.Slot)) {
      const std::string at = StringPlace(*target.Index[0]);
      Line(name + " = " + name + "[:" + at + "] + " + AtLeast(std::move(value), kSum + 1) + " + " +
           name + "[" + At(at, 1) + ":]");
      return;
    }
    Line(name + "[" + IndexText(target.Index) + "] = " + value.Text);
  }

  // at + k, folded when at is a number.
  static std::string At(const std::string& at, int k) {
    char* end = nullptr;
    const long long n = std::strtoll(at.c_str(), &end, 10);
    if (!at.empty() && *end == '\0') return std::to_string(n + k);
    return at.ends_with(" - 1") && k == 1 ? at.substr(0, at.size() - 4)
                                          : at + " + " + std::to_string(k);
  }

  void Read(const run::TTarget& target) {
    const TVariable& v = analysis_.Variable(target.Slot);
    TPiece value;
    value.Prec = kPrimary;
    if (IsString(target.Slot) && !target.Index.empty()) {
      value.Text = std::string(helpers_.Use("lies_zeichen")) + "()";
    } else {
      value.Text = std::string(helpers_.Use(ReadHelper(v.Type))) + "()";
    }
    value.Type.Type = v.Type;
    Assign(target, std::move(value));
  }

  static const char* ReadHelper(TType t) {
    switch (t) {
      case TType::Int:
        return "lies_ganzzahl";
      case TType::Real:
      case TType::Number:
        return "lies_reell";
      case TType::Char:
        return "lies_zeichen";
      default:
        return "lies_text";
    }
  }

  void IncDec(const TStmt& s) {
    const char* op = s.Op == TStmtOp::Inc ? " + " : " - ";
    const std::string amount = s.Value ? AtLeast(Expr(*s.Value), kSum + 1) : "1";
    const std::string& name = Name(s.Target.Slot);
    if (IsString(s.Target.Slot) && !s.Target.Index.empty()) {
      const std::string at = StringPlace(*s.Target.Index[0]);
      helpers_.Use("chr");
      helpers_.Use("ord");
      Line(name + " = " + name + "[:" + at + "] + chr(ord(" + name + "[" + at + "])" + op + amount +
           ") + " + name + "[" + At(at, 1) + ":]");
      return;
    }
    const TVariable& v = analysis_.Variable(s.Target.Slot);
    const std::string place =
        s.Target.Index.empty() ? name : name + "[" + IndexText(s.Target.Index) + "]";
    if (IsTextual(v.Type)) {
      helpers_.Use("chr");
      helpers_.Use("ord");
      Line(place + " = chr(ord(" + place + ")" + op + amount + ")");
      return;
    }
    // An element's index is computed once, as the run computes it.
    Line(place + (s.Op == TStmtOp::Inc ? " += " : " -= ") + amount);
  }

  // The pieces of a write: literal texts and values with their formats.
  struct TWritten {
    bool IsLiteral = false;
    std::string Text;    // a literal's bytes, or a value's Python expression
    std::string Format;  // a value's f-string format (":5"), when it has one
  };

  TWritten WriteArgument(const run::TWriteArg& a) {
    TWritten w;
    const TExpr& e = *a.Value;
    if (e.Op == TOp::Const && IsTextual(ConstType(e)) && !a.Width) {
      w.IsLiteral = true;
      w.Text = e.Value.TextOf();
      return w;
    }
    TPiece value = Expr(e);
    const TType t = value.Type.Type;
    std::string width;
    std::optional<long long> fixedWidth;
    if (a.Width) {
      const TPiece wp = Expr(*a.Width);
      width = wp.Text;
      if (a.Width->Op == TOp::Const && a.Width->Value.Kind() == run::TKind::Int &&
          a.Width->Value.AsInt() >= 0) {
        fixedWidth = a.Width->Value.AsInt();
      }
    }
    if (a.Decimals || t == TType::Real || t == TType::Number) {
      w.Text = std::string(helpers_.Use("reell")) + "(" + value.Text;
      if (a.Width) w.Text += ", " + width;
      if (a.Decimals) w.Text += ", " + Expr(*a.Decimals).Text;
      w.Text += ")";
      return w;
    }
    if (t == TType::Bool) {
      value.Text = "\"TRUE\" if " + value.Text + " else \"FALSE\"";
      value.Prec = 2;
    }
    if (!a.Width) {
      w.Text = value.Text;
      return w;
    }
    if (fixedWidth) {
      w.Text = value.Text;
      w.Format = ":" + std::string(t == TType::Int ? "" : ">") + std::to_string(*fixedWidth);
      return w;
    }
    w.Text = (t == TType::Int ? "str(" + value.Text + ")" : AtLeast(std::move(value), kPrimary)) +
             ".rjust(" + width + ")";
    return w;
  }

  static bool FitsFString(const std::string& text) {
    return text.find('\\') == std::string::npos && text.find('\'') == std::string::npos;
  }

  void Write(const TStmt& s) {
    std::vector<TWritten> parts;
    for (const run::TWriteArg& a : s.Args) parts.push_back(WriteArgument(a));
    const std::string end = s.NewLine ? "" : "end=\"\"";
    if (parts.empty()) {
      Line("print(" + end + ")");
      return;
    }
    if (parts.size() == 1 && parts[0].Format.empty()) {
      const std::string text = parts[0].IsLiteral ? Literal(parts[0].Text) : parts[0].Text;
      Line("print(" + text + (end.empty() ? "" : ", " + end) + ")");
      return;
    }
    // An f-string, unless a value's text cannot stand in one (Python before 3.12).
    bool fString = true;
    for (const TWritten& p : parts) {
      if (!p.IsLiteral && !FitsFString(p.Text)) fString = false;
    }
    if (fString) {
      std::string text = "f'";
      for (const TWritten& p : parts) {
        if (p.IsLiteral) {
          std::string literal = EscapedText(p.Text, '\'', TEscape::Hex2);
          for (char c : literal) {
            text += c;
            if (c == '{' || c == '}') text += c;
          }
          continue;
        }
        const bool plain = p.Text.find_first_of("!:{}=") == std::string::npos &&
                           p.Text.find(" if ") == std::string::npos;
        text += "{" + (plain ? p.Text : "(" + p.Text + ")") + p.Format + "}";
      }
      text += "'";
      Line("print(" + text + (end.empty() ? "" : ", " + end) + ")");
      return;
    }
    std::string args;
    for (TWritten& p : parts) {
      if (!args.empty()) args += ", ";
      if (p.IsLiteral) {
        args += Literal(p.Text);
      } else if (!p.Format.empty()) {
        args += "format(" + p.Text + ", \"" + p.Format.substr(1) + "\")";
      } else {
        args += p.Text;
      }
    }
    Line("print(" + args + ", sep=\"\"" + (end.empty() ? "" : ", " + end) + ")");
  }

  // ---- Expressions ------------------------------------------------------------------------------

  static TType ConstType(const TExpr& e) {
    switch (e.Value.Kind()) {
      case run::TKind::Int:
        return TType::Int;
      case run::TKind::Real:
        return TType::Real;
      case run::TKind::Bool:
        return TType::Bool;
      case run::TKind::Char:
        return TType::Char;
      default:
        return TType::Str;
    }
  }

  TPiece Expr(const TExpr& root) {
    return WalkExpression<TPiece>(root, [this](const TExpr& e, std::span<TPiece> ops) {
      std::vector<TValueType> types;
      types.reserve(ops.size());
      for (const TPiece& p : ops) types.push_back(p.Type);
      TPiece r = Node(e, ops);
      r.Type = analysis_.TypeOf(e, types);
      r.Node = &e;
      return r;
    });
  }

  static TPiece Primary(std::string text) {
    TPiece p;
    p.Text = std::move(text);
    p.Prec = kPrimary;
    return p;
  }

  static TPiece Of(std::string text, int prec) {
    TPiece p;
    p.Text = std::move(text);
    p.Prec = prec;
    return p;
  }

  // Both operands bind closer than the operator (comparisons chain in Python).
  static TPiece NonAssociative(TPiece&& l, std::string_view op, TPiece&& r, int prec) {
    std::string text = AtLeast(std::move(l), prec + 1);
    text += ' ';
    text += op;
    text += ' ';
    text += AtLeast(std::move(r), prec + 1);
    return Of(std::move(text), prec);
  }

  std::string Call(std::string_view helper, std::span<TPiece> args) {
    std::string text(helpers_.Use(helper));
    text += "(";
    for (size_t i = 0; i < args.size(); ++i) {
      if (i > 0) text += ", ";
      text += args[i].Text;
    }
    return text + ")";
  }

  std::string Math(const char* function, TPiece& arg) {
    modules_.insert("math");
    return std::string("math.") + function + "(" + arg.Text + ")";
  }

  TPiece Node(const TExpr& e, std::span<TPiece> ops) {
    switch (e.Op) {
      case TOp::Const:
        return Constant(e.Value);
      case TOp::Var:
        return Primary(Name(e.Slot));
      case TOp::Index: {
        if (IsString(e.Slot)) {
          return Primary(Name(e.Slot) + "[" + StringPlace(*e.Args[0]) + "]");
        }
        std::string text = Name(e.Slot) + "[";
        for (size_t i = 0; i < ops.size(); ++i) text += (i ? ", " : "") + ops[i].Text;
        return Primary(text + "]");
      }
      case TOp::Neg:
        return Of("-" + AtLeast(std::move(ops[0]), kUnary), kUnary);
      case TOp::Pos:
        return Of("+" + AtLeast(std::move(ops[0]), kUnary), kUnary);
      case TOp::Not:
        if (ops[0].Type.Type == TType::Bool)
          return Of("not " + AtLeast(std::move(ops[0]), kNot), kNot);
        return Of("~" + AtLeast(std::move(ops[0]), kUnary), kUnary);
      case TOp::Add:
        return Infix(std::move(ops[0]), "+", std::move(ops[1]), kSum);
      case TOp::Sub:
        return Infix(std::move(ops[0]), "-", std::move(ops[1]), kSum);
      case TOp::Mul:
        return Infix(std::move(ops[0]), "*", std::move(ops[1]), kProduct);
      case TOp::RealDiv:
        return Infix(std::move(ops[0]), "/", std::move(ops[1]), kProduct);
      case TOp::Div:
        return Primary(Call("div", ops));
      case TOp::Mod:
        return Primary(Call("mod", ops));
      case TOp::And:
      case TOp::Or:
      case TOp::Xor: {
        const bool truth = ops[0].Type.Type == TType::Bool;
        if (e.Op == TOp::And) {
          return truth ? Infix(std::move(ops[0]), "and", std::move(ops[1]), kAnd)
                       : Infix(std::move(ops[0]), "&", std::move(ops[1]), kBitAnd);
        }
        if (e.Op == TOp::Or) {
          return truth ? Infix(std::move(ops[0]), "or", std::move(ops[1]), kOr)
                       : Infix(std::move(ops[0]), "|", std::move(ops[1]), kBitOr);
        }
        return truth ? NonAssociative(std::move(ops[0]), "!=", std::move(ops[1]), kCompare)
                     : Infix(std::move(ops[0]), "^", std::move(ops[1]), kBitXor);
      }
      case TOp::Eq:
        return NonAssociative(std::move(ops[0]), "==", std::move(ops[1]), kCompare);
      case TOp::Ne:
        return NonAssociative(std::move(ops[0]), "!=", std::move(ops[1]), kCompare);
      case TOp::Lt:
        return NonAssociative(std::move(ops[0]), "<", std::move(ops[1]), kCompare);
      case TOp::Le:
        return NonAssociative(std::move(ops[0]), "<=", std::move(ops[1]), kCompare);
      case TOp::Gt:
        return NonAssociative(std::move(ops[0]), ">", std::move(ops[1]), kCompare);
      case TOp::Ge:
        return NonAssociative(std::move(ops[0]), ">=", std::move(ops[1]), kCompare);
      case TOp::In:
        return In(ops);
      case TOp::Call:
        return Function(e, ops);
    }
    return Primary("None");
  }

  TPiece Constant(const run::TValue& v) {
    switch (v.Kind()) {
      case run::TKind::Int:
        return Of(std::to_string(v.AsInt()), v.AsInt() < 0 ? kUnary : kPrimary);
      case run::TKind::Real: {
        const std::string text = ShortestReal(v.AsReal());
        return Of(text, text[0] == '-' ? kUnary : kPrimary);
      }
      case run::TKind::Bool:
        return Primary(v.AsBool() ? "True" : "False");
      default:
        return Primary(Literal(v.TextOf()));
    }
  }

  // x in [a, b..c]: a test for each member, ranges as chained comparisons (x is computed once
  // for each).
  TPiece In(std::span<TPiece> ops) {
    const std::string x = AtLeast(ops[0], kCompare + 1);
    std::vector<std::string> singles;
    std::vector<std::string> tests;
    for (size_t i = 1; i + 1 < ops.size(); i += 2) {
      if (!ops[i + 1].Node) {
        singles.push_back(ops[i].Text);
      } else {
        tests.push_back(AtLeast(ops[i], kCompare + 1) + " <= " + x +
                        " <= " + AtLeast(ops[i + 1], kCompare + 1));
      }
    }
    if (!singles.empty()) {
      std::string list;
      for (const std::string& s : singles) list += (list.empty() ? "" : ", ") + s;
      if (singles.size() == 1) list += ",";
      tests.insert(tests.begin(), x + " in (" + list + ")");
    }
    if (tests.empty()) return Primary("False");
    if (tests.size() == 1) return Of(tests[0], kCompare);
    std::string text;
    for (const std::string& t : tests) text += (text.empty() ? "" : " or ") + t;
    return Of(text, kOr);
  }

  TPiece Function(const TExpr& e, std::span<TPiece> ops) {
    auto simple = [](const TPiece& p) {
      return p.Node && (p.Node->Op == TOp::Var || p.Node->Op == TOp::Const);
    };
    switch (e.Fn) {
      case TBuiltin::Abs:
        return Primary("abs(" + ops[0].Text + ")");
      case TBuiltin::Sqr:
        if (simple(ops[0])) {
          return Of(AtLeast(ops[0], kProduct) + " * " + AtLeast(ops[0], kProduct + 1), kProduct);
        }
        return Primary(Call("sqr", ops));
      case TBuiltin::Sqrt:
        return Primary(Math("sqrt", ops[0]));
      case TBuiltin::Round:
        // Python's round goes to the even neighbour at a half, as Pascal's does.
        return Primary("round(" + ops[0].Text + ")");
      case TBuiltin::Trunc:
        return Primary("int(" + ops[0].Text + ")");
      case TBuiltin::Frac:
        return Primary(Call("frac", ops));
      case TBuiltin::Int:
        // modf keeps the sign of a part that is 0, as Pascal's int does.
        return Primary(Math("modf", ops[0]) + "[1]");
      case TBuiltin::Odd:
        return Of(AtLeast(std::move(ops[0]), kProduct) + " % 2 != 0", kCompare);
      case TBuiltin::Ord:
        if (ops[0].Type.Type == TType::Int) return std::move(ops[0]);
        if (ops[0].Type.Type == TType::Bool) return Primary("int(" + ops[0].Text + ")");
        return Primary(std::string(helpers_.Use("ord")) + "(" + ops[0].Text + ")");
      case TBuiltin::Chr:
        return Primary(std::string(helpers_.Use("chr")) + "(" + ops[0].Text + ")");
      case TBuiltin::Succ:
      case TBuiltin::Pred: {
        const bool up = e.Fn == TBuiltin::Succ;
        const TType t = ops[0].Type.Type;
        if (t == TType::Bool) return Of("not " + AtLeast(std::move(ops[0]), kNot), kNot);
        if (IsTextual(t)) {
          helpers_.Use("chr");
          helpers_.Use("ord");
          return Primary("chr(ord(" + ops[0].Text + ")" + (up ? " + 1" : " - 1") + ")");
        }
        return Of(AtLeast(std::move(ops[0]), kSum) + (up ? " + 1" : " - 1"), kSum);
      }
      case TBuiltin::Length:
        return Primary("len(" + ops[0].Text + ")");
      case TBuiltin::Copy:
        return Primary(Call("copy", ops));
      case TBuiltin::Pos:
        if (ops[0].Node && ops[0].Node->Op == TOp::Const && !ops[0].Node->Value.TextOf().empty()) {
          return Of(AtLeast(std::move(ops[1]), kPrimary) + ".find(" + ops[0].Text + ") + 1", kSum);
        }
        return Primary(Call("pos", ops));
      case TBuiltin::Upcase:
        return Primary(Call("upcase", ops));
      case TBuiltin::Lowercase:
        return Primary(Call("lowercase", ops));
      case TBuiltin::Trim:
        return Primary(Call("trim", ops));
      case TBuiltin::IntToStr:
        return Primary("str(" + ops[0].Text + ")");
      case TBuiltin::StrToInt:
        return Primary(Call("strtoint", ops));
      case TBuiltin::FloatToStr:
        return Primary(Call("floattostr", ops));
      case TBuiltin::Random:
        if (ops.empty()) {
          modules_.insert("random");
          return Primary("random.random()");
        }
        return Primary(Call("zufall", ops));
      case TBuiltin::Sin:
        return Primary(Math("sin", ops[0]));
      case TBuiltin::Cos:
        return Primary(Math("cos", ops[0]));
      case TBuiltin::Arctan:
        return Primary(Math("atan", ops[0]));
      case TBuiltin::Exp:
        return Primary(Math("exp", ops[0]));
      case TBuiltin::Ln:
        return Primary(Math("log", ops[0]));
      case TBuiltin::Pi:
        modules_.insert("math");
        return Primary("math.pi");
      case TBuiltin::Min:
      case TBuiltin::Max: {
        // A whole number beside a real is compared and given back as a real.
        for (TPiece& p : ops) {
          if (p.Type.Type == TType::Int &&
              (ops[0].Type.Type == TType::Real || ops[1].Type.Type == TType::Real)) {
            p.Text = "float(" + p.Text + ")";
          }
        }
        return Primary(std::string(e.Fn == TBuiltin::Min ? "min(" : "max(") + ops[0].Text + ", " +
                       ops[1].Text + ")");
      }
    }
    return Primary("None");
  }

  THelpers helpers_;
  std::set<std::string> modules_;
};

}  // namespace

TCodeExport ExportPython(const TBlock& root) {
  TAnalysisOptions options;
  options.NumbersMayMix = true;
  options.Language = "Python";
  TCodeExport result;
  std::unique_ptr<TProgramAnalysis> analysis =
      TProgramAnalysis::Analyse(root, options, result.Refusal);
  if (!analysis) return result;
  return TPythonWriter(*analysis).Write(root);
}

}  // namespace velmora::code
