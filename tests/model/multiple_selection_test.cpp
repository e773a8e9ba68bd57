// The multiple selection in the model: its record in the structure file (written, read back into
// a fresh tree, refused when damaged), its copies and the rearranging of its cases.
#include <gtest/gtest.h>

#include "model/elements.h"
#include "model/file_messages.h"
#include "model/structure_file.h"
#include "tree_fixtures.h"

namespace velmora {
namespace {

using testing::Difference;
using testing::DumpOf;
using testing::TreeFromDump;

std::string Dump(const TReadResult& r) {
  return r.Root ? DumpOf(*r.Root) : "error: " + r.Error.Message;
}

// Three cases and "sonst", one of them holding a decision, one followed by nothing at all.
constexpr const char* kGrades =
    "B r\n"
    "  A readln(note)\n"
    "  C note\n"
    "    B 1, 2\n"
    "      A writeln('gut')\n"
    "    B 3..4\n"
    "      I note = 4\n"
    "        B Ja-Block\n"
    "          A writeln('ausreichend')\n"
    "        B Nein-Block\n"
    "    B 5\n"
    "    B sonst\n"
    "      A writeln('?')\n"
    "  A writeln('Ende')\n";

TEST(MultipleSelectionFile, TheRecordIsWrittenAsTheFormatSays) {
  auto root = TreeFromDump(
      "B r\n"
      "  C x\n"
      "    B 1\n"
      "      A a\n"
      "    B 2\n"
      "    B sonst\n");
  EXPECT_EQ(WriteStructure(*root), std::string("B:r\x01"
                                               "C:x\x01"
                                               "B:1\x01"
                                               "A:a\x01\x02\x02\x02\x02"
                                               "B:2\x01\x02\x02\x02\x02"
                                               "S:sonst\x01\x02\x02\x02\x02"
                                               "\x02\x02"
                                               "\x02\x02"));
  // Without "sonst" every case is a "B:" record.
  auto two = TreeFromDump("B r\n  C x\n    B 1\n    B 2\n");
  EXPECT_EQ(WriteStructure(*two), std::string("B:r\x01"
                                              "C:x\x01"
                                              "B:1\x01\x02\x02\x02\x02"
                                              "B:2\x01\x02\x02\x02\x02"
                                              "\x02\x02"
                                              "\x02\x02"));
}

TEST(MultipleSelectionFile, WrittenAndReadIntoAFreshTreeItIsTheSame) {
  const std::unique_ptr<TBlock> trees[] = {
      TreeFromDump(kGrades),
      TreeFromDump("B r\n  C c\n    B 'a'..'z'\n    B sonst\n"),
      TreeFromDump("B r\n  C c\n    B 1\n    B 2\n    B 3\n"),
      // A case labelled "sonst" that is not last stays a labelled case.
      TreeFromDump("B r\n  C c\n    B sonst\n    B 2\n"),
      // Nested: a multiple selection inside a case of another.
      TreeFromDump("B r\n  C a\n    B 1\n      C b\n        B 2\n        B sonst\n    B sonst\n"),
  };
  for (const auto& tree : trees) {
    const std::string bytes = WriteStructure(*tree);
    TReadResult read = ReadStructure(bytes);
    ASSERT_TRUE(read.Root) << read.Error.Message;
    MakeDocumentRoot(*read.Root);
    EXPECT_EQ(Difference(*read.Root, *tree), "") << DumpOf(*tree);
    EXPECT_EQ(WriteStructure(*read.Root), bytes);
  }
  // The sonst case is told by its tag, not by its text: relabelled, it stays the sonst case.
  auto tree = TreeFromDump(kGrades);
  TCase* selection = AsCase(tree->First->Next.get());
  selection->Branch(4)->Text = "andernfalls";
  TReadResult read = ReadStructure(WriteStructure(*tree));
  ASSERT_TRUE(read.Root);
  const TCase* back = AsCase(read.Root->First->Next.get());
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->HasOtherwise);
  EXPECT_EQ(back->CaseCount(), 4);
  EXPECT_EQ(back->BranchCount, 4);
  EXPECT_FALSE(back->Branch(4)->Titled);
  EXPECT_TRUE(back->Branch(4)->BeginEnd);
  EXPECT_EQ(back->Branch(4)->Text, "andernfalls");
}

TEST(MultipleSelectionFile, RandomTreesWithManyKindsReadBackTheSame) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    const auto tree = testing::RandomTree(seed, 300, 7);
    TReadResult read = ReadStructure(WriteStructure(*tree));
    ASSERT_TRUE(read.Root) << read.Error.Message;
    MakeDocumentRoot(*read.Root);
    ASSERT_EQ(Difference(*read.Root, *tree), "") << "seed " << seed;
  }
}

TEST(MultipleSelectionFile, ADocumentWithoutOneIsWrittenAsBefore) {
  // The worked example has no multiple selection: its bytes are those of older versions.
  EXPECT_EQ(WriteStructure(*testing::WorkedExample()), testing::WorkedExampleBytes());
}

struct TDamage {
  const char* name;
  std::string bytes;
  std::string dump;  // or "error: ..."
};

TEST(MultipleSelectionFile, ADamagedRecordIsRefusedWithAClearMessage) {
  const std::string tooFew = "error: " + DamagedCaseText("x", TCaseDamage::TooFewCases);
  const TDamage cases[] = {
      {"no case at all",
       std::string("B:r\x01"
                   "C:x\x01\x02\x02\x02\x02"),
       tooFew},
      {"one case only",
       std::string("B:r\x01"
                   "C:x\x01"
                   "B:1\x01\x02\x02\x02\x02\x02\x02\x02\x02"),
       tooFew},
      {"only the sonst case",
       std::string("B:r\x01"
                   "C:x\x01"
                   "S:sonst\x01\x02\x02\x02\x02\x02\x02\x02\x02"),
       tooFew},
      {"a case after the sonst case",
       std::string("B:r\x01"
                   "C:x\x01"
                   "S:sonst\x01\x02\x02\x02\x02"
                   "B:1\x01\x02\x02\x02\x02"
                   "\x02\x02\x02\x02"),
       "error: " + DamagedCaseText("x", TCaseDamage::CaseAfterOtherwise)},
      {"a statement where a case should start",
       std::string("B:r\x01"
                   "C:x\x01"
                   "B:1\x01\x02\x02\x02\x02"
                   "A:a\x01\x02\x02\x02\x02"),
       "error: " + DamagedCaseText("x", TCaseDamage::NotACase)},
      {"the message shows the selector shortened, control bytes as ?",
       std::string("B:r\x01"
                   "C:") +
           std::string(50, 'y') + "\tz\x01\x02\x02\x02\x02",
       "error: " + DamagedCaseText(std::string(50, 'y'), TCaseDamage::TooFewCases)},
      {"cut after the first case: the file ends too early",
       std::string("B:r\x01"
                   "C:x\x01"
                   "B:1\x01\x02\x02\x02\x02"),
       "error: Stream-Lesefehler"},
      {"cut after the second case: every open sequence ends there",
       std::string("B:r\x01"
                   "C:x\x01"
                   "B:1\x01\x02\x02\x02\x02"
                   "B:2\x01\x02\x02\x02\x02"),
       "B r\n  C x\n    B 1\n    B 2\n"},
      {"the tag's second byte is not looked at",
       std::string("B:r\x01"
                   "C:x\x01"
                   "B?1\x01\x02\x02\x02\x02"
                   "S!2\x01\x02\x02\x02\x02"
                   "\x02?\x02\x02"),
       "B r\n  C x\n    B 1\n    B 2\n"},
  };
  for (const TDamage& c : cases) {
    TReadResult read = ReadStructure(c.bytes);
    EXPECT_EQ(Dump(read), c.dump) << c.name;
    if (!read.Root && c.dump != "error: Stream-Lesefehler") {
      EXPECT_EQ(read.Error.Kind, TFileErrorKind::Damaged) << c.name;
    }
  }
  EXPECT_EQ(DamagedCaseText("x", TCaseDamage::TooFewCases),
            "Die Strukturdatei ist beschädigt: die Mehrfachauswahl „x“ hat weniger als zwei Fälle");
  EXPECT_EQ(DamagedCaseText(std::string(50, 'y') + "\t", TCaseDamage::NotACase),
            "Die Strukturdatei ist beschädigt: die Mehrfachauswahl „" + std::string(40, 'y') +
                "...“ hat ein unbekanntes Zeichen, wo ein Fall beginnen sollte");
}

TEST(MultipleSelection, ANewOneHasTwoCasesAndSonstAndCopiesHoldEverything) {
  TCase fresh("???");
  ASSERT_EQ(fresh.CaseCount(), 3);
  EXPECT_EQ(fresh.BranchCount, 3);
  EXPECT_TRUE(fresh.HasOtherwise);
  EXPECT_EQ(fresh.Branch(1)->Text, "1");
  EXPECT_EQ(fresh.Branch(2)->Text, "2");
  EXPECT_EQ(fresh.Branch(3)->Text, "sonst");
  EXPECT_TRUE(fresh.IsOtherwise(3));
  EXPECT_FALSE(fresh.IsOtherwise(2));
  EXPECT_EQ(fresh.Branch(0), nullptr);
  EXPECT_EQ(fresh.Branch(4), nullptr);

  auto tree = TreeFromDump(kGrades);
  const TElement* selection = tree->First->Next.get();
  std::unique_ptr<TElement> copy = selection->CopyAlone();
  EXPECT_EQ(copy->Next, nullptr);
  auto holder = std::make_unique<TBlock>("r");
  MakeDocumentRoot(*holder);
  holder->First = std::move(copy);
  auto expected = TreeFromDump(
      "B r\n"
      "  C note\n"
      "    B 1, 2\n"
      "      A writeln('gut')\n"
      "    B 3..4\n"
      "      I note = 4\n"
      "        B Ja-Block\n"
      "          A writeln('ausreichend')\n"
      "        B Nein-Block\n"
      "    B 5\n"
      "    B sonst\n"
      "      A writeln('?')\n");
  EXPECT_EQ(Difference(*holder, *expected), "");
  EXPECT_EQ(DumpOf(*tree), kGrades);  // the original is untouched
}

TEST(MultipleSelection, RearrangingKeepsTheBodiesOfTheCasesKept) {
  auto tree = TreeFromDump(kGrades);
  TCase* selection = AsCase(tree->First->Next.get());
  const TBlock* third = selection->Branch(3);
  std::vector<TCase::TNewCase> order;
  order.push_back({3, nullptr});
  order.push_back({0, NewCaseBlock("7")});
  order.push_back({1, nullptr});
  selection->Rearrange(std::move(order), false);
  EXPECT_EQ(selection->CaseCount(), 3);
  EXPECT_EQ(selection->BranchCount, 3);
  EXPECT_FALSE(selection->HasOtherwise);
  EXPECT_EQ(selection->Branch(1), third);
  EXPECT_EQ(DumpOf(*tree),
            "B r\n"
            "  A readln(note)\n"
            "  C note\n"
            "    B 5\n"
            "    B 7\n"
            "    B 1, 2\n"
            "      A writeln('gut')\n"
            "  A writeln('Ende')\n");
}

}  // namespace
}  // namespace velmora
