// The Free Pascal export: a whole program for fpc. The texts are Pascal already; what makes them
// a program is written around them, translated from the run's parse: the variables declared with
// the types the whole program gives them (int64, double, boolean, char, ansistring, arrays as
// maps of the fgl unit, since their elements appear on first use at any index), each read one
// line, a loop with the test after the body as repeat ... until not (...), and what Free Pascal
// would compute in extended precision kept to a double, as the run computes.
#include "export/freepascal_export.h"

#include <algorithm>
#include <map>

#include "export/expression_walk.h"
#include "export/freepascal_prelude.h"
#include "model/element_visitor.h"
#include "model/elements.h"

namespace velmora::code {
namespace {

using run::TBuiltin;
using run::TExpr;
using run::TOp;
using run::TStmt;
using run::TStmtOp;

// Pascal's precedences, from the loosest.
enum : int {
  kRelation = 1,
  kAdding = 2,
  kMultiplying = 3,
  kSign = 4,
};

TNameRules FreePascalNames() {
  TNameRules rules;
  rules.IgnoreCase = true;
  rules.AsciiOnly = true;
  for (const char* w : {"and",
                        "array",
                        "asm",
                        "begin",
                        "case",
                        "const",
                        "constructor",
                        "destructor",
                        "div",
                        "do",
                        "downto",
                        "else",
                        "end",
                        "file",
                        "for",
                        "function",
                        "goto",
                        "if",
                        "implementation",
                        "in",
                        "inherited",
                        "inline",
                        "interface",
                        "label",
                        "mod",
                        "nil",
                        "not",
                        "object",
                        "of",
                        "operator",
                        "or",
                        "packed",
                        "procedure",
                        "program",
                        "record",
                        "reintroduce",
                        "repeat",
                        "self",
                        "set",
                        "shl",
                        "shr",
                        "string",
                        "then",
                        "to",
                        "type",
                        "unit",
                        "until",
                        "uses",
                        "var",
                        "while",
                        "with",
                        "xor",
                        "as",
                        "class",
                        "except",
                        "exports",
                        "finalization",
                        "finally",
                        "initialization",
                        "is",
                        "library",
                        "on",
                        "out",
                        "property",
                        "raise",
                        "threadvar",
                        "try",
                        "result",
                        "exit",
                        "break",
                        "continue",
                        "true",
                        "false",
                        "int64",
                        "double",
                        "boolean",
                        "char",
                        "ansistring",
                        "integer",
                        "word",
                        "longword",
                        "sysutils",
                        "math",
                        "fgl",
                        "programm",
                        "windows_1252",
                        "zeile",
                        "readln",
                        "writeln",
                        "read",
                        "write",
                        "inc",
                        "dec",
                        "specialize",
                        "generic",
                        "_"}) {
    rules.Reserved.insert(w);
  }
  for (const THelper& h : FreePascalHelpers()) rules.Reserved.insert(std::string(h.Name));
  return rules;
}

// A Pascal literal of the program's bytes: printable ASCII between quotes, everything else as
// #code (the source stays ASCII).
std::string Literal(std::string_view cp1252) {
  if (cp1252.empty()) return "''";
  std::string out;
  bool open = false;
  for (const unsigned char c : cp1252) {
    if (c >= 0x20 && c < 0x7F) {
      if (!open) out += '\'';
      open = true;
      out += static_cast<char>(c);
      if (c == '\'') out += '\'';
      continue;
    }
    if (open) out += '\'';
    open = false;
    out += "#" + std::to_string(c);
  }
  if (open) out += '\'';
  return out;
}

std::string PascalType(TType t) {
  switch (t) {
    case TType::Int:
      return "int64";
    case TType::Real:
    case TType::Number:
      return "double";
    case TType::Bool:
      return "boolean";
    case TType::Char:
      return "char";
    case TType::Str:
    case TType::None:
      return "ansistring";
  }
  return "ansistring";
}

class TFreePascalWriter final : public TCodeWriter, public TElementVisitor {
 public:
  explicit TFreePascalWriter(const TProgramAnalysis& analysis)
      : TCodeWriter(analysis, FreePascalNames(), "  "), helpers_(FreePascalHelpers()) {}

  TCodeExport Write(const TBlock& root) {
    utf8_ = AnyBeyondAscii(root.First.get());
    VisitSequence(root.First.get(), *this);
    std::string declarations;
    std::string creations;
    for (size_t slot = 0; slot < analysis_.Variables().size(); ++slot) {
      const TVariable& v = analysis_.Variable(static_cast<int>(slot));
      const std::string& name = Name(static_cast<int>(slot));
      if (v.IsArray) {
        const std::string type = MapType(v);
        declarations += "  " + name + ": " + type + ";\n";
        creations += "  " + name + " := " + type + ".Create;\n";
        creations += "  " + name + ".Sorted := true;\n";
      } else {
        declarations += "  " + name + ": " + PascalType(v.Type) + ";\n";
      }
    }
    std::string before = "program Programm;\n\n{$mode objfpc}{$H+}\n\nuses\n  SysUtils";
    if (math_) before += ", Math";
    if (!mapTypes_.empty()) before += ", fgl";
    before += ";\n\n";
    if (!mapTypes_.empty()) {
      before += "type\n";
      for (const auto& [type, name] : mapTypes_) {
        before += "  " + name + " = specialize TFPGMap<" + type + ">;\n";
      }
      before += "\n";
    }
    if (helpers_.Any()) {
      before += "// ---- Hilfsfunktionen: was Pascal hier anders rechnet oder liest ----\n\n";
      before += helpers_.Code();
    }
    for (const auto& [counter, over] : counters_) {
      declarations += "  " + counter + ": " + PascalType(over) + ";\n";
    }
    if (!declarations.empty()) before += "var\n" + declarations + "\n";
    before += "begin\n" + creations;
    return Finish(before, 1, "end.\n");
  }

  // ---- Elements ---------------------------------------------------------------------------------

  void Visit(const TAnweisung& statement) override {
    const size_t entry = Begin(statement);
    for (const TStmt& s : analysis_.Text(statement).Statements) Statement(s);
    End(entry);
  }

  void Visit(const TBlock& block) override {
    const size_t entry = Begin(block);
    Line("// " + CommentText(block.Text));
    VisitSequence(block.First.get(), *this);
    End(entry);
  }

  void Visit(const TIf& decision) override {
    std::vector<size_t> entries{Begin(decision)};
    Line("if " + Condition(decision) + " then");
    Compound(decision.Branch(1));
    const TBlock* no = decision.Branch(2);
    while (no && no->First && !no->First->Next && no->First->Kind() == TElementKind::If) {
      const auto& inner = static_cast<const TIf&>(*no->First);
      entries.push_back(Begin(*no));
      entries.push_back(Begin(inner));
      Line("else if " + Condition(inner) + " then");
      Compound(inner.Branch(1));
      no = inner.Branch(2);
    }
    if (no && no->First) {
      Line("else");
      Compound(no);
    }
    Semicolon();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) End(*it);
  }

  void Visit(const TWhile& loop) override {
    const size_t entry = Begin(loop);
    Line("while " + Condition(loop) + " do");
    Compound(loop.Body());
    Semicolon();
    End(entry);
  }

  void Visit(const TFor& loop) override {
    const size_t entry = Begin(loop);
    const TParsedText& parsed = analysis_.Text(loop);
    const std::string& name = Name(parsed.Loop.Slot);
    const std::string start = Expr(*parsed.Loop.Start).Text;
    const std::string end = Expr(*parsed.Loop.End).Text;
    if (!parsed.Facts.CounterChanged) {
      // Pascal's own for computes its bounds once, as the run does.
      Line("for " + name + " := " + start + " to " + end + " do");
      Compound(loop.Body());
    } else {
      // Free Pascal lets no statement store into a for's variable: a counter of the loop's own
      // counts, and the variable takes its value in every pass.
      const std::string counter = Fresh(name + "Lauf");
      counters_.push_back({counter, parsed.Facts.Over});
      Line("for " + counter + " := " + start + " to " + end + " do");
      Line("begin");
      Indent();
      Line(name + " := " + counter + ";");
      Body(loop.Body());
      Unindent();
      Line("end");
    }
    Semicolon();
    End(entry);
  }

  void Visit(const TDoWhile& loop) override {
    const size_t entry = Begin(loop);
    Line("repeat");
    Body(loop.Body());
    // The body runs again while the condition holds.
    Line("until not " + AtLeast(Expr(*analysis_.Text(loop).Condition), kPrimary) + ";");
    End(entry);
  }

  // The selector into its variable, then Pascal's own case of it, "sonst" after else. Free
  // Pascal refuses a value that two labels name, which the run allows (the first case wins):
  // such a selection becomes an if/else-if chain over the labels' tests.
  void Visit(const TCase& selection) override {
    const size_t entry = Begin(selection);
    const TParsedText& parsed = analysis_.Text(selection);
    Statement(parsed.Statements.front());
    const bool overlaps = LabelsOverlap(parsed);
    size_t test = 0;
    bool any = false;
    const TBlock* otherwise = nullptr;
    for (int k = 1; k <= selection.CaseCount(); ++k) {
      const TBlock* c = selection.Branch(k);
      if (!c) continue;
      if (selection.IsOtherwise(k)) {
        otherwise = c;
        continue;
      }
      const run::TExpr& labels = *parsed.Cases[test++];
      if (overlaps) {
        Line(std::string(any ? "else if " : "if ") + Expr(labels).Text + " then");
      } else {
        if (!any) Line("case " + Name(parsed.Statements.front().Target.Slot) + " of");
        if (!any) Indent();
        Line(LabelText(labels) + ":");
        Indent();
      }
      Compound(c);
      if (!overlaps) {
        Semicolon();
        Unindent();
      }
      any = true;
    }
    if (overlaps) {
      if (otherwise && otherwise->First && any) {
        Line("else");
        Compound(otherwise);
      } else if (otherwise && otherwise->First) {
        Compound(otherwise);
      }
      if (any || (otherwise && otherwise->First)) Semicolon();
    } else if (any) {
      Unindent();
      if (otherwise && otherwise->First) {
        Line("else");
        Indent();
        Compound(otherwise);
        Semicolon();
        Unindent();
      }
      Line("end;");
    }
    End(entry);
  }

  // The values and ranges of a case's test (v in [...]) as a label of Pascal's case.
  std::string LabelText(const run::TExpr& test) {
    std::string label;
    for (size_t i = 0; i + 1 < test.Args.size(); i += 2) {
      if (!label.empty()) label += ", ";
      label += Expr(*test.Args[i]).Text;
      if (test.Args[i + 1]) label += ".." + Expr(*test.Args[i + 1]).Text;
    }
    return label;
  }

  // Whether a value lies in two of the selection's values and ranges.
  static bool LabelsOverlap(const TParsedText& parsed) {
    std::vector<std::pair<int64_t, int64_t>> spans;
    auto code = [](const run::TValue& v) -> int64_t {
      switch (v.Kind()) {
        case run::TKind::Int:
          return v.AsInt();
        case run::TKind::Bool:
          return v.AsBool() ? 1 : 0;
        default:
          return static_cast<unsigned char>(v.AsChar());
      }
    };
    for (const run::TExprPtr& test : parsed.Cases) {
      for (size_t i = 0; i + 1 < test->Args.size(); i += 2) {
        const int64_t low = code(test->Args[i]->Value);
        const int64_t high = test->Args[i + 1] ? code(test->Args[i + 1]->Value) : low;
        spans.push_back({low, high});
      }
    }
    std::sort(spans.begin(), spans.end());
    for (size_t i = 1; i < spans.size(); ++i) {
      if (spans[i].first <= spans[i - 1].second) return true;
    }
    return false;
  }

  void Visit(const TRepeat& loop) override {
    const size_t entry = Begin(loop);
    Line("repeat");
    Body(loop.Body());
    Line("until " + Condition(loop) + ";");
    End(entry);
  }

 private:
  std::string Condition(const TElement& e) { return Expr(*analysis_.Text(e).Condition).Text; }

  // The statements of a block one level in.
  void Body(const TBlock* block) {
    Indent();
    if (block) {
      const size_t entry = Begin(*block);
      VisitSequence(block->First.get(), *this);
      End(entry);
    }
    Unindent();
  }

  // A branch as begin ... end (without its semicolon: Semicolon adds it after the whole
  // statement, none goes before else).
  void Compound(const TBlock* block) {
    Line("begin");
    Body(block);
    Line("end");
  }

  // Ends the statement whose last line was just written.
  void Semicolon() { AppendToLastLine(";"); }

  // ---- Statements -------------------------------------------------------------------------------

  void Statement(const TStmt& s) {
    switch (s.Op) {
      case TStmtOp::Assign:
        Assign(s.Target, Expr(*s.Value));
        return;
      case TStmtOp::Read:
        if (s.Targets.empty()) {
          if (s.NewLine) Line("readln;");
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
        Line("randomize;");
        return;
    }
  }

  bool IsString(int slot) const {
    const TVariable& v = analysis_.Variable(slot);
    return !v.IsArray && IsTextual(v.Type);
  }

  std::string MapType(const TVariable& v) {
    std::string key = v.IndexCount == 2 ? "ansistring" : PascalType(v.Index[0]);
    const std::string params = key + ", " + PascalType(v.Type);
    auto it = mapTypes_.find(params);
    if (it == mapTypes_.end()) {
      it = mapTypes_.emplace(params, "TFeld" + std::to_string(mapTypes_.size() + 1)).first;
    }
    return it->second;
  }

  std::string Target(const run::TTarget& t) {
    if (t.Index.empty()) return Name(t.Slot);
    return Name(t.Slot) + "[" + Key(t.Slot, t.Index) + "]";
  }

  std::string Key(int slot, const std::vector<run::TExprPtr>& index) {
    if (index.size() == 1 || IsString(slot)) return Expr(*index[0]).Text;
    helpers_.Use("Paar");
    return "Paar(" + Expr(*index[0]).Text + ", " + Expr(*index[1]).Text + ")";
  }

  void Assign(const run::TTarget& target, TPiece&& value) {
    const TVariable& v = analysis_.Variable(target.Slot);
    if (target.Index.empty() && value.Type.IsArray) {
      // Arrays are copied, as the run assigns them.
      Line(Name(target.Slot) + ".Assign(" + value.Text + ");");
      return;
    }
    TType to = v.Type;
    if (IsString(target.Slot) && !target.Index.empty()) to = TType::Char;
    Line(Target(target) + " := " + Converted(std::move(value), to).Text + ";");
  }

  void Read(const run::TTarget& target) {
    const TVariable& v = analysis_.Variable(target.Slot);
    TType t = v.Type;
    if (IsString(target.Slot) && !target.Index.empty()) t = TType::Char;
    const bool element = !target.Index.empty() && !IsString(target.Slot);
    // A line of text is read through the helpers, which turn UTF-8 into the program's
    // characters; numbers and elements of arrays (which readln cannot take) too.
    if (!element && !IsTextual(t)) {
      Line("readln(" + Target(target) + ");");
      return;
    }
    const char* helper = t == TType::Int                          ? "LiesGanzzahl"
                         : t == TType::Real || t == TType::Number ? "LiesReell"
                         : t == TType::Char                       ? "LiesZeichen"
                                                                  : "LiesText";
    Line(Target(target) + " := " + std::string(helpers_.Use(helper)) + ";");
  }

  void IncDec(const TStmt& s) {
    const bool inc = s.Op == TStmtOp::Inc;
    const TVariable& v = analysis_.Variable(s.Target.Slot);
    const bool element = !s.Target.Index.empty() && !IsString(s.Target.Slot);
    std::string amount = s.Value ? Expr(*s.Value).Text : "";
    const std::string target = Target(s.Target);
    const bool character = IsString(s.Target.Slot) && !s.Target.Index.empty();
    if (!element && (v.Type != TType::Str || character)) {
      Line(std::string(inc ? "inc(" : "dec(") + target + (amount.empty() ? "" : ", " + amount) +
           ");");
      return;
    }
    if (amount.empty()) amount = "1";
    const std::string sign = inc ? " + " : " - ";
    if (v.Type == TType::Int) {
      const std::string step = s.Value ? AtLeast(Expr(*s.Value), kAdding + 1) : "1";
      Line(target + " := " + target + sign + step + ";");
      return;
    }
    // A character in a string of one (a line read) or in an array.
    const std::string c = v.Type == TType::Str ? target + "[1]" : target;
    Line(target + " := chr(ord(" + c + ")" + sign + amount + ");");
  }

  std::string WriteArgument(const run::TWriteArg& a) {
    TPiece value = Expr(*a.Value);
    const TType t = value.Type.Type;
    std::string text;
    if (t == TType::Real || t == TType::Number || (t == TType::Int && a.Decimals)) {
      // write takes an extended: the value is a double first, as the run writes it.
      text = Simple(value) ? std::move(value.Text) : Double(std::move(value));
    } else if (utf8_ && IsTextual(t) && !AsciiLiteral(*a.Value)) {
      helpers_.Use("Utf8");
      text = "Utf8(" + value.Text + ")";
    } else {
      text = std::move(value.Text);
    }
    if (a.Width) text += ":" + AtLeast(Expr(*a.Width), kSign);
    if (a.Decimals) text += ":" + AtLeast(Expr(*a.Decimals), kSign);
    return text;
  }

  void Write(const TStmt& s) {
    const char* name = s.NewLine ? "writeln" : "write";
    if (s.Args.empty()) {
      if (s.NewLine) Line("writeln;");
      return;
    }
    std::string line = std::string(name) + "(";
    for (size_t i = 0; i < s.Args.size(); ++i) {
      if (i > 0) line += ", ";
      line += WriteArgument(s.Args[i]);
    }
    Line(line + ");");
  }

  // ---- Expressions ------------------------------------------------------------------------------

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

  static TPiece Of(std::string text, int prec) {
    TPiece p;
    p.Text = std::move(text);
    p.Prec = prec;
    return p;
  }

  static TPiece Primary(std::string text) { return Of(std::move(text), kPrimary); }

  static bool Simple(const TPiece& p) { return p.Node && p.Node->Op == TOp::Var; }

  // A real kept to a double (D of the prelude), unless it is one already.
  std::string Double(TPiece&& p) {
    if (p.Text.starts_with("D(") && p.Text.ends_with(")") && p.Prec == kPrimary &&
        Balanced(std::string_view(p.Text).substr(2, p.Text.size() - 3))) {
      return std::move(p.Text);
    }
    helpers_.Use("D");
    return "D(" + p.Text + ")";
  }

  // Whether the text's parentheses pair up (D(a) + D(b) is not one call of D).
  static bool Balanced(std::string_view text) {
    int depth = 0;
    bool quoted = false;
    for (const char c : text) {
      if (c == '\'') quoted = !quoted;
      if (quoted) continue;
      depth += c == '(' ? 1 : c == ')' ? -1 : 0;
      if (depth < 0) return false;
    }
    return depth == 0;
  }

  // A character, also from a string of one (a line read).
  static TPiece AsChar(TPiece&& p) {
    if (p.Type.Type != TType::Str) return std::move(p);
    TPiece r = Primary(AtLeast(std::move(p), kPrimary) + "[1]");
    r.Type.Type = TType::Char;
    return r;
  }

  TPiece Converted(TPiece&& p, TType to) {
    const TType from = p.Type.Type;
    if (to == TType::Char && from == TType::Str)
      return Primary(AtLeast(std::move(p), kPrimary) + "[1]");
    return std::move(p);
  }

  TPiece Binary(TPiece&& l, const char* op, TPiece&& r, int prec) {
    return Infix(std::move(l), op, std::move(r), prec);
  }

  TPiece Node(const TExpr& e, std::span<TPiece> ops) {
    switch (e.Op) {
      case TOp::Const:
        return Constant(e.Value);
      case TOp::Var:
        return Primary(Name(e.Slot));
      case TOp::Index: {
        if (IsString(e.Slot)) return Primary(Name(e.Slot) + "[" + ops[0].Text + "]");
        if (ops.size() == 1) return Primary(Name(e.Slot) + "[" + ops[0].Text + "]");
        helpers_.Use("Paar");
        return Primary(Name(e.Slot) + "[Paar(" + ops[0].Text + ", " + ops[1].Text + ")]");
      }
      case TOp::Neg:
        return Of("-" + AtLeast(std::move(ops[0]), kPrimary), kSign);
      case TOp::Pos:
        return Of("+" + AtLeast(std::move(ops[0]), kPrimary), kSign);
      case TOp::Not:
        return Of("not " + AtLeast(std::move(ops[0]), kPrimary), kSign);
      case TOp::Add:
        return Binary(Operand(std::move(ops[0])), "+", Operand(std::move(ops[1])), kAdding);
      case TOp::Sub:
        return Binary(Operand(std::move(ops[0])), "-", Operand(std::move(ops[1])), kAdding);
      case TOp::Or:
        return Binary(Operand(std::move(ops[0])), "or", Operand(std::move(ops[1])), kAdding);
      case TOp::Xor:
        return Binary(Operand(std::move(ops[0])), "xor", Operand(std::move(ops[1])), kAdding);
      case TOp::Mul:
        return Binary(Operand(std::move(ops[0])), "*", Operand(std::move(ops[1])), kMultiplying);
      case TOp::RealDiv:
        return Binary(Operand(std::move(ops[0])), "/", Operand(std::move(ops[1])), kMultiplying);
      case TOp::Div:
        return Binary(Operand(std::move(ops[0])), "div", Operand(std::move(ops[1])), kMultiplying);
      case TOp::Mod:
        return Binary(Operand(std::move(ops[0])), "mod", Operand(std::move(ops[1])), kMultiplying);
      case TOp::And:
        return Binary(Operand(std::move(ops[0])), "and", Operand(std::move(ops[1])), kMultiplying);
      case TOp::Eq:
      case TOp::Ne:
      case TOp::Lt:
      case TOp::Le:
      case TOp::Gt:
      case TOp::Ge: {
        // Pascal compares two simple expressions: a comparison inside one is in parentheses.
        TPiece l = Of(AtLeast(std::move(ops[0]), kRelation + 1), kPrimary);
        return Binary(std::move(l), RelationOp(e.Op), std::move(ops[1]), kRelation);
      }
      case TOp::In:
        return In(ops);
      case TOp::Call:
        return Function(e, ops);
    }
    return Primary("nil");
  }

  // An operand of an arithmetic operator: a sign in front gets parentheses (a * (-b)).
  static TPiece Operand(TPiece&& p) {
    if (p.Prec == kSign || (!p.Text.empty() && p.Text[0] == '-' && p.Prec != kPrimary)) {
      return Primary("(" + p.Text + ")");
    }
    return std::move(p);
  }

  static const char* RelationOp(TOp op) {
    switch (op) {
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
      default:
        return ">=";
    }
  }

  TPiece Constant(const run::TValue& v) {
    switch (v.Kind()) {
      case run::TKind::Int: {
        const int64_t n = v.AsInt();
        if (n == INT64_MIN) return Primary("(-9223372036854775807 - 1)");
        return n < 0 ? Primary("(" + std::to_string(n) + ")") : Primary(std::to_string(n));
      }
      case run::TKind::Real: {
        std::string text = ShortestReal(v.AsReal());
        if (text.find_first_of(".eE") == std::string::npos) text += ".0";
        // Free Pascal reads a real literal as an extended.
        helpers_.Use("D");
        return Primary("D(" + text + ")");
      }
      case run::TKind::Bool:
        return Primary(v.AsBool() ? "true" : "false");
      case run::TKind::Char:
        return Primary(Literal(v.TextOf()));
      default:
        return Primary(Literal(v.TextOf()));
    }
  }

  // x in [a, b..c]: a set where its members are characters or small numbers, else a test each.
  TPiece In(std::span<TPiece> ops) {
    bool set = true;
    for (size_t i = 1; i < ops.size(); ++i) {
      const TPiece& m = ops[i];
      if (!m.Node) continue;
      const bool small = m.Node->Op == TOp::Const &&
                         (m.Node->Value.Kind() == run::TKind::Char ||
                          (m.Node->Value.Kind() == run::TKind::Int && m.Node->Value.AsInt() >= 0 &&
                           m.Node->Value.AsInt() <= 255));
      set = set && small;
    }
    const std::string x = AtLeast(AsChar(TPiece(ops[0])), kRelation + 1);
    if (set) {
      std::string members;
      for (size_t i = 1; i + 1 < ops.size(); i += 2) {
        if (!members.empty()) members += ", ";
        members += ops[i].Text;
        if (ops[i + 1].Node) members += ".." + ops[i + 1].Text;
      }
      return Of(x + " in [" + members + "]", kRelation);
    }
    std::vector<std::string> tests;
    for (size_t i = 1; i + 1 < ops.size(); i += 2) {
      if (!ops[i + 1].Node) {
        tests.push_back("(" + x + " = " + ops[i].Text + ")");
      } else {
        tests.push_back("((" + x + " >= " + ops[i].Text + ") and (" + x + " <= " + ops[i + 1].Text +
                        "))");
      }
    }
    if (tests.empty()) return Primary("false");
    std::string text = tests[0];
    for (size_t i = 1; i < tests.size(); ++i) text += " or " + tests[i];
    return Of(text, tests.size() == 1 ? kPrimary : kAdding);
  }

  TPiece Call(const char* name, std::span<TPiece> args) {
    std::string text = std::string(name) + "(";
    for (size_t i = 0; i < args.size(); ++i) {
      if (i > 0) text += ", ";
      text += args[i].Text;
    }
    return Primary(text + ")");
  }

  // A function Free Pascal computes in extended precision: argument and result as doubles.
  TPiece Extended(const char* name, TPiece& arg) {
    helpers_.Use("D");
    return Primary("D(" + std::string(name) + "(" +
                   (arg.Type.Type == TType::Int ? arg.Text : "D(" + arg.Text + ")") + "))");
  }

  TPiece Function(const TExpr& e, std::span<TPiece> ops) {
    switch (e.Fn) {
      case TBuiltin::Abs:
        return Call("abs", ops);
      case TBuiltin::Sqr:
        return Call("sqr", ops);
      case TBuiltin::Sqrt:
        return Call("sqrt", ops);
      case TBuiltin::Round:
        return Call("round", ops);
      case TBuiltin::Trunc:
        return Call("trunc", ops);
      case TBuiltin::Frac:
        return Extended("frac", ops[0]);
      case TBuiltin::Int:
        return Extended("int", ops[0]);
      case TBuiltin::Odd:
        return Call("odd", ops);
      case TBuiltin::Ord:
        ops[0] = AsChar(std::move(ops[0]));
        return Call("ord", ops);
      case TBuiltin::Chr:
        return Call("chr", ops);
      case TBuiltin::Succ:
        ops[0] = AsChar(std::move(ops[0]));
        return Call("succ", ops);
      case TBuiltin::Pred:
        ops[0] = AsChar(std::move(ops[0]));
        return Call("pred", ops);
      case TBuiltin::Length:
        if (ops[0].Type.IsArray) return Primary(AtLeast(std::move(ops[0]), kPrimary) + ".Count");
        return Call("length", ops);
      case TBuiltin::Copy:
        return Call("copy", ops);
      case TBuiltin::Pos:
        // A character read from an array leaves pos two ways to take it.
        for (TPiece& p : ops) {
          if (p.Type.Type == TType::Char && p.Node && p.Node->Op == TOp::Index) {
            p = Primary("ansistring(" + p.Text + ")");
          }
        }
        return Call("pos", ops);
      case TBuiltin::Upcase:
        return Call("upcase", ops);
      case TBuiltin::Lowercase:
        return Call("lowercase", ops);
      case TBuiltin::Trim:
        return Call("trim", ops);
      case TBuiltin::IntToStr:
        return Call("inttostr", ops);
      case TBuiltin::StrToInt:
        // strtoint gives 32 bits in Free Pascal; the run's whole numbers have 64.
        return Call("strtoint64", ops);
      case TBuiltin::FloatToStr:
        helpers_.Use("D");
        return Primary("floattostr(D(" + ops[0].Text + "))");
      case TBuiltin::Random:
        return ops.empty() ? Primary("random") : Call("random", ops);
      case TBuiltin::Sin:
        return Extended("sin", ops[0]);
      case TBuiltin::Cos:
        return Extended("cos", ops[0]);
      case TBuiltin::Arctan:
        return Extended("arctan", ops[0]);
      case TBuiltin::Exp:
        return Extended("exp", ops[0]);
      case TBuiltin::Ln:
        return Extended("ln", ops[0]);
      case TBuiltin::Pi:
        helpers_.Use("D");
        return Primary("D(pi)");
      case TBuiltin::Min:
      case TBuiltin::Max:
        math_ = true;
        return Call(e.Fn == TBuiltin::Min ? "min" : "max", ops);
    }
    return Primary("nil");
  }

  // Whether a text may hold characters beyond ASCII: a literal of them, a character made from
  // its code or stepped, a line read into a text. The program's texts are then written as UTF-8.
  bool MayHoldBeyondAscii(const TElement& e) const {
    const TParsedText& parsed = analysis_.Text(e);
    bool beyond = false;
    auto scan = [&](const TExpr* x) {
      if (!x || beyond) return;
      WalkExpression<int>(*x, [&](const TExpr& node, std::span<int>) {
        if (node.Op == TOp::Const && IsTextualKind(node.Value)) {
          for (const unsigned char c : node.Value.TextOf()) beyond = beyond || c >= 0x80;
        }
        if (node.Op == TOp::Call &&
            (node.Fn == TBuiltin::Chr || node.Fn == TBuiltin::Succ || node.Fn == TBuiltin::Pred)) {
          beyond = true;
        }
        return 0;
      });
    };
    scan(parsed.Condition.get());
    scan(parsed.Loop.Start.get());
    scan(parsed.Loop.End.get());
    for (const TStmt& st : parsed.Statements) {
      scan(st.Value.get());
      for (const run::TWriteArg& a : st.Args) scan(a.Value.get());
      if (st.Op == TStmtOp::Read && !st.Targets.empty()) {
        for (const run::TTarget& t : st.Targets) {
          beyond = beyond || IsTextual(analysis_.Variable(t.Slot).Type);
        }
      }
      if ((st.Op == TStmtOp::Inc || st.Op == TStmtOp::Dec) &&
          IsTextual(analysis_.Variable(st.Target.Slot).Type)) {
        beyond = true;
      }
    }
    return beyond;
  }

  static bool AsciiLiteral(const TExpr& e) {
    if (e.Op != TOp::Const || !IsTextualKind(e.Value)) return false;
    for (const unsigned char c : e.Value.TextOf()) {
      if (c >= 0x80) return false;
    }
    return true;
  }

  static bool IsTextualKind(const run::TValue& v) {
    return v.Kind() == run::TKind::Char || v.Kind() == run::TKind::Str;
  }

  // The pre-pass over every element: whether any text may hold characters beyond ASCII.
  bool AnyBeyondAscii(const TElement* first) const {
    for (const TElement* e = first; e; e = e->Next.get()) {
      if (e->Kind() != TElementKind::Block && MayHoldBeyondAscii(*e)) return true;
      if (const auto* c = dynamic_cast<const TBedingung*>(e)) {
        for (int slot = 1; slot <= c->SlotCount(); ++slot) {
          const TBlock* b = c->Branch(slot);
          if (b && AnyBeyondAscii(b->First.get())) return true;
        }
      }
      if (e->Kind() == TElementKind::Block &&
          AnyBeyondAscii(static_cast<const TBlock*>(e)->First.get())) {
        return true;
      }
    }
    return false;
  }

  THelpers helpers_;
  std::map<std::string, std::string> mapTypes_;
  std::vector<std::pair<std::string, TType>> counters_;
  bool math_ = false;
  bool utf8_ = true;
};

}  // namespace

TCodeExport ExportFreePascal(const TBlock& root) {
  TAnalysisOptions analysis;
  analysis.Language = "Free Pascal";
  TCodeExport result;
  std::unique_ptr<TProgramAnalysis> program =
      TProgramAnalysis::Analyse(root, analysis, result.Refusal);
  if (!program) return result;
  return TFreePascalWriter(*program).Write(root);
}

}  // namespace velmora::code
