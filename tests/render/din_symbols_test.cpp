// What decides the symbols after DIN 66001 / DIN 66261: which statements read or write, and how
// a loop with the test after the body is marked in the Struktogramm.
#include "render/din_symbols.h"

#include <gtest/gtest.h>

#include "model/loops.h"

namespace velmora {
namespace {

TEST(DinSymbols, AStatementReadsOrWritesWhenEveryStatementInItDoes) {
  const struct {
    const char* text;
    TInputOutput expected;
  } cases[] = {
      {"readln(n)", TInputOutput::Reads},
      {"READ(a, b)", TInputOutput::Reads},
      {"Eingabe n", TInputOutput::Reads},
      {"  readln", TInputOutput::Reads},
      {"readln(a); readln(b);", TInputOutput::Reads},
      {"writeln('Summe: ', s)", TInputOutput::Writes},
      {"Write(x:3)", TInputOutput::Writes},
      {"Ausgabe 'eins'", TInputOutput::Writes},
      {"writeln(a); write(b)", TInputOutput::Writes},
      // A ";" inside quotes separates nothing.
      {"writeln('a; b := 1')", TInputOutput::Writes},
      {"writeln(\"x; y\")", TInputOutput::Writes},
      // Reads and writes together, an assignment, nothing at all.
      {"readln(n); writeln(n)", TInputOutput::Neither},
      {"summe := 0; writeln(summe)", TInputOutput::Neither},
      {"x := 1", TInputOutput::Neither},
      {"", TInputOutput::Neither},
      {" ; ", TInputOutput::Neither},
      // A word that only begins like one.
      {"readlnx(n)", TInputOutput::Neither},
      {"writer := 1", TInputOutput::Neither},
      {"Ausgaben := 2", TInputOutput::Neither},
  };
  for (const auto& c : cases) EXPECT_EQ(InputOutputOf(c.text), c.expected) << c.text;
}

TEST(DinSymbols, ALoopWithTheTestAfterItsBodySaysHowItRepeats) {
  TDisplayOptions din;
  din.Din = true;
  TDisplayOptions classic;
  TDisplayOptions flowchart = din;
  flowchart.Flowchart = true;
  const TDoWhile doWhile("n < 3");
  const TRepeat repeat("n > 5");
  EXPECT_EQ(ShownPostTestText(doWhile, din), "wiederhole solange n < 3");
  EXPECT_EQ(ShownPostTestText(repeat, din), "wiederhole bis n > 5");
  EXPECT_EQ(ShownPostTestText(doWhile, classic), "n < 3");
  EXPECT_EQ(ShownPostTestText(repeat, flowchart), "n > 5");  // the flowchart has its diamond
  // A text that already says so stays as it is.
  for (const char* said : {"solange n < 3", "Wiederhole bis x", "BIS x > 1", "  bis x"}) {
    EXPECT_EQ(ShownPostTestText(TRepeat(said), din), said);
  }
  // A word that only begins like one does not.
  EXPECT_EQ(ShownPostTestText(TRepeat("bisher > 1"), din), "wiederhole bis bisher > 1");
}

}  // namespace
}  // namespace velmora
