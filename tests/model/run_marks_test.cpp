// The marks of a run: who holds the element that runs next, breakpoints toggled, problems kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/elements.h"
#include "model/run_marks.h"
#include "tree_fixtures.h"

namespace velmora::testing {
namespace {

// Checks two helpers that refer to elements by address: a map built once from a whole tree, which
// answers which elements enclose a given one, and a set of marks for the next element, breakpoints
// and problems. The marks do not look at a tree, so the holders are handed to SetNext by the
// caller.
TEST(RunMarks, TheHoldersOfAnElementRunFromTheRootDown) {
  auto root = TreeFromDump(
      "B r\n  A a\n  I c\n    B ja\n      A b\n      W w\n        B body\n          A c\n"
      "    B nein\n  A d\n");
  const TElement* decision = root->First->Next.get();
  const TBlock* yes = AsBedingung(decision)->Branch(1);
  const TElement* loop = yes->First->Next.get();
  const TBlock* body = AsBedingung(loop)->Branch(1);
  const TElement* inner = body->First.get();
  const THolderMap map(*root);
  EXPECT_EQ(map.HoldersOf(inner),
            (std::vector<const TElement*>{root.get(), decision, yes, loop, body}));
  EXPECT_EQ(map.HoldersOf(yes->First.get()),
            (std::vector<const TElement*>{root.get(), decision, yes}));
  // Later in a sequence: the same holders as the first of it.
  EXPECT_EQ(map.HoldersOf(decision->Next.get()), (std::vector<const TElement*>{root.get()}));
  // The root has no holders, so its answer looks the same as that for an unknown element or for
  // null.
  EXPECT_TRUE(map.HoldersOf(root.get()).empty());
  const TAnweisung elsewhere("x");
  EXPECT_TRUE(map.HoldersOf(&elsewhere).empty());
  EXPECT_TRUE(map.HoldersOf(nullptr).empty());
}

TEST(RunMarks, ALongSequenceNeedsNoDeepStack) {
  auto root = TreeFromDump("B r\n");
  TElement* last = nullptr;
  // Links each statement to the remembered last one, so building takes constant time per element.
  // The raw pointer stays valid because moving the unique_ptr does not move the element.
  for (int i = 0; i < 100000; ++i) {
    auto e = std::make_unique<TAnweisung>("x");
    TElement* raw = e.get();
    if (last) {
      last->Next = std::move(e);
    } else {
      root->First = std::move(e);
    }
    last = raw;
  }
  const THolderMap map(*root);
  EXPECT_EQ(map.HoldersOf(last), (std::vector<const TElement*>{root.get()}));
}

TEST(RunMarks, NextBreakpointsAndProblems) {
  const TAnweisung a("a"), b("b");
  TBlock block("blk");
  TRunMarks marks;
  EXPECT_TRUE(marks.Empty());
  marks.SetNext(&a, {&block});
  EXPECT_EQ(marks.Next(), &a);
  EXPECT_TRUE(marks.HoldsNext(&block));
  EXPECT_FALSE(marks.HoldsNext(&a)) << "an element does not hold itself";
  marks.ClearNext();
  EXPECT_FALSE(marks.HoldsNext(&block));
  marks.ToggleBreakpoint(&b);
  EXPECT_TRUE(marks.HasBreakpoint(&b));
  marks.ToggleBreakpoint(&b);
  EXPECT_FALSE(marks.HasBreakpoint(&b));
  marks.ToggleBreakpoint(nullptr);
  // Holds only because the next element was cleared, the breakpoint was toggled twice and the null
  // toggle left no entry.
  EXPECT_TRUE(marks.Empty());
  marks.SetProblems({{&a, "Fehler"}});
  ASSERT_NE(marks.Problem(&a), nullptr);
  EXPECT_EQ(*marks.Problem(&a), "Fehler");
  EXPECT_EQ(marks.Problem(&b), nullptr);
  EXPECT_FALSE(marks.Empty());
}

}  // namespace
}  // namespace velmora::testing
