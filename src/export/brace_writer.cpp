#include "export/brace_writer.h"

#include <cstring>

namespace velmora::code {
namespace {

bool IsBitOperator(std::string_view op) {
  return op == "||" || op == "|" || op == "^" || op == "&";
}

bool IsComparison(std::string_view op) {
  return op == "==" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=";
}

// Whether an operand with the outermost operator `inner` gets parentheses beside `outer`: inside
// ||, |, ^ and & every other operator, and a comparison inside a comparison ((a == b) == c).
bool Clarify(std::string_view outer, std::string_view inner) {
  if (inner.empty()) return false;
  if (IsComparison(outer) && IsComparison(inner)) return true;
  return inner != outer && IsBitOperator(outer);
}

}  // namespace

TPiece BraceInfix(TPiece&& left, std::string_view op, TPiece&& right, int prec) {
  const bool clarifyLeft = Clarify(op, left.Operator) && left.Prec >= prec;
  const bool clarifyRight = Clarify(op, right.Operator) && right.Prec > prec;
  if (clarifyLeft) {
    left.Text = "(" + left.Text + ")";
    left.Prec = kPrimary;
  }
  if (clarifyRight) {
    right.Text = "(" + right.Text + ")";
    right.Prec = kPrimary;
  }
  TPiece r = Infix(std::move(left), op, std::move(right), prec);
  r.Operator = op;
  return r;
}

std::string TBraceWriter::Negated(TPiece&& truth) {
  return "!" + AtLeast(std::move(truth), kBraceUnary);
}

void TBraceWriter::Body(const TBlock* block) {
  Indent();
  if (block) {
    const size_t entry = Begin(*block);
    VisitSequence(block->First.get(), *this);
    End(entry);
  }
  Unindent();
}

void TBraceWriter::Visit(const TAnweisung& statement) {
  const size_t entry = Begin(statement);
  for (const run::TStmt& s : analysis_.Text(statement).Statements) Statement(s);
  End(entry);
}

void TBraceWriter::Visit(const TBlock& block) {
  const size_t entry = Begin(block);
  Line("// " + CommentText(block.Text));
  VisitSequence(block.First.get(), *this);
  End(entry);
}

void TBraceWriter::Visit(const TIf& decision) {
  std::vector<size_t> entries{Begin(decision)};
  Line("if (" + Expression(*analysis_.Text(decision).Condition).Text + ") {");
  Body(decision.Branch(1));
  const TBlock* no = decision.Branch(2);
  // A decision that is all of a no block continues the chain as else if.
  while (no && no->First && !no->First->Next && no->First->Kind() == TElementKind::If) {
    const auto& inner = static_cast<const TIf&>(*no->First);
    entries.push_back(Begin(*no));
    entries.push_back(Begin(inner));
    Line("} else if (" + Expression(*analysis_.Text(inner).Condition).Text + ") {");
    Body(inner.Branch(1));
    no = inner.Branch(2);
  }
  if (no && no->First) {
    Line("} else {");
    Body(no);
  }
  Line("}");
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) End(*it);
}

void TBraceWriter::Visit(const TCase& selection) {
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
    Line(std::string(chain ? "} else if (" : "if (") + Expression(*parsed.Cases[test++]).Text +
         ") {");
    Body(c);
    chain = true;
  }
  if (otherwise && otherwise->First) {
    Line(chain ? "} else {" : "{");
    Body(otherwise);
    chain = true;
  }
  if (chain) Line("}");
  End(entry);
}

void TBraceWriter::Visit(const TWhile& loop) {
  const size_t entry = Begin(loop);
  Line("while (" + Expression(*analysis_.Text(loop).Condition).Text + ") {");
  Body(loop.Body());
  Line("}");
  End(entry);
}

void TBraceWriter::Visit(const TFor& loop) {
  const size_t entry = Begin(loop);
  CountingLoop(loop);
  End(entry);
}

void TBraceWriter::Visit(const TDoWhile& loop) {
  const size_t entry = Begin(loop);
  Line("do {");
  Body(loop.Body());
  Line("} while (" + Expression(*analysis_.Text(loop).Condition).Text + ");");
  End(entry);
}

void TBraceWriter::Visit(const TRepeat& loop) {
  const size_t entry = Begin(loop);
  Line("do {");
  Body(loop.Body());
  Line("} while (" + Negated(Expression(*analysis_.Text(loop).Condition)) + ");");
  End(entry);
}

void TBraceWriter::CountingLoop(const TFor& loop) {
  const TParsedText& parsed = analysis_.Text(loop);
  const TLoopFacts& facts = parsed.Facts;
  const std::string& name = Name(parsed.Loop.Slot);
  const TVariable& v = analysis_.Variable(parsed.Loop.Slot);
  const bool simple = !facts.CounterChanged && !facts.EndMayChange && !v.ReadOutsideItsLoops &&
                      v.Type == facts.Over &&
                      (facts.Over == TType::Int || CountsCharacters(parsed));
  TPiece start = Expression(*parsed.Loop.Start);
  TPiece end = Expression(*parsed.Loop.End);
  if (simple) {
    Line("for (" + name + " = " + start.Text + "; " + name +
         " <= " + AtLeast(std::move(end), kBraceRelation + 1) + "; " + name + "++) {");
  } else {
    // The passes are fixed when the loop is reached: a counter of the loop's own runs from the
    // start to the end computed then, and the variable takes its value in every pass.
    const std::string counter = Fresh(name + "Lauf");
    const std::string last = Fresh(name + "Bis");
    Line("for (" + CounterType() + " " + counter + " = " +
         CounterStart(std::move(start), facts.Over) + ", " + last + " = " +
         CounterStart(std::move(end), facts.Over) + "; " + counter + " <= " + last + "; " +
         counter + "++) {");
    Indent();
    Line(name + " = " + CounterValue(counter, facts.Over) + ";");
    Unindent();
  }
  Body(loop.Body());
  Line("}");
}

}  // namespace velmora::code
