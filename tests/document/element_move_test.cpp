// Moving an element by dropping it onto another: the drop mark, the refusals, where it goes.
#include <gtest/gtest.h>

#include <random>
#include <unordered_set>
#include <vector>

#include "cli/element_path.h"
#include "document/element_move.h"
#include "model/limits.h"
#include "render/diagram_painter.h"
#include "render/fixed_metrics_canvas.h"
#include "render/layout_cache.h"
#include "tree_fixtures.h"

namespace velmora::testing {
namespace {

using cli::ResolveElementPath;

constexpr const char* kTree =
    "B r\n"
    "  A a\n"
    "  I d\n"
    "    B Ja-Block\n"
    "      A y\n"
    "    B Nein-Block\n"
    "      W w\n"
    "        B While-Block\n"
    "          A tief\n"
    "  B Teil\n"
    "    A t1\n"
    "  A z\n";

TElement* At(TBlock& root, const char* path) {
  if (!*path) return nullptr;
  TElement* e = ResolveElementPath(root, path);
  EXPECT_NE(e, nullptr) << path;
  return e;
}

struct TMarkCase {
  const char* sel;
  const char* t;
  bool inside;
  bool marked;
};

TEST(DropMark, ShowsTheTargetUnlessTheDropWouldLeaveTheElementWhereItIs) {
  auto root = TreeFromDump(kTree);
  const TMarkCase cases[] = {
      {"/1", "", false, false},    // nothing under the pointer
      {"", "/1", false, false},    // nothing dragged
      {"/1", "/1", false, false},  // the element itself
      {"/2", "/1", false, false},  // the element just before it
      {"/1", "/2", false, true},
      {"/4", "/3", true, false},           // after the block it already follows
      {"/4", "/3", false, true},           // into the block it follows
      {"/3/1", "/3", false, false},        // into the block it already begins
      {"/3/1", "/3", true, true},          // after the block it begins
      {"/2/b1/1", "/2/b1", false, false},  // a branch block's first element onto its block
      {"/1", "/2/b1", false, true},
      {"/1", "/", false, false},  // the root, which it already begins
      {"/4", "/", false, true},
      // Into the decision's own branches: marked, but the drop is refused.
      {"/2", "/2/b2/1/b1/1", false, true},
  };
  for (const TMarkCase& c : cases) {
    TElement* t = At(*root, c.t);
    EXPECT_EQ(DropMarkFor(t, At(*root, c.sel), c.inside), c.marked ? t : nullptr)
        << c.sel << " onto " << c.t << (c.inside ? " inside" : "");
  }
}

struct TMoveCase {
  const char* name;
  const char* sel;
  const char* t;
  bool inside;
  TMoveVerdict verdict;
  const char* after;  // the dump after the drop; empty: as before
};

TEST(PlanMove, WhereAnElementGoesAndWhenItStays) {
  const TMoveVerdict Stay = TMoveVerdict::Stay;
  const TMoveVerdict Move = TMoveVerdict::Move;
  const TMoveCase cases[] = {
      {"after a statement", "/1", "/4", false, Move,
       "B r\n  I d\n    B Ja-Block\n      A y\n    B Nein-Block\n      W w\n        B While-Block\n"
       "          A tief\n  B Teil\n    A t1\n  A z\n  A a\n"},
      {"after a decision, with everything it owns", "/2", "/4", false, Move,
       "B r\n  A a\n  B Teil\n    A t1\n  A z\n  I d\n    B Ja-Block\n      A y\n    B Nein-Block\n"
       "      W w\n        B While-Block\n          A tief\n"},
      {"into a named block without DropInside", "/1", "/3", false, Move,
       "B r\n  I d\n    B Ja-Block\n      A y\n    B Nein-Block\n      W w\n        B While-Block\n"
       "          A tief\n  B Teil\n    A a\n    A t1\n  A z\n"},
      {"after a named block with DropInside", "/1", "/3", true, Move,
       "B r\n  I d\n    B Ja-Block\n      A y\n    B Nein-Block\n      W w\n        B While-Block\n"
       "          A tief\n  B Teil\n    A t1\n  A a\n  A z\n"},
      {"into the named block it follows", "/4", "/3", false, Move,
       "B r\n  A a\n  I d\n    B Ja-Block\n      A y\n    B Nein-Block\n      W w\n"
       "        B While-Block\n          A tief\n  B Teil\n    A z\n    A t1\n"},
      {"after the named block it already follows", "/4", "/3", true, Stay, ""},
      {"into an untitled branch block, whatever DropInside says", "/1", "/2/b1", true, Move,
       "B r\n  I d\n    B Ja-Block\n      A a\n      A y\n    B Nein-Block\n      W w\n"
       "        B While-Block\n          A tief\n  B Teil\n    A t1\n  A z\n"},
      {"into the shown root", "/4", "/", false, Move,
       "B r\n  A z\n  A a\n  I d\n    B Ja-Block\n      A y\n    B Nein-Block\n      W w\n"
       "        B While-Block\n          A tief\n  B Teil\n    A t1\n"},
      {"out of a loop in a no branch", "/2/b2/1/b1/1", "/1", false, Move,
       "B r\n  A a\n  A tief\n  I d\n    B Ja-Block\n      A y\n    B Nein-Block\n      W w\n"
       "        B While-Block\n  B Teil\n    A t1\n  A z\n"},
      {"out of a named block", "/3/1", "/4", false, Move,
       "B r\n  A a\n  I d\n    B Ja-Block\n      A y\n    B Nein-Block\n      W w\n"
       "        B While-Block\n          A tief\n  B Teil\n  A z\n  A t1\n"},
      // It would leave the block and go back in as its first element: nothing changes, and
      // nothing is recorded.
      {"into the block it already begins", "/3/1", "/3", false, Stay, ""},
      {"into the branch block it already begins", "/2/b1/1", "/2/b1", false, Stay, ""},
      {"into the shown root it already begins", "/1", "/", false, Stay, ""},
      {"onto the element just before it", "/2", "/1", false, Stay, ""},
      {"onto itself", "/2", "/2", false, Stay, ""},
      {"a decision into its own yes branch", "/2", "/2/b1/1", false, Stay, ""},
      {"a decision onto its own branch block", "/2", "/2/b1", false, Stay, ""},
      {"a decision deep into its no branch", "/2", "/2/b2/1/b1/1", false, Stay, ""},
      {"a decision into a loop of its no branch", "/2", "/2/b2/1/b1", false, Stay, ""},
      {"a named block into its body", "/3", "/3/1", false, Stay, ""},
      {"a named block after itself", "/3", "/3", true, Stay, ""},
      {"the shown block", "/", "/1", false, Stay, ""},
      {"a branch block", "/2/b1", "/1", false, Stay, ""},
      {"nothing under the pointer", "/1", "", false, Stay, ""},
      {"nothing selected", "", "/1", false, Stay, ""},
  };
  for (const TMoveCase& c : cases) {
    auto root = TreeFromDump(kTree);
    TElement* sel = At(*root, c.sel);
    TElement* t = At(*root, c.t);
    const TMovePlan plan = PlanMove(*root, *root, sel, t, c.inside);
    EXPECT_EQ(plan.Verdict, c.verdict) << c.name;
    MoveElement(*root, plan);
    EXPECT_EQ(DumpOf(*root), *c.after ? c.after : kTree) << c.name;
  }
}

TEST(PlanMove, IntoOutOfAndAroundTheCasesOfAMultipleSelection) {
  constexpr const char* kCases =
      "B r\n"
      "  A a\n"
      "  C n\n"
      "    B 1\n"
      "      A eins\n"
      "    B 2\n"
      "    B 3\n"
      "      A drei\n"
      "    B sonst\n"
      "  A z\n";
  const TMoveVerdict Stay = TMoveVerdict::Stay;
  const TMoveVerdict Move = TMoveVerdict::Move;
  const TMoveCase cases[] = {
      {"into the third case", "/1", "/2/b3", false, Move,
       "B r\n  C n\n    B 1\n      A eins\n    B 2\n    B 3\n      A a\n      A drei\n"
       "    B sonst\n  A z\n"},
      {"into the sonst case, whatever DropInside says", "/3", "/2/b4", true, Move,
       "B r\n  A a\n  C n\n    B 1\n      A eins\n    B 2\n    B 3\n      A drei\n"
       "    B sonst\n      A z\n"},
      {"from one case into another", "/2/b3/1", "/2/b1/1", false, Move,
       "B r\n  A a\n  C n\n    B 1\n      A eins\n      A drei\n    B 2\n    B 3\n"
       "    B sonst\n  A z\n"},
      {"out of a case after the selection", "/2/b1/1", "/2", false, Move,
       "B r\n  A a\n  C n\n    B 1\n    B 2\n    B 3\n      A drei\n    B sonst\n"
       "  A eins\n  A z\n"},
      {"the selection after the last statement", "/2", "/3", false, Move,
       "B r\n  A a\n  A z\n  C n\n    B 1\n      A eins\n    B 2\n    B 3\n"
       "      A drei\n    B sonst\n"},
      {"a case itself", "/2/b3", "/1", false, Stay, ""},
      {"the selection into its own third case", "/2", "/2/b3/1", false, Stay, ""},
      {"the selection onto its own sonst case", "/2", "/2/b4", false, Stay, ""},
      {"into the case it already begins", "/2/b3/1", "/2/b3", false, Stay, ""},
  };
  for (const TMoveCase& c : cases) {
    auto root = TreeFromDump(kCases);
    TElement* sel = At(*root, c.sel);
    TElement* t = At(*root, c.t);
    const TMovePlan plan = PlanMove(*root, *root, sel, t, c.inside);
    EXPECT_EQ(plan.Verdict, c.verdict) << c.name;
    MoveElement(*root, plan);
    EXPECT_EQ(DumpOf(*root), *c.after ? c.after : kCases) << c.name;
  }
}

TEST(PlanMove, ABlockWindowMovesOnlyWhatLiesInsideItsBlock) {
  auto root = TreeFromDump(kTree);
  TBlock* teil = AsBlock(At(*root, "/3"));
  // "a" lies before the shown block: out of this window's reach.
  EXPECT_EQ(PlanMove(*root, *teil, At(*root, "/1"), At(*root, "/3/1"), false).Verdict,
            TMoveVerdict::Stay);
  // The window's own block is untitled for a drop only when it really is; a titled one with
  // DropInside would send the element after it (the window clears DropInside on its block).
  EXPECT_TRUE(PlanMove(*root, *teil, At(*root, "/3/1"), teil, false).IntoBody);
}

// A root whose body holds blocks nested depth deep and then a decision with a statement in its
// yes block; returns the innermost block.
TBlock* DeepTreeWithDecision(std::unique_ptr<TBlock>& root, int depth) {
  root = NestedBlocks(depth);
  auto d = std::make_unique<TIf>("d");
  d->Branch(1)->Insert(std::make_unique<TAnweisung>("y"));
  root->Append(std::move(d));
  root->Append(std::make_unique<TAnweisung>("s"));
  TBlock* innermost = AsBlock(root->First.get());
  while (AsBlock(innermost->First.get())) innermost = AsBlock(innermost->First.get());
  return innermost;
}

TEST(PlanMove, AMoveThatWouldNestTooDeepIsRefused) {
  std::unique_ptr<TBlock> root;
  // The innermost block lies at depth kMaxNesting - 1; a statement in it at kMaxNesting.
  TBlock* innermost = DeepTreeWithDecision(root, kMaxNesting - 1);
  TElement* decision = root->First->Next.get();
  TElement* statement = decision->Next.get();
  const std::string before = DumpOf(*root);
  // The decision's yes block would lie at kMaxNesting + 1, its statement one deeper.
  for (TElement* t : {static_cast<TElement*>(innermost), innermost->First.get()}) {
    const TMovePlan plan = PlanMove(*root, *root, decision, t, false);
    EXPECT_EQ(plan.Verdict, TMoveVerdict::TooDeep);
    MoveElement(*root, plan);
    EXPECT_EQ(DumpOf(*root), before);
  }
  // A statement still fits, into the innermost block or after the deepest statement.
  EXPECT_EQ(PlanMove(*root, *root, statement, innermost, false).Verdict, TMoveVerdict::Move);
  EXPECT_EQ(PlanMove(*root, *root, statement, innermost->First.get(), false).Verdict,
            TMoveVerdict::Move);
  EXPECT_NE(MoveTooDeepText().find("verschachtelt"), std::string::npos);
}

TEST(PlanMove, RandomDropsNeverLoseAnElementNorMakeACycle) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    std::unique_ptr<TBlock> root = RandomTree(seed, 60, 5);
    std::vector<TElement*> all = AllElements(*root);
    const std::unordered_set<TElement*> before(all.begin(), all.end());
    std::mt19937 random(seed);
    for (int drop = 0; drop < 40; ++drop) {
      TElement* sel = all[random() % all.size()];
      TElement* t = all[random() % all.size()];
      const bool inside = random() % 2 == 0;
      const TMovePlan plan = PlanMove(*root, *root, sel, t, inside);
      MoveElement(*root, plan);
      // The same elements, each linked once: a cycle would take those in it out of the root's
      // reach, an element linked twice would be met twice.
      std::vector<TElement*> now = AllElements(*root);
      ASSERT_EQ(now.size(), all.size()) << "seed " << seed << " drop " << drop;
      ASSERT_EQ(std::unordered_set<TElement*>(now.begin(), now.end()), before);
      for (TElement* e : now) {
        if (TBedingung* c = AsBedingung(e)) {
          for (int i = 1; i <= c->BranchCount; ++i) ASSERT_EQ(c->Branch(i)->Next, nullptr);
        }
      }
    }
  }
}

// A drop is decided from what the windows' kept layouts recorded of where the target and the
// dragged element lie; the verdicts are those of searching the tree, whatever the tree, the
// window (the whole program or a block), minimized blocks, and elements changed since they were
// last measured.
TEST(PlanMove, TheKeptLayoutsDecideAsTheTreeSearch) {
  int decidedByLayouts = 0;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    std::unique_ptr<TBlock> root = seed == 1 ? NestedBlocks(kMaxNesting) : RandomTree(seed, 70, 6);
    if (seed == 1) root->Append(std::make_unique<TIf>("d"));
    std::vector<TElement*> all = AllElements(*root);
    std::mt19937 random(seed);
    TKeptLayouts kept;
    TFixedMetricsCanvas surface = TFixedMetricsCanvas::Window();
    // The whole-program window, and a window on some block.
    std::vector<TBlock*> shown = {root.get()};
    for (TElement* e : all) {
      if (AsBlock(e) && e != root.get() && random() % 4 == 0) {
        shown.push_back(AsBlock(e));
        break;
      }
    }
    std::vector<TDisplayOptions> windows(shown.size());
    for (size_t w = 0; w < shown.size(); ++w) {
      windows[w].Layouts = &kept;
      if (seed % 3 == 0) {
        for (TElement* e : all) {
          if (AsBlock(e) && random() % 5 == 0) windows[w].ToggleMinimized(AsBlock(e));
        }
      }
      GetScrollRanges(*shown[w], surface, windows[w], seed % 2 == 0);
    }
    // Some elements changed since: their holders are no longer on record.
    for (int i = 0; i < 3 && seed % 4 == 0; ++i) kept.Changed(*all[random() % all.size()]);
    for (int drop = 0; drop < 400; ++drop) {
      TBlock& in = *shown[random() % shown.size()];
      TElement* sel = all[random() % all.size()];
      TElement* t = all[random() % all.size()];
      const bool inside = random() % 2 == 0;
      const TMovePlan searched = PlanMove(*root, in, sel, t, inside);
      const TMovePlan looked = PlanMove(*root, in, sel, t, inside, &kept);
      ASSERT_EQ(looked.Verdict, searched.Verdict) << "seed " << seed << " drop " << drop;
      ASSERT_EQ(looked.IntoBody, searched.IntoBody) << "seed " << seed << " drop " << drop;
      decidedByLayouts += kept.KnownHolder(*sel) && kept.KnownHolder(*t);
    }
  }
  // The layouts did the deciding in most cases, not the search they fall back on.
  EXPECT_GT(decidedByLayouts, 2000);
}

}  // namespace
}  // namespace velmora::testing
