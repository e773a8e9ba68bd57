#include "pascal/pascal_parser.h"

#include <optional>

#include "model/limits.h"
#include "pascal/for_header.h"
#include "pascal/pascal_text.h"

namespace velmora {
namespace {

// A sequence being collected, appended to at its end.
class TChain {
 public:
  bool Empty() const { return !head_; }
  void Append(std::unique_ptr<TElement> e) {
    TElement* raw = e.get();
    if (tail_) {
      tail_->Next = std::move(e);
    } else {
      head_ = std::move(e);
    }
    tail_ = raw;
  }
  std::unique_ptr<TElement> Take() {
    tail_ = nullptr;
    return std::move(head_);
  }

 private:
  std::unique_ptr<TElement> head_;
  TElement* tail_ = nullptr;
};

TElement* LastOf(TElement* e) {
  while (e->Next) e = e->Next.get();
  return e;
}

// A list of statements whose first is a begin...end block gives that block's elements, followed
// by the statements after it.
std::unique_ptr<TElement> SpliceLeadingBlock(std::unique_ptr<TElement> list) {
  if (TBlock* first = AsBlock(list.get())) {
    std::unique_ptr<TElement> after = std::move(list->Next);
    std::unique_ptr<TElement> elements = std::move(first->First);
    if (!elements) return after;
    LastOf(elements.get())->Next = std::move(after);
    return elements;
  }
  return list;
}

// "not (c)" with one pair of parentheses around all of c: c.
std::optional<std::string> NegatedInParentheses(const std::string& condition) {
  if (!StartsWithUpperCased(condition, "NOT (") || !condition.ends_with(")")) return std::nullopt;
  const std::string_view inner = std::string_view(condition).substr(5, condition.size() - 6);
  int depth = 0;
  bool quoted = false;
  for (const char c : inner) {
    if (c == '\'') quoted = !quoted;
    if (quoted) continue;
    depth += c == '(' ? 1 : c == ')' ? -1 : 0;
    if (depth < 0) return std::nullopt;
  }
  if (depth != 0 || quoted || inner.empty()) return std::nullopt;
  return std::string(inner);
}

}  // namespace

std::unique_ptr<TBlock> TPascalParser::ParseDocument() {
  auto root = std::make_unique<TBlock>("");
  TChain body;
  while (!rest_.Empty()) {
    TParsed s = ParseStatement(1, false);
    if (s.Element) body.Append(std::move(s.Element));
  }
  root->First = body.Take();
  return root;
}

TPascalParser::TParsed TPascalParser::ParseStatement(int depth, bool spliced) {
  // Each statement is read inside a block that stands one level up; when that block is already
  // too deep, the document is, and reading deeper would only grow the stack.
  if (depth - 1 > kMaxNesting) throw TNestingTooDeep();

  budget_.Spend(kElementCost);
  TPascalToken head;
  do {
    if (rest_.Empty()) return {};
    head = rest_.NextToken();
  } while (head.Blank());

  const std::string_view h = head.Text;
  if (EqualsUpperCased(h, "REPEAT")) return {ParseRepeat(depth)};
  if (EqualsUpperCased(h, "WHILE")) return {ParseWhile(depth)};
  if (EqualsUpperCased(h, "FOR")) return {ParseFor(depth)};
  if (EqualsUpperCased(h, "IF")) return {ParseIf(depth)};
  if (EqualsUpperCased(h, "CASE")) {
    if (std::unique_ptr<TElement> selection = ParseCase(depth)) return {std::move(selection)};
    return {ParseSimpleStatement(h)};
  }
  if (EqualsUpperCased(h, "BEGIN")) return {ParseBlock(depth, spliced)};
  if (EqualsUpperCased(h, "END")) {
    const TPascalToken next = rest_.NextToken();
    if (next.Text != ";") rest_.PutBack(next);
    return {std::make_unique<TAnweisung>("END"), true};
  }
  return {ParseSimpleStatement(h)};
}

// The statement runs up to ";" (dropped), up to ELSE (left for the decision as "else") or to the
// end of the text; its tokens keep their letter case.
std::unique_ptr<TElement> TPascalParser::ParseSimpleStatement(std::string_view head) {
  std::string text(head);
  while (!rest_.Empty()) {
    const TPascalToken token = rest_.NextToken();
    if (token.Text == ";") break;
    if (EqualsUpperCased(token.Text, "ELSE")) {
      rest_.PutElseInFront();
      break;
    }
    text += token.Text;
  }
  return std::make_unique<TAnweisung>(std::move(text));
}

// Called after BEGIN: statements up to the end marker, which is dropped, or to the end of the text.
std::unique_ptr<TElement> TPascalParser::ParseBlock(int depth, bool spliced) {
  auto block = std::make_unique<TBlock>("");
  const int inner = spliced ? depth : depth + 1;
  TChain body;
  while (!rest_.Empty()) {
    TParsed s = ParseStatement(inner, false);
    if (s.EndMarker) break;
    if (s.Element) body.Append(std::move(s.Element));
  }
  block->First = body.Take();
  return block;
}

void TPascalParser::PlaceBranch(TBlock& branch, TParsed statement) {
  if (!statement.Element) return;
  if (TBlock* block = AsBlock(statement.Element.get())) {
    branch.First = std::move(block->First);
  } else {
    branch.First = std::move(statement.Element);
  }
}

// Called after IF. The condition runs up to the first " THEN" anywhere further on. An ELSE after
// the yes branch (a ";" in between does no harm) starts the no branch.
std::unique_ptr<TElement> TPascalParser::ParseIf(int depth) {
  std::string condition;
  if (!rest_.TakeUpToKeyword("THEN", condition)) return nullptr;
  auto decision = std::make_unique<TIf>(std::move(condition));
  PlaceBranch(*decision->Branch(1), ParseStatement(depth + 2, true));

  TPascalToken token;
  while (!rest_.Empty() && token.Blank()) token = rest_.NextToken();
  if (EqualsUpperCased(token.Text, "ELSE")) {
    PlaceBranch(*decision->Branch(2), ParseStatement(depth + 2, true));
  } else {
    rest_.PutBack(token);
  }
  return decision;
}

// Called after WHILE: the condition runs up to the first " DO" further on.
std::unique_ptr<TElement> TPascalParser::ParseWhile(int depth) {
  std::string condition;
  if (!rest_.TakeUpToKeyword("DO", condition)) return nullptr;
  auto loop = std::make_unique<TWhile>(std::move(condition));
  PlaceBranch(*loop->Body(), ParseStatement(depth + 2, true));
  return loop;
}

// Called after FOR: the header runs up to the first " DO" (which may be the start of DOWNTO).
std::unique_ptr<TElement> TPascalParser::ParseFor(int depth) {
  std::string header;
  if (!rest_.TakeUpToKeyword("DO", header)) return nullptr;
  auto loop = std::make_unique<TFor>(CountingLoopTextFromHeader(header));
  PlaceBranch(*loop->Body(), ParseStatement(depth + 2, true));
  return loop;
}

// Called after REPEAT: statements up to one whose text begins with "until" (any letter case,
// whatever its kind), which gives the condition and is dropped, or to the end of the text. A
// body that begins with a begin...end block takes over that block's elements, followed by the
// statements read after the block.
std::unique_ptr<TElement> TPascalParser::ParseRepeat(int depth) {
  TChain body;
  std::string lastText;
  do {
    TParsed s = ParseStatement(depth + 2, body.Empty());
    if (!s.Element) continue;
    lastText = s.Element->Text;
    if (StartsWithUpperCased(lastText, "UNTIL")) break;
    body.Append(std::move(s.Element));
  } while (!rest_.Empty());

  constexpr size_t kUntil = 5;
  std::string condition =
      TrimText(lastText.size() > kUntil ? std::string_view(lastText).substr(kUntil) : "");
  // "until not (c)" repeats while c holds: a loop with the test after the body (as the Pascal
  // program export writes one).
  if (std::optional<std::string> holds = NegatedInParentheses(condition)) {
    auto loop = std::make_unique<TDoWhile>(std::move(*holds));
    loop->Body()->First = SpliceLeadingBlock(body.Take());
    return loop;
  }
  auto loop = std::make_unique<TRepeat>(std::move(condition));
  loop->Body()->First = SpliceLeadingBlock(body.Take());
  return loop;
}

std::optional<std::string> TPascalParser::ParseCaseLabel() {
  std::string label;
  while (!rest_.Empty()) {
    const TPascalToken token = rest_.NextToken();
    if (token.Text == ":") {
      const TPascalToken next = rest_.NextToken();
      rest_.PutBack(next);
      if (next.Text != "=") return TrimText(label);
    }
    label += token.Text;
  }
  return std::nullopt;
}

// Called after CASE: the selector runs up to the word OF. Then cases, each a label up to its ":"
// and one statement, up to END; ELSE (or OTHERWISE) starts the "sonst" case, whose statements run
// up to END (a begin...end block first among them hands over its elements, as a repeat body's
// does). Without OF nothing is read here: the text stays a statement. A case statement with
// one case gets an empty "sonst" case beside it; one with none keeps only its "sonst" statements,
// in a block.
std::unique_ptr<TElement> TPascalParser::ParseCase(int depth) {
  std::string selector;
  if (!rest_.TakeUpToKeyword("OF", selector)) return nullptr;
  std::vector<std::unique_ptr<TBlock>> cases;
  std::unique_ptr<TBlock> otherwise;
  while (!rest_.Empty()) {
    const TPascalToken token = rest_.NextToken();
    if (token.Blank() || token.Text == ";") continue;
    if (EqualsUpperCased(token.Text, "END")) {
      const TPascalToken next = rest_.NextToken();
      if (next.Text != ";") rest_.PutBack(next);
      break;
    }
    if (EqualsUpperCased(token.Text, "ELSE") || EqualsUpperCased(token.Text, "OTHERWISE")) {
      otherwise = NewCaseBlock(kOtherwiseLabel);
      TChain body;
      while (!rest_.Empty()) {
        TParsed s = ParseStatement(depth + 2, body.Empty());
        if (s.EndMarker) break;
        if (s.Element) body.Append(std::move(s.Element));
      }
      otherwise->First = SpliceLeadingBlock(body.Take());
      break;
    }
    rest_.PutBack(token);
    std::optional<std::string> label = ParseCaseLabel();
    if (!label) break;
    std::unique_ptr<TBlock> c = NewCaseBlock(std::move(*label));
    TParsed statement = ParseStatement(depth + 2, true);
    const bool ended = statement.EndMarker;
    if (!ended) PlaceBranch(*c, std::move(statement));
    cases.push_back(std::move(c));
    if (ended) break;
  }
  if (cases.empty()) {
    auto block = std::make_unique<TBlock>("");
    if (otherwise) block->First = std::move(otherwise->First);
    return block;
  }
  if (!otherwise && static_cast<int>(cases.size()) < kLeastCaseCount) {
    otherwise = NewCaseBlock(kOtherwiseLabel);
  }
  const bool hasOtherwise = otherwise != nullptr;
  if (otherwise) cases.push_back(std::move(otherwise));
  return std::make_unique<TCase>(std::move(selector), std::move(cases), hasOtherwise);
}

}  // namespace velmora
