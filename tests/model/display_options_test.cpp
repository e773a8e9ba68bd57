// The display state's selection and minimized lists. (The screen's values a fresh state starts
// with show in every painting: the golden traces of tests/render and velmora-cli hit.)
#include <gtest/gtest.h>

#include "model/display_options.h"
#include "model/elements.h"

namespace velmora {
namespace {

// Slots are numbered from 1 to MinimizedCount(), so the loop includes the upper bound.
std::vector<TElement*> MinimizedList(const TDisplayOptions& o) {
  std::vector<TElement*> list;
  for (int i = 1; i <= o.MinimizedCount(); ++i) list.push_back(o.MinimizedSlot(i));
  return list;
}

TEST(DisplayOptions, SelectingTheSameElementTwiceKeepsOneEntry) {
  TDisplayOptions o;
  TAnweisung a("a");
  o.Select(&a);
  o.Select(&a);
  EXPECT_EQ(o.SelectionCount(), 1);
  EXPECT_EQ(o.CurrentSelection(), &a);
}

TEST(DisplayOptions, CurrentSelectionIsTheEntrySelectedLast) {
  TDisplayOptions o;
  TAnweisung a("a"), b("b");
  o.Select(&a);
  o.Select(&b);
  EXPECT_EQ(o.CurrentSelection(), &b);
  EXPECT_TRUE(o.IsSelected(&a));
  // Clearing removes both entries, not just the current one.
  o.ClearSelection();
  EXPECT_EQ(o.SelectionCount(), 0);
  EXPECT_FALSE(o.IsSelected(&b));
}

TEST(DisplayOptions, SelectingNothingStoresAnEmptyEntry) {
  TDisplayOptions o;
  TAnweisung a("a");
  o.Select(&a);
  o.ClearSelection();
  // The null entry counts as an entry. CurrentSelection() therefore returns null both for an empty
  // list and for this one; only SelectionCount() tells them apart.
  o.Select(nullptr);
  EXPECT_EQ(o.CurrentSelection(), nullptr);
  EXPECT_EQ(o.SelectionCount(), 1);
}

// Toggling removes a block that is in the list and appends one that is not. In the second case the
// list goes {b1}, {b1, b2}, {b2}, {b2, b1}: a block that is put back loses its old place.
TEST(DisplayOptions, ToggleMinimizedFollowsTheListRules) {
  TBlock b1("1"), b2("2"), b3("3");
  struct TCase {
    const char* name;
    std::vector<TBlock*> toggles;
    std::vector<TElement*> expected;
  } cases[] = {
      {"not minimized, toggled twice: as before", {&b1, &b2, &b2}, {&b1}},
      {"minimized, toggled twice: moves to the end", {&b1, &b2, &b1, &b1}, {&b2, &b1}},
      {"middle one removed: the rest keep their order", {&b1, &b2, &b3, &b2}, {&b1, &b3}},
      {"only one, toggled: list empty", {&b1, &b1}, {}},
  };
  for (const TCase& c : cases) {
    TDisplayOptions o;
    for (TBlock* b : c.toggles) o.ToggleMinimized(b);
    EXPECT_EQ(MinimizedList(o), c.expected) << c.name;
  }
}

TEST(DisplayOptions, HasNoLimitOfTwoHundredEntries) {
  // The options hold plain pointers, so this vector keeps the blocks alive while they are listed.
  std::vector<std::unique_ptr<TBlock>> blocks;
  TDisplayOptions o;
  for (int i = 0; i < 500; ++i) {
    blocks.push_back(std::make_unique<TBlock>("b"));
    o.ToggleMinimized(blocks.back().get());
  }
  EXPECT_EQ(o.MinimizedCount(), 500);
  EXPECT_TRUE(o.IsMinimized(blocks[499].get()));
}

TEST(DisplayOptions, ForgetDropsEveryReferenceToFreedElements) {
  TBlock kept("kept"), gone("gone");
  TAnweisung goneStatement("x");
  TDisplayOptions o;
  // Each place that can refer to an element gets one that is about to be forgotten: the drop
  // target, the minimized list and the selection. The minimized list also holds a block that is
  // not in the set, to show that Forget removes by address and leaves the others.
  o.DropTarget = &goneStatement;
  o.ToggleMinimized(&kept);
  o.ToggleMinimized(&gone);
  o.Select(&goneStatement);
  o.Forget({&gone, &goneStatement});
  EXPECT_EQ(MinimizedList(o), std::vector<TElement*>{&kept});
  EXPECT_EQ(o.SelectionCount(), 0);
  EXPECT_EQ(o.DropTarget, nullptr);
}

// A copy (the printout's measuring, a fresh measuring in a test) has the window's state, but is
// in the middle of no painting.
TEST(DisplayOptions, ACopyKeepsTheWindowsStateButNotThePaintingUnderWay) {
  TBlock root("r");
  TAnweisung a("a");
  TDisplayOptions o;
  o.Select(&a);
  o.ToggleMinimized(&root);
  o.Flowchart = true;
  o.Scratch.DisplayRoot = &root;
  o.Scratch.SelectionRect = {1, 2, 3, 4};
  TDisplayOptions copy = o;
  EXPECT_EQ(copy.CurrentSelection(), &a);
  EXPECT_TRUE(copy.IsMinimized(&root));
  EXPECT_TRUE(copy.Flowchart);
  EXPECT_EQ(copy.Scratch.DisplayRoot, nullptr);
  EXPECT_EQ(copy.Scratch.SelectionRect, TRect{});
  // Assignment is a separate operation from the copy construction above and has to leave out the
  // painting state as well: o.Scratch.DisplayRoot still points to root here.
  copy = o;
  EXPECT_EQ(copy.Scratch.DisplayRoot, nullptr);
}

}  // namespace
}  // namespace velmora
