// The element tree: Insert, Remove, Detach, FindOwner and the deep copy. (What a new element of
// each kind holds is tested where the user makes one: tests/document/diagram_commands_test.cpp.)
#include <gtest/gtest.h>

#include <unordered_set>
#include <vector>

#include "model/elements.h"
#include "model/tree_walk.h"
#include "tree_fixtures.h"

namespace velmora {
namespace {

using testing::DumpOf;
using testing::TreeFromDump;

// A root holding a statement, a decision with one element in each branch, and a statement.
std::unique_ptr<TBlock> SmallTree() {
  // The tests below rely on these positions: First is "eins", First->Next the decision, and
  // First->Next->Next "drei".
  return TreeFromDump(
      "B gesamtes Programm\n"
      "  A eins\n"
      "  I bedingung\n"
      "    B Ja-Block\n"
      "      A ja1\n"
      "    B Nein-Block\n"
      "      A nein1\n"
      "  A drei\n");
}

// Insert depends on its receiver: a block takes the new element into its own body, ahead of the
// old first element, which becomes its successor.
TEST(Insert, OnABlockPutsTheElementFirstInItsBody) {
  auto root = SmallTree();
  root->Insert(std::make_unique<TAnweisung>("neu"));
  EXPECT_EQ(root->First->Text, "neu");
  EXPECT_EQ(root->First->Next->Text, "eins");
}

// For an element that is not a block, Insert links the newcomer between the receiver and its old
// successor: bedingung, neu, drei. The branches are not touched, which the last check confirms.
TEST(Insert, OnADecisionPutsTheElementAfterItInTheSameSequence) {
  auto root = SmallTree();
  TElement* decision = root->First->Next.get();
  decision->Insert(std::make_unique<TAnweisung>("neu"));
  EXPECT_EQ(decision->Next->Text, "neu");
  EXPECT_EQ(decision->Next->Next->Text, "drei");
  EXPECT_EQ(AsBedingung(decision)->Branch(1)->First->Text, "ja1");
}

// The receiver cannot be handed back, as its owner lies outside the tree being searched. Null
// therefore does not mean that nothing happened here: the body is gone while the block and its
// text remain.
TEST(Remove, OfTheBlockItIsCalledOnEmptiesItAndLeavesItInPlace) {
  auto root = SmallTree();
  EXPECT_EQ(root->Remove(root.get()), nullptr);
  EXPECT_EQ(root->First, nullptr);
  EXPECT_EQ(root->Text, "gesamtes Programm");
}

// A decision must keep a block in both slots, so removing a branch block only clears its body. The
// pointer comparison shows that it is still the same block and not a fresh replacement, and the
// other branch keeps its content.
TEST(Remove, OfABranchBlockEmptiesItAndTheDecisionKeepsBothSlots) {
  auto root = SmallTree();
  TBedingung* decision = AsBedingung(root->First->Next.get());
  TBlock* yes = decision->Branch(1);
  EXPECT_EQ(root->Remove(yes), nullptr);
  EXPECT_EQ(decision->Branch(1), yes);
  EXPECT_EQ(yes->First, nullptr);
  EXPECT_EQ(decision->Branch(2)->First->Text, "nein1");
}

TEST(Remove, OfAFirstElementDecisionFreesItsBranchesAndRelinksTheBody) {
  auto root = TreeFromDump(
      "B root\n"
      "  I c\n"
      "    B Ja-Block\n"
      "      A ja\n"
      "    B Nein-Block\n"
      "  A zwei\n");
  TElement* decision = root->First.get();
  // The element comes back owned by the caller but stripped: its branch blocks are already
  // released and its Next is cleared, because the successor "zwei" has moved up into root->First.
  std::unique_ptr<TElement> removed = root->Remove(decision);
  ASSERT_EQ(removed.get(), decision);
  EXPECT_EQ(AsBedingung(removed.get())->Branch(1), nullptr);  // released
  EXPECT_EQ(removed->Next, nullptr);
  EXPECT_EQ(root->First->Text, "zwei");
}

// Here the link to repair is the Next of "eins" and not the First of a block. The dump shows that
// "drei" now follows "eins" directly and that the whole decision left with its branches.
TEST(Remove, OfAnElementFurtherDownTheSequenceRelinksItsNeighbours) {
  auto root = SmallTree();
  std::unique_ptr<TElement> removed = root->Remove(root->First->Next.get());
  ASSERT_NE(removed, nullptr);
  EXPECT_EQ(removed->Text, "bedingung");
  EXPECT_EQ(DumpOf(*root), "B gesamtes Programm\n  A eins\n  A drei\n");
}

// A titled block inside a body is an ordinary element, unlike a branch block: it is unlinked and
// returned, with its body "x", "y" freed first.
TEST(Remove, OfANestedTitledBlockReleasesItsBody) {
  auto root = TreeFromDump(
      "B root\n"
      "  A a\n"
      "  B inner\n"
      "    A x\n"
      "    A y\n");
  TElement* inner = root->First->Next.get();
  std::unique_ptr<TElement> removed = root->Remove(inner);
  ASSERT_EQ(removed.get(), inner);
  EXPECT_EQ(AsBlock(removed.get())->First, nullptr);
  EXPECT_EQ(DumpOf(*root), "B root\n  A a\n");
}

// Null is returned both for a foreign element and for a null argument, and the dump taken
// beforehand proves that the search had no side effect.
TEST(Remove, OfAnElementNotInReachChangesNothing) {
  auto root = SmallTree();
  const std::string before = DumpOf(*root);
  TAnweisung stranger("fremd");
  EXPECT_EQ(root->Remove(&stranger), nullptr);
  EXPECT_EQ(root->Remove(nullptr), nullptr);
  EXPECT_EQ(DumpOf(*root), before);
}

// The search is not limited to what the receiver contains. "eins" holds nothing itself, yet it
// reaches "drei" by following Next twice.
TEST(Remove, FindsElementsInTheSuccessorsOfTheElementItIsCalledOn) {
  auto root = SmallTree();
  TElement* first = root->First.get();
  TElement* last = first->Next->Next.get();
  std::unique_ptr<TElement> removed = first->Remove(last);
  EXPECT_EQ(removed.get(), last);
  EXPECT_EQ(first->Next->Next, nullptr);
}

// Detach differs from Remove in that the element keeps its branches, which makes it the first half
// of a move. Only its Next is cut, so that its old successors stay behind.
TEST(DetachAndInsert, MoveADecisionWithItsBranchContentsIntact) {
  auto root = SmallTree();
  TElement* decision = root->First->Next.get();
  std::unique_ptr<TElement> moved = root->Detach(decision);
  ASSERT_EQ(moved.get(), decision);
  EXPECT_EQ(moved->Next, nullptr);
  // Read again after the detach: "drei" has moved up into the place of the decision.
  TElement* last = root->First->Next.get();
  ASSERT_EQ(last->Text, "drei");
  last->Insert(std::move(moved));
  EXPECT_EQ(DumpOf(*root),
            "B gesamtes Programm\n"
            "  A eins\n"
            "  A drei\n"
            "  I bedingung\n"
            "    B Ja-Block\n"
            "      A ja1\n"
            "    B Nein-Block\n"
            "      A nein1\n");
}

// Both refusals return null and change nothing, whereas Remove would empty the block in the same
// two cases.
TEST(Detach, NeverDetachesABranchBlockOrTheElementItIsCalledOn) {
  auto root = SmallTree();
  TBedingung* decision = AsBedingung(root->First->Next.get());
  EXPECT_EQ(root->Detach(decision->Branch(2)), nullptr);
  EXPECT_NE(decision->Branch(2), nullptr);
  EXPECT_EQ(root->Detach(root.get()), nullptr);
  EXPECT_NE(root->First, nullptr);
}

TEST(Detach, OfAFirstElementMakesTheSecondOneFirst) {
  auto root = SmallTree();
  TBlock* no = AsBedingung(root->First->Next.get())->Branch(2);
  // Inserting on the branch block gives nein0, nein1, so the element detached next is held by
  // First and not by a predecessor.
  no->Insert(std::make_unique<TAnweisung>("nein0"));
  std::unique_ptr<TElement> taken = root->Detach(no->First.get());
  EXPECT_EQ(taken->Text, "nein0");
  EXPECT_EQ(no->First->Text, "nein1");
}

// The owner is the element whose link holds the pointer, which is not the same as the enclosing
// block. Only the first element of a body is owned by its block; later ones are owned by their
// predecessor.
TEST(FindOwner, NamesTheLinkThatHoldsTheElement) {
  auto root = SmallTree();
  TElement* eins = root->First.get();
  TBedingung* decision = AsBedingung(eins->Next.get());
  TElement* drei = decision->Next.get();
  TElement* ja1 = decision->Branch(1)->First.get();
  TElement* nein1 = decision->Branch(2)->First.get();

  struct TCase {
    const TElement* element;
    const TElement* owner;
  } cases[] = {
      {eins, root.get()},              // first element of a body: its block
      {decision, eins},                // later element: its predecessor
      {drei, decision},                // after a decision: the decision
      {decision->Branch(1), decision}, // a branch block: its decision
      {decision->Branch(2), decision},
      {ja1, decision->Branch(1)},
      {nein1, decision->Branch(2)},
      {root.get(), nullptr},           // the element it is called on
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(root->FindOwner(c.element), c.owner) << c.element->Text;
  }
  TAnweisung stranger("x");
  EXPECT_EQ(root->FindOwner(&stranger), nullptr);
}

TEST(CreateCopy, KeepsTheExactClassOfEveryElement) {
  auto root = TreeFromDump(
      "B root\n"
      "  A a\n"
      "  B named\n"
      "    F i von 1 bis 3\n"
      "      B For-Block\n"
      "  W w\n"
      "    B While-Block\n"
      "  D d\n"
      "    B DoWhile-Block\n"
      "  R r\n"
      "    B RepeatUntil-Block\n"
      "  I c\n"
      "    B Ja-Block\n"
      "    B Nein-Block\n");
  std::unique_ptr<TElement> copy = root->CreateCopy();
  EXPECT_EQ(testing::Difference(*root, *copy), "");
  // Separate trees: nothing shared.
  EXPECT_NE(AsBlock(copy.get())->First.get(), root->First.get());
}

TEST(CreateCopy, OfADoWhileKeepsLoopOnYesAndOfARepeatKeepsItClear) {
  TDoWhile d("d");
  TRepeat r("r");
  auto dc = d.CreateCopy();
  auto rc = r.CreateCopy();
  ASSERT_EQ(dc->Kind(), TElementKind::DoWhile);
  ASSERT_EQ(rc->Kind(), TElementKind::Repeat);
  EXPECT_TRUE(static_cast<TDoWhile&>(*dc).LoopOnYes);
  EXPECT_FALSE(static_cast<TRepeat&>(*rc).LoopOnYes);
  EXPECT_FALSE(AsBedingung(rc.get())->Branch(1)->BeginEnd);
}

// A copy takes the successors along: starting at the decision it yields bedingung, drei and then
// ends, without "eins", which lies before it.
TEST(CreateCopy, OfAnElementInTheMiddleCopiesEverythingAfterIt) {
  auto root = SmallTree();
  std::unique_ptr<TElement> copy = root->First->Next->CreateCopy();
  ASSERT_NE(copy->Next, nullptr);
  EXPECT_EQ(copy->Next->Text, "drei");
  EXPECT_EQ(copy->Next->Next, nullptr);
}

TEST(CreateCopy, KeepsTheFlagsOfTheRoot) {
  auto root = SmallTree();  // untitled, without begin/end
  auto copy = root->CreateCopy();
  EXPECT_FALSE(copy->IsTitled());
  EXPECT_FALSE(AsBlock(copy.get())->BeginEnd);
}

// The seed appears in the message, so a failing tree can be built again on its own.
TEST(CreateCopy, OfRandomTreesGivesEqualTrees) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    auto root = testing::RandomTree(seed, 300, 8);
    auto copy = root->CreateCopy();
    EXPECT_EQ(testing::Difference(*root, *copy), "") << "seed " << seed;
  }
}

// A body of a million statements is built, copied, searched, changed and freed without deep
// recursion (which would overflow the stack long before).
TEST(LongSequence, OfAMillionStatementsIsCopiedSearchedAndFreed) {
  constexpr int kCount = 1000000;
  auto root = testing::LongSequence(kCount);
  TElement* last = root->Last();
  ASSERT_NE(last, nullptr);
  auto copy = root->CreateCopy();
  EXPECT_NE(root->FindOwner(last), nullptr);
  // The removed element is owned by this variable from here on, so comparing with the old pointer
  // stays valid.
  std::unique_ptr<TElement> removed = root->Remove(last);
  EXPECT_EQ(removed.get(), last);
  EXPECT_EQ(root->Detach(root->First.get())->Text, "x := 0");
  // Freed explicitly inside the test. Default destruction of a chain of unique_ptr links would
  // nest one destructor call per statement, a million deep.
  copy.reset();
  root.reset();
}

TEST(Nesting, OfAThousandBlocksIsCopiedSearchedAndFreed) {
  auto root = testing::NestedBlocks(1000);
  // Follows First down until it meets something that is not a block.
  const TElement* innermost = root.get();
  while (const TBlock* b = AsBlock(innermost)) innermost = b->First.get();
  auto copy = root->CreateCopy();
  EXPECT_EQ(testing::Difference(*root, *copy), "");
  EXPECT_NE(root->FindOwner(innermost), nullptr);
  // The returned owner is a temporary that lives until the end of the full expression, so its Text
  // can still be read here.
  EXPECT_EQ(root->Remove(const_cast<TElement*>(innermost))->Text, "innen");
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// Which of some elements are in a tree: each one anywhere in it (the root, a body, a branch block
// and what it holds), none of another tree; every element of the tree at once.
TEST(TreeWalk, PresentInFindsTheTreesOwnElementsOnly) {
  // Two trees from the same dump have equal content, so only the identity of the elements can tell
  // them apart.
  auto root = testing::TreeFromDump(testing::kWorkedExampleDump);
  auto other = testing::TreeFromDump(testing::kWorkedExampleDump);
  const std::vector<TElement*> mine = testing::AllElements(*root);
  const std::vector<TElement*> theirs = testing::AllElements(*other);
  // Keeps the picks distinct: with four elements the middle is index 2, neither the front at 0 nor
  // the back at 3, and theirs[1] is not the last one either.
  ASSERT_GE(mine.size(), 4u);
  const TElement* middle = mine[mine.size() / 2];
  const std::unordered_set<const TElement*> wanted = {mine.front(), middle, mine.back(), theirs[1],
                                                      theirs.back()};
  EXPECT_EQ(PresentIn(*root, wanted),
            (std::unordered_set<const TElement*>{mine.front(), middle, mine.back()}));
  EXPECT_TRUE(PresentIn(*root, {}).empty());
  const std::unordered_set<const TElement*> all(mine.begin(), mine.end());
  EXPECT_EQ(PresentIn(*root, all), all);
}

}  // namespace
}  // namespace velmora
