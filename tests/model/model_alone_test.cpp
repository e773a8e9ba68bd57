// The model by itself: this program links the model library and nothing else, so that the model
// keeps needing nothing of drawing, export or the editor. What it checks is what only the model
// does: the kinds as a visitor sees them, the structure file, the walks over the tree.
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "model/element_visitor.h"
#include "model/elements.h"
#include "model/structure_file.h"
#include "model/tree_walk.h"

namespace velmora {
namespace {

// A statement holds its text, its successor and the link to its kept sizes, nothing more: a
// document of a million statements costs about 64 bytes of memory for each.
static_assert(sizeof(TAnweisung) == 56);

// Names the Visit each element reached, so that a kind handed to another kind's Visit shows.
class TKindNames final : public TElementVisitor {
 public:
  std::vector<std::string> Seen;
  void Visit(const TAnweisung& e) override { Seen.push_back("statement " + e.Text); }
  void Visit(const TBlock& e) override { Seen.push_back("block " + e.Text); }
  void Visit(const TIf& e) override { Seen.push_back("decision " + e.Text); }
  void Visit(const TWhile& e) override { Seen.push_back("while " + e.Text); }
  void Visit(const TFor& e) override { Seen.push_back("for " + e.Text); }
  void Visit(const TDoWhile& e) override { Seen.push_back("do-while " + e.Text); }
  void Visit(const TRepeat& e) override { Seen.push_back("repeat " + e.Text); }
  void Visit(const TCase& e) override { Seen.push_back("case " + e.Text); }
};

// A root block whose body holds one element of each kind, in the order of TElementKind, the
// loops and the decision with a statement in their first branch block.
std::unique_ptr<TBlock> OneOfEachKind() {
  auto root = std::make_unique<TBlock>("r");
  MakeDocumentRoot(*root);
  std::vector<std::unique_ptr<TElement>> body;
  body.push_back(std::make_unique<TAnweisung>("a"));
  body.push_back(std::make_unique<TBlock>("b"));
  body.push_back(std::make_unique<TIf>("i"));
  body.push_back(std::make_unique<TWhile>("w"));
  body.push_back(std::make_unique<TFor>("f"));
  body.push_back(std::make_unique<TDoWhile>("d"));
  body.push_back(std::make_unique<TRepeat>("p"));
  body.push_back(std::make_unique<TCase>("c"));
  for (auto it = body.rbegin(); it != body.rend(); ++it) {
    if (TBedingung* c = AsBedingung(it->get())) {
      c->Branch(1)->Insert(std::make_unique<TAnweisung>("in " + (*it)->Text));
    }
    root->Insert(std::move(*it));
  }
  return root;
}

TEST(ModelAlone, AVisitorGetsEachKindAsItsOwnClassAndTheSequenceInOrder) {
  const std::unique_ptr<TBlock> root = OneOfEachKind();
  TKindNames names;
  VisitSequence(root->First.get(), names);
  EXPECT_EQ(names.Seen, (std::vector<std::string>{"statement a", "block b", "decision i", "while w",
                                                  "for f", "do-while d", "repeat p", "case c"}));

  // One element alone: neither what it owns nor its successors.
  names.Seen.clear();
  VisitElement(*root, names);
  EXPECT_EQ(names.Seen, std::vector<std::string>{"block r"});
}

TEST(ModelAlone, TheStructureFileOfEveryKindReadsBackAsTheSameTree) {
  const std::unique_ptr<TBlock> root = OneOfEachKind();
  const std::string bytes = WriteStructure(*root);
  TReadResult read = ReadStructure(bytes);
  ASSERT_TRUE(read.Root) << read.Error.Message;
  EXPECT_EQ(WriteStructure(*read.Root), bytes);

  TKindNames names;
  VisitSequence(read.Root->First.get(), names);
  EXPECT_EQ(names.Seen.size(), 8u);
  EXPECT_EQ(names.Seen.back(), "case c");
  const TElement* before = read.Root->First.get();
  while (before->Next.get() != read.Root->Last()) before = before->Next.get();
  const TRepeat* repeat = static_cast<const TRepeat*>(before);
  const TCase* selection = AsCase(read.Root->Last());
  ASSERT_TRUE(selection);
  EXPECT_EQ(selection->CaseCount(), 3);
  EXPECT_TRUE(selection->HasOtherwise);
  EXPECT_EQ(selection->Branch(1)->First->Text, "in c");
  EXPECT_EQ(selection->Branch(3)->Text, "sonst");
  EXPECT_FALSE(repeat->LoopOnYes);
  EXPECT_FALSE(repeat->Body()->BeginEnd);
  EXPECT_EQ(repeat->Body()->First->Text, "in p");
}

TEST(ModelAlone, TheWalksReachWhatEveryKindOwns) {
  const std::unique_ptr<TBlock> root = OneOfEachKind();
  // The root, eight elements, a first branch block for each of the six that have one, the
  // decision's no block, the multiple selection's two further cases, and a statement in each of
  // the six first branch blocks.
  std::unordered_set<const TElement*> owned;
  CollectOwned(*root, owned);
  EXPECT_EQ(owned.size(), 1u + 8u + 6u + 1u + 2u + 6u);
  EXPECT_EQ(NestingBelow(*root), 3);
  const TElement* deepest = AsBedingung(root->Last())->Branch(1)->First.get();
  EXPECT_EQ(DepthOf(*root, deepest), 3);
  EXPECT_EQ(PresentIn(*root, {deepest}).size(), 1u);
}

}  // namespace
}  // namespace velmora
