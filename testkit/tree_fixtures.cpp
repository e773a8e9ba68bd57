#include "tree_fixtures.h"

#include <random>
#include <stdexcept>
#include <vector>

#include "cli/dump_format.h"
#include "model/tree_walk.h"

namespace velmora::testing {
namespace {

// A sequence built element by element, in order.
class TSequence {
 public:
  void Append(std::unique_ptr<TElement> e) {
    TElement* raw = e.get();
    (tail_ ? tail_->Next : head_) = std::move(e);
    tail_ = raw;
  }
  std::unique_ptr<TElement> Take() { return std::move(head_); }

 private:
  std::unique_ptr<TElement> head_;
  TElement* tail_ = nullptr;
};

struct TDumpLine {
  int depth;
  char tag;
  std::string text;
};

std::vector<TDumpLine> SplitDump(std::string_view dump) {
  std::vector<TDumpLine> lines;
  size_t pos = 0;
  while (pos < dump.size()) {
    size_t end = dump.find('\n', pos);
    if (end == std::string_view::npos) end = dump.size();
    std::string_view line = dump.substr(pos, end - pos);
    pos = end + 1;
    if (line.find_first_not_of(' ') == std::string_view::npos) continue;
    size_t blanks = line.find_first_not_of(' ');
    if (blanks % 2 != 0 || line.size() < blanks + 1) throw std::invalid_argument("bad dump line");
    TDumpLine l{static_cast<int>(blanks / 2), line[blanks], {}};
    if (line.size() > blanks + 2) {
      std::string_view raw = line.substr(blanks + 2);
      for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\\' && i + 1 < raw.size() &&
            (raw[i + 1] == 'n' || raw[i + 1] == 'r' || raw[i + 1] == 't' || raw[i + 1] == '\\')) {
          const char c = raw[++i];
          l.text += c == 'n' ? '\n' : c == 'r' ? '\r' : c == 't' ? '\t' : '\\';
        } else {
          l.text += raw[i];
        }
      }
    }
    lines.push_back(std::move(l));
  }
  return lines;
}

class TDumpParser {
 public:
  explicit TDumpParser(std::vector<TDumpLine> lines) : lines_(std::move(lines)) {}

  std::unique_ptr<TElement> Sequence(int depth) {
    TSequence sequence;
    while (i_ < lines_.size() && lines_[i_].depth == depth) sequence.Append(Element(depth));
    if (i_ < lines_.size() && lines_[i_].depth > depth) throw std::invalid_argument("bad depth");
    return sequence.Take();
  }

 private:
  std::unique_ptr<TBlock> Branch(int depth) {
    if (i_ >= lines_.size() || lines_[i_].depth != depth || lines_[i_].tag != 'B') {
      throw std::invalid_argument("branch block expected");
    }
    std::unique_ptr<TElement> e = Element(depth);
    auto b = std::unique_ptr<TBlock>(static_cast<TBlock*>(e.release()));
    b->Titled = false;
    return b;
  }

  std::unique_ptr<TElement> Element(int depth) {
    const TDumpLine line = lines_[i_++];
    switch (line.tag) {
      case 'A':
        return std::make_unique<TAnweisung>(line.text);
      case 'B': {
        auto b = std::make_unique<TBlock>(line.text);
        b->First = Sequence(depth + 1);
        return b;
      }
      case 'I': {
        auto yes = Branch(depth + 1);
        auto no = Branch(depth + 1);
        return std::make_unique<TIf>(line.text, std::move(yes), std::move(no));
      }
      case 'W':
        return std::make_unique<TWhile>(line.text, Branch(depth + 1));
      case 'F':
        return std::make_unique<TFor>(line.text, Branch(depth + 1));
      case 'D':
        return std::make_unique<TDoWhile>(line.text, Branch(depth + 1));
      case 'R': {
        auto body = Branch(depth + 1);
        body->BeginEnd = false;
        return std::make_unique<TRepeat>(line.text, std::move(body));
      }
      case 'C': {
        // Its cases, as many as follow; a last one "sonst" is the "sonst" case.
        std::vector<std::unique_ptr<TBlock>> cases;
        while (i_ < lines_.size() && lines_[i_].depth == depth + 1 && lines_[i_].tag == 'B') {
          cases.push_back(Branch(depth + 1));
        }
        if (static_cast<int>(cases.size()) < kLeastCaseCount) {
          throw std::invalid_argument("a multiple selection needs two cases");
        }
        const bool otherwise = cases.back()->Text == kOtherwiseLabel;
        return std::make_unique<TCase>(line.text, std::move(cases), otherwise);
      }
      default:
        throw std::invalid_argument(std::string("unknown tag ") + line.tag);
    }
  }

  std::vector<TDumpLine> lines_;
  size_t i_ = 0;
};

std::string Describe(const TElement& e) {
  return std::string(1, TagLetter(e.Kind())) + " \"" + e.Text + "\"";
}

std::string CompareAlone(const TElement& a, const TElement& b);

std::string CompareSequences(const TElement* a, const TElement* b) {
  int index = 1;
  for (; a && b; a = a->Next.get(), b = b->Next.get(), ++index) {
    std::string d = CompareAlone(*a, *b);
    if (!d.empty()) return "element " + std::to_string(index) + ": " + d;
  }
  if (a || b) {
    return "sequence lengths differ at element " + std::to_string(index) + " (" +
           (a ? Describe(*a) : std::string("end")) + " vs " +
           (b ? Describe(*b) : std::string("end")) + ")";
  }
  return {};
}

std::string CompareAlone(const TElement& a, const TElement& b) {
  if (a.Kind() != b.Kind() || a.Text != b.Text || a.IsTitled() != b.IsTitled()) {
    return Describe(a) + (a.IsTitled() ? " titled" : " untitled") + " vs " + Describe(b) +
           (b.IsTitled() ? " titled" : " untitled");
  }
  if (const TBlock* ba = AsBlock(&a)) {
    const TBlock* bb = AsBlock(&b);
    if (ba->Framed != bb->Framed || ba->BeginEnd != bb->BeginEnd) {
      return Describe(a) + ": Framed/BeginEnd differ";
    }
    std::string d = CompareSequences(ba->First.get(), bb->First.get());
    return d.empty() ? d : Describe(a) + " body, " + d;
  }
  if (const TBedingung* ca = AsBedingung(&a)) {
    const TBedingung* cb = AsBedingung(&b);
    if (ca->BranchCount != cb->BranchCount) return Describe(a) + ": BranchCount differs";
    if (ca->SlotCount() != cb->SlotCount()) return Describe(a) + ": the number of slots differs";
    if (const TCase* sa = AsCase(&a); sa && sa->HasOtherwise != AsCase(&b)->HasOtherwise) {
      return Describe(a) + ": HasOtherwise differs";
    }
    if (a.Kind() == TElementKind::DoWhile || a.Kind() == TElementKind::Repeat) {
      if (static_cast<const TDoWhile&>(a).LoopOnYes != static_cast<const TDoWhile&>(b).LoopOnYes) {
        return Describe(a) + ": LoopOnYes differs";
      }
    }
    for (int i = 1; i <= ca->SlotCount(); ++i) {
      const TBlock* x = ca->Branch(i);
      const TBlock* y = cb->Branch(i);
      if (!x || !y) {
        if (x || y) return Describe(a) + ": branch " + std::to_string(i) + " present in one only";
        continue;
      }
      std::string d = CompareSequences(x, y);
      if (!d.empty()) return Describe(a) + " branch " + std::to_string(i) + ", " + d;
    }
  }
  return {};
}

class TRandomTreeMaker {
 public:
  TRandomTreeMaker(uint32_t seed, int elements, int maxDepth)
      : rng_(seed), budget_(elements), max_depth_(maxDepth) {}

  std::unique_ptr<TElement> Body(int depth) {
    TSequence body;
    const int length = depth >= max_depth_ ? 0 : Pick(0, depth == 1 ? 12 : 4);
    for (int k = 0; k < length && budget_ > 0; ++k) body.Append(Element(depth));
    return body.Take();
  }

 private:
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  std::string Text() {
    switch (Pick(0, 5)) {
      case 0:
        return {};
      case 1:
        return "x := " + std::to_string(Pick(0, 999));
      case 2: {
        std::string t;
        const int n = Pick(1, 300);
        for (int i = 0; i < n; ++i) t += static_cast<char>(Pick(2, 255));
        return t;
      }
      case 3:
        return "Gr\xF6\xDF"
               "e > 0";
      default:
        return "a" + std::to_string(Pick(0, 99)) + " < b";
    }
  }

  std::unique_ptr<TBlock> Branch(const char* name, int depth, bool beginEnd = true) {
    auto b = std::make_unique<TBlock>(Pick(0, 3) == 0 ? Text() : std::string(name));
    b->Titled = false;
    b->BeginEnd = beginEnd;
    b->First = Body(depth + 1);
    return b;
  }

  std::unique_ptr<TElement> Element(int depth) {
    --budget_;
    const int kind = depth >= max_depth_ - 1 ? 0 : Pick(0, 7);
    switch (kind) {
      case 1: {
        auto b = std::make_unique<TBlock>(Text());
        b->First = Body(depth + 1);
        return b;
      }
      case 2: {
        auto yes = Branch("Ja-Block", depth + 1);
        auto no = Branch("Nein-Block", depth + 1);
        return std::make_unique<TIf>(Text(), std::move(yes), std::move(no));
      }
      case 3:
        return std::make_unique<TWhile>(Text(), Branch("While-Block", depth + 1));
      case 4:
        return std::make_unique<TFor>(Text(), Branch("For-Block", depth + 1));
      case 5:
        return std::make_unique<TDoWhile>(Text(), Branch("DoWhile-Block", depth + 1));
      case 6:
        return std::make_unique<TRepeat>(Text(), Branch("RepeatUntil-Block", depth + 1, false));
      case 7: {
        std::vector<std::unique_ptr<TBlock>> cases;
        const bool otherwise = Pick(0, 1) == 1;
        for (int k = Pick(kLeastCaseCount, 4); k > 0; --k) {
          cases.push_back(Branch(k == 1 && otherwise ? kOtherwiseLabel : "1, 2", depth + 1));
        }
        return std::make_unique<TCase>(Text(), std::move(cases), otherwise);
      }
      default:
        return std::make_unique<TAnweisung>(Text());
    }
  }

  std::mt19937 rng_;
  int budget_;
  int max_depth_;
};

// Program-like documents: each body takes its share of the elements left.
class TMixedTreeMaker {
 public:
  TMixedTreeMaker(int elements, int maxDepth, uint32_t seed)
      : rng_(seed), budget_(elements), max_depth_(maxDepth) {}

  // Fills a body at `depth` until it has its share of the budget.
  std::unique_ptr<TElement> Body(int depth, int share) {
    TSequence body;
    while (share > 0 && budget_ > 0) {
      const int before = budget_;
      auto e = Element(depth, share);
      share -= before - budget_;
      body.Append(std::move(e));
    }
    return body.Take();
  }

 private:
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  std::string Text() {
    static const char* kTexts[] = {
        "x := x + 1", "summe := summe + i", "writeln(summe)", "i < 10", "a > b", "i von 1 bis 10",
        "Eingabe",    "readln(n)",          "y := 2 * x - 1"};
    return kTexts[Pick(0, 8)];
  }

  std::unique_ptr<TBlock> Branch(const char* name, int depth, int share) {
    auto b = std::make_unique<TBlock>(name);
    b->Titled = false;
    b->First = Body(depth + 1, share);
    return b;
  }

  std::unique_ptr<TElement> Element(int depth, int share) {
    --budget_;
    const int inner = share / Pick(2, 6);
    const int kind = depth >= max_depth_ || inner < 1 ? 0 : Pick(0, 9);
    switch (kind) {
      case 1: {
        auto b = std::make_unique<TBlock>(Text());
        b->First = Body(depth + 1, inner);
        return b;
      }
      case 2: {
        auto yes = Branch("Ja-Block", depth + 1, inner / 2);
        auto no = Branch("Nein-Block", depth + 1, inner / 2);
        return std::make_unique<TIf>(Text(), std::move(yes), std::move(no));
      }
      case 3:
        return std::make_unique<TWhile>(Text(), Branch("While-Block", depth + 1, inner));
      case 4:
        return std::make_unique<TFor>(Text(), Branch("For-Block", depth + 1, inner));
      case 5:
        return std::make_unique<TDoWhile>(Text(), Branch("DoWhile-Block", depth + 1, inner));
      case 6: {
        auto body = Branch("RepeatUntil-Block", depth + 1, inner);
        body->BeginEnd = false;
        return std::make_unique<TRepeat>(Text(), std::move(body));
      }
      case 7: {
        static const char* kLabels[] = {"1", "2, 3", "4..9"};
        std::vector<std::unique_ptr<TBlock>> cases;
        for (const char* label : kLabels) cases.push_back(Branch(label, depth + 1, inner / 4));
        cases.push_back(Branch(kOtherwiseLabel, depth + 1, inner / 4));
        return std::make_unique<TCase>("x mod 10", std::move(cases), true);
      }
      default:
        return std::make_unique<TAnweisung>(Text());
    }
  }

  std::mt19937 rng_;
  int budget_;
  int max_depth_;
};

}  // namespace

std::unique_ptr<TBlock> TreeFromDump(std::string_view dump) {
  TDumpParser parser(SplitDump(dump));
  std::unique_ptr<TElement> seq = parser.Sequence(0);
  if (!seq || seq->Kind() != TElementKind::Block)
    throw std::invalid_argument("root block expected");
  auto root = std::unique_ptr<TBlock>(static_cast<TBlock*>(seq.release()));
  MakeDocumentRoot(*root);
  return root;
}

std::string DumpOf(const TBlock& root) {
  return cli::DumpTree(root);
}

std::string Difference(const TElement& a, const TElement& b) {
  return CompareSequences(&a, &b);
}

std::unique_ptr<TBlock> RandomTree(uint32_t seed, int elements, int maxDepth) {
  TRandomTreeMaker maker(seed, elements, maxDepth);
  auto root = std::make_unique<TBlock>("gesamtes Programm");
  MakeDocumentRoot(*root);
  root->First = maker.Body(1);
  return root;
}

std::unique_ptr<TBlock> MixedTree(int elements, int maxDepth, uint32_t seed) {
  TMixedTreeMaker maker(elements, maxDepth, seed);
  auto root = std::make_unique<TBlock>("gesamtes Programm");
  MakeDocumentRoot(*root);
  root->First = maker.Body(1, elements);
  return root;
}

std::vector<TElement*> AllElements(TBlock& root) {
  std::vector<TElement*> out;
  std::vector<TElement*> pending{&root};  // first elements of sequences still to walk
  while (!pending.empty()) {
    TElement* head = pending.back();
    pending.pop_back();
    for (TElement* e = head; e; e = e->Next.get()) {
      out.push_back(e);
      if (TBlock* b = AsBlock(e)) {
        if (b->First) pending.push_back(b->First.get());
      } else if (TBedingung* c = AsBedingung(e)) {
        for (int i = c->SlotCount(); i >= 1; --i) {
          if (c->Branch(i)) pending.push_back(c->Branch(i));
        }
      }
    }
  }
  return out;
}

namespace {

class TRandomEditor {
 public:
  TRandomEditor(TBlock& root, std::mt19937& rng, bool oddShapes)
      : root_(root), rng_(rng), odd_(oddShapes), all_(AllElements(root)) {}

  std::string Edit() {
    TElement* x = all_[Pick(0, static_cast<int>(all_.size()) - 1)];
    switch (Pick(0, 9)) {
      case 0:
      case 1:
        return Insert(x);
      case 2:
        return Remove(x);
      case 3:
      case 4:
        x->Text = Text();
        return "text";
      case 5:
        return Flag(x);
      case 6:
        return Slot(x);
      case 7:
        return Move(x);
      case 8:
        return ChangeClass(x);
      default:
        return Insert(&root_);
    }
  }

 private:
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  std::string Text() {
    switch (Pick(0, 4)) {
      case 0:
        return {};
      case 1:
        return "x := " + std::to_string(Pick(0, 99));
      case 2:
        return std::string("a\0b\1c", 5);  // the bytes a 00 b 01 c
      case 3: {
        std::string t;
        for (int i = Pick(1, 40); i > 0; --i) t += static_cast<char>(Pick(0, 255));
        return t;
      }
      default:
        return std::string(static_cast<size_t>(Pick(100, 400)), 'w');
    }
  }

  std::unique_ptr<TElement> NewElement() {
    switch (Pick(0, 7)) {
      case 0: {
        auto b = std::make_unique<TBlock>(Text());
        if (Pick(0, 1)) b->First = std::make_unique<TAnweisung>(Text());
        return b;
      }
      case 1:
        return std::make_unique<TIf>(Text());
      case 2:
        return std::make_unique<TWhile>(Text());
      case 3:
        return std::make_unique<TFor>(Text());
      case 4:
        return std::make_unique<TDoWhile>(Text());
      case 5:
        return std::make_unique<TRepeat>(Text());
      case 6:
        return std::make_unique<TCase>(Text());
      default:
        return std::make_unique<TAnweisung>(Text());
    }
  }

  // Whether x is a branch block of a decision or loop.
  bool IsBranch(const TElement* x) {
    const TBedingung* c = AsBedingung(root_.FindOwner(x));
    return c && c->SlotOf(x) > 0;
  }

  std::string Insert(TElement* x) {
    if (TBlock* b = AsBlock(x); b && (x != &root_ || Pick(0, 3) > 0) && Pick(0, 2) > 0) {
      b->Insert(NewElement());
      return "insert into a block";
    }
    if (!odd_ && IsBranch(x)) return "nothing";
    x->TElement::Insert(NewElement());
    return x == &root_ ? "a successor of the root" : "insert after";
  }

  std::string Remove(TElement* x) {
    if (x == &root_ || IsBranch(x)) return "nothing";
    root_.Detach(x).reset();
    return "remove";
  }

  std::string Flag(TElement* x) {
    switch (Pick(0, 2)) {
      case 0:
        if (TBlock* b = AsBlock(x)) {  // only a block can be untitled
          b->Titled = !b->Titled;
          return "Titled";
        }
        return "nothing";
      case 1:
        if (TBlock* b = AsBlock(x)) {
          b->Framed = !b->Framed;
          return "Framed";
        }
        if (TBedingung* c = AsBedingung(x)) {
          c->BranchCount = Pick(-2, 3);
          return "BranchCount";
        }
        return "nothing";
      default:
        if (TBlock* b = AsBlock(x)) {
          b->BeginEnd = !b->BeginEnd;
          return "BeginEnd";
        }
        return "nothing";
    }
  }

  std::string Slot(TElement* x) {
    TBedingung* c = AsBedingung(x);
    if (!c) return "nothing";
    std::unique_ptr<TBlock>& slot = c->BranchSlot(Pick(1, c->SlotCount()));
    if (slot) {
      slot.reset();
      return "empty a branch slot";
    }
    slot = std::make_unique<TBlock>(Text());
    slot->Titled = false;
    return "fill a branch slot";
  }

  std::string Move(TElement* x) {
    if (x == &root_ || IsBranch(x)) return "nothing";
    std::unordered_set<const TElement*> inside;
    CollectOwned(*x, inside);
    TElement* target = all_[Pick(0, static_cast<int>(all_.size()) - 1)];
    if (inside.count(target)) return "nothing";
    const bool into = AsBlock(target) && ((!odd_ && IsBranch(target)) || Pick(0, 1));
    std::unique_ptr<TElement> moving = root_.Detach(x);
    if (into) {
      target->Insert(std::move(moving));
      return "move into a block";
    }
    target->TElement::Insert(std::move(moving));
    return "move after";
  }

  std::string ChangeClass(TElement* x) {
    if (x == &root_ || IsBranch(x)) return "nothing";
    TElement* owner = root_.FindOwner(x);
    std::unique_ptr<TElement> made = NewElement();
    made->Text = x->Text;
    std::unique_ptr<TElement>& link =
        owner->Next.get() == x ? owner->Next : static_cast<TBlock*>(owner)->First;
    made->Next = std::move(x->Next);
    link = std::move(made);
    return "change the class";
  }

  TBlock& root_;
  std::mt19937& rng_;
  bool odd_;
  std::vector<TElement*> all_;
};

}  // namespace

std::string RandomEdit(TBlock& root, std::mt19937& rng, bool oddShapes) {
  return TRandomEditor(root, rng, oddShapes).Edit();
}

std::unique_ptr<TBlock> LongSequence(int count, std::string_view after) {
  auto root = std::make_unique<TBlock>("gesamtes Programm");
  MakeDocumentRoot(*root);
  TSequence body;
  for (int i = 0; i < count; ++i) {
    body.Append(std::make_unique<TAnweisung>("x := " + std::to_string(i) + std::string(after)));
  }
  root->First = body.Take();
  return root;
}

std::unique_ptr<TBlock> NestedBlocks(int depth) {
  std::unique_ptr<TElement> inner = std::make_unique<TAnweisung>("innen");
  for (int d = depth; d >= 1; --d) {
    auto b = std::make_unique<TBlock>("Ebene " + std::to_string(d));
    b->First = std::move(inner);
    inner = std::move(b);
  }
  auto root = std::make_unique<TBlock>("gesamtes Programm");
  MakeDocumentRoot(*root);
  root->First = std::move(inner);
  return root;
}

std::unique_ptr<TBlock> WorkedExample() {
  return TreeFromDump(kWorkedExampleDump);
}

std::string WorkedExampleBytes() {
  return std::string(
      "B:gesamtes Programm\x01"
      "A:x := 1\x01"
      "I:x > 0\x01"
      "B:Ja-Block\x01"
      "A:y := 2\x01"
      "\x02\x02\x02\x02"
      "B:Nein-Block\x01"
      "\x02\x02\x02\x02"
      "R:x > 9\x01"
      "B:RepeatUntil-Block\x01"
      "A:x := x + 1\x01"
      "\x02\x02\x02\x02\x02\x02");
}

}  // namespace velmora::testing
