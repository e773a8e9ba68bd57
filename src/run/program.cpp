#include "run/program.h"

#include "model/elements.h"
#include "model/limits.h"
#include "run/code_gen.h"
#include "run/run_messages.h"

namespace velmora::run {

std::string TTextProblem::Message() const {
  return Column > 0 ? msg::CannotRun(Detail, Column) : Detail;
}

namespace {

// The kind of the value an expression has whatever its variables hold, where its text alone tells
// it; None where it depends on what the variables hold.
TKind StaticKind(const TExpr& e) {
  switch (e.Op) {
    case TOp::Const:
      return e.Value.Kind() == TKind::Str && e.Value.StrBytes().size() == 1 ? TKind::Char
                                                                          : e.Value.Kind();
    case TOp::Eq:
    case TOp::Ne:
    case TOp::Lt:
    case TOp::Le:
    case TOp::Gt:
    case TOp::Ge:
    case TOp::In:
      return TKind::Bool;
    case TOp::Div:
    case TOp::Mod:
      return TKind::Int;
    case TOp::Call:
      switch (e.Fn) {
        case TBuiltin::Round:
        case TBuiltin::Trunc:
        case TBuiltin::Ord:
        case TBuiltin::Length:
        case TBuiltin::Pos:
        case TBuiltin::StrToInt:
          return TKind::Int;
        case TBuiltin::Chr:
          return TKind::Char;
        case TBuiltin::Odd:
          return TKind::Bool;
        default:
          return TKind::None;
      }
    default:
      return TKind::None;
  }
}

// The labels of the selection's cases parsed, each problem appended to `out`; each label's items
// (empty for a label that has a problem). The kind the labels agree on is that of the selector
// where its text tells it, else that of the first label that has one.
std::vector<std::vector<TCaseLabelItem>> CaseLabels(const TCase& selection, TKind selector,
                                                    std::vector<TTextProblem>& out) {
  std::vector<std::vector<TCaseLabelItem>> labels;
  TKind kind = selector == TKind::Int || selector == TKind::Char || selector == TKind::Bool
                   ? selector
                   : TKind::None;
  const bool fromSelector = kind != TKind::None;
  for (int k = 1; k <= selection.CaseCount(); ++k) {
    const TBlock* c = selection.Branch(k);
    if (!c || selection.IsOtherwise(k)) continue;
    std::vector<TCaseLabelItem>& items = labels.emplace_back();
    try {
      items = ParseCaseLabel(c->Text);
    } catch (const TSyntaxError& error) {
      out.push_back({c, error.Column, error.what()});
      continue;
    }
    if (kind == TKind::None) kind = items.front().Low.Kind();
    for (const TCaseLabelItem& item : items) {
      if (item.Low.Kind() == kind) continue;
      out.push_back({c, item.Column,
                     fromSelector ? msg::LabelKindAgainstSelector(item.Low.Kind(), kind)
                                  : msg::LabelKindAgainstLabels(item.Low.Kind(), kind)});
      items.clear();
      break;
    }
  }
  return labels;
}

class TCompiler {
 public:
  explicit TCompiler(TProgram& program) : p_(program) {}

  // The node of a block: entering it leads to its body, whose end leads to `exit`.
  TNode* Block(const TBlock& block, TNode* exit, int depth) {
    TNode* node = New(TNodeKind::Block, block);
    FillBlock(node, block, exit, depth);
    return node;
  }

 private:
  TNode* New(TNodeKind kind, const TElement& element) {
    TNode& node = p_.Nodes.emplace_back();
    node.Kind = kind;
    node.Element = &element;
    return &node;
  }

  void Problem(const TElement& element, int column, std::string detail) {
    p_.Problems.push_back({&element, column, std::move(detail)});
  }

  void FillBlock(TNode* node, const TBlock& block, TNode* exit, int depth) {
    // For an empty block Sequence hands back `exit`, so Branch1 leads out again; entering the
    // block still takes a step.
    node->Branch1 = Sequence(block.First.get(), exit, depth + 1);
  }

  // The node a branch block starts with; a missing branch block leads straight on.
  TNode* Branch(const TBlock* block, TNode* exit, int depth) {
    return block ? Block(*block, exit, depth) : exit;
  }

  // Links a sequence whose end leads to `exit`; returns its first step (`exit` when empty).
  TNode* Sequence(const TElement* first, TNode* exit, int depth) {
    if (!first) return exit;
    // The compiled block has depth 0 and its elements depth 1. A titled block adds one level, a
    // branch or loop body two (one in Fill, one in FillBlock): a statement inside a top-level
    // decision is at depth 3. Returning here also bounds the recursion; the rest of the sequence
    // is neither parsed nor linked.
    if (depth > kMaxNesting) {
      Problem(*first, 0, msg::TooDeep());
      return exit;
    }
    // Every element's first node is made before any is filled: each needs its successor's.
    std::vector<const TElement*> elements;
    // `mains` holds the node Fill completes, `entries` the one a predecessor links to. They differ
    // only for a PostTest loop with a body, where the predecessor leads to the body and the test
    // is reached from the body's end.
    std::vector<TNode*> mains;
    std::vector<TNode*> entries;
    for (const TElement* e = first; e; e = e->Next.get()) {
      elements.push_back(e);
      TNode* main = New(MainKind(*e), *e);
      TNode* entry = main;
      if (main->Kind == TNodeKind::PostTest) {
        // A loop with the test after the body starts with its body.
        if (const TBlock* body = AsBedingung(e)->Branch(1)) entry = New(TNodeKind::Block, *body);
      }
      mains.push_back(main);
      entries.push_back(entry);
    }
    for (size_t i = 0; i < elements.size(); ++i) {
      TNode* follow = i + 1 < elements.size() ? entries[i + 1] : exit;
      Fill(*elements[i], mains[i], entries[i], follow, depth);
    }
    return entries[0];
  }

  static TNodeKind MainKind(const TElement& e) {
    switch (e.Kind()) {
      case TElementKind::Anweisung:
        return TNodeKind::Statement;
      case TElementKind::Block:
        return TNodeKind::Block;
      case TElementKind::If:
        return TNodeKind::If;
      case TElementKind::While:
        return TNodeKind::While;
      case TElementKind::For:
        return TNodeKind::ForInit;
      case TElementKind::DoWhile:
      case TElementKind::Repeat:
        return TNodeKind::PostTest;
      case TElementKind::Case:
        return TNodeKind::Case;
    }
    return TNodeKind::Statement;
  }

  // The null returned for a failed text is never evaluated, because TProgramRun fails at once when
  // there are Problems.
  TExprPtr Condition(const TElement& e) {
    try {
      return ParseCondition(e.Text, p_.Slots);
    } catch (const TSyntaxError& error) {
      Problem(e, error.Column, error.what());
      return nullptr;
    }
  }

  void Fill(const TElement& e, TNode* node, TNode* entry, TNode* follow, int depth) {
    switch (node->Kind) {
      case TNodeKind::Statement:
        try {
          node->Statements = ParseStatements(e.Text, p_.Slots);
        } catch (const TSyntaxError& error) {
          Problem(e, error.Column, error.what());
        }
        node->Follow = follow;
        return;
      case TNodeKind::Block:
        FillBlock(node, *AsBlock(&e), follow, depth);
        return;
      case TNodeKind::If: {
        node->Condition = Condition(e);
        const TBedingung& c = *AsBedingung(&e);
        node->Branch1 = Branch(c.Branch(1), follow, depth + 1);
        node->Branch2 = Branch(c.Branch(2), follow, depth + 1);
        return;
      }
      case TNodeKind::While:
        node->Condition = Condition(e);
        node->Follow = follow;
        node->Branch1 = Branch(AsBedingung(&e)->Branch(1), node, depth + 1);
        return;
      case TNodeKind::ForInit: {
        try {
          node->Loop = ParseCountingLoop(e.Text, p_.Slots);
        } catch (const TSyntaxError& error) {
          Problem(e, error.Column, error.what());
        }
        TNode* next = New(TNodeKind::ForNext, e);
        next->Partner = node;
        node->Follow = next->Follow = follow;
        node->Branch1 = next->Branch1 = Branch(AsBedingung(&e)->Branch(1), next, depth + 1);
        return;
      }
      case TNodeKind::PostTest: {
        node->Condition = Condition(e);
        node->LoopOnYes = static_cast<const TDoWhile&>(e).LoopOnYes;
        node->Follow = follow;
        const TBlock* body = AsBedingung(&e)->Branch(1);
        if (body) {
          FillBlock(entry, *body, node, depth + 1);
          node->Branch1 = entry;
        } else {
          node->Branch1 = node;
        }
        return;
      }
      case TNodeKind::Case: {
        const auto& selection = static_cast<const TCase&>(e);
        node->Condition = Condition(e);
        // The labels are checked before the cases' bodies, in the order CheckTexts reports.
        node->Labels = CaseLabels(
            selection, node->Condition ? StaticKind(*node->Condition) : TKind::None, p_.Problems);
        node->Follow = follow;
        node->Branch2 = follow;
        for (int k = 1; k <= selection.CaseCount(); ++k) {
          const TBlock* c = selection.Branch(k);
          if (!c) continue;
          TNode* entry = Branch(c, follow, depth + 1);
          if (selection.IsOtherwise(k)) {
            node->Branch2 = entry;
          } else {
            node->Cases.push_back(entry);
          }
        }
        return;
      }
      case TNodeKind::ForNext:
        return;
    }
  }

  TProgram& p_;
};

}  // namespace

std::optional<TTextProblem> CheckElementText(const TElement& e) {
  TSlotTable slots;
  try {
    switch (e.Kind()) {
      case TElementKind::Anweisung:
        ParseStatements(e.Text, slots);
        break;
      case TElementKind::Block:
        break;
      case TElementKind::For:
        ParseCountingLoop(e.Text, slots);
        break;
      case TElementKind::If:
      case TElementKind::While:
      case TElementKind::DoWhile:
      case TElementKind::Repeat:
      case TElementKind::Case:
        ParseCondition(e.Text, slots);
        break;
    }
  } catch (const TSyntaxError& error) {
    return TTextProblem{&e, error.Column, error.what()};
  }
  return std::nullopt;
}

void CheckMultipleSelection(const TCase& selection, std::vector<TTextProblem>& out) {
  TSlotTable slots;
  TKind selector = TKind::None;
  try {
    selector = StaticKind(*ParseCondition(selection.Text, slots));
  } catch (const TSyntaxError& error) {
    out.push_back({&selection, error.Column, error.what()});
  }
  CaseLabels(selection, selector, out);
}

std::unique_ptr<TProgram> CompileProgram(const TBlock& block) {
  auto program = std::make_unique<TProgram>();
  program->Entry = TCompiler(*program).Block(block, nullptr, 0);
  if (program->Problems.empty()) program->Code = GenerateCode(*program);
  return program;
}

}  // namespace velmora::run
