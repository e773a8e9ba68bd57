// The image of a tree that the undo history keeps: read back, it is the tree a deep copy makes,
// whatever the tree holds; restored over another tree, it makes that tree equal to it, keeps
// what agrees and tells what it changes and frees.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <random>
#include <unordered_map>
#include <unordered_set>

#include "document/history/tree_image.h"
#include "model/elements.h"
#include "model/limits.h"
#include "model/tree_walk.h"
#include "tree_fixtures.h"

namespace velmora {
namespace {

using testing::AllElements;
using testing::Difference;
using testing::RandomEdit;
using testing::RandomTree;
using testing::TreeFromDump;

std::unique_ptr<TBlock> CopyOf(const TBlock& root) {
  return std::unique_ptr<TBlock>(static_cast<TBlock*>(root.CreateCopy().release()));
}

// Trees with what a loaded document never has but a tree may: every byte in texts, unusual
// flags, empty branch slots, successors of the root and of branch blocks.
struct TOddTree {
  const char* name;
  std::function<void(TBlock&)> make;
  friend void PrintTo(const TOddTree& c, std::ostream* os) { *os << c.name; }
};

class TreeImageOfOddTrees : public ::testing::TestWithParam<TOddTree> {};

TEST_P(TreeImageOfOddTrees, ReadsBackAsTheDeepCopy) {
  auto root = TreeFromDump(testing::kWorkedExampleDump);
  GetParam().make(*root);
  const std::string image = TreeImageOf(*root);
  const std::unique_ptr<TBlock> read = TreeFromImage(image);
  EXPECT_EQ(Difference(*read, *CopyOf(*root)), "");
  EXPECT_EQ(TreeImageOf(*read), image);
}

TBedingung& Decision(TBlock& root) { return *AsBedingung(root.First->Next.get()); }

INSTANTIATE_TEST_SUITE_P(
    Cases, TreeImageOfOddTrees,
    ::testing::Values(
        TOddTree{"every byte in a text",
                 [](TBlock& r) {
                   std::string all;
                   for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
                   r.First->Text = all;
                   r.Text = std::string("\0\1\2", 3);
                 }},
        TOddTree{"empty texts", [](TBlock& r) { r.Text.clear(), r.First->Text.clear(); }},
        TOddTree{"a text of a megabyte",
                 [](TBlock& r) { r.First->Text = std::string(1 << 20, '\x01'); }},
        TOddTree{"flags of the root and of blocks",
                 [](TBlock& r) {
                   r.Titled = true;
                   r.BeginEnd = true;
                   r.Framed = false;
                   Decision(r).Branch(1)->Titled = true;
                   Decision(r).Branch(2)->BeginEnd = false;
                 }},
        TOddTree{"branch counts",
                 [](TBlock& r) {
                   Decision(r).BranchCount = INT_MIN;
                   AsBedingung(r.Last())->BranchCount = INT_MAX;
                 }},
        TOddTree{"empty branch slots",
                 [](TBlock& r) {
                   Decision(r).BranchSlot(1).reset();
                   AsBedingung(r.Last())->BranchSlot(1).reset();
                 }},
        TOddTree{"a filled second slot of a loop",
                 [](TBlock& r) {
                   AsBedingung(r.Last())->BranchSlot(2) = std::make_unique<TBlock>("zwei");
                 }},
        TOddTree{"successors of the root",
                 [](TBlock& r) {
                   r.Next = std::make_unique<TIf>("danach");
                   r.Next->Next = std::make_unique<TBlock>("noch");
                 }},
        TOddTree{"a branch block followed by elements (a copy leaves them out)",
                 [](TBlock& r) {
                   Decision(r).Branch(1)->Next = std::make_unique<TAnweisung>("weg");
                 }},
        TOddTree{"an empty root", [](TBlock& r) { r.ReleaseOwned(); }}));

// Short texts are copied by fixed-size moves chosen by length: every length up to past the
// longest of them reads back, and so does an image written over a longer one.
TEST(TreeImage, TextsOfEveryShortLengthReadBack) {
  auto root = std::make_unique<TBlock>("gesamtes Programm");
  for (int n = 0; n <= 40; ++n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += static_cast<char>('a' + (n + i) % 26);
    root->Append(std::make_unique<TAnweisung>(text));
  }
  std::string image(100000, '\x7F');  // the room of an earlier, longer image
  WriteTreeImage(*root, image);
  EXPECT_EQ(image, TreeImageOf(*root));
  EXPECT_EQ(Difference(*TreeFromImage(image), *CopyOf(*root)), "");
}

TEST(TreeImage, ReadsBackRandomTreesAsTheirDeepCopies) {
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    auto root = RandomTree(seed, 300, 6);
    std::mt19937 rng(seed);
    for (int i = 0; i < 20; ++i) RandomEdit(*root, rng, true);
    EXPECT_EQ(Difference(*TreeFromImage(TreeImageOf(*root)), *CopyOf(*root)), "") << seed;
  }
}

TEST(TreeImage, KeepsLongSequencesAndDeepNestingWithoutRecursingAlongSequences) {
  for (const bool deep : {false, true}) {
    auto root = deep ? testing::NestedBlocks(kMaxNesting) : testing::LongSequence(200000);
    const std::string image = TreeImageOf(*root);
    EXPECT_EQ(Difference(*TreeFromImage(image), *root), "");
    auto other = TreeFromDump("B x\n  A y\n");
    struct TQuiet final : ITreeRestoreObserver {
      void Changing(const TElement&) override {}
      void Freeing(const TElement&) override {}
    } quiet;
    RestoreTreeImage(*other, image, quiet);
    EXPECT_EQ(Difference(*other, *root), "");
  }
}

// What a restoring tells, and which elements it keeps.
class TRecorder final : public ITreeRestoreObserver {
 public:
  void Changing(const TElement& e) override { changed.insert(&e); }
  void Freeing(const TElement& e) override {
    ++freeings;
    CollectOwned(e, freed);
  }
  std::unordered_set<const TElement*> changed, freed;
  int freeings = 0;
};

// The image of an element alone with what it owns, as a text to compare.
std::string ContentOf(const TElement& e) {
  TBlock holder("");
  std::unique_ptr<TElement> copy = e.CopyAlone();
  holder.First = std::move(copy);
  return TreeImageOf(holder);
}

// Restores `to` over `from` and checks the contract: the trees are then equal, every element no
// longer in the tree was told freed, and every element that stays but whose content changed
// (its own fields, or anything it owns) was told changed, itself or something inside it. That
// is what the windows' kept sizes rely on: an element told changed loses its size with every
// element that holds it.
void CheckRestore(TBlock& from, const TBlock& to, const std::string& what) {
  SCOPED_TRACE(what);
  std::unordered_map<const TElement*, std::string> before;
  for (TElement* e : AllElements(from)) before[e] = ContentOf(*e);
  TRecorder recorder;
  RestoreTreeImage(from, TreeImageOf(to), recorder);
  // The deep copy of `to`: what the image keeps (a branch block alone).
  ASSERT_EQ(Difference(from, *CopyOf(to)), "");
  std::unordered_set<const TElement*> now;
  for (TElement* e : AllElements(from)) now.insert(e);
  for (const auto& [e, content] : before) {
    if (!now.count(e)) {
      EXPECT_TRUE(recorder.freed.count(e)) << "an element gone untold";
    }
  }
  for (TElement* e : AllElements(from)) {
    auto was = before.find(e);
    if (was == before.end() || recorder.freed.count(e) || was->second == ContentOf(*e)) continue;
    std::unordered_set<const TElement*> inside;
    CollectOwned(*e, inside);
    bool told = false;
    for (const TElement* c : recorder.changed) told |= inside.count(c) > 0;
    EXPECT_TRUE(told) << "a changed element untold: " << e->Text;
  }
}

TEST(RestoreTreeImage, MakesAnyTreeEqualToAnotherAndTellsWhatItChanges) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    auto a = RandomTree(seed, 120, 5);
    auto b = RandomTree(seed + 1000, 120, 5);
    CheckRestore(*a, *b, "unrelated trees, seed " + std::to_string(seed));
  }
}

// The history restores states that differ by a few edits: undoing them, and going back over
// several at once.
TEST(RestoreTreeImage, UndoesRandomEditsOfEveryKind) {
  for (uint32_t seed = 1; seed <= 150; ++seed) {
    std::mt19937 rng(seed);
    auto state = RandomTree(seed, seed % 3 == 0 ? 30 : 200, 6);
    auto live = CopyOf(*state);
    std::string edits;
    for (int i = 0, n = 1 + seed % 4; i < n; ++i) edits += RandomEdit(*live, rng, true) + "; ";
    CheckRestore(*live, *state, "seed " + std::to_string(seed) + ": " + edits);
    // And forwards again.
    auto edited = CopyOf(*state);
    std::mt19937 again(seed);
    for (int i = 0, n = 1 + seed % 4; i < n; ++i) RandomEdit(*edited, again, true);
    CheckRestore(*live, *edited, "forwards, seed " + std::to_string(seed));
  }
}

// Undoing an insertion in a long body frees the element inserted and nothing else, and only the
// body's block hears of a change; every other element stays what it was.
TEST(RestoreTreeImage, UndoingAnInsertionFreesOnlyTheElementInserted) {
  auto root = testing::LongSequence(1000);
  const std::string before = TreeImageOf(*root);
  std::vector<TElement*> elements = AllElements(*root);
  TElement* middle = elements[500];
  middle->TElement::Insert(std::make_unique<TAnweisung>("neu"));
  TElement* inserted = middle->Next.get();
  TRecorder recorder;
  RestoreTreeImage(*root, before, recorder);
  EXPECT_EQ(recorder.freeings, 1);
  EXPECT_TRUE(recorder.freed.count(inserted));
  EXPECT_EQ(recorder.changed, (std::unordered_set<const TElement*>{root.get()}));
  EXPECT_EQ(AllElements(*root), elements);
}

// One edit in a long body, undone: whichever way the bodies differ (an element more or fewer, one
// of another kind in its place) every other element stays itself. Where they differ in more
// places, the result is still the image's tree.
TEST(RestoreTreeImage, UndoingOneEditInALongBodyKeepsEveryOtherElement) {
  struct TCase {
    const char* name;
    std::function<void(TBlock& root, TElement& middle)> edit;
    int freeings;
    bool othersStay;  // every element of the state that is still there stays itself
  };
  const TCase cases[] = {
      {"one removed", [](TBlock& root, TElement& middle) { root.Detach(&middle); }, 0, true},
      {"one inserted",
       [](TBlock&, TElement& middle) {
         middle.TElement::Insert(std::make_unique<TAnweisung>("neu"));
       },
       1, true},
      {"one of another kind in its place",
       [](TBlock& root, TElement& middle) {
         TElement* before = root.FindOwner(&middle);
         root.Detach(&middle);
         before->TElement::Insert(std::make_unique<TWhile>("x"));
       },
       1, true},
      {"two inserted",
       [](TBlock&, TElement& middle) {
         middle.TElement::Insert(std::make_unique<TAnweisung>("a"));
         middle.TElement::Insert(std::make_unique<TAnweisung>("b"));
       },
       2, true},
      {"one inserted and the last changed",
       [](TBlock& root, TElement& middle) {
         middle.TElement::Insert(std::make_unique<TAnweisung>("neu"));
         AllElements(root).back()->Text = "anders";
       },
       -1, false},
      {"one removed and one inserted further on",
       [](TBlock& root, TElement& middle) {
         TElement* later = AllElements(root)[700];
         root.Detach(&middle);
         later->TElement::Insert(std::make_unique<TAnweisung>("neu"));
       },
       -1, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto state = testing::LongSequence(1000);
    auto live = CopyOf(*state);
    std::vector<TElement*> kept = AllElements(*live);
    TElement* middle = kept[500];
    kept.erase(kept.begin() + 500);  // the one the edit may take away
    c.edit(*live, *middle);
    TRecorder recorder;
    RestoreTreeImage(*live, TreeImageOf(*state), recorder);
    ASSERT_EQ(Difference(*live, *CopyOf(*state)), "");
    if (c.freeings >= 0) {
      EXPECT_EQ(recorder.freeings, c.freeings);
    }
    if (c.othersStay) {
      const std::vector<TElement*> now = AllElements(*live);
      const std::unordered_set<TElement*> after(now.begin(), now.end());
      for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_TRUE(after.count(kept[i])) << "element " << i << " made anew";
      }
    }
  }
}

// A changed text is patched in place: the element stays, and is the one told changed.
TEST(RestoreTreeImage, AChangedTextIsPatchedInPlace) {
  auto root = TreeFromDump(testing::kWorkedExampleDump);
  const std::string before = TreeImageOf(*root);
  std::vector<TElement*> elements = AllElements(*root);
  TElement* inner = AsBedingung(root->First->Next.get())->Branch(1)->First.get();
  inner->Text = "y := 3";
  TRecorder recorder;
  RestoreTreeImage(*root, before, recorder);
  EXPECT_EQ(inner->Text, "y := 2");
  EXPECT_EQ(recorder.changed, (std::unordered_set<const TElement*>{inner}));
  EXPECT_EQ(recorder.freeings, 0);
  EXPECT_EQ(AllElements(*root), elements);
}

}  // namespace
}  // namespace velmora
