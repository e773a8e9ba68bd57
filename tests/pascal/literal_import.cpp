#include "literal_import.h"

#include <vector>

#include "model/elements.h"

namespace velmora::testing {
namespace {

bool IsQuoteChar(char c) {
  return c == '\'' || c == '"';
}
// ASCII only: a byte from 0x80 up is no word character and comes out as a token of its own.
bool IsWord(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The length never changes, so a position found in the upper-cased copy also holds in the original
// text.
std::string Upper(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return s;
}

std::string Trim(std::string s) {
  auto trimmed = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && trimmed(s.back())) s.pop_back();
  while (!s.empty() && trimmed(s.front())) s.erase(0, 1);
  return s;
}

// Element is null when nothing could be read. EndMarker tells a real END from other statements, so
// that a block can stop at it while other callers keep it as text.
struct TStatement {
  std::unique_ptr<TElement> Element;
  bool EndMarker = false;
};

class TLiteralReader {
 public:
  explicit TLiteralReader(std::string rest) : rest_(std::move(rest)) {}

  std::unique_ptr<TBlock> Top() {
    auto root = std::make_unique<TBlock>("");
    while (!rest_.empty()) {
      TStatement s = Statement();
      if (s.Element) root->Append(std::move(s.Element));
    }
    return root;
  }

 private:
  // Cuts one token off the front: a quoted text with its quotes, a whole word, or a single
  // character. An empty result can also mean that a character was dropped, so callers test rest_,
  // not the token, to see whether the text is used up.
  std::string NextToken() {
    if (rest_.empty()) return "";
    std::string token;
    const char c = rest_[0];
    if (IsQuoteChar(c)) {
      const size_t partner = rest_.find(c, 1);
      token = partner == std::string::npos ? rest_ : rest_.substr(0, partner + 1);
    } else if (IsWord(c)) {
      size_t n = 1;
      while (n < rest_.size() && IsWord(rest_[n])) ++n;
      token = rest_.substr(0, n);
    } else {
      rest_.erase(0, 1);
      if (c == '\r' || c == '\n') return "";
      // Of a run of blanks only the last survives, and one at the very end of the text is dropped.
      if (c == ' ' && (rest_.empty() || rest_[0] == ' ')) return "";
      return std::string(1, c);
    }
    rest_.erase(0, token.size());
    return token;
  }

  void PutBack(const std::string& token) { rest_.insert(0, token); }

  // Returns the index of the keyword's first letter, or 0 for not found; a hit is at least 1
  // because a blank stands before it. Quotes and word ends are not looked at, so " DO" is also
  // found in " downto".
  size_t FindKeyword(const std::string& keyword) {
    const size_t at = Upper(rest_).find(" " + keyword);
    return at == std::string::npos ? 0 : at + 1;
  }

  TStatement Statement() {
    std::string head;
    do {
      if (rest_.empty()) return {};
      head = NextToken();
    } while (head.empty() || head == " ");
    const std::string h = Upper(head);
    if (h == "REPEAT") return {Repeat()};
    if (h == "WHILE") return {While()};
    if (h == "FOR") return {For()};
    if (h == "IF") return {If()};
    if (h == "CASE") {
      if (std::unique_ptr<TElement> selection = Case()) return {std::move(selection)};
      return {Simple(head)};
    }
    if (h == "BEGIN") return {Block()};
    if (h == "END") {
      std::string next = NextToken();
      if (next != ";") PutBack(next);
      return {std::make_unique<TAnweisung>("END"), true};
    }
    return {Simple(head)};
  }

  std::unique_ptr<TElement> Simple(const std::string& head) {
    std::string text = head;
    while (!rest_.empty()) {
      std::string token = NextToken();
      if (token == ";") break;
      if (Upper(token) == "ELSE") {
        PutBack("else");
        break;
      }
      text += token;
    }
    return std::make_unique<TAnweisung>(text);
  }

  // " OF" followed by no letter, digit or "_", searched from the front every time.
  size_t FindOf() {
    const std::string upper = Upper(rest_);
    for (size_t at = upper.find(" OF"); at != std::string::npos; at = upper.find(" OF", at + 1)) {
      if (at + 3 >= upper.size() || !IsWord(upper[at + 3])) return at + 1;
    }
    return 0;
  }

  // The statements up to END, the first one's elements spliced in when it is a block.
  void Otherwise(TBlock& b) {
    bool first = true;
    while (!rest_.empty()) {
      TStatement s = Statement();
      if (s.EndMarker) break;
      if (!s.Element) continue;
      TBlock* block = first ? AsBlock(s.Element.get()) : nullptr;
      first = false;
      if (block) {
        while (block->First) {
          std::unique_ptr<TElement> e = std::move(block->First);
          block->First = std::move(e->Next);
          b.Append(std::move(e));
        }
      } else {
        b.Append(std::move(s.Element));
      }
    }
  }

  std::unique_ptr<TElement> Case() {
    const size_t p = FindOf();
    if (p == 0) return nullptr;
    std::string selector = Trim(rest_.substr(0, p - 1));
    rest_.erase(0, p + 2);
    std::vector<std::unique_ptr<TBlock>> cases;
    std::unique_ptr<TBlock> otherwise;
    while (!rest_.empty()) {
      std::string token = NextToken();
      if (token.empty() || token == " " || token == ";") continue;
      const std::string u = Upper(token);
      if (u == "END") {
        std::string next = NextToken();
        if (next != ";") PutBack(next);
        break;
      }
      if (u == "ELSE" || u == "OTHERWISE") {
        otherwise = NewCaseBlock("sonst");
        Otherwise(*otherwise);
        break;
      }
      PutBack(token);
      std::string label;
      bool labelled = false;
      while (!rest_.empty()) {
        std::string t = NextToken();
        if (t == ":" && (rest_.empty() || rest_[0] != '=')) {
          labelled = true;
          break;
        }
        label += t;
      }
      if (!labelled) break;
      auto c = NewCaseBlock(Trim(label));
      TStatement s = Statement();
      const bool ended = s.EndMarker;
      if (!ended) Place(*c, std::move(s));
      cases.push_back(std::move(c));
      if (ended) break;
    }
    if (cases.empty()) {
      auto block = std::make_unique<TBlock>("");
      if (otherwise) block->First = std::move(otherwise->First);
      return block;
    }
    if (!otherwise && cases.size() < 2) otherwise = NewCaseBlock("sonst");
    const bool hasOtherwise = otherwise != nullptr;
    if (otherwise) cases.push_back(std::move(otherwise));
    return std::make_unique<TCase>(selector, std::move(cases), hasOtherwise);
  }

  std::unique_ptr<TElement> Block() {
    auto block = std::make_unique<TBlock>("");
    while (!rest_.empty()) {
      TStatement s = Statement();
      if (s.EndMarker) break;
      if (s.Element) block->Append(std::move(s.Element));
    }
    return block;
  }

  // A begin...end block is dissolved: the branch takes over its elements and the block itself goes
  // away. A missing statement leaves the branch empty.
  static void Place(TBlock& branch, TStatement s) {
    if (!s.Element) return;
    if (TBlock* b = AsBlock(s.Element.get())) {
      branch.First = std::move(b->First);
    } else {
      branch.First = std::move(s.Element);
    }
  }

  std::unique_ptr<TElement> If() {
    const size_t p = FindKeyword("THEN");
    // Only the word "if" has been consumed by now; what follows it is read as the next statement.
    if (p == 0) return nullptr;
    std::string condition = Trim(rest_.substr(0, p - 1));
    rest_.erase(0, p + 4);
    auto decision = std::make_unique<TIf>(condition);
    Place(*decision->Branch(1), Statement());
    std::string token;
    while (!rest_.empty() && (token.empty() || token == " ")) token = NextToken();
    if (Upper(token) == "ELSE") {
      Place(*decision->Branch(2), Statement());
    } else {
      // The token begins the next statement. Blanks skipped before it are not restored, which
      // changes nothing because a statement skips leading blanks itself.
      PutBack(token);
    }
    return decision;
  }

  std::unique_ptr<TElement> While() {
    const size_t p = FindKeyword("DO");
    if (p == 0) return nullptr;
    std::string condition = Trim(rest_.substr(0, p - 1));
    rest_.erase(0, p + 2);
    auto loop = std::make_unique<TWhile>(condition);
    Place(*loop->Body(), Statement());
    return loop;
  }

  std::unique_ptr<TElement> For() {
    const size_t p = FindKeyword("DO");
    if (p == 0) return nullptr;
    std::string h = Trim(rest_.substr(0, p - 1));
    rest_.erase(0, p + 2);
    size_t at = h.find(":=");
    if (at != std::string::npos) {
      // The blank behind ":=" goes in first, so that the position stays valid for the one before
      // it. "i:=1 to 10" becomes "i:= 1 to 10", "i := 1 to 10", "i von 1 to 10" and at last "i von
      // 1 bis 10".
      if (at + 2 >= h.size() || h[at + 2] != ' ') h.insert(at + 2, " ");
      if (at == 0 || h[at - 1] != ' ') {
        h.insert(at, " ");
        ++at;
      }
      h.replace(at, 2, "von");
    }
    const size_t to = Upper(h).find(" TO");
    if (to != std::string::npos) h.replace(to, 3, " bis");
    auto loop = std::make_unique<TFor>(h);
    Place(*loop->Body(), Statement());
    return loop;
  }

  std::unique_ptr<TElement> Repeat() {
    std::vector<std::unique_ptr<TElement>> body;
    std::string last;
    bool ended = false;
    do {
      TStatement s = Statement();
      if (!s.Element) continue;
      // The text of any element counts, not just a statement's: a decision with the condition
      // "until b" ends the loop and is itself discarded.
      last = s.Element->Text;
      if (Upper(last.substr(0, 5)) == "UNTIL") {
        ended = true;
      } else {
        body.push_back(std::move(s.Element));
      }
    } while (!ended && !rest_.empty());
    // Five characters are cut whether or not they were "until".
    auto loop = std::make_unique<TRepeat>(Trim(last.size() > 5 ? last.substr(5) : ""));
    TBlock& b = *loop->Body();
    for (size_t i = 0; i < body.size(); ++i) {
      TBlock* block = i == 0 ? AsBlock(body[0].get()) : nullptr;
      if (block) {
        while (block->First) {
          std::unique_ptr<TElement> e = std::move(block->First);
          // The rest of the chain is detached before the element moves on, so each one is appended
          // alone.
          block->First = std::move(e->Next);
          b.Append(std::move(e));
        }
      } else {
        b.Append(std::move(body[i]));
      }
    }
    return loop;
  }

  std::string rest_;
};

}  // namespace

std::string LiteralReplaceOutsideQuotes(std::string t, std::string_view pattern) {
  // p counts from 1, as in the steps.
  const long m = static_cast<long>(pattern.size());
  // The last place where the pattern still fits, worked out anew because the text shrinks. The
  // loop stops before it, so a final line end stays: in "a\r\n" it is 2 and p ends there.
  auto last = [&] { return static_cast<long>(t.size()) - m + 1; };
  long p = 1;
  while (p < last()) {
    const char q = t[p - 1];
    if (IsQuoteChar(q)) {
      do {
        ++p;
      } while (t[p - 1] != q && p < last());
    }
    if (t.compare(p - 1, pattern.size(), pattern) == 0) {
      // p stays put, so the new blank can take part in the next match and a run of blanks shrinks
      // to one.
      t.replace(p - 1, pattern.size(), " ");
    } else {
      ++p;
    }
  }
  return t;
}

std::string LiteralNormalise(std::string_view text) {
  std::string t;
  for (char c : text) {
    if (c != '\0' && c != '\x01') t += c;
  }
  // The order matters, as each pass feeds the next: "x \t;y" becomes "x  ;y", then "x ;y", then "x
  // y".
  for (std::string_view pattern : {"\r\n", "\t", "  ", " ;"}) {
    t = LiteralReplaceOutsideQuotes(t, pattern);
  }
  return t;
}

std::unique_ptr<TBlock> LiteralImport(std::string_view text) {
  TLiteralReader reader(LiteralNormalise(text));
  return reader.Top();
}

}  // namespace velmora::testing
