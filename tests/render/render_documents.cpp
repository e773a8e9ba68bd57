#include "render_documents.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "cli/cli_options.h"
#include "tree_fixtures.h"

namespace velmora::testing {

std::unique_ptr<TBlock> WideDecisions(int depth) {
  std::string dump = "B r\n";
  std::function<void(int, int)> nest = [&](int level, int indent) {
    const std::string pad(indent * 2, ' ');
    if (level == 0) {
      dump += pad + "A " + std::string(250, 'W') + "\n";
      return;
    }
    dump += pad + "I c\n" + pad + "  B Ja-Block\n";
    nest(level - 1, indent + 2);
    dump += pad + "  B Nein-Block\n";
    nest(level - 1, indent + 2);
  };
  nest(depth, 1);
  return TreeFromDump(dump);
}

const std::string& RenderDocument(const std::string& name) {
  static const std::map<std::string, std::string> kDocuments = {
      // Statements, one with an empty text.
      {"statements",
       "B gesamtes Programm\n"
       "  A x := 1\n"
       "  A \n"
       "  A y := 22\n"},
      // Named blocks nested two deep (shading), an empty one, a statement after them.
      {"blocks",
       "B gesamtes Programm\n"
       "  A a\n"
       "  B Teil\n"
       "    A b\n"
       "    B Innen\n"
       "      A c\n"
       "  B Leer\n"
       "  A d\n"},
      // A decision with branches of different heights, the no branch empty.
      {"decision",
       "B gesamtes Programm\n"
       "  I x > 0\n"
       "    B Ja-Block\n"
       "      A y := 2\n"
       "      A z := 3\n"
       "    B Nein-Block\n"
       "  A ende\n"},
      // A long condition over narrow branches: the header is wider than the two columns.
      {"long_condition",
       "B gesamtes Programm\n"
       "  I eine sehr lange Bedingung\n"
       "    B Ja-Block\n"
       "    B Nein-Block\n"
       "      A x\n"},
      // Every kind of loop, each with one statement in its body.
      {"loops",
       "B gesamtes Programm\n"
       "  W i < 10\n"
       "    B While-Block\n"
       "      A i := i + 1\n"
       "  F k von 1 bis 3\n"
       "    B For-Block\n"
       "      A s := s + k\n"
       "  D nochmal\n"
       "    B DoWhile-Block\n"
       "      A lies\n"
       "  R fertig\n"
       "    B RepeatUntil-Block\n"
       "      A tu\n"},
      // A loop whose body is wider than its condition, and one with an empty body.
      {"loop_widths",
       "B gesamtes Programm\n"
       "  W c\n"
       "    B While-Block\n"
       "      A ein langer Schleifenrumpf\n"
       "  R c\n"
       "    B RepeatUntil-Block\n"
       "      A ein langer Schleifenrumpf\n"
       "  W leer\n"
       "    B While-Block\n"},
      {"empty", "B gesamtes Programm\n"},
      // A bit of everything, for printing.
      {"rich",
       "B gesamtes Programm\n"
       "  A Eingabe n\n"
       "  W i <= n\n"
       "    B While-Block\n"
       "      I gerade\n"
       "        B Ja-Block\n"
       "          A g := g + 1\n"
       "        B Nein-Block\n"
       "      A i := i + 1\n"
       "  B Ausgabe\n"
       "    A schreibe g\n"
       "  R x > 100\n"
       "    B RepeatUntil-Block\n"
       "      A x := x + 7\n"},
      // Shapes for the hit tests: a statement wider than its text's neighbours, a named block,
      // a decision with a wide yes branch, an empty named block.
      {"hits",
       "B gesamtes Programm\n"
       "  A ab\n"
       "  B Teil\n"
       "    A x\n"
       "  I c\n"
       "    B Ja-Block\n"
       "      A y := 1234567890\n"
       "    B Nein-Block\n"
       "  B Leer\n"},
      // Every kind, for the symbols after DIN: reads and writes (one statement of two writes, one
      // of a write and an assignment), a counting loop, a repeat-until loop whose text already
      // says "bis", a multiple selection.
      {"every_kind",
       "B gesamtes Programm\n"
       "  A readln(n)\n"
       "  A summe := 0; writeln(n)\n"
       "  F i von 1 bis n\n"
       "    B For-Block\n"
       "      A summe := summe + i\n"
       "  I summe > 10\n"
       "    B Ja-Block\n"
       "      A writeln('gross')\n"
       "    B Nein-Block\n"
       "  W n > 0\n"
       "    B While-Block\n"
       "      A n := n - 1\n"
       "  D n < 3\n"
       "    B DoWhile-Block\n"
       "      A n := n + 1\n"
       "  R bis n > 5\n"
       "    B RepeatUntil-Block\n"
       "      A n := n + 1\n"
       "  C n\n"
       "    B 1\n"
       "      A Ausgabe 'eins'\n"
       "    B sonst\n"
       "  B Teil\n"
       "    A writeln(summe); write(n)\n"},
      // A multiple selection of three cases, the second empty, the last "sonst".
      {"cases",
       "B gesamtes Programm\n"
       "  A ab\n"
       "  C n\n"
       "    B 1\n"
       "      A x := 1\n"
       "    B 2, 3\n"
       "    B sonst\n"
       "      A y\n"
       "  A z\n"},
      // Named blocks inside both branches of a decision.
      {"branch_blocks",
       "B gesamtes Programm\n"
       "  I c\n"
       "    B Ja-Block\n"
       "      B Teil\n"
       "        A x\n"
       "    B Nein-Block\n"
       "      B Teil2\n"
       "        A y\n"},
  };
  return kDocuments.at(name);
}

void OpenTestWindow(const std::string& document, const std::vector<std::string>& args,
                    cli::TWindowSetup& window) {
  std::vector<std::string> line = {"trace", document + ".str", "--metrics", "fixed"};
  line.insert(line.end(), args.begin(), args.end());
  std::string error;
  std::optional<cli::TCliOptions> options = cli::ParseCliOptions(line, error);
  ASSERT_TRUE(options) << error;
  const cli::TSetupFailure failure =
      cli::SetUpWindow(*options, TreeFromDump(RenderDocument(document)), window);
  ASSERT_EQ(failure.Status, 0) << failure.Message;
}

}  // namespace velmora::testing
