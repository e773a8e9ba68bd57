// The Pascal export: a visitor writes each element, and a sequence is walked with a loop, so that
// a long sequence never recurses.
#include "export/pascal_export.h"

#include <string_view>

#include "model/counting_loop_text.h"
#include "model/element_visitor.h"
#include "model/elements.h"

namespace velmora {
namespace {

class TPascalWriter final : public TElementVisitor {
 public:
  TPascalWriter(std::string& dest, const std::string& indent) : dest_(dest), indent_(indent) {}

  // One line; a text that already ends in ";" gets no second one.
  void Visit(const TAnweisung& statement) override {
    const std::string& text = statement.Text;
    const std::string_view last = text.empty() ? std::string_view(indent_) : std::string_view(text);
    dest_ += indent_;
    dest_ += text;
    if (last.empty() || last.back() != ';') dest_ += ';';
    dest_ += kPascalLineEnd;
  }

  // A titled block shows its name in comment lines and adds no indent; an untitled block (a
  // branch block or the root) indents its body by two blanks and writes "begin"/"end" when
  // BeginEnd is set. Its "end" has no line end: the owner of the block continues that line.
  void Visit(const TBlock& block) override {
    if (block.Titled) {
      dest_ += indent_;
      dest_ += kPascalLineEnd;
      dest_ += indent_;
      dest_ += "// ";
      dest_ += block.Text;
      dest_ += kPascalLineEnd;
      if (block.First) ExportPascal(*block.First, dest_, indent_);
      dest_ += indent_;
      dest_ += "// Ende ";
      dest_ += block.Text;
      dest_ += kPascalLineEnd;
      dest_ += kPascalLineEnd;
      return;
    }
    if (block.BeginEnd) {
      dest_ += indent_;
      dest_ += "begin";
      dest_ += kPascalLineEnd;
    }
    if (block.First) ExportPascal(*block.First, dest_, indent_ + "  ");
    if (block.BeginEnd) {
      dest_ += indent_;
      dest_ += "end";
    }
  }

  // The yes block is always written; the no block, with its "else" line, only when it holds
  // something.
  void Visit(const TIf& decision) override {
    dest_ += indent_;
    dest_ += "if (";
    dest_ += decision.Text;
    dest_ += ") then";
    dest_ += kPascalLineEnd;
    if (const TBlock* yes = decision.Branch(1)) ExportPascal(*yes, dest_, indent_);
    if (const TBlock* no = decision.Branch(2); no && no->First) {
      dest_ += kPascalLineEnd;
      dest_ += indent_;
      dest_ += "else";
      dest_ += kPascalLineEnd;
      ExportPascal(*no, dest_, indent_);
    }
    dest_ += ';';
    dest_ += kPascalLineEnd;
  }

  void Visit(const TWhile& loop) override {
    dest_ += indent_;
    dest_ += "while (";
    dest_ += loop.Text;
    dest_ += ") do";
    dest_ += kPascalLineEnd;
    Body(loop);
    dest_ += ';';
    dest_ += kPascalLineEnd;
  }

  // The header has no line end: the body's "begin" continues it.
  void Visit(const TFor& loop) override {
    const TCountingLoopParts parts = SplitCountingLoopText(loop.Text);
    dest_ += indent_;
    dest_ += "for ";
    dest_ += parts.Variable;
    dest_ += ":=";
    dest_ += parts.Start;
    dest_ += " to ";
    dest_ += parts.End;
    dest_ += " do ";
    Body(loop);
    dest_ += ';';
    dest_ += kPascalLineEnd;
  }

  // The blank after "repeat" begins the body's first line. The until piece starts with a single
  // blank instead of the indent: it continues the line of the body's "end".
  void Visit(const TDoWhile& loop) override {
    dest_ += indent_;
    dest_ += "repeat";
    dest_ += kPascalLineEnd;
    dest_ += ' ';
    Body(loop);
    dest_ += " until (";
    dest_ += loop.Text;
    dest_ += ");";
    dest_ += kPascalLineEnd;
  }

  // The body writes no "begin"/"end", so its last line is ended and "until" starts a line.
  void Visit(const TRepeat& loop) override {
    dest_ += indent_;
    dest_ += "repeat";
    dest_ += kPascalLineEnd;
    dest_ += ' ';
    Body(loop);
    dest_ += indent_;
    dest_ += "until (";
    dest_ += loop.Text;
    dest_ += ");";
    dest_ += kPascalLineEnd;
  }

  // Each case's label, then its block one step in; the "sonst" case after "else". Every case is
  // written, an empty one too, so that reading the text back gives the same cases. The selector
  // is written as it stands: it has no parentheses to lose or gain.
  void Visit(const TCase& selection) override {
    const std::string inner = indent_ + "  ";
    dest_ += indent_;
    dest_ += "case ";
    dest_ += selection.Text;
    dest_ += " of";
    dest_ += kPascalLineEnd;
    for (int k = 1; k <= selection.CaseCount(); ++k) {
      const TBlock* c = selection.Branch(k);
      if (!c) continue;
      if (selection.IsOtherwise(k)) {
        dest_ += indent_;
        dest_ += "else";
      } else {
        dest_ += inner;
        dest_ += c->Text;
        dest_ += ':';
      }
      dest_ += kPascalLineEnd;
      ExportPascal(*c, dest_, inner);
      dest_ += ';';
      dest_ += kPascalLineEnd;
    }
    dest_ += indent_;
    dest_ += "end;";
    dest_ += kPascalLineEnd;
  }

 private:
  void Body(const TWhile& loop) {
    if (const TBlock* body = loop.Body()) ExportPascal(*body, dest_, indent_);
  }

  std::string& dest_;
  const std::string& indent_;
};

}  // namespace

void ExportPascal(const TElement& e, std::string& dest, const std::string& indent) {
  TPascalWriter writer(dest, indent);
  VisitSequence(&e, writer);
}

void ExportPascalAlone(const TElement& e, std::string& dest, const std::string& indent) {
  TPascalWriter writer(dest, indent);
  VisitElement(e, writer);
}

std::string ExportDocument(const TBlock& root) {
  std::string text;
  ExportPascal(root, text, std::string());
  return text;
}

}  // namespace velmora
