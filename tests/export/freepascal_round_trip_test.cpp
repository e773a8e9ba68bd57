// A Free Pascal program export imports back ("Aus Zwischenablage einfügen", velmora-cli import)
// to the diagram it was written from: the header, the declarations and the helpers are read
// past, a loop with the test after the body comes back as one. Texts written as the export
// writes them (one statement an element, blanks as Pascal's) come back unchanged.
#include <gtest/gtest.h>

#include "export/code_export.h"
#include "pascal/pascal_import.h"
#include "run_fixture.h"
#include "tree_fixtures.h"

namespace velmora {
namespace {

// The dump without its first line (the root's title, which the import leaves empty).
std::string Body(const std::string& dump) {
  return dump.substr(dump.find('\n') + 1);
}

const char* const kDiagrams[] = {
    // the worked example
    "B p\n  A x := 1\n  I x > 0\n    B Ja-Block\n      A y := 2\n    B Nein-Block\n"
    "  R x > 9\n    B RepeatUntil-Block\n      A x := x + 1\n  A writeln(x, ' ', y)\n",
    // every loop, a chain of decisions, reads and writes
    "B p\n  A readln(n)\n  A s := 0\n  F i von 1 bis n\n    B For-Block\n      A s := s + i\n"
    "  A i := 0\n  W i < 3\n    B While-Block\n      A i := i + 1\n"
    "  D i < 6\n    B DoWhile-Block\n      A i := i + 2\n"
    "  I s > 10\n    B Ja-Block\n      A writeln('gross')\n    B Nein-Block\n"
    "      I s > 5\n        B Ja-Block\n          A writeln('mittel')\n        B Nein-Block\n"
    "          A writeln('klein')\n  A writeln(s:4, i:3)\n",
    // strings, characters and truth values
    "B p\n  A t := 'Tag'\n  A c := 'x'\n  A b := length(t) = 3\n  I b and (c <> 'y')\n"
    "    B Ja-Block\n      A writeln(t + c, ' ', b)\n    B Nein-Block\n      A writeln(b)\n",
};

class FreePascalRoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(FreePascalRoundTrip, TheProgramImportsBackToTheSameDiagram) {
  auto root = testing::TreeFromDump(GetParam());
  MakeDocumentRoot(*root);
  const code::TCodeExport exported = code::ExportProgram(*root, code::TLanguage::FreePascal);
  ASSERT_TRUE(exported.Ok) << exported.Refusal.Message;
  ASSERT_TRUE(exported.Text.starts_with("program ")) << exported.Text;
  TImportResult imported = ImportPascal(exported.Text);
  ASSERT_TRUE(imported.Root) << imported.Error;
  MakeDocumentRoot(*imported.Root);
  EXPECT_EQ(Body(testing::DumpOf(*imported.Root)), Body(testing::DumpOf(*root))) << "program:\n"
                                                                                 << exported.Text;
  // And it runs alike.
  const std::vector<std::string> input = {"5"};
  EXPECT_EQ(testing::RunToEnd(*imported.Root, input).Output,
            testing::RunToEnd(*root, input).Output);
}

INSTANTIATE_TEST_SUITE_P(Diagrams, FreePascalRoundTrip, ::testing::ValuesIn(kDiagrams));

}  // namespace
}  // namespace velmora
