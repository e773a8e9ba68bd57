// Where the arrow keys move a diagram window's selection.
#include <gtest/gtest.h>

#include "cli/element_path.h"
#include "document/arrow_keys.h"
#include "document/window_reach.h"
#include "tree_fixtures.h"

namespace velmora::testing {
namespace {

using cli::PathOfElement;
using cli::ResolveElementPath;

// Every kind once: a decision, a loop, a named block ending in a named block, a last statement.
constexpr const char* kTree =
    "B gesamtes Programm\n"
    "  A a\n"
    "  I d\n"
    "    B Ja-Block\n"
    "      A y1\n"
    "      A y2\n"
    "    B Nein-Block\n"
    "      A n1\n"
    "  W w\n"
    "    B While-Block\n"
    "      A w1\n"
    "  B Teil\n"
    "    A t1\n"
    "    B Innen\n"
    "      A i1\n"
    "  A z\n";

TElement* At(TBlock& root, const char* path) {
  TElement* e = ResolveElementPath(root, path);
  EXPECT_NE(e, nullptr) << path;
  return e;
}

// The path of where a key leads, "(stays)" when the selection stays, "(none)" when nothing is
// selected afterwards.
std::string PathOf(TBlock& root, std::optional<TElement*> target) {
  if (!target) return "(stays)";
  if (!*target) return "(none)";
  return PathOfElement(root, *target);
}

struct TKeyCase {
  const char* from;  // empty: nothing selected
  const char* left;
  const char* right;
  const char* up;
};

TEST(ArrowKeys, LeftRightAndUp) {
  auto root = TreeFromDump(kTree);
  const TKeyCase cases[] = {
      // On a decision Left enters the yes block and Right the no block; on a loop both enter
      // the body.
      {"/2", "/2/b1", "/2/b2", "/1"},
      {"/3", "/3/b1", "/3/b1", "/2"},
      // Up from the first element of a yes block selects that block, then the decision.
      {"/2/b1/1", "(stays)", "(stays)", "/2/b1"},
      {"/2/b1", "(stays)", "(stays)", "/2"},
      {"/2/b1/2", "(stays)", "(stays)", "/2/b1/1"},
      {"/4/2/1", "(stays)", "(stays)", "/4/2"},
      {"/1", "(stays)", "(stays)", "/"},
      // Up on the shown block and with nothing selected does nothing.
      {"/", "(stays)", "(stays)", "(stays)"},
      {"", "(stays)", "(stays)", "(stays)"},
  };
  for (const TKeyCase& c : cases) {
    TElement* sel = *c.from ? At(*root, c.from) : nullptr;
    EXPECT_EQ(PathOf(*root, LeftTarget(sel)), c.left) << c.from;
    EXPECT_EQ(PathOf(*root, RightTarget(sel)), c.right) << c.from;
    EXPECT_EQ(PathOf(*root, UpTarget(*root, sel)), c.up) << c.from;
  }
}

TEST(ArrowKeys, EveryLoopKindIsEnteredAtItsBodyByBothSideKeys) {
  auto root = TreeFromDump(
      "B r\n  F i von 1 bis 3\n    B For-Block\n  D c\n    B DoWhile-Block\n"
      "  R c\n    B RepeatUntil-Block\n");
  for (const char* loop : {"/1", "/2", "/3"}) {
    const std::string body = std::string(loop) + "/b1";
    EXPECT_EQ(PathOf(*root, LeftTarget(At(*root, loop))), body);
    EXPECT_EQ(PathOf(*root, RightTarget(At(*root, loop))), body);
    // Down enters a loop at its body block too, even an empty one.
    EXPECT_EQ(PathOfElement(*root, DownTarget(*root, At(*root, loop))), body);
  }
}

// The sequence of selections that Down gives from `from`, `steps` times.
std::vector<std::string> DownWalk(TBlock& shown, TBlock& root, TElement* from, int steps) {
  std::vector<std::string> walk;
  TElement* sel = from;
  for (int i = 0; i < steps; ++i) {
    sel = DownTarget(shown, sel);
    walk.push_back(PathOfElement(root, sel));
  }
  return walk;
}

TEST(ArrowKeys, DownReadsTheDiagramWithoutEnteringDecisionsThenStartsAgainAtTheRoot) {
  auto root = TreeFromDump(kTree);
  const std::vector<std::string> expected = {"/1",   "/2",   "/3",     "/3/b1", "/3/b1/1", "/4",
                                             "/4/1", "/4/2", "/4/2/1", "/5",    "/",       "/1"};
  EXPECT_EQ(DownWalk(*root, *root, nullptr, 12), expected);
}

struct TDownCase {
  const char* name;
  const char* dump;
  const char* from;
  const char* to;
};

TEST(ArrowKeys, DownFromTheEndOfASequence) {
  const TDownCase cases[] = {
      {"from a yes block goes on after the decision, never into the no block",
       "B r\n  I d\n    B Ja-Block\n      A y\n    B Nein-Block\n      A n\n  A z\n", "/1/b1/1",
       "/2"},
      {"from the last element of the program selects the root",
       "B r\n  A a\n  W w\n    B While-Block\n      A w1\n", "/2/b1/1", "/"},
      {"from an empty yes block goes on after the decision",
       "B r\n  I d\n    B Ja-Block\n    B Nein-Block\n  A z\n", "/1/b1", "/2"},
      {"from a named block with an empty body goes on after it", "B r\n  B Teil\n  A z\n", "/1",
       "/2"},
      {"from a decision at the end of a loop body goes on after the loop",
       "B r\n  W w\n    B While-Block\n      I d\n        B Ja-Block\n        B Nein-Block\n  A "
       "z\n",
       "/1/b1/1", "/2"},
      {"from the end of a named block goes on after it", "B r\n  A a\n  B Teil\n    A t1\n  A z\n",
       "/2/1", "/3"},
      // The climb used to stop at a named block that stands before the element in its sequence
      // (or at a named block that ends its sequence) and went back from there.
      {"past a named block that ends the program", "B r\n  A a\n  B Teil\n    A t1\n", "/2/1", "/"},
      {"past a named block before the element",
       "B r\n  B Teil\n    B Vorne\n      A v\n    A t\n  A z\n", "/1/2", "/2"},
      {"past a named block before a loop whose body ends",
       "B r\n  B Vorne\n  W w\n    B While-Block\n      A w1\n", "/2/b1/1", "/"},
      // The climb used to start at an empty body block and went past its loop's successor.
      {"from an empty loop body goes on after the loop",
       "B r\n  A a\n  W w\n    B While-Block\n  A z\n", "/2/b1", "/3"},
  };
  for (const TDownCase& c : cases) {
    auto root = TreeFromDump(c.dump);
    EXPECT_EQ(PathOfElement(*root, DownTarget(*root, At(*root, c.from))), c.to) << c.name;
  }
}

TEST(ArrowKeys, TheWalksOfABlockWindowStayInsideItsBlock) {
  // The window shows "Teil", which has a successor in the tree.
  auto root = TreeFromDump("B r\n  B Teil\n    A t1\n    A t2\n  A danach\n");
  TBlock* teil = AsBlock(At(*root, "/1"));
  EXPECT_EQ(DownWalk(*teil, *root, nullptr, 4),
            (std::vector<std::string>{"/1/1", "/1/2", "/1", "/1/1"}));
  EXPECT_EQ(PathOf(*root, UpTarget(*teil, At(*root, "/1/1"))), "/1");
  EXPECT_EQ(PathOf(*root, UpTarget(*teil, teil)), "(stays)");
  // An empty shown block stays selected; what follows it is not this window's.
  auto empty = TreeFromDump("B r\n  B Teil\n  A danach\n");
  TBlock* shown = AsBlock(At(*empty, "/1"));
  EXPECT_EQ(DownTarget(*shown, shown), shown);
  EXPECT_EQ(DownTarget(*shown, nullptr), shown);
  // A selection that has left the window (moved away in another window) starts the walk
  // afresh; Up finds no owner for it here.
  TElement* outside = At(*root, "/2");
  EXPECT_EQ(DownTarget(*teil, outside), teil);
  EXPECT_EQ(PathOf(*root, UpTarget(*teil, outside)), "(none)");
}

TEST(ArrowKeys, DownAndUpAtTheEndOfAVeryLongSequenceTakeOneWalkEach) {
  // Climbing element by element through the predecessors would take hours here.
  auto root = LongSequence(300000);
  TElement* last = root->Last();
  EXPECT_EQ(DownTarget(*root, last), root.get());
  TElement* before = root->First.get();
  while (before->Next.get() != last) before = before->Next.get();
  EXPECT_EQ(UpTarget(*root, last), before);
}

TEST(WindowReach, PlaceNamesPredecessorAndHoldersUpToTheShownBlock) {
  auto root = TreeFromDump(kTree);
  const TWindowPlace y2 = PlaceInWindow(*root, At(*root, "/2/b1/2"));
  ASSERT_TRUE(y2.Found);
  EXPECT_EQ(y2.Predecessor, At(*root, "/2/b1/1"));
  EXPECT_EQ(y2.Holders, (std::vector<TElement*>{At(*root, "/2/b1"), At(*root, "/2"), root.get()}));
  EXPECT_FALSE(y2.IsBranchBlock());
  const TWindowPlace no = PlaceInWindow(*root, At(*root, "/2/b2"));
  EXPECT_TRUE(no.IsBranchBlock());
  EXPECT_EQ(no.Owner(), At(*root, "/2"));
  EXPECT_FALSE(PlaceInWindow(*root, root.get()).Found);
  TBlock* teil = AsBlock(At(*root, "/4"));
  EXPECT_FALSE(PlaceInWindow(*teil, At(*root, "/5")).Found);
  EXPECT_EQ(PlaceInWindow(*teil, At(*root, "/4/2/1")).Holders,
            (std::vector<TElement*>{At(*root, "/4/2"), teil}));
}

TEST(WindowReach, LiesInsideCountsWhatAnElementOwnsNotItselfNorItsSuccessors) {
  auto root = TreeFromDump(kTree);
  TElement* d = At(*root, "/2");
  for (const char* inside : {"/2/b1", "/2/b1/2", "/2/b2", "/2/b2/1"}) {
    EXPECT_TRUE(LiesInside(*d, At(*root, inside))) << inside;
  }
  for (const char* outside : {"/2", "/3", "/3/b1/1", "/1", "/"}) {
    EXPECT_FALSE(LiesInside(*d, At(*root, outside))) << outside;
  }
  EXPECT_TRUE(LiesInside(*At(*root, "/4"), At(*root, "/4/2/1")));
  EXPECT_FALSE(LiesInside(*At(*root, "/1"), At(*root, "/2")));
  EXPECT_FALSE(LiesInside(*d, nullptr));
}

}  // namespace
}  // namespace velmora::testing
