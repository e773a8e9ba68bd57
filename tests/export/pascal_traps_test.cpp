// Each of Pascal's meanings that a translation easily gets wrong, one small program each, in
// every language: built and run by the language's toolchain, it prints what the run prints.
#include <gtest/gtest.h>

#include "cli_runner.h"
#include "export/code_export.h"
#include "model/encoding.h"
#include "run_fixture.h"
#include "toolchains.h"
#include "tree_fixtures.h"

namespace velmora {
namespace {

using code::TLanguage;

struct TTrap {
  const char* Name;
  const char* Dump;  // the diagram, as velmora-cli dump prints it
  std::vector<std::string> Input = {};
  // It has arrays, which C refuses in this version.
  bool Arrays = false;
};

const TTrap kTraps[] = {
    {"div and mod cut toward 0 with the dividend's sign",
     "B p\n  A writeln(-7 div 2, ' ', -7 mod 2, ' ', 7 div -2, ' ', 7 mod -2, ' ', -7 div -2)\n"},
    {"/ is always real", "B p\n  A x := 7 / 2; writeln(x:0:2, ' ', 6 / 3:0:1); writeln(1 / 4)\n"},
    {"whole numbers have 64 bits, also beyond 2^53",
     "B p\n  A n := 9007199254740993; writeln(n + 2, ' ', n * 1000, ' ', n div 7)\n"},
    {"a counting loop computes its bounds once",
     "B p\n  A n := 3\n  F i von 1 bis n\n    B b\n      A n := n + 1; write(i, ' ')\n"
     "  A writeln(i, ' ', n)\n"},
    {"a counting loop's passes stay when the body changes the variable",
     "B p\n  A k := 0\n  F i von 1 bis 4\n    B b\n      A i := i * 2; k := k + 1\n"
     "  A writeln(i, ' ', k)\n"},
    {"a counting loop without a pass leaves the variable alone",
     "B p\n  A i := 42\n  F i von 5 bis 1\n    B b\n      A writeln('nie')\n  A writeln(i)\n"},
    {"round goes to the even neighbour at a half",
     "B p\n  A writeln(round(2.5), ' ', round(3.5), ' ', round(-2.5), ' ', round(0.5), ' ', "
     "round(1.4999), ' ', trunc(-2.7))\n"},
    {"copy and pos count from 1",
     "B p\n  A s := 'Hallo'; writeln(copy(s, 2, 3), '|', copy(s, 0, 2), '|', copy(s, 4, 99), '|', "
     "pos('l', s), ' ', pos('x', s), ' ', s[1], s[length(s)])\n"},
    {"characters, #codes, ord and chr",
     "B p\n  A c := #65; writeln(c, succ(c), pred('b'), ' ', ord('a'), ' ', chr(66), #33)\n"},
    {"strings are joined with +",
     "B p\n  A s := 'a' + 'b' + #67; t := s + '!'; writeln(t, ' ', length(t), ' ', 'x' + 'y')\n"},
    {"strings compare byte by byte by their codes, and are written with widths as UTF-8",
     "B p\n  A s := 'ab'; t := s + 'c'; writeln(s < t, ' ', 'b' > t, ' ', s = 'ab', ' ', "
     "#228 + 'x' > 'z', ' ', s <> t, ' ', t >= t)\n  A writeln(s:5, '|', upcase(t + #228):0, '|', "
     "t[2], '|', s + #128, '|', lowercase(#196 + 'B'))\n"},
    {"a character is stored into a string",
     "B p\n  A s := 'Tag'; s[1] := 'S'; s[3] := #103; writeln(s)\n"},
    {"arrays appear on first use, with any index",
     "B p\n  A a[5] := 1; a[-3] := 2; b['x'] := 'eins'; writeln(a[5] + a[-3], ' ', b['x'])\n",
     {},
     true},
    {"Eingabe and Ausgabe", "B p\n  A Eingabe x, y\n  A Ausgabe x + y, ' ', x * y\n", {"3", "4"}},
    {"a line read is a whole number, a real or a string",
     "B p\n  A readln(n); readln(x); readln(s)\n  A writeln(n * 2, ' ', x * 0.5:0:3, ' ', s + "
     "'!')\n",
     {" 12 ", "2.5", "Wort"}},
    {"readln alone skips a line", "B p\n  A readln; readln(s); writeln(s)\n", {"weg", "da"}},
    {"inc and dec",
     "B p\n  A i := 1; inc(i); inc(i, 5); dec(i, 2); c := 'a'; inc(c); dec(c, 0); "
     "writeln(i, c)\n"},
    {"reals as Pascal writes them",
     "B p\n  A writeln(1.5, '|', -0.1, '|', 3.14159:8:3, '|', 2.5:10, '|', 1e300:0:1, '|', 0.0)\n"},
    {"floattostr",
     "B p\n  A writeln(floattostr(0.1), ' ', floattostr(1e20), ' ', floattostr(-2.5))\n"},
    {"truth values as Pascal writes them",
     "B p\n  A b := 3 > 2; writeln(b, ' ', not b, ' ', b and (1 = 2), ' ', false < true)\n"},
    {"widths pad on the left, and nothing below the text",
     "B p\n  A w := 4; writeln('x':3, '|', 42:5, '|', -1:0, '|', 'abc':2, '|', 7:w, '|', "
     "true:6)\n"},
    {"a loop with the test after the body runs once",
     "B p\n  A i := 10\n  D i < 5\n    B b\n      A writeln('do ', i); i := i + 1\n"
     "  A j := 10\n  R j > 5\n    B b\n      A writeln('repeat ', j); j := j + 1\n"},
    {"a chain of decisions",
     "B p\n  A n := 2\n  I n = 1\n    B j\n      A writeln('eins')\n    B n\n"
     "      I n = 2\n        B j\n          A writeln('zwei')\n        B n\n"
     "          A writeln('viel')\n"},
    {"the precedence of and, or and comparisons",
     "B p\n  A a := 1; b := 2; writeln((a < b) and (b < 3) or false, ' ', a + b * 2, ' ', "
     "(a + b) * 2, ' ', a - (b - 1), ' ', -a * -b)\n"},
    {"a set of characters and ranges",
     "B p\n  A c := 'm'; writeln(c in ['a'..'z'], ' ', c in ['A', 'B'], ' ', 5 in [1..3, 5])\n"},
    {"the built-in functions of numbers",
     "B p\n  A writeln(abs(-3), ' ', sqr(-4), ' ', sqr(1.5):0:2, ' ', sqrt(2):0:6, ' ', "
     "odd(7), ' ', min(3, 9), ' ', max(2.5, 1):0:1, ' ', int(-2.7):0:1, ' ', frac(2.25):0:2)\n"},
    {"the built-in functions of strings",
     "B p\n  A writeln(upcase('aBc'), lowercase('XyZ'), '|', trim('  t  '), '|', inttostr(-5), "
     "strtoint('$1F') + 1, ' ', strtoint(' 42'))\n"},
    {"a multiple selection runs its first case that holds the value, else sonst",
     "B p\n  A readln(n)\n  C n * 2\n    B 1..4, 6\n      A writeln('klein')\n"
     "    B 4..9\n      A writeln('zweiter')\n    B -2\n      A writeln('minus')\n"
     "    B sonst\n      A writeln('sonst ', n)\n  A writeln('Ende')\n",
     {"4"}},
    {"a multiple selection without sonst and a value in no case runs nothing",
     "B p\n  A n := 7\n  C n\n    B 1\n      A writeln('eins')\n    B 2, 3\n"
     "      A writeln('zwei')\n  A writeln('Ende')\n"},
    {"a multiple selection computes its selector once",
     "B p\n  A i := 1\n  C i\n    B 1\n      A i := 2; writeln('eins')\n    B 2\n"
     "      A writeln('zwei')\n  A writeln(i)\n"},
    {"nested multiple selections of characters beside a variable named auswahl",
     "B p\n  A auswahl := 5; s := 'Ab'\n  C s[1]\n    B 'a'..'z'\n      A writeln('klein')\n"
     "    B 'A'..'Z'\n      C s[2]\n        B 'b'\n          A writeln('Ab')\n"
     "        B sonst\n    B sonst\n  A writeln(auswahl)\n"},
    {"a multiple selection of truth values",
     "B p\n  A x := 3\n  C x > 2\n    B false\n      A writeln('nein')\n    B true\n"
     "      A writeln('ja')\n"},
    {"strtoint of a number beyond 32 bits, and an empty named block in a loop",
     "B p\n  A n := strtoint('51629008500') mod 7\n  F i von 1 bis 2\n    B For-Block\n"
     "      B leer\n  A writeln(n, ' ', i)\n"},
    {"names that are words of the languages",
     "B p\n  A double := 1; class := 2; let := 3; print := 4; main := 5; len := 6; String := 'x'; "
     "writeln(double + class + let + print + main + len, String)\n"},
};

std::string Utf8Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += Cp1252ToUtf8(l) + "\n";
  return text;
}

class PascalTraps : public ::testing::TestWithParam<TLanguage> {};

TEST_P(PascalTraps, EachPrintsWhatTheRunPrints) {
  const TLanguage language = GetParam();
  if (!testing::FindToolchain(language)) {
    GTEST_SKIP() << code::InfoOf(language).Name << " is not installed; ./scripts/setup installs it";
  }
  std::vector<testing::TExportedProgram> programs;
  std::vector<std::string> expected;
  std::vector<const TTrap*> built;
  for (size_t k = 0; k < std::size(kTraps); ++k) {
    auto root = testing::TreeFromDump(kTraps[k].Dump);
    MakeDocumentRoot(*root);
    const testing::TRunOutcome run = testing::RunToEnd(*root, kTraps[k].Input);
    ASSERT_EQ(run.Error, "") << kTraps[k].Name;
    code::TExportOptions options;
    options.ClassName = "Falle" + std::to_string(k + 1);
    const code::TCodeExport exported = code::ExportProgram(*root, language, options);
    if (language == TLanguage::C && kTraps[k].Arrays) {
      // Refused, with the reason.
      EXPECT_FALSE(exported.Ok) << kTraps[k].Name;
      EXPECT_NE(exported.Refusal.Message.find("nicht in C"), std::string::npos)
          << kTraps[k].Name << ": " << exported.Refusal.Message;
      continue;
    }
    ASSERT_TRUE(exported.Ok) << kTraps[k].Name << ": " << exported.Refusal.Message;
    programs.push_back({exported.Text, Utf8Lines(kTraps[k].Input), options.ClassName});
    expected.push_back(Cp1252ToUtf8(run.Output));
    built.push_back(&kTraps[k]);
  }
  testing::TTempDir dir;
  const std::vector<testing::TProgramOutcome> outcomes =
      testing::BuildAndRun(language, programs, dir.Path(""));
  for (size_t k = 0; k < programs.size(); ++k) {
    const TTrap& trap = *built[k];
    const testing::TProgramOutcome& o = outcomes[k];
    EXPECT_TRUE(o.Built && o.Messages.empty() && o.ExitCode == 0 && o.Output == expected[k])
        << trap.Name << " in " << code::InfoOf(language).Name << "\ncompiler:\n"
        << o.Messages << "\nerrors:\n"
        << o.Errors << "\nrun:\n"
        << expected[k] << "\nexport:\n"
        << o.Output << "\nsource:\n"
        << programs[k].Source;
  }
}

// A label the run refuses before it starts is refused by every export, naming its case; one
// that runs is taken by every export.
TEST(MultipleSelectionExport, ALabelThatCannotRunIsRefusedInEveryLanguage) {
  const auto refused = testing::TreeFromDump(
      "B p\n  A n := 1\n  C n\n    B 1\n      A writeln(1)\n    B k\n      A writeln(2)\n");
  const auto sound = testing::TreeFromDump(
      "B p\n  A n := 1\n  C n\n    B 1\n      A writeln(1)\n    B 2\n      A writeln(2)\n");
  for (const TLanguage language : {TLanguage::FreePascal, TLanguage::Python, TLanguage::Java,
                                   TLanguage::CSharp, TLanguage::Cpp, TLanguage::JavaScript}) {
    const code::TCodeExport e = code::ExportProgram(*refused, language);
    EXPECT_FALSE(e.Ok) << code::InfoOf(language).Name;
    EXPECT_EQ(e.Refusal.Element, AsCase(refused->First->Next.get())->Branch(2))
        << code::InfoOf(language).Name;
    EXPECT_NE(e.Refusal.Message.find("Konstante erwartet"), std::string::npos) << e.Refusal.Message;
    EXPECT_TRUE(code::ExportProgram(*sound, language).Ok) << code::InfoOf(language).Name;
  }
}

std::string LanguageName(const ::testing::TestParamInfo<TLanguage>& info) {
  return code::InfoOf(info.param).Key;
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, PascalTraps,
                         ::testing::Values(TLanguage::FreePascal, TLanguage::Python,
                                           TLanguage::Java, TLanguage::CSharp, TLanguage::Cpp,
                                           TLanguage::JavaScript, TLanguage::C),
                         LanguageName);

}  // namespace
}  // namespace velmora
