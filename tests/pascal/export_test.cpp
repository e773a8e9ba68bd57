// The Pascal export: the line shapes of every element kind, byte for byte.
#include <gtest/gtest.h>

#include "export/pascal_export.h"
#include "model/counting_loop_text.h"
#include "model/limits.h"
#include "pascal/for_header.h"
#include "pascal_examples.h"
#include "tree_fixtures.h"

namespace velmora {
namespace {

using testing::TreeFromDump;

TEST(PascalExport, ExampleDocumentGivesItsTwentyFourLines) {
  EXPECT_EQ(ExportDocument(*TreeFromDump(testing::kExampleDump)), testing::kExampleExport);
}

// Since the root line is put in front by the test, each line of a dump starts with at least two
// blanks to lie below the root.
struct TExportCase {
  const char* name;
  const char* dump;      // the root's body, one level deep
  const char* expected;  // the exported text
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TExportCase& c, std::ostream* os) {
  *os << c.name;
}

class PascalExportCases : public ::testing::TestWithParam<TExportCase> {};

// An empty dump leaves the root line alone, which is how the case of an empty document is made.
TEST_P(PascalExportCases, WritesTheLinesExactly) {
  const TExportCase& c = GetParam();
  auto root = TreeFromDump(std::string("B gesamtes Programm\n") + c.dump);
  EXPECT_EQ(ExportDocument(*root), c.expected);
}

// The last argument turns each case's name into the end of its test name, so names must be unique
// and made of letters, digits or underscores only. In the expected texts a counting loop has
// "begin" on the header line after three blanks, while the other loops put it on a line of its
// own. The text "n" has no blank, so start and end are empty and the header becomes "for n:= to
// do", with two blanks where the end value would stand.
INSTANTIATE_TEST_SUITE_P(
    LineShapes, PascalExportCases,
    ::testing::Values(
        TExportCase{"EmptyRoot", "", ""},
        TExportCase{"StatementGetsSemicolon", "  A x := 1\n", "  x := 1;\r\n"},
        TExportCase{"StatementEndingInSemicolonGetsNoSecond", "  A x := 1;\n", "  x := 1;\r\n"},
        TExportCase{"EmptyStatementIsIndentAndSemicolon", "  A \n", "  ;\r\n"},
        TExportCase{"DecisionWithEmptyNoBlockWritesNoElse",
                    "  I c\n    B Ja-Block\n      A a\n    B Nein-Block\n",
                    "  if (c) then\r\n  begin\r\n    a;\r\n  end;\r\n"},
        TExportCase{"DecisionWithOnlyNoBranch",
                    "  I c\n    B Ja-Block\n    B Nein-Block\n      A b\n",
                    "  if (c) then\r\n  begin\r\n  end\r\n  else\r\n  begin\r\n    b;\r\n"
                    "  end;\r\n"},
        TExportCase{"WhileWithEmptyBody", "  W c\n    B While-Block\n",
                    "  while (c) do\r\n  begin\r\n  end;\r\n"},
        TExportCase{"NewCountingLoop", "  F ???\n    B For-Block\n",
                    "  for ?:=? to ? do   begin\r\n  end;\r\n"},
        TExportCase{"CountingLoopTextWithoutBlanksIsAllVariable", "  F n\n    B For-Block\n",
                    "  for n:= to  do   begin\r\n  end;\r\n"},
        TExportCase{"CountingLoopEndValueKeepsItsBlanks",
                    "  F i von 1 bis n - 1\n    B For-Block\n      A x\n",
                    "  for i:=1 to n - 1 do   begin\r\n    x;\r\n  end;\r\n"},
        TExportCase{"RepeatWithEmptyBody", "  R c\n    B RepeatUntil-Block\n",
                    "  repeat\r\n   until (c);\r\n"},
        TExportCase{"DoWhileWithEmptyBody", "  D c\n    B DoWhile-Block\n",
                    "  repeat\r\n   begin\r\n  end until (c);\r\n"},
        TExportCase{"TitledBlockWithoutElements", "  B Teil\n",
                    "  \r\n  // Teil\r\n  // Ende Teil\r\n\r\n"},
        TExportCase{"TitledBlocksAddNoIndent", "  B aussen\n    B innen\n      A x\n",
                    "  \r\n  // aussen\r\n  \r\n  // innen\r\n  x;\r\n  // Ende innen\r\n\r\n"
                    "  // Ende aussen\r\n\r\n"},
        TExportCase{"NestedBranchesIndentByTwo",
                    "  W a\n    B While-Block\n      I b\n        B Ja-Block\n          A x\n"
                    "        B Nein-Block\n",
                    "  while (a) do\r\n  begin\r\n    if (b) then\r\n    begin\r\n      x;\r\n"
                    "    end;\r\n  end;\r\n"},
        TExportCase{"ConditionsAreWrittenAsTheyAre", "  W (a) and (b)\n    B While-Block\n",
                    "  while ((a) and (b)) do\r\n  begin\r\n  end;\r\n"}),
    [](const ::testing::TestParamInfo<TExportCase>& info) { return info.param.name; });

// The two exports are compared with each other and not with a fixed text, so this test holds only
// that the flag makes no difference; the exact lines are checked by the titled block cases above.
TEST(PascalExport, TitledBlockWritesNoBeginEndWhateverItsFlag) {
  auto root = TreeFromDump("B gesamtes Programm\n  B Teil\n    A x\n");
  auto* block = AsBlock(root->First.get());
  block->BeginEnd = false;
  const std::string without = ExportDocument(*root);
  block->BeginEnd = true;
  EXPECT_EQ(ExportDocument(*root), without);
}

// The older program cut the text at a fixed buffer size; nothing may be lost here.
TEST(PascalExport, LongTextsAndDocumentsAreWrittenWhole) {
  auto root = TreeFromDump("B gesamtes Programm\n  A x\n");
  root->First->Text = std::string(30000, 'a');
  EXPECT_EQ(ExportDocument(*root), "  " + std::string(30000, 'a') + ";\r\n");

  auto many = testing::LongSequence(20000);
  const std::string text = ExportDocument(*many);
  // The lines grow with the digits of their number: 11 bytes for 0 to 9, up to 15 for 10000 to
  // 19999. Summed over all 20000 lines this gives 288890 bytes.
  size_t expected = 0;
  for (int i = 0; i < 20000; ++i) expected += ("  x := " + std::to_string(i) + ";\r\n").size();
  EXPECT_EQ(text.size(), expected);
  // The last line is exactly 15 bytes with its CR LF, so a text cut at the end or followed by
  // anything more fails here.
  EXPECT_EQ(text.substr(text.size() - 15), "  x := 19999;\r\n");
}

TEST(PascalExport, DeepNestingIsWritten) {
  // Loops nested up to the document's limit: each loop adds two levels.
  std::unique_ptr<TElement> inner = std::make_unique<TAnweisung>("x");
  // The root takes one level and every loop two, the loop and its body block. The division rounds
  // down, so the nesting never passes the limit: a limit of 101 or 102 would both give 50 loops.
  const int loops = (kMaxNesting - 1) / 2;
  // The tree is built from the inside out, with inner owning everything made so far. It has to be
  // moved into the new loop's body before it takes over the loop, or the finished part would be
  // destroyed.
  for (int i = 0; i < loops; ++i) {
    auto loop = std::make_unique<TWhile>("c");
    loop->Body()->First = std::move(inner);
    inner = std::move(loop);
  }
  auto root = std::make_unique<TBlock>("gesamtes Programm");
  MakeDocumentRoot(*root);
  root->First = std::move(inner);
  const std::string text = ExportDocument(*root);
  // A statement directly below the root is indented by two blanks and each loop adds two more, so
  // two loops would give six. Searching for the innermost line avoids spelling out the whole text.
  EXPECT_NE(text.find(std::string(2 * loops + 2, ' ') + "x;\r\n"), std::string::npos);
}

// The three parts expected from one loop text; an empty string stands for a part the text does not
// have.
struct TSplitCase {
  const char* text;
  const char* variable;
  const char* start;
  const char* end;
};

TEST(CountingLoopText, IsSplitAtBlanksAndFixedSeparatorLengths) {
  const TSplitCase cases[] = {
      {"i von 1 bis 10", "i", "1", "10"},
      {"???", "?", "?", "?"},
      {"n", "n", "", ""},
      {"", "", "", ""},
      {"i von", "i", "", ""},
      {"i von 1", "i", "1", ""},
      {"i von 1 bis", "i", "1", ""},
      {"i von 1 bis n - 1", "i", "1", "n - 1"},
      {"x abc 7 def 9", "x", "7", "9"},
      {"i von a+b bis c", "i", "a+b", "c"},
  };
  for (const TSplitCase& c : cases) {
    const TCountingLoopParts parts = SplitCountingLoopText(c.text);
    EXPECT_EQ(parts.Variable, c.variable) << c.text;
    EXPECT_EQ(parts.Start, c.start) << c.text;
    EXPECT_EQ(parts.End, c.end) << c.text;
  }
}

// The ":=" becomes "von" with one blank on each side, whether or not the header had blanks there,
// so "i:=" ends in a blank and ":=1 to n" begins with one. Then the first "to", in upper or lower
// case, becomes "bis". It need not be a word of its own: "i := total to 5" first becomes "i von
// total to 5", then "i von bistal to 5", and the second "to" stays.
TEST(CountingLoopText, ForHeaderIsRewrittenStepByStep) {
  const std::pair<const char*, const char*> cases[] = {
      {"i:=1 to n", "i von 1 bis n"},
      {"i := 1 to n", "i von 1 bis n"},
      {"i :=1 TO n", "i von 1 bis n"},
      {"i:= 1 To n", "i von 1 bis n"},
      {":=1 to n", " von 1 bis n"},
      {"i:=", "i von "},
      {"i := 10", "i von 10"},  // a downto loop's header: the search for DO stops early
      {"x to y", "x bis y"},    // no ":=": only the TO step applies
      {"i := 1", "i von 1"},    // no TO: only the ":=" steps apply
      {"i := total to 5", "i von bistal to 5"},  // a start value beginning with "to"
      {"", ""},
  };
  for (const auto& [header, expected] : cases) {
    EXPECT_EQ(CountingLoopTextFromHeader(header), expected) << header;
  }
}

}  // namespace
}  // namespace velmora
