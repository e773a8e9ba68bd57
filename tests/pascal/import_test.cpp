// The Pascal import: what comes back from the export's text, the tolerant reading of odd input,
// and the nesting limit.
#include <gtest/gtest.h>

#include "model/limits.h"
#include "pascal/pascal_import.h"
#include "pascal_examples.h"
#include "tree_fixtures.h"

namespace velmora {
namespace {

// Turns both outcomes into one string, so a case needs a single comparison. A failed import gives
// "error: " and the message, which cannot equal an expected dump because those begin with the
// root's "B ".
std::string DumpOfImport(std::string_view text) {
  TImportResult r = ImportPascal(text);
  if (!r.Root) return "error: " + r.Error;
  return testing::DumpOf(*r.Root);
}

// The read-back differs from the exported document: conditions keep the parentheses the export put
// round them, the do-while loop returns as a repeat loop, and the titled block becomes two
// statements that begin with its comment lines.
TEST(PascalImport, ExampleExportReadsBackAsTwelveElements) {
  EXPECT_EQ(DumpOfImport(testing::kExampleExport), testing::kExampleReadBack);
}

// Pins the state of a fresh root: titled, with begin and end, and an empty text. A successful
// import also leaves Error empty, so callers can tell the outcomes apart by Root alone.
TEST(PascalImport, RootIsTitledWithEmptyTitleForTheCallerToClear) {
  TImportResult r = ImportPascal("x;");
  ASSERT_TRUE(r.Root);
  EXPECT_TRUE(r.Root->Titled);
  EXPECT_TRUE(r.Root->BeginEnd);
  EXPECT_EQ(r.Root->Text, "");
  EXPECT_TRUE(r.Error.empty());
}

struct TImportCase {
  const char* name;
  // A std::string rather than a char pointer, because a text may hold a zero byte; the case with
  // control bytes passes its length, 6, for that reason.
  std::string text;
  const char* dump;  // the dump of the result
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TImportCase& c, std::ostream* os) {
  *os << c.name;
}

class PascalImportCases : public ::testing::TestWithParam<TImportCase> {};

TEST_P(PascalImportCases, ReadsTheTree) {
  // Root and tree are compared as text, so a case also fails when an element has the right text
  // but the wrong kind or level.
  EXPECT_EQ(DumpOfImport(GetParam().text), GetParam().dump);
}

INSTANTIATE_TEST_SUITE_P(
    Tolerant, PascalImportCases,
    ::testing::Values(
        TImportCase{"EmptyText", "", "B \n"},
        TImportCase{"BlanksAndLineEndsOnly", " \r\n \r\n  \n\r", "B \n"},
        TImportCase{"SecondSemicolonHeadsTheNextStatement", "x;;y;", "B \n  A x\n  A ;y\n"},
        TImportCase{"StatementEndsOnlyAtSemicolon", "begin a end", "B \n  B \n    A a end\n"},
        TImportCase{"BlankBeforeSemicolonRunsOn", "a := 1 ;b := 2;", "B \n  A a := 1 b := 2\n"},
        TImportCase{"BlockAtTopLevel", "begin a; end;", "B \n  B \n    A a\n"},
        TImportCase{"EndOutsideABlockStays", "end.", "B \n  A END\n  A .\n"},
        TImportCase{"ElseAfterSemicolon", "if a then b; else c;",
                    "B \n  I a\n    B Ja-Block\n      A b\n    B Nein-Block\n      A c\n"},
        TImportCase{"ElseWithoutSemicolonLeavesTheBlank", "if a then b else c",
                    "B \n  I a\n    B Ja-Block\n      A b \n    B Nein-Block\n      A c\n"},
        TImportCase{"ElseWithoutIfIsPutBackInLowerCase", "a ELSE b;", "B \n  A a \n  A else b\n"},
        TImportCase{"RepeatAsTheLastWord", "a; repeat",
                    "B \n  A a\n  R \n    B RepeatUntil-Block\n"},
        TImportCase{"RepeatWithoutUntilTakesItsConditionFromTheLastStatement",
                    "repeat x := 1; abcdefg",
                    "B \n  R fg\n    B RepeatUntil-Block\n      A x := 1\n      A abcdefg\n"},
        TImportCase{"UntilBeginningAWordEndsTheLoop", "repeat UntilDone := true; x;",
                    "B \n  R Done := true\n    B RepeatUntil-Block\n  A x\n"},
        TImportCase{"UntilAsConditionOfADecisionEndsTheLoop", "repeat a; if until b then c; d;",
                    "B \n  R b\n    B RepeatUntil-Block\n      A a\n  A d\n"},
        TImportCase{"RepeatBodyKeepsStatementsAfterItsBlock", "repeat begin a; b; end; c; until x;",
                    "B \n  R x\n    B RepeatUntil-Block\n      A a\n      A b\n      A c\n"},
        TImportCase{"RepeatBodyWithEmptyBlockFirst", "repeat begin end; c; until x;",
                    "B \n  R x\n    B RepeatUntil-Block\n      A c\n"},
        TImportCase{"DowntoStopsTheHeaderAtDo", "for i := 10 downto 1 do x;",
                    "B \n  F i von 10\n    B For-Block\n      A wnto 1 do x\n"},
        TImportCase{"ForWithoutAssignment", "for x to y do z;",
                    "B \n  F x bis y\n    B For-Block\n      A z\n"},
        TImportCase{"NewCountingLoopComesBackSplit", "for ?:=? to ? do begin end;",
                    "B \n  F ? von ? bis ?\n    B For-Block\n"},
        TImportCase{"QuotesProtectBlanksAndKeywords", "writeln('a  then  ;  b');",
                    "B \n  A writeln('a  then  ;  b')\n"},
        TImportCase{"QuotesKeepTabsAndLineEnds", "writeln('a\tb\r\nc');",
                    "B \n  A writeln('a\\tb\\r\\nc')\n"},
        TImportCase{"DoubleQuotesProtectToo", "s := \"x;y\";", "B \n  A s := \"x;y\"\n"},
        TImportCase{"QuotedThenCutsTheCondition", "if s = 'x then' then y;",
                    "B \n  I s = 'x\n    B Ja-Block\n      A ' then y;\n    B Nein-Block\n"},
        TImportCase{"UnclosedQuoteRunsToTheEnd", "a := 'x; b := 2;\r\nc;",
                    "B \n  A a := 'x; b := 2;\\r\\nc;\n"},
        TImportCase{"LoneLineFeedJoinsWordsAndHidesThen", "if a\nthen b;", "B \n  A athen b\n"},
        TImportCase{"LoneCarriageReturnJoinsWords", "a\rb;", "B \n  A ab\n"},
        TImportCase{"FinalTabIsAStatement", "a;\t", "B \n  A a\n  A \\t\n"},
        TImportCase{"FinalLineEndStays", "a\r\n", "B \n  A a\n"},
        TImportCase{"IfWithoutThenConsumesOnlyItsWord", "if a; b;", "B \n  A a\n  A b\n"},
        TImportCase{"KeywordInALaterStatementEndsTheCondition", "while a; b do c;",
                    "B \n  W a; b\n    B While-Block\n      A c\n"},
        TImportCase{"EndAsSingleBranchStays", "while a do end; x;",
                    "B \n  W a\n    B While-Block\n      A END\n  A x\n"},
        TImportCase{"BeginWithoutEndRunsToTheEnd", "while a do begin b; c;",
                    "B \n  W a\n    B While-Block\n      A b\n      A c\n"},
        TImportCase{"CommentsAreStatementText", "{ Kommentar } x; // y",
                    "B \n  A { Kommentar } x\n  A // y\n"},
        TImportCase{"KeywordsInAnyCase", "WHILE a Do BeGiN x; EnD;",
                    "B \n  W a\n    B While-Block\n      A x\n"},
        TImportCase{"ControlBytesAreDropped",
                    std::string("a\0b\x01"
                                "c;",
                                6),
                    "B \n  A abc\n"},
        TImportCase{"NestedDecisionsTakeTheNearestElse", "if a then if b then x else y;",
                    "B \n  I a\n    B Ja-Block\n      I b\n        B Ja-Block\n          A x \n"
                    "        B Nein-Block\n          A y\n    B Nein-Block\n"},
        TImportCase{"WholeProgramIsReadAsItsMainBody",
                    "program Zaehlen;\r\n\r\n{$mode objfpc}{$H+}\r\n\r\nuses\r\n  SysUtils;\r\n"
                    "const\r\n  k = 3;\r\ntype\r\n  t = record a: integer; end;\r\n"
                    "var\r\n  x: int64;\r\n  s: ansistring;\r\n"
                    "{ begin in a comment } // and end. in another\r\n"
                    "function F(a: int64): int64;\r\nbegin\r\n  if a > 0 then begin F := a; end\r\n"
                    "  else F := 0;\r\nend;\r\n"
                    "procedure P; begin case x of 1: writeln; end; end;\r\n"
                    "begin\r\n  x := 1;\r\n  s := 'end.';\r\n  writeln(x);\r\nend.\r\n",
                    "B \n  A x := 1\n  A s := 'end.'\n  A writeln(x)\n"},
        TImportCase{"DeclarationsWithoutAHeaderAreReadPastToo",
                    "var x: integer;\r\nbegin\r\n  x := 2;\r\nend.", "B \n  A x := 2\n"},
        TImportCase{"AProgramWithoutItsMainBodyIsReadAsText", "program p; var x: integer;",
                    "B \n  A program p\n  A var x: integer\n"},
        TImportCase{"UntilNotOfOnePairOfParenthesesIsALoopWithTheTestAfter",
                    "repeat x := x + 1; until not (x < 5);",
                    "B \n  D x < 5\n    B DoWhile-Block\n      A x := x + 1\n"},
        TImportCase{"UntilNotOfTwoPairsStaysRepeatUntil", "repeat x; until not (a) and (b);",
                    "B \n  R not (a) and (b)\n    B RepeatUntil-Block\n      A x\n"},
        TImportCase{"Windows1252BytesAreKept",
                    "Gr\xF6\xDF"
                    "e := 1;",
                    "B \n  A Gr\xC3\xB6\xC3\x9F"
                    "e := 1\n"}),
    [](const ::testing::TestParamInfo<TImportCase>& info) { return info.param.name; });

// The older program read at most 19999 characters; nothing may be cut here.
TEST(PascalImport, LongTextIsReadWhole) {
  // The long statement is a single word, so one token has to carry all 50000 characters.
  const std::string statement(50000, 'a');
  TImportResult r = ImportPascal(statement + ";x;");
  ASSERT_TRUE(r.Root);
  EXPECT_EQ(r.Root->First->Text, statement);
  // The statement behind the long one shows that reading went on after it. This check is fatal
  // because the next line dereferences the pointer.
  ASSERT_TRUE(r.Root->First->Next);
  EXPECT_EQ(r.Root->First->Next->Text, "x");
}

std::string Repeated(const std::string& piece, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += piece;
  return s;
}

TEST(PascalImport, DeepNestingFailsWithAMessageInsteadOfCrashing) {
  // The repeat count must stay above the nesting limit for these inputs to fail. The first five
  // are never closed; the last one is well formed, with an end for every begin, so its failure
  // comes from depth alone.
  for (const std::string& text :
       {Repeated("begin ", 5000), Repeated("if a then ", 5000), Repeated("while a do ", 5000),
        Repeated("repeat ", 5000), Repeated("for i:=1 to 2 do begin ", 5000),
        Repeated("if a then begin ", 5000) + "x;" + Repeated(" end;", 5000)}) {
    TImportResult r = ImportPascal(text);
    // Only the first 20 characters are printed, enough to tell the inputs apart without flooding
    // the log. No partial tree may come back with the error.
    EXPECT_FALSE(r.Root) << text.substr(0, 20);
    EXPECT_EQ(r.Error, NestingTooDeepText()) << text.substr(0, 20);
  }
}

// Depth counts as in the document: a block's elements one deeper than the block, a branch block
// one deeper than its decision; a begin...end placed into a branch adds no level.
TEST(PascalImport, NestingUpToTheLimitIsAccepted) {
  // Statement x at depth k + 1 inside k blocks.
  const int blocks = kMaxNesting - 1;
  // With kMaxNesting - 1 blocks around it, x stands exactly at kMaxNesting, the deepest level
  // allowed; one more block puts it one level too deep.
  EXPECT_TRUE(ImportPascal(Repeated("begin ", blocks) + "x;").Root);
  EXPECT_FALSE(ImportPascal(Repeated("begin ", blocks + 1) + "x;").Root);
  // Statement x at depth 2k + 1 below k decisions, with or without begin...end branches.
  const int decisions = (kMaxNesting - 1) / 2;
  // Each piece adds two levels, the element and its branch block. The halving rounds down, so the
  // pair of checks holds for an odd or an even limit: with a limit of 10 there are 4 decisions, x
  // is at depth 9 and passes, and a fifth puts it at 11, which fails.
  for (const char* piece : {"if a then ", "if a then begin ", "while a do begin "}) {
    EXPECT_TRUE(ImportPascal(Repeated(piece, decisions) + "x;").Root) << piece;
    EXPECT_FALSE(ImportPascal(Repeated(piece, decisions + 1) + "x;").Root) << piece;
  }
  // An empty block at the limit is fine; a decision there is not (its branch blocks are deeper).
  EXPECT_TRUE(ImportPascal(Repeated("begin ", kMaxNesting)).Root);
  // The decision itself would stand at kMaxNesting, so its branch blocks would be at kMaxNesting +
  // 1. They count even though nothing is in them.
  EXPECT_FALSE(ImportPascal(Repeated("begin ", kMaxNesting - 1) + "if a then begin end;").Root);
  // One block fewer puts the decision at kMaxNesting - 1 and its branch blocks exactly at the
  // limit.
  EXPECT_TRUE(ImportPascal(Repeated("begin ", kMaxNesting - 2) + "if a then begin end;").Root);
}

}  // namespace
}  // namespace velmora
